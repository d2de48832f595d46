/*
 * Runs a sort level from its set-up to the win or loss. StartLevel clears the old state and builds
 * m_fieldObjects; each Update then polls those objects for clicks, lets the clock run and checks
 * for the end. A click goes through OnObjectFound, which starts a collect action, and
 * OnObjectCollected files the object under m_foundItems or m_foundHelpers and queues a repair when
 * both partners are there. m_playing is false while a helper's pause lasts and holds back clicks
 * and clock. A completed level passes through the box transition before Win, and the panel lists
 * are refreshed from the same object lists.
 */
#include "game/modes/sort/sort_game_field.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/accessors.h"
#include "framework/core/animation/drawable.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/truncate.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/keyset.h"
#include "game/core/actions/generic_actions.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "game/core/flow/cheat.h"
#include "game/core/flow/hints.h"
#include "game/core/game_random.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sort/collect_actions.h"
#include "game/modes/sort/repair_item_action.h"
#include "game/modes/sort/sort_hint_action.h"
#include "game/modes/sort/sort_stage_statistic.h"
#include "game/modes/sort/sort_tutorial.h"
#include "game/modes/tutorial/tutorial_queue.h"

namespace {

constexpr float kNoTime = 0.0f;
constexpr int kOnce = 1;
constexpr int kOwnLoops = 0;  // the part's own count
constexpr bool kDontFinish = false;
constexpr char kShowPart[] = "_show";
constexpr char kHidePart[] = "_hide";
constexpr char kIdlePart[] = "_idle";
constexpr char kPulsePart[] = "show_zoom";
constexpr char kText[] = "_text";
constexpr char kSecondText[] = "_text2";
constexpr char16_t kMoneyPrefix[] = u"$ ";
// The first item of the game makes the money display pulse.
constexpr float kMoneyPulseMs = 1000.0f;
constexpr int kMoneyPulses = 3;
constexpr float kMoneyPulseAmplitude = 1.3f;
// Cheat numbers.
constexpr int kCheatCollectAll = 1;
constexpr int kCheatAddHint = 2;

using CContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

ZQ::THolder<ZQ::CGameProperties> Properties() { return ZQ::HGENS::GetGameProperties(); }

// An object without an animation sorts as layer 0.
int LayerOf(const CSortObjectHolder& object) {
  const ZQ::IAnimationPtr& animation = object->GetAnimation();
  return animation ? animation->GetLayer() : 0;
}

bool HasKind(const CSortObjectHolder& object, int kind) { return object->GetKind() == kind; }

void SetTexts(const ZQ::IAnimationPtr& animation, const std::u16string& text) {
  if (!animation) return;
  animation->SetObjectText(kText, text);
  animation->SetObjectText(kSecondText, text);
}

}  // namespace

CSortGameField::CSortGameField() = default;

CSortGameField::~CSortGameField() {
  if (m_blackHole) m_blackHole->Destroy();
  // Only a tick that plays is stopped: a field that goes with the last
  // screens at shut-down must not make the sound service anew.
  if (m_timeTickPlaying) StopTimeTick();
  // The class is named because a virtual call in a destructor reaches no further than this class
  // anyway. Reset takes the pictures of the remaining field objects out of the scene before the
  // lists go.
  CSortGameField::Reset();
  m_panel.Reset();
  m_blackHole.Reset();
  m_box.Reset();
  m_toolTip.Reset();
}

// An empty animation gives an empty result, so lookups can be chained without checks in between:
// AddMoney looks for the money object inside the one it has just fetched, and either step may
// fail.
ZQ::IAnimationPtr CSortGameField::HostedAnimation(const ZQ::IAnimationPtr& animation,
                                                  const std::string& object) {
  if (!animation) return {};
  const CContainerPtr host(animation->FindObject(object));
  return host ? host->GetSubstAnimation(0) : ZQ::IAnimationPtr();
}

