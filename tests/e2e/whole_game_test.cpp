// The whole game in the real program on the sample data, headless: the
// stretches of play in tests/e2e/whole_game/ joined in order, from the first
// start with a new player typed in, through the menus, the options, the
// chapter's comic and the kitchen table into the house, the chapter's two
// sort stages with their congratulations (the in-game menu opened over the
// second and closed again), the yard sale played poorly, played again and
// won with every shopper served, its statistics on to the decoration plan,
// the room furnished to its goal with the sale's money and back, the mini
// game won, its statistics, and the second chapter's comic under the exit
// question. The run is checked
// through its log (the screens in order, no failure), its recorded draw
// calls at the stretches' named frames and the settings file it leaves,
// read back with the game's own reader; a second start on that file goes on
// into the second chapter, whose house shows its areas new, the attic won
// and the house again with the attic done, and two runs of one script
// record the same frames. Shorter runs start from settings files: the
// second chapter's attic lost by the clock, its secret room won and the way
// on to the sample's end at the credits, the sale left and the mini game
// given up through their in-game menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data/profile_store.h"
#include "tests/e2e/play_script.h"
#include "tests/e2e/sample_run.h"
#include "tests/e2e/sample_setup.h"
#include "tests/e2e/yard_figures.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::Play;
using e2e::SampleRun;
using testsupport::QuadQuery;

