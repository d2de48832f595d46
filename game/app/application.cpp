/*
 * Brings the game up on top of the framework's base and answers the game manager's events while it
 * runs. Init keeps a fixed order: data files, event handlers, settings, screen registry, then the
 * first flow events. A screen command makes a flow step current in m_currentStep, and
 * OnScreenFinished later shows that step's target. Dialog results travel another way:
 * OnScreenCreated ties the handler stored under the screen's name in m_closeHandlers to its closed
 * event. Closing the window is turned into a command for the top screen.
 */
#include "game/app/application.h"

#include <cstdint>
#include <new>
#include <string>

#include "engine/hge.h"
#include "engine/message_box.h"
#include "framework/core/game_properties.h"
#include "framework/core/log.h"
#include "framework/core/start_settings.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/blob_reader.h"
#include "framework/services/screens/screen_abstract.h"
#include "game/app/placeholder_screen.h"
#include "game/core/data/data_checks.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/flow/cheat.h"
#include "game/core/flow/music_playlist.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/screens/choose_last_room_screen.h"
#include "game/screens/comics_screen.h"
#include "game/screens/confirm_screens.h"
#include "game/screens/decor_cards.h"
#include "game/screens/decor_floor_plan.h"
#include "game/screens/decor_screen.h"
#include "game/screens/info_screens.h"
#include "game/screens/intro_screen.h"
#include "game/screens/loading_screen.h"
#include "game/screens/main_menu_screen.h"
#include "game/screens/mini_screens.h"
#include "game/screens/option_screens.h"
#include "game/screens/pause_screen.h"
#include "game/screens/player_screens.h"
#include "game/screens/sell_screen.h"
#include "game/screens/sell_statistic_screen.h"
#include "game/screens/sort_floor_plan.h"
#include "game/screens/sort_result_screens.h"
#include "game/screens/sort_screen.h"
#include "game/screens/splash_screen.h"
#include "game/screens/table_screen.h"
#include "game/screens/tutorial_screen.h"

namespace {

// The table in RegisterScreens spells this name out again, and both must agree. Its underscore
// also keeps the dialog from being recorded as the previous screen.
constexpr const char* kConfirmExitScreen = "confirm_exit_screen";
constexpr const char* kMessageScreen = "message_screen";
constexpr const char* kYes = "yes";
// A store holds at least the defaults record and one player once set up.
constexpr std::size_t kSetUpPlayerCount = 2;
constexpr int kNoDataStyle = engine::MB_OK | engine::MB_ICONWARNING;

// The game's defaults of a first start.
constexpr int kDefaultMusicVolume = 20;
constexpr int kDefaultSoundVolume = 80;
constexpr float kDefaultAmbientVolume = 100.0f;
constexpr float kDefaultHints = 5.0f;
constexpr const char* kAmbientSoundProperty = "AmbientSound";
constexpr int kAmbientRepeats = 999;

using ScreenFactory = ZQ::THolder<ZQ::IScreen> (*)();

struct SScreenRow {
  const char* name;
  ScreenFactory create;
};

}  // namespace

CApplication::CApplication(HGE* hge) : ZQ::HGENS::CApplication(hge) {
  // The state takes a resource number in place of a name; it is never read.
  if (m_hge) {
    // The cast through uintptr_t first widens the int to pointer size: 101 becomes the address
    // 0x65, an integer resource as MAKEINTRESOURCE would build it.
    m_hge->System_SetStateString(
        HGE_ICON, reinterpret_cast<const char*>(static_cast<uintptr_t>(kIconResource)));
  }
}

CApplication::~CApplication() = default;

