/*
 * Plays one sort level by joining the field, its panel and the buttons. OnInitialized builds the
 * field and connects its events, which come back as effects on the hint button. UpdateIdle waits
 * for the light, then updates the field until it is won or lost and leaves with "next" or
 * "fail_score". Commands act on the field directly, except the box request, which waits in a flag
 * until the field is idle.
 */
#include "game/screens/sort_screen.h"

#include <algorithm>

#include "framework/core/accessors.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/game_manager.h"
#include "game/core/flow/hints.h"
#include "game/core/profiles.h"
#include "game/modes/sort/sort_stage_statistic.h"
#include "game/screens/screen_helpers.h"

namespace {

constexpr float kFreshHints = 5.0f;
constexpr float kRestartFlag = 1.0f;
constexpr const char* kHint = "hint";
constexpr const char* kMenu = "menu";
constexpr const char* kNext = "next";
constexpr const char* kBoxCommand = "show_box";
constexpr const char* kLostCommand = "fail_score";

}  // namespace

ZQ::THolder<ZQ::IScreen> CSortScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSortScreen());
}

CSortScreen::~CSortScreen() {
  m_panel.Reset();
  m_field.Reset();
}

void CSortScreen::OnInitialized() {
  CPlayerRecord& player = GetCurrentPlayer();
  const std::string stageKey = CurrentStageKey();
  // On a restart the chapter's records are emptied before the field starts its level, and
  // StartLevel is given false. Otherwise the records stay and it is given true.
  const bool restart = player.GetNumVar(PNV_SORT_RESTORE) == kRestartFlag;
  if (restart) ResetSortChapterResults();
  m_field = CSortGameFieldHolder(new CSortGameField());
  m_panel = ZQ::THolder<CSortPanel>(new CSortPanel(m_scene, m_layout, stageKey));
  // The field gets its scene before Init, and Init takes the finished panel, so the panel is made
  // first. The events are connected only after StartLevel, so this screen hears nothing raised
  // during the start.
  m_field->SetScene(m_scene);
  m_field->Init(m_layout, m_panel);
  m_field->StartLevel(stageKey, !restart);
  ZQ::AddDelegate(m_field->GetWrongClickEvent(),
                  ZQ::CreateDelegate(this, &CSortScreen::OnWrongClick));
  ZQ::AddDelegate(m_field->GetObjectCollectedEvent(),
                  ZQ::CreateDelegate(this, &CSortScreen::OnObjectCollected));
  ZQ::AddDelegate(m_field->GetReminderEvent(), ZQ::CreateDelegate(this, &CSortScreen::OnReminder));
  CScreenWithPause::OnInitialized();
  ShowHintButton(g_HintButtonClock, GetControl(kHint), 0.0f);
}

void CSortScreen::OnDestroyed() {
  // The results are written before the base takes the screen down. There is no field if
  // OnInitialized never ran.
  if (m_field) m_field->WriteResults();
  CScreenWithPause::OnDestroyed();
}

void CSortScreen::CreateControls() {
  AddMenuItem(kMenu, kMenu, false, kInPlaceFlags);
  AddMenuItem(kHint, kHint, false, kInPlaceFlags);
  AddMenuItem(kNext, kBoxCommand, false, kInPlaceFlags);
  ShowChapterTheme();
  AddMenuItem("theme", "", false, ZQ::HGENS::KC_FLOW_EXIT);
  CScreenWithPause::CreateControls();
}

// Shows the chapter's picture inside the theme object: chapter 3 uses the part "_3" of
// "interface". If the hosted object is not a container that can take a substitute, the theme stays
// as it is.
void CSortScreen::ShowChapterTheme() {
  const ZQ::IAnimationPtr theme = HostedAnimation(m_layout, kThemeObject);
  if (!theme) return;
  const ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer> picture(
      theme->GetObject(kThemePictureIndex));
  if (!picture) return;
  const int chapter = ZQ::TruncateToInt(GetCurrentPlayer().GetNumVar(PNV_CHAPTER));
  picture->CreateSubstAnimation("interface", "_" + std::to_string(chapter));
}

void CSortScreen::OnCommand(const std::string& command) {
  if (!m_field) return;
  if (command == kHint) {
    // A hint asked for while the field is busy is dropped, not kept for later.
    if (m_field->IsIdle()) m_field->UseHint();
  } else if (command == kNext) {
    m_field->StopTimeTick();
  } else if (command == kBoxCommand) {
    // The level cannot be finished in the middle of a field action, so the wish is kept for
    // UpdateIdle. The buttons are disabled and the clock is stopped meanwhile, so waiting costs
    // the player no time.
    m_boxRequested = true;
    DisableButtons();
    m_field->StopTimeTick();
  } else if (command == kMenu) {
    ZQ::HGENS::GetGameProperties()->SetInt(kDisableFloorPlanProperty, 1);
    m_field->StopTimeTick();
  }
}

void CSortScreen::DisableButtons() {
  for (const char* name : {kNext, kMenu, kPauseCommand}) SetEnabled(name, false);
}

void CSortScreen::SetEnabled(const char* control, bool enabled) {
  if (const ZQ::CControlHolder button = GetControl(control)) button->SetEnabled(enabled);
}

