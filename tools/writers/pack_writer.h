// Writes resource packs: ZIP archives built with libzip, whose entries the
// engine finds by name ("/" for "\\", any case).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct ZipEntry {
  std::string name;  // as stored in the archive
  std::string bytes;
  bool deflate = true;  // false: stored
};

// The whole archive, entries in the order given, each dated 1980-01-01 so that
// the same entries give the same bytes. False (and `out` empty) when libzip
// refuses an entry, for example a repeated name.
bool PackBytes(const std::vector<ZipEntry>& entries, std::string& out);

// Writes a new archive at `path`, replacing any file there.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace tools
