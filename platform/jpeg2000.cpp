/*
 * Decodes JPEG-2000 pictures through OpenJPEG, reading from the caller's memory by way of stream
 * callbacks. OpenMemory recognises the format, reads the header and checks the sizes; Decode does
 * the costly work on its first call and has Convert turn the components into packed 32-bit pixels.
 * An Image carries all state between these calls, from the read position to the finished pixels,
 * until Close deletes it. Failures of OpenMemory are kept per thread for LastError, while the
 * other calls return their code directly.
 */
#include "platform/jpeg2000.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::jpeg2000 {

// Owns the codec, stream, picture and pixels, but only borrows data. It is also the user data of
// the stream callbacks, so it has to stay at one address while the stream exists.
class Image {
 public:
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  opj_codec_t* codec = nullptr;
  opj_stream_t* stream = nullptr;
  opj_image_t* picture = nullptr;
  Info info;
  bool decodeTried = false;
  // Holds the outcome of the first Decode, so that later calls repeat it, failures included.
  int decodeResult = kNoImage;
  std::vector<uint32_t> pixels;

  ~Image() {
    // Each pointer may still be null here, because Fail deletes images that are only partly set
    // up.
    if (picture) opj_image_destroy(picture);
    if (codec) opj_destroy_codec(codec);
    if (stream) opj_stream_destroy(stream);
  }
};

namespace {

thread_local int g_lastError = kOk;

constexpr uint8_t kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 'j',  'P',
                                       ' ',  ' ',  0x0D, 0x0A, 0x87, 0x0A};
constexpr uint8_t kCodestreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51};

OPJ_SIZE_T ReadBytes(void* buffer, OPJ_SIZE_T count, void* user) {
  Image& image = *static_cast<Image*>(user);
  const size_t left = image.size - image.position;
  // OpenJPEG expects -1 at the end of the data; a return of 0 would not tell it that the stream is
  // over.
  if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
  const size_t taken = std::min<size_t>(count, left);
  std::memcpy(buffer, image.data + image.position, taken);
  image.position += taken;
  return taken;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* user) {
  Image& image = *static_cast<Image*>(user);
  // A backward skip stops at the start and returns the distance really moved: from position 10, a
  // count of -25 moves to 0 and returns -10.
  if (count < 0) {
    const size_t back = std::min<size_t>(static_cast<size_t>(-count), image.position);
    image.position -= back;
    return -static_cast<OPJ_OFF_T>(back);
  }
  const size_t left = image.size - image.position;
  if (count > 0 && left == 0) return -1;
  const size_t skipped = std::min<size_t>(static_cast<size_t>(count), left);
  image.position += skipped;
  return static_cast<OPJ_OFF_T>(skipped);
}

OPJ_BOOL SeekTo(OPJ_OFF_T offset, void* user) {
  Image& image = *static_cast<Image*>(user);
  // An offset equal to size is accepted; the next read then reports the end.
  if (offset < 0 || static_cast<uint64_t>(offset) > image.size) return OPJ_FALSE;
  image.position = static_cast<size_t>(offset);
  return OPJ_TRUE;
}

// Takes OpenJPEG's messages and drops them; callers learn of failures from the result codes alone.
void Quiet(const char*, void*) {}

// Common exit of OpenMemory once an Image exists: frees whatever was set up so far and records the
// code.
Image* Fail(Image* image, int code) {
  delete image;
  g_lastError = code;
  return nullptr;
}

// Checks one component against what the conversion can map.
bool UsableComponent(const opj_image_comp_t& c) {
  // The limit of 31 bits keeps the shifts and the scaling in SampleByte well within 64 bits.
  return c.w > 0 && c.h > 0 && c.prec >= 1 && c.prec <= 31;
}

// One sample scaled to 8 bits; signed samples are shifted to unsigned first.
uint8_t SampleByte(const opj_image_comp_t& c, int64_t value) {
  const int64_t maxValue = (int64_t{1} << c.prec) - 1;
  // Moves the signed range up to start at 0: for 8 bits, -128 becomes 0 and 127 becomes 255.
  if (c.sgnd) value += int64_t{1} << (c.prec - 1);
  value = std::clamp<int64_t>(value, 0, maxValue);
  if (c.prec == 8) return static_cast<uint8_t>(value);
  // Adding half of maxValue rounds to nearest: the 12-bit sample 2048 gives (2048 * 255 + 2047) /
  // 4095 = 128, and 4095 gives 255.
  return static_cast<uint8_t>((value * 255 + maxValue / 2) / maxValue);
}

