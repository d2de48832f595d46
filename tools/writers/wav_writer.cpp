#include "tools/writers/wav_writer.h"

namespace tools {
namespace {

void put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

std::string EncodeWav(const std::vector<int16_t>& interleaved, int channels, int rate, int bits) {
  const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
  const auto dataBytes = static_cast<uint32_t>(interleaved.size() * bytesPerSample);
  std::string out = "RIFF";
  put32(out, 36 + dataBytes + (dataBytes & 1));
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * channels * bytesPerSample);
  put16(out, channels * bytesPerSample);
  put16(out, bytesPerSample * 8);
  out += "data";
  put32(out, dataBytes);
  for (const int16_t sample : interleaved) {
    if (bytesPerSample == 1) {
      out.push_back(static_cast<char>((sample >> 8) + 128));
    } else {
      put16(out, static_cast<uint16_t>(sample));
    }
  }
  if (dataBytes & 1) out.push_back('\0');
  return out;
}

}  // namespace tools