ZQ::IAnimationPtr CSortGameField::GetPanelAnimation() const {
  return m_panel ? m_panel->GetAnimation() : ZQ::IAnimationPtr();
}

// --- Set-up ---

void CSortGameField::Init(ZQ::IAnimationPtr layout, ZQ::THolder<CSortPanel> panel) {
  const ZQ::THolder<ZQ::CGameProperties> properties = Properties();
  const float width = static_cast<float>(properties->ScreenWidth);
  const float height = static_cast<float>(properties->ScreenHeight);
  if (m_scene) m_blackHole = m_scene->CreateAnimation(kBlackHolePath);
  if (m_blackHole) {
    m_blackHole->SetPositionXY(width * 0.5f, height * 0.5f);
    m_blackHole->SetVisible(false);
  }
  m_panel = panel;
  m_toolTip = CSortToolTip::Create(kTooltipPath, m_scene);
  // The play area lies right of the side panel, the layout's first drawable.
  m_fieldRect = ZQ::CRect();
  if (layout && layout->GetObjectCount() > 0) {
    if (const ZQ::THolder<ZQ::IDrawable> side = layout->GetObject(0)) {
      const ZQ::CRect rect = side->GetBoundingRect();
      // The drawable's width becomes the left border of the field: a side panel from x = 0 to 200
      // gives 200. The difference is taken in 64 bits and clamped, so an inverted rectangle gives
      // 0 and a huge one cannot overflow.
      m_fieldRect.left = static_cast<int>(
          std::clamp<int64_t>(int64_t{rect.right} - rect.left, 0, std::numeric_limits<int>::max()));
    }
  }
  m_fieldRect.top = 0;
  m_fieldRect.right = properties->ScreenWidth;
  m_fieldRect.bottom = properties->ScreenHeight;
  m_reminderTimer = kReminderMs;
}

bool CSortGameField::StartLevel(const std::string& stageKey, bool restore) {
  // Reset empties m_stageKey, so the new key is stored after it; the level lookups below depend on
  // that key.
  Reset();
  m_stageKey = stageKey;
  StageRecord();
  GenerateLevel();
  const CLevelRecord& level = GetLevelData().GetLevel(m_stageKey);
  if (m_scene && !level.levelAnimation.empty()) {
    const ZQ::THolder<ZQ::CGameProperties> properties = Properties();
    const ZQ::IAnimationPtr animation = m_scene->CreateAnimation(level.levelAnimation);
    if (animation) {
      animation->SetX(static_cast<float>(properties->ScreenWidth) * 0.5f);
      animation->SetY(static_cast<float>(properties->ScreenHeight) * 0.5f);
    }
    SetLevelAnimation(animation);
  }
  m_wrongClickPenalty = kWrongClickPenalty;
  m_wrongClickWindow = kWrongClickWindowMs;
  m_wrongClickLimit = kWrongClickLimit;
  CreateLevelObjects(restore);
  return true;
}

int CSortGameField::SlotCountOf(const CLevelRecord& level) const {
  // More slots than the level has items could never fill, and a count from
  // the data must not make animations without bound.
  const auto items = std::count_if(
      level.objects.begin(), level.objects.end(),
      [](const CLevelObjectRecord& record) { return record.kind == CSortClickObject::kItemKind; });
  // With 12 required and 9 item records the panel gets 9 slots. The level's end is still measured
  // against m_requiredCount, which keeps the 12.
  return static_cast<int>(std::min<int64_t>(level.requiredCount, items));
}

