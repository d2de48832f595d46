// The real program on the sample data through the GL backend (SDL's offscreen
// driver, no window system): one frame of every screen the sample reaches,
// captured as a PNG file and compared with the reviewed reference of that
// screen in tests/e2e/references. A route is one run that leads through some
// screens; each of its shots names the frame at which a screen stands idle
// and the reference it is compared with. A frame beyond the tolerance fails,
// and the captured picture is kept in the build folder for a person to look
// at.
//
// tests/e2e/make_references.sh makes the references; no test run does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/sample_run.h"
#include "tests/e2e/sample_setup.h"
#include "tools/lib/tool_picture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Click;
using e2e::Enter;
using e2e::SampleRun;
using e2e::Text;

// A channel may differ by this much (rasterisers round differently) ...
constexpr int kChannelTolerance = 16;
// ... and this share of the pixels may differ by more (edges of glyphs).
constexpr double kPixelShare = 0.002;

fs::path ReferenceFolder() { return fs::path(__FILE__).parent_path() / "references"; }

bool Differs(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > kChannelTolerance) return true;
  }
  return false;
}

// Empty when the pictures match, otherwise why not.
std::string Compare(const std::string& actualPath, const std::string& referencePath) {
  tools::Picture actual, reference;
  std::string error;
  if (!tools::ReadPicture(referencePath, reference, error)) return "no reference: " + error;
  if (!tools::ReadPicture(actualPath, actual, error)) return "no capture: " + error;
  if (actual.width != reference.width || actual.height != reference.height) {
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height);
  }
  size_t differing = 0;
  for (size_t i = 0; i < actual.argb.size(); ++i) {
    if (Differs(actual.argb[i], reference.argb[i])) ++differing;
  }
  if (static_cast<double>(differing) > kPixelShare * static_cast<double>(actual.argb.size())) {
    return std::to_string(differing) + " pixels differ";
  }
  return {};
}

struct Shot {
  int frame;
  const char* reference;  // the file name in the reference folder, without ".png"
};

struct Route {
  const char* name;
  // Writes the run's settings and game data; false when it could not.
  std::function<bool(SampleRun&)> setUp;
  std::string input;
  std::vector<Shot> shots;
};

// The test's name shows the route.
void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

bool FirstStart(SampleRun& run) { return run.WriteUserFile("Setting", e2e::WindowedSettings()); }

bool WithAnna(SampleRun& run) {
  const std::string settings = e2e::SettingsWithPlayer(run, u"Anna");
  return !settings.empty() && run.WriteUserFile("Setting", settings);
}

// The first chapter's comic in place of the publisher's video.
bool ComicFirst(SampleRun& run) {
  CGameFlowStep comic = e2e::Step("show_publisher", "None", "ComicsScreen", "comics.Stage1");
  comic.fade = true;
  return FirstStart(run) && e2e::WriteGameDataWithSteps(run, {comic});
}

// The test player led by a test start into a mode.
std::function<bool(SampleRun&)> PlayMode(float mode,
                                         std::function<void(CPlayerRecord&)> more = {}) {
  return [mode, more](SampleRun& run) {
    CPlayerRecord player = e2e::TestPlayer(mode);
    if (more) more(player);
    return e2e::StartAtTestLevel(run, "Stage1_1", player);
  };
}

// The test player with the attic to decorate on the decoration floor plan.
CPlayerRecord DecoratingPlayer() {
  CPlayerRecord player = e2e::TestPlayer(0.0f);
  player.GetNumVar(PNV_LEVEL) = 5.0f;
  player.GetNumVar(PNV_MONEY) = 500.0f;
  player.GetStrVar(PSV_DECOR_ROOM) = "Stage1_5";
  return player;
}

