/*
 * Waits for a key-down event and ends the pause from the idle update that follows. The event
 * handler merely sets a flag that stays set; UpdateIdle holds the exit back while Escape or the
 * left button is down.
 */
#include "game/screens/pause_screen.h"

#include "framework/services/accessors.h"
#include "framework/services/keyset.h"

namespace {

ZQ::THolder<ZQ::IDelegate1<void, int>> KeyDelegate(CPauseScreen* screen) {
  return ZQ::CreateDelegate(screen, &CPauseScreen::OnKeyDown);
}

}  // namespace

ZQ::THolder<ZQ::IScreen> CPauseScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CPauseScreen());
}

void CPauseScreen::OnInitialized() {
  ZQ::AddDelegate(ZQ::HGENS::GetKeyset()->KeyDownEvent, KeyDelegate(this));
  CMenuScreenAbstract::OnInitialized();
}

void CPauseScreen::OnDestroyed() {
  // KeyDelegate makes a new delegate for the same screen and method, so no copy of the one added
  // has to be kept.
  ZQ::RemoveDelegate(ZQ::HGENS::GetKeyset()->KeyDownEvent, KeyDelegate(this));
  CMenuScreenAbstract::OnDestroyed();
}

void CPauseScreen::OnKeyDown(int /*key*/) { m_keyPressed = true; }

bool CPauseScreen::UpdateIdle(const float& dt) {
  // Once "back" is issued the screen is on its way out: it is not issued
  // again while the hide part starts.
  const bool running = CMenuScreenAbstract::UpdateIdle(dt);
  if (!running || m_issued) return running;
  const ZQ::THolder<ZQ::CKeyset> keyset = ZQ::HGENS::GetKeyset();
  // With Escape held for three updates, all three stop here, and the first one after the release
  // issues "back".
  if (!m_keyPressed || keyset->IsPressed(GK_ESCAPE) || keyset->IsPressed(GK_LBUTTON)) return true;
  // Both keys are marked as not pressed before the exit, so the screen underneath does not find
  // them down.
  keyset->SetPressed(GK_ESCAPE, false);
  keyset->SetPressed(GK_LBUTTON, false);
  ExitWithCommand("back", ZQ::HGENS::KC_FLOW_EXIT);
  return true;
}