std::string StretchFolder() {
  const char* source = std::getenv("TROVELLA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/tests/e2e/whole_game";
}

// The first run's stretches, in the order they are played.
const std::vector<std::string> kFirstRun = {
    "first_start",   "options",     "comic",       "table",       "house",       "garage",
    "garage_result", "loft_menu",   "loft",        "loft_result", "house_again", "sale_poor",
    "sale_replay",   "sale_won",    "sale_result", "decor_plan",  "room",        "plan_next",
    "mini",          "mini_result", "leave_comic"};
// The second run, on the settings the first left.
const std::vector<std::string> kSecondRun = {"second_start", "second_chapter", "attic",
                                             "attic_result", "leave_house"};

// The frame limit: well after the play's end, which the exit question's
// "yes" reaches first.
constexpr long kSlack = 300;

// The pages of the sample's text font and of its bold one (tutorial titles).
const std::string kFont = e2e::SampleFontPage();
const std::string kBold = e2e::SampleFontPage("bold");

// The prices of the room's goal, paid from the sale's money: the table, the
// sofa, the vase, the picture and the red floor.
constexpr float kGoalPrice = 10.0f + 12.0f + 4.0f + 5.0f + 4.0f;

// The result screens' coins (24 high, however they spin) in flight over a
// stretch of frames.
size_t CoinsInFlight(const SampleRun& run, long from, long to) {
  const std::string results = e2e::SampleTexture("results");
  size_t coins = 0;
  for (long frame = from; frame < to; ++frame) {
    for (const auto& quad : run.Quads(frame, {.source = results})) {
      const float side =
          std::hypot(quad.corners[3].x - quad.corners[0].x, quad.corners[3].y - quad.corners[0].y);
      coins += std::abs(side - 24.0f) < 0.5f ? 1 : 0;
    }
  }
  return coins;
}

// The quads from the texture whose first corner lies in the rectangle
// [left, right) x [top, bottom): the glyphs of a row of text, however its
// font spaces them.
struct SArea {
  float left, top, right, bottom;
};
size_t QuadsWithin(const SampleRun& run, long frame, const SArea& area, const std::string& source) {
  const std::vector<testsupport::RecordedQuad> quads = run.Quads(frame, {.source = source});
  return static_cast<size_t>(std::count_if(quads.begin(), quads.end(), [&](const auto& quad) {
    const testsupport::RecordedCorner& corner = quad.corners[0];
    return corner.x >= area.left && corner.x < area.right && corner.y >= area.top &&
           corner.y < area.bottom;
  }));
}

// What the second chapter's house draws of one of its areas (Attic on the
// right, Secret room on the left): the photo (96 x 64 at 120 %), the room
// button (160 x 40), the blinking play marker (16 x 16) and a badge
// (72 x 24) with its text.
struct SHouseArea {
  size_t photo, button, marker, badge, badgeText;
};
enum class EArea { Attic, Secret };
SHouseArea HouseArea(const SampleRun& run, long frame, EArea area) {
  const float dx = area == EArea::Attic ? 0.0f : -300.0f;
  const std::string chapter = e2e::SampleTexture("chapter");
  const std::string sort = e2e::SampleTexture("sort");
  return {
      run.Quads(frame, {.left = 492.4f + dx,
                        .top = 161.6f,
                        .right = 607.6f + dx,
                        .bottom = 238.4f,
                        .source = chapter})
          .size(),
      run.Quads(frame, {.left = 470 + dx,
                        .top = 260,
                        .right = 630 + dx,
                        .bottom = 300,
                        .source = e2e::SampleTexture("widgets")})
          .size(),
      run.Quads(frame,
                {.left = 542 + dx, .top = 142, .right = 558 + dx, .bottom = 158, .source = sort})
          .size(),
      run.Quads(frame,
                {.left = 544 + dx, .top = 298, .right = 616 + dx, .bottom = 322, .source = sort})
          .size(),
      QuadsWithin(run, frame, {540 + dx, 290, 620 + dx, 330}, kFont),
  };
}

// The second chapter's player, named with a letter the name field does not
// take but a settings file may hold (and the sample's fonts draw).
const std::u16string kSecondChapterName = u"Zo\u00EB";

// A player whom the first chapter's end left in the second: both comics
// seen, tutorials off, the chapter's two areas ahead.
CPlayerRecord SecondChapterPlayer() {
  CPlayerRecord player;
  player.name = kSecondChapterName;
  player.shownComics = {"comics.Stage1", "comics.Stage2"};
  player.GetNumVar(PNV_TUTORIALS) = 0.0f;
  player.GetNumVar(PNV_CHAPTER) = 2.0f;
  player.GetNumVar(PNV_LEVEL) = 1.0f;
  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
  return player;
}

// The settings file of a start with that player chosen.
bool WriteSettingWith(SampleRun& run, const CPlayerRecord& player) {
  CGameData data;
  if (!run.ReadGameData(data)) return false;
  tools::ProfileStoreFile store;
  store.players = {CPlayerRecord(), player};
  store.currentPlayer = player.name;
  store.dataVersion = data.GetProfileStore().dataVersion;
  return run.WriteUserFile(
      "Setting", tools::SettingBytes(tools::SettingsFile{80, 20, 0, 0, store, std::nullopt}));
}

// The player `name` as the settings file the run left holds them; empty,
// with the fault reported, when the file does not read or lacks them.
std::optional<CPlayerRecord> SavedPlayer(const SampleRun& run, const std::u16string& name) {
  e2e::SettingParts parts;
  if (!e2e::ReadSetting(e2e::ReadAll(run.userFile("Setting")), parts)) {
    ADD_FAILURE() << "the settings file does not read";
    return std::nullopt;
  }
  const CPlayerRecord* found = parts.profiles.players.Find(name);
  if (!found) ADD_FAILURE() << "the settings file holds no such player";
  return found ? std::optional<CPlayerRecord>(*found) : std::nullopt;
}

void ExpectCleanLog(const SampleRun& run) {
  const std::string log = run.Log();
  for (const char* text : e2e::kFailureTexts) {
    EXPECT_EQ(log.find(text), std::string::npos) << text << " in\n" << log;
  }
}

// Runs a play to its end; false (with the faults reported) when its
// stretches do not read or the program fails.
bool RunPlay(SampleRun& run, const Play& play) {
  EXPECT_TRUE(play.errors.empty()) << testing::PrintToString(play.errors);
  if (!play.errors.empty()) return false;
  const int status = run.Run(play.input, static_cast<int>(play.end + kSlack));
  EXPECT_EQ(status, 0);
  return status == 0;
}

TEST(PlayScript, StretchesCountFromTheirStartAndExpandTheirVerbs) {
  const Play play = e2e::JoinStretches({
      {"one", "# first\n10 key 0x20\ncreate A\n12 mark here\nend 20\n"},
      {"two", "0 click 5 6\n3 type Zoë x\n4 focus lost\ndestroy A\nend 10\n"},
      {"three", "0 drag 0 0 6 12\nend 10\n"},
  });
  EXPECT_TRUE(play.errors.empty()) << testing::PrintToString(play.errors);
  EXPECT_EQ(play.input,
            "10 keydown 0x20\n12 keyup 0x20\n"
            "20 mouse 5 6\n25 button down 1\n27 button up 1\n"
            "23 text Zoë x\n24 focus lost\n"
            "30 mouse 0 0\n31 button down 1\n32 mouse 1 2\n33 mouse 2 4\n34 mouse 3 6\n"
            "35 mouse 4 8\n36 mouse 5 10\n37 mouse 6 12\n39 button up 1\n");
  EXPECT_EQ(play.screens,
            (std::vector<std::string>{"Create screen \"A\"", "Destroy screen \"A\""}));
  EXPECT_EQ(play.At("one.here"), 12);
  EXPECT_EQ(play.At("two", 5), 25);
  EXPECT_EQ(play.At("two.nowhere"), -1);
  EXPECT_EQ(play.end, 40);
}

TEST(PlayScript, FaultsAreNamedByFileAndLine) {
  struct Case {
    const char* text;
    const char* fault;
  } const cases[] = {
      {"5 key 0x20\n", "s.play:2: no end"},
      {"5 key 0x20\nend 6\n", "s.play:2: events run past the end 6"},
      {"end 10\n5 key 0x20\n", "s.play:2: an event after the end"},
      {"soon key 0x20\nend 10\n", "s.play:1: expected a frame, create, destroy or end"},
      {"0 key 0x20\nend 10\n", "s.play:1: the first frame is 1"},
      {"create\nend 10\n", "s.play:1: a screen name is missing"},
      {"1 mark a\n2 mark a\nend 10\n", "s.play:2: mark a twice"},
      {"3\nend 10\n", "s.play:1: an event is missing"},
      {"3 drag 1 2 3\nend 20\n", "s.play:1: expected: drag x y x2 y2"},
  };
  for (const Case& c : cases) {
    const Play play = e2e::JoinStretches({{"s", c.text}});
    EXPECT_EQ(play.errors, std::vector<std::string>{c.fault}) << c.text;
  }
}

class WholeGame : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage(); }
  SampleRun run_;
};

