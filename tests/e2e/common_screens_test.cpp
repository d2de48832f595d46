// The common screens in the real program on the sample, headless: a copy of
// the sample's game data with one more step, the publisher leading to the
// first chapter's comic (as the main menu will), written to the override
// folder. The scripted player reads both comic pages and the two tutorials,
// views the table's five objects (four notes and the kitchen tutorial),
// pauses and resumes, continues to the menu and closes the window with
// "yes" to the exit question.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;

// The common screens' pictures, the sample's sixth texture.
const char* const kCommon = "Texture\\5.png";

// At a 20 ms step. The comic opens at frame 404 and its first page and
// pause end near 485, when the tutorial pages open.
const char* const kInput =
    "510 keydown 0x0D\n512 keyup 0x0D\n530 keydown 0x0D\n532 keyup 0x0D\n"  // two pages
    "570 keydown 0x20\n572 keyup 0x20\n"  // comic page 2
    "670 keydown 0x20\n672 keyup 0x20\n"  // the comic ends: the table
    // ring, box (the kitchen tutorial), envelope, tax, photo; each overlay's OK
    "730 mouse 134 224\n734 button down 1\n736 button up 1\n760 mouse 400 350\n"
    "764 button down 1\n766 button up 1\n"
    "810 mouse 254 284\n814 button down 1\n816 button up 1\n840 mouse 400 355\n"
    "844 button down 1\n846 button up 1\n"
    "890 mouse 400 214\n894 button down 1\n896 button up 1\n920 mouse 400 350\n"
    "924 button down 1\n926 button up 1\n"
    "970 mouse 534 294\n974 button down 1\n976 button up 1\n1000 mouse 400 350\n"
    "1004 button down 1\n1006 button up 1\n"
    "1050 mouse 654 224\n1054 button down 1\n1056 button up 1\n1080 mouse 400 350\n"
    "1084 button down 1\n1086 button up 1\n"
    "1140 keydown 0x1B\n1142 keyup 0x1B\n"  // pause
    "1190 keydown 0x20\n1192 keyup 0x20\n"  // any key ends it
    "1240 mouse 600 520\n1244 button down 1\n1246 button up 1\n"  // continue
    "1300 close\n1345 keydown 0x0D\n1347 keyup 0x0D\n";
constexpr int kAnswerFrame = 1345;
constexpr int kFrames = 1600;

class CommonScreensRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage();
    // The sample's steps, read by the game's reader, and one more.
    std::ifstream in(run_.data("Binary/gamedata.bin"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CMemoryInputStream stream(bytes);
    CGameData data;
    ASSERT_TRUE(data.Load(stream));
    CGameFlowStep comic;
    comic.eventFilter = "starting";
    comic.screenFilter = "PublisherScreen";
    comic.previousScreenFilter = "None";
    comic.enabled = true;
    comic.targetScreen = "ComicsScreen";
    comic.fade = true;
    comic.screenParams.layoutName = "comics.Stage1";
    data.GetSteps().push_back(comic);
    std::filesystem::create_directories(run_.data("Binary_2"));
    std::ofstream out(run_.data("Binary_2/gamedata.bin"), std::ios::binary);
    out << tools::GameDataBytes(tools::ToFile(data));
    ASSERT_TRUE(static_cast<bool>(out));
  }
  SampleRun run_;
};

TEST_F(CommonScreensRun, ComicTableTutorialNotesPauseAndTheExitQuestion) {
  ASSERT_EQ(run_.Run(kInput, kFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"PublisherScreen\"",
                                    "Destroy screen \"PublisherScreen\"",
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
                                    "Create screen \"MainMenuScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"MainMenuScreen\"",
                                }));
  const std::string log = run_.Log();
  for (const char* text : {"Can't find screen", "NOT FOUND", "has no layout", "Can't load"}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text;
  }
  // The comic's two pages: page 1 (600 x 300) while the tutorial is open,
  // page 2 (600 x 200) at its end.
  EXPECT_EQ(run_.Quads(505, {.left = 100, .top = 90, .right = 700, .bottom = 390,
                             .source = kCommon}).size(), 1u);
  EXPECT_EQ(run_.Quads(645, {.left = 100, .top = 140, .right = 700, .bottom = 340,
                             .source = kCommon}).size(), 1u);
  // The table: the ring (48 x 48) at its place, and its sparkles drawn as
  // point sprites while it glitters.
  EXPECT_EQ(run_.Quads(725, {.left = 110, .top = 200, .right = 158, .bottom = 248,
                             .source = kCommon}).size(), 1u);
  size_t sparkleFrames = 0;
  for (const std::string& line : e2e::Lines(run_.Record())) {
    const long frame = std::atol(line.c_str());
    if (frame >= 700 && frame < 730 && line.find("PointSprites") != std::string::npos) {
      ++sparkleFrames;
    }
  }
  EXPECT_GT(sparkleFrames, 20u);
  // "yes" ended the game.
  EXPECT_GT(run_.LastFrame(), kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kAnswerFrame + 50);
}

}  // namespace
