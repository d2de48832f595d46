// Appending little-endian 16- and 32-bit values, as RIFF and BMP files store them.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

inline void PutLittleEndian16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void PutLittleEndian32(std::string& out, uint32_t value) {
  PutLittleEndian16(out, value & 0xFFFF);
  PutLittleEndian16(out, value >> 16);
}

}  // namespace tools
