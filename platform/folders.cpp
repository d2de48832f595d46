#include "platform/folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool isFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0) return true;
  return errno == EEXIST && isFolder(path);
}

// Like "mkdir -p": every missing folder on the way gets `mode`.
bool makeFolders(const std::string& path, mode_t mode) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string ancestor = path.substr(0, slash);
    // Existing ancestors may be read-only or not ours to write: leave them be.
    if (!isFolder(ancestor) && !makeFolder(ancestor, mode)) return false;
  }
  return makeFolder(path, mode);
}

// An absolute folder from the environment without trailing slashes; empty
// when unset, relative (the XDG rules ignore those) or the root itself.
std::string absoluteFolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return std::string();
  std::string folder = value;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string CleanFileName(const std::string& title) {
  std::string cleaned;
  for (const char c : title) {
    if (std::strchr("\\/:*?\"<>|", c) == nullptr) cleaned += c;
  }
  if (cleaned == "." || cleaned == "..") return std::string();
  return cleaned;
}

std::string UserDataFolder(const std::string& title) {
  const std::string name = CleanFileName(title);
  if (name.empty()) return std::string();

  std::string base = absoluteFolderFrom("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = absoluteFolderFrom("HOME");
    if (home.empty()) return std::string();
    base = home + "/.local/share";
  }
  if (!makeFolders(base, 0700)) return std::string();
  const std::string folder = base + "/" + name;
  if (!makeFolder(folder, 0700)) return std::string();
  return folder;
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  return makeFolder(path, 0755);
}

}  // namespace platform
