// Keeps a counted object alive across calls that may drop its last outside
// reference (a scene or a drawable letting go of it). An object that nothing
// holds yet is left alone, so that the guard never deletes it.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {

class CKeepAlive {
 public:
  explicit CKeepAlive(CRefCount* object)
      : m_object(object && object->GetRefCount() > 0 ? object : nullptr) {
    if (m_object) m_object->AddRef();
  }
  ~CKeepAlive() {
    if (m_object) m_object->Release();
  }
  CKeepAlive(const CKeepAlive&) = delete;
  CKeepAlive& operator=(const CKeepAlive&) = delete;

 private:
  CRefCount* m_object;
};

}  // namespace ZQ