TEST_F(WholeGame, FromTheFirstStartToTheExitAndOnAgainWithTheSavedPlayer) {
  const Play play = e2e::LoadPlay(StretchFolder(), kFirstRun);
  ASSERT_TRUE(RunPlay(run_, play));

  EXPECT_EQ(run_.ScreenLines(), play.screens);
  ExpectCleanLog(run_);
  // "yes" to the exit question ended the game with no screen left.
  EXPECT_GT(run_.LastFrame(), play.At("leave_comic"));
  EXPECT_LT(run_.LastFrame(), play.end);

  // Of the typed "Zoë" the name field kept "Zo" ("ë" is not among its
  // characters), greeted "Welcome, Zo!": a glyph for each of its 12
  // characters.
  const std::u16string name = u"Zo";
  EXPECT_EQ(e2e::GreetingGlyphs(run_, play.At("options.menu")), 12u);
  EXPECT_NE(run_.Record().find(std::to_string(play.At("options.full_screen") - 3) +
                               " WindowMode fullscreen"),
            std::string::npos);
  // The comic's pages: page 1 (600 x 300) while its tutorial is open, page 2
  // (600 x 200); the table with the ring (48 x 48) at its place.
  const std::string common = e2e::SampleTexture("common");
  EXPECT_EQ(run_.Quads(play.At("comic.page_1"),
                       {.left = 100, .top = 90, .right = 700, .bottom = 390, .source = common})
                .size(),
            1u);
  EXPECT_EQ(run_.Quads(play.At("comic.page_2"),
                       {.left = 100, .top = 140, .right = 700, .bottom = 340, .source = common})
                .size(),
            1u);
  EXPECT_EQ(run_.Quads(play.At("table.table"),
                       {.left = 110, .top = 200, .right = 158, .bottom = 248, .source = common})
                .size(),
            1u);

  // The sort mode's three pages over the garage, one Enter each: every page
  // shows its own title (a page without texts shows a single blank, so
  // two such pages look alike and an Enter seems lost).
  std::vector<size_t> titles;
  for (const char* page : {"garage.page_1", "garage.page_2", "garage.page_3"}) {
    titles.push_back(QuadsWithin(run_, play.At(page), {300, 205, 700, 245}, kBold));
  }
  EXPECT_GT(titles[0], 1u);
  EXPECT_GT(titles[1], 1u);
  EXPECT_GT(titles[2], 1u);
  EXPECT_NE(titles[0], titles[1]);
  EXPECT_NE(titles[1], titles[2]);

  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  EXPECT_EQ(parts.profiles.currentPlayer, name);
  CPlayerRecord* zoe = parts.profiles.players.Find(name);
  ASSERT_NE(zoe, nullptr);
  // The options' volumes and window mode, in her profile and in the
  // settings' own values; the ambient volume from the in-game menu.
  e2e::ExpectSavedOptions(parts, *zoe, 75, 25, true);
  EXPECT_EQ(parts.values[3], 1);
  EXPECT_EQ(zoe->GetNumVar(PNV_AMBIENT_VOLUME), 50.0f);
  // The tutorial pages are shown once: the comic's two, the house's, the
  // sort mode's, the sale's and the room's (its catalogue, piggy bank and
  // fifth thing bought).
  for (const char* key : {"kitchen", "sort_newspaper_2", "sort_plan", "sell_intro",
                          "decor_welcome_2", "decor_welcome_21", "decor_welcome_3"}) {
    EXPECT_NE(std::find(zoe->shownTutorials.begin(), zoe->shownTutorials.end(), key),
              zoe->shownTutorials.end())
        << key << " in " << testing::PrintToString(zoe->shownTutorials);
  }

  // The chapter's two sort stages, every item found and all their money
  // made: the garage's three things (100), the loft's clock mended by its
  // key, its vase and lamp (125); the chapter's time taken from the
  // garage's record of the budget.
  const CPlayerStageRecord& garage = zoe->GetStageRecord("Stage1_1");
  EXPECT_EQ(garage.value3, 3);
  EXPECT_EQ(garage.value2, 100.0f);
  EXPECT_GT(garage.value4, 0.0f);
  EXPECT_LT(garage.value4, 300.0f);
  const CPlayerStageRecord& loft = zoe->GetStageRecord("Stage1_2");
  EXPECT_EQ(loft.value3, 3);
  EXPECT_EQ(loft.value1, 1) << "the key found";
  EXPECT_EQ(loft.value2, 125.0f);
  EXPECT_EQ(loft.value8, 125.0f);
  // The sale played again after its poor first play: its six goods sold
  // (the lamp, the cup and the book, the clock mended in the loft and the
  // jug, the vase: $225), the chair taken and the dog handed over too, so
  // nobody lost.
  const CPlayerStageRecord& sale = zoe->GetStageRecord("Stage1_4");
  EXPECT_EQ(sale.value3, 6);
  EXPECT_EQ(sale.value2, 225.0f);
  EXPECT_EQ(sale.value7, 0);
  EXPECT_TRUE(sale.links.empty());

  // The decoration room entered (rooms by number) and its whole goal bought
  // with the sale's money: the four pieces stand in the saved room, the red
  // floor is its covering, five stars and the room's bonus hint. The mini
  // game won with a bonus left in its pot, added to what the room left.
  EXPECT_EQ(zoe->unlocksShown, (std::vector<std::string>{"1"}));
  EXPECT_EQ(zoe->decoratedRooms, (std::vector<std::string>{"1"}));
  const CPlayerStageRecord& room = zoe->GetStageRecord("Stage1_5");
  for (const char* piece :
       {"decorate.table", "decorate.sofa_01", "decorate.vase", "decorate.picture"}) {
    EXPECT_EQ(std::count_if(room.objects.begin(), room.objects.end(),
                            [&](const CStageObjectEntry& entry) { return entry.name == piece; }),
              1)
        << piece;
  }
  EXPECT_EQ(room.firstText, "floor_2");
  EXPECT_EQ(zoe->chapterStarCounts, (std::vector<int32_t>{5}));
  EXPECT_EQ(zoe->chapterFiveStarFlags, (std::vector<int32_t>{1}));
  EXPECT_EQ(zoe->GetNumVar(PNV_BONUS_HINTS), 1.0f);
  const CPlayerStageRecord& mini = zoe->GetStageRecord("Stage1_3");
  EXPECT_GT(mini.value5, 0);
  EXPECT_LT(mini.value5, 500);
  EXPECT_FLOAT_EQ(zoe->GetNumVar(PNV_MONEY),
                  sale.value2 - kGoalPrice + static_cast<float>(mini.value5));
  EXPECT_EQ(zoe->GetStrVar(PSV_LAST_STAGE), "Stage1_3");
  // The first chapter's end moved her into the second, whose comic is shown.
  EXPECT_EQ(zoe->GetNumVar(PNV_CHAPTER), 2.0f);
  EXPECT_EQ(zoe->shownComics, (std::vector<std::string>{"comics.Stage1", "comics.Stage2"}));

  // The yard sale's first play: the lamp (30 x 24 on the first table) gone
  // once the lady has it; the two walkers passing by are in the yard. Its
  // statistics throw their coins (it earned), and the replay question the
  // screens show comes of the poor result only.
  const std::string yard = e2e::SampleTexture("sell_level");
  const QuadQuery lamp{.left = 289, .top = 182, .right = 319, .bottom = 206, .source = yard};
  EXPECT_EQ(run_.Quads(play.At("sale_poor", 1150), lamp).size(), 1u);
  EXPECT_TRUE(run_.Quads(play.At("sale_poor.sold"), lamp).empty());
  EXPECT_EQ(e2e::FeetOf(run_, play.At("sale_poor.sold"), e2e::kYardWalker).size(), 1u);
  EXPECT_EQ(e2e::FeetOf(run_, play.At("sale_poor.sold"), e2e::kYardStudent).size(), 1u);
  EXPECT_GT(CoinsInFlight(run_, play.At("sale_replay"), play.At("sale_replay", 70)), 10u);
  // Played again: the chair (20 x 24 on (400, 340)) taken by the granny;
  // the dog, handed to the man, at his heels while he stands and while he
  // walks off.
  const QuadQuery chair{.left = 390, .top = 316, .right = 410, .bottom = 340, .source = yard};
  EXPECT_EQ(run_.Quads(play.At("sale_won", 380), chair).size(), 1u);
  EXPECT_TRUE(run_.Quads(play.At("sale_won.dog_follows"), chair).empty());
  for (const char* mark : {"sale_won.dog_follows", "sale_won.dog_leaves"}) {
    const float apart = e2e::FigureDistance(run_, play.At(mark), e2e::kYardDog, e2e::kYardMan);
    EXPECT_GE(apart, 0.0f) << mark;
    EXPECT_LT(apart, 70.0f) << mark;
  }
  const auto manStands = e2e::FeetOf(run_, play.At("sale_won.dog_follows"), e2e::kYardMan);
  const auto manWalks = e2e::FeetOf(run_, play.At("sale_won.dog_leaves"), e2e::kYardMan);
  ASSERT_EQ(manStands.size(), 1u);
  ASSERT_EQ(manWalks.size(), 1u);
  EXPECT_GT(std::abs(manWalks[0].first - manStands[0].first), 80.0f) << "the man walks off";
  EXPECT_GT(CoinsInFlight(run_, play.At("sale_result"), play.At("sale_result", 70)), 10u);

  // The room's pieces where they were set: the sofa and the table on the
  // floor, the vase on the table, the picture on the left wall.
  const std::string decor = e2e::SampleTexture("decor");
  const QuadQuery pieces[] = {
      {.left = 270, .top = 395, .right = 366, .bottom = 435, .source = decor},
      {.left = 390, .top = 403, .right = 454, .bottom = 435, .source = decor},
      {.left = 390, .top = 379, .right = 406, .bottom = 415, .source = decor},
      {.left = 290, .top = 363, .right = 322, .bottom = 395, .source = decor},
  };
  for (const QuadQuery& piece : pieces) {
    EXPECT_EQ(run_.Quads(play.At("room.furnished"), piece).size(), 1u) << *piece.left;
    EXPECT_TRUE(run_.Quads(play.At("room"), piece).empty()) << *piece.left;
  }

  // The loft: the broken clock (32 x 32) and its shadow (32 x 8) before it
  // is found; both gone once it is.
  const std::string chapter = e2e::SampleTexture("chapter");
  const QuadQuery clock{.left = 300, .top = 150, .right = 332, .bottom = 182, .source = chapter};
  const QuadQuery shadow{.left = 300, .top = 182, .right = 332, .bottom = 190, .source = chapter};
  EXPECT_EQ(run_.Quads(play.At("loft.before"), clock).size(), 1u);
  EXPECT_EQ(run_.Quads(play.At("loft.before"), shadow).size(), 1u);
  EXPECT_TRUE(run_.Quads(play.At("loft.clock_found"), clock).empty());
  EXPECT_TRUE(run_.Quads(play.At("loft.clock_found"), shadow).empty());
  // The in-game menu over the loft: its "exit" button (160 x 40) but not
  // its leave button, which a sort stage hides.
  const std::string widgets = e2e::SampleTexture("widgets");
  EXPECT_EQ(run_.Quads(play.At("loft_menu.open"),
                       {.left = 230, .top = 400, .right = 390, .bottom = 440, .source = widgets})
                .size(),
            1u);
  EXPECT_TRUE(run_.Quads(play.At("loft_menu.open"),
                         {.left = 410, .top = 400, .right = 570, .bottom = 440, .source = widgets})
                  .empty());

  // The second start continues with her: the main menu greets her at once.
  const Play again = e2e::LoadPlay(StretchFolder(), kSecondRun);
  ASSERT_TRUE(RunPlay(run_, again));
  EXPECT_EQ(run_.ScreenLines(), again.screens);
  ExpectCleanLog(run_);
  EXPECT_EQ(e2e::GreetingGlyphs(run_, again.At("second_start.menu")), 12u);
  e2e::SettingParts after;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), after));
  CPlayerRecord* resumed = after.profiles.players.Find(name);
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(resumed->GetNumVar(PNV_CHAPTER), 2.0f);
  EXPECT_EQ(resumed->GetNumVar(PNV_CHAPTER_PROGRESS), 2.0f) << "the chapter's two areas";
  // The attic won with both its things and all its money; the secret room
  // not entered.
  const CPlayerStageRecord& attic = resumed->GetStageRecord("Stage2_1");
  EXPECT_EQ(attic.value3, 2);
  EXPECT_EQ(attic.value2, 70.0f);
  EXPECT_EQ(attic.value8, 70.0f);
  EXPECT_EQ(resumed->GetStageRecord("Stage2_2").value3, 0);
  EXPECT_EQ(resumed->GetStrVar(PSV_LAST_STAGE), "Stage2_1");

  // The house at the chapter's start: both areas new and open, only the
  // attic (the chapter's one area with a badge) counting "0/2"; once the
  // attic is won it is done ("Done") and closed, the secret room still new.
  // The way on ("room_15", 160 x 40 at (520, 440)) stays hidden while the
  // secret room's things are still to be found.
  const auto isOpen = [](const SHouseArea& area) {
    return area.photo == 1 && area.button == 1 && area.marker == 1;
  };
  const long first = again.At("second_chapter.house");
  const long later = again.At("attic_result.house");
  const SHouseArea newAttic = HouseArea(run_, first, EArea::Attic);
  EXPECT_TRUE(isOpen(newAttic));
  EXPECT_EQ(newAttic.badge, 1u);
  EXPECT_EQ(newAttic.badgeText, 3u) << "0/2";
  const SHouseArea doneAttic = HouseArea(run_, later, EArea::Attic);
  EXPECT_EQ(doneAttic.photo + doneAttic.button + doneAttic.marker, 0u);
  EXPECT_EQ(doneAttic.badge, 1u);
  EXPECT_EQ(doneAttic.badgeText, 4u) << "Done";
  for (const long frame : {first, later}) {
    const SHouseArea secret = HouseArea(run_, frame, EArea::Secret);
    EXPECT_TRUE(isOpen(secret)) << frame;
    EXPECT_EQ(secret.badge, 0u) << frame;
    EXPECT_TRUE(run_.Quads(frame, {.left = 520, .top = 440, .right = 680, .bottom = 480}).empty())
        << frame;
  }
  EXPECT_FALSE(std::filesystem::exists(run_.userFile("Setting.bad")));
}

