// A picture of the resource system: a counted holder of one sprite, made for
// each request by the resource registry, while the texture stays shared.
#pragma once

#include "framework/core/object_model.h"
#include "framework/core/render/hge_sprite.h"

namespace ZQ {

// Not queryable: counted through its CRefCount part.
class IImage : public CRefCount {
 public:
  virtual void SetSprite(const THolder<HGENS::CHGESprite>& sprite) = 0;
  virtual THolder<HGENS::CHGESprite> GetSprite() = 0;
  // The sprite's width and height; 0 without a sprite.
  virtual float GetWidth() = 0;
  virtual float GetHeight() = 0;
};

namespace HGENS {

class CImage : public IImage {
 public:
  CImage() = default;
  explicit CImage(const THolder<CHGESprite>& sprite) : m_sprite(sprite) {}

  void SetSprite(const THolder<CHGESprite>& sprite) override { m_sprite = sprite; }
  THolder<CHGESprite> GetSprite() override { return m_sprite; }
  float GetWidth() override { return m_sprite ? m_sprite->width : 0.0f; }
  float GetHeight() override { return m_sprite ? m_sprite->height : 0.0f; }

 private:
  THolder<CHGESprite> m_sprite;
};

}  // namespace HGENS
}  // namespace ZQ
