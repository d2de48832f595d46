// The play screens in the real program on the sample, headless: a copy of
// the sample whose level data names a test level, so that the game starts
// with the flow's "test_starting", and whose settings hold one player; the
// player's variable 40 leads the sample's flow into a mode. Each run plays
// its mode to its result as a player would, then closes the window with
// "yes" to the exit question, and is read back from the log, the recorded
// frames and the saved stage record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tests/e2e/sample_setup.h"
#include "tests/e2e/yard_figures.h"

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

TEST_F(PlayRun, SellOneOrderOfEachKindTheOthersRunOut) {
  // Every good of the chapter was found, so all six orders are dealt.
  e2e::FindTheChaptersGoods(player);
  WritePlayer(kSellMode);
  // Each served standing where the seed puts them: the dog (24 x 16) onto
  // the man, whose card wants it; the gentleman onto the clock (32 x 32 on
  // its table at (204, 256)), the first of his two things; the granny, whose
  // card comes once the man's is done, onto the chair (20 x 24 on
  // (400, 340)). The other cards run out; the sale ends won at about frame
  // 2280 and its statistics follow.
  const std::string input = e2e::Drag(470, 180, 242, 360, 260) +
                            e2e::Drag(600, 400, 260, 204, 240) +
                            e2e::Drag(695, 420, 270, 400, 328) + CloseAndConfirm(2500);
  ASSERT_EQ(run_.Run(input, 2800), 0);

  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"SellScreen\"",
                                    "Destroy screen \"SellScreen\"",
                                    "Create screen \"SellStatisticScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"SellStatisticScreen\"",
                                }));
  EXPECT_EQ(FailureLines(), std::vector<std::string>{});

  // One good sold, at the mended clock's price; the chair and the dog
  // handed over sell nothing; four shoppers lost.
  CPlayerRecord saved = SavedPlayer();
  const CPlayerStageRecord& stage = saved.GetStageRecord("Stage1_4");
  EXPECT_EQ(stage.value3, 1);
  EXPECT_EQ(stage.value2, 60.0f);
  EXPECT_EQ(stage.value7, 4);
  EXPECT_EQ(saved.GetStrVar(PSV_LAST_STAGE), "Stage1_4");

  // The passers-by walk in the yard.
  EXPECT_EQ(e2e::FeetOf(run_, 460, e2e::kYardWalker).size(), 1u);
  EXPECT_EQ(e2e::FeetOf(run_, 700, e2e::kYardStudent).size(), 1u);
  // The dog on its own before; at its master's heels once handed over,
  // while he stands and while he walks out; gone with him.
  EXPECT_GT(e2e::FigureDistance(run_, 460, e2e::kYardDog, e2e::kYardMan), 150.0f);
  for (const long frame : {500, 560, 620}) {
    const float apart = e2e::FigureDistance(run_, frame, e2e::kYardDog, e2e::kYardMan);
    EXPECT_GE(apart, 0.0f) << frame;
    EXPECT_LT(apart, 70.0f) << frame;
  }
  const auto before = e2e::FeetOf(run_, 500, e2e::kYardMan);
  const auto after = e2e::FeetOf(run_, 620, e2e::kYardMan);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_GT(std::hypot(after[0].first - before[0].first, after[0].second - before[0].second),
            60.0f);
  EXPECT_TRUE(e2e::FeetOf(run_, 800, e2e::kYardDog).empty());
  EXPECT_TRUE(e2e::FeetOf(run_, 800, e2e::kYardMan).empty());
  // The mended clock gone with the gentleman, the chair with the granny.
  const QuadQuery clock{
      .left = 188, .top = 224, .right = 220, .bottom = 256, .source = e2e::SampleTexture("chapter")};
  const QuadQuery chair{.left = 390, .top = 316, .right = 410, .bottom = 340, .source = kSellLevel};
  EXPECT_EQ(run_.Quads(590, clock).size(), 1u);
  EXPECT_TRUE(run_.Quads(630, clock).empty());
  EXPECT_EQ(run_.Quads(690, chair).size(), 1u);
  EXPECT_TRUE(run_.Quads(730, chair).empty());
}

}  // namespace