// The attic entered before and furnished to its goal, as the whole game
// leaves it: the sofa and the table on the floor, the vase on the table, the
// picture on the left wall, the red floor; five stars.
bool FinishedAttic(SampleRun& run) {
  CPlayerRecord player = DecoratingPlayer();
  player.unlocksShown = {"1"};
  player.decoratedRooms = {"1"};
  player.chapterStarCounts = {5};
  player.chapterFiveStarFlags = {1};
  CPlayerStageRecord& room = player.GetStageRecord("Stage1_5");
  room.firstText = "floor_2";
  const auto piece = [](const char* name, bool floor, int x, int y) {
    CStageObjectEntry entry;
    entry.name = name;
    entry.flagA = floor;
    entry.valueA = x;
    entry.valueB = y;
    return entry;
  };
  room.objects = {
      piece("decorate.cupboard_01", false, 0, 0),  piece("decorate.picture", false, 284, 320),
      piece("decorate.table", true, 388, 440),     piece("decorate.sofa_01", true, 272, 440),
      piece("decorate.vase", true, 390, 435),      piece("decorate.lamp", false, 400, 455),
      piece("decorate.floor_red", false, 400, 455)};
  return e2e::StartAtTestLevel(run, "Stage1_5", player);
}

// A player of the tenth chapter: its room, the basement, unlocks on the plan.
bool AtTheBasement(SampleRun& run) {
  CPlayerRecord player = DecoratingPlayer();
  player.GetNumVar(PNV_CHAPTER) = 10.0f;
  player.unlocksShown = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  return e2e::StartAtTestLevel(run, "Stage1_5", player);
}

// The sort floor plan of a player who found the garage's three things but
// made only 60 of its 100: going on asks first. `timeUsed` of the chapter's
// 300 seconds decides whether keeping on looking is offered.
std::function<bool(SampleRun&)> PlanWithMoneyLeft(float timeUsed) {
  return PlayMode(e2e::kSortMode, [timeUsed](CPlayerRecord& player) {
    e2e::GarageWithMoneyLeft(player, timeUsed);
  });
}