void CSortGameField::CreateLevelObjects(bool restore) {
  m_foundHelpers.clear();
  m_fieldObjects.clear();
  m_foundItems.clear();
  m_moneyGoal = 0.0f;
  m_levelTime = 0.0f;
  if (m_panel) m_panel->GetItemList()->ClearSlots();

  StageRecord();
  const CLevelRecord& level = GetLevelData().GetLevel(m_stageKey);
  m_requiredCount = level.requiredCount;
  m_slotCount = SlotCountOf(level);
  for (const CLevelObjectRecord& record : level.objects) {
    const CSortObjectHolder object = CSortClickObject::Create(record, m_scene);
    object->SetObjectId(record.objectId);
    m_fieldObjects.push_back(object);
  }
  RemoveUnselectedItems();
  // Summed before RestoreFoundObjects runs, so whatever that call does to the lists cannot change
  // the goal.
  m_moneyGoal = SumItemValues(m_fieldObjects);
  LoadChapterTime();
  if (restore) RestoreFoundObjects();
  // Clicks and hover lookups walk this list from the back, so the ascending order is what makes
  // the topmost object win. It has to be sorted after the last step that may change the list.
  SortObjectsByLayer(m_fieldObjects);
  SetMaxMoney(m_moneyGoal);
  StageRecord().value8 = m_moneyGoal;
  UpdateTimeText(false);
  if (const ZQ::IAnimationPtr money = HostedAnimation(GetPanelAnimation(), kMoneyObject)) {
    money->Play(kIdlePart, kOnce, kDontFinish);
  }
  if (m_panel) m_panel->SetRequiredCount(m_slotCount);
  RefreshPanelLists();
}

// --- The frame ---

void CSortGameField::Update(const float& dt) {
  // The countdown runs in pauses as well. After firing it starts again, so the event repeats every
  // kReminderMs until an accepted find sets the timer back.
  if (m_reminderTimer > 0.0f) m_reminderTimer -= dt;
  if (m_reminderTimer <= 0.0f) {
    m_reminderTimer = kReminderMs;
    ZQ::InvokeDelegates0(m_reminderEvent);
  }

  const int cheat = GetCheat()->TakePendingNumber();
  if (cheat == kCheatCollectAll) CollectAllCheat();
  if (cheat == kCheatAddHint) GetCurrentPlayer().GetNumVar(PNV_HINTS) += 1.0f;

  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  // Over a found object in the panel the request waits.
  if (m_hideToolTipRequest && !FindObjectAt(m_foundItems, mouse->x, mouse->y)) {
    if (m_toolTip && m_toolTip->IsShown()) m_toolTip->Show(false);
    m_hideToolTipRequest = false;
  }
  if (m_toolTip && m_toolTip->GetAnimation()) m_toolTip->GetAnimation()->Update(dt);

  CBaseGameField::Update(dt);
  // The found items are advanced here, before the check for play, so their animations keep moving
  // in the repair pause and while the box is shown.
  for (const CSortObjectHolder& item : m_foundItems) {
    if (const ZQ::IAnimationPtr& animation = item->GetAnimation()) animation->Update(dt);
  }
  UpdateBoxTransition();

  // Nothing of play after the level's end, also in the frame the box's
  // last part ended in.
  if (!m_playing || m_boxShown || m_won || m_lost) return;
  UpdateTutorial();
  m_wrongClickTimer += dt;
  // A second pass of the rest detection: in play the rest time grows twice
  // as fast, so the tooltip opens after about 700 ms of rest (1400 ms in the
  // repair and box pauses). The game always had this delay; its feel rests
  // on it.
  UpdateHover(dt);
  if (IsInField(*mouse)) {
    bool taken = false;
    // From the top of the picture down; the find changes the list.
    for (size_t i = m_fieldObjects.size(); i-- > 0;) {
      // A copy of the holder, not a reference: OnObjectFound may erase entries from the list, and
      // the object must stay alive until that call returns.
      const CSortObjectHolder object = m_fieldObjects[i];
      if (object->PollClick()) {
        OnObjectFound(object, false);
        taken = true;
        break;
      }
    }
    // The button is read only when no object took the click, so a hit is not counted as a wrong
    // click as well.
    if (!taken && ZQ::HGENS::GetKeyset()->ReadAndClear(GK_LBUTTON)) OnWrongClick();
  }
  AdvanceTime(dt);
  CheckLevelEnd();
}

bool CSortGameField::IsIdle() { return !GetLastAction() && !m_boxShown; }

