// Interface id 13 of particle effect objects, and the global registry
// through which scenes keep updating effects that left their animation.
#pragma once

#include <list>

#include "framework/core/object_model.h"

namespace ZQ::HGENS {

class IParticle : public virtual IBase {
 public:
  // True when it belongs to no animation.
  virtual bool IsDetached() = 0;
  virtual bool IsAlive() = 0;
  virtual void SetEmitting(bool emitting) = 0;
};

struct CParticleList {
  bool enabled = true;
  std::list<THolder<IParticle>> items;

  // Every particle object registers itself when it is constructed; the
  // registry's reference keeps it alive until a scene drops it.
  void Register(IParticle* particle) {
    if (particle) items.emplace_back(particle);
  }
};

extern CParticleList g_ParticleList;

// Steps every detached, living entry; a detached one that has died leaves
// its scene and the registry.
void UpdateDetachedParticles(CParticleList& list, const float& dt);

// Every entry leaves its scene, and the registry is emptied.
void ClearParticleList(CParticleList& list);

}  // namespace ZQ::HGENS