// The second chapter, as the first chapter's end leaves a player in it: its
// comic, its house, and the attic lost by the clock (its budget is short),
// after which the fail screen starts the chapter afresh.
TEST_F(WholeGame, TheSecondChaptersAtticIsLostByTheClockAndStartsAfresh) {
  CPlayerRecord player = SecondChapterPlayer();
  player.shownComics = {"comics.Stage1"};
  ASSERT_TRUE(WriteSettingWith(run_, player));

  const Play play = e2e::LoadPlay(StretchFolder(), {"second_start", "chapter_2", "leave_house"});
  ASSERT_TRUE(RunPlay(run_, play));
  EXPECT_EQ(run_.ScreenLines(), play.screens);
  ExpectCleanLog(run_);

  // The attic's cup (32 x 32) in the room; the house again with the attic's
  // photo (96 x 64 at 120 %) above its button.
  const std::string sort = e2e::SampleTexture("sort");
  EXPECT_EQ(run_.Quads(play.At("chapter_2.attic"),
                       {.left = 320, .top = 260, .right = 352, .bottom = 292, .source = sort})
                .size(),
            1u);
  EXPECT_EQ(run_.Quads(play.At("chapter_2.house"), {.left = 492.4f,
                                                    .top = 161.6f,
                                                    .right = 607.6f,
                                                    .bottom = 238.4f,
                                                    .source = e2e::SampleTexture("chapter")})
                .size(),
            1u);

  std::optional<CPlayerRecord> saved = SavedPlayer(run_, kSecondChapterName);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetStrVar(PSV_LAST_STAGE), "Stage2_1");
  EXPECT_EQ(saved->GetNumVar(PNV_CHAPTER), 2.0f);
  EXPECT_EQ(saved->GetStageRecord("Stage2_1").value3, 0) << "nothing found";
  EXPECT_EQ(saved->shownComics, (std::vector<std::string>{"comics.Stage1", "comics.Stage2"}));
}

