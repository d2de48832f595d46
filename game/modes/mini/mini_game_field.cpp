/*
 * Runs a level in which items are dropped on targets of the same pairing while a pot of money
 * shrinks with time. InitLevel resets the field and fills m_items and m_targets from the level's
 * record. Each Update then runs the tutorial, a pending cheat, the mouse state, the pot and clock,
 * the win test and the light, in that order. An empty m_items wins and an empty pot loses; both go
 * through EndLevel, guarded by m_won and m_lost so that each calls it once.
 */
#include "game/modes/mini/mini_game_field.h"

#include <algorithm>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/truncate.h"
#include "framework/services/game_manager.h"
#include "game/core/data/level_data.h"
#include "game/core/flow/cheat.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/mini/mini_item_actions.h"
#include "game/modes/mini/mini_tutorial_helpers.h"

namespace {

constexpr float kMsPerSecond = 1000.0f;
constexpr bool kNoFinishWhenDone = false;

CMiniMouseStateHolder NewIdleState() { return CMiniMouseStateHolder(new CMiniMouseIdleState()); }

}  // namespace

CMiniGameField::CMiniGameField() { SetMouseState(NewIdleState()); }

CMiniGameField::~CMiniGameField() {
  m_flashlight.Reset();
  m_items.clear();
  m_targets.clear();
  m_mouseState.Reset();
}

bool CMiniGameField::InitLevel(const std::string& stageKey) {
  Reset();
  // Set before CreateItems, which finds the level's record by this key.
  m_stageKey = stageKey;
  CreateItems();
  UpdateMoneyText();
  m_levelTime = 0.0f;
  return true;
}

void CMiniGameField::Update(const float& dt) {
  CBaseGameField::Update(dt);
  UpdateTutorial();
  ApplyCheat(GetCheat()->TakePendingNumber());
  // With the mouse off the screen only its state pauses; the clock and the pot go on.
  if (IsMouseOnScreen()) {
    // The state may replace itself while it runs.
    const CMiniMouseStateHolder state = m_mouseState;
    if (state) state->Update(dt);
  }
  // AdvanceTime may empty the pot, but the loss is noticed here, on the next Update. From then on
  // the clock stands still.
  if (m_pot <= 0.0f) {
    m_pot = 0.0f;
    Lose();
  } else {
    AdvanceTime(dt);
  }
  // A level without a record or without items also meets this test, on its first Update.
  if (m_items.empty() && !m_won) Win();
  if (m_flashlight) m_flashlight->Update(dt);
}

void CMiniGameField::ApplyCheat(int number) {
  if (number == kCheatWin) {
    Win();
  } else if (number == kCheatLight && m_flashlight) {
    m_flashlight->Switch();
  }
}

bool CMiniGameField::IsMouseOnScreen() const {
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  return mouse->x >= 0 && mouse->x < properties->ScreenWidth && mouse->y >= 0 &&
         mouse->y < properties->ScreenHeight;
}

void CMiniGameField::AdvanceTime(const float& dt) {
  m_levelTime += dt / kMsPerSecond;
  // Two clocks run side by side: m_levelTime is the time shown and recorded, m_potClock only
  // measures the gap to the next loss.
  m_potClock += dt / kMsPerSecond;
  if (m_potClock >= kPotLossSeconds) {
    m_pot -= kPotLoss;
    m_potClock = 0.0f;  // not carried over: a long frame costs one loss
    PlaySound(kPotLossSound, 1);
    UpdateMoneyText();
  }
  UpdateTimeText();
}

void CMiniGameField::Win() {
  if (m_won) return;
  m_won = true;
  EndLevel();
}

void CMiniGameField::Lose() {
  if (m_lost) return;
  m_pot = 0.0f;
  m_lost = true;
  EndLevel();
}

void CMiniGameField::WriteResults() {
  CPlayerRecord& player = GetCurrentPlayer();
  CPlayerStageRecord& stage = player.GetStageRecord(m_stageKey);
  stage.value4 = m_levelTime;
  // The record takes whole money while the player is paid the exact pot: 12.75 is recorded as 12
  // and adds 12.75. After Lose the pot is 0 and adds nothing.
  stage.value5 = ZQ::TruncateToInt(m_pot);
  player.GetNumVar(PNV_MONEY) += m_pot;
  player.GetStrVar(PSV_LAST_STAGE) = m_stageKey;
  stage.links.clear();
  // Comes last, so that the save includes the changes above.
  SaveSettingsNow();
}

void CMiniGameField::Reset() {
  CBaseGameField::Reset();
  m_pot = kStartPot;
  // A level started again starts its clocks and texts afresh.
  m_potClock = 0.0f;
  m_timeText.clear();
  SetMouseState(NewIdleState());
  // Made once per field: a restart keeps the light as it stands, lit, dark or still counting down.
  // Without a scene it is made with no animation, which CFlashlight accepts.
  if (!m_flashlight) {
    const ZQ::IAnimationPtr light =
        m_scene ? m_scene->CreateAnimation(kLightPath) : ZQ::IAnimationPtr();
    m_flashlight = ZQ::THolder<CFlashlight>(
        new CFlashlight(light, light ? light->GetLayer() : 0, kLightDelayMs));
  }
}

