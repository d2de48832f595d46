#include "platform/checksum.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace platform {

uint32_t Crc32(const void* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* bytes = static_cast<const Bytef*>(data);
  // zlib takes at most a uInt at a time.
  while (size > 0) {
    const size_t piece = std::min<size_t>(size, UINT_MAX);
    crc = crc32(crc, bytes, static_cast<uInt>(piece));
    bytes += piece;
    size -= piece;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace platform
