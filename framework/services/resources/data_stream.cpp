/*
 * Moves bytes between callers and a memory buffer or a disk file, and records whether the full
 * amount arrived. Input transfers of one byte or more end in Delivered, so a caller can read
 * several values and test the damage mark once afterwards. Output failures collect in m_failed,
 * which stays set until the next Open. Open comes first on both sides and resets these marks.
 */
#include "framework/services/resources/data_stream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/engine_services.h"
#include "framework/core/utf.h"

namespace ZQ {

// Relies on m_position never passing m_size, or the subtraction would wrap. With size 10, position
// 8 and count 5, it copies 2 bytes, moves to 10 and marks the stream damaged.
unsigned CInputStream::ReadMemory(const unsigned char* data, void* buffer, unsigned count) {
  const unsigned n = std::min(count, m_size - m_position);
  // The test keeps memcpy away from a null data pointer when there is nothing to copy.
  if (n > 0) std::memcpy(buffer, data + m_position, n);
  m_position += n;
  return Delivered(n, count);
}

unsigned CInputStream::SkipMemory(unsigned count) {
  const unsigned n = std::min(count, m_size - m_position);
  m_position += n;
  return Delivered(n, count);
}

}  // namespace ZQ

namespace ZQ::HGENS {

namespace {

constexpr unsigned kZeroChunk = 256;

}  // namespace

std::string StreamPath(const std::u16string& name) {
  std::string path = Utf16ToUtf8(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// --- Input file ---

THolder<IDataInputStream> CDataInputStream::Create() {
  return THolder<IDataInputStream>(new CDataInputStream());
}

// A null name becomes the empty name, which the UTF-16 overload refuses.
bool CDataInputStream::Open(const char* name) {
  // 8-bit names are UTF-8 bytes; widening keeps them intact.
  return Open(Utf8ToUtf16(name ? name : ""));
}

bool CDataInputStream::Open(const std::u16string& name) {
  if (m_file.is_open()) m_file.close();
  // Closing does not clear the end-of-file and fail bits that earlier reads left behind.
  m_file.clear();
  m_fileSize = 0;
  m_filePosition = 0;
  ClearDamaged();

  const std::string path = name.empty() ? std::string() : engine::resolveUserPath(StreamPath(name));
  // A folder opens on this system but reads nothing: only files are data.
  std::error_code error;
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
    m_file.open(path, std::ios::in | std::ios::binary);
  }
  if (!m_file.is_open()) {
    m_file.setstate(std::ios::failbit);
    return false;
  }
  m_file.seekg(0, std::ios::end);
  const std::streamoff end = m_file.tellg();
  m_file.seekg(0, std::ios::beg);
  if (end < 0 || !m_file) {
    m_file.close();
    m_file.setstate(std::ios::failbit);
    return false;
  }
  m_fileSize = static_cast<unsigned long long>(end);
  return true;
}

unsigned CDataInputStream::Read(void* buffer, unsigned count) {
  if (count == 0) return 0;
  unsigned got = 0;
  // A short read sets the stream's end and fail bits, so later reads deliver 0 bytes and mark
  // damage again.
  if (m_file.is_open() && m_file.good()) {
    m_file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    got = static_cast<unsigned>(m_file.gcount());
  }
  m_filePosition += got;
  return Delivered(got, count);
}

unsigned CDataInputStream::Skip(unsigned count) {
  if (count == 0) return 0;
  unsigned got = 0;
  if (m_file.is_open() && m_file.good()) {
    m_file.ignore(static_cast<std::streamsize>(count));
    got = static_cast<unsigned>(m_file.gcount());
  }
  m_filePosition += got;
  return Delivered(got, count);
}

unsigned CDataInputStream::GetRemaining() const {
  if (!m_file.is_open() || m_filePosition >= m_fileSize) return 0;
  // The 64-bit difference is capped, not truncated: with 5 GiB left the result is 4294967295
  // rather than 1 GiB.
  return static_cast<unsigned>(std::min<unsigned long long>(m_fileSize - m_filePosition,
                                                            std::numeric_limits<unsigned>::max()));
}

// --- Output file ---

THolder<IDataOutputStream> CDataOutputStream::Create() {
  return THolder<IDataOutputStream>(new CDataOutputStream());
}

void CDataOutputStream::Close() {
  if (!m_file.is_open()) return;
  // Buffered bytes may fail only when they reach the disk, so the outcome is known after this
  // call, not after the last Write. A second Close returns early and keeps the mark.
  m_file.flush();
  if (!m_file) m_failed = true;
  m_file.close();
  if (m_file.fail()) m_failed = true;
}

bool CDataOutputStream::Open(const std::u16string& name) {
  if (m_file.is_open()) m_file.close();
  m_file.clear();
  // Reopening forgets the previous file's outcome, so ask IsFailed before it.
  m_failed = false;
  const std::string path =
      name.empty() ? std::string() : engine::resolveUserWritePath(StreamPath(name));
  if (!path.empty()) m_file.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!m_file.is_open()) {
    m_failed = true;
    return false;
  }
  return true;
}

unsigned CDataOutputStream::Write(const void* data, unsigned count) {
  if (count == 0) return 0;
  if (m_file.is_open()) {
    m_file.write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
    if (!m_file) m_failed = true;
  } else {
    m_failed = true;
  }
  return count;
}

unsigned CDataOutputStream::WriteZeros(unsigned count) {
  static const char zeros[kZeroChunk] = {};
  // Goes out in pieces of the static block: 600 zeros become writes of 256, 256 and 88.
  for (unsigned left = count; left > 0;) {
    const unsigned n = std::min(left, kZeroChunk);
    Write(zeros, n);
    left -= n;
  }
  return count;
}

THolder<IDataInputStream> CreateDataInputStream() { return CDataInputStream::Create(); }
THolder<IDataOutputStream> CreateDataOutputStream() { return CDataOutputStream::Create(); }

}  // namespace ZQ::HGENS
