// The game's application: the framework's application base plus the game's
// start-up (data files, event handlers, profiles, the screen registry, the
// first flow events), its frame (music playlist, cheat keys), the close
// request, and the flow runner that leads from screen to screen by the steps
// of the game data (flow_runner.cpp). The only code that names the screen
// factories.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/core/delegates.h"
#include "framework/services/resources/data_stream.h"
#include "framework/services/screens/screen.h"
#include "framework/shell/application.h"

class HGE;
struct CGameFlowStep;

class CApplication : public ZQ::HGENS::CApplication {
 public:
  // The program's icon resource.
  static constexpr int kIconResource = 101;
  // Flow walks nested through screen commands (string variable 15) stop
  // here, so a cycle in the data ends instead of overflowing the stack.
  static constexpr int kMaxFlowNesting = 8;
  // The folders of the game data files: the first overrides the second
  // file by file.
  static constexpr const char* kOverrideDataFolder = "Binary_2\\";
  static constexpr const char* kDataFolder = "Binary\\";

  explicit CApplication(HGE* hge);
  ~CApplication() override;

  // False when the framework cannot start or no usable "gamedata.bin" is
  // found (then one message box says so and "Setting" stays untouched).
  bool Init() override;
  void Shutdown() override;
  bool Update(float ms) override;
  // The engine's exit question goes to the close request.
  bool OnExit() override;

  // Never lets the window close: the top screen is asked to "quit", and,
  // when no flow step took that up, to "force_quit".
  bool OnCloseRequest();

  // Data files, each from kOverrideDataFolder when there, else kDataFolder.
  // False when the file was in neither or its reader refused it; the store
  // then keeps what it held. LoadDataFiles loads all three and gives the
  // game data's answer, without which nothing can start.
  bool LoadDataFiles();
  bool LoadGameData();
  bool LoadLibraryData();
  bool LoadLevelData();
  // Saves the profiles, reads "gamedata.bin" anew (the current data stays
  // when it cannot), loads the profiles back and runs the start-up events.
  void ReloadGameData();

  void RegisterEventHandlers();
  void RegisterScreens();
  void RegisterConfirmScreens();
  void AddScreenResultHandler(const std::string& name, ZQ::THolder<ZQ::CScreenDelegate> handler);

  void OnScreenCreated(ZQ::THolder<ZQ::IScreen> screen);
  void OnConfirmExitResult(ZQ::THolder<ZQ::IScreen> screen);
  void OnMessageClosed(ZQ::THolder<ZQ::IScreen> screen);
  void OnSaveProfiles(ZQ::THolder<ZQ::IDataOutputStream> out);
  // A part that is missing, damaged or of another data version gives the
  // game's defaults.
  void OnLoadProfiles(ZQ::THolder<ZQ::IDataInputStream> in);
  void OnDefaultSettings();

  // The flow (flow_runner.cpp). RunFlow walks every step in file order and
  // applies those whose filters and conditions match; an empty event stands
  // for the screen's exit command.
  void RunFlow(const std::string& event, ZQ::THolder<ZQ::IScreen> screen);
  void OnScreenCommand(ZQ::THolder<ZQ::IScreen> screen);
  void ApplyFlowStep(const ZQ::THolder<ZQ::IScreen>& screen, std::size_t stepIndex);
  // Shows the current step's target, or handles the screen's own result.
  void OnScreenFinished(ZQ::THolder<ZQ::IScreen> screen);
  // Ends every screen and shows `target`; with `fade`, the old screen's
  // scene fades out over it.
  void ShowScreen(const ZQ::THolder<ZQ::IScreen>& old, const std::string& target,
                  const std::string& layout, bool fade);

  // The last screen that finished with a flow step current (names with '_'
  // never count).
  const std::string& GetPreviousScreen() const { return m_previousScreen; }
  // The step a command made current, until a screen finishes; null for none.
  const CGameFlowStep* GetCurrentStep() const;

 private:
  // Start-up and reload alike: "def_settings" for a store of fewer than two
  // records, then "test_starting" or "show_publisher", and the first screen.
  void RunStartEvents();
  // `file` from the override folder, else the data folder, into `load`.
  template <class Load>
  bool LoadDataFile(const char* file, Load load);

  std::unordered_map<std::string, ZQ::THolder<ZQ::CScreenDelegate>> m_closeHandlers;
  std::string m_previousScreen;
  std::string m_currentStepScreen;
  // An index into the game data's steps: a reload replaces the list.
  std::optional<std::size_t> m_currentStep;
  int m_flowDepth = 0;
  bool m_charDelegateAdded = false;
};

// The factory the start-up road calls once the engine has been initiated.
ZQ::HGENS::CApplication* CreateApplication(HGE* hge);
