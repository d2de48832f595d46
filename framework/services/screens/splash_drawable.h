// The drawable of the publisher screen: the pictures "splash_1" to
// "splash_9" (".jpg", ".png", ".bmp" or ".jpeg"), each faded in from black,
// held for its display time and faded out again, centred in 800 x 600 over
// a screen cleared to black.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/animation/object_animation.h"
#include "framework/core/render/color.h"
#include "framework/services/screens/splash_picture.h"

namespace ZQ::HGENS {

class CSpalshDrawable : public CBaseObject, public IDrawable {
 public:
  enum EState : int { FadeIn = 0, Hold = 1, FadeOut = 2 };

  CSpalshDrawable();
  ~CSpalshDrawable() override;

  bool QueryInterface(const int& id, void** result) override;

  void Detach() override {}
  void Render() override;
  int GetLayer() const override { return 0; }
  CRect GetBoundingRect() override { return m_boundingRect; }
  THolder<IScene> GetScene() const override { return {}; }
  bool IsVisible() const override { return true; }
  void SetScene(const THolder<IScene>&) override {}
  void SetVisible(bool) override {}
  // The hold time of "splash_" + number, in ms.
  virtual void SetDisplayTime(int number, int ms);
  // 0 or less takes the default of 2000 ms.
  virtual void SetCurrentDisplayTime(int ms);

  void LoadImages();
  // The next picture that loads, from black; nothing past the last name.
  void ShowNext();
  // Fades and holds by `dt` ms.
  void Advance(float dt);

  bool IsPastLastName() const { return m_next >= m_names.size(); }
  int GetState() const { return m_state; }
  float GetBrightness() const { return m_color.r; }
  const hgeColor& GetColor() const { return m_color; }
  const std::string& GetCurrentName() const { return m_currentName; }
  float GetDisplayTime() const { return m_displayTime; }
  const hgeSprite* GetSprite() const { return m_picture.GetSprite(); }

 private:
  CRect m_boundingRect;
  CSplashPicture m_picture;
  std::vector<std::string> m_names;
  std::size_t m_next = 0;
  std::vector<std::string> m_extensions;
  std::string m_currentName;
  float m_remaining = 0.0f;
  hgeColor m_color;
  int m_state = FadeOut;
  float m_displayTime = 0.0f;
  float m_defaultDisplayTime = 2000.0f;
  std::unordered_map<std::string, int> m_displayTimes;
};

}  // namespace ZQ::HGENS
