// The real program on the sample data, headless: the stand-in flow from the
// publisher screen through the menu, a confirmation and the new-player
// screen back to the menu, seen through its log, its recorded draw calls and
// the files it leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/sample_run.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;

// Texts of the system's failure messages; none belongs in a good run.
const char* const kFailureTexts[] = {
    "Can't find screen", "Can't load", "NOT FOUND",    "Warning",    "| ERR",
    "damaged",           "kept as",    "not replaced", "Can't save", "has no layout",
};

// The sample's textures, by the names the recording gives them.
const char* const kWidgets = "Texture\\0.png";
const char* const kPanel = "Texture\\1.png";
const char* const kCursor = "Texture\\2.jp2";
const char* const kGlyphs = "Font\\0\\0_000.png";

// The splash pictures, 640 x 480 centred on 800 x 600.
QuadQuery Splash(const char* picture, std::optional<uint32_t> colour = {}) {
  return {.left = 80, .top = 60, .right = 720, .bottom = 540, .colour = colour, .source = picture};
}
// The play button's face (160 x 40) at the layout's centre (400, 300) moved
// by (-180, -110), with its texture rows for up and over.
const QuadQuery kPlayFace{.left = 140, .top = 170, .source = kWidgets};
const QuadQuery kPlayUp{
    .left = 140, .top = 170, .colour = 0xFFFFFFFF, .u = 0, .v = 0, .source = kWidgets};
const QuadQuery kPlayOver{
    .left = 140, .top = 170, .colour = 0xFFFFFFFF, .u = 0, .v = 0.15625f, .source = kWidgets};
// The confirmation's panel (256 x 256 at 150 % x 90 %) and its yes button.
const QuadQuery kConfirmPanel{
    .left = 208, .top = 184.8f, .right = 592, .bottom = 415.2f, .source = kPanel};
const QuadQuery kYesFace{.left = 230, .top = 330, .source = kWidgets};
// The new-player screen's name field (200 x 32 at (400, 250)).
const QuadQuery kNameField{
    .left = 300, .top = 234, .right = 500, .bottom = 266, .source = kWidgets};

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

  // Publisher: the first splash picture fading in, then held at full
  // brightness, then the second picture, each from its own file.
  EXPECT_EQ(run_.Quads(10, Splash("splash_1.png", 0xFF333333)).size(), 1u);
  EXPECT_EQ(run_.Quads(100, Splash("splash_1.png", 0xFFFFFFFF)).size(), 1u);
  EXPECT_EQ(run_.Quads(330, Splash("splash_2.png")).size(), 1u);
  EXPECT_TRUE(run_.Quads(330, kPlayFace).empty());

  // The cross-fade: the publisher's captured scene over the new menu, half
  // way out, gone once the fade ended.
  const QuadQuery capture{.left = 0, .top = 0, .right = 800, .bottom = 600, .source = "target"};
  QuadQuery halfWay = capture;
  halfWay.colour = 0x7FFFFFFF;
  EXPECT_EQ(run_.Quads(404, halfWay).size(), 1u);
  EXPECT_EQ(run_.Quads(404, kPlayUp).size(), 1u);
  EXPECT_TRUE(run_.Quads(440, capture).empty());

  // Menu: "Play" up, then over once the pointer is on it; the custom cursor
  // (32 x 32) is the frame's last quad, at the pointer.
  EXPECT_EQ(run_.Quads(440, kPlayUp).size(), 1u);
  EXPECT_EQ(run_.Quads(452, kPlayOver).size(), 1u);
  const auto over = run_.Quads(452);
  ASSERT_FALSE(over.empty());
  const QuadQuery cursor{.left = 220,
                         .top = 190,
                         .right = 252,
                         .bottom = 222,
                         .colour = 0xFFFFFFFF,
                         .source = kCursor};
  EXPECT_TRUE(cursor.Matches(over.back())) << testing::PrintToString(over.back());

  // Confirmation: its panel and buttons over the menu, which is still drawn.
  EXPECT_EQ(run_.Quads(485, kConfirmPanel).size(), 1u);
  EXPECT_EQ(run_.Quads(485, kYesFace).size(), 1u);
  EXPECT_EQ(run_.Quads(485, kPlayFace).size(), 1u);

  // New player: the typed name's three glyphs in the field, the caret after
  // them; the menu is gone.
  EXPECT_EQ(run_.Quads(565, kNameField).size(), 1u);
  EXPECT_EQ(run_.Quads(565, {.top = 241, .source = kGlyphs}).size(), 3u);
  EXPECT_EQ(run_.Quads(565, {.left = 306, .top = 241, .source = kGlyphs}).size(), 1u);
  EXPECT_EQ(run_.Quads(565, {.left = 346, .top = 238, .source = kWidgets}).size(), 1u);
  EXPECT_TRUE(run_.Quads(565, kPlayFace).empty());

  // Back on the menu.
  EXPECT_EQ(run_.Quads(650, kPlayFace).size(), 1u);
  EXPECT_TRUE(run_.Quads(650, kNameField).empty());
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
