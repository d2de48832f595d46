// The common part of every object an animation drives, over the holder of
// its kind of object data.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"

namespace ZQ {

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

  // Leaves the old animation (its RemoveObject) and joins the new one.
  void SetAnimation(const THolder<IBase>& animation) override {
    const IAnimationPtr next(animation);
    if (m_animation) {
      const IAnimationPtr old = m_animation;
      old->RemoveObject(THolder<IObjectAnimation>(this));
    }
    m_animation = next;
    if (m_animation) m_animation->AddObject(THolder<IObjectAnimation>(this));
  }

 protected:
  bool m_active = true;
  IAnimationPtr m_animation;
  H m_objectData;
};

}  // namespace ZQ