// Leaves the saved value untouched when the layout has no such control.
void CSortScreen::SaveEnabled(const char* control, bool& saved) {
  if (const ZQ::CControlHolder button = GetControl(control)) saved = button->IsEnabled();
}

void CSortScreen::StartShow() { StartShowWithFirstPart(m_firstShowDone); }

bool CSortScreen::UpdateIdle(const float& dt) {
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  // With 20 ms of delay left and frames of 16 ms, the first frame leaves 4, the second goes to -12
  // and turns the light on, and the third is the first to update the field.
  if (m_lightDelay > 0.0f) m_lightDelay -= dt;
  if (!m_lightOn) {
    // The field starts in the frame after the light.
    if (m_lightDelay <= 0.0f) {
      TurnLightOn();
      m_lightOn = true;
    }
  } else {
    // Held for the update: the field's tutorial opens a screen.
    const CSortGameFieldHolder field = m_field;
    const ZQ::THolder<ZQ::IScreen> top = ZQ::HGENS::GetGameManager()->GetTopScreen();
    const bool onTop = top && top->GetName() == kScreenName;
    // A won level is left only while this screen is on top, so a screen opened over it is not cut
    // off, and only when the field agrees. A lost level waits just for the field to be idle. Both
    // checks come before the update, so a level decided in this frame is left in a later one.
    if (field->IsWon() && field->IsIdle() && onTop && field->MayLeave()) {
      ExitWithCommand(kNext, ZQ::HGENS::KC_FLOW_EXIT);
    }
    if (field->IsLost() && field->IsIdle()) ExitWithCommand(kLostCommand, ZQ::HGENS::KC_FLOW_EXIT);
    // Once the level is decided the field is no longer updated, and the buttons are disabled again
    // in each frame, even if something enabled them in between.
    if (!field->IsWon() && !field->IsLost()) {
      field->Update(dt);
    } else {
      DisableButtons();
    }
    // One request makes one try: the flag is cleared whatever TryFinishLevel does.
    if (field->IsIdle() && m_boxRequested) {
      field->TryFinishLevel();
      m_boxRequested = false;
    }
  }
  ShowHintButton(g_HintButtonClock, GetControl(kHint), dt);
  return true;
}

// The states are saved before the buttons are disabled, or OnActivated would bring back "disabled"
// each time. A button already disabled by DisableButtons is saved as such and stays disabled on
// return.
void CSortScreen::OnClosed() {
  SaveEnabled(kNext, m_nextEnabled);
  SaveEnabled(kMenu, m_menuEnabled);
  CMenuScreenAbstract::OnClosed();
  SetEnabled(kNext, false);
  SetEnabled(kMenu, false);
}

void CSortScreen::OnActivated() {
  CMenuScreenAbstract::OnActivated();
  SetEnabled(kNext, m_nextEnabled);
  SetEnabled(kMenu, m_menuEnabled);
}

void CSortScreen::TurnLightOn() {
  // Without "_light" the light still comes on.
  if (m_layout) {
    if (const ZQ::THolder<ZQ::IDrawable> light = m_layout->FindObject(kLightObject)) {
      light->SetVisible(false);
    }
  }
  CBaseGameField::PlaySound(kLightSound, 1);
}

// A missing hint control, or one that is not a button, gives null in the cast, and nothing is
// played.
void CSortScreen::PlayHintPart(const char* part) {
  auto* hint = dynamic_cast<ZQ::HGENS::CButtonControl*>(GetControl(kHint).Get());
  const ZQ::IAnimationPtr visual = hint ? hint->GetVisual() : ZQ::IAnimationPtr();
  if (visual) visual->Play(part, 1, false);
}

void CSortScreen::OnWrongClick() { PlayHintPart("_flash"); }

void CSortScreen::OnObjectCollected() { PlayHintPart("_found_item"); }

void CSortScreen::OnReminder() { AddHintParticle(m_scene, GetControl(kHint)); }

// Empties the results of the chapter's stages from 1 up to the current progress: a progress of 3
// clears stages 1, 2 and 3. Both the floor plan and the sort screen call it when a restart is
// flagged, before they read the records.
void ResetSortChapterResults() {
  CPlayerRecord& player = GetCurrentPlayer();
  // Each stage makes a record: a damaged progress must not grow the profile
  // without bound. NaN compares false and resets nothing.
  const float stages = std::min(player.GetNumVar(PNV_CHAPTER_PROGRESS),
                                static_cast<float>(CSortStageStatistic::kMaxStages));
  const float chapter = player.GetNumVar(PNV_CHAPTER);
  for (int stage = 1; static_cast<float>(stage) <= stages; ++stage) {
    CPlayerStageRecord& record =
        player.GetStageRecord(MakeStageKey(chapter, static_cast<float>(stage)));
    record.value3 = 0;
    record.value2 = 0.0f;
    record.value4 = 0.0f;
    record.links.clear();
    record.textListB.clear();
    // Set inside the loop, so the hints go back to 5 only if at least one stage was cleared. A
    // progress of 0 leaves them alone, though the settings are still saved.
    player.GetNumVar(PNV_HINTS) = kFreshHints;
  }
  SaveSettingsNow();
}
