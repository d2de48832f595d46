/*
 * Puts a checked header in front of script bytecode and takes it off again. WrapCompiledScript and
 * UnwrapCompiledScript must agree on field order and byte order, so a change to one needs the same
 * change in the other. The checksum is compared last, once the magic, version and length have
 * matched.
 */
#include "framework/services/resources/compiled_script.h"

#include <angelscript.h>

#include <cstdint>
#include <cstring>

#include "platform/checksum.h"

namespace ZQ::HGENS {
namespace {

constexpr char kMagic[4] = {'T', 'R', 'B', 'C'};

void PutWord(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t Word(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

std::string WrapCompiledScript(std::string_view bytecode) {
  std::string out(kMagic, sizeof kMagic);
  PutWord(out, ANGELSCRIPT_VERSION);
  PutWord(out, static_cast<uint32_t>(bytecode.size()));
  PutWord(out, platform::Crc32(bytecode.data(), bytecode.size()));
  out.append(bytecode);
  return out;
}

bool UnwrapCompiledScript(const void* data, size_t size, std::string_view& bytecode) {
  if (data == nullptr || size < kCompiledScriptHeaderSize) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return false;
  if (Word(bytes + 4) != static_cast<uint32_t>(ANGELSCRIPT_VERSION)) return false;
  // The size test above keeps this from wrapping. A 20-byte form leaves 4, and the stored length
  // must be exactly 4, so extra trailing bytes are refused as well.
  const size_t length = size - kCompiledScriptHeaderSize;
  if (Word(bytes + 8) != length) return false;
  const unsigned char* body = bytes + kCompiledScriptHeaderSize;
  if (Word(bytes + 12) != platform::Crc32(body, length)) return false;
  // A view into the caller's data, not a copy, so it lasts only as long as that data.
  bytecode = std::string_view(reinterpret_cast<const char*>(body), length);
  return true;
}

}  // namespace ZQ::HGENS
