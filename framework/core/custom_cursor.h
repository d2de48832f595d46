// The custom mouse cursor: an animation that follows the mouse and is drawn
// over the frame, with the system cursor hidden while it is set.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"

namespace ZQ::HGENS {

class CCustomCursor : public CRefCount {
 public:
  CCustomCursor() = default;
  ~CCustomCursor() override;

  // A holder of the singleton, created on first use.
  static THolder<CCustomCursor> GetInstance();

  // Path "module.name" of the cursor's animation data. Found: the animation
  // plays and the system cursor is hidden; not found: the system cursor is
  // shown and no custom cursor is drawn.
  void SetCursor(const std::string& path);
  // Moves the animation to the mouse and advances it.
  void Update(const float& dt);
  // Draws the animation's drawables while the mouse is on the screen.
  void Render();
  // Drops the cursor animation and shows the system cursor.
  void Reset();

  // Empty while the system cursor is in use.
  const IAnimationPtr& GetAnimation() const { return m_animation; }

 private:
  void DropAnimation();

  IAnimationPtr m_animation;
};

}  // namespace ZQ::HGENS
