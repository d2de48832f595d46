#include "engine/graphics/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace engine::graphics {

bool decodeImage(const void* data, size_t size, DecodedImage& out) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return false;
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (loaded == nullptr) return false;
  // Loaders give their own layouts (PNG comes as ABGR, GIF as indexed): one
  // conversion makes every picture the ARGB words textures are kept in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return false;
  bool ok = argb->w > 0 && argb->h > 0;
  if (ok) {
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.assign(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h), 0);
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    const auto* src = static_cast<const unsigned char*>(argb->pixels);
    for (int row = 0; row < argb->h; ++row) {
      std::memcpy(&out.pixels[static_cast<size_t>(row) * static_cast<size_t>(argb->w)],
                  src + static_cast<ptrdiff_t>(row) * argb->pitch,
                  static_cast<size_t>(argb->w) * sizeof(DWORD));
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return ok;
}

}  // namespace engine::graphics
