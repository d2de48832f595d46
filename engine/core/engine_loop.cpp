// The frame loop and the event pump.
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/headless/recorder.h"
#include "engine/headless/script.h"
#include "engine/input/text_units.h"
#include "platform/folders.h"

namespace engine::core {
namespace {

// Translates SDL's modifier bits into the engine's own. Shift, Ctrl and Alt are left out, as only
// the three lock keys are reported this way.
int lockFlags(Uint16 mod) {
  int flags = 0;
  if (mod & KMOD_CAPS) flags |= HGEINP_CAPSLOCK;
  if (mod & KMOD_SCROLL) flags |= HGEINP_SCROLLLOCK;
  if (mod & KMOD_NUM) flags |= HGEINP_NUMLOCK;
  return flags;
}

// The cap used when vsync was asked for but the driver refuses it.
constexpr double kVsyncFallbackMs = 1000.0 / 60.0;

}  // namespace

// Called at the end of System_Initiate and whenever HGE_FPS changes. The refusal flag is cleared
// first, or an earlier refusal would outlast a change of setting and still slow frames in pace.
void Engine::applyFrameRate() {
  if (!graphics_) return;
  vsyncRefused_ = false;
  // Runs on a fixed clock never wait for the display.
  if (config().fixedClock()) {
    graphics_->setVsync(false);
    return;
  }
  if (states_.getInt(HGE_FPS) < 0) {
    // A negative HGE_FPS asks for display sync. If the driver refuses, pace holds frames to 1000 /
    // 60, about 16.7 ms, instead of letting them run freely.
    vsyncRefused_ = !graphics_->setVsync(true);
  } else {
    graphics_->setVsync(false);
  }
}

// The raw pointer position is stored first, so the outputs are filled even when there is no
// graphics backend to convert it.
void Engine::clientCursor(float& x, float& y) {
  x = input_.mouseX();
  y = input_.mouseY();
  if (graphics_) graphics_->windowToClient(input_.mouseX(), input_.mouseY(), x, y);
}

bool Engine::System_Start() {
  if (!initiated_) {
    error_ = "System_Start: System_Initiate was not called";
    return false;
  }
  // Stops a callback from starting a second loop inside the first.
  if (running_) return false;
  const hgeCallback frameFunc = states_.getFunc(HGE_FRAMEFUNC);
  if (!frameFunc) {
    error_ = "System_Start: no frame function";
    log_.writeLine(error_);
    return false;
  }
  const Config& cfg = config();
  const bool fixedClock = cfg.fixedClock();
  running_ = true;
  quit_ = false;
  headless::Recorder& recorder = headless::Recorder::instance();

  for (;;) {
    // Tested before counting up: with a limit of 3, frames 1, 2 and 3 run and the fourth pass
    // leaves. The count isn't reset here, so a second System_Start without a new initiation
    // continues from it.
    if (cfg.frames > 0 && frame_ >= cfg.frames) break;
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    ++frame_;
    recorder.setFrame(frame_);

    pumpEvents();
    if (quit_ || !initiated_) break;  // a callback may have shut the engine down
    // A scripted run never waits: suspended frames still count for the
    // script and the frame limit.
    if (suspended_ && !fixedClock && headless::scriptedInput().empty()) {
      waitWhileSuspended();
      if (quit_ || !initiated_) break;
    }
    // A suspended frame skips the frame function, the clock and the sound advance, but its input
    // is still closed off so that it doesn't pile up.
    if (suspended_) {
      input_.endFrame();
      // Only a script can bring the focus back here; give it real time.
      if (!fixedClock) SDL_Delay(10);
      continue;
    }

    // Ticks after the events: a focus gain among them restarts the clock, and the delta then
    // leaves out the time away.
    const float delta = clock_.tick();
    const bool done = frameFunc();
    if (!initiated_) break;  // the frame shut the engine down
    // Comes after the frame function, so the picture shows what this frame drew; the last frame is
    // captured too, since this precedes the test of done.
    captureFrame();
    input_.endFrame();
    if (done) {
      if (audio_) audio_->advance(delta);
      break;
    }
    if (!fixedClock) pace(frameStart);
    if (audio_) audio_->advance(delta);
  }
  running_ = false;
  return true;
}

// Window events come before scripted ones. The conditions are tested again after each event
// because a handler can run a callback that quits or shuts the engine down, and SDL must not be
// polled after SDL_Quit.
void Engine::pumpEvents() {
  if (sdlStarted_) {
    SDL_Event event;
    while (!quit_ && sdlStarted_ && SDL_PollEvent(&event)) handleSdlEvent(event);
  }
  if (quit_) return;
  for (const headless::ScriptEvent& event : headless::scriptedInput().take(frame_)) {
    handleScriptEvent(event);
    if (quit_ || !initiated_) return;
  }
}

// Sleeps in SDL until an event arrives, so a suspended window uses no processor time. A failed
// wait returns with suspended_ still set, and the loop then falls back to its short delay.
void Engine::waitWhileSuspended() {
  SDL_Event event;
  while (suspended_ && !quit_ && initiated_ && sdlStarted_) {
    if (!SDL_WaitEvent(&event)) return;
    handleSdlEvent(event);
  }
}

void Engine::handleSdlEvent(const SDL_Event& event) {
  float cx = 0, cy = 0;
  switch (event.type) {
    case SDL_QUIT: closeRequested(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusGained(); break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (graphics_) graphics_->representBackBuffer();
          break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const input::KeyCode key = input::mapKey(event.key.keysym.scancode, event.key.keysym.sym);
      // Code 0 marks a key with no mapping; it is ignored.
      if (key.vk == 0) break;
      clientCursor(cx, cy);
      const int locks = lockFlags(event.key.keysym.mod);
      if (event.type == SDL_KEYDOWN) {
        input_.keyDown(key, event.key.repeat != 0, locks, cx, cy);
      } else {
        input_.keyUp(key, locks, cx, cy);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      input_.setMouse(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int vk = input::mapMouseButton(event.button.button);
      if (vk == 0) break;
      // The event's own position is stored before the conversion, so a click is reported where it
      // happened, even if no motion event came first.
      input_.setMouse(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      clientCursor(cx, cy);
      // SDL's mouse button events carry no modifier state, so the lock keys are asked for
      // separately.
      const int locks = lockFlags(static_cast<Uint16>(SDL_GetModState()));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input_.buttonDown(vk, locks, cx, cy);
      } else {
        input_.buttonUp(vk, locks, cx, cy);
      }
      break;
    }
    // Typed text comes apart from key presses; text that fails conversion to UTF-16 is dropped.
    case SDL_TEXTINPUT: {
      std::u16string units;
      if (input::utf8ToUtf16(event.text.text, units)) input_.text(units);
      break;
    }
    default: break;
  }
}

// Scripted keys and buttons use the pointer position left by earlier events, so a script must move
// the mouse before it clicks. Lock flags are passed as 0, which keeps the keyboard's real state
// out of the run.
void Engine::handleScriptEvent(const headless::ScriptEvent& event) {
  using Kind = headless::ScriptEventKind;
  float cx = 0, cy = 0;
  clientCursor(cx, cy);
  switch (event.kind) {
    case Kind::KeyDown:
      input_.keyDown(input::keyFromVk(event.code), event.repeat, 0, cx, cy);
      break;
    case Kind::KeyUp: input_.keyUp(input::keyFromVk(event.code), 0, cx, cy); break;
    case Kind::ButtonDown: input_.buttonDown(event.code, 0, cx, cy); break;
    case Kind::ButtonUp: input_.buttonUp(event.code, 0, cx, cy); break;
    case Kind::Mouse: input_.setMouse(event.x, event.y); break;
    case Kind::Text: {
      std::u16string units;
      if (input::utf8ToUtf16(event.text, units)) input_.text(units);
      break;
    }
    case Kind::FocusLost: focusLost(); break;
    case Kind::FocusGain: focusGained(); break;
    case Kind::Desktop: desktop_ = event.desktop; break;
    case Kind::Close: closeRequested(); break;
  }
}

// Repeated losses are ignored, so the callback runs once per suspension. Keys are cleared because
// their release may go to another window and would leave them held.
void Engine::focusLost() {
  if (suspended_) return;
  input_.clearKeys();
  if (const hgeCallback lost = states_.getFunc(HGE_FOCUSLOSTFUNC)) lost();
  suspended_ = true;
}

// Ignored unless suspended. The backend is told before the callback runs, and the clock restarts
// last, so time spent in both stays out of the next delta.
void Engine::focusGained() {
  if (!suspended_) return;
  if (graphics_) graphics_->focusGained();
  if (const hgeCallback gained = states_.getFunc(HGE_FOCUSGAINFUNC)) gained();
  suspended_ = false;
  clock_.restart();
}

void Engine::closeRequested() {
  const hgeCallback exitFunc = states_.getFunc(HGE_EXITFUNC);
  // With no exit callback a close request is final; a callback can refuse it by returning false.
  if (!exitFunc || exitFunc()) quit_ = true;
}

void Engine::captureFrame() {
  const Config& cfg = config();
  if (cfg.captureFolder.empty() || !graphics_) return;
  if (std::find(cfg.captureFrames.begin(), cfg.captureFrames.end(), frame_) ==
      cfg.captureFrames.end()) {
    return;
  }
  platform::CreateFolder(cfg.captureFolder);
  const std::string path = cfg.captureFolder + "/frame" + std::to_string(frame_) + ".png";
  if (!graphics_->captureBackBuffer(path)) log_.writeLine("Can't capture frame to " + path);
}

// Measures from the start of the pass, so time spent on events and the frame function counts
// toward the period. A frame that already took longer returns without sleeping.
void Engine::pace(uint64_t frameStart) {
  const int fps = states_.getInt(HGE_FPS);
  double periodMs = 0.0;
  if (fps > 0) periodMs = fps;
  else if (fps < 0 && vsyncRefused_) periodMs = kVsyncFallbackMs;
  if (periodMs <= 0.0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    const double elapsedMs =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / frequency;
    if (elapsedMs >= periodMs) return;
    const double remaining = periodMs - elapsedMs;
    // Sleeps one millisecond short because SDL_Delay may overshoot: with 10 ms left it asks for 9.
    // At 2 ms or less it passes 0 and keeps checking the counter.
    SDL_Delay(remaining > 2.0 ? static_cast<Uint32>(remaining - 1.0) : 0);
  }
}

}  // namespace engine::core
