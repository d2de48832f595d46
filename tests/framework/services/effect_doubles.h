// Doubles for the screen-effect tests: a drawable that fills a rectangle
// with one colour, a scene made of such rectangles, and a fixture whose game
// screen is small enough to read back whole.
#pragma once

#include <gtest/gtest.h>

#include "engine/hge.h"
#include "framework/core/accessors.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/game_properties.h"
#include "framework/core/object_model.h"
#include "tests/support/engine/headless_engine.h"

namespace effecttest {

using namespace ZQ;

// An untextured quad over (x1, y1)-(x2, y2), alpha blended.
inline void FillRect(float x1, float y1, float x2, float y2, DWORD color) {
  hgeQuad quad{};
  const float corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (int i = 0; i < 4; ++i) {
    quad.v[i].x = corners[i][0];
    quad.v[i].y = corners[i][1];
    quad.v[i].z = 0.5f;
    quad.v[i].col = color;
  }
  quad.tex = 0;
  quad.blend = 2;
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->Gfx_RenderQuad(&quad);
  hge->Release();
}

class RectDrawable : public CBaseObject, public IDrawable {
 public:
  RectDrawable(float x1, float y1, float x2, float y2, DWORD color)
      : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_color(color) {}
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  void Detach() override {}
  void Render() override { FillRect(m_x1, m_y1, m_x2, m_y2, m_color); }
  int GetLayer() const override { return 0; }
  CRect GetBoundingRect() override { return {}; }
  THolder<IScene> GetScene() const override { return {}; }
  bool IsVisible() const override { return true; }
  void SetScene(const THolder<IScene>&) override {}
  void SetVisible(bool) override {}

 private:
  float m_x1, m_y1, m_x2, m_y2;
  DWORD m_color;
};

// A scene of rectangles drawn in the order added.
inline THolder<IScene> RectScene(std::initializer_list<RectDrawable*> rects) {
  THolder<IScene> scene(new HGENS::CScene());
  for (RectDrawable* rect : rects) scene->AddDrawable(THolder<IDrawable>(rect));
  return scene;
}

constexpr int kWidth = 64;  // the game screen of the effect tests
constexpr int kHeight = 48;

// The headless engine with the game's screen at kWidth x kHeight for the
// test, given back as the default 640 x 480 after it.
class SmallScreenTest : public testing::Test {
 protected:
  explicit SmallScreenTest(const testsupport::HeadlessOptions& options = {}) : engine_(options) {}

  void SetUp() override {
    ASSERT_TRUE(engine_.ok());
    props_->ScreenWidth = kWidth;
    props_->ScreenHeight = kHeight;
  }
  void TearDown() override {
    props_->ScreenWidth = 640;
    props_->ScreenHeight = 480;
  }

  testsupport::HeadlessEngine engine_;
  THolder<CGameProperties> props_ = HGENS::GetGameProperties();
};

}  // namespace effecttest