bool CSortGameField::IsInField(const ZQ::CMouse& mouse) const {
  return m_fieldRect.left <= mouse.x && mouse.x <= m_fieldRect.right &&
         m_fieldRect.top <= mouse.y && mouse.y <= m_fieldRect.bottom;
}

// Decides whether a click counts. A helper is accepted only if some found item names it, and play
// then pauses until the collecting or the repair ends; an item is accepted while fewer than
// m_requiredCount are found. A refused object counts as a wrong click unless it is of the inert
// kind. With `quiet` the find sounds are left out, but the wrong-click sound is not.
void CSortGameField::OnObjectFound(const CSortObjectHolder& object, bool quiet) {
  if (!object || object->IsBeingCollected()) return;
  if (m_toolTip && m_toolTip->IsShown()) m_toolTip->Show(false);
  bool accepted = false;
  if (HasKind(object, CSortClickObject::kHelperKind)) {
    if (HasFoundTarget(object)) {
      m_playing = false;
      ShowBlackHole(true);
      accepted = true;
      if (!quiet) PlaySound(kHelperFoundSound, kOnce);
    } else {
      m_earlyHelperSignal = true;
    }
  } else if (HasKind(object, CSortClickObject::kItemKind)) {
    if (static_cast<int64_t>(m_foundItems.size()) < m_requiredCount) {
      ++m_foundOrderCounter;
      object->SetFoundOrder(m_foundOrderCounter);
      accepted = true;
    }
    if (!quiet) PlaySound(kItemFoundSound, kOnce);
  }
  if (!accepted) {
    if (!HasKind(object, kInertKind)) OnWrongClick();
    return;
  }
  RemoveShadow(object);
  const CActionHolder collect = CCollectItemAction::Create(object, this);
  if (IsIdle()) {
    AddAction(collect);
  } else {
    StartAction(collect);
  }
  // A good find wipes out earlier misses, so only wrong clicks with no find between them add up to
  // a penalty.
  m_wrongClickCount = 0.0f;
  m_wrongClickTimer = 0.0f;
  m_reminderTimer = kReminderMs;
}

void CSortGameField::OnWrongClick() {
  PlaySound(kWrongClickSound, kOnce);
  ZQ::InvokeDelegates0(m_wrongClickEvent);
  m_wrongClickCount += 1.0f;
  // The timer runs from the last reset, not from the first wrong click. With a limit of 3 and a
  // window of 2000 ms, for example, a third miss at 1500 ms costs time, while a third miss at 2500
  // ms only sets count and timer back to 0.
  if (m_wrongClickCount >= m_wrongClickLimit && m_wrongClickTimer <= m_wrongClickWindow) {
    ApplyTimePenalty();
  } else if (m_wrongClickTimer > m_wrongClickWindow || m_wrongClickCount > m_wrongClickLimit) {
    // A late wrong click starts the count anew, itself included.
    m_wrongClickCount = 0.0f;
    m_wrongClickTimer = 0.0f;
  }
}

void CSortGameField::ApplyTimePenalty() {
  m_levelTime -= m_wrongClickPenalty;  // below 0 the end check ends the level
  m_wrongClickCount = 0.0f;
  m_wrongClickTimer = 0.0f;
  PlaySound(kTimeLostSound, kOnce);
  // Shown whatever the player's tutorial switch says.
  if (IsNewTutorial(kSortTime)) {
    const ZQ::THolder<CSortTutorialHelper> step(
        new CSortWithoutArrowTutorialHelper(this, kSortTime));
    step->Show(true);
  }
}