const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      // The sample flow: the videos, the loading screen, the cross-fade half
      // way into the new-player screen, that screen under the pointer and the
      // exit question over it.
      {"first_start",
       FirstStart,
       e2e::kFlowInput,
       {{60, "publisher_video"},
        {170, "intro_movie"},
        {250, "loading"},
        {309, "new_player_fading_in"},
        {452, "new_player"},
        {530, "exit_question"}}},
      // The profile screen: a new player over it, a taken name refused by the
      // warning, the question before a player is removed.
      {"players",
       FirstStart,
       std::string(e2e::kIntroInput) + Text(340, "Anna") + Enter(350) + Click(420, 400, 290) +
           Click(480, 220, 360) + Text(520, "Bob") + Enter(525) + Click(580, 220, 360) +
           Text(620, "Anna") + Enter(625) + Click(660, 400, 335) + Click(700, 490, 350) +
           Click(760, 580, 360),
       {{460, "players"},
        {510, "new_player_over_players"},
        {650, "name_taken_warning"},
        {790, "remove_player_question"}}},
      // A start with a chosen player: the main menu once the cross-fade into
      // it has ended (frame 335), the options, both help pages, the credits
      // and the makers' first splash picture.
      {"menus",
       WithAnna,
       std::string(e2e::kIntroInput) + Click(360, 400, 340) + Click(460, 400, 420) +
           Click(520, 490, 420) + Click(580, 490, 420) + Click(640, 310, 420) +
           Click(700, 580, 420) + Click(760, 400, 420),
       {{345, "main_menu"},
        {410, "options"},
        {500, "help_page_1"},
        {560, "help_page_2"},
        {740, "credits"},
        {840, "splash"}}},
      // The comic with its tutorial, the kitchen table with a note and its
      // tutorial, and the pause over the table.
      {"comic_and_table",
       ComicFirst,
       "107 keydown 0x0D\n109 keyup 0x0D\n127 keydown 0x0D\n129 keyup 0x0D\n"  // two pages
       "167 keydown 0x20\n169 keyup 0x20\n"                                    // comic page 2
       "267 keydown 0x20\n269 keyup 0x20\n"                 // the comic ends: the table
           + Click(327, 134, 224) + Click(357, 400, 350) +  // the ring's note and its OK
           Click(407, 254, 284) + Click(437, 400, 355) +    // the box: the kitchen tutorial
           "737 keydown 0x1B\n739 keyup 0x1B\n",            // pause
       {{60, "comic_page_1"},
        {100, "comic_tutorial"},
        {240, "comic_page_2"},
        {400, "table"},
        {355, "table_note"},
        {435, "table_tutorial"},
        {770, "pause"}}},
      // The results: the sale's statistics, the sort level's congratulation
      // and its fail screen, each with its rows hurried by a click.
      {"results",
       [](SampleRun& run) { return FirstStart(run) && e2e::StartAtTheSalesStatistics(run); },
       "200 mouse 100 100\n201 button down 1\n203 button up 1\n"
       "280 mouse 400 505\n281 button down 1\n283 button up 1\n"
       "350 mouse 100 100\n351 button down 1\n353 button up 1\n"
       "400 mouse 400 440\n401 button down 1\n403 button up 1\n"
       "480 mouse 100 100\n481 button down 1\n483 button up 1\n",
       {{279, "sell_statistics"}, {399, "sort_congratulation"}, {520, "sort_fail"}}},
      // A test start into each mode. The sort floor plan, whose garage
      // leads to the sort stage. The pointer starts clear of the top-left
      // pixel, where the areas this chapter lacks have their buttons and
      // would show a hint.
      {"sort",
       PlayMode(e2e::kSortMode),
       "1 mouse 400 380\n" + e2e::Click(40, 250, 280),
       {{38, "sort_floor_plan"}, {150, "sort_stage"}}},
      // The second chapter's house with its attic won: the attic done and
      // closed, the secret room still new.
      {"second_house",
       PlayMode(e2e::kSortMode,
                [](CPlayerRecord& player) {
                  player.GetNumVar(PNV_CHAPTER) = 2.0f;
                  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
                  CPlayerStageRecord& attic = player.GetStageRecord("Stage2_1");
                  attic.value2 = attic.value8 = 70.0f;
                  attic.value3 = 2;
                }),
       "",
       {{60, "sort_floor_plan_second_chapter"}}},
      // The yard sale with every good of the chapter found: its shoppers
      // and passers-by about the tables, the first four order cards dealt.
      {"sell",
       PlayMode(e2e::kSellMode, e2e::FindTheChaptersGoods),
       "",
       {{419, "sell_stage"}}},
      // The mini game in the dark, the light under the pointer; both cups
      // carried home, then its statistics.
      {"mini",
       PlayMode(e2e::kMiniMode),
       "150 mouse 400 300\n" + e2e::Drag(200, 166, 166, 532, 172) +
           e2e::Drag(240, 616, 436, 212, 432) + Click(420, 400, 420),
       {{199, "mini_stage"}, {410, "mini_statistics"}, {560, "fly_plan"}}},
      // The decoration floor plan of a player with the attic to decorate;
      // its room, unlocked, leads to the attic: the welcome page, the goal
      // card and the room with the furniture's catalogue open.
      {"decoration",
       [](SampleRun& run) { return e2e::StartAtTestLevel(run, "Stage1_5", DecoratingPlayer()); },
       Click(130, 100, 130) + Click(210, 400, 240) + Click(310, 400, 390) + Click(360, 232, 95),
       {{128, "decor_floor_plan"},
        {205, "decor_welcome"},
        {305, "decor_goal_card"},
        {405, "decor_room"}}},
      // The finished attic entered again: no intro, the met goal's button
      // opens the completion card.
      {"finished_room",
       FinishedAttic,
       Click(130, 100, 130) + Click(250, 95, 400),
       {{240, "decor_room_finished"}, {320, "decor_complete_card"}}},
      // The tenth chapter's plan: the basement unlocked and clicked, the
      // choice of its three kinds under its first tutorial page, then alone.
      {"basement",
       AtTheBasement,
       Click(150, 700, 300) + Enter(260),
       {{250, "basement_choice_tutorial"}, {320, "basement_choice"}}},
      // The in-game menu over the running sale (its menu button), its
      // sliders at the player's volumes, and the question its leave button
      // asks there.
      {"ingame_menu",
       PlayMode(e2e::kSellMode,
                [](CPlayerRecord& player) {
                  player.GetNumVar(PNV_MUSIC_VOLUME) = 80.0f;
                  player.GetNumVar(PNV_SOUND_VOLUME) = 50.0f;
                  player.GetNumVar(PNV_AMBIENT_VOLUME) = 100.0f;
                }),
       Click(100, 700, 470) + Click(160, 490, 420),
       {{150, "ingame_menu"}, {210, "ingame_menu_question"}}},
      // Going on from the floor plan with money left in the garage: with
      // time left and with the chapter's time used up.
      {"confirm_exit_sort",
       PlanWithMoneyLeft(100.0f),
       Click(40, 600, 460),
       {{90, "confirm_exit_sort"}}},
      {"confirm_exit_sort_late",
       PlanWithMoneyLeft(300.0f),
       Click(40, 600, 460),
       {{90, "confirm_exit_sort_late"}}},
  };
  return routes;
}

