// A loaded sound effect: one engine stream, freed when the last holder goes.
#pragma once

#include "engine/hge.h"
#include "framework/core/object_model.h"
#include "framework/core/snd.h"

namespace ZQ {
namespace HGENS {

class CSnd final : public ISnd {
 public:
  // Takes over the stream, which may be 0.
  explicit CSnd(HSTREAM stream) : m_stream(stream) {}
  ~CSnd() override;
  CSnd(const CSnd&) = delete;
  CSnd& operator=(const CSnd&) = delete;

  HSTREAM GetHandle() const override { return m_stream; }

 private:
  const HSTREAM m_stream;
};

}  // namespace HGENS
}  // namespace ZQ
