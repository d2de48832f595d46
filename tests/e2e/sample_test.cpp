// The real program on the sample data, headless: the stand-in flow from the
// publisher screen through the menu, a confirmation and the new-player
// screen back to the menu, seen through its log, its recorded draw calls and
// the files it leaves behind.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/sample_run.h"

namespace {

using e2e::QuadsWith;
using e2e::SampleRun;

// Texts of the system's failure messages; none belongs in a good run.
const char* const kFailureTexts[] = {
    "Can't find screen", "Can't load", "NOT FOUND", "Warning", "| ERR", "damaged",
    "kept as",           "not replaced", "Can't save", "has no layout",
};

// The play button's face (160 x 40) at the layout's centre (400, 300) moved
// by (-180, -110): its top-left corner, and its texture rows for up and over.
const char* const kPlayFace = "(140,170 ";
const char* const kPlayUp = "(140,170 FFFFFFFF 0,0)";
const char* const kPlayOver = "(140,170 FFFFFFFF 0,0.15625)";
// The confirmation's panel (256 x 256 at 150 % x 90 %) and its yes button.
const char* const kConfirmPanel = "(208,184.8 ";
const char* const kYesFace = "(230,330 ";
// The new-player screen's name field (200 x 32 at (400, 250)).
const char* const kNameField = "(300,234 ";

class SampleFlow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage(); }
  SampleRun run_;
};

TEST_F(SampleFlow, ScreensFollowTheFlowAndNoFailureIsLogged) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  EXPECT_EQ(run_.ScreenLines(), e2e::FlowScreenLines());
  const std::string log = run_.Log();
  for (const char* text : kFailureTexts) {
    EXPECT_EQ(log.find(text), std::string::npos) << text << " in\n" << log;
  }
  // The publisher screen has no layout of its own; any named layout missing
  // is a fault of the data.
  EXPECT_FALSE(std::regex_search(log, std::regex("AnimationData \"[^\"]+\" not found"))) << log;
  // The whole run was played, to the last frame.
  EXPECT_FALSE(run_.Frame(e2e::kFlowFrames).empty());
}

TEST_F(SampleFlow, ShutdownWritesTheSettingsAndTheCompiledScript) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  // The framework's four values, big-endian: sound 50, music 50, no custom
  // cursor, full screen.
  const std::string expected("\0\0\0\x32\0\0\0\x32\0\0\0\0\0\0\0\x01", 16);
  EXPECT_EQ(e2e::ReadAll(run_.userFile("Setting")), expected);
  EXPECT_FALSE(e2e::ReadAll(run_.data("Animation/effects.bs")).empty());
}

TEST_F(SampleFlow, RecordedFramesShowEachScreen) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  // Publisher: the first splash picture (640 x 480, centred on 800 x 600)
  // fading in, then held at full brightness, then the second picture.
  EXPECT_EQ(QuadsWith(run_.Frame(10), "(80,60 FF333333 ").size(), 1u);
  const auto held = QuadsWith(run_.Frame(100), "(80,60 FFFFFFFF ");
  ASSERT_EQ(held.size(), 1u);
  const auto second = QuadsWith(run_.Frame(330), "(80,60 ");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(held[0].substr(0, held[0].find(' ', 5)), second[0].substr(0, second[0].find(' ', 5)))
      << "the second picture has a texture of its own";
  EXPECT_TRUE(QuadsWith(run_.Frame(330), kPlayFace).empty());

  // The cross-fade: the publisher's captured scene over the new menu, fading.
  const auto fade = QuadsWith(run_.Frame(404), "(800,600 7FFFFFFF ");
  EXPECT_EQ(fade.size(), 1u);
  EXPECT_EQ(QuadsWith(run_.Frame(404), kPlayUp).size(), 1u);
  EXPECT_TRUE(QuadsWith(run_.Frame(440), "(800,600 ").empty());

  // Menu: "Play" up, then over once the pointer is on it; the custom cursor
  // is the frame's last quad, at the pointer.
  EXPECT_EQ(QuadsWith(run_.Frame(440), kPlayUp).size(), 1u);
  const auto over = run_.Frame(452);
  EXPECT_EQ(QuadsWith(over, kPlayOver).size(), 1u);
  const auto quads = e2e::Quads(over);
  ASSERT_FALSE(quads.empty());
  EXPECT_NE(quads.back().find("(220,190 FFFFFFFF 0,0) (252,190 "), std::string::npos)
      << quads.back();

  // Confirmation: its panel and buttons over the menu, which is still drawn.
  const auto confirm = run_.Frame(485);
  EXPECT_EQ(QuadsWith(confirm, kConfirmPanel).size(), 1u);
  EXPECT_EQ(QuadsWith(confirm, kYesFace).size(), 1u);
  EXPECT_EQ(QuadsWith(confirm, kPlayFace).size(), 1u);

  // New player: the typed name's three glyphs in the field, the caret after
  // them; the menu is gone.
  const auto newPlayer = run_.Frame(565);
  EXPECT_EQ(QuadsWith(newPlayer, kNameField).size(), 1u);
  EXPECT_EQ(QuadsWith(newPlayer, ",241 ").size(), 3u);
  EXPECT_EQ(QuadsWith(newPlayer, "(306,241 ").size(), 1u);
  EXPECT_EQ(QuadsWith(newPlayer, "(346,238 ").size(), 1u);
  EXPECT_TRUE(QuadsWith(newPlayer, kPlayFace).empty());

  // Back on the menu.
  const auto back = run_.Frame(650);
  EXPECT_EQ(QuadsWith(back, kPlayFace).size(), 1u);
  EXPECT_TRUE(QuadsWith(back, kNameField).empty());
}

TEST(SampleRepeat, TwoRunsRecordTheSameFrames) {
  SampleRun first, second;
  ASSERT_TRUE(first.ready() && second.ready()) << SampleRun::MissingMessage();
  ASSERT_EQ(first.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  ASSERT_EQ(second.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  const std::string record = first.Record();
  ASSERT_FALSE(record.empty());
  // The particle burst draws from the seeded random source.
  EXPECT_NE(record.find("PointSprites"), std::string::npos);
  EXPECT_TRUE(record == second.Record()) << "the recordings differ";
}

}  // namespace
