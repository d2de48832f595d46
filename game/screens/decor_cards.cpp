/*
 * Both cards fill the labels of an animation hosted in their layout from game properties while
 * they initialize, then idle until "continue" ends them. They share one fill routine and one
 * button, so a change to either reaches both cards. The properties must be set before a card
 * opens, because nothing reads them again later. The goal card also remembers that it has been
 * shown, which decides how it comes back.
 */
#include "game/screens/decor_cards.h"

#include "framework/core/accessors.h"
#include "framework/core/animation/animation.h"
#include "framework/core/game_properties.h"
#include "game/core/utilities.h"

namespace {

constexpr const char* kBack = "back";
// The card is the first hosted animation of the layout's first object.
constexpr int kCardObject = 0;
constexpr int kCardIndex = 0;
// A single space blanks the completion label's text.
constexpr const char16_t* kBlank = u" ";

void SetCardText(const ZQ::IAnimationPtr& layout, const char* object, const std::u16string& text) {
  SetObjectText(kCardObject, layout, text, kCardIndex, object);
}

// The texts both cards show: the goal (consumed) and the room's name twice.
void ShowGoalAndRoom(const ZQ::IAnimationPtr& layout) {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  // Taken by reference so that the clear below empties the stored goal; the label has to be set
  // before that.
  std::u16string& goal = properties->Value(CDecorGoalScreen::kGoalTextProperty);
  SetCardText(layout, "_text_goal", goal);
  goal.clear();
  // Unlike the goal, the room's name is left in its property, so the opener need not set it again
  // for another card of the same room.
  const std::u16string room = properties->GetString(CDecorGoalScreen::kRoomNameProperty);
  SetCardText(layout, "_text_room", room);
  SetCardText(layout, "_text_room2", room);
}

}  // namespace

void AddContinueItem(ZQ::HGENS::CMenuScreenAbstract& screen) {
  screen.AddMenuItem("continue", kBack, false, ZQ::HGENS::KC_FLOW_EXIT);
}

ZQ::THolder<ZQ::IScreen> CDecorGoalScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CDecorGoalScreen());
}

void CDecorGoalScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddContinueItem(*this);
  ShowGoalAndRoom(m_layout);
  // Only 0 blanks the label; with any other value the text built into the layout stays.
  if (ZQ::HGENS::GetGameProperties()->GetInt(kCompleteProperty) == 0) {
    SetCardText(m_layout, "_text_complete", kBlank);
  }
}

void CDecorGoalScreen::StartShow() {
  // The first call falls through to the base's show and sets the flag; each later call skips
  // straight to idle, so the show part does not replay.
  if (m_shownOnce) {
    StartIdle();
    return;
  }
  CMenuScreenAbstract::StartShow();
  m_shownOnce = true;
}

bool CDecorGoalScreen::UpdateIdle(const float& dt) { return UpdateIdleOrAnswer(dt, kBack, true); }

ZQ::THolder<ZQ::IScreen> CDecorCompleteScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CDecorCompleteScreen());
}

void CDecorCompleteScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddContinueItem(*this);
  ShowGoalAndRoom(m_layout);
}

bool CDecorCompleteScreen::UpdateIdle(const float& dt) {
  return UpdateIdleOrAnswer(dt, kBack, true);
}
