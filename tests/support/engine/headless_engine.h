// A headless engine for tests: no window, no sound card, a fixed frame step,
// the recording on, and its own temporary XDG_DATA_HOME and XDG_RUNTIME_DIR
// so that the log, settings and lock files never collide. The engine is one
// per process: only one HeadlessEngine may exist at a time, and each one
// starts from default states and a cleared recording. With `headless`
// false the same set-up drives the GL backend (SDL's offscreen driver).
//
//   testsupport::HeadlessEngine run({.frames = 3, .script = "2 keydown 0x0D\n"});
//   ASSERT_TRUE(run.ok());
//   run.start([&](long frame) { ...; return false; });  // false: keep running
//   EXPECT_EQ(run.recorder().callsOf("Quad").size(), 3u);
#pragma once

#include <functional>
#include <string>

#include "engine/config.h"
#include "engine/headless/recorder.h"
#include "engine/hge.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct HeadlessOptions {
  double stepMs = 15.625;   // the fixed frame step
  long frames = 0;          // System_Start returns after this many frames; 0 = no limit
  std::string script = "";  // scripted input lines, "<frame> <event> <args>"
  unsigned seed = 1;        // the random seed
  engine::AudioMode audio = engine::AudioMode::Loopback;
  int width = 800;  // back-buffer size
  int height = 600;
  bool windowed = true;
  std::string title = "TrovellaTest";
  bool initiate = true;  // false: states may be set before calling initiate()
  bool headless = true;  // false: the GL backend, on SDL's offscreen driver in tests
};

class HeadlessEngine {
 public:
  explicit HeadlessEngine(const HeadlessOptions& options = {});
  // Shuts the engine down and gives the environment back.
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  bool initiate();
  // True when System_Initiate succeeded.
  bool ok() const { return ok_; }
  HGE* hge() const { return hge_; }
  engine::headless::Recorder& recorder() const;
  // The temporary folder that serves as XDG_DATA_HOME and XDG_RUNTIME_DIR.
  const TempDir& folder() const { return folder_; }
  // The engine's log file as it stands ("<title>/log.txt" in that folder).
  std::string logText() const { return folder_.read(title_ + "/log.txt"); }

  // Runs System_Start with `frame` as the frame callback; it gets the frame
  // number (from 1) and gives true to stop. Gives System_Start's result.
  bool start(std::function<bool(long frame)> frame);
  // Queues more scripted input lines; false when a line is malformed.
  bool addScript(const std::string& lines);

 private:
  TempDir folder_;
  std::string title_;
  std::string savedDataHome_, savedRuntimeDir_;
  bool hadDataHome_ = false, hadRuntimeDir_ = false;
  engine::Config savedConfig_;
  HGE* hge_ = nullptr;
  bool ok_ = false;
};

}  // namespace testsupport
