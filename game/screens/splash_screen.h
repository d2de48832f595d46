// The splash screen, registered as "SplashScreen": the pictures of a splash
// list, each faded in from black, held and faded out, then "starting". The
// flow names the list file in the place of the layout.
//
// A list is an 8-bit text file of records of three tokens separated by
// white space: a picture file (handed to the engine's texture loader as
// written), its display time in ms (a signed decimal, clamped into 0..5000,
// then 1000 added) and its skip flag, 0 or 1. Reading stops at the first
// token that cannot be read; a record counts once its three tokens are in,
// also when the file ends right after its flag. A left click cuts a
// skippable picture short.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "framework/core/animation/object_animation.h"
#include "framework/core/render/color.h"
#include "framework/services/screens/menu_screen.h"
#include "framework/services/screens/splash_picture.h"

struct SSplashEntry {
  std::string picture;
  int holdMs = 0;  // clamped and raised
  bool skippable = false;
};

constexpr int kSplashMaxDisplayMs = 5000;
constexpr int kSplashExtraHoldMs = 1000;

// The records of a list in file order.
std::vector<SSplashEntry> ReadSplashList(std::istream& in);

class CSingleSpalshDrawable : public ZQ::CBaseObject, public ZQ::IDrawable {
 public:
  enum EState : int { FadeIn = 0, Hold = 1, FadeOut = 2 };

  CSingleSpalshDrawable() = default;
  ~CSingleSpalshDrawable() override = default;

  bool QueryInterface(const int& id, void** result) override;

  void Detach() override {}
  // The current picture centred on black.
  void Render() override { m_picture.Render(); }
  int GetLayer() const override { return 0; }
  ZQ::CRect GetBoundingRect() override { return m_boundingRect; }
  ZQ::THolder<ZQ::IScene> GetScene() const override { return {}; }
  bool IsVisible() const override { return true; }
  void SetScene(const ZQ::THolder<ZQ::IScene>&) override {}
  void SetVisible(bool) override {}

  // Reads the list from the disk (the name resolved as every game file is,
  // never from the resource pack), then loads its first picture. A missing
  // file gives no pictures.
  void LoadList(const std::string& name);
  // The picture of the current entry, or of the first after it that loads.
  void LoadCurrent();
  // The click, the fades and the hold by `dt` ms.
  void Update(float dt);

  // Every picture has been shown (or none could be).
  bool IsDone() const { return m_current >= m_entries.size(); }
  const std::vector<SSplashEntry>& GetEntries() const { return m_entries; }
  std::size_t GetCurrentIndex() const { return m_current; }
  int GetState() const { return m_state; }
  float GetBrightness() const { return m_color.r; }
  float GetHoldTimer() const { return m_holdTimer; }
  const ZQ::HGENS::CSplashPicture& GetPicture() const { return m_picture; }

 private:
  ZQ::CRect m_boundingRect;
  ZQ::HGENS::CSplashPicture m_picture;
  std::vector<SSplashEntry> m_entries;
  std::size_t m_current = 0;
  float m_holdTimer = 0.0f;
  hgeColor m_color;
  int m_state = FadeOut;
};

class CSplashScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  // `listFile` takes the layout's place: the screen has no layout, so its
  // show and hide phases end at once.
  void Init(const std::string& listFile, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  // "starting" once every picture is done, else the drawable's update;
  // then the screen's phases.
  bool Update(const float& dt) override;

  CSingleSpalshDrawable* GetSplash() const { return m_splash; }

 private:
  CSingleSpalshDrawable* m_splash = nullptr;  // held by the scene
};
