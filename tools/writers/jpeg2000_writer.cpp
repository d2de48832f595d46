/*
 * Encodes component pictures losslessly with OpenJPEG into a string. EncodeJpeg2000 checks the
 * picture, copies its samples into an OpenJPEG image and runs the codec over a stream whose
 * callbacks work on a shared Output: the string plus a write position. PictureFromArgb prepares
 * such a picture from packed pixels, and its result for bad arguments has no components, which the
 * encoder refuses.
 */
#include "tools/writers/jpeg2000_writer.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

namespace tools {

namespace {

// The position is separate from the string's size because the encoder can go back to fill in
// lengths it learns later. The string grows when the position passes its end and is never cut.
struct Output {
  std::string* bytes;
  size_t position = 0;
};

OPJ_SIZE_T WriteBytes(void* buffer, OPJ_SIZE_T count, void* user) {
  auto& out = *static_cast<Output*>(user);
  // Writing after a step back overwrites existing bytes; only the part beyond the end makes the
  // string longer.
  if (out.bytes->size() < out.position + count) out.bytes->resize(out.position + count);
  std::memcpy(out.bytes->data() + out.position, buffer, count);
  out.position += count;
  return count;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* user) {
  auto& out = *static_cast<Output*>(user);
  // A step back past the start is refused with -1, OpenJPEG's failure value, before the position
  // changes.
  if (count < 0 && static_cast<size_t>(-count) > out.position) return -1;
  out.position = static_cast<size_t>(static_cast<OPJ_OFF_T>(out.position) + count);
  // A gap left by skipping forward is filled with zeros until the encoder writes there.
  if (out.bytes->size() < out.position) out.bytes->resize(out.position);
  return count;
}

OPJ_BOOL SeekTo(OPJ_OFF_T offset, void* user) {
  auto& out = *static_cast<Output*>(user);
  if (offset < 0) return OPJ_FALSE;
  out.position = static_cast<size_t>(offset);
  if (out.bytes->size() < out.position) out.bytes->resize(out.position);
  return OPJ_TRUE;
}

// Replaces the codec's message output; failures still reach the caller through the return values.
void Quiet(const char*, void*) {}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

bool EncodeJpeg2000(const J2kPicture& picture, J2kFormat format, std::string& out,
                    int resolutions) {
  out.clear();
  const int count = static_cast<int>(picture.components.size());
  if (picture.width <= 0 || picture.height <= 0 || count < 1 || count > 4) return false;

  opj_image_cmptparm_t params[4];
  std::memset(params, 0, sizeof params);
  int smallest = std::min(picture.width, picture.height);
  bool sameSize = true;
  for (int i = 0; i < count; ++i) {
    const J2kComponent& c = picture.components[i];
    if (c.dx < 1 || c.dy < 1 || c.precision < 1 || c.precision > 16) return false;
    // Sizes round up, so a picture 5 wide with dx 2 needs 3 samples per row. The exact size check
    // below also keeps the later copy inside the buffers OpenJPEG allocates from these parameters.
    const int w = CeilDiv(picture.width, c.dx), h = CeilDiv(picture.height, c.dy);
    if (c.samples.size() != static_cast<size_t>(w) * h) return false;
    params[i].dx = static_cast<OPJ_UINT32>(c.dx);
    params[i].dy = static_cast<OPJ_UINT32>(c.dy);
    params[i].w = static_cast<OPJ_UINT32>(w);
    params[i].h = static_cast<OPJ_UINT32>(h);
    params[i].prec = static_cast<OPJ_UINT32>(c.precision);
    params[i].sgnd = c.isSigned ? 1 : 0;
    smallest = std::min({smallest, w, h});
    sameSize = sameSize && c.dx == 1 && c.dy == 1;
  }
  // Each further level halves the picture, so the count rises while the smallest side can still be
  // halved: a side of 5 gives 3, a side of 1 gives 1, and 32 or more gives 6. A positive count
  // from the caller goes to the encoder unchanged.
  int allowed = 1;
  while (allowed < 6 && (1 << allowed) <= smallest) ++allowed;
  if (resolutions <= 0) resolutions = allowed;

  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  parameters.tcp_rates[0] = 0;  // lossless
  parameters.cp_disto_alloc = 1;
  parameters.irreversible = 0;
  parameters.numresolution = resolutions;
  // The colour transform mixes the first three components sample by sample, so they must have
  // equal sizes. The test covers all components, so a subsampled alpha switches it off too.
  parameters.tcp_mct = (count >= 3 && sameSize) ? 1 : 0;

  opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(count), params,
                                        count >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
  if (!image) return false;
  image->x0 = 0;
  image->y0 = 0;
  image->x1 = static_cast<OPJ_UINT32>(picture.width);
  image->y1 = static_cast<OPJ_UINT32>(picture.height);
  for (int i = 0; i < count; ++i) {
    std::copy(picture.components[i].samples.begin(), picture.components[i].samples.end(),
              image->comps[i].data);
  }
  // With two or four components the last one is marked as alpha.
  if (count == 2 || count == 4) image->comps[count - 1].alpha = 1;

  opj_codec_t* codec =
      opj_create_compress(format == J2kFormat::Jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
  // The stream holds a pointer to this object, so it must outlive the stream destroyed below.
  Output output{&out};
  bool ok = codec && stream;
  if (ok) {
    opj_set_error_handler(codec, Quiet, nullptr);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_set_info_handler(codec, Quiet, nullptr);
    opj_stream_set_user_data(stream, &output, nullptr);
    opj_stream_set_write_function(stream, WriteBytes);
    opj_stream_set_skip_function(stream, SkipBytes);
    opj_stream_set_seek_function(stream, SeekTo);
    // The calls must run in this order, and && stops at the first failure. What was already
    // written is then dropped by the clear at the end.
    ok = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
         opj_encode(codec, stream) && opj_end_compress(codec, stream);
  }
  if (stream) opj_stream_destroy(stream);
  if (codec) opj_destroy_codec(codec);
  opj_image_destroy(image);
  if (!ok) out.clear();
  return ok;
}

J2kPicture PictureFromArgb(const uint32_t* argb, int width, int height, int components) {
  J2kPicture picture;
  picture.width = width;
  picture.height = height;
  if (!argb || width <= 0 || height <= 0 || components < 1 || components > 4) return picture;
  // Shifts of the channels in component order.
  static constexpr int kShifts[4][4] = {{16}, {16, 24}, {16, 8, 0}, {16, 8, 0, 24}};
  const size_t n = static_cast<size_t>(width) * height;
  for (int c = 0; c < components; ++c) {
    J2kComponent component;
    component.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // The row of the table is the component count less one. For two components the pixel
      // 0x80FF4020 gives grey 0xFF from red and alpha 0x80.
      component.samples[i] = static_cast<int32_t>((argb[i] >> kShifts[components - 1][c]) & 0xFF);
    }
    picture.components.push_back(std::move(component));
  }
  return picture;
}

}  // namespace tools
