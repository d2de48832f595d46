#include "framework/core/accessors.h"

#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/services/audio/music.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/resource.h"

namespace ZQ::HGENS {

THolder<CGameProperties> GetGameProperties() { return CGameProperties::GetInstance(); }
THolder<CMouse> GetMouse() { return CMouse::GetInstance(); }
THolder<CKeyset> GetKeyset() { return CKeyset::GetInstance(); }
THolder<CResource> GetResource() { return CResource::GetInstance(); }
THolder<CMusic> GetMusic() { return CMusic::GetInstance(); }

}  // namespace ZQ::HGENS
