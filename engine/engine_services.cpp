/*
 * Free functions that hand the engine singleton's window, cursor, desktop, recording and resources
 * to other layers. Those that need graphics fetch it anew on each call and fall back to null,
 * false or no action while there is none. Headless runs take the simulated desktop and scripted
 * answers from the engine and its configuration.
 */
#include "engine/engine_services.h"

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/headless/recorder.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

core::Engine& theEngine() { return core::Engine::instance(); }

}  // namespace

bool isHeadless() { return config().headless; }

SDL_Window* sdlWindow() {
  Graphics* graphics = theEngine().graphics();
  return graphics ? graphics->window() : nullptr;
}

bool cursorClientPos(float& x, float& y) {
  core::Engine& engine = theEngine();
  Graphics* graphics = engine.graphics();
  // A headless run has no SDL window but still answers; on false, x and y are left untouched.
  if (!graphics || (!engine.headless() && !graphics->window())) return false;
  const input::InputState& input = engine.input();
  graphics->windowToClient(input.mouseX(), input.mouseY(), x, y);
  return true;
}

bool clientSize(int& width, int& height) {
  core::Engine& engine = theEngine();
  Graphics* graphics = engine.graphics();
  if (!graphics || (!engine.headless() && !graphics->window())) return false;
  graphics->clientSize(width, height);
  return true;
}

void setClientSize(int width, int height) {
  if (Graphics* graphics = theEngine().graphics()) graphics->setClientSize(width, height);
}

void restoreWindow() {
  if (SDL_Window* window = sdlWindow()) SDL_RestoreWindow(window);
}

DesktopMode desktopMode() {
  if (isHeadless()) {
    core::Engine& engine = theEngine();
    // Before the engine is initiated the configured desktop counts; afterwards the simulated one
    // does, which may have changed.
    return engine.initiated() ? engine.simulatedDesktop() : config().desktop;
  }
  // The shell asks for the colour depth before the engine starts.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // All zeros tells the caller that the mode is unknown.
    return DesktopMode{0, 0, 0};
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return DesktopMode{0, 0, 0};
  // SDL counts the used colour bits, so an XRGB8888 desktop gives 24, not 32.
  return DesktopMode{mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))};
}

// Takes the answer out of the configuration itself, so each scripted answer is given once and in
// order.
std::string nextMessageBoxAnswer() {
  std::vector<std::string>& answers = config().msgboxAnswers;
  if (answers.empty()) return std::string();
  std::string answer = answers.front();
  answers.erase(answers.begin());
  return answer;
}

void recordCall(const std::string& kind, const std::string& text) {
  headless::Recorder& recorder = headless::Recorder::instance();
  // Message boxes come before System_Initiate too: a run that asked for its
  // recording gets them in it.
  if (isHeadless() && !config().recordFile.empty()) recorder.setEnabled(true);
  recorder.add(kind, text);
}

bool writeRecording() {
  const std::string& file = config().recordFile;
  // Without a headless run and a file name there is nowhere to write, which counts as false.
  if (!isHeadless() || file.empty()) return false;
  return headless::Recorder::instance().writeTo(file);
}

void setTextureSource(HTEXTURE texture, const std::string& source) {
  if (Graphics* graphics = theEngine().graphics()) graphics->setTextureSource(texture, source);
}

Resources& resources() {
  // Never destroyed: static singletons may still load while the process ends.
  static Resources* instance = new Resources();
  return *instance;
}

}  // namespace engine
