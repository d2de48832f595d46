/*
 * Owns one engine texture and the sprite built over it; both are loaded and freed together, so the
 * sprite pointer alone tells whether there is a picture to tint or draw.
 */
#include "framework/services/screens/splash_picture.h"

#include "framework/core/engine_ref.h"

namespace ZQ::HGENS {

bool CSplashPicture::Load(const std::string& file) {
  Free();
  const CEngineRef hge;
  if (!hge) return false;
  m_texture = hge->Texture_Load(file.c_str(), 0);
  if (!m_texture) return false;
  m_sprite = std::make_unique<hgeSprite>(
      m_texture, 0.0f, 0.0f, static_cast<float>(hge->Texture_GetWidth(m_texture, true)),
      static_cast<float>(hge->Texture_GetHeight(m_texture, true)));
  return true;
}

void CSplashPicture::Free() {
  // The sprite goes first, as it refers to the texture.
  m_sprite.reset();
  if (m_texture) {
    CEngineRef()->Texture_Free(m_texture);
    m_texture = 0;
  }
}

void CSplashPicture::SetColor(const hgeColor& color) {
  if (m_sprite) m_sprite->SetColor(hgeColorRGB::GetHWColor(color), -1);
}

void CSplashPicture::Render() {
  if (!m_sprite) return;
  CEngineRef()->Gfx_Clear(0);
  // A 640 x 480 picture lands at (80, 60).
  m_sprite->Render((kAreaWidth - m_sprite->GetWidth()) * 0.5f,
                   (kAreaHeight - m_sprite->GetHeight()) * 0.5f);
}

}  // namespace ZQ::HGENS
