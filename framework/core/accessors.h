// Accessors of the framework's singletons and factories of its streams.
// Each singleton is created on first use and handed out in a holder.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {
class CGameProperties;
class CKeyset;
class CMouse;
namespace HGENS {
class CMusic;
class CResource;
}  // namespace HGENS
}  // namespace ZQ

namespace ZQ::HGENS {

THolder<CGameProperties> GetGameProperties();
THolder<CMouse> GetMouse();
THolder<CKeyset> GetKeyset();
THolder<CResource> GetResource();
THolder<CMusic> GetMusic();

}  // namespace ZQ::HGENS
