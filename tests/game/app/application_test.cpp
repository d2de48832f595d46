// The game's application: its data files and where they are read from, the
// first start and the profile part of the settings file, a start without
// game data, the close request, the screen registry and the placeholder
// screens, and the cheat mode's subscription.
#include "game/app/application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "framework/core/game_properties.h"
#include "game/app/placeholder_screen.h"
#include "game/screens/intro_screen.h"
#include "game/screens/loading_screen.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/game/app/app_fixture.h"
#include "tests/support/zip_writer.h"

namespace {

using namespace apptest;
using Lines = std::vector<std::string>;

// Each file covers a different case. gamedata.bin stands in both folders, so the version tells
// which one was read: 2 from "Binary_2", 1 from "Binary". libdata.bin stands only in "Binary" and
// must still be found. levelsdata.bin stands loose in "Binary" and packed under "Binary_2", and
// the packed one must win.
TEST_F(AppTest, EachDataFileIsReadFromTheOverrideFolderFirst) {
  tools::GameDataFile older = GameDataWith({});
  older.profiles.dataVersion = 1;
  tools::GameDataFile newer = GameDataWith({});
  newer.profiles.dataVersion = 2;
  WriteGameData(older, "Binary");
  WriteGameData(newer, "Binary_2");
  tools::ObjectLibraryFile library;
  library.records.emplace_back().name = "lamp";
  WriteLibrary(library, "Binary");
  // The override's level data comes from the attached pack.
  tools::LevelDataFile onDisk;
  onDisk.levels.emplace_back().stageKey = "Stage9_9";
  WriteLevels(onDisk, "Binary");
  tools::LevelDataFile packed;
  packed.levels.emplace_back().stageKey = "Stage1_2";
  ASSERT_TRUE(testsupport::WriteZip(data_.file("pack.dat"),
                                    {{"Binary_2/levelsdata.bin", tools::LevelDataBytes(packed)}}));
  // The pack has to be attached before Start: Init reads the data files, and the checks follow it
  // without a frame in between.
  ASSERT_TRUE(engine_.hge()->Resource_AttachPack(data_.file("pack.dat").c_str()));

  ASSERT_TRUE(Start());
  EXPECT_EQ(GetGameData().GetProfileStore().dataVersion, 2u);
  EXPECT_NE(GetObjectLibrary().Find("lamp"), nullptr);
  EXPECT_NE(GetLevelData().FindLevel("Stage1_2"), nullptr);
  EXPECT_EQ(GetLevelData().FindLevel("Stage9_9"), nullptr);
  // "Binary_2" has no libdata.bin here; falling back to "Binary" must not be logged as a failed
  // load.
  EXPECT_FALSE(LogHas("Can't load"));
}

// Start-up events: "def_settings" sets up the window mode and marks itself,
// "show_publisher" (only after it) and "test_starting" mark themselves.
tools::GameDataFile StartSteps() {
  CGameFlowStep defaults = Step("def_settings", "None", "None");
  defaults.actions = {NumItem(PNV_FULL_SCREEN, 0), NumItem(40, 1)};
  CGameFlowStep publisher = Step("show_publisher", "None", "MainMenuScreen");
  publisher.conditions = {NumItem(40, 1)};
  publisher.actions = {NumItem(41, 1)};
  // A target screen and a variable of its own, SortScreen and 42, let a test tell this start event
  // from "show_publisher", which leaves MainMenuScreen and 41.
  CGameFlowStep test = Step("test_starting", "None", "SortScreen");
  test.actions = {NumItem(42, 1)};
  return GameDataWith({defaults, publisher, test});
}

TEST_F(AppTest, AFirstStartTakesTheGameDefaultsThenShowsThePublisher) {
  WriteGameData(StartSteps());
  ASSERT_TRUE(Start({}));

  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  // The volumes are held twice, as integers in the framework's properties and as floats in the
  // player's record, and both must show the same defaults.
  EXPECT_EQ(properties->GetInt("MusicVolume"), 20);
  EXPECT_EQ(properties->GetInt("SoundVolume"), 80);
  EXPECT_EQ(NumVar(PNV_MUSIC_VOLUME), 20.0f);
  EXPECT_EQ(NumVar(PNV_SOUND_VOLUME), 80.0f);
  EXPECT_EQ(NumVar(PNV_AMBIENT_VOLUME), 100.0f);
  EXPECT_EQ(NumVar(PNV_HINTS), 5.0f);
  EXPECT_EQ(NumVar(PNV_TUTORIALS), 1.0f);
  // These marks prove the order of the events: "show_publisher" needs 40 to be 1, so 41 can be set
  // only after the action of "def_settings". 42 stays 0 because no level data names a test level.
  EXPECT_EQ(NumVar(40), 1.0f);
  EXPECT_EQ(NumVar(41), 1.0f);
  EXPECT_EQ(NumVar(42), 0.0f);
  // The player's options were applied after "def_settings".
  EXPECT_TRUE(engine_.hge()->System_GetStateBool(HGE_WINDOWED));

  EXPECT_EQ(TopName(), "MainMenuScreen");
  EXPECT_EQ(GetMusicPlaylist().GetCurrentScreen(), "MainMenuScreen");
  EXPECT_EQ(dynamic_cast<CPlaceholderScreen*>(manager->GetTopScreen().Get()), nullptr)
      << "the menu is the game's own screen";
  EXPECT_EQ(app->GetPreviousScreen(), "");
}

TEST_F(AppTest, ATestLevelStartsWithItsOwnEvent) {
  WriteGameData(StartSteps());
  tools::LevelDataFile levels;
  // The steps are those of the first start above. Naming a test level is the only difference, and
  // it makes "test_starting" run in place of "show_publisher".
  levels.testLevel = "Stage1_1";
  WriteLevels(levels);
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(NumVar(41), 0.0f);
  EXPECT_EQ(NumVar(42), 1.0f);
  EXPECT_EQ(TopName(), "SortScreen");
}

TEST_F(AppTest, TheProfilePartLoadsOnlyInTheGameDataVersion) {
  CPlayerRecord ann;
  ann.name = u"Ann";
  // Nine differs from the game's default of 5, so the hints tell a loaded record from a fresh one.
  ann.GetNumVar(PNV_HINTS) = 9.0f;
  ann.GetStrVar(PSV_CARRIED_TEXT) = "carried";
  tools::ProfileStoreFile saved;
  saved.players = {CPlayerRecord(), ann};
  saved.currentPlayer = u"Ann";
  saved.dataVersion = kDataVersion;
  tools::SettingsFile equal{50, 50, 0, 0, saved, std::nullopt};
  tools::SettingsFile other = equal;
  // Only the version of the part changes, to 4 against the game data's 3. The profiles behind it
  // are the same as in the equal case, so the version alone must cause the refusal.
  other.partVersion = kDataVersion + 1;
  const tools::SettingsFile none{50, 50, 0, 0, std::nullopt, std::nullopt};

  const struct {
    const char* what;
    std::string bytes;
    bool loaded;
    bool keptAside;
  } cases[] = {
      {"equal version", tools::SettingBytes(equal), true, false},
      {"other version", tools::SettingBytes(other), false, true},
      {"the four values only", tools::SettingBytes(none), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The game's stores are global and outlive Stop, so each case empties them to keep Ann from
    // reaching the next one.
    ResetGame();
    // The "other version" case leaves this file behind, and the case after it expects none.
    std::filesystem::remove(engine_.folder().file("Trovella/Setting.bad"));
    WriteSetting(c.bytes);
    WriteGameData(StartSteps());
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(PlayerExists(u"Ann"), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(GetCurrentPlayer().name, u"Ann");
      EXPECT_EQ(NumVar(PNV_HINTS), 9.0f);
      // Saved as "carried", the text must be empty after the start, while the hints saved beside
      // it are kept.
      EXPECT_EQ(StrVar(PSV_CARRIED_TEXT), "");
      EXPECT_EQ(NumVar(40), 0.0f);  // two records: no "def_settings"
    } else {
      EXPECT_EQ(NumVar(PNV_HINTS), 5.0f);  // the game's defaults
      EXPECT_EQ(NumVar(40), 1.0f);
    }
    // The file checks come after Stop, so they see what the whole run left on disk, Shutdown
    // included.
    Stop();
    EXPECT_EQ(UserFileExists("Setting.bad"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(UserFile("Setting.bad"), c.bytes);
    }
    // The file now holds the profile part of the game data's version.
    const std::string written = UserFile("Setting");
    // More than 20 bytes means that data follows the version; the check also keeps the substr
    // below in range.
    ASSERT_GT(written.size(), 20u);
    // The four values take bytes 0 to 15, so the version starts at byte 16, highest byte first: 3
    // is 00 00 00 03. The explicit length of 4 is needed because the literal begins with a zero,
    // where a plain conversion would stop.
    EXPECT_EQ(written.substr(16, 4), std::string("\0\0\0\x03", 4));
  }
}

TEST_F(AppTest, WithoutUsableGameDataTheStartStopsWithOneMessage) {
  tools::GameDataFile full = StartSteps();
  const std::string bytes = tools::GameDataBytes(full);
  const struct {
    const char* what;
    const char* file;  // null: none
    std::string content;
  } cases[] = {
      {"missing", nullptr, ""},
      {"cut short", "Binary/gamedata.bin", bytes.substr(0, bytes.size() - 3)},
  };
  const std::string setting = tools::SettingBytes({10, 20, 0, 0, std::nullopt, std::nullopt});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGame();
    std::filesystem::remove(data_.file("Binary/gamedata.bin"));
    if (c.file) {
      ASSERT_TRUE(data_.write(c.file, c.content));
    }
    WriteSetting(setting);
    // Without this the second case would also count the message box of the first.
    engine_.recorder().clear();
    // Start fetches the manager even when Init fails, which is why TopName can still be asked
    // below.
    EXPECT_FALSE(Start({}));
    const auto boxes = engine_.recorder().callsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    // A backward search from position 0 can match only at the very start, so this tests the title
    // as a prefix.
    EXPECT_EQ(boxes[0].text.rfind("Trovella: ", 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("gamedata.bin"), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(LogHas("No usable gamedata.bin"));
    EXPECT_EQ(TopName(), "(none)");
    Stop();
    // A start that succeeds adds the profile part to such a file, as the test above shows; a
    // failed one must leave every byte as it was.
    EXPECT_EQ(UserFile("Setting"), setting);
    EXPECT_FALSE(UserFileExists("Setting.bad"));
  }
}

TEST_F(AppTest, ClosingAsksTheTopScreenToQuitUnlessTheExitConfirmationIsUp) {
  CGameFlowStep confirm = Step("quit", "MainMenuScreen", "confirm_exit_screen");
  // As an overlay the confirmation leaves MainMenuScreen beneath it, so that "no" can return
  // there.
  confirm.screenParams.overlay = true;
  WriteGameData(GameDataWith({confirm}));
  ASSERT_TRUE(Start());
  Open("MainMenuScreen");

  // The request answers false and ends nothing by itself. It issues a command on the top screen,
  // and an end of the game shows only later, when Update returns false.
  EXPECT_FALSE(app->OnCloseRequest());
  EXPECT_EQ(Journal(), Lines{"MainMenuScreen quit"});  // a step took it: no "force_quit"
  Frames(3);
  ASSERT_EQ(TopName(), "confirm_exit_screen");
  Journal().clear();
  // The journal was emptied just before, so any command sent by a second close would show up here.
  EXPECT_FALSE(app->OnExit());
  EXPECT_EQ(Journal(), Lines{});

  // Any answer but "yes" closes the confirmation alone.
  Command("no");
  Frames(3);
  EXPECT_EQ(TopName(), "MainMenuScreen");
  app->OnCloseRequest();
  Frames(3);
  ASSERT_EQ(TopName(), "confirm_exit_screen");
  Command("yes");
  EXPECT_FALSE(Frames(3));
  EXPECT_EQ(TopName(), "(none)");
}

TEST_F(AppTest, ClosingWithoutAQuitStepForcesTheGameToEnd) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start());
  Open("SortScreen");
  EXPECT_FALSE(app->OnCloseRequest());
  // No step takes "quit", so "force_quit" follows within the same request, before any frame has
  // run.
  EXPECT_EQ(Journal(), (Lines{"SortScreen quit", "SortScreen force_quit"}));
  EXPECT_FALSE(Frames(3));
}

TEST_F(AppTest, EveryScreenNameOfTheGameCreatesAScreen) {
  WriteGameData(GameDataWith({}));
  // The empty set matters: the default one would put test screens under names such as
  // "SortScreen", and the loop would no longer check the game's own registry.
  ASSERT_TRUE(Start({}));
  const char* const names[] = {"ChooseLastDecorRoomScreen",
                               "ComicsScreen",
                               "confirm_exit_screen",
                               "DecorBluePrintScreen",
                               "FlyPlanScreen",
                               "DecorScreen",
                               "InGameMenuScreen",
                               "LoadingScreen",
                               "MainMenuScreen",
                               "MiniScreen",
                               "MiniStatisticScreen",
                               "NewPlayerScreen",
                               "NewspaperScreen",
                               "OptionsScreen",
                               "PauseScreen",
                               "ProfileScreen",
                               "PublisherScreen",
                               "SplashScreen",
                               "SellScreen",
                               "SellStatisticScreen",
                               "SortBluePrintScreen",
                               "SortCongratulationScreen",
                               "SortFailScreen",
                               "SortScreen",
                               "TutorialScreen",
                               "HelpScreen",
                               "ConfirmExitSortScreen",
                               "ConfirmScreen",
                               "WarningScreen",
                               "CreditsScreen",
                               "DecorGoalScreen",
                               "DecorCompleteScreen",
                               "TableScreen"};
  // A name added to or dropped from the list has to change this number too.
  ASSERT_EQ(std::size(names), 33u);
  for (const char* name : names) {
    manager->CreateScreen(name, "", {}, nullptr);
    EXPECT_EQ(TopName(), name);
    manager->DestroyAllScreens();
  }
  EXPECT_FALSE(LogHas("Can't find screen"));
  // The intro screen takes the framework's publisher screen's name.
  for (const char* name : {"PublisherScreen", "NewspaperScreen"}) {
    manager->CreateScreen(name, "", {}, nullptr);
    EXPECT_NE(dynamic_cast<CIntroScreen*>(manager->GetTopScreen().Get()), nullptr) << name;
    manager->DestroyAllScreens();
  }
  manager->CreateScreen("LoadingScreen", "", {}, nullptr);
  EXPECT_NE(dynamic_cast<CLoadingScreen*>(manager->GetTopScreen().Get()), nullptr);
}

TEST_F(AppTest, APlaceholderPlaysItsLayoutAndFinishesOnItsFirstCommand) {
  // "None" as the source does not tie the step to a screen: MainMenuScreen issues "go" below and
  // the step is taken.
  CGameFlowStep goal = Step("go", "None", "PlaceholderTestScreen");
  goal.screenParams.layoutName = "test.placeholder";
  WriteGameData(GameDataWith({goal}));
  ASSERT_TRUE(Start({"MainMenuScreen"}));
  // Every name of the registry has its own screen now: the placeholder
  // stands under a name of the test's.
  manager->RegisterScreen("PlaceholderTestScreen", &CPlaceholderScreen::Create);
  auto layouts = std::make_unique<animtest::FakeDataSource>();
  ZQ::THolder<animtest::FakeAnimationData> layout(new animtest::FakeAnimationData("placeholder"));
  // The ranges count in the same unit as the 20 ms frames, so each part lasts five frames.
  layout->AddPart("_show", 0.0f, 100.0f)
      .AddPart("_idle", 100.0f, 200.0f, 0)
      .AddPart("_hide", 200.0f, 300.0f);
  layouts->Add("test", ZQ::THolder<ZQ::IAnimationData>(layout.Get()));
  Open("MainMenuScreen");
  Command("go");
  Frames(3);
  ASSERT_EQ(TopName(), "PlaceholderTestScreen");
  const ZQ::THolder<ZQ::IScreen> placeholder = manager->GetTopScreen();
  EXPECT_NE(dynamic_cast<CPlaceholderScreen*>(placeholder.Get()), nullptr);
  EXPECT_TRUE(placeholder->GetAnimation());
  EXPECT_TRUE(LogHas("Screen \"PlaceholderTestScreen\" is a placeholder"));
  // Twenty frames make 400 ms, more than the 300 ms of all three parts together, so a placeholder
  // that did not wait in its idle part would be gone.
  Frames(20);
  EXPECT_EQ(TopName(), "PlaceholderTestScreen");  // idle until a command

  app->OnCloseRequest();
  // Two frames cover 40 of the hide part's 100 ms, so the screen is still there; the ten frames
  // after them run well past its end.
  EXPECT_TRUE(Frames(2));  // its hide part plays
  EXPECT_FALSE(Frames(10));
  layouts.reset();
}

TEST_F(AppTest, TheCheatModeListensFromInitToShutdown) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start());
  // Stop resets the fixture's own holder. This one keeps the manager alive so that its event can
  // still be read afterwards.
  const ZQ::THolder<ZQ::IGameManager> kept = manager;
  EXPECT_EQ(kept->GetCharInputEvent().Size(), 1u);
  for (const char16_t unit : std::u16string(u"plonkravestumbejoxy")) kept->FireCharInput(unit);
  EXPECT_TRUE(GetCheat()->IsActive());
  Stop();
  // A subscription left after Shutdown would stay in a manager that outlives the application.
  EXPECT_TRUE(kept->GetCharInputEvent().Empty());
}

// No AppTest here: the factory is checked on a bare engine, without data files and without calling
// Init.
TEST(GameApplication, TheFactoryGivesTheGameApplicationWithItsIcon) {
  testsupport::HeadlessEngine engine({.frames = 1});
  ASSERT_TRUE(engine.ok());
  const std::unique_ptr<ZQ::HGENS::CApplication> app(CreateApplication(engine.hge()));
  // The factory returns the framework's base class, so only the cast shows that the game's own
  // class was made.
  ASSERT_NE(dynamic_cast<CApplication*>(app.get()), nullptr);
  EXPECT_FLOAT_EQ(app->GetTimeScale(), 1.0f);
  // The icon state holds a resource number in place of a text pointer, so it is compared as an
  // integer; reading it as a string would follow a meaningless address.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(engine.hge()->System_GetStateString(HGE_ICON)),
            static_cast<uintptr_t>(CApplication::kIconResource));
}

}  // namespace
