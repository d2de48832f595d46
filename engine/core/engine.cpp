#include "engine/core/engine.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/launcher.h"
#include "engine/engine_services.h"
#include "engine/headless/recorder.h"
#include "engine/headless/script.h"
#include "engine/resources/resources.h"

namespace engine::core {
namespace {

// Headless runs have no window; the shell still needs a non-null handle to
// install its hook.
char headlessWindowHandle;

headless::Recorder& recorder() { return headless::Recorder::instance(); }

bool recordingAsked() { return config().headless && !config().recordFile.empty(); }

// TROVELLA_RECORD named a file that could not be opened at start.
bool recordFileRefused = false;

// State changes in the recording: "<id> <value>". Functions show only
// whether one is set, so that two runs record the same text.
void recordState(int state, const std::string& value) {
  if (recorder().enabled()) recorder().add("State", std::to_string(state) + " " + value);
}

// Why the data folder named by TROVELLA_DATA cannot serve; empty when it can.
std::string& dataFolderFault() {
  static std::string fault;
  return fault;
}

void startProcess() {
  // "%ls" and "%C" in log formats need a UTF-8 character type.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const std::string& data = config().dataFolder;
  if (!data.empty()) {
    if (chdir(data.c_str()) != 0) {
      dataFolderFault() = "Can't change into the data folder " + data + ": " + std::strerror(errno);
    } else {
      std::error_code error;
      if (std::filesystem::directory_iterator(".", error) ==
          std::filesystem::directory_iterator()) {
        dataFolderFault() = "The data folder " + data + " is empty";
      }
    }
  }
  // Recording costs a headless run only when its file was asked for; each
  // frame's calls then go to the file as the next frame begins.
  if (recordingAsked()) {
    recorder().setEnabled(true);
    recordFileRefused = !recorder().streamTo(config().recordFile);
    if (recordFileRefused) recorder().setEnabled(false);
  }
}

// A window needs a display; without one SDL would fall back to drawing
// where nobody sees it.
bool displayMissing() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}

}  // namespace

Engine& Engine::instance() {
  // Never destroyed: static singletons still call the engine while the
  // process ends.
  static Engine* engine = [] {
    startProcess();
    return new Engine();
  }();
  return *engine;
}

void Engine::refreshPointer() {
  float x = 0.0f, y = 0.0f;
  if (graphics_ && graphics_->pointerPosition(x, y)) input_.setMouse(x, y);
}

int Engine::Release() {
  if (references_ > 0) --references_;
  return references_;
}

void Engine::resetStates() {
  states_.reset();
  input_.setHook(nullptr);
}

// --- System ---

bool Engine::failInitiate(const std::string& message) {
  error_ = message;
  log_.writeLine(message);
  if (audio_) audio_->shutdown();
  audio_.reset();
  if (graphics_) graphics_->shutdown();
  graphics_.reset();
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
  return false;
}

bool Engine::System_Initiate() {
  if (initiated_) return true;
  const Config& cfg = config();
  error_.clear();
  headless_ = cfg.headless;
  if (headless_) recorder().setFrame(0);
  // A file named after the process started (tests do) is written whole at
  // shutdown from what the recorder keeps.
  if (recordingAsked() && !recorder().streaming() && !recordFileRefused) {
    recorder().setEnabled(true);
  }
  const std::string title = states_.getString(HGE_TITLE);
  log_.open(title);
  if (!dataFolderFault().empty()) return failInitiate(dataFolderFault());

  if (!headless_) {
    if (displayMissing()) {
      return failInitiate(
          "No display: neither DISPLAY nor WAYLAND_DISPLAY is set "
          "(set TROVELLA_HEADLESS=1 to run without a window)");
    }
    // One close request must reach the exit callback once: SDL would add an
    // SDL_QUIT of its own after the window's close event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      return failInitiate(std::string("SDL_Init: ") + SDL_GetError());
    }
    sdlStarted_ = true;
  }

  GraphicsSettings settings;
  settings.title = title;
  settings.width = states_.getInt(HGE_SCREENWIDTH);
  settings.height = states_.getInt(HGE_SCREENHEIGHT);
  settings.windowed = states_.getBool(HGE_WINDOWED);
  settings.hideMouse = states_.getBool(HGE_HIDEMOUSE);
  graphics_ = Graphics::create(headless_);
  std::string graphicsError;
  if (!graphics_ || !graphics_->init(settings, graphicsError)) {
    if (graphicsError.empty()) graphicsError = std::string("Graphics: ") + SDL_GetError();
    return failInitiate(graphicsError);
  }

  audio_ = Audio::create(cfg.audio);
  if (audio_ && !audio_->init() && cfg.audio != AudioMode::Off) {
    log_.writeLine("Sound device not available: sound is off");
  }

  random_.seed(cfg.hasSeed ? cfg.seed
                           : static_cast<uint32_t>(std::time(nullptr)) ^
                                 static_cast<uint32_t>(SDL_GetPerformanceCounter()));
  clock_.start(cfg.fixedClock() ? cfg.effectiveStepMs() / 1000.0 : 0.0);
  frame_ = 0;
  suspended_ = false;
  quit_ = false;
  desktop_ = cfg.desktop;
  input_.reset();

  if (!cfg.inputScript.empty()) {
    std::vector<std::string> errors;
    if (!headless::scriptedInput().addFile(cfg.inputScript, errors)) {
      log_.writeLine("Can't open the input script " + cfg.inputScript);
    }
    for (const std::string& e : errors) log_.writeLine("Input script " + cfg.inputScript + " " + e);
  }

  // The pointer may rest over the window before it ever moves.
  refreshPointer();
  if (!headless_) SDL_StartTextInput();
  initiated_ = true;
  shutDown_ = false;
  applyFrameRate();
  return true;
}