// Component c's sample under picture pixel (x, y). Components of another size
// than the picture (subsampled ones) are scaled to it, nearest sample.
uint8_t ComponentAt(const opj_image_comp_t& c, int x, int y, int width, int height) {
  if (c.w == static_cast<OPJ_UINT32>(width) && c.h == static_cast<OPJ_UINT32>(height)) {
    return SampleByte(c, c.data[static_cast<size_t>(y) * width + x]);
  }
  // With a picture 5 wide and a component 3 wide, x = 4 reads column 4 * 3 / 5 = 2.
  const int64_t cx = std::min<int64_t>(int64_t{x} * c.w / width, c.w - 1);
  const int64_t cy = std::min<int64_t>(int64_t{y} * c.h / height, c.h - 1);
  return SampleByte(c, c.data[cy * c.w + cx]);
}

// Builds the pixels from the decoded components: one is grey, two are grey and alpha, three are
// red, green and blue, four add alpha. Without an alpha component pixels are opaque.
int Convert(Image& image) {
  const opj_image_t& picture = *image.picture;
  const int width = image.info.width;
  const int height = image.info.height;
  const int count = static_cast<int>(picture.numcomps);
  for (int i = 0; i < count; ++i) {
    // The sample data exist only after decoding, so they can be checked no earlier than here;
    // nothing is allocated when a component is refused.
    if (!UsableComponent(picture.comps[i]) || picture.comps[i].data == nullptr) return kUnsupported;
  }
  image.pixels.assign(static_cast<size_t>(width) * height, 0);
  const opj_image_comp_t* comps = picture.comps;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t r, g, b, a = 255;
      r = ComponentAt(comps[0], x, y, width, height);
      if (count >= 3) {
        g = ComponentAt(comps[1], x, y, width, height);
        b = ComponentAt(comps[2], x, y, width, height);
        if (count == 4) a = ComponentAt(comps[3], x, y, width, height);
      } else {
        g = b = r;
        if (count == 2) a = ComponentAt(comps[1], x, y, width, height);
      }
      // An opaque pure red pixel becomes 0xFFFF0000.
      image.pixels[static_cast<size_t>(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return kOk;
}

}  // namespace

// Runs from cheap to costly: signature, codec and stream, header, then limits. The picture's
// samples are not decoded here, so a caller can ask for sizes without paying for them.
Image* OpenMemory(const void* data, size_t size) {
  g_lastError = kOk;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr) {
    g_lastError = kNotJpeg2000;
    return nullptr;
  }
  OPJ_CODEC_FORMAT format;
  // The size is compared first, so that short data are never read past their end.
  if (size >= sizeof kJp2Signature &&
      std::memcmp(bytes, kJp2Signature, sizeof kJp2Signature) == 0) {
    format = OPJ_CODEC_JP2;
  } else if (size >= sizeof kCodestreamStart &&
             std::memcmp(bytes, kCodestreamStart, sizeof kCodestreamStart) == 0) {
    format = OPJ_CODEC_J2K;
  } else {
    g_lastError = kNotJpeg2000;
    return nullptr;
  }

  auto* image = new Image;
  image->data = bytes;
  image->size = size;
  image->info.container = format == OPJ_CODEC_JP2;

  image->codec = opj_create_decompress(format);
  image->stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
  if (!image->codec || !image->stream) return Fail(image, kOutOfMemory);
  // The handlers are set before the header is read, so that its messages are caught too.
  opj_set_error_handler(image->codec, Quiet, nullptr);
  opj_set_warning_handler(image->codec, Quiet, nullptr);
  opj_set_info_handler(image->codec, Quiet, nullptr);

  // The null free function leaves the Image in our hands: destroying the stream, which ~Image
  // itself does, must not free it again.
  opj_stream_set_user_data(image->stream, image, nullptr);
  // A memory stream has no file to measure, so OpenJPEG has to be told the total length.
  opj_stream_set_user_data_length(image->stream, size);
  opj_stream_set_read_function(image->stream, ReadBytes);
  opj_stream_set_skip_function(image->stream, SkipBytes);
  opj_stream_set_seek_function(image->stream, SeekTo);

  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(image->codec, &parameters) ||
      !opj_read_header(image->stream, image->codec, &image->picture) || !image->picture) {
    return Fail(image, kBadHeader);
  }

  const opj_image_t& picture = *image->picture;
  // The corners are unsigned, so their order is checked before subtracting; otherwise a reversed
  // pair would wrap to a huge size. A picture from x0 = 16 to x1 = 656 is 640 wide.
  if (picture.x1 <= picture.x0 || picture.y1 <= picture.y0) return Fail(image, kBadHeader);
  const uint64_t width = picture.x1 - picture.x0;
  const uint64_t height = picture.y1 - picture.y0;
  // The product is taken in 64 bits: 16384 x 1024 is exactly the limit, 16384 x 1025 is refused.
  if (width > kMaxSide || height > kMaxSide || width * height > static_cast<uint64_t>(kMaxPixels)) {
    return Fail(image, kTooLarge);
  }
  if (picture.numcomps < 1 || picture.numcomps > 4) return Fail(image, kUnsupported);
  for (OPJ_UINT32 i = 0; i < picture.numcomps; ++i) {
    if (!UsableComponent(picture.comps[i])) return Fail(image, kUnsupported);
  }

  image->info.width = static_cast<int>(width);
  image->info.height = static_cast<int>(height);
  image->info.components = static_cast<int>(picture.numcomps);
  image->info.precision = static_cast<int>(picture.comps[0].prec);
  // The codestream information is a separate allocation that we must destroy. When it is not
  // available the picture still opens, with resolutionLevels left at 0.
  if (opj_codestream_info_v2_t* cstr = opj_get_cstr_info(image->codec)) {
    if (cstr->m_default_tile_info.tccp_info) {
      image->info.resolutionLevels =
          static_cast<int>(cstr->m_default_tile_info.tccp_info[0].numresolutions);
    }
    opj_destroy_cstr_info(&cstr);
  }
  return image;
}

