// The common screens in the real program on the sample, headless: a copy of
// the sample's game data with one more step, the start leading to the first
// chapter's comic in place of the publisher's video (as the main menu will),
// written to the override folder. The scripted player reads both comic pages and the two tutorials,
// views the table's five objects (four notes and the kitchen tutorial),
// pauses and resumes, continues into the chapter's house (its tutorial page
// open over it) and closes the window with "yes" to the exit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;

// The common screens' pictures.
const std::string kCommon = e2e::SampleTexture("common");

// At a 20 ms step. The comic opens at the first frame and its first page
// and pause end near frame 82, when the tutorial pages open.
const char* const kInput =
    "107 keydown 0x0D\n109 keyup 0x0D\n127 keydown 0x0D\n129 keyup 0x0D\n"  // two pages
    "167 keydown 0x20\n169 keyup 0x20\n"  // comic page 2
    "267 keydown 0x20\n269 keyup 0x20\n"  // the comic ends: the table
    // ring, box (the kitchen tutorial), envelope, tax, photo; each overlay's OK
    "327 mouse 134 224\n331 button down 1\n333 button up 1\n357 mouse 400 350\n"
    "361 button down 1\n363 button up 1\n"
    "407 mouse 254 284\n411 button down 1\n413 button up 1\n437 mouse 400 355\n"
    "441 button down 1\n443 button up 1\n"
    "487 mouse 400 214\n491 button down 1\n493 button up 1\n517 mouse 400 350\n"
    "521 button down 1\n523 button up 1\n"
    "567 mouse 534 294\n571 button down 1\n573 button up 1\n597 mouse 400 350\n"
    "601 button down 1\n603 button up 1\n"
    "647 mouse 654 224\n651 button down 1\n653 button up 1\n677 mouse 400 350\n"
    "681 button down 1\n683 button up 1\n"
    "737 keydown 0x1B\n739 keyup 0x1B\n"  // pause
    "787 keydown 0x20\n789 keyup 0x20\n"  // any key ends it
    "837 mouse 600 520\n841 button down 1\n843 button up 1\n"  // continue
    "897 close\n942 keydown 0x0D\n944 keyup 0x0D\n";
constexpr int kAnswerFrame = 942;
constexpr int kFrames = 1197;

class CommonScreensRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage();
    // The sample's steps, read by the game's reader, and one more.
    CGameData data;
    ASSERT_TRUE(run_.ReadGameData(data));
    CGameFlowStep comic;
    comic.eventFilter = "show_publisher";
    comic.screenFilter = "None";
    comic.previousScreenFilter = "None";
    comic.enabled = true;
    comic.targetScreen = "ComicsScreen";
    comic.fade = true;
    comic.screenParams.layoutName = "comics.Stage1";
    data.GetSteps().push_back(comic);
    ASSERT_TRUE(run_.WriteOverride("gamedata.bin", tools::GameDataBytes(tools::ToFile(data))));
  }
  SampleRun run_;
};

TEST_F(CommonScreensRun, ComicTableTutorialNotesPauseAndTheExitQuestion) {
  ASSERT_EQ(run_.Run(kInput, kFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"ComicsScreen\"",
                                    "Create screen \"TutorialScreen\"",
                                    "Destroy screen \"TutorialScreen\"",
                                    "Destroy screen \"ComicsScreen\"",
                                    "Create screen \"TableScreen\"",
                                    "Create screen \"WarningScreen\"",
                                    "Destroy screen \"WarningScreen\"",
                                    "Create screen \"TutorialScreen\"",
                                    "Destroy screen \"TutorialScreen\"",
                                    "Create screen \"WarningScreen\"",
                                    "Destroy screen \"WarningScreen\"",
                                    "Create screen \"WarningScreen\"",
                                    "Destroy screen \"WarningScreen\"",
                                    "Create screen \"WarningScreen\"",
                                    "Destroy screen \"WarningScreen\"",
                                    "Create screen \"PauseScreen\"",
                                    "Destroy screen \"PauseScreen\"",
                                    "Destroy screen \"TableScreen\"",
                                    "Create screen \"SortBluePrintScreen\"",
                                    "Create screen \"TutorialScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"TutorialScreen\"",
                                    "Destroy screen \"SortBluePrintScreen\"",
                                }));
  const std::string log = run_.Log();
  for (const char* text : {"Can't find screen", "NOT FOUND", "has no layout", "Can't load"}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text;
  }
  // The comic's two pages: page 1 (600 x 300) while the tutorial is open,
  // page 2 (600 x 200) at its end.
  EXPECT_EQ(run_.Quads(102, {.left = 100, .top = 90, .right = 700, .bottom = 390,
                             .source = kCommon}).size(), 1u);
  EXPECT_EQ(run_.Quads(242, {.left = 100, .top = 140, .right = 700, .bottom = 340,
                             .source = kCommon}).size(), 1u);
  // The table: the ring (48 x 48) at its place, and its sparkles drawn as
  // point sprites while it glitters.
  EXPECT_EQ(run_.Quads(322, {.left = 110, .top = 200, .right = 158, .bottom = 248,
                             .source = kCommon}).size(), 1u);
  size_t sparkleFrames = 0;
  for (const std::string& line : e2e::Lines(run_.Record())) {
    const long frame = std::atol(line.c_str());
    if (frame >= 297 && frame < 327 && line.find("PointSprites") != std::string::npos) {
      ++sparkleFrames;
    }
  }
  EXPECT_GT(sparkleFrames, 20u);
  // "yes" ended the game.
  EXPECT_GT(run_.LastFrame(), kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kAnswerFrame + 50);
}

}  // namespace
