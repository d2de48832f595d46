// The real program on the sample data, headless: the game's flow from the
// publisher's video and the intro movie (cut short by a key) through the
// loading screen, cross-fading into the new-player screen, to
// closing the window; seen through its log, its recorded draw calls and the
// settings file it leaves, which a second start with a chosen player loads,
// its loading screen leading to the main menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;


// The sample's textures, by the names the recording gives them.
const std::string kWidgets = e2e::SampleTexture("widgets");
const std::string kCursor = e2e::SampleTexture("cursor");

// A video's frame (640 x 480 of a 1024 x 512 texture) stretched over the
// whole 800 x 600 screen.
QuadQuery Video(const char* file) {
  return {.left = 0, .top = 0, .right = 800, .bottom = 600, .u = 0.0f, .v = 0.0f, .source = file};
}
const char* const kPublisherVideo = "orvex_splash_video.ogg";
const char* const kMovie = "trovella_2.ogv";
// The movie's prompt ("comics.bt_any_key"), its text at the screen's centre
// moved down by 240.
constexpr float kPromptLine = 540;
// The loading layout's backdrop, stretched over the screen.
const QuadQuery kLoadingBackdrop{.source = e2e::SampleTexture("panel")};
// The new-player layout's OK button face (160 x 40) at the layout's centre
// (400, 300) moved by (-90, 40).
const QuadQuery kOkFace{.left = 230, .top = 320, .right = 390, .bottom = 360, .source = kWidgets};

class SampleFlow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage(); }
  SampleRun run_;
};

TEST_F(SampleFlow, ScreensFollowTheFlowUntilTheWindowIsClosed) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  EXPECT_EQ(run_.ScreenLines(), e2e::FlowScreenLines());
  const std::string log = run_.Log();
  for (const char* text : e2e::kFailureTexts) {
    EXPECT_EQ(log.find(text), std::string::npos) << text << " in\n" << log;
  }
  // Every screen of the flow is the game's own.
  EXPECT_EQ(log.find("is a placeholder"), std::string::npos) << log;
  // The intro screens have no layout of their own; any named layout missing
  // is a fault of the data.
  EXPECT_FALSE(std::regex_search(log, std::regex("AnimationData \"[^\"]+\" not found"))) << log;
  // Closing asked the new-player screen to quit; the exit question came over
  // it, and its "yes" ended the game with no screen left, long before the
  // frame limit.
  EXPECT_GT(run_.LastFrame(), e2e::kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), e2e::kAnswerFrame + 50);
}

TEST_F(SampleFlow, RecordedFramesShowEachScreen) {
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  // The publisher's video from the first frame to its end two seconds on;
  // the key at frame 50 does not cut it short.
  for (const long frame : {1, 49, 60, 101}) {
    EXPECT_EQ(run_.Quads(frame, Video(kPublisherVideo)).size(), 1u) << frame;
  }
  EXPECT_TRUE(run_.Quads(102, Video(kPublisherVideo)).empty());

  // The intro movie, its prompt from a second into it, until the key at
  // frame 200 cuts it short.
  EXPECT_EQ(run_.Quads(104, Video(kMovie)).size(), 1u);
  EXPECT_TRUE(run_.Glyphs(150, e2e::SampleFontPage(), kPromptLine).empty());
  EXPECT_FALSE(run_.Glyphs(160, e2e::SampleFontPage(), kPromptLine).empty());
  EXPECT_EQ(run_.Quads(199, Video(kMovie)).size(), 1u);
  EXPECT_TRUE(run_.Quads(200, Video(kMovie)).empty());

  // The loading screen, then the cross-fade: from the frame after the
  // switch, the loading screen's captured scene over the new-player layout,
  // half way out after 500 ms, gone once the 1000 ms are over.
  EXPECT_EQ(run_.Quads(250, kLoadingBackdrop).size(), 1u);
  EXPECT_TRUE(run_.Quads(250, kOkFace).empty());
  const QuadQuery capture{.left = 0, .top = 0, .right = 800, .bottom = 600, .source = "target"};
  QuadQuery halfWay = capture;
  halfWay.colour = 0x7FFFFFFF;
  EXPECT_TRUE(run_.Quads(284, capture).empty());
  EXPECT_EQ(run_.Quads(285, capture).size(), 1u);
  EXPECT_EQ(run_.Quads(285, kOkFace).size(), 1u);
  EXPECT_EQ(run_.Quads(309, halfWay).size(), 1u);
  EXPECT_EQ(run_.Quads(333, capture).size(), 1u);
  EXPECT_TRUE(run_.Quads(334, capture).empty());

  // New player: its layout drawn; the custom cursor (32 x 32), which the
  // first start's set-up chose, is the frame's last quad, at the pointer.
  EXPECT_EQ(run_.Quads(452, kOkFace).size(), 1u);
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
  EXPECT_EQ(run_.Quads(485, kOkFace).size(), 1u);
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
  // defaults; with a player chosen, the loading screen leads to the menu.
  defaults->GetNumVar(PNV_HINTS) = 9.0f;
  parts.profiles.players[u"Sam"].name = u"Sam";
  parts.profiles.currentPlayer = u"Sam";
  tools::SettingsFile changed{parts.values[0],
                              parts.values[1],
                              parts.values[2],
                              parts.values[3],
                              tools::ToFile(parts.profiles),
                              std::nullopt};
  ASSERT_TRUE(run_.WriteUserFile("Setting", tools::SettingBytes(changed)));
  ASSERT_EQ(run_.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), e2e::FlowScreenLines("MainMenuScreen"));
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
