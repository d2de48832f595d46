/*
 * Builds the decoration screen and drives it frame by frame. OnInitialized reads the room key,
 * sets up the field and then fills the carousels, which CreateControls must have made by then. The
 * first idle update opens category 0 and sets the goal button; after that UpdateIdle advances the
 * carousels, the category buttons and the field, but not while the intro is pending. A chosen item
 * goes to the field to be bought, and "done" only sets m_finishing, leaving the exit to a later
 * idle update.
 */
#include "game/screens/decor_screen.h"

#include <algorithm>

#include "framework/core/accessors.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/custom_cursor.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/game_manager.h"
#include "game/core/data/level_data.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/decor/decor_tutorial_helpers.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "game/screens/tutorial_screen.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;
using CContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

constexpr const char* kMenu = "menu";
constexpr const char* kDone = "done";
constexpr const char* kGoal = "goal";
constexpr const char* kGoalMet = "goal_ok";
constexpr const char* kNext = "next";
constexpr const char* kBack = "back";
constexpr const char* kArrowProperty = "ShowArrowInDecor";
// A category icon's offset from its button's centre.
constexpr int kIconOffsetX = 5;
constexpr int kIconOffsetY = 7;

// The substituted animation 0 of the animation's drawable at `index`.
ZQ::IAnimationPtr HostedAt(const ZQ::IAnimationPtr& animation, int index) {
  // An empty animation gives an empty result, so calls can be chained: FillCatalogue looks up
  // buttons in a panel that may not exist.
  if (!animation) return {};
  const CContainerPtr container(animation->GetObject(index));
  return container ? container->GetSubstAnimation(0) : ZQ::IAnimationPtr();
}

}  // namespace

ZQ::THolder<ZQ::IScreen> CDecorScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CDecorScreen());
}

CDecorScreen::~CDecorScreen() {
  // OnInitialized makes the field, so a screen destroyed before that has none to clear.
  if (m_field) m_field->Clear();
  m_carousels.clear();
  m_piggyBank.Reset();
  m_categoryIcons.clear();
  m_categoryButtons.Reset();
  m_field.Reset();
}

// Depends on m_stageKey, so the answer counts only after OnInitialized has set it.
bool CDecorScreen::IsBasement() const { return StageKeyToText(m_stageKey) == kLastChapter; }

void CDecorScreen::CreateControls() {
  // The carousels are added in category order, so a carousel's place in m_carousels is its
  // category number. FillCatalogue and SelectCategory both index by it.
  for (int category = 0; category < CDecorSelecter::kCategoryCount; ++category) {
    const CDecorSelecterHolder carousel = CDecorSelecter::Create(kItemButton, kArrow, m_layout);
    ZQ::AddDelegate(carousel->GetItemChosenEvent(),
                    ZQ::CreateDelegate(this, &CDecorScreen::OnItemChosen));
    m_carousels.push_back(carousel);
  }
  AddMenuItem(kMenu, kMenu, false, KC_FLOW_EXIT);
  AddMenuItem(kDone, kDone, false, KC_FLOW_EXIT);
  AddMenuItem(kGoal, kGoal, false, KC_FLOW_EXIT);
  AddMenuItem(kGoalMet, kGoal, false, KC_FLOW_EXIT);
  CScreenWithPause::CreateControls();
}

