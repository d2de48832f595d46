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

}  // namespace ZQ
