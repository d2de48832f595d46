// The play screens in the real program on the sample, headless: a copy of
// the sample whose level data names a test level, so that the game starts
// with the flow's "test_starting", and whose settings hold one player; the
// player's variable 40 leads the sample's flow into a mode. Each run plays
// its mode to its result as a player would, then closes the window with
// "yes" to the exit question, and is read back from the log, the recorded
// frames and the saved stage record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tests/e2e/sample_setup.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;

// The variable the sample's flow reads at a test start, and its modes.
using e2e::kMiniMode;
using e2e::kModeVariable;
using e2e::kSellMode;
using e2e::kSortMode;

// The system's failure lines, and the one among them that is no fault: a
// shopper's mood counts the smiles by asking for the first one past the
// sample's eight.
const char* const kFailureTexts[] = {"Can't find screen", "Can't load",    "NOT FOUND",
                                     "not found",         "has no layout", "no library record",
                                     "Can't save"};
const char* const kSmileCountLine = "AnimationData \"interface.smile_8\" not found";

// The sample's textures, by the names the recording gives them.
const std::string kMinigame = e2e::SampleTexture("minigame");
const std::string kSort = e2e::SampleTexture("sort");
const std::string kSellLevel = e2e::SampleTexture("sell_level");
const std::string kPanel = e2e::SampleTexture("panel");
const std::string kFont = e2e::SampleFontPage();

class PlayRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage();
    // The player: the first chapter, one sort stage played, tutorials off.
    player = e2e::TestPlayer(0.0f);
    player.GetNumVar(PNV_SOUND_VOLUME) = 80.0f;
    player.GetNumVar(PNV_MUSIC_VOLUME) = 20.0f;
  }
  // The level data naming a level to start with, and the settings file with
  // the player led into `mode`.
  void WritePlayer(float mode) {
    player.GetNumVar(kModeVariable) = mode;
    ASSERT_TRUE(e2e::StartAtTestLevel(run_, "Stage1_1", player));
  }
  // The player as the game saved it, read with the game's reader.
  CPlayerRecord SavedPlayer() const {
    e2e::SettingParts parts;
    EXPECT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
    const CPlayerRecord* saved = parts.profiles.players.Find(u"Tester");
    EXPECT_NE(saved, nullptr);
    return saved ? *saved : CPlayerRecord();
  }
  std::vector<std::string> FailureLines() const {
    std::vector<std::string> failures;
    for (const std::string& line : e2e::Lines(run_.Log())) {
      if (line == kSmileCountLine) continue;
      for (const char* text : kFailureTexts) {
        if (line.find(text) != std::string::npos) {
          failures.push_back(line);
          break;
        }
      }
    }
    return failures;
  }
  // The first frame from `from` to `to` with glyphs of the text font on the
  // line at `top`; 0 for none.
  long FirstFrameWithText(float top, long from, long to) const {
    for (long frame = from; frame <= to; ++frame) {
      if (!run_.Glyphs(frame, kFont, top).empty()) return frame;
    }
    return 0;
  }
  static std::string Click(long frame, float x, float y) {
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 4) + " button down 1\n" + std::to_string(frame + 6) +
           " button up 1\n";
  }
  // The window closed, and the exit question answered "yes" with Enter.
  static std::string CloseAndConfirm(long frame) {
    return std::to_string(frame) + " close\n" + std::to_string(frame + 45) + " keydown 0x0D\n" +
           std::to_string(frame + 47) + " keyup 0x0D\n";
  }

  SampleRun run_;
  CPlayerRecord player;
};

TEST_F(PlayRun, MiniGameBothCupsHomeThenTheBonus) {
  WritePlayer(kMiniMode);
  // The light comes on 3 s into the level; then each cup is carried onto
  // its place (cup 1 at (150, 150) onto the place at (500, 140), cup 2 at
  // (600, 420) onto the place at (180, 400)); the statistics screen's
  // "continue" ends the chapter: the move between the maps follows, closed
  // over while it plays.
  const std::string input = e2e::Drag(200, 166, 166, 532, 172) +
                            e2e::Drag(240, 616, 436, 212, 432) + Click(420, 400, 420) +
                            CloseAndConfirm(560);
  ASSERT_EQ(run_.Run(input, 800), 0);

  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"MiniScreen\"",
                                    "Destroy screen \"MiniScreen\"",
                                    "Create screen \"MiniStatisticScreen\"",
                                    "Destroy screen \"MiniStatisticScreen\"",
                                    "Create screen \"FlyPlanScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"FlyPlanScreen\"",
                                }));
  EXPECT_EQ(FailureLines(), std::vector<std::string>{});

  // The pot left is the bonus, added to the money.
  const CPlayerRecord saved = SavedPlayer();
  CPlayerRecord copy = saved;
  const CPlayerStageRecord& stage = copy.GetStageRecord("Stage1_3");
  EXPECT_GT(stage.value5, 0);
  EXPECT_LT(stage.value5, 500);
  EXPECT_EQ(copy.GetNumVar(PNV_MONEY), static_cast<float>(stage.value5));
  EXPECT_EQ(copy.GetStrVar(PSV_LAST_STAGE), "Stage1_3");

  // Both cups (32 x 32) stood in the dark before; both places are drawn.
  EXPECT_EQ(
      run_.Quads(150, {.left = 150, .top = 150, .right = 182, .bottom = 182, .source = kMinigame})
          .size(),
      1u);
  EXPECT_EQ(
      run_.Quads(150, {.left = 600, .top = 420, .right = 632, .bottom = 452, .source = kMinigame})
          .size(),
      1u);
  // The bonus: "$" and its digits, a glyph each, on the panel's line (the
  // panel 40 px above the screen's centre).
  const std::string bonus = "$" + std::to_string(stage.value5);
  constexpr float kBonusLine = 260;
  const long shown = FirstFrameWithText(kBonusLine, 200, 420);
  ASSERT_GT(shown, 0);
  EXPECT_EQ(run_.Glyphs(shown + 60, kFont, kBonusLine).size(), bonus.size());
}

