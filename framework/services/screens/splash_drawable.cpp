/*
 * Plays a numbered run of pictures as a small state machine: fade in, hold, fade out, then the
 * next picture that loads. LoadImages fills the name list and starts the first picture, so it
 * comes before Advance, which moves the brightness and the state on; Render only draws the result.
 * Once the names run out the state stays at FadeOut with the colour at black.
 */
#include "framework/services/screens/splash_drawable.h"

namespace ZQ::HGENS {

namespace {

// A fade takes 1000 ms.
constexpr float kFadePerMs = 0.001f;

std::string PictureName(int number) { return "splash_" + std::to_string(number); }

}  // namespace

CSpalshDrawable::CSpalshDrawable() : m_extensions{".jpg", ".png", ".bmp", ".jpeg"} {}

CSpalshDrawable::~CSpalshDrawable() = default;

bool CSpalshDrawable::QueryInterface(const int& id, void** result) {
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CSpalshDrawable::SetDisplayTime(int number, int ms) {
  m_displayTimes[PictureName(number)] = ms;
}

void CSpalshDrawable::SetCurrentDisplayTime(int ms) {
  m_displayTime = ms > 0 ? static_cast<float>(ms) : m_defaultDisplayTime;
}

void CSpalshDrawable::LoadImages() {
  m_names.clear();
  for (int n = 1; n <= 9; ++n) m_names.push_back(PictureName(n));
  m_next = 0;
  ShowNext();
}

void CSpalshDrawable::ShowNext() {
  if (IsPastLastName()) return;
  m_picture.Free();
  // Numbers without a file are skipped: with only pictures 1 and 4 present, the second call passes
  // 2 and 3 and stops at 4.
  while (!m_picture.IsLoaded() && !IsPastLastName()) {
    const std::string& name = m_names[m_next];
    for (const std::string& extension : m_extensions) {
      if (m_picture.Load(name + extension)) break;
    }
    if (m_picture.IsLoaded()) {
      m_state = FadeIn;
      m_currentName = name;
      // A name without a set time is entered in the map as 0, which selects the default hold time.
      SetCurrentDisplayTime(m_displayTimes[name]);
    }
    ++m_next;
  }
  m_color = hgeColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CSpalshDrawable::Advance(float dt) {
  switch (m_state) {
    case FadeIn:
      m_color.r += dt * kFadePerMs;
      if (m_color.r > 1.0f) {
        m_color.r = 1.0f;
        m_state = Hold;
        // Copied as the hold begins, so a display time set later does not change this hold.
        m_remaining = m_displayTime;
      }
      m_color.g = m_color.b = m_color.r;
      break;
    case Hold:
      if (m_remaining > 0.0f) {
        m_remaining -= dt;
        if (m_remaining <= 0.0f) m_state = FadeOut;
      }
      break;
    case FadeOut:
      m_color.r -= dt * kFadePerMs;
      if (m_color.r < 0.0f) {
        m_color.r = 0.0f;
        ShowNext();
      }
      m_color.g = m_color.b = m_color.r;
      break;
    default: break;
  }
  // Also turns a picture that ShowNext has just loaded black before it is drawn.
  m_picture.SetColor(m_color);
}

void CSpalshDrawable::Render() { m_picture.Render(); }

}  // namespace ZQ::HGENS
