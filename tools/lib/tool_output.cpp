/*
 * Writes a group of files so that a failure while preparing them leaves their targets untouched.
 * Commit first puts every file's bytes in a flushed temporary beside its target, then renames them
 * into place one by one. Sharing the folder keeps each rename within one file system. Temporaries
 * left after a failure are removed.
 */
#include "tools/lib/tool_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tools {
namespace {

// write may take only part of the bytes, so it is repeated from where it stopped.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new temporary file beside `path`, holding `bytes` and flushed to disk.
bool WriteTemporary(const std::string& path, const std::string& bytes, std::string& temporary,
                    std::string& error) {
  const std::filesystem::path target(path);
  std::error_code code;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), code);
  std::string pattern = path + ".tmp-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  temporary = pattern;
  // Generated data is meant to be read by everyone, like any file the user writes.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once.
  umask(mask);
  const bool ok = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  // close may change errno, so the earlier failure's code is saved first.
  const int saved = errno;
  if (close(fd) != 0 || !ok) {
    error = "cannot write " + path + ": " + std::strerror(ok ? errno : saved);
    return false;
  }
  return true;
}

}  // namespace

bool OutputFiles::Commit(std::string& error) const {
  std::vector<std::string> temporaries;
  bool ok = true;
  for (const auto& [path, bytes] : files_) {
    std::string temporary;
    ok = WriteTemporary(path, bytes, temporary, error);
    // Recorded even after a failure, so the cleanup below finds it.
    if (!temporary.empty()) temporaries.push_back(temporary);
    if (!ok) break;
  }
  for (size_t i = 0; ok && i < files_.size(); ++i) {
    if (std::rename(temporaries[i].c_str(), files_[i].first.c_str()) != 0) {
      error = "cannot replace " + files_[i].first + ": " + std::strerror(errno);
      ok = false;
    } else {
      temporaries[i].clear();
    }
  }
  for (const std::string& temporary : temporaries) {
    if (!temporary.empty()) std::remove(temporary.c_str());
  }
  return ok;
}

}  // namespace tools