bool CApplication::Init() {
  // A step left from an earlier run could otherwise be shown by RunStartEvents: its call to
  // OnScreenFinished passes no screen, so the name check there cannot discard it.
  m_currentStep.reset();
  m_currentStepScreen.clear();
  if (!ZQ::HGENS::CApplication::Init()) return false;

  // One black frame while the data files load.
  if (m_hge && m_hge->Gfx_BeginScene(0)) {
    m_hge->Gfx_Clear(0);
    m_hge->Gfx_EndScene();
  }

  // Without game data there are no steps and no profile template: the first
  // frame would end the game and the next save would replace the player's
  // file with empty profiles.
  if (!LoadDataFiles()) {
    ZQ::HGENS::Log("No usable %s: the game cannot start", kGameDataFile);
    engine::MessageBox(std::string("The game data file \"") + kDataFolder + kGameDataFile +
                           "\" is missing or damaged. Please reinstall the game.",
                       ZQ::HGENS::g_Title, kNoDataStyle);
    return false;
  }

  GetCurrentPlayer();
  // Handlers come before LoadSettings because the saved profiles arrive through the load event.
  // The screens are registered before RunStartEvents, which may create the first one by name.
  RegisterConfirmScreens();
  RegisterEventHandlers();
  m_gameManager->LoadSettings();
  RegisterScreens();
  RunStartEvents();

  ZQ::AddDelegate(m_gameManager->GetCharInputEvent(), CCheatClass::MakeCharDelegate(GetCheat()));
  m_charDelegateAdded = true;
  return true;
}

// The events run without a screen, so only steps whose screen filter is the wildcard or empty can
// match. RunFlow merely makes a step with a target current, the last such step winning; the call
// to OnScreenFinished then shows it.
void CApplication::RunStartEvents() {
  // A store holding just the defaults record counts 1, which is below 2, so "def_settings" runs.
  // With one player added it counts 2 and this block is skipped.
  if (GetGameData().GetProfileStore().players.Size() < kSetUpPlayerCount) {
    RunFlow("def_settings", {});
    ApplyPlayerOptions();
  }
  RunFlow(GetLevelData().GetTestLevel().empty() ? "show_publisher" : "test_starting", {});
  OnScreenFinished({});
  if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) top->Activate();
}

// The delegate comes off before the base shuts down, while m_gameManager can still be reached. The
// flag skips the removal after an Init that failed early and on a second call.
void CApplication::Shutdown() {
  if (m_charDelegateAdded && m_gameManager) {
    ZQ::RemoveDelegate(m_gameManager->GetCharInputEvent(),
                       CCheatClass::MakeCharDelegate(GetCheat()));
    m_charDelegateAdded = false;
  }
  ZQ::HGENS::CApplication::Shutdown();
}

bool CApplication::Update(float ms) {
  GetMusicPlaylist().Update(ms);
  return GetCheat()->RunFrame(*this, ms);
}

bool CApplication::OnExit() { return OnCloseRequest(); }

bool CApplication::OnCloseRequest() {
  if (!m_gameManager) return false;
  const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen();
  if (!top || top->GetName() == kConfirmExitScreen) return false;
  top->ExitWithCommand("quit", ZQ::HGENS::KC_FLOW_EXIT);
  // ExitWithCommand runs the flow before it returns, so m_currentStep now tells whether a step
  // took "quit" up. A matching step whose target is "None" does not count, since it never becomes
  // current. OnScreenFinished answers an unclaimed "force_quit" by destroying all screens.
  if (!m_currentStep) top->ExitWithCommand("force_quit", ZQ::HGENS::KC_FLOW_EXIT);
  return false;
}

// The first folder whose file opens decides. If "Binary_2\gamedata.bin" opens but load refuses it,
// the result is false and "Binary\gamedata.bin" is not tried. The log line at the end is reached
// only when neither file opens.
template <class Load>
bool CApplication::LoadDataFile(const char* file, Load load) {
  const ZQ::THolder<ZQ::HGENS::CBlobReader> reader = ZQ::HGENS::CreateBlobReader();
  for (const char* folder : {kOverrideDataFolder, kDataFolder}) {
    const std::string path = std::string(folder) + file;
    if (reader->Open(path.c_str())) return load(*reader, path);
  }
  ZQ::HGENS::Log("Can't load %s", file);
  return false;
}

bool CApplication::LoadGameData() {
  return LoadDataFile(kGameDataFile, [](ZQ::CInputStream& in, const std::string& path) {
    return GetGameData().Load(in, path);
  });
}

bool CApplication::LoadLibraryData() {
  return LoadDataFile(kObjectLibraryFile, [](ZQ::CInputStream& in, const std::string& path) {
    return GetObjectLibrary().Load(in, path);
  });
}

bool CApplication::LoadLevelData() {
  return LoadDataFile(kLevelDataFile, [](ZQ::CInputStream& in, const std::string& path) {
    return GetLevelData().Load(in, path);
  });
}