void Engine::System_Shutdown() {
  if (!initiated_) return;
  const Config& cfg = config();
  if (recordingAsked()) {
    const bool written = recorder().streaming()
                             ? recorder().endStream()
                             : !recordFileRefused && recorder().writeTo(cfg.recordFile);
    if (!written) log_.writeLine("Can't write the recording " + cfg.recordFile);
  }
  if (audio_) audio_->shutdown();
  audio_.reset();
  if (graphics_) graphics_->shutdown();
  graphics_.reset();
  resources().detachPack();
  headless::scriptedInput().clear();
  input_.reset();
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
  log_.close();
  initiated_ = false;
  shutDown_ = true;
  suspended_ = false;
}

void Engine::System_Log(const char* format, ...) {
  // After shutdown only stderr is written.
  if (!shutDown_) log_.open(states_.getString(HGE_TITLE));
  va_list args;
  va_start(args, format);
  log_.write(format, args);
  va_end(args);
}

bool Engine::System_Launch(const char* path) {
  if (!initiated_ || !path) return false;
  if (headless_) {
    recorder().add("Launch", path);
    return true;
  }
  return launchSelf(path);
}

// --- States ---

void Engine::System_SetStateBool(int state, bool value) {
  recordState(state, value ? "true" : "false");
  if (state == HGE_WINDOWED && graphics_) {
    if (value != graphics_->windowed()) {
      graphics_->setWindowed(value);
      // The window moved under a pointer that may not move itself.
      refreshPointer();
      recorder().add("WindowMode", value ? "windowed" : "fullscreen");
    }
  } else if (state == HGE_HIDEMOUSE && graphics_) {
    graphics_->setHideMouse(value);
  }
  states_.setBool(state, value);
}

void Engine::System_SetStateFunc(int state, hgeCallback value) {
  recordState(state, value ? "func" : "null");
  states_.setFunc(state, value);
}

void Engine::System_SetStateInt(int state, int value) {
  recordState(state, std::to_string(value));
  // The back buffer is made once; a later size has nothing to resize.
  if ((state == HGE_SCREENWIDTH || state == HGE_SCREENHEIGHT) && initiated_) return;
  states_.setInt(state, value);
  if (state == HGE_FPS) applyFrameRate();
}

void Engine::System_SetStateString(int state, const char* value) {
  // The icon is an integer in a pointer, never text.
  recordState(state, state == HGE_ICON ? std::to_string(reinterpret_cast<uintptr_t>(value))
                                       : std::string(value ? value : "null"));
  states_.setString(state, value);
  if (state == HGE_TITLE && graphics_) graphics_->setTitle(states_.getString(HGE_TITLE));
}

bool Engine::System_GetStateBool(int state) {
  if (state == HGE_WINDOWED && graphics_) return graphics_->windowed();
  return states_.getBool(state);
}

hgeCallback Engine::System_GetStateFunc(int state) { return states_.getFunc(state); }

int Engine::System_GetStateInt(int state) { return states_.getInt(state); }

const char* Engine::System_GetStateString(int state) { return states_.getString(state); }

HWND Engine::System_GetStateHwnd(int state) {
  if (state != HGE_HWND || !initiated_ || !graphics_) return nullptr;
  if (headless_) return &headlessWindowHandle;
  return graphics_->window();
}

// --- Resources ---

void* Engine::Resource_Load(const char* name, DWORD* size) {
  if (size) *size = 0;
  if (shutDown_ || !name) return nullptr;
  return resources().load(name, size);
}

void Engine::Resource_Free(void* data) { Resources::free(data); }

bool Engine::Resource_AttachPack(const char* path, const char* password) {
  if (shutDown_ || !path) return false;
  return resources().attachPack(path);
}

// --- Random and timer ---

void Engine::Random_Seed(int seed) { random_.seed(static_cast<uint32_t>(seed)); }

int Engine::Random_Int(int min, int max) { return random_.nextInt(min, max); }

float Engine::Random_Float(float min, float max) { return random_.nextFloat(min, max); }

float Engine::Timer_GetDelta() { return running_ ? clock_.delta() : 0.0f; }

}  // namespace engine::core

HGE* hgeCreate(int version) {
  engine::core::Engine& engine = engine::core::Engine::instance();
  engine.addReference();
  return &engine;
}