int LastError() { return g_lastError; }

const char* ErrorText(int code) {
  switch (code) {
    case kOk: return "no error";
    case kNotJpeg2000: return "not a JPEG-2000 file";
    case kBadHeader: return "unreadable JPEG-2000 header";
    case kTooLarge: return "picture too large";
    case kUnsupported: return "unsupported component layout";
    case kDecodeFailed: return "damaged JPEG-2000 data";
    case kNoImage: return "no image open";
    case kOutOfMemory: return "out of memory";
    default: return "unknown error";
  }
}

int GetInfo(const Image* image, Info& info) {
  if (!image) return kNoImage;
  info = image->info;
  return kOk;
}

int GetResolutionSize(const Image* image, int level, int& width, int& height) {
  if (!image) return kNoImage;
  // When the number of levels is unknown, any level from 0 up is accepted.
  if (level < 0 || (image->info.resolutionLevels > 0 && level >= image->info.resolutionLevels)) {
    return kUnsupported;
  }
  // The cap of 30 keeps the shift valid for any level; by then a side has long shrunk to 1. A
  // width of 641 at level 2 gives (641 + 3) / 4 = 161.
  const int64_t divisor = int64_t{1} << std::min(level, 30);
  width = static_cast<int>((image->info.width + divisor - 1) / divisor);
  height = static_cast<int>((image->info.height + divisor - 1) / divisor);
  return kOk;
}

int Decode(Image* image, uint32_t*& pixels, size_t& bytes, int& pitch) {
  if (!image) return kNoImage;
  if (!image->decodeTried) {
    // Set before decoding, so a failed attempt is not repeated on a stream that has already been
    // read.
    image->decodeTried = true;
    if (!opj_decode(image->codec, image->stream, image->picture) ||
        !opj_end_decompress(image->codec, image->stream)) {
      image->decodeResult = kDecodeFailed;
    } else {
      image->decodeResult = Convert(*image);
    }
  }
  // On failure the output arguments stay untouched.
  if (image->decodeResult != kOk) return image->decodeResult;
  pixels = image->pixels.data();
  // A 640 x 480 picture gives 1228800 bytes with a pitch of 2560.
  bytes = image->pixels.size() * sizeof(uint32_t);
  pitch = image->info.width * 4;
  return kOk;
}

void Close(Image* image) { delete image; }

}  // namespace platform::jpeg2000