// Each file is attempted whatever became of the others. LoadLevelData stands on the left of the &&
// for that reason: to the right of library it would be skipped after a refused library.
bool CApplication::LoadDataFiles() {
  const bool game = LoadGameData();
  const bool library = LoadLibraryData();
  // A refused library is logged already; each of its objects again would
  // hide that line.
  if (LoadLevelData() && library) LogObjectsWithoutRecords(GetLevelData(), GetObjectLibrary());
  return game;
}

// Saving first keeps the changes made since the last save, because LoadSettings reads the profiles
// back afterwards. The result of LoadGameData is not needed: on failure the old steps are still
// there and the start events run on them. The object library and the levels are not read again.
void CApplication::ReloadGameData() {
  m_gameManager->SaveSettings();
  LoadGameData();
  m_gameManager->LoadSettings();
  RunStartEvents();
}

void CApplication::RegisterEventHandlers() {
  ZQ::AddDelegate(m_gameManager->GetScreenCommandEvent(),
                  ZQ::CreateDelegate(this, &CApplication::OnScreenCommand));
  ZQ::AddDelegate(m_gameManager->GetScreenCreatedEvent(),
                  ZQ::CreateDelegate(this, &CApplication::OnScreenCreated));
  ZQ::AddDelegate(m_gameManager->GetScreenFinishedEvent(),
                  ZQ::CreateDelegate(this, &CApplication::OnScreenFinished));
  ZQ::AddDelegate(m_gameManager->GetLoadEvent(),
                  ZQ::CreateDelegate(this, &CApplication::OnLoadProfiles));
  ZQ::AddDelegate(m_gameManager->GetSaveEvent(),
                  ZQ::CreateDelegate(this, &CApplication::OnSaveProfiles));
  ZQ::AddDelegate(m_gameManager->GetDefaultSettingsEvent(),
                  ZQ::CreateDelegate(this, &CApplication::OnDefaultSettings));
}

// One row per screen name; a screen's own class replaces its placeholder.
void CApplication::RegisterScreens() {
  // A flow step's targetScreen is looked up by these names, so renaming a row cuts off the steps
  // that use it. Names may share a class: "confirm_exit_screen" and "ConfirmScreen" both create
  // CConfirmScreen, but only the first is tied to OnConfirmExitResult.
  const SScreenRow rows[] = {
      {"ChooseLastDecorRoomScreen", &CChooseLastDecorRoomScreen::Create},
      {"ComicsScreen", &CComicsScreen::Create},
      {"confirm_exit_screen", &CConfirmScreen::Create},
      {"DecorBluePrintScreen", &CDecorBluePrintScreen::Create},
      {"FlyPlanScreen", &CFlyPlanScreen::Create},
      {"DecorScreen", &CDecorScreen::Create},
      {"InGameMenuScreen", &CInGameMenuScreen::Create},
      {"LoadingScreen", &CLoadingScreen::Create},
      {"MainMenuScreen", &CMainMenuScreen::Create},
      {"MiniScreen", &CMiniGameScreen::Create},
      {"MiniStatisticScreen", &CMiniStatisticScreen::Create},
      {"NewPlayerScreen", &CNewPlayerScreen::Create},
      {"NewspaperScreen", &CIntroScreen::Create},
      {"OptionsScreen", &COptionsScreen::Create},
      {"PauseScreen", &CPauseScreen::Create},
      {"ProfileScreen", &CChangePlayerScreen::Create},
      // Replaces the framework's screen of that name.
      {"PublisherScreen", &CIntroScreen::Create},
      {"SplashScreen", &CSplashScreen::Create},
      {"SellScreen", &CSellScreen::Create},
      {"SellStatisticScreen", &CSellStatisticScreen::Create},
      {"SortBluePrintScreen", &CSortBluePrintScreen::Create},
      {"SortCongratulationScreen", &CSortCongratulationScreen::Create},
      {"SortFailScreen", &CSortFailScreen::Create},
      {"SortScreen", &CSortScreen::Create},
      {"TutorialScreen", &CTutorialScreen::Create},
      {"HelpScreen", &CHelpScreen::Create},
      {"ConfirmExitSortScreen", &CConfirmExitSortScreen::Create},
      {"ConfirmScreen", &CConfirmScreen::Create},
      {"WarningScreen", &CWarningScreen::Create},
      {"CreditsScreen", &CCreditsScreen::Create},
      {"DecorGoalScreen", &CDecorGoalScreen::Create},
      {"DecorCompleteScreen", &CDecorCompleteScreen::Create},
      {"TableScreen", &CTableScreen::Create},
  };
  for (const SScreenRow& row : rows) m_gameManager->RegisterScreen(row.name, row.create);
}

