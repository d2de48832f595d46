// Textures of the game: the record the resource script declares, and the
// loader that turns it into an engine texture from a PNG picture, or from a
// JPEG-2000 picture whose alpha comes from a GIF mask ("m_" + name + ".gif").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hge.h"
#include "framework/core/object_model.h"

namespace platform::jpeg2000 {
class Image;
}

namespace ZQ::HGENS {

class CTexture : public CRefCount {
 public:
  // Frees a loaded engine texture.
  ~CTexture() override;

  HTEXTURE handle = 0;  // 0 while not loaded or when loading failed
  std::string name;     // as declared in the resource script; empty for font pages
  std::string path;     // without extension, e.g. "Texture\\12"
};

// Loads the texture from its path and stores the engine handle (0 when
// nothing could be loaded). A missing picture logs nothing; a ".jp2" that
// cannot be opened, decoded or put into a texture logs "Can't load %s".
void LoadTexture(CTexture* texture);

// A texture of a JPEG-2000 picture held in memory, with the grey levels of
// its GIF mask (when one is given and decodes) as alpha; 0, with "Can't load"
// and the name logged, when the picture does not decode.
HTEXTURE LoadJpeg2000Texture(const void* colour, size_t colourSize, const void* mask,
                             size_t maskSize, const std::string& name);

// The mask file of a texture path: "m_" put before its last component, + ".gif".
std::string MaskPath(const std::string& path);

// The decode state of one JPEG-2000 picture, alive during one load.
class CJ2KImage {
 public:
  CJ2KImage() = default;
  CJ2KImage(const CJ2KImage&) = delete;
  CJ2KImage& operator=(const CJ2KImage&) = delete;
  ~CJ2KImage() { Close(); }

  // Opens the picture in memory; the bytes must stay until Decode has run.
  void Open(const void* data, size_t size);
  // Reads the picture's size and description; 0 on success, else a code
  // whose text is in `errorText`.
  int ReadInfo();
  // Decodes into `pixels` (0xAARRGGBB words, `pitch` bytes per row).
  int Decode();
  // Releases the picture and everything decoded, and resets the state.
  void Close();

  platform::jpeg2000::Image* handle = nullptr;
  int width = 0;
  int height = 0;
  int components = 0;
  int precision = 0;
  int resolutionLevels = 0;
  int container = 0;  // 1 for a JP2 box file, 0 for a bare codestream
  const char* errorText = "";
  uint32_t* pixels = nullptr;  // owned by the decoder
  size_t pixelsSize = 0;       // bytes
  int pitch = 0;

 private:
  void Reset();
};

}  // namespace ZQ::HGENS
