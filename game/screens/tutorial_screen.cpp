/*
 * Shows the queued tutorial messages one page at a time, working on the front of the shared
 * g_TutorialQueue. OnInitialized adds the two menu items and must fetch their controls before the
 * first ShowCurrentMessage, because ShowControl passes over an empty holder. ShowCurrentMessage
 * fills the texts, picks the item to offer and places the arrows. A command then pops the front
 * message, and "next" fills the same page again from the new front. PopMessage records a key for
 * the player as it removes a message, while OnDestroyed empties the queue without recording.
 */
#include "game/screens/tutorial_screen.h"

#include <cmath>

#include "framework/core/accessors.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/text_table.h"
#include "game/core/profiles.h"
#include "game/modes/tutorial/tutorial_queue.h"

namespace {

constexpr const char* kNext = "next";
constexpr const char* kBack = "back";
constexpr const char* kTextPrefix = "tutorial_";
// Shown for a text the table lacks, so the object does not keep the
// layout's own text.
constexpr const char16_t* kMissingText = u" ";
// "next" turns the page in place: show and idle phases, no hide, no show
// again. "ok" closes through the hide part.
constexpr unsigned kPageFlags = ZQ::HGENS::KC_SHOW | ZQ::HGENS::KC_IDLE;
constexpr unsigned kCloseFlags = kPageFlags | ZQ::HGENS::KC_PLAY_HIDE;

void ShowControl(const ZQ::CControlHolder& control, bool shown) {
  if (!control) return;
  control->SetEnabled(shown);
  control->SetVisible(shown);
}

}  // namespace

ZQ::THolder<ZQ::IScreen> CTutorialScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CTutorialScreen());
}

CTutorialScreen::~CTutorialScreen() {
  m_arrows.clear();
  m_okButton.Reset();
  m_nextButton.Reset();
}

void CTutorialScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem(kNext, kNext, false, kPageFlags);
  AddMenuItem("ok", kBack, false, kCloseFlags);
  m_nextButton = GetControl(kNext);
  m_okButton = GetControl("ok");
  ShowCurrentMessage();
}

void CTutorialScreen::ShowCurrentMessage() {
  // front() needs a message; with none left the page stays as it was.
  if (g_TutorialQueue.empty()) return;
  const CTutorialMessage message = g_TutorialQueue.front();
  for (const char* suffix : {"_title", "_text", "_extra"}) SetPageText(message.key, suffix);

  // The front message is still in the queue here, so size 3 offers "next" and size 1, the last
  // page, offers "ok".
  const bool more = g_TutorialQueue.size() > 1;
  // Enter always does what the visible item does.
  RemoveKeyCommand(GK_ENTER);
  AddKeyCommand(GK_ENTER, more ? kNext : kBack, 0, more ? kPageFlags : kCloseFlags);
  ShowControl(m_nextButton, more);
  ShowControl(m_okButton, !more);

  // Done before the early return, so a page without arrows does not keep those of the page before.
  ClearArrows();
  if (message.arrow.empty() || !m_scene) return;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  const float centreX = static_cast<float>(properties->ScreenWidth) * 0.5f;
  const float centreY = static_cast<float>(properties->ScreenHeight) * 0.5f;
  for (const ZQ::TPoint<float>& point : message.points) {
    const ZQ::IAnimationPtr arrow = m_scene->CreateAnimation(message.arrow);
    if (!arrow) continue;
    arrow->SetPosition(point);
    // In radians: on an 800 x 600 screen the centre is (400, 300), so a point at (400, 500) gives
    // atan2(200, 0), about 1.57, and one at (700, 300) gives 0.
    arrow->SetAngle(std::atan2(point.y - centreY, point.x - centreX));
    arrow->Play("all", 0, false);
    m_arrows.push_back(arrow);
  }
}

void CTutorialScreen::SetPageText(const std::string& key, const std::string& suffix) {
  if (!m_layout) return;
  // Key "intro" with suffix "_title" looks up "tutorial_intro_title" and fills the object
  // "_title".
  const std::string textKey = kTextPrefix + key + suffix;
  const ZQ::HGENS::CTextTable& table = ZQ::HGENS::GetTextTable();
  const std::u16string text =
      table.GetTextIndex(textKey) < 0 ? kMissingText : table.GetText(textKey);
  m_layout->SetObjectText(suffix, text);
}

void CTutorialScreen::OnCommand(const std::string& command) {
  if (command == kNext) {
    PopMessage();
    ShowCurrentMessage();
  } else if (command == kBack) {
    PopMessage();
  }
}

bool CTutorialScreen::UpdateIdle(const float& dt) {
  if (!m_layout) {
    while (!g_TutorialQueue.empty()) PopMessage();
  }
  return UpdateIdleOrAnswer(dt, kBack, true);
}

void CTutorialScreen::PopMessage() {
  if (g_TutorialQueue.empty()) return;
  // A key may be recorded twice (the same page shown twice).
  GetCurrentPlayer().shownTutorials.push_back(g_TutorialQueue.front().key);
  // Removed last, since the key recorded above is read from the front message.
  g_TutorialQueue.pop_front();
}

void CTutorialScreen::ClearArrows() {
  for (const ZQ::IAnimationPtr& arrow : m_arrows) {
    if (arrow) arrow->Destroy();
  }
  m_arrows.clear();
}

void CTutorialScreen::OnDestroyed() {
  ClearArrows();
  // Messages not shown are dropped, not recorded.
  g_TutorialQueue.clear();
  CMenuScreenAbstract::OnDestroyed();
}
