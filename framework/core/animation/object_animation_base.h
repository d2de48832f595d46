// The common part of every object an animation drives, over the holder of
// its kind of object data.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"

namespace ZQ {

// Leaves the animation in `current` (its RemoveObject) and joins the new one,
// which `current` then holds.
inline void JoinAnimation(IObjectAnimation* object, IAnimationPtr& current,
                          const THolder<IBase>& animation) {
  const IAnimationPtr next(animation);
  if (current) {
    const IAnimationPtr old = current;
    old->RemoveObject(THolder<IObjectAnimation>(object));
  }
  current = next;
  if (current) current->AddObject(THolder<IObjectAnimation>(object));
}

template <class H>
class CObjectAnimationAbstract : public IObjectAnimation {
 public:
  using DataHolder = H;

  bool IsActive() const override { return m_active; }
  void SetActive(bool active) override { m_active = active; }

  const std::string& GetName() const override {
    static const std::string kEmpty;
    return m_objectData ? m_objectData->GetName() : kEmpty;
  }

  THolder<IObjectData> GetObjectData() const override {
    return THolder<IObjectData>(m_objectData.Get());
  }

  IAnimationPtr GetAnimation() const override { return m_animation; }

  void SetAnimation(const THolder<IBase>& animation) override {
    JoinAnimation(this, m_animation, animation);
  }

 protected:
  bool m_active = true;
  IAnimationPtr m_animation;
  H m_objectData;
};

}  // namespace ZQ
