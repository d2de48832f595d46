// The engine's life: start, frames, stopping, suspension, shutdown, and
// every call after it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine/headless_engine.h"

namespace {

// Callbacks are plain functions; they report here.
std::vector<std::string> events;
// Counts the calls of onExit across one test. It lives at file scope because the engine takes bare
// function pointers, which cannot carry a test object with them.
int exitCalls = 0;
// What onExit answers the engine: true lets a close request end the loop, false refuses it and the
// frames go on.
bool exitAnswer = false;

bool onFocusLost() {
  events.push_back("lost");
  return false;
}
bool onFocusGain() {
  events.push_back("gain");
  return false;
}
bool onExit() {
  ++exitCalls;
  events.push_back("exit");
  return exitAnswer;
}

class CoreLifecycle : public ::testing::Test {
 protected:
  // These globals outlive a test, so they are reset before each one; otherwise events of an
  // earlier test would show up in the exact comparisons below.
  void SetUp() override {
    events.clear();
    exitCalls = 0;
    exitAnswer = false;
  }
};

TEST_F(CoreLifecycle, FrameLimitEndsStartAfterNFrames) {
  testsupport::HeadlessEngine run({.frames = 4});
  ASSERT_TRUE(run.ok());
  std::vector<long> frames;
  // The frame function answers false each time, so only the limit of 4 can end the loop. Frames
  // are numbered from 1.
  EXPECT_TRUE(run.start([&](long frame) {
    frames.push_back(frame);
    return false;
  }));
  EXPECT_EQ(frames, (std::vector<long>{1, 2, 3, 4}));
}

TEST_F(CoreLifecycle, FrameCallbackTrueEndsTheLoop) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  long calls = 0;
  // The answers are false, false, true, so the loop must end after the third call without making a
  // fourth.
  run.start([&](long frame) { return ++calls == 3; });
  EXPECT_EQ(calls, 3);
}

