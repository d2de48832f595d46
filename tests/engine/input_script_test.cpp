// The scripted-input parser and player.
#include <gtest/gtest.h>

#include "engine/headless/script.h"

namespace {

using engine::headless::parseScriptLine;
using engine::headless::ScriptEvent;
using engine::headless::ScriptEventKind;
using engine::headless::ScriptPlayer;

// One event object is reused for all the lines, so each check also shows that a field left by an
// earlier line is set anew where it matters.
TEST(InputScript, ParsesEveryEvent) {
  ScriptEvent e;
  std::string error;

  ASSERT_TRUE(parseScriptLine("3 keydown 0x0D", e, error)) << error;
  EXPECT_EQ(e.frame, 3);
  EXPECT_EQ(e.kind, ScriptEventKind::KeyDown);
  EXPECT_EQ(e.code, 0x0D);
  EXPECT_FALSE(e.repeat);

  // Codes may be decimal or hexadecimal, 13 being the same key as 0x0D. The carriage return at the
  // end is dropped, so a script with Windows line ends still parses and "repeat" is recognised.
  ASSERT_TRUE(parseScriptLine("4 keydown 13 repeat\r", e, error)) << error;
  EXPECT_EQ(e.code, 13);
  EXPECT_TRUE(e.repeat);

  ASSERT_TRUE(parseScriptLine("5 keyup 0xA5", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::KeyUp);
  EXPECT_EQ(e.code, 0xA5);

  ASSERT_TRUE(parseScriptLine("6 button down 4", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::ButtonDown);
  EXPECT_EQ(e.code, 4);
  ASSERT_TRUE(parseScriptLine("6 button up 2", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::ButtonUp);

  ASSERT_TRUE(parseScriptLine("7 mouse 400 300.5", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::Mouse);
  EXPECT_FLOAT_EQ(e.x, 400.0f);
  EXPECT_FLOAT_EQ(e.y, 300.5f);

  // The text keeps its inner blanks.
  ASSERT_TRUE(parseScriptLine("8 text \xC3\xA9 \xF0\x9F\x98\x80", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::Text);
  EXPECT_EQ(e.text, "\xC3\xA9 \xF0\x9F\x98\x80");

  ASSERT_TRUE(parseScriptLine("9 focus lost", e, error));
  EXPECT_EQ(e.kind, ScriptEventKind::FocusLost);
  ASSERT_TRUE(parseScriptLine("10 focus gain", e, error));
  EXPECT_EQ(e.kind, ScriptEventKind::FocusGain);

  ASSERT_TRUE(parseScriptLine("11 desktop 1024x768x16", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::Desktop);
  EXPECT_EQ(e.desktop.width, 1024);
  EXPECT_EQ(e.desktop.height, 768);
  EXPECT_EQ(e.desktop.bpp, 16);

  // Blanks before, between and after the words carry no meaning here, unlike those inside a text
  // event.
  ASSERT_TRUE(parseScriptLine("  12   close  ", e, error)) << error;
  EXPECT_EQ(e.kind, ScriptEventKind::Close);
}

TEST(InputScript, RefusesMalformedLines) {
  // Nearly the same lines are valid above, so each entry isolates one rule. 0x100 is 256, one past
  // the largest code; 0 is below the smallest; "repeat" goes with keydown only; a desktop needs
  // its depth as a third number; and left-over words are refused instead of ignored.
  const char* const bad[] = {
      "0 close",  // frames count from 1
      "-2 close",
      "x close",
      "3",                // no event
      "3 jump",           // unknown event
      "3 keydown",        // no code
      "3 keydown 0x100",  // above 255
      "3 keydown 0",
      "3 keydown 0x0D twice",
      "3 keyup 0x0D repeat",
      "3 keydown 0x0Dz",
      "3 button down 3",  // not a button code
      "3 button left 1",
      "3 mouse 400",
      "3 mouse 400 y",
      "3 text",
      "3 text \xC3",  // not UTF-8
      "3 focus away",
      "3 desktop 1024x768",
      "3 close now",
  };
  for (const char* line : bad) {
    ScriptEvent e;
    std::string error;
    EXPECT_FALSE(parseScriptLine(line, e, error)) << line;
    // A refusal must come with a message, since the player passes it on to whoever wrote the
    // script.
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(InputScript, SkipsBlankAndCommentLinesAndReportsBadOnes) {
  ScriptPlayer player;
  const std::vector<std::string> errors =
      player.addText("# a comment\n\n2 keydown 0x0D\n2 wobble\n1 close\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 4: unknown event: 2 wobble");

  const std::vector<ScriptEvent> first = player.take(1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, ScriptEventKind::Close);
  // A bad line costs only itself: the events on either side of it were kept. Taking removes them,
  // so the player is empty after the second take.
  EXPECT_EQ(player.take(2).size(), 1u);
  EXPECT_TRUE(player.empty());
}

TEST(InputScript, PlaysFramesInOrderAndLateEventsAtTheNextFrame) {
  ScriptPlayer player;
  // The lines are out of frame order on purpose. Asking for frame 1 must find the event on the
  // second line, and frame 0 must find nothing.
  player.addText("3 keydown 0x41\n1 keydown 0x42\n3 keyup 0x41\n2 close\n");
  EXPECT_TRUE(player.take(0).empty());
  const auto one = player.take(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].code, 0x42);
  // Frame 2 was never played: its event comes with frame 3, before frame 3's own.
  const auto three = player.take(3);
  ASSERT_EQ(three.size(), 3u);
  // Taking frame 3 gives whatever is due up to then, sorted by frame: the close of frame 2 first,
  // then the two events of frame 3. Those two keep their script order, without which the release
  // could come before its press.
  EXPECT_EQ(three[0].kind, ScriptEventKind::Close);
  EXPECT_EQ(three[1].kind, ScriptEventKind::KeyDown);
  EXPECT_EQ(three[2].kind, ScriptEventKind::KeyUp);
}

}  // namespace
