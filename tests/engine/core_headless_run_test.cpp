// A whole scripted headless run: what it records, when input arrives, and
// that a run with the same seed and script repeats itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/config.h"
#include "tests/support/engine/headless_engine.h"

namespace {

// Plays short runs of the engine without a window and compares what the recorder, the log and the
// key state show with the input and settings given. Each script line starts with the frame in
// which its input arrives, and frames count from 1. Tests that change engine::config() build the
// engine with initiate off, set the fields and then call initiate, which reads the script and
// needs the log path. The recording is checked through run.recorder(), and its file after
// System_Shutdown.
constexpr const char* kScript =
    "2 mouse 100 50\n"
    "2 button down 1\n"
    "3 keydown 0x27\n"
    "4 button up 1\n"
    "4 keyup 0x27\n";

// A small game: one quad per frame at the cursor, moved by the right-arrow
// key, tinted by a random colour; each input event becomes a line.
std::string playScriptedRun(unsigned seed) {
  // Everything that varies has to end up in the recording, since the returned text is all that the
  // caller compares.
  testsupport::HeadlessEngine run({.frames = 5, .script = kScript, .seed = seed});
  if (!run.ok()) return "initiate failed";
  HGE* hge = run.hge();
  float x = 0;
  run.start([&](long frame) {
    hgeInputEvent event{};
    hge->Gfx_BeginScene(0);
    while (hge->Input_GetEvent(&event)) {
      if (event.type == INPUT_KEYDOWN && event.key == HGEK_RIGHT) x += 10;
      // The key code goes into the low byte of the colour, which makes it readable in the
      // recording: 0x27 becomes FF000027.
      hge->Gfx_RenderLine(event.x, event.y, event.x + 1, event.y, 0xFF000000 | event.key, 0.5f);
      // Cleared so that no field of one event can carry over into the next.
      event = hgeInputEvent{};
    }
    hgeQuad quad{};
    // One random number is drawn per frame; this is how the seed reaches the recorded text.
    const DWORD colour = 0xFF000000 | static_cast<DWORD>(hge->Random_Int(0, 0xFFFFFF));
    for (int i = 0; i < 4; ++i) quad.v[i].col = colour;
    // Corners run clockwise from the top left. With x at 10 the quad covers 10 to 18 across and 0
    // to 8 down, the upper y values staying at the zero they were initialised with.
    quad.v[0].x = quad.v[3].x = x;
    quad.v[1].x = quad.v[2].x = x + 8;
    quad.v[2].y = quad.v[3].y = 8;
    quad.blend = BLEND_DEFAULT;
    hge->Gfx_RenderQuad(&quad);
    hge->Gfx_EndScene();
    return false;
  });
  return run.recorder().toText();
}

TEST(CoreHeadlessRun, RecordsQuadsAndDeliversEventsAtTheirFrames) {
  testsupport::HeadlessEngine run({.frames = 5, .script = kScript});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  float x = 0;
  run.start([&](long frame) {
    hgeInputEvent event{};
    while (hge->Input_GetEvent(&event)) {
      if (event.type == INPUT_KEYDOWN && event.key == HGEK_RIGHT) x += 10;
      // Each event gets a scene of its own, before the one for the quad, so frame 4 with its two
      // events has three scenes.
      hge->Gfx_BeginScene(0);
      hge->Gfx_RenderLine(event.x, event.y, event.x, event.y, 0xFF000000 | event.key, 0.5f);
      hge->Gfx_EndScene();
    }
    hgeQuad quad{};
    quad.v[0].x = x;
    quad.blend = BLEND_DEFAULT;
    hge->Gfx_BeginScene(0);
    hge->Gfx_RenderQuad(&quad);
    hge->Gfx_EndScene();
    return false;
  });

  const auto lines = run.recorder().callsOf("Line");
  // Five script lines make four events: the mouse move queues none, but the button event after it
  // carries the new position.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].frame, 2);  // button down at (100, 50)
  EXPECT_NE(lines[0].text.find("(100,50)"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("FF000001"), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[1].frame, 3);
  EXPECT_NE(lines[1].text.find("FF000027"), std::string::npos) << lines[1].text;
  EXPECT_EQ(lines[2].frame, 4);
  EXPECT_EQ(lines[3].frame, 4);

  const auto quads = run.recorder().callsOf("Quad");
  ASSERT_EQ(quads.size(), 5u);
  // The key goes down in frame 3 and is handled before that frame's quad is drawn, so the third
  // quad is already at 10. The key-up moves nothing.
  const float expectedX[] = {0, 0, 10, 10, 10};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(quads[i].frame, i + 1);
    EXPECT_EQ(quads[i].quad.v[0].x, expectedX[i]) << i;
  }
}

TEST(CoreHeadlessRun, SameSeedAndScriptRecordTheSameFrames) {
  const std::string first = playScriptedRun(77);
  const std::string second = playScriptedRun(77);
  // Two runs that failed to initiate would return equal texts, so a recorded quad is required
  // first.
  ASSERT_NE(first.find("Quad"), std::string::npos) << first;
  EXPECT_EQ(first, second);
  EXPECT_NE(first, playScriptedRun(78));  // the seed does reach the recording
}

TEST(CoreHeadlessRun, WritesTheRecordingAtShutdownAndTheLog) {
  testsupport::TempDir out;
  testsupport::HeadlessEngine run({.frames = 2, .initiate = false});
  engine::config().recordFile = out.file("record.txt");
  engine::config().logFile = out.file("engine.log");
  ASSERT_TRUE(run.initiate());
  HGE* hge = run.hge();
  // One message lacks a line end and the other has it; the log is expected to hold exactly one
  // after each.
  hge->System_Log("first %d", 1);
  hge->System_Log("second\n");
  EXPECT_TRUE(hge->System_Launch("/usr/games/trovella"));  // recorded, not started
  run.start([&](long) {
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(0xFF102030);
    hge->Gfx_EndScene();
    return false;
  });
  EXPECT_TRUE(out.read("record.txt").empty());
  hge->System_Shutdown();
  const std::string record = out.read("record.txt");
  // The launch came before start, so it is recorded under frame 0.
  EXPECT_NE(record.find("0 Launch /usr/games/trovella\n"), std::string::npos) << record;
  EXPECT_NE(record.find("2 Clear"), std::string::npos) << record;
  EXPECT_EQ(record, run.recorder().toText());
  // Singletons log while the process ends, after the shutdown.
  hge->System_Log("mutext rel");
  EXPECT_NE(out.read("engine.log").find("first 1\nsecond\nmutext rel\n"), std::string::npos)
      << out.read("engine.log");
}

TEST(CoreHeadlessRun, LogGoesToTheUserFolderByDefault) {
  testsupport::HeadlessEngine run({.title = "LogTitle"});
  ASSERT_TRUE(run.ok());
  run.hge()->System_Log("%s", "hello");
  run.hge()->System_Shutdown();
  EXPECT_NE(run.folder().read("LogTitle/log.txt").find("hello\n"), std::string::npos);
}

TEST(CoreHeadlessRun, InputScriptFileIsReadAtInitiate) {
  testsupport::TempDir dir;
  // The middle line is malformed on purpose, with a valid one after it.
  ASSERT_TRUE(dir.write("input.txt", "1 keydown 0x20\nnonsense\n2 keyup 0x20\n"));
  testsupport::HeadlessEngine run({.frames = 2, .initiate = false});
  engine::config().inputScript = dir.file("input.txt");
  // Set before initiate as well, because the complaint about the bad line is logged while the
  // script is read.
  engine::config().logFile = dir.file("log.txt");
  ASSERT_TRUE(run.initiate());
  std::vector<bool> held;
  run.start([&](long) {
    held.push_back(run.hge()->Input_GetKeyState(HGEK_SPACE));
    return false;
  });
  // The key-up stands after the bad line, so a false in frame 2 shows that reading went on past
  // it.
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
  run.hge()->System_Shutdown();
  EXPECT_NE(dir.read("log.txt").find("line 2: bad frame number: nonsense"), std::string::npos)
      << dir.read("log.txt");
}

}  // namespace

namespace {

TEST(CoreHeadlessRun, LogPrintsWideTextAsUtf8) {
  testsupport::TempDir out;
  testsupport::HeadlessEngine run({.initiate = false});
  engine::config().logFile = out.file("wide.log");
  ASSERT_TRUE(run.initiate());
  // Capturing starts after initiate, so the exact comparison sees this one message; the file may
  // hold other lines and is searched instead.
  testing::internal::CaptureStderr();
  // %C takes a wint_t from the variable arguments, hence the cast. U+00E9 becomes the two bytes C3
  // A9 and U+263A the three bytes E2 98 BA.
  run.hge()->System_Log("%ls %C", L"caf\u00e9", static_cast<wint_t>(0x263A));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "caf\xC3\xA9 \xE2\x98\xBA\n");
  run.hge()->System_Shutdown();
  EXPECT_NE(out.read("wide.log").find("caf\xC3\xA9 \xE2\x98\xBA\n"), std::string::npos);
}

}  // namespace
