/*
 * Turns templates into live objects, each of which receives the template itself as its data.
 * Sprites, text sprites and particles are built by their classes' own Create, while clipping and
 * sound objects are built here and initialised through InitObject.
 */
#include "framework/services/resources/object_data.h"

#include "framework/core/animation/clipping.h"
#include "framework/core/render/particle_object.h"
#include "framework/core/render/sprite_object.h"
#include "framework/core/render/text_sprite_object.h"

namespace ZQ::HGENS {

THolder<ISubstAnimationDescription> CDrawableObjectData::GetChild(int index) const {
  // With three children, indexes 0 to 2 are valid; others give an empty holder.
  if (index < 0 || index >= GetChildCount()) return {};
  return m_children[static_cast<size_t>(index)];
}

THolder<IObjectAnimation> CSpriteObjectData::CreateObject() {
  return CSpriteObject::Create(THolder<IObjectData>(this));
}

THolder<IObjectAnimation> CTextSpriteObjectData::CreateObject() {
  return CTextSpriteObject::Create(THolder<IObjectData>(this));
}

THolder<IObjectAnimation> CParticleObjectData::CreateObject() {
  return CVZFParticle::Create(THolder<IObjectData>(this));
}

THolder<IObjectAnimation> CClippingObjectData::CreateObject() {
  return InitObject(THolder<IObjectAnimation>(new CClipping()));
}

THolder<IObjectAnimation> CSoundObjectData::CreateObject() {
  return InitObject(THolder<IObjectAnimation>(new CSoundObject()));
}

}  // namespace ZQ::HGENS
