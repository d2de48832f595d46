/*
 * Turns a texture rectangle, hotspot, rotation and scale into the four vertices of a quad and
 * hands it to the engine. The constructor sets the texture coordinates, SetFlip later swaps them,
 * and the render calls rewrite only the positions. RenderEx takes its corners from Corners and
 * passes them to Render4V, which stores and draws them; GetBoundingBoxEx uses the same corners but
 * leaves the quad alone.
 */
#include "framework/core/render/hge_sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

HGE* hgeSprite::s_hge = nullptr;

void hgeRect::AddPoint(float x, float y) {
  // The first point becomes a box of no area. Without this branch the box would also stretch to
  // the old coordinates, such as the initial (0, 0).
  if (clean) {
    x1 = x2 = x;
    y1 = y2 = y;
    clean = false;
    return;
  }
  x1 = std::min(x1, x);
  x2 = std::max(x2, x);
  y1 = std::min(y1, y);
  y2 = std::max(y2, y);
}

hgeSprite::hgeSprite(HTEXTURE texture, float x, float y, float w, float h)
    : texX(x), texY(y), width(w), height(h), texWidth(1.0f), texHeight(1.0f) {
  s_hge = hgeCreate(HGE_VERSION);
  if (texture) {
    // Passing false asks for the allocated size rather than that of the original picture, because
    // texture coordinates span the whole allocation, padding included.
    const int allocatedWidth = s_hge->Texture_GetWidth(texture, false);
    const int allocatedHeight = s_hge->Texture_GetHeight(texture, false);
    // A stale handle reports 0; the unit size keeps the coordinates finite.
    if (allocatedWidth > 0 && allocatedHeight > 0) {
      texWidth = static_cast<float>(allocatedWidth);
      texHeight = static_cast<float>(allocatedHeight);
    }
  }
  quad.tex = texture;
  quad.blend = BLEND_DEFAULT;

  // Texels become fractions of the allocated size: x = 64 and w = 32 in a texture 256 wide give
  // left 0.25 and right 0.375.
  const float left = x / texWidth, top = y / texHeight;
  const float right = (x + w) / texWidth, bottom = (y + h) / texHeight;
  quad.v[0].tx = left;
  quad.v[0].ty = top;
  quad.v[1].tx = right;
  quad.v[1].ty = top;
  quad.v[2].tx = right;
  quad.v[2].ty = bottom;
  quad.v[3].tx = left;
  quad.v[3].ty = bottom;
  for (hgeVertex& v : quad.v) {
    v.x = v.y = 0.0f;
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
  }
}

hgeSprite::hgeSprite(const hgeSprite& other)
    : quad(other.quad),
      texX(other.texX),
      texY(other.texY),
      width(other.width),
      height(other.height),
      texWidth(other.texWidth),
      texHeight(other.texHeight),
      hotX(other.hotX),
      hotY(other.hotY),
      flipX(other.flipX),
      flipY(other.flipY) {
  // The copy needs a reference of its own, since its destructor releases one too.
  s_hge = hgeCreate(HGE_VERSION);
}

hgeSprite::~hgeSprite() { s_hge->Release(); }

void hgeSprite::Draw() { s_hge->Gfx_RenderQuad(&quad); }

// Through RenderEx, so that an unrotated, unscaled RenderEx lands on exactly
// these corners.
void hgeSprite::Render(float x, float y) { RenderEx(x, y, 0.0f, 1.0f, 1.0f); }

void hgeSprite::Corners(float x, float y, float rotation, float hscale, float vscale,
                        float (&out)[4][2]) const {
  // Offsets from the hotspot, scaled before any rotation: width 32, hotX 16 and hscale 2 give tx1
  // = -32 and tx2 = 32.
  const float tx1 = -hotX * hscale, ty1 = -hotY * vscale;
  const float tx2 = (width - hotX) * hscale, ty2 = (height - hotY) * vscale;
  const float local[4][2] = {{tx1, ty1}, {tx2, ty1}, {tx2, ty2}, {tx1, ty2}};
  if (rotation == 0.0f) {
    for (int i = 0; i < 4; ++i) {
      out[i][0] = local[i][0] + x;
      out[i][1] = local[i][1] + y;
    }
    return;
  }
  // With y growing downward a positive angle turns clockwise: at a quarter turn the local point
  // (10, 0) lands about 10 below (x, y).
  const float c = std::cos(rotation), s = std::sin(rotation);
  for (int i = 0; i < 4; ++i) {
    out[i][0] = local[i][0] * c - local[i][1] * s + x;
    out[i][1] = local[i][0] * s + local[i][1] * c + y;
  }
}

void hgeSprite::RenderEx(float x, float y, float rotation, float hscale, float vscale) {
  // Has to come before Corners, which would flatten the quad to zero height on a vscale of 0.
  if (vscale == 0.0f) vscale = hscale;
  float corners[4][2];
  Corners(x, y, rotation, hscale, vscale, corners);
  Render4V(corners[0][0], corners[0][1], corners[1][0], corners[1][1], corners[2][0], corners[2][1],
           corners[3][0], corners[3][1]);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                         float y3) {
  quad.v[0].x = x0;
  quad.v[0].y = y0;
  quad.v[1].x = x1;
  quad.v[1].y = y1;
  quad.v[2].x = x2;
  quad.v[2].y = y2;
  quad.v[3].x = x3;
  quad.v[3].y = y3;
  Draw();
}

hgeRect* hgeSprite::GetBoundingBoxEx(float x, float y, float rotation, float hscale, float vscale,
                                     hgeRect* rect) const {
  float corners[4][2];
  Corners(x, y, rotation, hscale, vscale, corners);
  // Makes the first corner replace whatever the caller's rectangle held before.
  rect->Clear();
  for (const auto& corner : corners) rect->AddPoint(corner[0], corner[1]);
  return rect;
}

void hgeSprite::SetFlip(bool newFlipX, bool newFlipY) {
  auto swapCoords = [this](int a, int b) {
    std::swap(quad.v[a].tx, quad.v[b].tx);
    std::swap(quad.v[a].ty, quad.v[b].ty);
  };
  // Acts only when the wanted state differs from the current one, so repeating a call does not
  // mirror back. Swapping 0 with 1 and 3 with 2 exchanges left and right in both rows.
  if (newFlipX != flipX) {
    swapCoords(0, 1);
    swapCoords(3, 2);
    flipX = !flipX;
  }
  if (newFlipY != flipY) {
    swapCoords(0, 3);
    swapCoords(1, 2);
    flipY = !flipY;
  }
}

void hgeSprite::SetColor(DWORD color, int corner) {
  if (corner == -1) {
    for (hgeVertex& v : quad.v) v.col = color;
  } else {
    // The corner indexes the array directly, so it must be 0 to 3 here.
    quad.v[corner].col = color;
  }
}

void hgeSprite::SetZ(float z, int corner) {
  if (corner == -1) {
    for (hgeVertex& v : quad.v) v.z = z;
  } else {
    quad.v[corner].z = z;
  }
}
