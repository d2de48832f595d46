/*
 * Forwards each accessor to the GetInstance of its service, so the accessor header needs only
 * forward declarations of the classes.
 */
#include "framework/services/accessors.h"

#include "framework/services/audio/music.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/resource.h"

namespace ZQ::HGENS {

THolder<CKeyset> GetKeyset() { return CKeyset::GetInstance(); }
THolder<CResource> GetResource() { return CResource::GetInstance(); }
THolder<CMusic> GetMusic() { return CMusic::GetInstance(); }

}  // namespace ZQ::HGENS
