// Object data: the template of one member of an animation (sprite, text
// sprite, clipping rectangle, particle effect or sound) with its keyframe
// lists. Every object made from it shares these lists; nothing copies keys.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/param_track.h"
#include "framework/core/sound_object.h"

namespace ZQ {
namespace HGENS {

// The part every kind shares: its name and its IDResource keys.
template <class I>
class CObjectData : public I {
 public:
  const std::string& GetName() const override { return m_name; }
  // Hands out the template's own list, not a copy. The method is const, but that protects the
  // holder and not the keys: a key added through the result is seen by whoever shares the list.
  THolder<CIDResourceKeys> GetIDResourceTrack() const override { return m_idResource; }

 protected:
  explicit CObjectData(std::string name) : m_name(std::move(name)) {}
  // Holds the new object, gives it this data and returns it; empty stays empty.
  THolder<IObjectAnimation> InitObject(THolder<IObjectAnimation> object) {
    // Init gets the data as a holder to this template, so the object works from the same lists as
    // its siblings. The object is already held by the parameter while Init runs.
    if (object) object->Init(THolder<IObjectData>(this));
    return object;
  }

 private:
  // Set in the constructor and not changed afterwards, so the reference that GetName returns stays
  // valid as long as the data does.
  std::string m_name;
  THolder<CIDResourceKeys> m_idResource = CreateIDResourceTrack();
};

// Sprites and text sprites.
class CDrawableObjectData : public CObjectData<IDrawableObjectData> {
 public:
  // Gives an empty holder for an index outside 0 to GetChildCount() - 1, so callers must test the
  // result before using it.
  THolder<ISubstAnimationDescription> GetChild(int index) const override;
  int GetChildCount() const override { return static_cast<int>(m_children.size()); }
  THolder<CColorKeys> GetColorTrack() const override { return m_color; }
  THolder<CBlendKeys> GetBlendTrack() const override { return m_blend; }
  THolder<CFlipKeys> GetFlipTrack() const override { return m_flip; }
  THolder<CHotspotKeys> GetHotspotTrack() const override { return m_hotspot; }
  THolder<COffsetKeys> GetOffsetTrack() const override { return m_offset; }
  THolder<CLayerKeys> GetLayerTrack() const override { return m_layer; }
  THolder<COpaqueKeys> GetOpaqueTrack() const override { return m_opaque; }
  THolder<CRotateKeys> GetRotateTrack() const override { return m_rotate; }
  THolder<CScaleKeys> GetScaleTrack() const override { return m_scale; }
  THolder<CParamModifierList> GetParamModifiers() const override { return m_modifiers; }
  THolder<CCommandSubstAnimationList> GetCommandSubstTrack() const override {
    return m_commandSubst;
  }

  // Children can only be appended, so a child's index is its place in the order of adding and does
  // not change later. An empty holder is stored and counted like any other.
  void AddChild(const THolder<ISubstAnimationDescription>& child) { m_children.push_back(child); }

 protected:
  // Protected because this class leaves CreateObject to its subclasses, which decide the kind of
  // object made.
  explicit CDrawableObjectData(std::string name) : CObjectData(std::move(name)) {}

 private:
  std::vector<THolder<ISubstAnimationDescription>> m_children;
  // The track holders from here on are filled once, when the template is built, and no method
  // replaces them. Whoever fills a track does it through its getter, and a holder fetched early
  // keeps pointing at the list in use.
  THolder<CColorKeys> m_color = CreateColorTrack();
  THolder<CBlendKeys> m_blend = CreateBlendTrack();
  THolder<CFlipKeys> m_flip{new CFlipKeys()};
  THolder<CHotspotKeys> m_hotspot = CreateHotspotTrack();
  THolder<COffsetKeys> m_offset = CreateOffsetTrack();
  THolder<CLayerKeys> m_layer = CreateLayerTrack();
  THolder<COpaqueKeys> m_opaque = CreateOpaqueTrack();
  THolder<CRotateKeys> m_rotate = CreateRotateTrack();
  THolder<CScaleKeys> m_scale = CreateScaleTrack();
  THolder<CCommandSubstAnimationList> m_commandSubst{new CCommandSubstAnimationList()};
  THolder<CParamModifierList> m_modifiers{new CParamModifierList()};
};

// Adds no data of its own: sprites and text sprites carry the same tracks and children, and differ
// only in the class that CreateObject makes. A new track for both belongs in CDrawableObjectData.
class CSpriteObjectData final : public CDrawableObjectData {
 public:
  explicit CSpriteObjectData(std::string name) : CDrawableObjectData(std::move(name)) {}
  // A CSpriteObject.
  THolder<IObjectAnimation> CreateObject() override;
};

class CTextSpriteObjectData final : public CDrawableObjectData {
 public:
  explicit CTextSpriteObjectData(std::string name) : CDrawableObjectData(std::move(name)) {}
  // A CTextSpriteObject.
  THolder<IObjectAnimation> CreateObject() override;
};

// Clipping data keeps no name.
class CClippingObjectData final : public CObjectData<IClippingObjectData> {
 public:
  CClippingObjectData() : CObjectData(std::string()) {}

