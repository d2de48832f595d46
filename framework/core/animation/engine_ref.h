// One engine reference for the length of a call, given back on return.
#pragma once

#include "engine/hge.h"

namespace ZQ {

class CEngineRef {
 public:
  CEngineRef() : m_hge(hgeCreate(HGE_VERSION)) {}
  ~CEngineRef() {
    if (m_hge) m_hge->Release();
  }
  CEngineRef(const CEngineRef&) = delete;
  CEngineRef& operator=(const CEngineRef&) = delete;

  HGE* operator->() const { return m_hge; }
  explicit operator bool() const { return m_hge != nullptr; }

 private:
  HGE* m_hge;
};

// The length of the last frame in seconds; 0 without an engine.
inline float FrameSeconds() {
  const CEngineRef hge;
  return hge ? hge->Timer_GetDelta() : 0.0f;
}

}  // namespace ZQ
