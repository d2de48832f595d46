/*
 * Lets the player change options in two menus and, in the in-game one, leave the running level.
 * Controls start from the player's record and are bound to handlers afterwards; a handler applies
 * the new value and writes it back to the record. Leaving takes a detour: the command opens a
 * question, the answer's delegate sets a flag, and the next idle update turns that flag into a
 * game property and "back". The property tells the screen underneath what to end.
 */
#include "game/screens/option_screens.h"

#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/controls/check_box_control.h"
#include "framework/services/controls/slider_control.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/text_table.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/screens/menu_helpers.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;
using CControlDelegate = ZQ::IDelegate1<void, ZQ::CControlHolder>;

constexpr const char* kMusicVolumeProperty = "MusicVolume";
constexpr const char* kSoundVolumeProperty = "SoundVolume";
constexpr const char* kAmbientSoundProperty = "AmbientSound";
constexpr const char* kDisableFloorPlanProperty = "DisableFloorPlan";
constexpr const char* kWasMiniGameProperty = "WasMiniGameScreen";
constexpr const char* kLeaveSellProperty = "LeaveSell";
constexpr const char* kSkipMiniGameProperty = "SkipMiniGame";
constexpr const char* kMoneyLostKey = "money_lost";
constexpr const char* kSaleExitKey = "sale_exit_confirm";

// Gives null for an empty holder as well as for a control of another kind, which the helpers below
// rely on.
ZQ::HGENS::CCheckBoxControl* AsCheckBox(const ZQ::CControlHolder& control) {
  return dynamic_cast<ZQ::HGENS::CCheckBoxControl*>(control.Get());
}
ZQ::HGENS::CSliderControl* AsSlider(const ZQ::CControlHolder& control) {
  return dynamic_cast<ZQ::HGENS::CSliderControl*>(control.Get());
}

bool IsChecked(const ZQ::CControlHolder& control) {
  const ZQ::HGENS::CCheckBoxControl* box = AsCheckBox(control);
  return box && box->IsChecked();
}
// A control that is no slider reads as 0, the lowest volume.
int ValueOf(const ZQ::CControlHolder& control) {
  const ZQ::HGENS::CSliderControl* slider = AsSlider(control);
  return slider ? slider->GetValue() : 0;
}
float FlagValue(bool on) { return on ? 1.0f : 0.0f; }

// Does nothing when the control is no check box, so a control that could not be made costs its
// handler but not the screen.
void OnCheckChanged(const ZQ::CControlHolder& control, ZQ::THolder<CControlDelegate> handler) {
  if (ZQ::HGENS::CCheckBoxControl* box = AsCheckBox(control)) {
    ZQ::AddDelegate(box->GetCheckChangedEvent(), handler);
  }
}
void OnValueChanged(const ZQ::CControlHolder& control, ZQ::THolder<CControlDelegate> handler) {
  if (ZQ::HGENS::CSliderControl* slider = AsSlider(control)) {
    ZQ::AddDelegate(slider->GetValueChangedEvent(), handler);
  }
}

}  // namespace

// ---- COptionScreenBase ----

COptionScreenBase::COptionScreenBase() : m_player(GetCurrentPlayer()) {}

// Needs to run before BindControlHandlers, which subscribes to the controls made here. The
// starting values are set while no handler of this class listens yet.
void COptionScreenBase::BuildOptionControls() {
  const auto volume = [this](EPlayerNumVar variable) {
    // The record keeps volumes as floats and the sliders take whole numbers: 75.9 becomes 75.
    return ZQ::TruncateToInt(m_player.GetNumVar(variable));
  };
  m_fullScreenBox = CreateCheckBox("full_screen", m_player.GetNumVar(PNV_FULL_SCREEN) != 0.0f);
  m_musicSlider = CreateSlider("music", volume(PNV_MUSIC_VOLUME), kMinVolume, kMaxVolume, true);
  m_soundSlider = CreateSlider("sound", volume(PNV_SOUND_VOLUME), kMinVolume, kMaxVolume, true);
  m_ambientSlider =
      CreateSlider("ambient", volume(PNV_AMBIENT_VOLUME), kMinVolume, kMaxVolume, true);
  m_tutorialBox = CreateCheckBox("tutorial", m_player.GetNumVar(PNV_TUTORIALS) != 0.0f);
}

