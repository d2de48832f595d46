#include "framework/services/resources/resource.h"

#include "framework/core/singleton.h"

namespace ZQ::HGENS {

THolder<CResource> CResource::GetInstance() {
  return THolder<CResource>(SingletonInstance<CResource>());
}

bool CResource::Load() { return true; }

void CResource::Shutdown() {}

}  // namespace ZQ::HGENS
