// The seam through which the animation model finds animation data in the
// resource registry. The registry installs itself as the source; without a
// source every lookup gives an empty holder.
#pragma once

#include <string>

#include "framework/core/animation/animation_data.h"

namespace ZQ::HGENS {

class IAnimationDataSource {
 public:
  // Empty when not found (the source logs the failure).
  virtual THolder<IAnimationData> GetAnimationData(const std::string& module,
                                                   const std::string& name) = 0;
  // "module.name"; a path without a dot searches every module.
  virtual THolder<IAnimationData> GetAnimationDataByPath(const std::string& path) = 0;

 protected:
  ~IAnimationDataSource() = default;
};

// Not owned; null uninstalls. Gives the source installed before.
IAnimationDataSource* SetAnimationDataSource(IAnimationDataSource* source);
IAnimationDataSource* GetAnimationDataSource();

THolder<IAnimationData> FindAnimationData(const std::string& module, const std::string& name);
THolder<IAnimationData> FindAnimationDataByPath(const std::string& path);

}  // namespace ZQ::HGENS