TEST_F(PlayRun, SortFromTheFloorPlanIntoTheGarageEveryItemFoundWon) {
  WritePlayer(kSortMode);
  // The garage's button on the plan; in the garage the window loses the
  // focus for a while, then the cup, the jug and the book are found (32 x 32
  // at (300, 200), (520, 360) and (660, 140)).
  const std::string input = Click(40, 250, 280) + "130 focus lost\n140 focus gain\n" +
                            Click(160, 316, 216) + Click(200, 536, 376) + Click(240, 676, 156) +
                            CloseAndConfirm(640);
  ASSERT_EQ(run_.Run(input, 900), 0);

  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"SortBluePrintScreen\"",
                                    "Destroy screen \"SortBluePrintScreen\"",
                                    "Create screen \"SortScreen\"",
                                    "Destroy screen \"SortScreen\"",
                                    "Create screen \"SortCongratulationScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"SortCongratulationScreen\"",
                                }));
  EXPECT_EQ(FailureLines(), std::vector<std::string>{});

  // The stage record: the three things found and their money, the goal.
  CPlayerRecord saved = SavedPlayer();
  const CPlayerStageRecord& stage = saved.GetStageRecord("Stage1_1");
  EXPECT_EQ(stage.value3, 3);
  EXPECT_EQ(stage.value2, 100.0f);
  EXPECT_EQ(stage.value8, 100.0f);
  EXPECT_EQ(stage.links.size(), 3u);
  EXPECT_EQ(saved.GetStrVar(PSV_LAST_STAGE), "Stage1_1");
  EXPECT_EQ(saved.GetNumVar(PNV_LEVEL), 1.0f);

  // The plan: the garage's photo (96 x 64 at 120 %) above its button, and
  // its badge (72 x 24) 30 px right of and below the button's centre.
  EXPECT_EQ(
      run_.Quads(
              30,
              {.left = 192.4f, .top = 161.6f, .right = 307.6f, .bottom = 238.4f, .source = kSort})
          .size(),
      1u);
  EXPECT_EQ(run_.Quads(38, {.left = 244, .top = 298, .right = 316, .bottom = 322, .source = kSort})
                .size(),
            1u);
  // The garage: the cup in the room before it is found, gone from its place
  // after.
  const QuadQuery cup{.left = 300, .top = 200, .right = 332, .bottom = 232, .source = kSort};
  EXPECT_EQ(run_.Quads(150, cup).size(), 1u);
  EXPECT_TRUE(run_.Quads(260, cup).empty());
  // The focus loss: one frame of the room with the pause picture (the
  // panel at 60 x 20 %) at the window's centre, then nothing until the
  // focus is back.
  const QuadQuery pausePicture{
      .left = 323.2f, .top = 274.4f, .right = 476.8f, .bottom = 325.6f, .source = kPanel};
  EXPECT_EQ(run_.Quads(130, cup).size(), 1u);
  EXPECT_EQ(run_.Quads(130, pausePicture).size(), 1u);
  EXPECT_TRUE(run_.Quads(129, pausePicture).empty());
  EXPECT_TRUE(run_.Quads(135).empty());
  EXPECT_TRUE(run_.Quads(140, pausePicture).empty());
}

TEST_F(PlayRun, SellTheLampToTheShopperWon) {
  // The lamp was found in the garage, so the yard sale offers it.
  player.GetStageRecord("Stage1_1").links.emplace_back().name = "yard_sale.lamp";
  WritePlayer(kSellMode);
  // The shopper (20 x 40, on her feet at (320, 170)) waits from frame 400
  // on; she is carried onto the lamp, which stands on (340, 190).
  const std::string input = e2e::Drag(420, 320, 150, 340, 175) + CloseAndConfirm(900);
  ASSERT_EQ(run_.Run(input, 1200), 0);

  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"SellScreen\"",
                                    "Destroy screen \"SellScreen\"",
                                    "Create screen \"SellStatisticScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"SellStatisticScreen\"",
                                }));
  EXPECT_EQ(FailureLines(), std::vector<std::string>{});

  // One sale at the lamp's price, nobody lost; the sale's own stage.
  CPlayerRecord saved = SavedPlayer();
  const CPlayerStageRecord& stage = saved.GetStageRecord("Stage1_4");
  EXPECT_EQ(stage.value3, 1);
  EXPECT_EQ(stage.value2, 40.0f);
  EXPECT_EQ(stage.value7, 0);
  EXPECT_EQ(saved.GetStrVar(PSV_LAST_STAGE), "Stage1_4");

  // The lamp (30 x 24) on the lawn and the shopper before the drag; the
  // lamp gone once she has it.
  const QuadQuery lamp{.left = 325, .top = 166, .right = 355, .bottom = 190, .source = kSellLevel};
  EXPECT_EQ(run_.Quads(419, lamp).size(), 1u);
  EXPECT_EQ(
      run_.Quads(419, {.left = 310, .top = 130, .right = 330, .bottom = 170, .source = kSellLevel})
          .size(),
      1u);
  EXPECT_TRUE(run_.Quads(440, lamp).empty());
}

}  // namespace