// The second chapter's attic won (both its things, all its money, a few
// seconds of the chapter's budget used).
void WinTheAttic(CPlayerRecord& player) {
  CPlayerStageRecord& attic = player.GetStageRecord("Stage2_1");
  attic.value2 = attic.value8 = 70.0f;
  attic.value3 = 2;
  attic.value4 = 8.0f;
}

// The sample's end, reached: the screens in order and a clean log; from the
// house on, no level, layout or module the sample lacks was asked for (the
// videos before it have no layout of their own); the main menu greeting
// the player again.
void ExpectTheSamplesEnd(const SampleRun& run, const Play& play) {
  EXPECT_EQ(run.ScreenLines(), play.screens);
  ExpectCleanLog(run);
  const std::string log = run.Log();
  const size_t fromHouse = log.find("Create screen \"SortBluePrintScreen\"");
  ASSERT_NE(fromHouse, std::string::npos);
  EXPECT_EQ(log.find("not found", fromHouse), std::string::npos) << log.substr(fromHouse);
  // "Welcome, Zoë!": a glyph for each of its 13 characters, the "ë" too.
  EXPECT_EQ(e2e::GreetingGlyphs(run, play.At("credits_end.menu")), 13u);
}

// The sample's end: with the second chapter's attic won, its secret room is
// searched, and the house's way on, which would lead to a third stage the
// sample lacks, leads through the credits back to the main menu.
TEST_F(WholeGame, TheSecondChaptersWayOnEndsTheSampleAtTheCredits) {
  CPlayerRecord player = SecondChapterPlayer();
  WinTheAttic(player);
  ASSERT_TRUE(WriteSettingWith(run_, player));

  const Play play = e2e::LoadPlay(
      StretchFolder(), {"second_start", "secret_room", "way_on", "credits_end", "leave_menu"});
  ASSERT_TRUE(RunPlay(run_, play));
  ExpectTheSamplesEnd(run_, play);

  // The house before the way on: the attic done and closed (the chapter's
  // one area with a badge; the secret room's button stays), the way on
  // ("room_15", 160 x 40 at (520, 440)) shown.
  const long house = play.At("secret_room.house");
  const SHouseArea attic = HouseArea(run_, house, EArea::Attic);
  EXPECT_EQ(attic.photo + attic.button + attic.marker, 0u);
  EXPECT_EQ(attic.badge, 1u);
  EXPECT_EQ(attic.badgeText, 4u) << "Done";
  EXPECT_EQ(run_.Quads(house, {.left = 520,
                               .top = 440,
                               .right = 680,
                               .bottom = 480,
                               .source = e2e::SampleTexture("widgets")})
                .size(),
            1u);

  // The secret room's win is saved beside the attic's; the player stays in
  // the second chapter.
  std::optional<CPlayerRecord> saved = SavedPlayer(run_, kSecondChapterName);
  ASSERT_TRUE(saved);
  const CPlayerStageRecord& secret = saved->GetStageRecord("Stage2_2");
  EXPECT_EQ(secret.value3, 2);
  EXPECT_GT(secret.value2, 0.0f);
  EXPECT_EQ(secret.value2, secret.value8);
  EXPECT_EQ(saved->GetStageRecord("Stage2_1").value2, 70.0f);
  EXPECT_EQ(saved->GetStrVar(PSV_LAST_STAGE), "Stage2_2");
  EXPECT_EQ(saved->GetNumVar(PNV_CHAPTER), 2.0f);
}