void CDecorScreen::OnInitialized() {
  CScreenWithPause::OnInitialized();
  // The key is set before the first IsBasement call below, which decides whether the rating is
  // hidden.
  m_stageKey = GetCurrentPlayer().GetStrVar(PSV_DECOR_ROOM);
  m_field = CDecorGameFieldHolder(new CDecorGameField());
  m_field->SetScene(m_scene);
  m_field->InitRoom(m_layout, m_stageKey);
  m_field->StartLevel();
  CheckFirstVisit(m_stageKey);
  if (IsBasement()) HideRating();

  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  // Without the side panel the room takes the whole screen.
  const ZQ::THolder<ZQ::IDrawable> panel =
      m_layout ? m_layout->GetObject(kPlayAreaObject) : ZQ::THolder<ZQ::IDrawable>();
  const int left = panel ? panel->GetBoundingRect().right : 0;
  m_field->SetActiveArea(left, 0, properties->ScreenWidth, properties->ScreenHeight);

  m_piggyBank = ZQ::HGENS::FindHostedAnimation(m_layout, "_item_pig");
  if (m_piggyBank) m_piggyBank->Play("_idle", 1, false);
  m_categoryButtons = CDecorMenuButtons::Create();
  ZQ::AddDelegate(m_categoryButtons->GetClickEvent(),
                  ZQ::CreateDelegate(this, &CDecorScreen::SelectCategory));
  ZQ::AddDelegate(m_field->GetFiveStarsEvent(),
                  ZQ::CreateDelegate(this, &CDecorScreen::OnFiveStars));
  FillCatalogue(GetCurrentPlayer().GetStrVar(PSV_DECOR_ROOM));
}

// The player's list holds chapters, not stage keys, and a chapter is added only when it is not
// found, so it is entered once. For a new chapter m_introPending keeps its initial true, and
// UpdateIdle then runs the intro.
void CDecorScreen::CheckFirstVisit(const std::string& stageKey) {
  std::vector<std::string>& entered = GetCurrentPlayer().decoratedRooms;
  const std::string chapter = StageKeyToText(stageKey);
  if (std::find(entered.begin(), entered.end(), chapter) != entered.end()) {
    m_introPending = false;
    return;
  }
  entered.push_back(chapter);
}

void CDecorScreen::FillCatalogue(const std::string& stageKey) {
  GetCurrentPlayer().GetStageRecord(stageKey);
  const CLevelRecord* level = GetLevelData().FindLevel(stageKey);
  // A room without level data gets no items, category buttons or icons; the carousels stay empty.
  if (!level) return;
  for (const CLevelObjectRecord& object : level->objects) {
    if (!CDecorGameField::IsBoughtKind(object.kind)) continue;
    // An item not offered leaves the scene with its holder.
    const CDecorItemHolder item = CDecorItem::Create(object, m_scene);
    const int category = GetCatalogueCategory(stageKey, *item);
    // A negative category means the item is not offered. It must be skipped before the cast below,
    // which would turn -1 into a huge index.
    if (category < 0) continue;
    m_carousels[static_cast<size_t>(category)]->AddItem(item);
  }

  const ZQ::IAnimationPtr panel = HostedAt(m_layout, kCategoryPanelObject);
  // Buttons stay in step with the groups: once one has nowhere to go, the
  // later groups get none either.
  bool buttons = true;
  // Group i takes the button hosted at drawable i of the panel. The buttons are added in the same
  // order, so button and group numbers agree.
  for (size_t group = 0; group < level->textGroups.size(); ++group) {
    const CLevelTextGroup& texts = level->textGroups[group];
    const ZQ::IAnimationPtr button =
        buttons ? HostedAt(panel, static_cast<int>(group)) : ZQ::IAnimationPtr();
    ZQ::IAnimationPtr icon;
    if (!button) {
      buttons = false;
    } else {
      m_categoryButtons->AddButton(button);
      // The first entry is the caption; a group without entries leaves the button's text
      // untouched.
      if (!texts.entries.empty()) button->SetObjectText("_text", texts.entries.front().text);
      if (m_scene) icon = m_scene->CreateAnimation(texts.name);
    }
    if (icon) {
      // The icon is scaled and updated before its anchor is read, so the offset below is taken
      // from the scaled icon.
      ScaleToFit(icon, kIconSize);
      icon->Update(0.0f);
      const CContainerPtr anchor(icon->GetObject(0));
      const int x = anchor ? ZQ::TruncateToInt(anchor->GetHostTransform().position.x) : 0;
      const int y = anchor ? ZQ::TruncateToInt(anchor->GetHostTransform().position.y) : 0;
      const ZQ::CRect rect = button->GetBoundingRect();
      const int cx = (rect.left + rect.right) / 2;
      const int cy = (rect.top + rect.bottom) / 2;
      // The anchor's offset is taken off so that the icon's content, not its origin, sits near the
      // button's centre. A button from 100 to 180 across and 40 to 100 down has its centre at 140,
      // 70; with an anchor at 10, 6 the icon goes to 125, 57.
      icon->SetPositionXY(static_cast<float>(cx - x - kIconOffsetX),
                          static_cast<float>(cy - y - kIconOffsetY));
      icon->SetLayer(button->GetLayer() + kIconLayerAbove);
    }
    // Every group keeps its slot, so icons and buttons stay paired.
    m_categoryIcons.push_back(icon);
  }
  // The icons stay hidden until the first idle update shows them.
  for (const ZQ::IAnimationPtr& icon : m_categoryIcons) {
    if (icon) icon->SetVisible(false);
  }
}

