/*
 * Runs the shell's side of the engine loop. FrameFunc drains the input queue before the
 * application updates, so a frame's input reaches that same frame's update. A focus gain resets
 * the fit scales and, in windowed mode, arms the delayed fit that FrameFunc counts down. Key bits,
 * scales and pending flags live in Shell() and carry over between frames. Typed text takes another
 * road, from the window hook straight to the game manager.
 */
#include "framework/shell/frame.h"

#include <string>

#include "engine/hge.h"
#include "engine/message_box.h"
#include "engine/window.h"
#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/screen_transform.h"
#include "framework/core/start_settings.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "framework/shell/application.h"
#include "framework/shell/shell_state.h"
#include "framework/shell/system_check.h"
#include "platform/process.h"

namespace ZQ::HGENS {

namespace {

// System-modal, question icon, OK and Cancel.
constexpr int kRestartStyle = 0x1021;

// The restart starts our own executable; the program path only tells that
// the program was started with one.
std::string OwnExecutable(const std::string& programPath) {
  // Both slash styles count, so "bin/game" gives "game". The name is joined to the module
  // directory as it is, which therefore has to end with a separator.
  const size_t slash = programPath.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
  return GetModuleDirectory() + name;
}

void HandleInputEvent(HGE* hge, CKeyset& keys, const hgeInputEvent& event) {
  // The key table and the map have 256 entries.
  if (event.key < 0 || event.key > 255) return;
  SShellState& shell = Shell();
  const bool altHeld = hge->Input_GetKeyState(HGEK_ALT);
  const size_t key = static_cast<size_t>(event.key);
  const int gameKey = shell.keyMap[key];
  switch (event.type) {
    case INPUT_KEYDOWN:
    case INPUT_MBUTTONDOWN:
      // With Alt held the press is dropped before its bit is set, so no pressed state is left
      // behind.
      if (altHeld) return;
      // Only the first key-down changes the pressed state; a repeat skips this but still fires
      // KeyDownEvent.
      if (!shell.keyState[key]) {
        shell.keyState.set(key);
        keys.SetPressed(gameKey, true);
      }
      InvokeValueDelegates(keys.KeyDownEvent, gameKey);
      break;
    case INPUT_KEYUP:
    case INPUT_MBUTTONUP:
      // A release under Alt still clears the key, so its next press counts.
      if (shell.keyState[key]) {
        shell.keyState.reset(key);
        keys.SetPressed(gameKey, false);
      }
      if (altHeld) return;
      InvokeValueDelegates(keys.KeyUpEvent, gameKey);
      break;
    default: break;
  }
}

class CShellWindowHook final : public hgeWindowHook {
 public:
  void onChar(char16_t unit) override { GetGameManager()->FireCharInput(unit); }
  void onMoveSizeStart() override {
    GetGameManager()->FireWindowInactive();
    engine::DebugOutput("Enter size mode\n");
  }
  void onMoveSizeEnd() override {
    GetGameManager()->FireWindowActive();
    engine::DebugOutput("Exit size mode\n");
  }
};

// The cursor in the game's units: the client position divided by the
// screen transform's and the window fit's scales.
void UpdateMouse(const SShellState& shell) {
  float clientX = 0.0f;
  float clientY = 0.0f;
  if (engine::GetCursorClientPos(clientX, clientY)) {
    // With a transform scale of 1 and a fit of 800 / 1024 = 0.78125, client x 400 becomes 512 in
    // game units.
    CMouse::GetInstance()->Set(clientX / (g_ScreenTransform.hscale * shell.fitScaleX),
                               clientY / (g_ScreenTransform.vscale * shell.fitScaleY));
  }
}

}  // namespace

bool FrameFunc() {
  const CEngineRef hge;
  SShellState& shell = Shell();

  UpdateMouse(shell);

  // The switch waits for the first frame in which both keys are up again.
  const bool alt = hge->Input_GetKeyState(HGEK_ALT);
  const bool enter = hge->Input_GetKeyState(HGEK_ENTER);
  const bool ctrl = hge->Input_GetKeyState(HGEK_CTRL);
  // Tested before the flag is set further down, so the switch falls in a later frame than the key
  // press.
  if (shell.altEnterPending && !alt && !enter) {
    shell.altEnterPending = false;
    hge->System_SetStateBool(HGE_WINDOWED, !hge->System_GetStateBool(HGE_WINDOWED));
    if (CApplication* app = CApplication::GetInstance()) app->OnWindowModeChanged();
    // The same pointer lies elsewhere in the new mode's picture.
    UpdateMouse(shell);
  }
  if (!ctrl && alt && enter) shell.altEnterPending = true;

  if (shell.fitPending) {
    // The old value is compared, so a countdown of 3 passes three frames and fits in the fourth.
    if (shell.fitCountdown-- == 0) {
      shell.fitPending = false;
      FitWindow();
    }
  }

  hge->Input_GetChar();  // typed text comes through the window hook

  {
    const THolder<CKeyset> keys = CKeyset::GetInstance();
    hgeInputEvent event{};
    while (hge->Input_GetEvent(&event)) {
      HandleInputEvent(hge.Get(), *keys, event);
      // Cleared so that no field of the last event carries over into the next.
      event = hgeInputEvent{};
    }
  }

  // The engine's delta is in seconds; 0.016 becomes 16 ms.
  const float ms = hge->Timer_GetDelta() * 1000.0f;
  CApplication* app = CApplication::GetInstance();
  const bool keepRunning = app != nullptr && app->Update(ms);
  // The meaning flips here: the application returns true to go on, the engine takes true as the
  // end. Having no application also ends the loop.
  return !keepRunning;
}

bool ExitFunc() {
  CApplication* app = CApplication::GetInstance();
  return app == nullptr || app->OnExit();
}

bool FocusLostFunc() {
  engine::DebugOutput("LostFocus\n");
  GetMusic()->Pause("");
  CGameSound::GetInstance()->PauseAll();
  GetGameManager()->FireWindowInactive();
  return false;
}

bool FocusGainFunc() {
  const CEngineRef hge;
  SShellState& shell = Shell();
  engine::DebugOutput("Gain focus\n");

  const int depth = engine::DesktopColorDepth();
  if (depth != shell.desktopColorDepth && hge->System_GetStateBool(HGE_WINDOWED)) {
    // Stored before asking, so the same change does not raise the question again at the next focus
    // gain.
    shell.desktopColorDepth = depth;
    const int answer = engine::MessageBox("The game must restart for these changes to take effect",
                                          g_Title, kRestartStyle);
    if (answer == engine::IDOK && !shell.programPath.empty()) {
      // The new process must not find our lock.
      ReleaseSingleInstance();
      // Saved before the launch, so the new process can start from the current settings.
      GetGameManager()->SaveSettings();
      hge->System_Launch(OwnExecutable(shell.programPath).c_str());
    }
    // Either way the running game ends with the next frame.
    GetGameManager()->DestroyAllScreens();
  }

  // Until the delayed fit has run, the mouse is converted without any fit scale.
  shell.fitScaleX = 1.0f;
  shell.fitScaleY = 1.0f;
  if (hge->System_GetStateBool(HGE_WINDOWED)) {
    shell.fitPending = true;
    shell.fitCountdown = 3;
  }

  hge->Gfx_SetTextureAddress(HGE_TEXADDRESS_CLAMP);

  GetMusic()->Resume("");
  CGameSound::GetInstance()->ResumeAll();
  GetGameManager()->FireWindowActive();
  return false;
}

void FitWindow() {
  if (!CEngineRef()->System_GetStateBool(HGE_WINDOWED)) return;

  SShellState& shell = Shell();
  const THolder<CGameProperties> props = CGameProperties::GetInstance();
  const int desktopHeight = engine::DesktopHeight();
  int clientWidth = 0;
  int clientHeight = 0;
  if (!engine::GetClientSize(clientWidth, clientHeight)) return;
  // A window already at the application's width is left alone, and so are the scales. After a fit
  // to 800 for a 1024-wide application, the stored width differs and the fit is done again.
  if (desktopHeight >= 768 && shell.clientWidth == props->ScreenWidth &&
      clientWidth >= props->ScreenWidth) {
    return;
  }
  const bool tall = desktopHeight >= 768;
  engine::SetClientSize(tall ? 800 : 640, tall ? 600 : 480);
  // Measured again, because the scales must follow the size the window really got, not the one
  // requested.
  if (!engine::GetClientSize(clientWidth, clientHeight)) return;
  shell.clientWidth = clientWidth;
  // Keeps the divisions below away from a zero size.
  if (props->ScreenWidth > 0 && props->ScreenHeight > 0) {
    shell.fitScaleX = static_cast<float>(clientWidth) / static_cast<float>(props->ScreenWidth);
    shell.fitScaleY = static_cast<float>(clientHeight) / static_cast<float>(props->ScreenHeight);
  }
}

void ResizeKeyState() { Shell().keyState.reset(); }

void InstallWindowHook(HGE* hge) {
  // Static, because the engine is handed its address and calls it long after this function
  // returns.
  static CShellWindowHook hook;
  hge->System_SetWindowHook(&hook);
}

}  // namespace ZQ::HGENS
