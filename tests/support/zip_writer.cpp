/*
 * Writes a list of named byte strings as a ZIP file through libzip, stored or deflated entry by
 * entry.
 */
#include "tests/support/zip_writer.h"

#include <zip.h>

namespace testsupport {

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  // An existing file at the path is emptied, so no old entries remain.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    // The bytes stay alive in `entries` until zip_close writes them.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (source == nullptr) {
      ok = false;
      break;
    }
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
      // libzip takes over the source only when the add succeeds; after a failure it is still ours
      // to free.
      zip_source_free(source);
      ok = false;
      break;
    }
    const zip_int32_t method = entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) != 0) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    // Drops the archive without writing the entries added so far.
    zip_discard(archive);
    return false;
  }
  // The entries are compressed and written only here, so a full disk, say, shows up in this
  // result.
  return zip_close(archive) == 0;
}

}  // namespace testsupport
