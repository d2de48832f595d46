// The pause overlay the flow opens for "pause": any key or mouse button ends
// it with "back", but Escape and the left button only once released, so the
// press does not reach the screen underneath as well.
#pragma once

#include "framework/services/screens/menu_screen.h"

class CPauseScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  CPauseScreen() = default;

  // Listens to every key-down event from here until OnDestroyed.
  void OnInitialized() override;
  void OnDestroyed() override;
  bool UpdateIdle(const float& dt) override;

  // Any key or button, repeats included.
  void OnKeyDown(int key);

  bool IsKeyPressed() const { return m_keyPressed; }

 private:
  bool m_keyPressed = false;
};
