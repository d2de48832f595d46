// The frame function and the engine callbacks, driven through the headless
// engine with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/services/keyset.h"
#include "framework/shell/shell_state.h"
#include "framework/shell/system_check.h"
#include "tests/framework/shell/shell_fixture.h"
#include "tests/support/ogg_writer.h"

namespace {

using shelltest::AppSettings;
using shelltest::FrameSeen;
using shelltest::RunOptions;
using shelltest::ShellRun;

// Each script line starts with the number of the frame in which its input arrives, so the tests
// can name the frame where an effect must show.
RunOptions Script(long frames, const std::string& script) {
  RunOptions options;
  options.engine.frames = frames;
  options.engine.script = script;
  return options;
}

// Searches by the recorded frame number, not by position in the list. On a miss it records a
// failure and returns a static empty frame, so the reference stays valid and the test can go on.
const FrameSeen& At(const ShellRun& run, long frame) {
  const auto& frames = run.seen().frames;
  const auto it = std::find_if(frames.begin(), frames.end(),
                               [&](const FrameSeen& f) { return f.frame == frame; });
  static const FrameSeen none;
  EXPECT_NE(it, frames.end()) << "frame " << frame;
  return it == frames.end() ? none : *it;
}

bool Pressed(const FrameSeen& frame, int key) {
  return std::find(frame.pressed.begin(), frame.pressed.end(), key) != frame.pressed.end();
}

// 0x12 is Alt and 0x0D is Enter. Enter is released in frame 4 while Alt is still held, so the
// window stays; Alt follows in frame 5 and the switch happens there, exactly once.
TEST(FrameFunc, AltEnterSwitchesWhenBothKeysAreUpAgain) {
  ShellRun run(Script(6,
                      "2 keydown 0x12\n"
                      "3 keydown 0x0D\n"
                      "4 keyup 0x0D\n"
                      "5 keyup 0x12\n"));
  run.Main();
  for (long frame : {1, 2, 3, 4}) EXPECT_TRUE(At(run, frame).windowed) << frame;
  EXPECT_FALSE(At(run, 5).windowed);
  EXPECT_FALSE(At(run, 6).windowed);
  EXPECT_EQ(run.seen().modeChanges, 1);
}

// The same combination with Ctrl (0x11) held as well. All three keys are up after frame 4, so a
// switch would be visible in frame 5.
TEST(FrameFunc, CtrlAltEnterDoesNotSwitch) {
  ShellRun run(Script(5,
                      "2 keydown 0x11\n"
                      "2 keydown 0x12\n"
                      "3 keydown 0x0D\n"
                      "4 keyup 0x0D\n"
                      "4 keyup 0x12\n"
                      "4 keyup 0x11\n"));
  run.Main();
  EXPECT_TRUE(At(run, 5).windowed);
  EXPECT_EQ(run.seen().modeChanges, 0);
}

// Events carry the game's key codes in the order of the input: 12 for the 7 key, 0 for the
// unmapped key 0x41 and for button 4, and 18 for the left button. Unmapped input still raises an
// event, so a listener must expect code 0.
TEST(FrameFunc, GameKeysAndTheirEvents) {
  ShellRun run(Script(3,
                      "2 keydown 0x37\n"
                      "2 keydown 0x41\n"
                      "2 button down 4\n"
                      "2 button down 1\n"
                      "3 keyup 0x37\n"
                      "3 button up 1\n"));
  run.Main();
  EXPECT_EQ(run.seen().keyDowns, (std::vector<int>{12, 0, 0, 18}));
  EXPECT_EQ(run.seen().keyUps, (std::vector<int>{12, 18}));
  EXPECT_TRUE(Pressed(At(run, 2), GK_7));
  EXPECT_TRUE(Pressed(At(run, 2), GK_LBUTTON));
  EXPECT_TRUE(Pressed(At(run, 2), GK_NONE));  // unmapped keys share code 0
  EXPECT_FALSE(Pressed(At(run, 3), GK_7));
  EXPECT_FALSE(Pressed(At(run, 3), GK_LBUTTON));
}

// The reader clears the flag in frame 2. If a repeat set it again, a held key would look like a
// new press in frames 3 and 4; instead the repeats raise just the event, three times in all.
TEST(FrameFunc, AutoRepeatFiresEachTimeButSetsTheFlagOnce) {
  AppSettings app;
  app.consumeKeys = {GK_ENTER};  // a reader consumes the press every frame
  ShellRun run(Script(4,
                      "2 keydown 0x0D\n"
                      "3 keydown 0x0D repeat\n"
                      "4 keydown 0x0D repeat\n"),
               app);
  run.Main();
  EXPECT_EQ(run.seen().keyDowns, (std::vector<int>{24, 24, 24}));
  EXPECT_TRUE(Pressed(At(run, 2), GK_ENTER));
  EXPECT_FALSE(Pressed(At(run, 3), GK_ENTER));
  EXPECT_FALSE(Pressed(At(run, 4), GK_ENTER));
}

// The engine latches a tap released within the frame: the game sees it
// pressed in that frame and released in the next.
TEST(FrameFunc, ATapWithinOneFrameIsPressedForThatFrame) {
  ShellRun run(Script(3, "2 keydown 0x20\n2 keyup 0x20\n"));
  run.Main();
  EXPECT_EQ(run.seen().keyDowns, (std::vector<int>{41}));
  EXPECT_EQ(run.seen().keyUps, (std::vector<int>{41}));
  EXPECT_TRUE(Pressed(At(run, 2), GK_SPACE));
  EXPECT_FALSE(Pressed(At(run, 3), GK_SPACE));
}

// If the release under Alt were ignored, Enter would stay flagged as held and its press in frame 6
// would pass for a repeat.
TEST(FrameFunc, EventsUnderAltAreDroppedButAReleaseStillClearsTheKey) {
  ShellRun run(Script(7,
                      "2 keydown 0x0D\n"
                      "3 keydown 0x12\n"
                      "4 keyup 0x0D\n"
                      "4 keydown 0x20\n"
                      "5 keyup 0x12\n"
                      "6 keydown 0x0D\n"));
  run.Main();
  EXPECT_TRUE(Pressed(At(run, 3), GK_ENTER));
  // Enter released under Alt: its flag is cleared without a key-up event;
  // Space pressed under Alt: no flag, no event.
  EXPECT_FALSE(Pressed(At(run, 4), GK_ENTER));
  EXPECT_FALSE(Pressed(At(run, 4), GK_SPACE));
  // The next press of Enter counts as a first press again.
  EXPECT_TRUE(Pressed(At(run, 6), GK_ENTER));
  EXPECT_EQ(run.seen().keyDowns, (std::vector<int>{24, 24}));
  // Only Alt's own release (code 0) comes through, once Alt is up.
  EXPECT_EQ(run.seen().keyUps, (std::vector<int>{0}));
}

TEST(FrameFunc, CursorFollowsTheFitScalesThroughAModeSwitchAndBack) {
  // A 720-pixel-high desktop: the focus gain at start-up schedules a fit,
  // which runs on the fourth frame and makes the window 640 x 480.
  RunOptions options = Script(12,
                              "2 mouse 320 240\n"
                              "5 mouse 320 240\n"
                              "6 keydown 0x12\n"
                              "6 keydown 0x0D\n"
                              "7 keyup 0x0D\n"
                              "7 keyup 0x12\n"
                              "9 mouse 160 120\n"
                              "10 keydown 0x12\n"
                              "10 keydown 0x0D\n"
                              "11 keyup 0x0D\n"
                              "11 keyup 0x12\n"
                              "12 mouse 320 240\n");
  options.desktop = "1280x720x32";
  ShellRun run(options);
  run.Main();
  // Positions are reported in the game's 800 x 600 space. Before the fit the scale is 1, so 320
  // stays 320. In the 640-pixel-wide window it is 800 / 640 = 1.25, which makes 320 x 240 into 400
  // x 300.
  EXPECT_EQ(At(run, 2).mouseX, 320);  // not fitted yet
  EXPECT_EQ(At(run, 5).mouseX, 400);
  EXPECT_EQ(At(run, 5).mouseY, 300);
  EXPECT_FLOAT_EQ(At(run, 5).mouseFX, 400.0f);
  EXPECT_FALSE(At(run, 9).windowed);
  // The scale of 1.25 still applies in full screen, so 160 x 120 becomes 200 x 150. After the
  // switch back the window gives 400 x 300 again, so the scale is neither lost nor applied twice.
  EXPECT_EQ(At(run, 9).mouseX, 200);
  EXPECT_EQ(At(run, 9).mouseY, 150);
  EXPECT_TRUE(At(run, 12).windowed);
  EXPECT_EQ(At(run, 12).mouseX, 400);
  EXPECT_EQ(At(run, 12).mouseY, 300);
}

// The mouse is read in frame 5, after the fourth frame in which a scheduled fit would have run,
// and it still maps one to one.
TEST(FrameFunc, ATallDesktopKeepsTheWindowAsItIs) {
  RunOptions options = Script(5, "5 mouse 320 240\n");
  options.desktop = "1920x1080x32";
  ShellRun run(options);
  run.Main();
  EXPECT_EQ(At(run, 5).mouseX, 320);
  EXPECT_EQ(At(run, 5).mouseY, 240);
}

// Same low desktop as in the cursor test, but started in full screen. Frame 6 is late enough for a
// fit to have run, and the pending flag confirms that none is waiting.
TEST(FrameFunc, FocusGainInFullScreenSchedulesNoFit) {
  RunOptions options = Script(6, "6 mouse 320 240\n");
  options.desktop = "1280x720x32";
  options.windowed = false;
  ShellRun run(options);
  run.Main();
  EXPECT_FALSE(At(run, 6).windowed);
  EXPECT_EQ(At(run, 6).mouseX, 320);  // fit scales stay 1
  EXPECT_FALSE(ZQ::HGENS::Shell().fitPending);
}

// A frame of 70 ms is cut to 50 and then multiplied by the time scale of 2, so the screen gets 100
// in each frame. Scaling first would give 140 and, after the cut, 50. The engine's own time stays
// at 70, and the cut leaves a log entry.
TEST(FrameFunc, FrameTimeReachesTheGameManagerClampedAndScaled) {
  RunOptions options = Script(3, "");
  options.engine.stepMs = 70.0;
  AppSettings app;
  // The steps are recorded by the test screen, so without one there would be nothing to compare.
  app.withScreen = true;
  app.timeScale = 2.0f;
  ShellRun run(options, app);
  run.Main();
  const auto& screen = shelltest::TestScreen::record;
  ASSERT_EQ(screen.created, 1);
  ASSERT_FALSE(run.seen().frames.empty());
  EXPECT_FLOAT_EQ(run.seen().frames.back().ms, 70.0f);
  EXPECT_EQ(screen.steps, (std::vector<float>(run.seen().frames.size(), 100.0f)));
  EXPECT_NE(run.log().find("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 70.000000"), std::string::npos);
}

// The colour depth changes to 16 bits while the focus is away, and the question comes up when it
// returns in frame 3. Both answers destroy the screen and end the loop; only ok also saves the
// settings and launches the program again.
TEST(FocusCallbacks, ColourDepthChangeOffersARestart) {
  for (const char* answer : {"ok", "cancel"}) {
    SCOPED_TRACE(answer);
    RunOptions options = Script(6,
                                "2 desktop 1920x1080x16\n"
                                "2 focus lost\n"
                                "3 focus gain\n");
    options.msgbox = {answer};
    AppSettings app;
    app.withScreen = true;
    // The manager refuses to save before it has loaded, and the ok case expects a Setting file at
    // the end.
    app.loadSettings = true;
    ShellRun run(options, app);
    run.Main();
    const bool ok = std::string(answer) == "ok";
    const auto boxes = run.recorded("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("The game must restart for these changes to take effect"),
              std::string::npos);
    EXPECT_NE(boxes[0].find("style=0x1021"), std::string::npos);
    ASSERT_EQ(shelltest::TestScreen::record.created, 1);
    EXPECT_TRUE(shelltest::TestScreen::record.destroyed);
    // No screen is left, so the loop ends in the frame of the answer.
    EXPECT_EQ(run.seen().frames.back().frame, 3);
    // The lock is given up on the way to a restart and is still held after cancel.
    EXPECT_EQ(At(run, 3).lockHeld, !ok);
    const auto launches = run.recorded("Launch");
    if (ok) {
      ASSERT_EQ(launches.size(), 1u);
      // The module directory already ends with a separator, so the program name is appended
      // directly.
      EXPECT_EQ(launches[0], ZQ::HGENS::GetModuleDirectory() + "trovella");
      EXPECT_TRUE(std::filesystem::exists(run.headless().folder().file("TrovellaTest/Setting")));
    } else {
      EXPECT_TRUE(launches.empty());
    }
  }
}

// One tone serves as both music and sound. The numbers in the events fit those two: 0 when the
// focus goes in frame 4, and 2 when it comes back in frame 5.
TEST(FocusCallbacks, FocusLossPausesMusicAndSoundsAndGainResumesThem) {
  RunOptions options = Script(6, "4 focus lost\n5 focus gain\n");
  const std::string tone = testsupport::makeSineOgg(440.0, 2.0, 1, 22050);
  options.dataFiles = {{"Sound/theme.ogg", tone}, {"Sound/click.ogg", tone}};
  AppSettings app;
  app.withScreen = true;  // the game manager's frame starts the sound
  app.playAudio = true;
  ShellRun run(options, app);
  run.Main();
  // The start-up gain came before anyone listened.
  EXPECT_EQ(run.seen().windowEvents, (std::vector<std::string>{"inactive 0", "active 2"}));
}

// The script supplies UTF-8 and the event delivers UTF-16. The two bytes of the accented letter
// become one unit, and the four bytes of the last character become a surrogate pair, so three
// characters arrive as four units.
TEST(WindowHook, TypedTextReachesTheCharInputEvent) {
  ShellRun run(Script(3, "2 text a\xc3\xa9\xf0\x9f\x98\x80\n"));
  run.Main();
  EXPECT_EQ(run.seen().typed, u"a\u00e9\U0001F600");
}

}  // namespace
