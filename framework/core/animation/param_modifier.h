// A gentle, irregular oscillation added to a drawable's parameters: each
// entry sums a few sine waves of random periods and falling weights.
#pragma once

#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/transform.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IParamModifier : public CRefCount {
 public:
  // dt in seconds; always true.
  virtual bool Update(const float& dt) = 0;
  // The value of the first entry of that target; 0 when none has it.
  virtual float GetValue(int target) = 0;
  // Shares the entries and draws the harmonics' periods.
  virtual void Init(const THolder<CParamModifierList>& entries) = 0;
};

namespace HGENS {

class CParamModifier : public IParamModifier {
 public:
  bool Update(const float& dt) override;
  float GetValue(int target) override;
  void Init(const THolder<CParamModifierList>& entries) override;

 private:
  struct CHarmonic {
    float period = 0.0f;
    float weight = 0.0f;
  };
  struct CEntryState {
    std::vector<CHarmonic> harmonics;
    float value = 0.0f;
  };

  THolder<CParamModifierList> m_entries;
  std::vector<CEntryState> m_states;
  float m_time = 0.0f;
};

THolder<IParamModifier> CreateParamModifier();

// The modifier a drawable's data asks for: empty when the list is missing or
// empty, else a new modifier over the list.
THolder<IParamModifier> MakeParamModifier(const THolder<CParamModifierList>& entries);

// Advances the modifier by dt and adds its x and y to the transform's
// position, which is marked dirty only when it moved.
void ApplyModifierOffset(IParamModifier& modifier, float dt, CTransform& transform);

}  // namespace HGENS
}  // namespace ZQ