void COptionScreenBase::BindControlHandlers() {
  OnCheckChanged(m_fullScreenBox,
                 ZQ::CreateDelegate(this, &COptionScreenBase::OnFullScreenChanged));
  OnCheckChanged(m_tutorialBox, ZQ::CreateDelegate(this, &COptionScreenBase::OnTutorialChanged));
  OnValueChanged(m_musicSlider, ZQ::CreateDelegate(this, &COptionScreenBase::OnMusicVolumeChanged));
  OnValueChanged(m_soundSlider, ZQ::CreateDelegate(this, &COptionScreenBase::OnSoundVolumeChanged));
  OnValueChanged(m_ambientSlider,
                 ZQ::CreateDelegate(this, &COptionScreenBase::OnAmbientVolumeChanged));
  // A second handler on the same event, next to the slider's own, so one step both stores the
  // volume and plays the sample.
  for (const ZQ::CControlHolder* slider : {&m_musicSlider, &m_soundSlider, &m_ambientSlider}) {
    OnValueChanged(*slider, ZQ::CreateDelegate(this, &COptionScreenBase::PlayVolumeSample));
  }
}

void COptionScreenBase::OnFullScreenChanged(ZQ::CControlHolder box) {
  const bool fullScreen = IsChecked(box);
  const ZQ::CEngineRef hge;
  // The engine's state is the opposite of the box: checked means windowed is false. Without an
  // engine the choice still goes into the record.
  if (hge) hge->System_SetStateBool(HGE_WINDOWED, !fullScreen);
  m_player.GetNumVar(PNV_FULL_SCREEN) = FlagValue(fullScreen);
}

void COptionScreenBase::OnTutorialChanged(ZQ::CControlHolder box) {
  m_player.GetNumVar(PNV_TUTORIALS) = FlagValue(IsChecked(box));
}

void COptionScreenBase::OnMusicVolumeChanged(ZQ::CControlHolder slider) {
  const int value = ValueOf(slider);
  ZQ::CGameProperties::GetInstance()->SetInt(kMusicVolumeProperty, value);
  m_player.GetNumVar(PNV_MUSIC_VOLUME) = static_cast<float>(value);
  // ApplyVolume is given no value, so the property and the record are brought up to date before
  // the call.
  ZQ::HGENS::CMusic::GetInstance()->ApplyVolume();
}

void COptionScreenBase::OnSoundVolumeChanged(ZQ::CControlHolder slider) {
  const int value = ValueOf(slider);
  // The sound service reads the property whenever an effect starts.
  ZQ::CGameProperties::GetInstance()->SetInt(kSoundVolumeProperty, value);
  m_player.GetNumVar(PNV_SOUND_VOLUME) = static_cast<float>(value);
}

void COptionScreenBase::OnAmbientVolumeChanged(ZQ::CControlHolder slider) {
  const int value = ValueOf(slider);
  m_player.GetNumVar(PNV_AMBIENT_VOLUME) = static_cast<float>(value);
  // The property names the ambient sound whose volume is changed directly. With an empty name
  // there is nothing to adjust, and the new volume is kept in the record alone.
  const std::string ambient =
      WideToNarrow(ZQ::CGameProperties::GetInstance()->GetString(kAmbientSoundProperty));
  if (!ambient.empty()) ZQ::HGENS::CGameSound::GetInstance()->SetVolume(ambient, value);
}

void COptionScreenBase::PlayVolumeSample(ZQ::CControlHolder slider) {
  // Dragging restarts the sample at every step: only the last is heard.
  const ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::GetInstance();
  // Stopped first, then started again with the delay and the slider's own value as its volume.
  sound->Stop(kVolumeSample);
  sound->Play(kVolumeSample, 1, kVolumeSampleDelayMs, 0.0f, 0.0f, ValueOf(slider));
}

// Runs at each idle update, so it compares first and acts on a difference only. If Alt+Enter
// leaves windowed mode while the box is clear, fullScreen is true, the box becomes checked and the
// record gets 1.
void COptionScreenBase::SyncFullScreenBox() {
  ZQ::HGENS::CCheckBoxControl* box = AsCheckBox(m_fullScreenBox);
  const ZQ::CEngineRef hge;
  if (!box || !hge) return;
  const bool fullScreen = !hge->System_GetStateBool(HGE_WINDOWED);
  if (box->IsChecked() == fullScreen) return;
  // Shown and notified: the handler sets the mode the engine already has.
  box->SetChecked(fullScreen);
  m_player.GetNumVar(PNV_FULL_SCREEN) = FlagValue(fullScreen);
}

bool COptionScreenBase::UpdateIdle(const float& dt) {
  // Done before the base's update and whatever that returns, so the box follows the window mode
  // even when the base reports false.
  SyncFullScreenBox();
  return CMenuScreenAbstract::UpdateIdle(dt);
}

// ---- COptionsScreen ----

