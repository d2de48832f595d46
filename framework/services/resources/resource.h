// The resource system: the registry that the resource-description script
// fills and the text table.
//
// This is the least system the start-up road needs: Load and Shutdown only.
#pragma once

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

}  // namespace ZQ::HGENS
