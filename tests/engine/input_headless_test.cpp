// Scripted input through the running engine: events, key states, GetKey,
// GetChar and the window hook, frame by frame.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/engine/headless_engine.h"

namespace {

struct Unit {
  long frame;
  char16_t unit;
};

// Collects the UTF-16 units in the order the engine delivers them. The tests keep the hook as a
// local declared after the engine, so it is destroyed first; they unset it with a null hook once
// the run is over.
class RecordingHook : public hgeWindowHook {
 public:
  void onChar(char16_t unit) override { units.push_back(unit); }
  std::u16string units;
};

// Takes events until the engine has no more for this frame, so a second call in the same frame
// finds nothing left.
std::vector<hgeInputEvent> drain(HGE* hge) {
  std::vector<hgeInputEvent> events;
  hgeInputEvent event{};
  while (hge->Input_GetEvent(&event)) {
    events.push_back(event);
    // Cleared before each read, so a field the engine doesn't fill can't show the value of the
    // event before it.
    event = hgeInputEvent{};
  }
  return events;
}

// One press, two repeats in a single frame, then a release. Repeats must not be merged, and they
// differ from the first press only by the repeat flag.
TEST(InputHeadless, RepeatsArriveAsRepeatedKeyDowns) {
  testsupport::HeadlessEngine run({.frames = 3,
                                   .script = "1 keydown 0x0D\n"
                                             "2 keydown 0x0D repeat\n"
                                             "2 keydown 0x0D repeat\n"
                                             "3 keyup 0x0D\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  std::map<long, std::vector<hgeInputEvent>> seen;
  std::map<long, bool> held;
  run.start([&](long frame) {
    seen[frame] = drain(hge);
    held[frame] = hge->Input_GetKeyState(0x0D);
    // Returning false lets the run go on to the next frame; it ends at the number of frames given
    // above.
    return false;
  });
  ASSERT_EQ(seen[1].size(), 1u);
  EXPECT_EQ(seen[1][0].type, INPUT_KEYDOWN);
  EXPECT_EQ(seen[1][0].key, 0x0D);
  EXPECT_EQ(seen[1][0].flags & HGEINP_REPEAT, 0);
  ASSERT_EQ(seen[2].size(), 2u);
  for (const hgeInputEvent& e : seen[2]) {
    EXPECT_EQ(e.type, INPUT_KEYDOWN);
    EXPECT_EQ(e.key, 0x0D);
    EXPECT_NE(e.flags & HGEINP_REPEAT, 0);
    EXPECT_EQ(e.chr, 0);
  }
  ASSERT_EQ(seen[3].size(), 1u);
  EXPECT_EQ(seen[3][0].type, INPUT_KEYUP);
  // The key counts as held from its first key down, through the repeats, until the frame of its
  // key up.
  EXPECT_TRUE(held[1]);
  EXPECT_TRUE(held[2]);
  EXPECT_FALSE(held[3]);
}

TEST(InputHeadless, CtrlAndAltCountFromEitherSide) {
  // Right Ctrl, then left Ctrl; releasing left keeps Ctrl held by the right.
  testsupport::HeadlessEngine run({.frames = 5,
                                   .script = "1 keydown 0xA3\n"
                                             "2 keydown 0xA2\n"
                                             "3 keyup 0xA2\n"
                                             "4 keyup 0xA3\n"
                                             "4 keydown 0xA5\n"
                                             "5 keyup 0xA5\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  std::map<long, std::vector<hgeInputEvent>> seen;
  std::map<long, std::pair<bool, bool>> held;  // Ctrl, Alt
  run.start([&](long frame) {
    seen[frame] = drain(hge);
    // The script uses the codes of one side (0xA2, 0xA3, 0xA5), while the state is asked by the
    // common codes 0x11 and 0x12. In frame 3 the left Ctrl is up but the right one still down, so
    // 0x11 stays held; it ends in frame 4, where Alt begins.
    held[frame] = {hge->Input_GetKeyState(0x11), hge->Input_GetKeyState(0x12)};
    return false;
  });
  EXPECT_EQ(held[1], std::make_pair(true, false));
  EXPECT_EQ(held[2], std::make_pair(true, false));
  EXPECT_EQ(held[3], std::make_pair(true, false));
  EXPECT_EQ(held[4], std::make_pair(false, true));
  EXPECT_EQ(held[5], std::make_pair(false, false));
  // Events carry the common code and the modifier flags.
  ASSERT_EQ(seen[1].size(), 1u);
  EXPECT_EQ(seen[1][0].key, 0x11);
  EXPECT_EQ(seen[1][0].flags, HGEINP_CTRL);
  ASSERT_EQ(seen[4].size(), 2u);
  EXPECT_EQ(seen[4][1].key, 0x12);
  // Frame 4 brings the Ctrl release first and the Alt press second. The flags must equal ALT
  // alone, so each event carries the modifiers as they stand at that event and not as they were
  // when the frame began.
  EXPECT_EQ(seen[4][1].flags, HGEINP_ALT);
}

// A key or button changes at most once a frame: one pressed and released
// between two frames reads down in the next frame and up in the one after,
// and each of two quick clicks is seen.
TEST(InputHeadless, QuickPressesAreLatchedForOneFrameEach) {
  struct Case {
    const char* what;
    const char* script;
    int code;
    std::vector<bool> held;               // frames 1 to 5
    std::vector<std::vector<int>> types;  // the events of frames 1 to 5
  };
  // Two clicks in frame 2 make four changes of one button, which are spread over frames 2 to 5 as
  // down, up, down, up. In the last case the release waits until frame 3, so the press scripted
  // for frame 3 moves on to frame 4 and the button is still held in frame 5.
  const Case cases[] = {
      {"a click", "2 button down 1\n2 button up 1\n", 1,
       {false, true, false, false, false},
       {{}, {INPUT_MBUTTONDOWN}, {INPUT_MBUTTONUP}, {}, {}}},
      {"a tap of Enter", "2 keydown 0x0D\n2 keyup 0x0D\n", 0x0D,
       {false, true, false, false, false},
       {{}, {INPUT_KEYDOWN}, {INPUT_KEYUP}, {}, {}}},
      {"two clicks in one frame", "2 button down 1\n2 button up 1\n2 button down 1\n2 button up 1\n",
       1, {false, true, false, true, false},
       {{}, {INPUT_MBUTTONDOWN}, {INPUT_MBUTTONUP}, {INPUT_MBUTTONDOWN}, {INPUT_MBUTTONUP}}},
      {"a release after the press's frame", "2 button down 1\n3 button up 1\n", 1,
       {false, true, false, false, false},
       {{}, {INPUT_MBUTTONDOWN}, {INPUT_MBUTTONUP}, {}, {}}},
      {"a held release keeps its place before a later press", "2 button down 1\n2 button up 1\n"
       "3 button down 1\n", 1, {false, true, false, true, true},
       {{}, {INPUT_MBUTTONDOWN}, {INPUT_MBUTTONUP}, {INPUT_MBUTTONDOWN}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so a change still waiting at the end of one script can't leak
    // into the next.
    testsupport::HeadlessEngine run({.frames = 5, .script = c.script});
    ASSERT_TRUE(run.ok());
    HGE* hge = run.hge();
    std::vector<bool> held;
    std::vector<std::vector<int>> types;
    run.start([&](long frame) {
      // State and events are read in the same frame call, which ties them together: a frame that
      // reports a press must also read as held, and a frame that reports a release as up.
      held.push_back(hge->Input_GetKeyState(c.code));
      std::vector<int> kinds;
      for (const hgeInputEvent& e : drain(hge)) {
        EXPECT_EQ(e.key, c.code);
        kinds.push_back(e.type);
      }
      types.push_back(kinds);
      return false;
    });
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(types, c.types);
  }
}

// Another key's events are not held back by a latched one.
TEST(InputHeadless, ALatchedKeyHoldsBackOnlyItself) {
  testsupport::HeadlessEngine run(
      {.frames = 2, .script = "1 keydown 0x41\n1 keyup 0x41\n1 keydown 0x42\n1 keyup 0x42\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  std::map<long, std::vector<std::pair<int, int>>> seen;
  run.start([&](long frame) {
    for (const hgeInputEvent& e : drain(hge)) seen[frame].emplace_back(e.type, e.key);
    return false;
  });
  using Event = std::pair<int, int>;
  // All four lines belong to frame 1. Each key's release waits one frame for its own press, but
  // the press of 0x42 isn't delayed behind the waiting release of 0x41. Within a frame the order
  // of the script is kept.
  EXPECT_EQ(seen[1], (std::vector<Event>{{INPUT_KEYDOWN, 0x41}, {INPUT_KEYDOWN, 0x42}}));
  EXPECT_EQ(seen[2], (std::vector<Event>{{INPUT_KEYUP, 0x41}, {INPUT_KEYUP, 0x42}}));
}

TEST(InputHeadless, MouseButtonsGiveCodes124AtTheCursor) {
  testsupport::HeadlessEngine run({.frames = 2,
                                   .script = "1 mouse 400 300\n"
                                             "1 button down 1\n"
                                             "1 button down 2\n"
                                             "1 button down 4\n"
                                             "2 button up 1\n"
                                             "2 button up 2\n"
                                             "2 button up 4\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  std::map<long, std::vector<hgeInputEvent>> seen;
  std::map<long, std::vector<bool>> held;
  run.start([&](long frame) {
    seen[frame] = drain(hge);
    held[frame] = {hge->Input_GetKeyState(1), hge->Input_GetKeyState(2), hge->Input_GetKeyState(4)};
    EXPECT_EQ(hge->Input_GetKey(), 0);  // buttons are no keyboard keys
    return false;
  });
  // The codes are separate bits, so the middle or third button is 4 and not 3. Events must come in
  // the order of the script.
  const int codes[] = {1, 2, 4};
  for (long frame : {1L, 2L}) {
    ASSERT_EQ(seen[frame].size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(seen[frame][i].type, frame == 1 ? INPUT_MBUTTONDOWN : INPUT_MBUTTONUP);
      EXPECT_EQ(seen[frame][i].key, codes[i]);
      // The cursor is moved only in frame 1, yet the releases in frame 2 carry the same position,
      // so it lasts until the next mouse line.
      EXPECT_FLOAT_EQ(seen[frame][i].x, 400.0f);
      EXPECT_FLOAT_EQ(seen[frame][i].y, 300.0f);
    }
  }
  EXPECT_EQ(held[1], std::vector<bool>({true, true, true}));
  EXPECT_EQ(held[2], std::vector<bool>({false, false, false}));
}

// The script holds UTF-8: C3 A9 is U+00E9, and F0 9F 98 80 is U+1F600. The latter lies above
// 0xFFFF, so 0xF600 remains after taking off 0x10000; its upper ten bits give 0xD83D and its lower
// ten 0xDE00.
TEST(InputHeadless, TypedTextReachesTheHookAsUtf16Units) {
  testsupport::HeadlessEngine run({.frames = 2,
                                   .script = "1 text \xC3\xA9\xF0\x9F\x98\x80\n"
                                             "2 keydown 0x08\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  RecordingHook hook;
  hge->System_SetWindowHook(&hook);
  std::map<long, std::u16string> unitsBy;
  std::map<long, std::pair<int, int>> keyAndChar;
  run.start([&](long frame) {
    // A frame's characters have reached the hook before its frame call, so they are copied here
    // and then cleared to keep the next frame's apart.
    unitsBy[frame] = hook.units;
    keyAndChar[frame] = {hge->Input_GetKey(), hge->Input_GetChar()};
    hook.units.clear();
    return false;
  });
  hge->System_SetWindowHook(nullptr);
  // The emoji is a surrogate pair: two calls.
  EXPECT_EQ(unitsBy[1], (std::u16string{0x00E9, 0xD83D, 0xDE00}));
  // Typed text presses no key, so GetKey stays 0, while GetChar gives the last unit of the frame,
  // here the second half of the pair.
  EXPECT_EQ(keyAndChar[1], std::make_pair(0, 0xDE00));
  EXPECT_EQ(unitsBy[2], std::u16string(1, char16_t{0x08}));
  // Backspace is both a key and a character: the same 0x08 shows up in GetKey, in GetChar and at
  // the hook.
  EXPECT_EQ(keyAndChar[2], std::make_pair(0x08, 0x08));
}

TEST(InputHeadless, CtrlLetterGivesAControlUnitAndEventsLastOneFrame) {
  testsupport::HeadlessEngine run({.frames = 3,
                                   .script = "1 keydown 0x11\n"
                                             "1 keydown 0x41\n"
                                             "2 keyup 0x11\n"
                                             "2 keydown 0x41 repeat\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  RecordingHook hook;
  hge->System_SetWindowHook(&hook);
  std::map<long, int> lastKey;
  std::map<long, size_t> leftOver;
  run.start([&](long frame) {
    // With two keys down in frame 1 the later one wins, 0x41 over the 0x11 before it. The value
    // doesn't last: frame 3 has no key and reads 0.
    lastKey[frame] = hge->Input_GetKey();
    // Read one event only: the rest must not spill into the next frame.
    hgeInputEvent event{};
    hge->Input_GetEvent(&event);
    leftOver[frame] = drain(hge).size();
    return false;
  });
  hge->System_SetWindowHook(nullptr);
  // Ctrl turns A (0x41) into control unit 0x01. By the time of the repeat in frame 2 Ctrl is
  // already up, and no further unit arrives, so the whole run gives just one.
  EXPECT_EQ(hook.units, std::u16string(1, char16_t{0x01}));  // Ctrl+A; the repeat has no Ctrl
  EXPECT_EQ(lastKey[1], 0x41);
  EXPECT_EQ(lastKey[2], 0x41);  // repeats count
  EXPECT_EQ(lastKey[3], 0);
  // Frame 1 has two key downs; one was read above, which leaves one. In frame 3 the count is 0
  // although an event of frame 2 was never the script's last word: unread events end with their
  // frame.
  EXPECT_EQ(leftOver[1], 1u);
  EXPECT_EQ(leftOver[3], 0u);
}

// The script never releases Alt. The loss of focus in frame 2 has to do it, or the key would still
// read as held when focus returns in frame 3.
TEST(InputHeadless, FocusLossReleasesHeldKeys) {
  testsupport::HeadlessEngine run({.frames = 3,
                                   .script = "1 keydown 0x12\n"
                                             "2 focus lost\n"
                                             "3 focus gain\n"});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  std::map<long, bool> altHeld;
  run.start([&](long frame) {
    altHeld[frame] = hge->Input_GetKeyState(0x12);
    return false;
  });
  EXPECT_TRUE(altHeld[1]);
  // Asked with count, because indexing the map would insert an entry for frame 2 and hide that the
  // frame function wasn't called.
  EXPECT_EQ(altHeld.count(2), 0u);  // suspended: no frame call
  EXPECT_FALSE(altHeld[3]);
}

}  // namespace