ZQ::THolder<ZQ::IScreen> COptionsScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new COptionsScreen());
}

void COptionsScreen::OnInitialized() {
  // The base's initialisation comes first, then the controls, then the handlers, which need the
  // controls to exist.
  CMenuScreenAbstract::OnInitialized();
  BuildControls();
  BindControlHandlers();
}

void COptionsScreen::BuildControls() {
  AddMenuItem("exit", "back", false, KC_FLOW_EXIT);
  AddMenuItem("help", "help", false, KC_FLOW_EXIT);
  AddMenuItem("credits", "credits", false, KC_FLOW_EXIT);
  BuildOptionControls();
}

// ---- CInGameMenuScreen ----

ZQ::THolder<ZQ::IScreen> CInGameMenuScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CInGameMenuScreen());
}

CInGameMenuScreen::CInGameMenuScreen() {
  // Made before it joins the active screens: the top one is the play screen.
  if (const ZQ::THolder<ZQ::IScreen> top = ZQ::HGENS::GetGameManager()->GetTopScreen()) {
    // The name alone is kept, not the screen, so the menu does not hold the play screen. With no
    // screen on top it stays empty, which counts as not being the sale.
    m_openerName = top->GetName();
  }
}

void CInGameMenuScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  BuildControls();
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  // The flag works once: it hides "quit" for this menu and is reset, so the next menu shows the
  // button unless the flag is set again.
  if (properties->GetInt(kDisableFloorPlanProperty) != 0) {
    if (const ZQ::CControlHolder quit = GetControl("quit")) quit->SetVisible(false);
    properties->SetInt(kDisableFloorPlanProperty, 0);
  }
  BindControlHandlers();
}

void CInGameMenuScreen::BuildControls() {
  AddMenuItem("exit", "back", false, KC_FLOW_EXIT);
  // The flags leave out KC_FLOW_EXIT, since "_menu" is handled in OnCommand, and the menu has to
  // remain to hear the answer.
  AddMenuItem("quit", kLeaveCommand, false, kOverlayExitFlags);
  BuildOptionControls();
}

bool CInGameMenuScreen::UpdateIdle(const float& dt) {
  SyncFullScreenBox();
  // The exit waits for an update instead of being issued inside the question's closed event. The
  // flag is cleared first, so one "yes" leaves once.
  if (m_leaveConfirmed) {
    m_leaveConfirmed = false;
    // An opener named "SellScreen" gets "LeaveSell" set to 1, any other "SkipMiniGame". The
    // property is set before "back" is issued, ready for the screen that continues.
    ZQ::CGameProperties::GetInstance()->SetInt(
        m_openerName == kSellScreen ? kLeaveSellProperty : kSkipMiniGameProperty, 1);
    ExitWithCommand("back", KC_FLOW_EXIT);
  }
  return CMenuScreenAbstract::UpdateIdle(dt);
}

void CInGameMenuScreen::OnCommand(const std::string& command) {
  if (command != kLeaveCommand) return;
  // The mini game's mark is tested before the opener's name, so it wins if both apply. Where
  // neither does, the level is left with "menu" and no question.
  if (ZQ::CGameProperties::GetInstance()->GetInt(kWasMiniGameProperty) == 1) {
    AskMoneyLost();
  } else if (m_openerName == kSellScreen) {
    AskSaleExit();
  } else {
    ExitWithCommand("menu", KC_FLOW_EXIT);
  }
}

void CInGameMenuScreen::AskMoneyLost() { Ask(kMoneyLostKey); }
void CInGameMenuScreen::AskSaleExit() { Ask(kSaleExitKey); }

// Both questions share one answer handler, as the opener's name later decides which property a
// "yes" sets.
void CInGameMenuScreen::Ask(const char* questionKey) {
  AskConfirmation(*this, ZQ::HGENS::GetTextTable().GetText(questionKey),
                  ZQ::CreateDelegate(this, &CInGameMenuScreen::OnConfirmClosed));
}

void CInGameMenuScreen::OnConfirmClosed(ZQ::THolder<ZQ::IScreen> confirmation) {
  // Holds this menu until the handler returns, as closing the question below also ends the
  // subscription that led here.
  const ZQ::THolder<ZQ::IScreen> self(this);
  // The answer is copied before CloseConfirmation destroys the screen it comes from. A missing
  // screen gives an empty answer, which counts as a refusal.
  const std::string answer = confirmation ? confirmation->GetExitCommand() : std::string();
  CloseConfirmation();
  // Any other answer leaves the flag as it is, and the menu simply goes on.
  if (answer == "yes") m_leaveConfirmed = true;
}
