/*
 * Encodes and decodes primitive values byte by byte with shifts, so the result does not depend on
 * the machine's byte order. Readers return a value rather than an error: short data gives zeros or
 * a partial value, and a refused length or count marks the stream, which the caller can test
 * afterwards. Each writer has to keep the byte order of its reader.
 */
#include "framework/services/resources/binary_encoding.h"

#include <bit>
#include <cstring>

namespace ZQ {

namespace {

// Five groups of 7 bits cover 32 bits; of the fifth, shifted by 28, only the low four bits fit.
constexpr int kMaxVarIntBytes = 5;

void WriteByte(COutputStream& out, uint8_t byte) { out.Write(&byte, 1); }

// Refuses a length of `bytes` that the data cannot hold: the stream goes to
// its end and is marked damaged.
bool Fits(CInputStream& in, unsigned long long bytes) {
  // `bytes` is 64 bits wide so that a doubled string length cannot wrap: 2 * 0x80000000 would be 0
  // in 32 bits.
  const unsigned remaining = in.GetRemaining();
  if (bytes <= remaining) return true;
  in.Skip(remaining);
  in.MarkDamaged();
  return false;
}

uint32_t ReadWord(CInputStream& in, bool bigEndian) {
  // Zeroed first, so a short read has defined bytes: 01 02 alone gives 0x01020000 in big-endian
  // order.
  uint8_t b[4] = {0, 0, 0, 0};
  in.Read(b, 4);
  if (bigEndian) {
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
  }
  return uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | uint32_t{b[0]};
}

}  // namespace

unsigned ReadVarInt(CInputStream& in) {
  unsigned value = 0;
  for (int i = 0; i < kMaxVarIntBytes; ++i) {
    uint8_t b = 0;
    if (in.Read(&b, 1) != 1) return value;
    // The bytes AC 02 give 0x2C | 2 << 7 = 44 + 256 = 300.
    value |= static_cast<unsigned>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) return value;
  }
  in.MarkDamaged();
  return value;
}

void ReadString(std::string& text, CInputStream& in) {
  text.clear();
  const unsigned n = ReadVarInt(in);
  if (n == 0 || !Fits(in, n)) return;
  text.assign(n, '\0');
  in.Read(text.data(), n);
}

void ReadWString(std::u16string& text, CInputStream& in) {
  text.clear();
  const unsigned n = ReadVarInt(in);
  if (n == 0 || !Fits(in, 2ull * n)) return;
  std::string bytes(2ull * n, '\0');
  // Fits has shown that 2 * n is within an unsigned count, so this product cannot wrap.
  in.Read(bytes.data(), 2 * n);
  text.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    // Without the cast, a signed char of 0x80 or more would spread its sign into the upper bits.
    const auto high = static_cast<uint8_t>(bytes[2 * i]);
    const auto low = static_cast<uint8_t>(bytes[2 * i + 1]);
    text.push_back(static_cast<char16_t>(high << 8 | low));
  }
}

void WriteInt32BE(COutputStream& out, int value) {
  const auto v = static_cast<uint32_t>(value);
  WriteByte(out, static_cast<uint8_t>(v >> 24));
  WriteByte(out, static_cast<uint8_t>(v >> 16));
  WriteByte(out, static_cast<uint8_t>(v >> 8));
  WriteByte(out, static_cast<uint8_t>(v));
}

void WriteVarInt(unsigned value, COutputStream& out) {
  // 300 is written as AC 02; zero skips the loop and takes one byte.
  while (value >= 0x80) {
    WriteByte(out, static_cast<uint8_t>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  WriteByte(out, static_cast<uint8_t>(value));
}

void WriteWString(const std::u16string& text, COutputStream& out) {
  // The length counts 16-bit units, not bytes; ReadWString doubles it.
  WriteVarInt(static_cast<unsigned>(text.size()), out);
  for (const char16_t unit : text) {
    WriteByte(out, static_cast<uint8_t>(unit >> 8));
    WriteByte(out, static_cast<uint8_t>(unit));
  }
}

int ReadInt32BE(CInputStream& in) { return static_cast<int>(ReadWord(in, true)); }

float ReadFloat(CInputStream& in) { return std::bit_cast<float>(ReadWord(in, false)); }

bool ReadFlag(CInputStream& in) {
  uint8_t b = 0;
  in.Read(&b, 1);
  return b != 0;
}

void WriteFloat(COutputStream& out, float value) {
  const auto v = std::bit_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  out.Write(bytes, 4);
}

void WriteFlag(COutputStream& out, bool value) { WriteByte(out, value ? 1 : 0); }

void WriteString(const std::string& text, COutputStream& out) {
  WriteVarInt(static_cast<unsigned>(text.size()), out);
  if (!text.empty()) out.Write(text.data(), static_cast<unsigned>(text.size()));
}

bool CheckCount(CInputStream& in, long long count, unsigned minItemBytes) {
  if (count < 0) {
    in.MarkDamaged();
    return false;
  }
  const unsigned remaining = in.GetRemaining();
  // Dividing avoids an overflowing product: with 10 bytes left and 4 per item, 2 items pass and 3
  // are refused. A minimum of zero skips the upper limit. The read position stays where it was.
  if (minItemBytes == 0 || static_cast<unsigned long long>(count) <= remaining / minItemBytes) {
    return true;
  }
  in.MarkDamaged();
  return false;
}

}  // namespace ZQ