void CDecorScreen::HideRating() {
  if (!m_layout) return;
  m_layout->SetObjectVisible("_mask", false);
  for (const char* name : {"_progress", "_star"}) {
    const ZQ::IAnimationPtr hosted = ZQ::HGENS::FindHostedAnimation(m_layout, name);
    if (hosted) hosted->SetVisible(false);
  }
}

void CDecorScreen::StartShow() {
  CScreenWithPause::StartShow();
  // m_started turns true at the first idle update, so "_show1" is played only for a show that
  // starts before it. It comes after the base's call, on the same layout.
  if (!m_started && m_layout) m_layout->Play("_show1", 1, false);
}

bool CDecorScreen::UpdateIdle(const float& dt) {
  CFlyObjectWorker::Update(dt);
  CActionWorker::Update(dt);
  // Runs once. The icons appear, the first carousel opens and the goal button is set without sound
  // or coin, since the player has just come in. Without a goal card the stars count as 0, which
  // gives "goal".
  if (!m_started) {
    for (const ZQ::IAnimationPtr& icon : m_categoryIcons) {
      if (icon) icon->SetVisible(true);
    }
    SelectCategory(0);
    const CDecorGoalCardHolder& card = m_field->GetGoalCard();
    const int stars = card ? CDecorGameField::StarsOfPercent(card->GetPercent()) : 0;
    OnGoalChanged(stars == CDecorGameField::kMaxStars, false);
    m_started = true;
  }
  // While the intro is pending the update returns early, so the carousels, the category buttons
  // and the field stand still. The flag stays set after the welcome page is opened; a later update
  // that finds the page no longer new issues "goal" and clears it.
  if (m_introPending) {
    if (IsNewTutorial(kWelcomeTutorial)) {
      QueueTutorialMessage(kWelcomeTutorial, false, {0, 0});
      OpenTutorialScreen();
    } else {
      ExitWithCommand(kGoal, KC_FLOW_EXIT);
      m_introPending = false;
    }
    return CMenuScreenAbstract::UpdateIdle(dt);
  }
  for (const CDecorSelecterHolder& carousel : m_carousels) {
    // Checked against the field at each update, so items follow the money after a purchase without
    // a separate event.
    carousel->UpdateAffordability(*m_field);
    // A carousel without items has no arrows.
    if (carousel->GetNextArrow()) carousel->GetNextArrow()->Update(dt);
    if (carousel->GetPrevArrow()) carousel->GetPrevArrow()->Update(dt);
    carousel->UpdateState(dt);
    carousel->UpdateItems(dt);
  }
  for (const CCustomButtonHolder& button : m_categoryButtons->GetButtons()) button->Update(dt);
  m_field->Tick(dt, false);
  // Leaving waits for the field's running actions; "next" is issued only when none is left, and
  // the custom cursor is reset first.
  if (m_finishing && !m_field->GetLastAction()) {
    ZQ::HGENS::CCustomCursor::GetInstance()->Reset();
    ExitWithCommand(kNext, KC_FLOW_EXIT);
  }
  return CMenuScreenAbstract::UpdateIdle(dt);
}

