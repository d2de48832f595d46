// Accessors of the framework's singletons; each is created on first use and
// handed out in a holder. The game manager's accessor is declared with it
// (framework/services/game_manager.h), the stream factories with the streams
// (framework/services/resources/blob_reader.h, data_stream.h).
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
