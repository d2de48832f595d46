// The custom mouse cursor: an animation that follows the mouse. Until the
// animation-driven cursor is built this keeps the system cursor only.
#pragma once

#include <string>

#include "framework/core/object_model.h"

namespace ZQ::HGENS {

class CCustomCursor : public CRefCount {
 public:
  CCustomCursor() = default;
  ~CCustomCursor() override = default;

  // A holder of the singleton, created on first use.
  static THolder<CCustomCursor> GetInstance();

  // Path "module.name" of the cursor's animation data. No animation can be
  // built yet, so the system cursor is shown.
  void SetCursor(const std::string& path);
  void Update(const float& dt);
  void Render();
  // Drops the cursor animation and shows the system cursor.
  void Reset();
};

}  // namespace ZQ::HGENS
