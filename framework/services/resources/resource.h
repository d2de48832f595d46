// The resource system: the registry that the resource-description script
// fills and the text table.
//
// This is the least system the start-up road needs: Load, Shutdown and the
// tool entry only.
#pragma once

#include <string>

#include "framework/core/object_model.h"

namespace ZQ::HGENS {

class CResource : public CRefCount {
 public:
  CResource() = default;
  ~CResource() override = default;

  // A holder of the singleton, created on first use.
  static THolder<CResource> GetInstance();

  // Loads the resource description and the text table.
  bool Load();
  void Shutdown();
};

// The "/cr" tool: compiles a resource-description script into bytecode. The
// script compiler is not built yet, so nothing is written.
void CompileResourceScript(const std::string& source, const std::string& destination);

}  // namespace ZQ::HGENS