void CDecorScreen::SelectCategory(int index) {
  if (index < 0 || index >= static_cast<int>(m_carousels.size())) return;
  // Closing all before opening one keeps a single carousel open.
  CloseAllCarousels();
  m_carousels[static_cast<size_t>(index)]->Open();
  const ZQ::IAnimationPtr marker = ZQ::HGENS::FindHostedAnimation(m_layout, "selected_categories");
  // The marker's parts are numbered from 1, so index 0 plays "_select_1".
  if (marker) marker->Play(("_select_" + std::to_string(index + 1)).c_str(), 0, false);
}

void CDecorScreen::CloseAllCarousels() {
  for (const CDecorSelecterHolder& carousel : m_carousels) carousel->Close();
}

void CDecorScreen::OnItemChosen(CDecorItemHolder item) {
  // Buy is called only after this check; the return keeps the refusal's blink and sound from
  // following a purchase.
  if (m_field->CanAfford(item)) {
    m_field->Buy(item);
    CBaseGameField::PlaySound(kBuySound, 1);
    return;
  }
  if (m_piggyBank) m_piggyBank->Play("_blink", 1, false);
  CBaseGameField::PlaySound(kNoMoneySound, 1);
  // The page on money needs both a non-zero tutorials variable and a page that is still new.
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) != 0.0f && IsNewTutorial(kMoneyTutorial)) {
    const ZQ::THolder<CDecorWithoutArrowTutorialHelper> helper(
        new CDecorWithoutArrowTutorialHelper(m_field.Get(), kMoneyTutorial));
    helper->Show(false);
    OpenTutorialScreen();
  }
}

void CDecorScreen::OnCommand(const std::string& command) {
  if (command == kMenu) SetButtonsEnabled(false);
  if (command == kDone) {
    const ZQ::CControlHolder done = GetControl(kDone);
    // A "done" counts only while its button is enabled. Disabling the buttons at once makes a
    // second "done" do nothing until they are enabled again.
    if (done && done->IsEnabled()) {
      SetButtonsEnabled(false);
      m_finishing = true;
      // The hide waits for "next", which comes once the field is idle.
      m_issued = false;
      if (m_field->IsRoomComplete()) {
        ZQ::HGENS::GetGameManager()->CreateScreenInScene("WarningScreen", kCompleteWarning, m_scene,
                                                         nullptr);
      }
    }
  }
  if (command == kBack) {
    ZQ::HGENS::CCustomCursor::GetInstance()->Reset();
    // OnDestroyed writes the results as well, so WriteResults must bear being called twice in one
    // visit.
    m_field->WriteResults();
  }
  if (command == kGoal) OpenGoalCard();
}

void CDecorScreen::OnActivated() {
  // Calls CMenuScreenAbstract directly, as OnClosed and UpdateIdle do, while OnInitialized,
  // StartShow and OnDestroyed go through CScreenWithPause.
  CMenuScreenAbstract::OnActivated();
  SetButtonsEnabled(true);
}

void CDecorScreen::OnClosed() {
  CMenuScreenAbstract::OnClosed();
  SetButtonsEnabled(false);
}

void CDecorScreen::OnDestroyed() {
  ZQ::HGENS::GetGameProperties()->SetInt(kArrowProperty, 1);
  // Written before the base's clean-up; a screen that never got its field has nothing to write.
  if (m_field) m_field->WriteResults();
  CScreenWithPause::OnDestroyed();
}

void CDecorScreen::OpenTutorialScreen() {
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(CTutorialScreen::kScreenName, kTutorialLayout,
                                                   m_scene, nullptr);
}
