// Game data names come from a system whose file names ignore case and use
// backslashes; on disk each component is matched case-insensitively when the
// exact name is missing.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/resources.h"

namespace engine {
namespace {

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Folder listings by lower-cased name, kept per folder identity (device and
// inode), so that changing the current folder cannot mix two folders up. A
// listing is read again when the folder's change times moved, when a name it
// gave is gone, and on a miss while the listing is young enough that a file
// added in the same clock tick could be absent from it.
class ListingCache {
 public:
  // The entry of `folder` ("" is the current folder) whose name equals
  // `component` ignoring case; empty when there is none.
  std::string find(const std::string& folder, const std::string& component) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::string dir = folder.empty() ? std::string(".") : folder;
    struct stat info;
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::string();

    const std::string key = lowerAscii(component);
    Listing& listing = listings_[{info.st_dev, info.st_ino}];
    bool fresh = !listing.read || !sameTime(listing.mtime, info.st_mtim) ||
                 !sameTime(listing.ctime, info.st_ctim);
    if (fresh) read(dir, info, listing);
    for (;;) {
      const auto hit = listing.names.find(key);
      if (hit != listing.names.end()) {
        struct stat entry;
        if (::lstat((dir + "/" + hit->second).c_str(), &entry) == 0) return hit->second;
      } else if (!listing.racy) {
        return std::string();
      }
      if (fresh) return std::string();
      read(dir, info, listing);
      fresh = true;
    }
  }

 private:
  struct Listing {
    bool read = false;
    bool racy = true;
    timespec mtime{};
    timespec ctime{};
    std::map<std::string, std::string> names;  // lower-cased -> first on-disk name
  };

  static void read(const std::string& dir, const struct stat& info, Listing& listing) {
    listing.names.clear();
    listing.read = true;
    listing.mtime = info.st_mtim;
    listing.ctime = info.st_ctim;
    std::vector<std::string> entries;
    if (DIR* handle = ::opendir(dir.c_str())) {
      while (const dirent* entry = ::readdir(handle)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") entries.push_back(name);
      }
      ::closedir(handle);
    }
    // Sorted, so that among names differing only in case the choice is stable.
    std::sort(entries.begin(), entries.end());
    for (const std::string& name : entries) listing.names.emplace(lowerAscii(name), name);

    // File-system time stamps are coarse: while the folder's last change is
    // this recent, an entry added in the same tick would not move it.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec& latest =
        (info.st_ctim.tv_sec > info.st_mtim.tv_sec) ? info.st_ctim : info.st_mtim;
    listing.racy = now.tv_sec - latest.tv_sec < 2;
  }

  std::mutex mutex_;
  std::map<std::pair<dev_t, ino_t>, Listing> listings_;
};

ListingCache& cache() {
  static ListingCache instance;
  return instance;
}

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Splits a game name into its components. False for names that could reach
// outside the data folder: absolute ones and ".." components.
bool splitName(const std::string& name, std::vector<std::string>& components) {
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (slashed.empty() || slashed.front() == '/') return false;
  std::size_t start = 0;
  while (start <= slashed.size()) {
    std::size_t end = slashed.find('/', start);
    if (end == std::string::npos) end = slashed.size();
    const std::string component = slashed.substr(start, end - start);
    if (component == "..") return false;
    if (!component.empty() && component != ".") components.push_back(component);
    start = end + 1;
  }
  return !components.empty();
}

std::string join(const std::string& folder, const std::string& component) {
  return folder.empty() ? component : folder + "/" + component;
}

// The on-disk name of `component` inside `folder`: exact first, else ignoring case.
std::string matchComponent(const std::string& folder, const std::string& component) {
  const std::string exact = join(folder, component);
  if (exists(exact)) return exact;
  const std::string found = cache().find(folder, component);
  return found.empty() ? std::string() : join(folder, found);
}

}  // namespace

std::string resolvePath(const std::string& name) {
  std::vector<std::string> components;
  if (!splitName(name, components)) return std::string();

  std::string path;
  for (const std::string& component : components) path = join(path, component);
  if (exists(path)) return path;

  path.clear();
  for (std::size_t i = 0; i < components.size(); ++i) {
    path = matchComponent(path, components[i]);
    if (path.empty()) return std::string();
    if (i + 1 < components.size() && !isFolder(path)) return std::string();
  }
  return path;
}

std::string resolveWritePath(const std::string& name) {
  std::vector<std::string> components;
  if (!splitName(name, components)) return std::string();

  std::string path;
  bool matching = true;
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    // Once a folder is missing, the rest is new and kept as given.
    std::string next = matching ? matchComponent(path, components[i]) : std::string();
    if (next.empty() || !isFolder(next)) {
      matching = false;
      next = join(path, components[i]);
    }
    path = next;
  }
  return join(path, components.back());
}

namespace {

// Absolute names and names with ".." components, with slashes; empty for the
// names that resolve like game data.
std::string givenPath(const std::string& name) {
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (!slashed.empty() && slashed.front() == '/') return slashed;
  const std::string bounded = "/" + slashed + "/";
  return bounded.find("/../") != std::string::npos ? slashed : std::string();
}

}  // namespace

std::string resolveUserPath(const std::string& name) {
  const std::string given = givenPath(name);
  if (given.empty()) return resolvePath(name);
  return exists(given) ? given : std::string();
}

std::string resolveUserWritePath(const std::string& name) {
  const std::string given = givenPath(name);
  return given.empty() ? resolveWritePath(name) : given;
}

}  // namespace engine
