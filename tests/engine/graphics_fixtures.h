// Helpers of the drawing tests: quads, in-memory picture files, colour parts.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/hge.h"

namespace graphics_test {

// Small helpers that build what the drawing tests feed to the backend and take apart what they
// read back. Colours are packed as 0xAARRGGBB, so 0x80FF0000 splits into alpha 128, red 255, green
// 0 and blue 0. Quads and encoded pictures are returned by value and share no state.
inline int alphaOf(DWORD c) { return static_cast<int>(c >> 24); }
inline int redOf(DWORD c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int greenOf(DWORD c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blueOf(DWORD c) { return static_cast<int>(c & 0xFF); }

// An axis-aligned quad over the whole texture (or tx/ty up to the given maxima).
inline hgeQuad makeQuad(float x, float y, float w, float h, DWORD color, HTEXTURE tex, int blend,
                        float maxU = 1.0f, float maxV = 1.0f) {
  hgeQuad q{};
  // The corners run clockwise from the top left. Texture maxima above 1 reach past the texture's
  // edge, which the address mode tests use.
  q.v[0] = {x, y, 0.5f, color, 0.0f, 0.0f};
  q.v[1] = {x + w, y, 0.5f, color, maxU, 0.0f};
  q.v[2] = {x + w, y + h, 0.5f, color, maxU, maxV};
  q.v[3] = {x, y + h, 0.5f, color, 0.0f, maxV};
  q.tex = tex;
  q.blend = blend;
  return q;
}

enum class FileKind { Png, Jpeg, Bmp };

// Encodes ARGB pixels as a picture file in memory.
inline std::vector<unsigned char> encodePicture(const std::vector<DWORD>& argb, int w, int h,
                                                FileKind kind) {
  // SDL wants a writable pointer and does not copy the pixels, so this copy has to outlive the
  // surface.
  std::vector<DWORD> copy = argb;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      copy.data(), w, h, 32, w * 4,
      kind == FileKind::Bmp ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
  // A fixed buffer of 1 MiB: a picture that encodes to more than this cannot be written whole.
  std::vector<unsigned char> buffer(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  int result = -1;
  switch (kind) {
    // The 0 tells the encoder to leave the stream open, because its position is still needed
    // below.
    case FileKind::Png: result = IMG_SavePNG_RW(surface, rw, 0); break;
    case FileKind::Jpeg: result = IMG_SaveJPG_RW(surface, rw, 0, 100); break;
    case FileKind::Bmp: result = SDL_SaveBMP_RW(surface, rw, 0); break;
  }
  // The position after saving is the length of the file, and it must be read before the stream is
  // closed.
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  // A failed encoding gives an empty vector, so callers have to check what they load from it.
  if (result != 0 || size <= 0) return {};
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

}  // namespace graphics_test
