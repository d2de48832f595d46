// Accessors of the services' singletons; each is created on first use and
// handed out in a holder. The core's (game properties, mouse) are in
// framework/core/accessors.h.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {
class CKeyset;
namespace HGENS {
class CMusic;
class CResource;
}  // namespace HGENS
}  // namespace ZQ

namespace ZQ::HGENS {

THolder<CKeyset> GetKeyset();
THolder<CResource> GetResource();
THolder<CMusic> GetMusic();

}  // namespace ZQ::HGENS
