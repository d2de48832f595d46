// The methods the resource script calls on its reader. A method whose
// target is missing (no module, no animation data, no object data of a kind
// it names) does nothing.
#include <cstdio>

#include "framework/services/resources/animation_data_records.h"
#include "framework/core/log.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_script.h"
#include "framework/services/resources/resource_script_keys.h"

namespace ZQ::HGENS {

namespace {

// Adds the key unconditionally, so equal values in a row stay separate keys. The key type is taken
// from the track and filled in the order value, kind, time, so that order of its fields matters
// here.
template <class K, class V>
void Append(const THolder<TKeyList<K>>& track, const V& value, int kind, int time) {
  track->data.push_back(K{value, kind, static_cast<float>(time)});
}

// Folds repeated hold keys. Three hold keys of one value with times 10, 20 and 30 end as two: at
// the third, the second is removed, its 20 raises the first to 30, and the new key of 30 follows,
// so the total stays 60.
template <class K, class V>
void Merge(const THolder<TKeyList<K>>& track, const V& value, int kind, int time) {
  MergeRedundantKey(track->data, K{value, kind, static_cast<float>(time)});
}

TPoint<float> Point(int x, int y) {
  return TPoint<float>(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// The four holders select the target of the key methods. Whatever sets one of them clears all four
// first, so at most one is set and the order of the if/else tests below does not change the
// result.
void CResourceReader::ClearObjectData() {
  m_drawable.Reset();
  m_sound.Reset();
  m_particle.Reset();
  m_clipping.Reset();
}

void CResourceReader::AddFont(const std::string& name) {
  if (m_owner) m_owner->AddFont(name);
}

void CResourceReader::AddHGESpriteInfo(const std::string& name, int texture, float x, float y,
                                       float width, float height) {
  if (m_owner) m_owner->AddHGESpriteInfo(name, texture, x, y, width, height);
}

// Parts belong to the animation and not to its object data, so this call needs CreateAnimationData
// before it but may come before or after any object data is created.
void CResourceReader::AddNamedPart(const std::string& name, int start, int end, int loops) {
  if (!m_animation) return;
  m_animation->AddNamedPart(THolder<INamedPart>(
      new CNamedPart(name, static_cast<float>(start), static_cast<float>(end), loops)));
}

void CResourceReader::AddSoundInfo(const std::string& name) {
  if (m_owner) m_owner->AddSoundInfo(name);
}

void CResourceReader::AddSubstAnimation(const std::string& module, const std::string& name) {
  if (!m_drawable) return;
  m_drawable->AddChild(
      THolder<ISubstAnimationDescription>(new CSubstAnimationDescription(module, name)));
}

// Accepts the call and ignores the name, so a script that makes it still runs.
void CResourceReader::AddTextFile(const std::string&) {}

void CResourceReader::AddTextInfo(const std::string& name, int fontId, int tracking,
                                  int lineSpacing, int flags, int textNumber) {
  if (m_owner) m_owner->AddTextInfo(name, fontId, tracking, lineSpacing, flags, textNumber);
}

// Goes to the reader's own cache and not to the owner, so there is no owner test here; m_cache
// must be set before the script makes this call.
void CResourceReader::AddTexture(const std::string& name) { m_cache->AddTexture(name); }

void CResourceReader::CreateAnimationData(const std::string& name) {
  // Done before the tests, so later key calls cannot reach the previous animation's object data
  // even when the module is not found.
  ClearObjectData();
  if (!m_owner) return;
  // The module is looked up again by the name CreateModule stored, so the script has to call
  // CreateModule first.
  const THolder<CAnimationModule> module = m_owner->FindModule(m_moduleName);
  if (!module) return;
  m_animation = THolder<CAnimationData>(new CAnimationData(name));
  // The animation is registered while still empty. The module and m_animation refer to the same
  // object, so parts and object data added later appear in the registered animation.
  module->data.Set(name, THolder<IAnimationData>(m_animation.Get()));
}

void CResourceReader::CreateClippingObjectData(const std::string&) {
  // The object data methods test for an animation before clearing, so a call without one leaves
  // the current target as it was.
  if (!m_animation) return;
  ClearObjectData();
  m_clipping = THolder<CClippingObjectData>(new CClippingObjectData());
  m_animation->AddObjectData(THolder<IObjectData>(m_clipping.Get()));
}

void CResourceReader::CreateModule(const std::string& name) {
  m_moduleName = name;
  if (m_owner) m_owner->CreateModule(name);
  // With no current animation, named parts and new object data are ignored until
  // CreateAnimationData is called for this module.
  m_animation.Reset();
}

void CResourceReader::CreateParticleSystem(const std::string&) {
  if (!m_animation) return;
  ClearObjectData();
  m_particle = THolder<CParticleObjectData>(new CParticleObjectData());
  m_animation->AddObjectData(THolder<IObjectData>(m_particle.Get()));
}

void CResourceReader::CreateSoundObjectData(const std::string& name) {
  if (!m_animation) return;
  ClearObjectData();
  m_sound = THolder<CSoundObjectData>(new CSoundObjectData(name));
  m_animation->AddObjectData(THolder<IObjectData>(m_sound.Get()));
}

void CResourceReader::CreateSpriteObjectData(const std::string& name) {
  if (!m_animation) return;
  ClearObjectData();
  // Held through the base type, so sprites and text sprites share the drawable branch of the key
  // methods.
  m_drawable = THolder<CDrawableObjectData>(new CSpriteObjectData(name));
  m_animation->AddObjectData(THolder<IObjectData>(m_drawable.Get()));
}

void CResourceReader::CreateTextSpriteObjectData(const std::string& name) {
  if (!m_animation) return;
  ClearObjectData();
  m_drawable = THolder<CDrawableObjectData>(new CTextSpriteObjectData(name));
  m_animation->AddObjectData(THolder<IObjectData>(m_drawable.Get()));
}

void CResourceReader::AddActionSound(int action, int time) {
  // Appended and not merged, so the same action twice in a row remains two keys.
  if (m_sound) Append(m_sound->GetActionSoundTrack(), action, KK_Hold, time);
}

// The components are packed from alpha down to blue, so 255, 255, 128, 0 becomes 0xFFFF8000.
// Nothing clamps them: each must be 0 to 255, since a green of 256 would carry into red.
void CResourceReader::AddColor(int alpha, int red, int green, int blue, int kind, int time) {
  if (m_drawable)
    Merge(m_drawable->GetColorTrack(), ColorFromScript(alpha, red, green, blue), kind, time);
}

void CResourceReader::AddBlendMode(int mode, int time) {
  if (m_drawable) {
    Merge(m_drawable->GetBlendTrack(), mode, KK_Hold, time);
  } else if (m_particle) {
    Merge(m_particle->GetBlendTrack(), mode, KK_Hold, time);
  }
}

// These entries hold the time first and then the name, with no kind, so they do not go through
// Append or Merge.
void CResourceReader::AddCommandSubstAnimation(const std::string& name, int time) {
  if (m_drawable)
    m_drawable->GetCommandSubstTrack()->data.push_back({static_cast<float>(time), name});
}

void CResourceReader::AddFlip(int flip, int time) {
  if (m_drawable) Append(m_drawable->GetFlipTrack(), flip, KK_Hold, time);
}

void CResourceReader::AddHotspot(int x, int y, int kind, int time) {
  if (m_drawable) {
    // Hotspot keys are kept one by one, unlike offsets, which are merged.
    Append(m_drawable->GetHotspotTrack(), Point(x, y), kind, time);
  } else if (m_clipping) {
    Append(m_clipping->GetHotspotTrack(), Point(x, y), kind, time);
  }
}

void CResourceReader::AddSpriteIDResource(int spriteInfo, int time) {
  if (m_drawable) Append(m_drawable->GetIDResourceTrack(), spriteInfo, KK_Hold, time);
}

// Writes to the same track as AddSpriteIDResource; neither method checks whether the current
// drawable is a sprite or a text sprite.
void CResourceReader::AddTextSpriteIDResource(int textDescription, int time) {
  if (m_drawable) Append(m_drawable->GetIDResourceTrack(), textDescription, KK_Hold, time);
}

void CResourceReader::AddSndIDResource(int sound, int time) {
  if (m_sound) Append(m_sound->GetIDResourceTrack(), sound, KK_Hold, time);
}

void CResourceReader::AddLayer(int layer, int time) {
  if (m_drawable) {
    Append(m_drawable->GetLayerTrack(), layer, KK_Hold, time);
  } else if (m_particle) {
    Append(m_particle->GetLayerTrack(), layer, KK_Hold, time);
  } else if (m_clipping) {
    Append(m_clipping->GetLayerTrack(), layer, KK_Hold, time);
  }
}

void CResourceReader::AddOffset(int x, int y, int kind, int time) {
  if (m_drawable) {
    Merge(m_drawable->GetOffsetTrack(), Point(x, y), kind, time);
  } else if (m_particle) {
    Merge(m_particle->GetOffsetTrack(), Point(x, y), kind, time);
  } else if (m_clipping) {
    Merge(m_clipping->GetOffsetTrack(), Point(x, y), kind, time);
  }
}

// Maps 0 to 255 onto 0 to 1, so 128 is stored as about 0.502. With a sound, a clipping or no
// target the key is dropped and a warning logged; the other key methods drop theirs silently.
void CResourceReader::AddOpaque(int opacity, int kind, int time) {
  if (m_drawable) {
    Merge(m_drawable->GetOpaqueTrack(), OpacityFromScript(opacity), kind, time);
  } else if (m_particle) {
    Merge(m_particle->GetOpaqueTrack(), OpacityFromScript(opacity), kind, time);
  } else {
    Log("%s", "Warning: CResourceReader::AddOpaque");
  }
}

void CResourceReader::AddParamSound(int first, int second, int time) {
  // Both numbers form one value, so they share a single key and time.
  if (m_sound) Append(m_sound->GetParamSoundTrack(), TPoint<int>(first, second), KK_Hold, time);
}

void CResourceReader::AddParticleCommand(int command, int time) {
  if (m_particle) Append(m_particle->GetParticleCommandTrack(), command, KK_Hold, time);
}

void CResourceReader::AddParticleID(int particle, int time) {
  if (m_particle) Append(m_particle->GetIDResourceTrack(), particle, KK_Hold, time);
}

void CResourceReader::AddParticleIDSprite(int spriteInfo, int time) {
  // Kept in a track apart from the particle's own ID, so the two can change at different times.
  if (m_particle) Append(m_particle->GetSpriteIDTrack(), spriteInfo, KK_Hold, time);
}

void CResourceReader::AddRotate(float degrees, int kind, int time) {
  // Tracks store radians: 90 degrees becomes about 1.5708.
  if (m_drawable) Merge(m_drawable->GetRotateTrack(), RadiansFromDegrees(degrees), kind, time);
}

void CResourceReader::AddSkew(int, int, int, int) {}

void CResourceReader::AddZoom(int x, int y, int kind, int time) {
  // Percentages become factors, so 150 is stored as 1.5 and 100 leaves the size unchanged. A
  // particle target has no branch here and ignores the call.
  const TPoint<float> factors(FactorFromPercent(x), FactorFromPercent(y));
  if (m_drawable) {
    Merge(m_drawable->GetScaleTrack(), factors, kind, time);
  } else if (m_clipping) {
    Merge(m_clipping->GetScaleTrack(), factors, kind, time);
  }
}

void CResourceReader::AddParamModifier(int kind, int mode, int harmonics, float min, float max,
                                       float periodMin, float periodMax) {
  // Kind 0 adds no entry at all, whatever the other arguments are.
  if (kind == 0) return;
  if (kind == 1) {
    // Limits of kind 1 go from degrees to radians, the unit AddRotate stores: 90 becomes about
    // 1.5708. Other kinds keep their limits as given.
    min /= 57.2957763671875f;
    max /= 57.2957763671875f;
  }
  // Periods are divided by 1000, so 2500 is stored as 2.5.
  const CParamModifierData entry{
      kind, mode, harmonics, min, max, periodMin / 1000.0f, periodMax / 1000.0f};
  THolder<CParamModifierList> list;
  if (m_drawable) {
    list = m_drawable->GetParamModifiers();
  } else if (m_particle) {
    list = m_particle->GetParamModifiers();
  } else if (m_clipping) {
    list = m_clipping->GetParamModifiers();
  }
  // The list is still empty when the target is a sound or there is none, and the entry is then
  // dropped.
  if (list) list->data.push_back(entry);
}

}  // namespace ZQ::HGENS