// The object is filed first, then its partner is looked up from either side. If two items name the
// same helper, the one found after the helper is matched through m_foundHelpers, so the order of
// finding does not matter. The repair action takes the item first and the helper second, whichever
// of them was collected just now.
void CSortGameField::OnObjectCollected(const CSortObjectHolder& object) {
  if (HasKind(object, CSortClickObject::kHelperKind)) m_foundHelpers.push_back(object);
  if (HasKind(object, CSortClickObject::kItemKind)) m_foundItems.push_front(object);
  CSortObjectHolder partner;
  if (FindRepairingHelper(object, partner)) {
    const bool item = HasKind(object, CSortClickObject::kItemKind);
    AddAction(CRepairItemAction::Create(item ? object : partner, item ? partner : object, this));
  } else if (HasKind(object, CSortClickObject::kHelperKind)) {
    // Accepted for an item that turned out to be repaired already: the
    // pause it started ends here, as a repair would end it.
    m_playing = true;
    ShowBlackHole(false);
  }
}

void CSortGameField::ShowBlackHole(bool show) {
  if (!m_blackHole) return;
  // Made visible for hiding too, since the hide part must be seen while it plays.
  m_blackHole->SetVisible(true);
  m_blackHole->Play(show ? kShowPart : kHidePart, kOnce, kDontFinish);
}

// --- Lookups ---

bool CSortGameField::FindRepairingHelper(const CSortObjectHolder& object,
                                         CSortObjectHolder& partner) const {
  if (HasKind(object, CSortClickObject::kItemKind)) {
    for (const CSortObjectHolder& helper : m_foundHelpers) {
      if (object->IsRepairedBy(helper)) {
        partner = helper;
        return true;
      }
    }
    return false;
  }
  // The list runs from the newest item to the oldest, so the latest unrepaired item that names the
  // helper is chosen. One call gives one partner, even if several items wait for the same helper.
  for (const CSortObjectHolder& item : m_foundItems) {
    if (item->IsRepairedBy(object)) {
      partner = item;
      return true;
    }
  }
  return false;
}

// The repaired flag is not looked at: a helper whose item is already repaired is still accepted
// here, and OnObjectCollected then ends the pause without a repair.
bool CSortGameField::HasFoundTarget(const CSortObjectHolder& helper) const {
  const std::string& name = helper->GetLibValues().name;
  if (name.empty()) return false;  // a helper without a record repairs nothing
  return std::any_of(m_foundItems.begin(), m_foundItems.end(), [&](const CSortObjectHolder& item) {
    return item->GetLibValues().repairingHelper == name;
  });
}

CSortObjectHolder CSortGameField::FindLinkedObject(const CSortObjectHolder& item) const {
  const std::string& helper = item->GetLibValues().repairingHelper;
  // Without this check an item that names no helper would match a field object without a record,
  // whose name is empty too.
  if (helper.empty()) return {};
  for (const CSortObjectHolder& object : m_fieldObjects) {
    if (object->GetLibValues().name == helper) return object;
  }
  return {};
}

// The search runs from the back: in the sorted field list that gives the topmost object, in the
// found items, newest first, the oldest one hit. Each test refreshes the object's rectangle.
CSortObjectHolder CSortGameField::FindObjectAt(const CSortObjectList& list, int x, int y) {
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i]->HitTest(ZQ::TPoint<int>(x, y), true)) return list[i];
  }
  return {};
}

void CSortGameField::RemoveShadow(const CSortObjectHolder& object) {
  const std::string& name = object->GetLibValues().name;
  if (name.empty()) return;
  // A shadow is an object of its own on the field, tied to this one by name alone. It has to go
  // together with the object, or it would stay behind in the picture; the first match is removed
  // and the search ends.
  const std::string shadow = EraseFirst(kRepairedSuffix, name) + kShadowSuffix;
  for (const CSortObjectHolder& candidate : m_fieldObjects) {
    if (candidate->GetLibValues().name == shadow) {
      RemoveFromField(candidate);
      return;
    }
  }
}

void CSortGameField::RemoveFromField(const CSortObjectHolder& object) {
  const CSortObjectHolder keep = object;  // the reference may point into the list
  m_fieldObjects.erase(std::remove(m_fieldObjects.begin(), m_fieldObjects.end(), keep),
                       m_fieldObjects.end());
}

