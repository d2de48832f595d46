// The compiled resource script as this program stores it: a header of its
// own before the script library's bytecode. The library does not promise to
// survive damaged bytecode, so a file whose header does not match (damaged,
// cut short, from another library version, or written by anything else)
// never reaches its loader.
//
// Header, 16 bytes, little-endian: the magic "TRBC", the library's version
// (ANGELSCRIPT_VERSION), the bytecode's length and its CRC-32.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ZQ::HGENS {

constexpr size_t kCompiledScriptHeaderSize = 16;

// The header followed by the bytecode.
std::string WrapCompiledScript(std::string_view bytecode);

// The bytecode of a stored compiled form; false when the form is refused.
bool UnwrapCompiledScript(const void* data, size_t size, std::string_view& bytecode);

}  // namespace ZQ::HGENS
