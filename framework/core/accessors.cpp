/*
 * Forwards both accessors to GetInstance, so the header needs no more than forward declarations.
 */
#include "framework/core/accessors.h"

#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"

namespace ZQ::HGENS {

THolder<CGameProperties> GetGameProperties() { return CGameProperties::GetInstance(); }
THolder<CMouse> GetMouse() { return CMouse::GetInstance(); }

}  // namespace ZQ::HGENS