// A close is handled before the frame function of its own frame. With true at frame 3 the last
// frame seen is therefore 2; with false at frames 2 and 3 the exit function runs twice and the
// frames go on to the limit of 5.
TEST_F(CoreLifecycle, ExitCallbackAnswerDecidesWhetherACloseEndsTheLoop) {
  struct Case {
    const char* name;
    bool answer;
    const char* script;
    int exitCalls;
    long lastFrame;
  } const cases[] = {
      {"false keeps the loop running", false, "2 close\n3 close\n", 2, 5},
      {"true ends before the frame", true, "3 close\n", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once per case, so without this the second case would
    // start from the 2 calls of the first.
    exitCalls = 0;
    exitAnswer = c.answer;
    // Initiating is put off so that the exit function is already registered when the engine
    // starts.
    testsupport::HeadlessEngine run({.frames = 5, .script = c.script, .initiate = false});
    run.hge()->System_SetStateFunc(HGE_EXITFUNC, onExit);
    ASSERT_TRUE(run.initiate());
    long last = 0;
    run.start([&](long frame) {
      last = frame;
      return false;
    });
    EXPECT_EQ(exitCalls, c.exitCalls);
    EXPECT_EQ(last, c.lastFrame);
  }
}

TEST_F(CoreLifecycle, FocusLossStopsFrameCallsUntilFocusGain) {
  // Suspended frames still count for the script and the frame limit.
  testsupport::HeadlessEngine run(
      {.frames = 6, .script = "2 focus lost\n2 focus lost\n5 focus gain\n", .initiate = false});
  run.hge()->System_SetStateFunc(HGE_FOCUSLOSTFUNC, onFocusLost);
  run.hge()->System_SetStateFunc(HGE_FOCUSGAINFUNC, onFocusGain);
  ASSERT_TRUE(run.initiate());
  std::vector<long> frames;
  run.start([&](long frame) {
    frames.push_back(frame);
    events.push_back("frame");
    return false;
  });
  // Frames 2 to 4 fall in the suspension. The gain is handled before frame 5's own call, so frame
  // 5 runs again.
  EXPECT_EQ(frames, (std::vector<long>{1, 5, 6}));
  // The script loses focus twice in frame 2, but the callback reports it once: a loss while
  // already suspended is not announced again.
  EXPECT_EQ(events, (std::vector<std::string>{"frame", "lost", "gain", "frame", "frame"}));
  // Nothing is presented while suspended.
  for (const auto& call : run.recorder().callsOf("EndScene")) {
    EXPECT_TRUE(call.frame < 2 || call.frame >= 5) << call.frame;
  }
}

// Unlike the test above, the frame function draws, and no focus callbacks are set: suspension must
// work without them. The loss at 2 and the gain at 4 leave frames 1 and 4 as the ones presented.
TEST_F(CoreLifecycle, NothingIsDrawnOrPresentedWhileSuspended) {
  testsupport::HeadlessEngine run({.frames = 4, .script = "2 focus lost\n4 focus gain\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  run.start([&](long frame) {
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(0xFF000000);
    hge->Gfx_EndScene();
    return false;
  });
  std::vector<long> presented;
  for (const auto& call : run.recorder().callsOf("EndScene")) presented.push_back(call.frame);
  EXPECT_EQ(presented, (std::vector<long>{1, 4}));
}

TEST_F(CoreLifecycle, CallsAfterShutdownAreHarmless) {
  HGE* hge = nullptr;
  HTEXTURE texture = 0;
  {
    testsupport::HeadlessEngine run({.audio = engine::AudioMode::Off});
    ASSERT_TRUE(run.ok());
    hge = run.hge();
    // This handle is kept past the shutdown, so that the calls below get one that was valid once
    // and is now stale.
    texture = hge->Texture_Create(4, 4);
    ASSERT_NE(texture, 0u);
    hge->System_Shutdown();
    // The fixture shuts down once more at its end: a second shutdown is harmless too.
  }
  // Takes a new reference to the shared engine without initiating it. The Release at the end of
  // the test gives it back.
  hge = hgeCreate(HGE_VERSION);
  hge->Texture_Free(texture);
  EXPECT_EQ(hge->Texture_Lock(texture, false, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(hge->Texture_Create(4, 4), 0u);
  EXPECT_EQ(hge->Texture_GetWidth(texture, false), 0);
  EXPECT_EQ(hge->Texture_Load("missing.png", 0, false), 0u);
  EXPECT_FALSE(hge->Gfx_BeginScene(0));
  hge->Gfx_Clear(0);
  hge->Gfx_EndScene();
  // Starts at -1 so that the 0 expected below proves the failing call wrote the count itself.
  int slots = -1;
  EXPECT_EQ(hge->Gfx_StartBatch(HGEPRIM_POINTS, 0, 0, &slots), nullptr);
  EXPECT_EQ(slots, 0);
  hge->Gfx_FinishBatch(0);
  hge->Channel_StopAll();
  hge->Stream_Free(0);
  EXPECT_EQ(hge->Stream_Load("Sound\\1", 0), 0u);
  EXPECT_FALSE(hge->Channel_IsPlaying(1));
  EXPECT_EQ(hge->Resource_Load("anything", nullptr), nullptr);
  hge->Resource_Free(nullptr);
  EXPECT_FALSE(hge->System_Launch("trovella"));
  EXPECT_FALSE(hge->System_Start());
  EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), nullptr);
  // Capturing has to begin before the log call. The log still formats its arguments after shutdown
  // and ends the line with a newline.
  testing::internal::CaptureStderr();
  hge->System_Log("mutext %s", "rel");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "mutext rel\n");
  hge->System_Shutdown();
  hge->Release();
}

// Two separate refusals: first an engine that was never initiated, which also leaves an error
// message, then an initiated one started directly, without the frame function that run.start would
// bring.
TEST_F(CoreLifecycle, StartNeedsInitiateAndAFrameFunction) {
  HGE* hge = hgeCreate(HGE_VERSION);
  EXPECT_FALSE(hge->System_Start());
  EXPECT_STRNE(hge->System_GetErrorMessage(), "");
  hge->Release();

  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  EXPECT_FALSE(run.hge()->System_Start());
}

TEST_F(CoreLifecycle, OneInstanceCountsItsReferences) {
  engine::core::Engine& engine = engine::core::Engine::instance();
  // Other holders may already have references, so the test checks differences from this count
  // rather than fixed numbers. Release returns the count that remains.
  const int before = engine.references();
  HGE* a = hgeCreate(HGE_VERSION);
  HGE* b = hgeCreate(0);  // the version is not checked
  EXPECT_EQ(a, b);
  EXPECT_EQ(engine.references(), before + 2);
  EXPECT_EQ(a->Release(), before + 1);
  EXPECT_EQ(b->Release(), before);
}

TEST_F(CoreLifecycle, InitiatesAgainAfterShutdown) {
  for (int round = 0; round < 2; ++round) {
    testsupport::HeadlessEngine run({.frames = 2});
    ASSERT_TRUE(run.ok()) << round;
    long calls = 0;
    // The comma operator counts the call and then answers false, so the limit of 2 ends the loop.
    // Getting 2 calls again in the second round shows that the frame count starts afresh.
    run.start([&](long) { return ++calls, false; });
    EXPECT_EQ(calls, 2) << round;
  }
}

}  // namespace
