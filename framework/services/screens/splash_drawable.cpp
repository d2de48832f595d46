#include "framework/services/screens/splash_drawable.h"

#include "framework/core/engine_ref.h"
#include "engine/hge.h"

namespace ZQ::HGENS {

namespace {

// A fade takes 1000 ms.
constexpr float kFadePerMs = 0.001f;

std::string PictureName(int number) { return "splash_" + std::to_string(number); }

}  // namespace

CSpalshDrawable::CSpalshDrawable() : m_extensions{".jpg", ".png", ".bmp", ".jpeg"} {}

CSpalshDrawable::~CSpalshDrawable() { FreePicture(); }

bool CSpalshDrawable::QueryInterface(const int& id, void** result) {
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CSpalshDrawable::FreePicture() {
  m_sprite.reset();
  if (m_texture) {
    CEngineRef()->Texture_Free(m_texture);
    m_texture = 0;
  }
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
  FreePicture();
  const CEngineRef hge;
  while (!m_texture && !IsPastLastName()) {
    const std::string& name = m_names[m_next];
    for (const std::string& extension : m_extensions) {
      if (m_texture) break;
      m_texture = hge->Texture_Load((name + extension).c_str(), 0);
    }
    if (m_texture) {
      m_sprite = std::make_unique<hgeSprite>(
          m_texture, 0.0f, 0.0f, static_cast<float>(hge->Texture_GetWidth(m_texture, true)),
          static_cast<float>(hge->Texture_GetHeight(m_texture, true)));
      m_state = FadeIn;
      m_currentName = name;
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
  if (m_sprite) m_sprite->SetColor(hgeColorRGB::GetHWColor(m_color), -1);
}

void CSpalshDrawable::Render() {
  if (!m_sprite) return;
  CEngineRef()->Gfx_Clear(0);
  // Centred in 800 x 600 whatever the resolution mode.
  m_sprite->Render((800.0f - m_sprite->GetWidth()) * 0.5f, (600.0f - m_sprite->GetHeight()) * 0.5f);
}

}  // namespace ZQ::HGENS
