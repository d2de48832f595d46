// One engine reference, given back when the holder goes: for the length of a
// call (`CEngineRef hge; hge->System_Log(...)`), or as a member of an object
// that keeps the engine for its lifetime.
#pragma once

#include "engine/hge.h"

namespace ZQ {

class CEngineRef {
 public:
  CEngineRef() : m_hge(hgeCreate(HGE_VERSION)) {}
  // Takes over a reference the caller already holds (a test's engine, say);
  // null takes one from hgeCreate.
  explicit CEngineRef(HGE* adopted) : m_hge(adopted ? adopted : hgeCreate(HGE_VERSION)) {}
  ~CEngineRef() {
    if (m_hge) m_hge->Release();
  }
  CEngineRef(const CEngineRef&) = delete;
  CEngineRef& operator=(const CEngineRef&) = delete;

  HGE* operator->() const { return m_hge; }
  HGE* Get() const { return m_hge; }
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
