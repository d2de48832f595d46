// The engine sprite: a textured quad over a rectangle of a texture, with a
// hotspot, per-corner colours, a blend mode and mirroring; and its
// reference-counted form, in which images, glyphs and captures hold it.
#pragma once

#include "engine/hge.h"
#include "framework/core/object_model.h"

// An axis-aligned rectangle that grows to contain the points added to it.
struct hgeRect {
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  bool clean = true;

  hgeRect() = default;
  hgeRect(float left, float top, float right, float bottom)
      : x1(left), y1(top), x2(right), y2(bottom), clean(false) {}

  // The next point added becomes the whole rectangle.
  void Clear() { clean = true; }
  void AddPoint(float x, float y);
};

class hgeSprite {
 public:
  // The rectangle (x, y, width, height) of `texture` in texels; texture 0 is
  // taken as a 1 x 1 texture, so the texture coordinates are the rectangle's.
  hgeSprite(HTEXTURE texture, float x, float y, float width, float height);
  hgeSprite(const hgeSprite& other);
  hgeSprite& operator=(const hgeSprite& other) = default;
  ~hgeSprite();

  // Draws with the hotspot at (x, y), neither rotated nor scaled.
  void Render(float x, float y);
  // Rotated (radians) and scaled about the hotspot; vscale 0 means hscale.
  void RenderEx(float x, float y, float rotation, float hscale = 1.0f, float vscale = 0.0f);
  // Draws with the corners at these points: top-left, top-right,
  // bottom-right, bottom-left.
  void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
  // The box of the corners RenderEx would draw; here a vscale of 0 stays 0.
  hgeRect* GetBoundingBoxEx(float x, float y, float rotation, float hscale, float vscale,
                            hgeRect* rect) const;

  // Mirrors the texture coordinates; positions and the hotspot stay.
  void SetFlip(bool flipX, bool flipY);
  void GetFlip(bool& flipX, bool& flipY) const {
    flipX = this->flipX;
    flipY = this->flipY;
  }
  // corner -1 sets all four.
  void SetColor(DWORD color, int corner = -1);
  DWORD GetColor(int corner = 0) const { return quad.v[corner].col; }
  void SetZ(float z, int corner = -1);

  void SetHotSpot(float x, float y) {
    hotX = x;
    hotY = y;
  }
  void SetBlendMode(int blend) { quad.blend = blend; }
  int GetBlendMode() const { return quad.blend; }
  HTEXTURE GetTexture() const { return quad.tex; }
  float GetWidth() const { return width; }
  float GetHeight() const { return height; }

  // Callers read and write these directly.
  hgeQuad quad;
  float texX, texY, width, height;  // the source rectangle in texels
  float texWidth, texHeight;        // the texture's allocated size; 1 x 1 without one
  float hotX = 0.0f, hotY = 0.0f;
  bool flipX = false, flipY = false;

 private:
  // The four corners RenderEx draws, in quad order, with vscale used as given.
  void Corners(float x, float y, float rotation, float hscale, float vscale,
               float (&out)[4][2]) const;
  void Draw();

  // The one engine interface shared by all sprites; each sprite holds one
  // reference to it.
  static HGE* s_hge;
};

namespace ZQ::HGENS {

// The counted form of a sprite, shared through holders.
class CHGESprite : public CRefCount, public hgeSprite {
 public:
  CHGESprite(HTEXTURE texture, float x, float y, float width, float height)
      : hgeSprite(texture, x, y, width, height) {}
  explicit CHGESprite(const hgeSprite& sprite) : hgeSprite(sprite) {}

  hgeSprite& GetSprite() { return *this; }
  const hgeSprite& GetSprite() const { return *this; }
};

}  // namespace ZQ::HGENS
