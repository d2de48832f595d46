/*
 * Builds the 44-byte header and then the samples in a string; a bits value other than 8 gives
 * 16-bit output.
 */
#include "tools/writers/wav_writer.h"

#include "tools/writers/little_endian.h"

namespace tools {

std::string EncodeWav(const std::vector<int16_t>& interleaved, int channels, int rate, int bits) {
  const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
  const auto dataBytes = static_cast<uint32_t>(interleaved.size() * bytesPerSample);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes but counts the pad byte: three 8-bit samples
  // give 36 + 3 + 1 = 40.
  PutLittleEndian32(out, 36 + dataBytes + (dataBytes & 1));
  out += "WAVEfmt ";
  PutLittleEndian32(out, 16);
  PutLittleEndian16(out, 1);
  PutLittleEndian16(out, channels);
  PutLittleEndian32(out, rate);
  PutLittleEndian32(out, rate * channels * bytesPerSample);
  PutLittleEndian16(out, channels * bytesPerSample);
  PutLittleEndian16(out, bytesPerSample * 8);
  out += "data";
  PutLittleEndian32(out, dataBytes);
  for (const int16_t sample : interleaved) {
    if (bytesPerSample == 1) {
      // Maps -32768 to 0, 0 to 128 and 32767 to 255.
      out.push_back(static_cast<char>((sample >> 8) + 128));
    } else {
      PutLittleEndian16(out, static_cast<uint16_t>(sample));
    }
  }
  if (dataBytes & 1) out.push_back('\0');
  return out;
}

}  // namespace tools
