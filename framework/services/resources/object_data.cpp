#include "framework/services/resources/object_data.h"

#include "framework/core/animation/clipping.h"

namespace ZQ::HGENS {

THolder<ISubstAnimationDescription> CDrawableObjectData::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return {};
  return m_children[static_cast<size_t>(index)];
}

// Sprite, text-sprite and particle objects are built with their own kinds;
// each completes its CreateObject here. Until then the data make no object,
// and an animation simply has no member for them.
THolder<IObjectAnimation> CSpriteObjectData::CreateObject() { return InitObject({}); }

THolder<IObjectAnimation> CTextSpriteObjectData::CreateObject() { return InitObject({}); }

THolder<IObjectAnimation> CParticleObjectData::CreateObject() { return InitObject({}); }

THolder<IObjectAnimation> CClippingObjectData::CreateObject() {
  return InitObject(THolder<IObjectAnimation>(new CClipping()));
}

THolder<IObjectAnimation> CSoundObjectData::CreateObject() {
  return InitObject(THolder<IObjectAnimation>(new CSoundObject()));
}

}  // namespace ZQ::HGENS