// An insertion sort whose strict comparison leaves objects of the same layer in their former
// order: layers 5, 3, 5 become 3, 5, 5 with the two fives unswapped. std::sort would not promise
// that, and which of two overlapping objects takes a click could change.
void CSortGameField::SortObjectsByLayer(CSortObjectList& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    for (size_t j = i; j > 0 && LayerOf(list[j]) < LayerOf(list[j - 1]); --j) {
      std::swap(list[j], list[j - 1]);
    }
  }
}

// --- Panel, money and clock ---

void CSortGameField::RefreshPanelLists() {
  if (!m_panel) return;
  // ShowSlots comes before FillSlots because it makes the request that FillSlots answers, and
  // creates missing signs. The helper list shows no slots and gets its rows from BuildHelperTexts
  // instead. The zero time step places things without advancing the signs.
  m_panel->GetHelperList()->ShowSlots(false, m_scene, m_slotCount);
  m_panel->GetItemList()->ShowSlots(true, m_scene, m_slotCount);
  m_panel->GetHelperList()->BuildHelperTexts(m_foundItems, m_fieldObjects, GetPanelAnimation());
  m_panel->GetItemList()->FillSlots(kNoTime, m_foundItems, GetPanelAnimation());
}

void CSortGameField::PulseMoneyDisplay() {
  if (const ZQ::IAnimationPtr money = HostedAnimation(GetPanelAnimation(), kMoneyObject)) {
    money->Play(kPulsePart, kOwnLoops, kDontFinish);
  }
}

void CSortGameField::AddMoney(float amount) {
  m_money += amount;
  // The pulse depends on m_foundItems still being empty, so the money for an item must be added
  // before the item enters that list, as CollectAllCheat does.
  const bool pulse = m_stageKey == kFirstStageOfGame && m_foundItems.empty();
  const ZQ::IAnimationPtr outer = HostedAnimation(GetPanelAnimation(), kMoneyObject);
  // The money object holds another one of the same name: the text goes into the inner one, while
  // the pulse zooms both.
  const ZQ::IAnimationPtr inner = HostedAnimation(outer, kMoneyObject);
  SetTexts(inner, kMoneyPrefix + FloatToText(m_money));
  if (!pulse) return;
  for (const ZQ::IAnimationPtr& display : {outer, inner}) {
    if (display) {
      StartAction(CZoomAction::Create(display, kMoneyPulseMs, kMoneyPulses, kMoneyPulseAmplitude));
    }
  }
}

void CSortGameField::SetMaxMoney(float goal) {
  SetTexts(HostedAnimation(GetPanelAnimation(), kMaxMoneyObject), FloatToText(goal));
}

void CSortGameField::AdvanceTime(const float& dt) {
  // dt is in milliseconds and the level time in seconds: a frame of 16 ms takes off 0.016.
  m_levelTime -= dt / 1000.0f;
  UpdateTimeText(true);
}

void CSortGameField::UpdateTimeText(bool allowTick) {
  const int seconds = ZQ::TruncateToInt(m_levelTime);
  const std::u16string text = SecondsToWString(seconds);
  // Fractions are cut off, so 59.9 and 59.1 give the same text and the panel is written only when
  // the shown time changes. The tick below is therefore considered only at such a change, and its
  // flag keeps it from being started again each second.
  if (text == m_clockText) return;
  SetChildText(kTimeObject, GetPanelAnimation(), text, 0, kText);
  m_clockText = text;
  // The level's start itself never starts the tick.
  if (seconds <= kTimeTickFrom && !m_timeTickPlaying && allowTick) {
    PlaySound(kTimeTickSound, kTimeTickRepeats);
    m_timeTickPlaying = true;
  }
}

void CSortGameField::StopTimeTick() {
  ZQ::HGENS::CGameSound::GetInstance()->Stop(kTimeTickSound);
  m_timeTickPlaying = false;
}

// --- The level's end ---

