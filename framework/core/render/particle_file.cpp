// Reading a particle file: the 160-byte header, then the segment, wall and
// velocity-key records, with no gap between the lists. All values are
// little-endian 4-byte fields.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "framework/core/render/particle_system.h"

namespace ZQ::HGENS {
namespace {

uint32_t Field(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Fills a record of 4-byte fields (floats, or raw bytes for unused ones)
// from little-endian data.
template <class Record>
void ReadRecord(const uint8_t* at, Record& out) {
  static_assert(sizeof(Record) % 4 == 0);
  uint32_t words[sizeof(Record) / 4];
  for (size_t i = 0; i < std::size(words); ++i) words[i] = Field(at + 4 * i);
  std::memcpy(&out, words, sizeof(Record));
}

// Copies the whole records of one list that lie inside the file, at most
// the list's size; gives the number copied. The slots after them keep their
// values. `offset` moves past every record the header announced, whether
// kept or not.
template <class Record, size_t N>
int ReadList(const uint8_t* data, size_t size, uint64_t& offset, int32_t announced,
             std::array<Record, N>& list) {
  const uint64_t count = announced > 0 ? static_cast<uint64_t>(announced) : 0;
  const uint64_t start = offset;
  offset += count * sizeof(Record);
  const uint64_t inFile = start < size ? (size - start) / sizeof(Record) : 0;
  const int kept = static_cast<int>(std::min<uint64_t>({count, inFile, N}));
  for (int i = 0; i < kept; ++i) ReadRecord(data + start + i * sizeof(Record), list[i]);
  return kept;
}

}  // namespace

bool CVZParticleImpl::Load(const char* fileName) {
  if (!fileName) return false;
  DWORD size = 0;
  void* buffer = m_hge->Resource_Load(fileName, &size);
  if (!buffer) return false;
  const bool loaded = LoadFromMemory(buffer, size);
  m_hge->Resource_Free(buffer);
  return loaded;
}

bool CVZParticleImpl::LoadFromMemory(const void* buffer, size_t size) {
  const uint8_t* data = static_cast<const uint8_t*>(buffer);
  if (!data || size < kHeaderSize) return false;

  static_assert(std::is_trivially_copyable_v<tagParticleParams>);
  ReadRecord(data, params);

  uint64_t offset = kHeaderSize;
  segmentCount = ReadList(data, size, offset, params.segmentCount, segments);
  wallCount = ReadList(data, size, offset, params.wallCount, walls);
  keyCount = ReadList(data, size, offset, params.keyCount, keys);
  return true;
}

}  // namespace ZQ::HGENS
