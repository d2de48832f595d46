// The CRC-32 of a block of bytes (the one of zlib and PNG).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

uint32_t Crc32(const void* data, size_t size);

}  // namespace platform