void CSortGameField::CheckLevelEnd() {
  // The goal needs both the count and the money; enough items with too little money leave the
  // level running. This test comes before the clock's, so a goal reached in the very frame the
  // time runs out still wins.
  if (static_cast<int64_t>(m_foundItems.size()) >= m_requiredCount && m_money >= m_moneyGoal &&
      !m_won) {
    TryFinishLevel();
  }
  if (m_levelTime > 0.0f || m_won) return;
  if (m_levelTime < 0.0f) m_levelTime = 0.0f;
  UpdateTimeText(true);
  // The box of the first check wins this level, whatever the chapter says.
  if (m_boxRequested) return;
  const ZQ::THolder<CSortStageStatistic> chapter = CSortStageStatistic::CreateForCurrentPlayer();
  WriteResults();
  // Running out of time is not yet a loss: if the chapter's total of found items covers its
  // required total, the level ends as a win.
  if (chapter->GetTotalFound() >= chapter->GetTotalRequired()) {
    TryFinishLevel();
  } else {
    Lose();
  }
}

void CSortGameField::TryFinishLevel() {
  // With exactly the required number the win is only requested here, and UpdateBoxTransition calls
  // Win after the items have flown into the box. Any other number, such as too few when the
  // chapter's total suffices, skips the box and wins at once.
  if (static_cast<int64_t>(m_foundItems.size()) == m_requiredCount) {
    m_boxRequested = true;
    PlaySound(kHintSound, kOnce);
    return;
  }
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) != 0.0f && IsNewTutorial(kSortExit)) {
    const bool nothingWaiting = g_TutorialQueue.empty();
    const ZQ::THolder<CSortTutorialHelper> step(
        new CSortWithoutArrowTutorialHelper(this, kSortExit));
    step->Show(nothingWaiting);
  }
  m_mayLeave = true;
  Win();
}

void CSortGameField::UpdateBoxTransition() {
  // The transition advances over several frames: the box appears, the found items fly in once its
  // show part has stopped, its hide part plays once no action is running, and Win follows when
  // that has stopped. m_boxOpened and m_boxClosing let each step start once. With no found items
  // there is nothing to wait for, and the box closes as soon as other running actions are done.
  if (m_boxRequested) {
    if (m_scene) m_box = m_scene->CreateAnimation(kBoxPath);
    if (m_box) {
      const ZQ::THolder<ZQ::CGameProperties> properties = Properties();
      m_box->SetPositionXY(static_cast<float>(properties->ScreenWidth) * 0.5f,
                           static_cast<float>(properties->ScreenHeight) * 0.5f);
      m_box->Play(kShowPart, kOwnLoops, kDontFinish);
    }
    m_boxShown = true;
    m_boxRequested = false;
  }
  if (!m_boxShown) return;
  // Without the box's animation its parts count as ended at once.
  const bool stopped = !m_box || m_box->IsStopped();
  if (stopped && !m_boxOpened) {
    m_boxOpened = true;
    for (const CSortObjectHolder& item : m_foundItems) {
      StartAction(CFlyToBoxItemAction::Create(item, this));
    }
  }
  if (m_boxOpened && GetRunningCount() == 0 && !m_boxClosing) {
    if (m_box) m_box->Play(kHidePart, kOnce, kDontFinish);
    m_boxClosing = true;
  }
  if (m_boxClosing && (!m_box || m_box->IsStopped())) {
    m_mayLeave = true;
    if (m_box) m_box->Destroy();
    m_box.Reset();
    m_boxShown = false;
    Win();
  }
}

void CSortGameField::Win() {
  // The win sound and the results must come once, even if a second path reaches this call.
  if (m_won) return;
  WriteResults();
  m_won = true;
  if (m_toolTip && m_toolTip->GetAnimation()) m_toolTip->GetAnimation()->SetVisible(false);
  StopTimeTick();
  PlaySound(kWinSound, kOnce);
}