// Going on with money left in the second chapter asks first; its "No"
// reaches the sample's end just as well.
TEST_F(WholeGame, TheSecondChaptersQuestionGoesOnToTheCreditsToo) {
  CPlayerRecord player = SecondChapterPlayer();
  WinTheAttic(player);
  CPlayerStageRecord& secret = player.GetStageRecord("Stage2_2");
  secret.value3 = 2;
  secret.value2 = 20.0f;
  secret.value8 = 50.0f;
  ASSERT_TRUE(WriteSettingWith(run_, player));

  const Play play = e2e::LoadPlay(
      StretchFolder(), {"second_start", "way_on_money_left", "credits_end", "leave_menu"});
  ASSERT_TRUE(RunPlay(run_, play));
  ExpectTheSamplesEnd(run_, play);
}

// The house of a player who left money in the garage: going on asks first,
// "yes" stays, "no" goes on to the yard sale; the sale left through its
// in-game menu, "no" to its question once and then "yes", ends at once for
// the main menu, without its statistics.
TEST_F(WholeGame, TheSaleIsLeftThroughItsMenuAfterTheHousesQuestion) {
  CPlayerRecord player = e2e::TestPlayer(e2e::kSortMode);
  e2e::GarageWithMoneyLeft(player, 100.0f);
  ASSERT_TRUE(e2e::StartAtTestLevel(run_, "Stage1_1", player));

  const Play play = e2e::LoadPlay(StretchFolder(), {"plan_money_left", "leave_sale", "leave_menu"});
  ASSERT_TRUE(RunPlay(run_, play));
  EXPECT_EQ(run_.ScreenLines(), play.screens);
  ExpectCleanLog(run_);
  EXPECT_EQ(run_.Log().find("SellStatisticScreen"), std::string::npos);

  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  CPlayerRecord* saved = parts.profiles.players.Find(u"Tester");
  ASSERT_NE(saved, nullptr);
  // The garage as it was: going on is no replay.
  EXPECT_EQ(saved->GetStageRecord("Stage1_1").value2, 60.0f);
  EXPECT_EQ(saved->GetNumVar(PNV_MONEY), 0.0f);
}

