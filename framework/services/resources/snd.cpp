#include "framework/services/resources/snd.h"

namespace ZQ::HGENS {

CSnd::~CSnd() {
  // The engine accepts stream 0, so a missing file needs no test here.
  HGE* const hge = hgeCreate(HGE_VERSION);
  hge->Stream_Free(m_stream);
  hge->Release();
}

}  // namespace ZQ::HGENS