void CSortGameField::Lose() {
  if (m_lost) return;
  m_lost = true;
  WriteResults();
  if (m_toolTip && m_toolTip->GetAnimation()) m_toolTip->GetAnimation()->SetVisible(false);
  StopTimeTick();
  PlaySound(kLostSound, kOnce);
}

void CSortGameField::Reset() {
  m_levelTime = 0.0f;
  m_money = 0.0f;
  m_won = false;
  m_stageKey.clear();
  OnReset();
}

void CSortGameField::OnReset() {
  // An action may still hold an object after the lists are cleared, so the pictures are taken from
  // the scene here instead of waiting for the destructor.
  for (size_t i = m_fieldObjects.size(); i-- > 0;) m_fieldObjects[i]->ReleaseDescription();
  m_fieldObjects.clear();
  m_foundHelpers.clear();
  m_foundItems.clear();
}

// --- Tooltip, hints, cheat ---

void CSortGameField::OnHoverStart(const ZQ::TPoint<float>& mouse) {
  if (!m_toolTip) return;
  const int x = ZQ::TruncateToInt(mouse.x);
  const int y = ZQ::TruncateToInt(mouse.y);
  if (IsInField(*ZQ::HGENS::GetMouse())) {
    if (const CSortObjectHolder object = FindObjectAt(m_fieldObjects, x, y)) {
      m_toolTip->PlaceAt(mouse.x, mouse.y);
      if (HasKind(object, kInertKind)) {
        m_toolTip->Show(false);
      } else {
        m_toolTip->SetObject(object);
        if (!IsIdle()) m_toolTip->Show(false);
      }
    }
  }
  // Tested after the field, so a found item under the pointer replaces whatever the field test
  // gave the tooltip. It is shown only while no action is pending and the box is not up.
  if (const CSortObjectHolder found = FindObjectAt(m_foundItems, x, y)) {
    m_toolTip->PlaceAt(mouse.x, mouse.y);
    m_toolTip->SetObject(found);
    m_toolTip->Show(IsIdle());
  }
}

// Only a request: Update carries it out once the pointer is no longer over a found item.
void CSortGameField::OnHoverEnd(const ZQ::TPoint<float>&) { m_hideToolTipRequest = true; }

void CSortGameField::UseHint() {
  if (!HasHint()) return;
  CSortObjectList candidates;
  // Items come first; helpers become candidates only when no item is left on the field. Objects of
  // other kinds are never picked.
  for (const int kind : {CSortClickObject::kItemKind, CSortClickObject::kHelperKind}) {
    std::copy_if(m_fieldObjects.begin(), m_fieldObjects.end(), std::back_inserter(candidates),
                 [kind](const CSortObjectHolder& object) { return HasKind(object, kind); });
    if (!candidates.empty()) break;
  }
  if (candidates.empty()) return;
  // The empty list was turned away above, as the upper bound would be -1; a single candidate gives
  // the range 0 to 0.
  const int pick = Random_Int(0, static_cast<int>(candidates.size()) - 1);
  AddAction(CSortPlayHintAction::Create(candidates[static_cast<size_t>(pick)], this,
                                        static_cast<float>(m_fieldRect.left), kHintStartX,
                                        kHintStartY));
  PlaySound(kHintSound, kOnce);
  ::UseHint();
  ++m_hintsUsed;
}

void CSortGameField::CollectAllCheat() {
  for (size_t i = m_fieldObjects.size(); i-- > 0;) {
    const CSortObjectHolder object = m_fieldObjects[i];
    if (!HasKind(object, CSortClickObject::kItemKind)) continue;
    const CLibRecord& record = object->GetLibValues();
    AddMoney(object->IsRepaired() ? record.repairedPrice : record.price);
    // The item stays in m_fieldObjects for now, since erasing it here would disturb the loop over
    // that list; the second loop removes it. This path sets no found order and does not stop at
    // m_requiredCount.
    m_foundItems.push_front(object);
  }
  for (const CSortObjectHolder& item : m_foundItems) RemoveFromField(item);
  RefreshPanelLists();
}