  // A CClipping.
  THolder<IObjectAnimation> CreateObject() override;
  // These five getters repeat ones in CDrawableObjectData, because clipping data implements a
  // different interface and cannot share that base. A change in how such a track is created has to
  // be made in both places, and in the particle data where it has the same track.
  THolder<COffsetKeys> GetOffsetTrack() const override { return m_offset; }
  THolder<CLayerKeys> GetLayerTrack() const override { return m_layer; }
  THolder<CHotspotKeys> GetHotspotTrack() const override { return m_hotspot; }
  THolder<CScaleKeys> GetScaleTrack() const override { return m_scale; }
  THolder<CParamModifierList> GetParamModifiers() const override { return m_modifiers; }

 private:
  THolder<COffsetKeys> m_offset = CreateOffsetTrack();
  THolder<CLayerKeys> m_layer = CreateLayerTrack();
  THolder<CHotspotKeys> m_hotspot = CreateHotspotTrack();
  THolder<CScaleKeys> m_scale = CreateScaleTrack();
  THolder<CParamModifierList> m_modifiers{new CParamModifierList()};
};

// Particle data keeps no name.
class CParticleObjectData final : public CObjectData<IParticleObjectData> {
 public:
  CParticleObjectData() : CObjectData(std::string()) {}

  // A CVZFParticle, registered in g_ParticleList.
  THolder<IObjectAnimation> CreateObject() override;
  THolder<CBlendKeys> GetBlendTrack() const override { return m_blend; }
  THolder<COffsetKeys> GetOffsetTrack() const override { return m_offset; }
  THolder<CLayerKeys> GetLayerTrack() const override { return m_layer; }
  THolder<COpaqueKeys> GetOpaqueTrack() const override { return m_opaque; }
  THolder<CParticleCommandKeys> GetParticleCommandTrack() const override { return m_command; }
  // A second list of the same type as the one GetIDResourceTrack returns, but separate from it:
  // keys added to one do not appear in the other, and the compiler will not notice if the two are
  // swapped.
  THolder<CIDResourceKeys> GetSpriteIDTrack() const override { return m_spriteId; }
  THolder<CParamModifierList> GetParamModifiers() const override { return m_modifiers; }

 private:
  // Blend, offset, layer, opacity and modifiers match the drawable tracks; there are no colour,
  // flip, hotspot, rotation or scale tracks here, so code that handles both kinds cannot count on
  // those.
  THolder<CBlendKeys> m_blend = CreateBlendTrack();
  THolder<COffsetKeys> m_offset = CreateOffsetTrack();
  THolder<CLayerKeys> m_layer = CreateLayerTrack();
  THolder<COpaqueKeys> m_opaque = CreateOpaqueTrack();
  THolder<CParticleCommandKeys> m_command = CreateParticleCommandTrack();
  THolder<CIDResourceKeys> m_spriteId = CreateIDResourceTrack();
  THolder<CParamModifierList> m_modifiers{new CParamModifierList()};
};

// Holds two tracks besides the shared name and IDResource keys, and none of the placement or
// colour tracks of the visible kinds.
class CSoundObjectData final : public CObjectData<ISoundObjectData> {
 public:
  explicit CSoundObjectData(std::string name) : CObjectData(std::move(name)) {}

  // A CSoundObject.
  THolder<IObjectAnimation> CreateObject() override;
  THolder<CActionSoundKeys> GetActionSoundTrack() const override { return m_action; }
  THolder<CParamSoundKeys> GetParamSoundTrack() const override { return m_param; }

 private:
  // As with the other kinds, the objects made from this data share both lists, so a key changed
  // here later concerns objects that already exist.
  THolder<CActionSoundKeys> m_action = CreateActionSoundTrack();
  THolder<CParamSoundKeys> m_param{new CParamSoundKeys()};
};

}  // namespace HGENS
}  // namespace ZQ