// The mini game given up through its in-game menu after its question: the
// level ends lost, with no bonus, and its statistics follow.
TEST_F(WholeGame, TheMiniGameIsGivenUpThroughItsMenu) {
  ASSERT_TRUE(e2e::StartAtTestLevel(run_, "Stage1_1", e2e::TestPlayer(e2e::kMiniMode)));

  const Play play = e2e::LoadPlay(StretchFolder(), {"give_up_mini", "leave_mini_result"});
  ASSERT_TRUE(RunPlay(run_, play));
  EXPECT_EQ(run_.ScreenLines(), play.screens);
  ExpectCleanLog(run_);

  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  CPlayerRecord* saved = parts.profiles.players.Find(u"Tester");
  ASSERT_NE(saved, nullptr);
  const std::string stage = saved->GetStrVar(PSV_LAST_STAGE);
  EXPECT_FALSE(stage.empty());
  EXPECT_EQ(saved->GetStageRecord(stage).value5, 0) << stage;
  EXPECT_EQ(saved->GetNumVar(PNV_MONEY), 0.0f);
}

TEST(WholeGameRepeat, TwoRunsOfOneScriptRecordTheSameFrames) {
  SampleRun first, second;
  ASSERT_TRUE(first.ready() && second.ready()) << SampleRun::MissingMessage();
  const Play play = e2e::LoadPlay(StretchFolder(), kFirstRun);
  ASSERT_TRUE(RunPlay(first, play));
  ASSERT_TRUE(RunPlay(second, play));
  const std::string record = first.Record();
  ASSERT_GT(first.LastFrame(), play.At("leave_comic"));
  EXPECT_TRUE(record == second.Record()) << "the recordings differ";
}

}  // namespace