bool CMiniGameField::SetMouseState(const CMiniMouseStateHolder& state) {
  return ZQ::SwitchState(this, m_mouseState, state);
}

CMiniItemHolder CMiniGameField::FindItemAt(const ZQ::TPoint<int>& point) const {
  for (const CMiniItemHolder& item : m_items) {
    if (item->HitTest(point, false)) return item;
  }
  return {};
}

// Tests overlap only; the pairing is left to DropItem. `target` is written only when the result is
// true.
bool CMiniGameField::FindTargetFor(const CMiniItemHolder& item, CMiniItemHolder& target) const {
  if (!item) return false;
  for (const CMiniItemHolder& candidate : m_targets) {
    if (candidate->Overlaps(*item)) {
      target = candidate;
      return true;
    }
  }
  return false;
}

void CMiniGameField::DropItem(const CMiniItemHolder& item) {
  if (!item) return;
  CMiniItemHolder target;
  // The overlap must come first, since it fills target, which is empty until then. An item dropped
  // on nothing and one dropped on a wrong target are both put back.
  if (FindTargetFor(item, target) && target->GetPairing() == item->GetPairing()) {
    AddAction(CCollectMiniItemAction::Create(item, this));
    UpdateMoneyText();
    if (target->GetAnimation()) target->GetAnimation()->Play(kTargetHitPart, 1, kNoFinishWhenDone);
    PlaySound(kRightDropSound, 1);
    return;
  }
  AddAction(CPutBackMiniItemAction::Create(item, this));
  PlaySound(kWrongDropSound, 1);
}

void CMiniGameField::RemoveItem(const CMiniItemHolder& item) {
  const auto found = std::find(m_items.begin(), m_items.end(), item);
  if (found == m_items.end()) return;
  // `item` may refer to the very element being erased, so this copy keeps the object alive until
  // the method returns. An item not in the list has already been ignored.
  const CMiniItemHolder keep = item;
  if (keep->GetAnimation()) keep->GetAnimation()->Destroy();
  m_items.erase(found);
}

void CMiniGameField::UpdateMoneyText() {
  if (m_levelAnimation)
    m_levelAnimation->SetObjectText(kMoneyTextObject, u"$" + FloatToText(m_pot));
}

void CMiniGameField::UpdateTimeText() {
  const std::u16string text = SecondsToWString(ZQ::TruncateToInt(m_levelTime));
  if (text == m_timeText || !m_levelAnimation) return;
  // Remembered only after a successful write, so a failed one is tried again next frame. As
  // seconds are truncated, 61.0 to 61.9 give one text and one write.
  if (m_levelAnimation->SetObjectText(kTimeTextObject, text)) m_timeText = text;
}

void CMiniGameField::CreateItems() {
  m_items.clear();
  m_targets.clear();
  const CLevelRecord* level = GetLevelData().FindLevel(m_stageKey);
  if (!level) return;
  for (const CLevelObjectRecord& record : level->objects) {
    // Records of any other kind are skipped. Targets keep the level's order; only the items are
    // sorted below.
    if (record.kind == CMiniItem::kTargetKind) {
      const CMiniItemHolder target = CMiniItem::Create(record, m_scene);
      if (target->GetAnimation())
        target->GetAnimation()->Play(kTargetShowPart, 1, kNoFinishWhenDone);
      m_targets.push_back(target);
    } else if (record.kind == CMiniItem::kItemKind) {
      m_items.push_back(CMiniItem::Create(record, m_scene));
    }
  }
  // Stable: items of one layer keep the level's order.
  std::stable_sort(m_items.begin(), m_items.end(),
                   [](const CMiniItemHolder& a, const CMiniItemHolder& b) {
                     return a->GetOwnLayer() < b->GetOwnLayer();
                   });
}

bool CMiniGameField::IsTutorialPending(const std::string& key) const {
  // Needs both the player's tutorial setting to be nonzero and the key to be new.
  return GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) != 0.0f && IsNewTutorial(key);
}

void CMiniGameField::UpdateTutorial() {
  // Once per field: without a tutorial screen to record the key as shown,
  // the step would queue its message again every frame.
  if (m_tutorialOpened) return;
  // Waits for the light, so the step doesn't open during the dark start delay; a field whose light
  // has no animation never opens it.
  if (!IsTutorialPending(kTutorialKey) || !m_flashlight || !m_flashlight->IsLit()) return;
  m_tutorialOpened = true;
  const ZQ::THolder<CMiniGameTutorialHelper> helper(
      new CTextMiniGameTutorialHelper(this, kTutorialKey));
  // Shown before the screen is created, so the message is already queued when the screen starts.
  helper->Show(false);
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(kTutorialScreen, kTutorialLayout, m_scene,
                                                   nullptr);
}
