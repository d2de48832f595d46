/*
 * Keeps detached particles running and removes them once they are no longer alive. An update pass
 * steps the living ones and takes the others out of their scene and the list, while clearing does
 * the latter for every entry, whatever its state.
 */
#include "framework/core/animation/particle.h"

#include <iterator>

#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/scene.h"

namespace ZQ::HGENS {

CParticleList g_ParticleList;

void UpdateDetachedParticles(CParticleList& list, const float& dt) {
  const float step = dt;
  for (auto it = list.items.begin(); it != list.items.end();) {
    // This holder keeps the particle alive through the calls below and past the erase.
    const THolder<IParticle> particle = *it;
    if (!particle || !particle->IsDetached()) {
      ++it;
      continue;
    }
    if (particle->IsAlive()) {
      const TSmartIPtr<IObjectAnimation, IID_IObjectAnimation> object(particle);
      if (object) object->Update(step);
      ++it;
      continue;
    }
    const TSmartIPtr<IDrawable, IID_IDrawable> drawable(particle);
    if (drawable) drawable->SetScene(THolder<IScene>());
    // The erase yields the next entry, so the loop must not advance here as well.
    it = list.items.erase(it);
  }
}

void ClearParticleList(CParticleList& list) {
  // Taken out first, so that what the entries do meanwhile cannot disturb the walk.
  std::list<THolder<IParticle>> items;
  items.swap(list.items);
  for (const auto& particle : items) {
    const TSmartIPtr<IDrawable, IID_IDrawable> drawable(particle);
    if (drawable) drawable->SetScene(THolder<IScene>());
  }
}

}  // namespace ZQ::HGENS
