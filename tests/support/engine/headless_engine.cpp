/*
 * Prepares the process-wide engine for one test and undoes it afterwards. Construction saves the
 * environment and configuration, puts test values in their place, empties the recorder and the
 * scripted input, and only then sets the states and initiates. Destruction shuts the engine down
 * before giving the saved values back. Frames reach the test's callback through a file-level
 * pointer, because the engine takes a plain function.
 */
#include "tests/support/engine/headless_engine.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/headless/script.h"

namespace testsupport {
namespace {

// Set only while start is running; it points at that call's own parameter, so it must not outlive
// it.
std::function<bool(long)>* currentFrame = nullptr;

bool frameTrampoline() {
  return currentFrame && (*currentFrame)(engine::core::Engine::instance().frame());
}

// `had` tells an unset variable from one set to an empty value, which `saved` alone could not.
void saveEnv(const char* name, std::string& saved, bool& had) {
  const char* value = std::getenv(name);
  had = value != nullptr;
  if (value) saved = value;
}

void restoreEnv(const char* name, const std::string& saved, bool had) {
  if (had) setenv(name, saved.c_str(), 1);
  else unsetenv(name);
}

}  // namespace

HeadlessEngine::HeadlessEngine(const HeadlessOptions& options) : title_(options.title) {
  saveEnv("XDG_DATA_HOME", savedDataHome_, hadDataHome_);
  saveEnv("XDG_RUNTIME_DIR", savedRuntimeDir_, hadRuntimeDir_);
  setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);

  engine::Config& cfg = engine::config();
  savedConfig_ = cfg;
  // Only the data folder is carried over; settings not assigned here fall back to their defaults,
  // whatever the process had before.
  engine::Config fresh;
  fresh.dataFolder = cfg.dataFolder;
  fresh.headless = options.headless;
  fresh.stepMs = options.stepMs;
  fresh.frames = options.frames;
  fresh.hasSeed = true;
  fresh.seed = options.seed;
  fresh.audio = options.audio;
  cfg = fresh;

  engine::headless::Recorder& rec = engine::headless::Recorder::instance();
  rec.clear();
  rec.setFrame(0);
  rec.setEnabled(true);
  engine::headless::scriptedInput().clear();

  hge_ = hgeCreate(HGE_VERSION);
  // States can survive from an earlier run of the same engine. Resetting after the title and size
  // were set would wipe them, so it comes first.
  engine::core::Engine::instance().resetStates();
  hge_->System_SetStateString(HGE_TITLE, options.title.c_str());
  hge_->System_SetStateInt(HGE_SCREENWIDTH, options.width);
  hge_->System_SetStateInt(HGE_SCREENHEIGHT, options.height);
  hge_->System_SetStateBool(HGE_WINDOWED, options.windowed);
  if (!options.script.empty()) addScript(options.script);
  // Without this call ok() stays false until the test calls initiate() itself.
  if (options.initiate) initiate();
}

HeadlessEngine::~HeadlessEngine() {
  // The shutdown comes while the environment still names the temporary folder, which is deleted
  // only after this body, when the members are destroyed.
  hge_->System_Shutdown();
  engine::core::Engine::instance().resetStates();
  hge_->Release();
  engine::config() = savedConfig_;
  restoreEnv("XDG_DATA_HOME", savedDataHome_, hadDataHome_);
  restoreEnv("XDG_RUNTIME_DIR", savedRuntimeDir_, hadRuntimeDir_);
}

bool HeadlessEngine::initiate() {
  ok_ = hge_->System_Initiate();
  return ok_;
}

engine::headless::Recorder& HeadlessEngine::recorder() const {
  return engine::headless::Recorder::instance();
}

bool HeadlessEngine::start(std::function<bool(long frame)> frame) {
  currentFrame = &frame;
  hge_->System_SetStateFunc(HGE_FRAMEFUNC, frameTrampoline);
  const bool result = hge_->System_Start();
  currentFrame = nullptr;
  return result;
}

bool HeadlessEngine::addScript(const std::string& lines) {
  // addText gives back text describing a problem, so an empty result means the lines were
  // accepted.
  return engine::headless::scriptedInput().addText(lines).empty();
}

}  // namespace testsupport