void CApplication::RegisterConfirmScreens() {
  AddScreenResultHandler(kConfirmExitScreen,
                         ZQ::CreateDelegate(this, &CApplication::OnConfirmExitResult));
  AddScreenResultHandler(ZQ::HGENS::CScreenAbstract::kConfirmScreenName,
                         ZQ::CreateDelegate(this, &CApplication::OnMessageClosed));
  AddScreenResultHandler(kMessageScreen, ZQ::CreateDelegate(this, &CApplication::OnMessageClosed));
}

// Holds one handler per name; a second one for the same name replaces the first. It reaches only
// screens created afterwards, since the lookup happens in OnScreenCreated.
void CApplication::AddScreenResultHandler(const std::string& name,
                                          ZQ::THolder<ZQ::CScreenDelegate> handler) {
  m_closeHandlers[name] = std::move(handler);
}

void CApplication::OnScreenCreated(ZQ::THolder<ZQ::IScreen> screen) {
  if (!screen) return;
  const auto found = m_closeHandlers.find(screen->GetName());
  if (found != m_closeHandlers.end()) ZQ::AddDelegate(screen->GetClosedEvent(), found->second);
}

// A command other than "yes", or a null screen, only removes the dialog and leaves the other
// screens in place.
void CApplication::OnConfirmExitResult(ZQ::THolder<ZQ::IScreen> screen) {
  if (screen && screen->GetExitCommand() == kYes) {
    m_gameManager->DestroyAllScreens();
  } else {
    m_gameManager->DestroyScreen(kConfirmExitScreen);
  }
}

void CApplication::OnMessageClosed(ZQ::THolder<ZQ::IScreen> screen) {
  if (!screen) return;
  const std::string name = screen->GetName();
  // The screen may be gone by now, for instance after a flow step that replaced all screens, so it
  // is removed only if the manager still knows it.
  if (m_gameManager->GetScreen(name)) m_gameManager->DestroyScreen(name);
}

void CApplication::OnSaveProfiles(ZQ::THolder<ZQ::IDataOutputStream> out) {
  if (out) WriteProfilePart(*out);
}

void CApplication::OnLoadProfiles(ZQ::THolder<ZQ::IDataInputStream> in) {
  if (!in || ReadProfilePart(*in) != EProfilePartResult::Loaded) OnDefaultSettings();
}

void CApplication::OnDefaultSettings() {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  properties->SetInt("MusicVolume", kDefaultMusicVolume);
  CPlayerRecord& player = GetCurrentPlayer();
  player.GetNumVar(PNV_TUTORIALS) = 1.0f;
  player.GetNumVar(PNV_FULL_SCREEN) = 1.0f;
  ZQ::HGENS::CMusic::GetInstance()->ApplyVolume();
  properties->SetInt("SoundVolume", kDefaultSoundVolume);
  // Taken back from the properties, not from the constants, so that the player's record agrees
  // with what they hold: 20 becomes 20.0f.
  player.GetNumVar(PNV_MUSIC_VOLUME) = static_cast<float>(properties->GetInt("MusicVolume"));
  player.GetNumVar(PNV_SOUND_VOLUME) = static_cast<float>(properties->GetInt("SoundVolume"));
  player.GetNumVar(PNV_AMBIENT_VOLUME) = kDefaultAmbientVolume;
  player.GetNumVar(PNV_HINTS) = kDefaultHints;

  // Without a name there is nothing to stop or play.
  const std::string ambient = WideToNarrow(properties->GetString(kAmbientSoundProperty));
  if (ambient.empty()) return;
  const ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::GetInstance();
  // This method also runs when a profile cannot be read, so the sound may be playing already;
  // stopping it first avoids two copies at once.
  sound->Stop(ambient);
  sound->Play(ambient, kAmbientRepeats, 0.0f, 0.0f, 0.0f,
              ZQ::TruncateToInt(player.GetNumVar(PNV_AMBIENT_VOLUME)));
}

// Gives null instead of throwing when there is no memory for the object, so the caller has to test
// the result. The new object still needs Init.
ZQ::HGENS::CApplication* CreateApplication(HGE* hge) {
  return new (std::nothrow) CApplication(hge);
}
