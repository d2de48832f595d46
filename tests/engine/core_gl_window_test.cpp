// The engine on a real SDL window (the offscreen driver in tests): SDL
// events through the pump, the window handle, capture of chosen frames.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <vector>

#include "engine/config.h"
#include "tests/support/engine/headless_engine.h"

namespace {

// Runs the engine with its headless mode off, pushes made-up SDL events from inside the frame
// callback and checks what the engine makes of them in later frames. glOptions holds the shared
// setup and leaves initiate to the test, so state functions and config fields can be set before
// it. The engine callbacks are plain functions without captures, so they count their calls in
// globals that a test zeroes before start. A stepMs above zero gives a fixed step, while the tests
// that need the real clock set it to 0.
int exitCalls = 0;
// Returning false refuses the close, so frame 3 still runs after the request pushed in frame 2.
bool onExit() {
  ++exitCalls;
  return false;
}
int lostCalls = 0;
bool onLost() {
  ++lostCalls;
  return false;
}

// The event starts zeroed and its modifier bits stay zero, so an Alt flag seen later comes from
// the pushed Alt key-down and not from this event. SDL_PushEvent copies the event, so a local is
// enough.
void pushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = keycode;
  SDL_PushEvent(&event);
}

// Also called from a second thread in the focus gain test, which SDL_PushEvent allows.
void pushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

// Collects UTF-16 units one call at a time, so a character beyond U+FFFF shows up as two.
class HookUnits : public hgeWindowHook {
 public:
  void onChar(char16_t unit) override { units.push_back(unit); }
  std::u16string units;
};

testsupport::HeadlessOptions glOptions(long frames) {
  testsupport::HeadlessOptions options;
  options.headless = false;
  options.stepMs = 10.0;
  options.frames = frames;
  options.audio = engine::AudioMode::Off;
  options.initiate = false;
  return options;
}

TEST(CoreGlWindow, SdlEventsReachTheQueueTheKeyTableAndTheHook) {
  testsupport::HeadlessEngine run(glOptions(4));
  HGE* hge = run.hge();
  hge->System_SetStateFunc(HGE_EXITFUNC, onExit);
  hge->System_SetStateInt(HGE_FPS, -1);  // ignored: a fixed step never waits
  ASSERT_TRUE(run.initiate()) << hge->System_GetErrorMessage();
  EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), static_cast<void*>(SDL_GL_GetCurrentWindow()));
  // Two null pointers would pass the comparison above as well.
  ASSERT_NE(hge->System_GetStateHwnd(HGE_HWND), nullptr);

  HookUnits hook;
  hge->System_SetWindowHook(&hook);
  exitCalls = 0;
  std::map<long, std::vector<hgeInputEvent>> seen;
  std::map<long, bool> altHeld;
  run.start([&](long frame) {
    hgeInputEvent event{};
    while (hge->Input_GetEvent(&event)) seen[frame].push_back(event);
    altHeld[frame] = hge->Input_GetKeyState(0x12);
    // The queue was drained before this point, so what is pushed in one frame is read in the next:
    // the events of frame 1 land in seen[2], those of frame 2 in seen[3].
    if (frame == 1) {
      pushKey(SDL_KEYDOWN, SDL_SCANCODE_RALT, SDLK_RALT);
      pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
      pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true);
      pushKey(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK);  // no code: no event
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      SDL_strlcpy(text.text.text, "\xF0\x9F\x98\x80", sizeof text.text.text);
      SDL_PushEvent(&text);
    } else if (frame == 2) {
      pushKey(SDL_KEYUP, SDL_SCANCODE_RALT, SDLK_RALT);
      pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }
    return false;
  });
  // The hook is declared after run and so destroyed before it; clearing it here keeps the engine
  // from holding a pointer to a dead object.
  hge->System_SetWindowHook(nullptr);

  // Five events were pushed in frame 1: Caps Lock gives none here and the text goes to the hook,
  // which leaves Alt and the two Backspaces.
  ASSERT_EQ(seen[2].size(), 3u);
  EXPECT_EQ(seen[2][0].key, 0x12);
  EXPECT_EQ(seen[2][1].key, 0x08);
  EXPECT_EQ(seen[2][1].flags & HGEINP_REPEAT, 0);
  EXPECT_EQ(seen[2][1].flags & HGEINP_ALT, HGEINP_ALT);
  EXPECT_NE(seen[2][2].flags & HGEINP_REPEAT, 0);
  EXPECT_TRUE(altHeld[2]);
  ASSERT_EQ(seen[3].size(), 1u);
  EXPECT_EQ(seen[3][0].type, INPUT_KEYUP);
  EXPECT_FALSE(altHeld[3]);
  // Both Backspace presses arrive as 0x08. The four UTF-8 bytes are U+1F600, split into a
  // surrogate pair: 0xF600 above 0x10000 gives 0xD800 + 0x3D and 0xDC00 + 0x200.
  EXPECT_EQ(hook.units, (std::u16string{0x08, 0x08, 0xD83D, 0xDE00}));
  EXPECT_EQ(exitCalls, 1);  // once per close request, and false kept the loop going
  // A frame gets a key in this map when an event was read in it, so a last key of 3 means that the
  // close request queued no input event.
  EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST(CoreGlWindow, FocusLossInAFixedStepRunNeverWaits) {
  testsupport::HeadlessEngine run(glOptions(3));
  run.hge()->System_SetStateFunc(HGE_FOCUSLOSTFUNC, onLost);
  ASSERT_TRUE(run.initiate()) << run.hge()->System_GetErrorMessage();
  lostCalls = 0;
  std::vector<long> frames;
  run.start([&](long frame) {
    frames.push_back(frame);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    return false;
  });
  // The limit is 3 frames, but the focus loss pushed in frame 1 keeps the callback from running
  // again, and start returns without any focus gain.
  EXPECT_EQ(frames, std::vector<long>{1});
  EXPECT_EQ(lostCalls, 1);
}

