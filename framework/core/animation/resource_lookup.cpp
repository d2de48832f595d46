/*
 * Forwards lookups to one process-wide source pointer that is not deleted here, so it must be
 * replaced or set to null before its object goes away; the setter returns the previous source for
 * putting back.
 */
#include "framework/core/animation/resource_lookup.h"

namespace ZQ::HGENS {

namespace {
IAnimationDataSource* g_source = nullptr;
}

IAnimationDataSource* SetAnimationDataSource(IAnimationDataSource* source) {
  IAnimationDataSource* previous = g_source;
  g_source = source;
  return previous;
}

IAnimationDataSource* GetAnimationDataSource() { return g_source; }

THolder<IAnimationData> FindAnimationData(const std::string& module, const std::string& name) {
  if (!g_source) return {};
  return g_source->GetAnimationData(module, name);
}

THolder<IAnimationData> FindAnimationDataByPath(const std::string& path) {
  if (!g_source) return {};
  return g_source->GetAnimationDataByPath(path);
}

}  // namespace ZQ::HGENS
