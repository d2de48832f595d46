/*
 * Adds a slow wobble to a transform's position from a list of modifier entries. MakeParamModifier
 * builds a modifier and Init draws its random waves; ApplyModifierOffset then calls Update, which
 * stores one value per entry, and reads those values back through GetValue. Entry states match the
 * shared entries by index.
 */
#include "framework/core/animation/param_modifier.h"

#include <cmath>

#include "framework/core/animation/transform.h"
#include "framework/core/engine_ref.h"

namespace ZQ::HGENS {

THolder<IParamModifier> CreateParamModifier() {
  return THolder<IParamModifier>(new CParamModifier());
}

THolder<IParamModifier> MakeParamModifier(const THolder<CParamModifierList>& entries) {
  if (!entries || entries->data.empty()) return {};
  THolder<IParamModifier> modifier = CreateParamModifier();
  if (modifier) modifier->Init(entries);
  return modifier;
}

void ApplyModifierOffset(IParamModifier& modifier, float dt, CTransform& transform) {
  modifier.Update(dt);
  // The offset goes on top of the position the transform holds now, so a position kept from the
  // previous frame would pile up offsets.
  const float x = transform.position.x + modifier.GetValue(2);
  const float y = transform.position.y + modifier.GetValue(3);
  if (x != transform.position.x || y != transform.position.y) {
    transform.position = TPoint<float>(x, y);
    transform.dirty |= CTransform::DirtyPosition;
  }
}

void CParamModifier::Init(const THolder<CParamModifierList>& entries) {
  m_entries = entries;
  m_states.clear();
  m_time = 0.0f;
  if (!m_entries) return;
  CEngineRef hge;
  for (const CParamModifierData& entry : m_entries->data) {
    CEntryState state;
    // A negative count from the data counts as none.
    const int count = entry.harmonicCount > 0 ? entry.harmonicCount : 0;
    float weight = 1.0f;
    for (int k = 0; k < count; ++k) {
      CHarmonic harmonic;
      // Without an engine the waves of an entry all get periodMin and swing in step.
      harmonic.period = hge ? hge->Random_Float(entry.periodMin, entry.periodMax) : entry.periodMin;
      harmonic.weight = weight;
      state.harmonics.push_back(harmonic);
      // Successive waves weigh 1, 0.667, 0.444 and so on.
      weight = weight / 1.5f;
    }
    m_states.push_back(std::move(state));
  }
}

bool CParamModifier::Update(const float& dt) {
  const float step = dt;
  // A step of 0 keeps the values of the last evaluation.
  if (step != 0.0f && m_entries) {
    const auto& entries = m_entries->data;
    for (std::size_t i = 0; i < m_states.size() && i < entries.size(); ++i) {
      const CParamModifierData& entry = entries[i];
      CEntryState& state = m_states[i];
      const float count = static_cast<float>(state.harmonics.size());
      float value = 0.0f;
      for (const CHarmonic& harmonic : state.harmonics) {
        float a = 0.0f;
        // A period of 0 would give no number; such a wave adds nothing.
        if (entry.mode == 1 && harmonic.period != 0.0f) {
          // The sine is moved from -1..1 to 0..1 and then to min..max. At time 0 it gives the
          // midpoint: 1 for the range -2 to 4.
          a = entry.min + (entry.max - entry.min) *
                              (0.5f * std::sin(2.0f * kPi * m_time / harmonic.period) + 0.5f);
        }
        // Two waves both at 6 give 6/2 x 1 + 6/2 x 0.667 = 5. With no waves the loop never divides
        // and the value is 0.
        value += (a / count) * harmonic.weight;
      }
      state.value = value;
    }
  }
  // Time advances after the evaluation, so the first Update with a non-zero step still evaluates
  // at time 0.
  m_time += step;
  return true;
}

float CParamModifier::GetValue(int target) {
  if (!m_entries) return 0.0f;
  const auto& entries = m_entries->data;
  for (std::size_t i = 0; i < m_states.size() && i < entries.size(); ++i) {
    if (entries[i].target == target) return m_states[i].value;
  }
  return 0.0f;
}

}  // namespace ZQ::HGENS
