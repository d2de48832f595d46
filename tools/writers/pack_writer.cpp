#include "tools/writers/pack_writer.h"

#include <zip.h>

#include <ctime>

#include "tools/writers/file_bytes.h"

namespace tools {
namespace {

// The earliest time a ZIP entry can carry; libzip turns it into local DOS
// time, so the noon of the day keeps every time zone on that date.
constexpr time_t kEntryTime = 315576000;  // 1980-01-01 12:00 UTC

bool AddEntries(zip_t* archive, const std::vector<ZipEntry>& entries) {
  for (const ZipEntry& entry : entries) {
    // The bytes stay alive in `entries` until zip_close writes them.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (source == nullptr) return false;
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
      zip_source_free(source);
      return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive, at, method, 0) != 0) return false;
    if (zip_file_set_mtime(archive, at, kEntryTime, 0) != 0) return false;
  }
  return true;
}

// Reads the whole content of a source that libzip has finished writing.
bool ReadSource(zip_source_t* source, std::string& out) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return false;
  if (zip_source_open(source) != 0) return false;
  out.resize(static_cast<size_t>(stat.size));
  const zip_int64_t read = zip_source_read(source, out.data(), stat.size);
  zip_source_close(source);
  return read >= 0 && static_cast<zip_uint64_t>(read) == stat.size;
}

}  // namespace

bool PackBytes(const std::vector<ZipEntry>& entries, std::string& out) {
  out.clear();
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (memory == nullptr) return false;
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    zip_source_free(memory);
    return false;
  }
  // The archive releases its source on close; the bytes are read after that.
  zip_source_keep(memory);
  bool ok = AddEntries(archive, entries);
  if (!ok) {
    zip_discard(archive);
  } else {
    ok = zip_close(archive) == 0;
    if (!ok) zip_discard(archive);
  }
  if (ok) ok = ReadSource(memory, out);
  zip_source_free(memory);
  if (!ok) out.clear();
  return ok;
}

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  std::string bytes;
  return PackBytes(entries, bytes) && WriteBytes(path, bytes);
}

}  // namespace tools