TEST(CoreGlWindow, CapturesTheChosenFrames) {
  testsupport::TempDir out;
  testsupport::HeadlessEngine run(glOptions(3));
  engine::config().captureFolder = out.file("shots");
  // Frame 1 draws the same picture but is not listed, so its file must be missing.
  engine::config().captureFrames = {2};
  ASSERT_TRUE(run.initiate()) << run.hge()->System_GetErrorMessage();
  HGE* hge = run.hge();
  run.start([&](long) {
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(0xFF336699);
    hge->Gfx_EndScene();
    return false;
  });
  EXPECT_TRUE(std::filesystem::exists(out.file("shots/frame2.png")));
  EXPECT_FALSE(std::filesystem::exists(out.file("shots/frame1.png")));
}

}  // namespace

#include <thread>

namespace {

int gainCalls = 0;
bool onGain() {
  ++gainCalls;
  return false;
}

TEST(CoreGlWindow, RealClockStartsAtZero) {
  testsupport::HeadlessOptions options = glOptions(2);
  options.stepMs = 0.0;
  testsupport::HeadlessEngine run(options);
  ASSERT_TRUE(run.initiate()) << run.hge()->System_GetErrorMessage();
  std::vector<float> deltas;
  run.start([&](long) {
    deltas.push_back(run.hge()->Timer_GetDelta());
    return false;
  });
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_EQ(deltas[0], 0.0f);
  // Two frames may fall within the same clock tick, so a zero is allowed here.
  EXPECT_GE(deltas[1], 0.0f);
}

TEST(CoreGlWindow, SuspendedRealClockRunWaitsForFocusGain) {
  testsupport::HeadlessOptions options = glOptions(3);
  options.stepMs = 0.0;
  testsupport::HeadlessEngine run(options);
  run.hge()->System_SetStateFunc(HGE_FOCUSLOSTFUNC, onLost);
  run.hge()->System_SetStateFunc(HGE_FOCUSGAINFUNC, onGain);
  ASSERT_TRUE(run.initiate()) << run.hge()->System_GetErrorMessage();
  // Zeroed after initiate, so that focus changes while the window opens are not counted.
  lostCalls = gainCalls = 0;
  std::vector<std::pair<long, int>> frames;  // frame, focus gains seen by then
  // Declared outside the callback because it must outlive it: destroying a thread that was not
  // joined ends the process.
  std::thread later;
  run.start([&](long frame) {
    frames.emplace_back(frame, gainCalls);
    if (frame == 1) {
      pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      // The loop is held up while it waits for the focus, so the gain has to come from another
      // thread.
      later = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      });
    }
    return false;
  });
  later.join();
  // Frame 2 waited for the focus instead of being skipped.
  EXPECT_EQ(frames, (std::vector<std::pair<long, int>>{{1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(lostCalls, 1);
}

}  // namespace
