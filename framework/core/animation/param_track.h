// The per-object keyframe track of one property, evaluated each frame at its
// animation's time.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/animation/param_types.h"

namespace ZQ {

// The property id is part of the type, so a layer key and a blend key stay distinct types although
// both hold an int.
template <class T, int N>
using TKey = TParam<T, float, N>;

using CFlipKey = TKey<int, PT_Flip>;
using CIDResourceKey = TKey<int, PT_IDResource>;
using CLayerKey = TKey<int, PT_Layer>;
using COpaqueKey = TKey<float, PT_Opaque>;
using CRotateKey = TKey<float, PT_Rotate>;
using CHotspotKey = TKey<TPoint<float>, PT_Hotspot>;
using COffsetKey = TKey<TPoint<float>, PT_Offset>;
using CScaleKey = TKey<TPoint<float>, PT_Scale>;
using CActionSoundKey = TKey<int, PT_ActionSound>;
using CParticleCommandKey = TKey<int, PT_ParticleCommand>;
using CColorKey = TKey<hgeColor, PT_Color>;
using CBlendKey = TKey<int, PT_Blend>;
using CParamSoundKey = TKey<TPoint<int>, PT_ParamSound>;

using CFlipKeys = TKeyList<CFlipKey>;
using CIDResourceKeys = TKeyList<CIDResourceKey>;
using CLayerKeys = TKeyList<CLayerKey>;
using COpaqueKeys = TKeyList<COpaqueKey>;
using CRotateKeys = TKeyList<CRotateKey>;
using CHotspotKeys = TKeyList<CHotspotKey>;
using COffsetKeys = TKeyList<COffsetKey>;
using CScaleKeys = TKeyList<CScaleKey>;
using CActionSoundKeys = TKeyList<CActionSoundKey>;
using CParticleCommandKeys = TKeyList<CParticleCommandKey>;
using CColorKeys = TKeyList<CColorKey>;
using CBlendKeys = TKeyList<CBlendKey>;
using CParamSoundKeys = TKeyList<CParamSoundKey>;

// New empty key lists, one per property, each held by the returned holder.
THolder<CBlendKeys> CreateBlendTrack();
THolder<CColorKeys> CreateColorTrack();
THolder<COffsetKeys> CreateOffsetTrack();
THolder<CHotspotKeys> CreateHotspotTrack();
THolder<CIDResourceKeys> CreateIDResourceTrack();
THolder<CLayerKeys> CreateLayerTrack();
THolder<COpaqueKeys> CreateOpaqueTrack();
THolder<CRotateKeys> CreateRotateTrack();
THolder<CScaleKeys> CreateScaleTrack();
THolder<CParticleCommandKeys> CreateParticleCommandTrack();
THolder<CActionSoundKeys> CreateActionSoundTrack();

// The value a track shows before its first key.
template <class T, int N>
T ParamDefault() {
  // The branches return different types, so they must be chosen at compile time; an ordinary if
  // would not compile, for instance, where T is int and a branch returns a point.
  if constexpr (N == PT_IDResource) {
    return -1;
  } else if constexpr (N == PT_Opaque) {
    return 1.0f;
  } else if constexpr (N == PT_Scale) {
    return TPoint<float>(1.0f, 1.0f);
  } else if constexpr (N == PT_ParticleCommand) {
    // An effect emits only from a command key 1 on.
    return 2;
  } else if constexpr (N == PT_Color) {
    return hgeColor(1.0f, 1.0f, 1.0f, 1.0f);
  } else {
    return T{};
  }
}

// Whether an evaluation changed the value; a NaN counts as different.
inline bool ValueDiffers(int a, int b) { return a != b; }
inline bool ValueDiffers(float a, float b) { return a != b; }
inline bool ValueDiffers(const TPoint<float>& a, const TPoint<float>& b) {
  return a.x != b.x || a.y != b.y;
}
inline bool ValueDiffers(const TPoint<int>& a, const TPoint<int>& b) {
  return a.x != b.x || a.y != b.y;
}
inline bool ValueDiffers(const hgeColor& a, const hgeColor& b) {
  return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

// Evaluates one property over time. SetKeys supplies the keys and Evaluate then finds the segment
// for a time, copies its key into current when the segment changes, and lets the segment's
// strategy write the blended value there. Key and strategy stay cached while the index is
// unchanged.
template <class T, int N>
class TParamTrack {
 public:
  using Key = TKey<T, N>;
  using KeyList = TKeyList<Key>;
  using Strategy = DoBaseStrategy<T>;

  // Command keys carry absolute times; sound commands and command keys
  // report a change whenever another key is entered.
  static constexpr bool kAbsoluteTimes = N == PT_CommandSubstAnimation;
  static constexpr bool kChangeByIndex = N == PT_CommandSubstAnimation || N == PT_ActionSound;

  TParamTrack() : keys(new KeyList()) { current.value = ParamDefault<T, N>(); }

  // Back to the state before any key; changed, time, duration and strategy stay.
  void Reset() {
    // -1 means that no key is entered, so entering key 0 next counts as a new segment.
    index = -1;
    current = Key{};
    current.value = ParamDefault<T, N>();
    // A new list replaces the old one, which is not cleared because object data and other objects
    // may share it.
    keys = THolder<KeyList>(new KeyList());
  }

  // Shares the given key list; the duration is the sum of its spans.
  void SetKeys(const THolder<KeyList>& list) {
    // Index, current and strategy are left alone, so a track that was already evaluated keeps its
    // cached segment until the index changes. To start afresh call Reset first; calling it
    // afterwards would discard these keys.
    keys = list;
    duration = 0.0f;
    if (!keys) return;
    for (const Key& key : keys->data) duration += key.span;
  }

  bool Evaluate(const float& t) {
    // Without keys the value stays as it is and so does the changed flag; the return value is what
    // tells that nothing happened.
    if (!keys || keys->data.empty()) return false;
    const std::vector<Key>& list = keys->data;
    const int count = static_cast<int>(list.size());
    float segmentStart = 0.0f;
    const int i = LocateSegment(t, segmentStart);
    // The last key is its own neighbour, so a linear last key blends with itself and holds its
    // value.
    const int next = i < count - 1 ? i + 1 : i;
    const int previousIndex = index;
    if constexpr (kChangeByIndex) {
      changed = false;
      Step(i, next, segmentStart, t);
      // Comparing indices lets two successive sound keys with the same value both be reported,
      // which comparing values would miss.
      changed = index != previousIndex;
    } else {
      // Copied before Step, since entering a segment overwrites current with the raw key value;
      // the comparison must see the value of the previous evaluation.
      const T previous = current.value;
      changed = false;
      Step(i, next, segmentStart, t);
      changed = ValueDiffers(current.value, previous);
    }
    return changed;
  }

  const T& Value() const { return current.value; }

  bool changed = false;
  THolder<KeyList> keys;
  int32_t index = -1;
  Key current{};
  float time = 0.0f;
  float duration = 0.0f;
  THolder<Strategy> strategy;

 private:
  void Step(int i, int next, float segmentStart, float t) {
    if (i != index) SetSegment(i, next, segmentStart);
    if (strategy) {
      // The strategy gets the time since the segment began. With spans 100 and 200, t = 150 lies
      // in key 1, which began at 100, so it receives 50.
      strategy->Calc(current.value, t - segmentStart);
      time = t;
    }
  }

  int LocateSegment(float t, float& segmentStart) const {
    const std::vector<Key>& list = keys->data;
    const int count = static_cast<int>(list.size());
    if constexpr (kAbsoluteTimes) {
      segmentStart = 0.0f;
      if (t > duration) return count - 1;
      int i = -1;
      for (const Key& key : list) {
        // Stops at the first later key, so the keys must be sorted by time. With times 0, 100 and
        // 300, t = 150 gives key 1; a time before the first key gives -1.
        if (key.span > t) break;
        ++i;
      }
      return i;
    } else {
      if (t > duration) {
        segmentStart = duration;
        return count - 1;
      }
      float start = 0.0f;
      int i = -1;
      for (const Key& key : list) {
        ++i;
        const float end = start + key.span;
        // A key ends just before its end time: with spans 100 and 200, t = 100 already belongs to
        // key 1. A key of span 0 is therefore passed over unless it is the last.
        if (end > t) break;
        start = end;
      }
      segmentStart = start;
      return i;
    }
  }

  void SetSegment(int i, int next, float segmentStart) {
    time = segmentStart;
    // Must be set before SelectSegmentStrategy, which reads it to pick the key to blend from.
    index = i;
    if (i < 0) {
      current = Key{};
      current.value = ParamDefault<T, N>();
    } else {
      // A copy, because strategies write into current.value and the shared list must keep its own
      // values.
      current = keys->data[static_cast<size_t>(i)];
    }
    SelectSegmentStrategy(current.kind, next);
  }

  void SelectSegmentStrategy(int kind, int next) {
    if (kind == KK_Hold || (kAbsoluteTimes && kind == KK_Linear)) {
      // Command keys are never blended: a linear one holds as well.
      strategy = THolder<Strategy>(new DoNothing<T>());
    } else if (kind == KK_Linear && index >= 0) {
      // Discarded for absolute times, so the value type of command keys needs no Lerp overload.
      if constexpr (!kAbsoluteTimes) {
        const std::vector<Key>& list = keys->data;
        // DoLine copies both keys and so does not depend on the list's storage afterwards.
        strategy = THolder<Strategy>(
            new DoLine<Key>(list[static_cast<size_t>(index)], list[static_cast<size_t>(next)]));
      }
    } else {
      // Without a strategy Step writes nothing: the key's value holds and time stays at the
      // segment start.
      strategy.Reset();
    }
  }
};

using CFlipTrack = TParamTrack<int, PT_Flip>;
using CIDResourceTrack = TParamTrack<int, PT_IDResource>;
using CLayerTrack = TParamTrack<int, PT_Layer>;
using COpaqueTrack = TParamTrack<float, PT_Opaque>;
using CRotateTrack = TParamTrack<float, PT_Rotate>;
using CHotspotTrack = TParamTrack<TPoint<float>, PT_Hotspot>;
using COffsetTrack = TParamTrack<TPoint<float>, PT_Offset>;
using CScaleTrack = TParamTrack<TPoint<float>, PT_Scale>;
using CActionSoundTrack = TParamTrack<int, PT_ActionSound>;
using CParticleCommandTrack = TParamTrack<int, PT_ParticleCommand>;
using CColorTrack = TParamTrack<hgeColor, PT_Color>;
using CBlendTrack = TParamTrack<int, PT_Blend>;

}  // namespace ZQ
