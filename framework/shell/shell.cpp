#include "framework/shell/shell.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/hge.h"
#include "engine/message_box.h"
#include "framework/core/accessors.h"
#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/core/start_settings.h"
#include "framework/core/utf.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_script.h"
#include "framework/shell/application.h"
#include "framework/shell/command_line.h"
#include "framework/shell/crash_dump.h"
#include "framework/shell/frame.h"
#include "framework/shell/shell_state.h"
#include "framework/shell/system_check.h"
#include "platform/crash_handler.h"
#include "platform/process.h"

namespace ZQ::HGENS {

namespace {

constexpr int kRefusalStyle = 0x1030;
// The exit status when the engine could not start, and of a "/cr" that
// wrote no compiled form.
constexpr int kStartFailed = 1;
constexpr int kToolFailed = 1;
// The longest test-level text that is kept; a longer one is stored empty.
constexpr size_t kMaxTestLevelUnits = 511;

struct SMode {
  int width, height;
};
constexpr SMode kModes[] = {{640, 480}, {800, 600}, {1024, 768}};

// The engine states of the start-up settings, in the order they are set.
void ConfigureEngine(HGE* hge) {
  hge->System_SetStateFunc(HGE_FRAMEFUNC, FrameFunc);
  hge->System_SetStateString(HGE_TITLE, g_Title.c_str());
  hge->System_SetStateBool(HGE_WINDOWED, g_Windowed);
  hge->System_SetStateFunc(HGE_FOCUSGAINFUNC, FocusGainFunc);
  hge->System_SetStateFunc(HGE_FOCUSLOSTFUNC, FocusLostFunc);
  hge->System_SetStateFunc(HGE_EXITFUNC, ExitFunc);
  hge->System_SetStateBool(HGE_RESERVED18, true);
  hge->System_SetStateInt(HGE_RESERVED20, 0);
  hge->System_SetStateInt(HGE_RESERVED21, 0);
}

void StoreTestLevel(int argc, const char* const* argv) {
  if (argc < 2) return;
  const std::string text = platform::JoinCommandLine(argc - 1, argv + 1);
  if (text.empty()) return;
  std::u16string wide = Utf8ToUtf16(text);
  if (wide.size() > kMaxTestLevelUnits) wide.clear();
  GetGameProperties()->Value("TestLevelFromLevelEditor") = wide;
}

void ApplyResolutionMode(HGE* hge) {
  if (g_ResolutionMode < 0 || g_ResolutionMode > 2) return;
  const SMode mode = kModes[g_ResolutionMode];
  hge->System_SetStateInt(HGE_SCREENWIDTH, mode.width);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, mode.height);
  const THolder<CGameProperties> props = GetGameProperties();
  props->ScreenWidth = mode.width;
  props->ScreenHeight = mode.height;
  Shell().clientWidth = mode.width;
}

// From the factory to the end of the loop.
void RunApplication(HGE* hge) {
  std::unique_ptr<CApplication> created(g_CreateApplication ? g_CreateApplication(hge) : nullptr);
  CApplication::SetInstance(created);
  CApplication* app = CApplication::GetInstance();
  if (!app) return;  // nothing to run: the engine still shuts down
  if (app->Init()) hge->System_Start();
  app->Shutdown();
}

}  // namespace

int FrameRateState(int frameRate) {
  if (frameRate > 0) return 1000 / frameRate;
  return frameRate == 0 ? 0 : -1;
}

int ShellMain(int argc, const char* const* argv) {
  // Started only to try a build of a resource script: nothing else is done.
  if (const std::optional<int> trial = CResourceReader::RunTrialIfAsked()) return *trial;
  SShellState& shell = Shell();
  // Raising the priority needs privileges here, so it is skipped.

  shell.crashDumpName = u"Mar 30 2009";
  // Started by a crashed instance only to show its message.
  if (const std::string message = platform::CrashMessageOfParent(); !message.empty()) {
    ShowCrashMessage(message);
    return 0;
  }
  InstallCrashDumpHandler();

  CCommandLine commandLine(platform::JoinCommandLine(argc, argv));
  commandLine.Split();
  if (commandLine.Count() >= 4 && commandLine.Arg(1) == "/cr") {
    return CompileResourceScript(commandLine.Arg(2), commandLine.Arg(3)) ? 0 : kToolFailed;
  }
  if (commandLine.Count() >= 1) shell.programPath = commandLine.Arg(0);

  if (!CheckSystem()) return 0;
  if (!AcquireSingleInstance()) {
    // Ends without a message box, yet whoever started it learns why.
    std::fprintf(stderr, "Another instance of %s is running\n", g_Title.c_str());
    return 0;
  }

  const std::string moduleDirectory = GetModuleDirectory();
  int status = 0;

  {
    const CEngineRef hge;
    ConfigureEngine(hge.Get());
    StoreTestLevel(argc, argv);
    ApplyResolutionMode(hge.Get());
    hge->System_SetStateInt(HGE_FPS, FrameRateState(g_FrameRate));
    hge->System_SetStateBool(HGE_HIDEMOUSE, false);

    if (!hge->System_Initiate()) {
      const char* message = hge->System_GetErrorMessage();
      engine::MessageBox(message ? message : "", g_Title, kRefusalStyle);
      // A game that could not start is a failure to whoever started it.
      status = kStartFailed;
    } else {
      FocusGainFunc();
      ResizeKeyState();
      FillVirtualKeyMap(shell.keyMap);
      hge->Resource_AttachPack((moduleDirectory + "resource.dat").c_str(), nullptr);
      RunApplication(hge.Get());
      hge->System_SetWindowHook(nullptr);
    }

    hge->System_Shutdown();
  }
  shell.crashDumpName.clear();
  // The application goes last; its destructor gives the lock back.
  shell.application.reset();
  return status;
}

}  // namespace ZQ::HGENS