class SampleCapture : public testing::TestWithParam<Route> {};

TEST_P(SampleCapture, FramesMatchTheReviewedReferences) {
  const Route& route = GetParam();
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  ASSERT_TRUE(route.setUp(run));
  std::string frames;
  int last = 0;
  for (const Shot& shot : route.shots) {
    frames += (frames.empty() ? "" : ",") + std::to_string(shot.frame);
    last = std::max(last, shot.frame);
  }
  const std::string capture = run.Folder("capture");
  // The run ends by its frame count, right after the last shot.
  ASSERT_EQ(run.Run(route.input, last + 1,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=offscreen",
                     e2e::NoLeakCheck(), "TROVELLA_CAPTURE=" + capture,
                     "TROVELLA_CAPTURE_FRAMES=" + frames}),
            0);
  const std::string log = run.Log();
  for (const char* failure : {"Can't find screen", "has no layout", "placeholder"}) {
    EXPECT_EQ(log.find(failure), std::string::npos) << failure << " in\n" << log;
  }

  const bool writing = std::getenv("TROVELLA_WRITE_REFERENCES") != nullptr;
  const fs::path kept = fs::path(e2e::BuildFolder()) / "e2e_capture";
  for (const Shot& shot : route.shots) {
    SCOPED_TRACE(shot.reference);
    const std::string actual = capture + "/frame" + std::to_string(shot.frame) + ".png";
    ASSERT_TRUE(fs::exists(actual)) << "frame " << shot.frame << " was not captured";
    const std::string name = std::string(shot.reference) + ".png";
    const fs::path reference = ReferenceFolder() / name;
    if (writing) {
      fs::create_directories(ReferenceFolder());
      fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);
      continue;
    }
    const std::string difference = Compare(actual, reference.string());
    if (!difference.empty()) {
      fs::create_directories(kept);
      fs::copy_file(actual, kept / name, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(difference, "") << name << "; the captured frame is kept as " << (kept / name);
  }
}

// The cross-fade from the loading screen into the new-player screen is seen:
// it is first drawn in frame 285 and lasts 1000 ms, 50 frames of 20 ms, so
// frame 340 shows the new-player screen without it. The loading screen's
// capture (by its end its own layout has faded out, so below its text it is
// the clear colour, opaque white) lies over the new-player screen, nearly
// whole in the fade's first frame and fainter in each later one. (Both
// screens animate under it, so the alphas themselves are pinned by the
// effect's own GL test.)
TEST(SampleCaptureFade, TheLoadingScreenFadesIntoTheNewPlayerScreen) {
  constexpr int kFadeStart = 285;
  const int frames[] = {kFadeStart, kFadeStart + 9, kFadeStart + 18, 340};
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  ASSERT_TRUE(FirstStart(run));
  std::string list;
  for (const int frame : frames) list += (list.empty() ? "" : ",") + std::to_string(frame);
  const std::string capture = run.Folder("capture");
  ASSERT_EQ(run.Run(e2e::kFlowInput, frames[3] + 1,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=offscreen",
                     e2e::NoLeakCheck(), "TROVELLA_CAPTURE=" + capture,
                     "TROVELLA_CAPTURE_FRAMES=" + list}),
            0);
  std::vector<double> brightness;
  for (const int frame : frames) {
    tools::Picture picture;
    std::string error;
    ASSERT_TRUE(
        tools::ReadPicture(capture + "/frame" + std::to_string(frame) + ".png", picture, error))
        << error;
    double sum = 0;
    for (int x = 236; x < 386; ++x) {
      const uint32_t pixel = picture.argb[static_cast<size_t>(340) * 800 + x];
      sum += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    }
    brightness.push_back(sum / (3 * 150));
  }
  EXPECT_GT(brightness[0], 240.0);
  for (size_t i = 1; i < brightness.size(); ++i) {
    EXPECT_LT(brightness[i], brightness[i - 1] - 10.0) << testing::PrintToString(brightness);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SampleCapture, testing::ValuesIn(Routes()),
                         [](const testing::TestParamInfo<Route>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
