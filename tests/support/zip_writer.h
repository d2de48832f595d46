// Builds ZIP archives (resource packs) for tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ZipEntry {
  std::string name;   // as stored in the archive
  std::string bytes;
  bool deflate = true;  // false: stored
};

// Writes a new archive at `path`, replacing any file there.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace testsupport
