// The real program on the sample data, headless: the game's flow from the
// publisher screen's splash pictures, cross-fading into the main menu's
// placeholder, to closing the window; seen through its log, its recorded
// draw calls and the settings file it leaves, which a second start loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;

// Texts of the system's failure messages; none belongs in a good run.
const char* const kFailureTexts[] = {
    "Can't find screen", "Can't load",      "NOT FOUND",    "Warning",    "| ERR",
    "damaged",           "kept as",         "not replaced", "Can't save", "has no layout",
    "No usable",         "nested too deep",
};

// The sample's textures, by the names the recording gives them.
const char* const kWidgets = "Texture\\0.png";
const char* const kCursor = "Texture\\2.jp2";

// The splash pictures, 640 x 480 centred on 800 x 600.
QuadQuery Splash(const char* picture, std::optional<uint32_t> colour = {}) {
  return {.left = 80, .top = 60, .right = 720, .bottom = 540, .colour = colour, .source = picture};
}
// The menu layout's play button face (160 x 40) at the layout's centre
// (400, 300) moved by (-180, -110).
const QuadQuery kPlayFace{.left = 140, .top = 170, .right = 300, .bottom = 210, .source = kWidgets};

class SampleFlow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage(); }
  SampleRun run_;
};

TEST_F(SampleFlow, ScreensFollowTheFlowUntilTheWindowIsClosed) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  EXPECT_EQ(run_.ScreenLines(), e2e::FlowScreenLines());
  const std::string log = run_.Log();
  for (const char* text : kFailureTexts) {
    EXPECT_EQ(log.find(text), std::string::npos) << text << " in\n" << log;
  }
  // The menu has no class of its own yet, and says so once.
  size_t placeholders = 0;
  for (const std::string& line : e2e::Lines(log)) {
    placeholders += line == "Screen \"MainMenuScreen\" is a placeholder" ? 1 : 0;
  }
  EXPECT_EQ(placeholders, 1u);
  // The publisher screen has no layout of its own; any named layout missing
  // is a fault of the data.
  EXPECT_FALSE(std::regex_search(log, std::regex("AnimationData \"[^\"]+\" not found"))) << log;
  // Closing asked the menu to quit; it played its hide part, the exit
  // question came over it, and its "yes" ended the game with no screen
  // left, long before the frame limit.
  EXPECT_GT(run_.LastFrame(), e2e::kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), e2e::kAnswerFrame + 50);
}

TEST_F(SampleFlow, RecordedFramesShowEachScreen) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  // Publisher: the first splash picture fading in, then held at full
  // brightness, then the second picture, each from its own file.
  EXPECT_EQ(run_.Quads(10, Splash("splash_1.png", 0xFF333333)).size(), 1u);
  EXPECT_EQ(run_.Quads(100, Splash("splash_1.png", 0xFFFFFFFF)).size(), 1u);
  EXPECT_EQ(run_.Quads(330, Splash("splash_2.png")).size(), 1u);
  EXPECT_TRUE(run_.Quads(330, kPlayFace).empty());

  // The cross-fade: from the frame after the switch, the publisher's
  // captured scene over the menu's layout, half way out after 500 ms, gone
  // once the 1000 ms are over.
  const QuadQuery capture{.left = 0, .top = 0, .right = 800, .bottom = 600, .source = "target"};
  QuadQuery halfWay = capture;
  halfWay.colour = 0x7FFFFFFF;
  EXPECT_TRUE(run_.Quads(404, capture).empty());
  EXPECT_EQ(run_.Quads(405, capture).size(), 1u);
  EXPECT_EQ(run_.Quads(405, kPlayFace).size(), 1u);
  EXPECT_EQ(run_.Quads(429, halfWay).size(), 1u);
  EXPECT_EQ(run_.Quads(453, capture).size(), 1u);
  EXPECT_TRUE(run_.Quads(454, capture).empty());

  // Menu: its layout drawn; the custom cursor (32 x 32), which the first
  // start's set-up chose, is the frame's last quad, at the pointer.
  EXPECT_EQ(run_.Quads(452, kPlayFace).size(), 1u);
  const auto over = run_.Quads(452);
  ASSERT_FALSE(over.empty());
  const QuadQuery cursor{.left = 220,
                         .top = 190,
                         .right = 252,
                         .bottom = 222,
                         .colour = 0xFFFFFFFF,
                         .source = kCursor};
  EXPECT_TRUE(cursor.Matches(over.back())) << testing::PrintToString(over.back());

  // Nothing is drawn while the window has lost the focus.
  EXPECT_TRUE(run_.Quads(475).empty());
  EXPECT_EQ(run_.Quads(485, kPlayFace).size(), 1u);
}

TEST_F(SampleFlow, TheSettingsHoldTheProfilesAndTheNextStartLoadsThem) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  EXPECT_FALSE(e2e::ReadAll(run_.data("Animation/effects.bs")).empty());

  // The game's defaults of a first start: sound 80, music 20; the sample's
  // set-up keeps the window.
  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  EXPECT_EQ(parts.values[0], 80);
  EXPECT_EQ(parts.values[1], 20);
  EXPECT_EQ(parts.values[3], 0);
  EXPECT_EQ(parts.partVersion, 1u);
  EXPECT_EQ(parts.profiles.dataVersion, 1u);
  CPlayerRecord* defaults = parts.profiles.players.Find(u"");
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->GetNumVar(PNV_HINTS), 5.0f);
  EXPECT_EQ(defaults->GetNumVar(PNV_CUSTOM_CURSOR), 1.0f);
  EXPECT_EQ(defaults->GetNumVar(PNV_FULL_SCREEN), 0.0f);

  // A second start on a changed profile part loads it instead of the
  // defaults.
  defaults->GetNumVar(PNV_HINTS) = 9.0f;
  tools::SettingsFile changed{parts.values[0],
                              parts.values[1],
                              parts.values[2],
                              parts.values[3],
                              tools::ToFile(parts.profiles),
                              std::nullopt};
  ASSERT_TRUE(run_.WriteUserFile("Setting", tools::SettingBytes(changed)));
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), e2e::FlowScreenLines());
  e2e::SettingParts again;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), again));
  ASSERT_NE(again.profiles.players.Find(u""), nullptr);
  EXPECT_EQ(again.profiles.players.Find(u"")->GetNumVar(PNV_HINTS), 9.0f);
  EXPECT_FALSE(std::filesystem::exists(run_.userFile("Setting.bad")));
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
