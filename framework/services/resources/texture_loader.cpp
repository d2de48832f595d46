/*
 * Turns a texture record's path into an engine texture. LoadTexture tries a PNG through the engine
 * first and falls back to a JPEG-2000 picture with an optional GIF mask, both read as engine
 * resources. CJ2KImage must run Open, ReadInfo and Decode in that order. The pixels it exposes
 * belong to the decoder and are given up by Close, so masking and copying happen while the image
 * object is alive.
 */
#include "framework/services/resources/texture_loader.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_services.h"
#include "framework/core/engine_ref.h"
#include "platform/gif_mask.h"
#include "platform/jpeg2000.h"

namespace ZQ::HGENS {

namespace j2k = platform::jpeg2000;

namespace {

// Alpha from the mask's grey levels, only where the mask covers the picture;
// the rest keeps the decoder's alpha.
void ApplyMask(const platform::gif::GreyLevels& mask, CJ2KImage& image) {
  // A smaller mask leaves the right and bottom edges untouched and a larger one is cropped: a
  // 100x80 picture with a 64x128 mask changes 64 columns and 80 rows.
  const int rows = std::min(image.height, mask.height);
  const int columns = std::min(image.width, mask.width);
  auto* bytes = reinterpret_cast<uint8_t*>(image.pixels);
  for (int y = 0; y < rows; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bytes + static_cast<size_t>(y) * image.pitch);
    for (int x = 0; x < columns; ++x) {
      // Keeps the low 24 colour bits and replaces the top byte: 0xFF102030 with grey 0x80 becomes
      // 0x80102030.
      row[x] = (row[x] & 0x00FFFFFFu) | (static_cast<uint32_t>(mask.at(x, y)) << 24);
    }
  }
}

// Copies the decoded rows into a new engine texture; 0 when the engine
// refuses to create or lock it.
HTEXTURE MakeTexture(const CEngineRef& hge, const CJ2KImage& image) {
  const HTEXTURE handle = hge->Texture_Create(image.width, image.height);
  if (!handle) return 0;
  const int allocatedWidth = hge->Texture_GetWidth(handle, false);
  const int allocatedHeight = hge->Texture_GetHeight(handle, false);
  DWORD* target = nullptr;
  // An allocation smaller than the picture leaves `target` null, so it shares the failure path
  // below that frees the texture.
  if (allocatedWidth >= image.width && allocatedHeight >= image.height) {
    target = hge->Texture_Lock(handle, false, 0, 0, image.width, image.height);
  }
  if (!target) {
    hge->Texture_Free(handle);
    return 0;
  }
  const auto* source = reinterpret_cast<const uint8_t*>(image.pixels);
  for (int y = 0; y < image.height; ++y) {
    // The target steps by the allocated width in pixels, the source by its pitch in bytes. A
    // picture 100 pixels wide in a texture 128 wide puts row 2 at pixel 256.
    std::memcpy(target + static_cast<size_t>(y) * allocatedWidth,
                source + static_cast<size_t>(y) * image.pitch,
                static_cast<size_t>(image.width) * 4);
  }
  hge->Texture_Unlock(handle);
  return handle;
}

// The decoded buffer holds every row the copy reads.
bool PixelsCoverPicture(const CJ2KImage& image) {
  if (!image.pixels || image.width <= 0 || image.height <= 0) return false;
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  if (image.pitch < 0 || static_cast<size_t>(image.pitch) < rowBytes) return false;
  // The last row needs only its own pixels, not a full pitch: 100x3 at pitch 512 needs 2 * 512 +
  // 400 = 1424 bytes.
  return image.pixelsSize >= static_cast<size_t>(image.height - 1) * image.pitch + rowBytes;
}

}  // namespace

CTexture::~CTexture() {
  if (handle) {
    CEngineRef()->Texture_Free(handle);
    handle = 0;
  }
}

std::string MaskPath(const std::string& path) {
  const size_t slash = path.rfind('\\');
  // Texture\12 gives Texture\m_12.gif; a path without a backslash gets the prefix at its start.
  const size_t at = slash == std::string::npos ? 0 : slash + 1;
  std::string mask = path;
  mask.insert(at, "m_");
  return mask + ".gif";
}

void CJ2KImage::Open(const void* data, size_t size) {
  Close();
  handle = j2k::OpenMemory(data, size);
}

int CJ2KImage::ReadInfo() {
  if (!handle) {
    const int code = j2k::LastError();
    errorText = j2k::ErrorText(code);
    return code;
  }
  j2k::Info info;
  const int code = j2k::GetInfo(handle, info);
  if (code != j2k::kOk) {
    Close();
    // Set after Close, which resets errorText; `code` is a local and survives the reset.
    errorText = j2k::ErrorText(code);
    return code;
  }
  width = info.width;
  height = info.height;
  components = info.components;
  precision = info.precision;
  resolutionLevels = info.resolutionLevels;
  container = info.container ? 1 : 0;
  return j2k::kOk;
}

int CJ2KImage::Decode() {
  if (!handle) {
    errorText = j2k::ErrorText(j2k::kNoImage);
    return j2k::kNoImage;
  }
  // Replaces the width and height from ReadInfo with the size of level 0, which the later checks
  // and the copy use.
  int code = j2k::GetResolutionSize(handle, 0, width, height);
  if (code == j2k::kOk) code = j2k::Decode(handle, pixels, pixelsSize, pitch);
  if (code != j2k::kOk) {
    Close();
    errorText = j2k::ErrorText(code);
  }
  return code;
}

void CJ2KImage::Close() {
  if (handle) j2k::Close(handle);
  Reset();
}

void CJ2KImage::Reset() {
  handle = nullptr;
  width = height = components = precision = resolutionLevels = container = 0;
  errorText = "";
  pixels = nullptr;
  pixelsSize = 0;
  pitch = 0;
}

HTEXTURE LoadJpeg2000Texture(const void* colour, size_t colourSize, const void* mask,
                             size_t maskSize, const std::string& name) {
  const CEngineRef hge;
  CJ2KImage image;
  image.Open(colour, colourSize);
  int code = image.ReadInfo();
  if (code == j2k::kOk) code = image.Decode();
  if (code != j2k::kOk || !PixelsCoverPicture(image)) {
    hge->System_Log("Can't load %s", name.c_str());
    return 0;
  }
  if (mask) {
    platform::gif::GreyLevels levels;
    // A mask that does not decode is no error: the picture keeps the decoder's alpha.
    if (platform::gif::DecodeGreyLevels(mask, maskSize, levels)) ApplyMask(levels, image);
  }
  const HTEXTURE handle = MakeTexture(hge, image);
  if (handle) {
    engine::setTextureSource(handle, name);
  } else {
    hge->System_Log("Can't load %s", name.c_str());
  }
  return handle;
}

void LoadTexture(CTexture* texture) {
  if (!texture) return;
  const CEngineRef hge;
  const std::string& path = texture->path;
  texture->handle = hge->Texture_Load((path + ".png").c_str(), 0);
  if (texture->handle) return;

  const std::string colourPath = path + ".jp2";
  DWORD size = 0;
  void* data = hge->Resource_Load(colourPath.c_str(), &size);
  if (!data) return;
  DWORD maskSize = 0;
  void* maskData = hge->Resource_Load(MaskPath(path).c_str(), &maskSize);
  texture->handle = LoadJpeg2000Texture(data, size, maskData, maskSize, colourPath);
  // Freed only here, since the picture's bytes must outlive Decode and the mask is read after it.
  hge->Resource_Free(maskData);
  hge->Resource_Free(data);
}

}  // namespace ZQ::HGENS
