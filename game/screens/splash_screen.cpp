/*
 * Shows the pictures of a splash list one after another and then leaves the screen with
 * "starting". Init has the drawable read the list and load the first picture, then hands it to the
 * scene, which keeps it alive behind the raw m_splash. The screen's Update passes each frame's
 * time to the drawable, whose state runs from fade-in through hold to fade-out. The end of a
 * fade-out moves m_current on, and m_current reaching the end of the list is the one sign that the
 * show is over.
 */
#include "game/screens/splash_screen.h"

#include <algorithm>
#include <fstream>

#include "engine/engine_services.h"
#include "framework/core/animation/scene.h"
#include "framework/services/keyset.h"
#include "game/core/play/fly_object.h"

namespace {

// A fade takes 1000 ms.
constexpr float kFadePerMs = 0.001f;
// A skip in the fade-out ends it at once.
constexpr float kSkippedBrightness = -0.1f;

}  // namespace

std::vector<SSplashEntry> ReadSplashList(std::istream& in) {
  std::vector<SSplashEntry> entries;
  SSplashEntry entry;
  int displayMs = 0;
  // Not the stream's good(): the file may end right after the last flag.
  while (in >> entry.picture >> displayMs >> entry.skippable) {
    // A listed time of 3000 is held 4000 ms, 9000 is cut to 5000 and held 6000, and -5 is held
    // 1000.
    entry.holdMs = std::clamp(displayMs, 0, kSplashMaxDisplayMs) + kSplashExtraHoldMs;
    entries.push_back(entry);
  }
  return entries;
}

// ---- CSingleSpalshDrawable ----

bool CSingleSpalshDrawable::QueryInterface(const int& id, void** result) {
  if (id == ZQ::IID_IDrawable) return Answer<ZQ::IDrawable>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CSingleSpalshDrawable::LoadList(const std::string& name) {
  m_entries.clear();
  m_current = 0;
  const std::string path = engine::resolvePath(name);
  if (!path.empty()) {
    std::ifstream in(path);
    m_entries = ReadSplashList(in);
  }
  LoadCurrent();
}

// Entries whose picture fails to load are stepped over without a frame spent on them. Past the
// last entry it returns before Free, so the last picture stays loaded, at brightness 0.
void CSingleSpalshDrawable::LoadCurrent() {
  if (IsDone()) return;
  m_picture.Free();
  while (!m_picture.IsLoaded() && !IsDone()) {
    if (m_picture.Load(m_entries[m_current].picture)) {
      m_state = FadeIn;
    } else {
      ++m_current;
    }
  }
  m_color = hgeColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CSingleSpalshDrawable::Update(float dt) {
  if (IsDone()) return;
  // The click is taken whether or not the picture may be cut short.
  const bool clicked = ZQ::CKeyset::GetInstance()->ReadAndClear(GK_LBUTTON);
  // The reference outlives the LoadCurrent call below because that call moves m_current and leaves
  // m_entries alone.
  const SSplashEntry& entry = m_entries[m_current];
  const bool skip = clicked && entry.skippable;
  float& v = m_color.r;
  switch (m_state) {
    case FadeIn:
      v += dt * kFadePerMs;
      if (skip) m_state = FadeOut;
      // A skip in the update that completes the fade-in is lost.
      if (v > 1.0f) {
        v = 1.0f;
        m_state = Hold;
        m_holdTimer = static_cast<float>(entry.holdMs);
      }
      break;
    case Hold:
      if (!CountDown(m_holdTimer, dt) || skip) m_state = FadeOut;
      break;
    case FadeOut:
      v -= dt * kFadePerMs;
      if (skip) v = kSkippedBrightness;
      if (v < 0.0f) {
        ++m_current;
        v = 0.0f;
        LoadCurrent();
      }
      break;
    default: break;
  }
  // Darkened, never transparent.
  m_color.g = m_color.b = m_color.r;
  m_picture.SetColor(m_color);
}

// ---- CSplashScreen ----

ZQ::THolder<ZQ::IScreen> CSplashScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSplashScreen());
}

void CSplashScreen::Init(const std::string& listFile, ZQ::THolder<ZQ::IScene> scene,
                         const char* parameter) {
  CMenuScreenAbstract::Init("", scene, parameter);
  const ZQ::THolder<CSingleSpalshDrawable> splash(new CSingleSpalshDrawable());
  m_splash = splash.Get();
  m_splash->LoadList(listFile);
  if (m_scene) m_scene->AddDrawable(ZQ::THolder<ZQ::IDrawable>(splash.Get()));
}

bool CSplashScreen::Update(const float& dt) {
  const ZQ::THolder<ZQ::IScreen> self(this);
  if (m_splash) {
    if (m_splash->IsDone()) {
      // The check keeps the exit from being asked for again on every frame that the screen still
      // runs.
      if (m_exitCommand != "starting") ExitWithCommand("starting", ZQ::HGENS::KC_FLOW_EXIT);
    } else {
      m_splash->Update(dt);
    }
  }
  return CScreenAbstract::Update(dt);
}
