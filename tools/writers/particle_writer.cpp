/*
 * Serialises a particle file as its parameter header followed by three record lists, without
 * separators. ParticleFileBytes builds the bytes, and SaveParticleFile writes them only if that
 * succeeded.
 */
#include "tools/writers/particle_writer.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "tools/writers/file_bytes.h"

namespace tools {
namespace {

// Appends a record of 4-byte fields, each little-endian.
template <class Record>
void PutRecord(std::string& out, const Record& record) {
  // The record is copied as raw memory, so it must consist of 4-byte fields without padding.
  static_assert(sizeof(Record) % 4 == 0);
  uint32_t words[sizeof(Record) / 4];
  std::memcpy(words, &record, sizeof(Record));
  // Shifting the words gives the same file on any host byte order: the float 1.0, 0x3F800000,
  // becomes 00 00 80 3F.
  for (const uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<char>((word >> shift) & 0xFF));
  }
}

template <class Record>
void PutList(std::string& out, const std::vector<Record>& list) {
  for (const Record& record : list) PutRecord(out, record);
}

}  // namespace

bool ParticleFileBytes(const ParticleFile& file, std::string& out) {
  out.clear();
  constexpr size_t kMaxCount = std::numeric_limits<int32_t>::max();
  if (file.segments.size() > kMaxCount || file.walls.size() > kMaxCount ||
      file.keys.size() > kMaxCount) {
    return false;
  }
  // The counts are set in a copy, so the caller's parameters keep their own values.
  ZQ::HGENS::tagParticleParams params = file.params;
  if (file.countsFromLists) {
    params.segmentCount = static_cast<int32_t>(file.segments.size());
    params.wallCount = static_cast<int32_t>(file.walls.size());
    params.keyCount = static_cast<int32_t>(file.keys.size());
  }
  // A reader finds the lists only through the header's counts, so this order is part of the
  // format.
  PutRecord(out, params);
  PutList(out, file.segments);
  PutList(out, file.walls);
  PutList(out, file.keys);
  return true;
}

bool SaveParticleFile(const std::string& path, const ParticleFile& file) {
  std::string bytes;
  return ParticleFileBytes(file, bytes) && WriteBytes(path, bytes);
}

}  // namespace tools
