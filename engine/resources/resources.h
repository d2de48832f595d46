// Where game data comes from: the attached pack ("resource.dat", a ZIP
// archive) first, then the data folder on disk. Names use backslashes or
// slashes and are matched case-insensitively, component by component, when
// the exact name is missing. The name resolution itself (resolvePath and its
// kin) is declared in engine/engine_services.h.
#pragma once

#include <cstddef>
#include <string>

#include "engine/engine_services.h"
#include "engine/hge.h"

namespace engine {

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
