/*
 * Encodes 16-bit samples as an Ogg Vorbis file in memory. EncodeOgg sends the three header packets
 * first, then feeds the audio in chunks, and after each chunk drain moves the finished blocks
 * through analysis and bitrate control into Ogg pages. SineSamples makes test tones in the same
 * interleaved layout, and MakeSineOgg joins the two.
 */
#include "tools/writers/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

void appendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out) {
  ogg_packet packet;
  ogg_page page;
  // One chunk may complete no block or several, so each stage is emptied before the next block is
  // taken. Passing null to vorbis_analysis leaves the packet to the bitrate manager, which hands
  // it out through vorbis_bitrate_flushpacket. ogg_stream_pageout gives a page only once enough
  // data has gathered; the rest waits in the stream.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
    }
  }
}

}  // namespace

std::string EncodeOgg(const std::vector<int16_t>& interleaved, int channels, int rate,
                      float quality) {
  if (channels <= 0 || rate <= 0) return {};
  vorbis_info info;
  vorbis_info_init(&info);
  // Nothing but the info exists yet, so it is all that needs clearing when the encoder refuses the
  // settings.
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x7e57);

  std::string out;
  ogg_packet header, commentHeader, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  // A decoder needs the identification, comment and codebook headers in this order before any
  // audio.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  // The audio starts on a page of its own.
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  // Samples that do not fill a whole frame are left out: 7 stereo samples give 3 frames.
  const size_t frames = interleaved.size() / channels;
  constexpr size_t kChunk = 1024;
  for (size_t start = 0; start < frames; start += kChunk) {
    const size_t n = std::min(kChunk, frames - start);
    // The encoder wants one float array per channel, so the samples are separated here. Dividing
    // by 32768 maps -32768 to exactly -1.0.
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = interleaved[(start + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain(dsp, block, stream, out);
  }
  // A count of 0 marks the end of the sound, which lets the encoder release its last blocks. The
  // flush after the drain then forces out the final, partly filled page.
  vorbis_analysis_wrote(&dsp, 0);
  drain(dsp, block, stream, out);
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  // The block and the DSP state refer to the info, so the info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<int16_t> SineSamples(double frequency, double seconds, int channels, int rate,
                                 double amplitude) {
  const auto frames = static_cast<size_t>(std::llround(seconds * rate));
  std::vector<int16_t> samples;
  samples.reserve(frames * static_cast<size_t>(channels > 0 ? channels : 0));
  for (size_t i = 0; i < frames; ++i) {
    // The phase comes from the frame index rather than a running sum, so rounding errors do not
    // build up. Frequency 1 at rate 4 with amplitude 1 gives 0, 32767, 0, -32767.
    const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
    const auto value = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(phase)));
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

std::string MakeSineOgg(double frequency, double seconds, int channels, int rate, double amplitude,
                        float quality) {
  return EncodeOgg(SineSamples(frequency, seconds, channels, rate, amplitude), channels, rate,
                   quality);
}

}  // namespace tools
