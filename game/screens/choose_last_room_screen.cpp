/*
 * Lets the player choose one of three basement rooms and stores the choice in the profile.
 * OnCommand turns a button's command into a stage key, saves it, refunds the room chosen before
 * and then either opens a tutorial page or leaves with "back". When a page was opened, OnActivated
 * issues the remembered command again, and this second pass through OnCommand finishes the exit.
 */
#include "game/screens/choose_last_room_screen.h"

#include <algorithm>

#include "framework/services/game_manager.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/decor/decor_game_field.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "game/screens/tutorial_screen.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;

constexpr const char* kBack = "back";
// The chapter of the basement rooms.
constexpr const char* kBasementChapter = "10";

struct SBasementRoom {
  const char* command;
  const char* stageKey;
};
// Both the buttons and StageOfCommand read this table, so a new row reaches both. The numbers do
// not run in parallel: room_1 is Stage10_6, but room_2 is Stage10_5.
constexpr SBasementRoom kRooms[] = {
    {"room_1", "Stage10_6"},
    {"room_2", "Stage10_5"},
    {"room_3", "Stage10_7"},
};

}  // namespace

ZQ::THolder<ZQ::IScreen> CChooseLastDecorRoomScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CChooseLastDecorRoomScreen());
}

CChooseLastDecorRoomScreen::~CChooseLastDecorRoomScreen() { m_chosenRoom.clear(); }

const char* CChooseLastDecorRoomScreen::StageOfCommand(const std::string& command) {
  for (const SBasementRoom& room : kRooms) {
    if (command == room.command) return room.stageKey;
  }
  return "";
}

void CChooseLastDecorRoomScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  CreateControls();
}

void CChooseLastDecorRoomScreen::CreateControls() {
  for (const SBasementRoom& room : kRooms)
    AddMenuItem(room.command, room.command, false, KC_FLOW_EXIT);
}

void CChooseLastDecorRoomScreen::StartShow() {
  if (m_shownOnce) {
    StartIdle();
    return;
  }
  CMenuScreenAbstract::StartShow();
  m_shownOnce = true;
}

bool CChooseLastDecorRoomScreen::UpdateIdle(const float& dt) {
  if (IsNewTutorial(kIntroTutorial)) OpenTutorialPage(kIntroTutorial);
  return CMenuScreenAbstract::UpdateIdle(dt);
}

void CChooseLastDecorRoomScreen::OnCommand(const std::string& command) {
  CPlayerRecord& player = GetCurrentPlayer();
  // A copy, because the stored key is overwritten below while the old one is still needed for the
  // refund.
  const std::string oldKey = player.GetStrVar(PSV_LAST_ROOM_CHOICE);
  const std::string stageKey = StageOfCommand(command);
  // "back", its own answer included, changes nothing.
  if (stageKey.empty()) return;
  player.GetStrVar(PSV_LAST_ROOM_CHOICE) = stageKey;
  player.GetStrVar(PSV_DECOR_ROOM) = stageKey;
  m_chosenRoom = command;
  // Going from Stage10_6 to Stage10_5 refunds Stage10_6. If the command is issued again after a
  // tutorial page, the stored key already equals the new one, so nothing is refunded twice.
  if (stageKey != oldKey && StageKeyToText(oldKey) == kBasementChapter) RefundRoomItems(oldKey);
  if (IsNewTutorial(kChoiceTutorial)) {
    OpenTutorialPage(kChoiceTutorial);
    return;
  }
  // Inside the clicked item's exit: the flow sees "back" and the screen
  // closes with it.
  ExitWithCommand(kBack, KC_FLOW_EXIT);
}

void CChooseLastDecorRoomScreen::OnActivated() {
  // The room is still empty when the player returns from the intro page before choosing, so the
  // screen stays open then.
  CMenuScreenAbstract::OnActivated();
  // Back from a tutorial page: the same choice again, which now closes.
  if (!m_chosenRoom.empty()) ExitWithCommand(m_chosenRoom, KC_FLOW_EXIT);
}

void CChooseLastDecorRoomScreen::OpenTutorialPage(const char* key) {
  QueueTextTutorialMessage(key, {0, 0});
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(CTutorialScreen::kScreenName,
                                                   CTutorialScreen::kPlainLayout, m_scene, nullptr);
}

void CChooseLastDecorRoomScreen::RefundRoomItems(const std::string& oldKey) {
  CPlayerRecord& player = GetCurrentPlayer();
  CPlayerStageRecord& record = player.GetStageRecord(oldKey);
  if (record.objects.empty()) return;
  const CLevelRecord* level = GetLevelData().FindLevel(oldKey);
  float refund = 0.0f;
  for (const CStageObjectEntry& placed : record.objects) {
    // Paid once, whatever the number of level objects of its name; the
    // room's standing and fixed pieces are saved with the placed ones but
    // were never bought.
    const bool bought = level && std::any_of(level->objects.begin(), level->objects.end(),
                                             [&](const CLevelObjectRecord& object) {
                                               return object.name == placed.name &&
                                                      CDecorGameField::IsBoughtKind(object.kind);
                                             });
    if (!bought) continue;
    // Added per placed entry: two placed chairs priced 50 give back 100, even if the level lists
    // three objects of that name. An item missing from the library adds nothing.
    if (const CLibRecord* price = GetObjectLibrary().Find(placed.name)) refund += price->price;
  }
  record.firstText.clear();
  record.secondText.clear();
  // Emptying the list also guards the money: another call for this room returns at the top without
  // paying.
  record.objects.clear();
  player.GetNumVar(PNV_MONEY) += refund;
  ZQ::HGENS::GetGameManager()->SaveSettings();
}
