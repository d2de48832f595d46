#include "framework/services/resources/resource.h"

#include "framework/core/singleton.h"

namespace ZQ::HGENS {

THolder<CResource> CResource::GetInstance() {
  return THolder<CResource>(SingletonInstance<CResource>());
}

bool CResource::Load() { return true; }

void CResource::Shutdown() {}

void CompileResourceScript(const std::string& source, const std::string& destination) {}

}  // namespace ZQ::HGENS
