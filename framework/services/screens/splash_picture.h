// One picture of a splash sequence: an engine texture loaded from a file and
// a sprite of the picture's own size, drawn centred in 800 x 600 over a
// screen cleared to black whatever the resolution mode. The framework's
// publisher pictures and the game's splash lists both show theirs this way.
#pragma once

#include <memory>
#include <string>

#include "framework/core/render/color.h"
#include "framework/core/render/hge_sprite.h"

namespace ZQ::HGENS {

class CSplashPicture {
 public:
  // The area pictures are centred in.
  static constexpr float kAreaWidth = 800.0f;
  static constexpr float kAreaHeight = 600.0f;

  CSplashPicture() = default;
  ~CSplashPicture() { Free(); }
  CSplashPicture(const CSplashPicture&) = delete;
  CSplashPicture& operator=(const CSplashPicture&) = delete;

  // Frees the picture held, then loads `file` as the engine's texture
  // loader finds it; false, with nothing held, when it does not load.
  bool Load(const std::string& file);
  // Deletes the sprite and frees the texture.
  void Free();
  bool IsLoaded() const { return m_sprite != nullptr; }

  // The colour that modulates all four vertices.
  void SetColor(const hgeColor& color);
  // Clears the screen to black and draws the picture centred; nothing
  // without a picture.
  void Render();

  const hgeSprite* GetSprite() const { return m_sprite.get(); }

 private:
  HTEXTURE m_texture = 0;
  std::unique_ptr<hgeSprite> m_sprite;
};

}  // namespace ZQ::HGENS
