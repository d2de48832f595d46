// Accessors of the core's singletons; each is created on first use and
// handed out in a holder. The services' accessors are declared in
// framework/services/accessors.h, the game manager's with it
// (framework/services/game_manager.h), the stream factories with the streams
// (framework/services/resources/blob_reader.h, data_stream.h).
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {
class CGameProperties;
class CMouse;
}  // namespace ZQ

namespace ZQ::HGENS {

THolder<CGameProperties> GetGameProperties();
THolder<CMouse> GetMouse();

}  // namespace ZQ::HGENS
