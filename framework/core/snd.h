// A loaded sound effect as the sound object plays it: one engine stream. The
// registry's sound (CSnd, which frees its stream) is in
// framework/services/resources/snd.h.
#pragma once

#include "engine/hge.h"
#include "framework/core/object_model.h"

namespace ZQ {

class ISnd : public CRefCount {
 public:
  // The engine stream; 0 when the file was missing.
  virtual HSTREAM GetHandle() const = 0;
};

}  // namespace ZQ
