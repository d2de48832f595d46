// Where game data comes from: the attached pack ("resource.dat", a ZIP
// archive) first, then the data folder on disk. Names use backslashes or
// slashes and are matched case-insensitively, component by component, when
// the exact name is missing.
#pragma once

#include <cstddef>
#include <string>

#include "engine/hge.h"

namespace engine {

// The disk path of a game file below the current directory, with "\\" turned
// into "/" and each component matched case-insensitively when the exact name
// is missing. Empty when no such file exists. Every reader of game data that
// opens files itself goes through this.
std::string resolvePath(const std::string& name);

// The path to create a new file under: the folders are resolved as above, the
// last component is kept as given. Used by writers of data-folder files.
std::string resolveWritePath(const std::string& name);

// Paths a user names (the command line of the script compiler) may lie
// anywhere: with "\\" turned into "/", absolute names and names with ".."
// components are used as given, and others are resolved like game names. The
// first is empty when no such file exists.
std::string resolveUserPath(const std::string& name);
std::string resolveUserWritePath(const std::string& name);

class Resources {
 public:
  // Replaces any pack attached before; false (disk only) when missing or unreadable.
  bool attachPack(const std::string& path);
  void detachPack();
  // The whole file, from malloc; null when missing. An empty file gives a
  // non-null buffer and size 0. `size` may be null.
  void* load(const char* name, DWORD* size);
  static void free(void* data);

  Resources() = default;
  ~Resources();
  Resources(const Resources&) = delete;  // owns the open pack
  Resources& operator=(const Resources&) = delete;

 private:
  struct Pack;
  Pack* pack_ = nullptr;
};

}  // namespace engine
