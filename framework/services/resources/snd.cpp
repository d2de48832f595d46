#include "framework/core/engine_ref.h"
#include "framework/services/resources/snd.h"

namespace ZQ::HGENS {

CSnd::~CSnd() {
  // The engine accepts stream 0, so a missing file needs no test here.
  CEngineRef()->Stream_Free(m_stream);
}

}  // namespace ZQ::HGENS
