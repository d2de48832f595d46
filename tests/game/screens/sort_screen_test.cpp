// The sort screen on a small level of the real sort field: the dark room
// and its light, the first show, a fresh start against a replay, the box
// button, the menu's property, the exits (not under the tutorial the field
// opened), the hint button's parts, the chapter's theme, and a layout
// missing its controls and objects.
#include "game/screens/sort_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/controls/button_control.h"
#include "game/modes/sort/sort_tutorial.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::Contains;
using ::testing::IsEmpty;

constexpr char kLayout[] = "Sort.screen";
constexpr char kStage[] = "Stage2_1";
constexpr int kPanelWidth = 200;  // the field starts right of it

const std::vector<std::string>& SortSounds() {
  static const std::vector<std::string> names = {
      CSortScreen::kLightSound, "17 Helper Found", "18 Hint", "19 Item Found", "21 Lost",
      "28 Time Lost",           "29 Time Tick",    "30 Win",  "31 Wrong click"};
  return names;
}

// Every tutorial step of the sort field but the box's.
const std::vector<std::string>& PlayTutorials() {
  static const std::vector<std::string> keys = {kSortWelcome1, kSortWelcome2, kSortWelcome3,
                                                kSortWelcome4, kSortWelcome5, kSortWelcome6,
                                                kSortHelper,   kSortComplex,  kSortTime};
  return keys;
}

class SortScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    UseSounds(SortSounds(), 2.0);
    Register(CSortScreen::kScreenName, &CSortScreen::Create);
    UseStub("TutorialScreen");
    UseStub("PauseScreen");
    UseStub("InGameMenuScreen");
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetNumVar(PNV_CHAPTER) = 2.0f;
    player.GetNumVar(PNV_LEVEL) = 1.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1.0f;
    player.GetNumVar(PNV_HINTS) = 3.0f;
    player.shownTutorials = PlayTutorials();
    DefineSpriteAt("interface._2", 10, 10);
  }

  // The screen's layout: the panel (its first drawable), the dark room's
  // "_light", and, unless left out, the five buttons; the hint button's
  // visual logs its parts, the theme button's has a picture as its fourth
  // drawable.
  Layout& DefineScreen(bool controls = true) {
    Layout& layout = DefineLayout(kLayout);
    layout.Part("_show1", 0.0f, kShowEnd);
    AddSprite(*layout.objects, "panel", -CentreX(), -CentreY(), kPanelWidth, 600);
    AddSprite(*layout.objects, CSortScreen::kLightObject, 0.0f, 0.0f, 20, 20);
    if (!controls) return layout;
    AddButton(layout, "Sort", "menu", 20.0f, 500.0f);
    AddButton(layout, "Sort", "next", 20.0f, 440.0f);
    AddButton(layout, "Sort", "pause", 700.0f, 20.0f, 60, 30);
    Layout& hint = DefineLayout("Sort.bt_hint", false);
    hint.Part("_flash", 0.0f, kShowEnd).Part("_found_item", 0.0f, kShowEnd);
    AddSprite(*hint.objects, "body", 0.0f, 0.0f, 100, 40);
    AddHost(*layout.objects, "_item_hint", 20.0f - CentreX(), 380.0f - CentreY(), "Sort.bt_hint");
    THolder<HGENS::CAnimationData> theme =
        AddHosted(layout, "_item_theme", "Sort.bt_theme", 20.0f, 20.0f, 100, 40);
    AddText(*theme, "caption");
    AddText(*theme, "shadow");
    AddHost(*theme, "picture", 0.0f, 0.0f, "interface._2");
    return layout;
  }
  // Two items of the stage (cup 5, jug 10) and a wall whose click is wrong;
  // both items are required; the chapter has `budget` seconds.
  void DefineLevel(float budget = 300.0f) {
    std::vector<CLibRecord> library;
    CLevelRecord level;
    level.stageKey = kStage;
    level.requiredCount = 2;
    level.timeBudget = budget;
    const struct {
      const char* name;
      int kind;
      float x, price;
    } objects[] = {{"cup", 2, 300.0f, 5.0f}, {"jug", 2, 350.0f, 10.0f}, {"wall", 0, 600.0f, 0.0f}};
    for (const auto& o : objects) {
      const std::string path = std::string("Sort.") + o.name;
      DefineSpriteAt(path, 20, 20);
      CLibRecord record;
      record.name = path;
      record.price = o.price;
      record.pixelPrecise = true;
      record.mask.rows = 21;
      record.mask.rowLength = 20;
      record.mask.bytes.assign(20 * 21, 0);
      library.push_back(record);
      CLevelObjectRecord object = LevelObject(path, o.kind, o.x, 100.0f, 10);
      object.objectId = static_cast<int32_t>(level.objects.size() + 1);
      level.objects.push_back(object);
    }
    LoadLibrary(library);
    LoadLevels({level});
  }
  void OpenSort() { Open(CSortScreen::kScreenName, kLayout); }
  CSortScreen* Sort() { return ScreenAs<CSortScreen>(CSortScreen::kScreenName); }
  bool Enabled(const std::string& control) {
    const CControlHolder c = Sort()->GetControl(control);
    return c && c->IsEnabled();
  }
  Lines SortCommands() const {
    Lines out;
    for (const std::string& line : Commands()) {
      if (line.find(" SortScreen ") != std::string::npos) out.push_back(line);
    }
    return out;
  }
  // Runs until the light is on; the field runs from the next frame.
  void UntilLightOn() {
    for (int i = 0; i < 20 && !Sort()->IsLightOn(); ++i) Frames(1);
    ASSERT_TRUE(Sort()->IsLightOn());
  }
  // The screen (with or without its controls) on the two-item level,
  // opened and run until its light is on.
  void OpenLit(bool controls = true, float budget = 300.0f) {
    DefineScreen(controls);
    DefineLevel(budget);
    OpenSort();
    Frames(5);
    UntilLightOn();
  }
};

TEST_F(SortScreenTest, TheRoomStaysDarkAndTheClockStillFor150MsOfIdle) {
  dt = 50.0f;
  DefineScreen();
  DefineLevel();
  OpenSort();
  ASSERT_TRUE(Sort()->GetField());
  const float start = Sort()->GetField()->GetLevelTime();
  long lightFrame = 0, clockFrame = 0;
  const long f = LastFrame();
  Run("", 16, [&](long n) {
    if (!lightFrame && Sort()->IsLightOn()) lightFrame = n;
    if (!clockFrame && Sort()->GetField()->GetLevelTime() != start) clockFrame = n;
  });
  // "_show1" stands in for "_show" (250 ms: five frames of 50 ms); the
  // idle phase starts in frame 6, its first update is frame 7.
  const Lines parts = PartsOf("screen");
  ASSERT_GE(parts.size(), 3u);
  EXPECT_EQ(parts[0], At(f, 0) + " _show");
  EXPECT_EQ(parts[1], At(f, 0) + " _show1");
  const long idle = std::stol(parts[2].substr(0, parts[2].find(' '))) - f;
  EXPECT_EQ(parts[2], At(f, idle) + " _idle");
  EXPECT_EQ(lightFrame, idle + 3) << "150 ms of three idle updates";
  EXPECT_EQ(clockFrame, idle + 4) << "the field's first update";
  EXPECT_EQ(CountSound(CSortScreen::kLightSound), 1u);
  EXPECT_FALSE(Sort()->GetAnimation()->FindObject(CSortScreen::kLightObject)->IsVisible());
}

TEST_F(SortScreenTest, EscapeHidesAndTheScreenShowsAgainWithItsPlainShow) {
  OpenOnFinish("pause", "PauseScreen");
  DefineScreen();
  DefineLevel();
  OpenSort();
  Run("6 keydown 0x1B\n7 keyup 0x1B\n", 10);
  ASSERT_EQ(TopName(), "PauseScreen");
  CloseStub("PauseScreen");
  ClearLogs();
  Run("", 4);
  EXPECT_EQ(TopName(), CSortScreen::kScreenName);
  const Lines parts = PartsOf("screen");
  EXPECT_THAT(parts, Contains(::testing::EndsWith(" _show")));
  EXPECT_THAT(parts, ::testing::Not(Contains(::testing::EndsWith("_show1"))));
}

TEST_F(SortScreenTest, AFreshStartForgetsTheStageAReplayRestoresIt) {
  DefineScreen();
  DefineLevel();
  for (const float restart : {1.0f, 0.0f}) {
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetNumVar(PNV_SORT_RESTORE) = restart;
    CPlayerStageRecord& record = player.GetStageRecord(kStage);
    record.value3 = 1;
    record.value2 = 5.0f;
    record.textListB = {"Sort.cup", "Sort.jug"};
    record.links = {CStageLinkEntry{false, 1, "Sort.cup"}};
    OpenSort();
    const size_t found = Sort()->GetField()->GetFoundItems().size();
    EXPECT_EQ(found, restart == 1.0f ? 0u : 1u) << restart;
    EXPECT_EQ(Sort()->GetField()->GetMoney(), restart == 1.0f ? 0.0f : 5.0f) << restart;
    Manager().DestroyAllScreens();
  }
}

TEST_F(SortScreenTest, TheBoxButtonDisablesTheButtonsAndEndsTheLevelOnceIdle) {
  // 20 s left: the clock ticks from the field's first update.
  OpenLit(true, 20.0f);
  Frames(2);
  ASSERT_TRUE(Sort()->GetField()->IsTimeTickPlaying());
  Run("1 mouse 60 460\n3 button down 1\n4 button up 1\n", 4);
  EXPECT_THAT(SortCommands(), ElementsAre(::testing::EndsWith("SortScreen show_box")));
  for (const char* control : {"next", "menu", "pause"}) EXPECT_FALSE(Enabled(control)) << control;
  EXPECT_TRUE(Enabled("hint"));
  EXPECT_FALSE(Sort()->GetField()->IsTimeTickPlaying());
  // Nothing found and no tutorial: the level is won at once, and the screen
  // leaves in two frames.
  EXPECT_TRUE(Sort()->GetField()->IsWon());
  EXPECT_TRUE(Sort()->GetField()->MayLeave());
  Frames(3);
  const Lines commands = SortCommands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_THAT(commands[1], ::testing::EndsWith("SortScreen next"));
  EXPECT_THAT(commands[2], ::testing::EndsWith("SortScreen next"));
  EXPECT_EQ(std::stol(commands[2]), std::stol(commands[1]) + 1);
}

TEST_F(SortScreenTest, TheBoxButtonsStateOutlastsAnOverlay) {
  OpenLit();
  // A found item keeps the field busy for a while: the box waits.
  Run("1 mouse 310 110\n2 button down 1\n3 button up 1\n", 3);
  ASSERT_FALSE(Sort()->GetField()->IsIdle());
  Run("1 mouse 60 460\n2 button down 1\n3 button up 1\n", 4);
  ASSERT_TRUE(Sort()->IsBoxRequested());
  OpenOver("TutorialScreen", "");
  Sort()->OnClosed();  // as the sort tutorial does
  CloseStub("TutorialScreen");
  Frames(3);
  ASSERT_EQ(TopName(), CSortScreen::kScreenName);
  for (const char* control : {"next", "menu", "pause"}) EXPECT_FALSE(Enabled(control)) << control;
}

TEST_F(SortScreenTest, TheMenuMarksTheFloorPlanOffBeforeTheFlowSeesIt) {
  OpenOnFinish("menu", "InGameMenuScreen");
  DefineScreen();
  DefineLevel();
  int seen = -1;
  testsupport::Handler<THolder<IScreen>> onCommand;
  onCommand.fn = [&](THolder<IScreen> screen) {
    if (screen->GetExitCommand() == "menu") {
      seen = properties->GetInt(CSortScreen::kDisableFloorPlanProperty);
    }
  };
  AddDelegate(Manager().GetScreenCommandEvent(), onCommand.Delegate());
  OpenSort();
  Run("1 mouse 60 520\n6 button down 1\n7 button up 1\n", 9);
  RemoveDelegate(Manager().GetScreenCommandEvent(), onCommand.Delegate());
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(TopName(), "InGameMenuScreen") << "in place: no hide";
}

TEST_F(SortScreenTest, AWinUnderTheExitTutorialWaitsForIt) {
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
  OpenLit();
  Frames(1);
  // Leaving with nothing found shows the exit tutorial over the field and
  // wins the level in the same update.
  Run("1 mouse 60 460\n2 button down 1\n3 button up 1\n", 8);
  ASSERT_EQ(TopName(), "TutorialScreen");
  EXPECT_TRUE(Sort()->GetField()->IsWon());
  EXPECT_THAT(SortCommands(), ElementsAre(::testing::EndsWith("SortScreen show_box")));
  EXPECT_THAT(Stubs(), Contains(::testing::EndsWith("TutorialScreen init Tutorial.tutorial_sort")));
  CloseStub("TutorialScreen");
  Frames(8);
  const Lines commands = SortCommands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_THAT(commands[1], ::testing::EndsWith("SortScreen next"));
  EXPECT_EQ(std::stol(commands[2]), std::stol(commands[1]) + 1);
  EXPECT_EQ(GetCurrentPlayer().shownTutorials.back(), kSortExit);
}

TEST_F(SortScreenTest, ALevelLostOnTheClockLeavesWithFailScoreTwice) {
  UseStub("SortFailScreen");
  ShowOnFinish("fail_score", "SortFailScreen");
  DefineScreen();
  DefineLevel(1.0f);
  OpenSort();
  const CSortGameFieldHolder field = Sort()->GetField();
  Frames(30);
  EXPECT_TRUE(field->IsLost());
  const Lines commands = SortCommands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_THAT(commands, ::testing::Each(::testing::EndsWith("SortScreen fail_score")));
  EXPECT_EQ(std::stol(commands[1]), std::stol(commands[0]) + 1);
  EXPECT_EQ(CountSound("21 Lost"), 1u);
  EXPECT_EQ(TopName(), "SortFailScreen");
}

TEST_F(SortScreenTest, TheFieldsEventsAnimateTheHintButton) {
  OpenLit();
  // A wrong click on the wall, then the cup found and flown to the panel.
  Run("1 mouse 610 110\n2 button down 1\n3 button up 1\n5 mouse 310 110\n6 button down 1\n"
      "7 button up 1\n",
      40);
  const Lines parts = PartsOf("bt_hint");
  EXPECT_THAT(parts, Contains(::testing::EndsWith(" _flash")));
  EXPECT_THAT(parts, Contains(::testing::EndsWith(" _found_item")));
  EXPECT_EQ(Sort()->GetField()->GetFoundItems().size(), 1u);
  // The theme button shows the chapter.
  auto* theme = dynamic_cast<HGENS::CButtonControl*>(Sort()->GetControl("theme").Get());
  ASSERT_NE(theme, nullptr);
  const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> picture(
      theme->GetVisual()->GetObject(CSortScreen::kThemePictureIndex));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->GetSubstAnimationByName("_2"));
}

TEST_F(SortScreenTest, AHintIsSpentOnlyWhileTheFieldIsIdle) {
  OpenLit();
  Frames(1);
  // The first hint's coin keeps the field busy: the second click is lost.
  Run("1 mouse 60 400\n2 button down 1\n3 button up 1\n4 button down 1\n5 button up 1\n", 6);
  EXPECT_THAT(SortCommands(), ElementsAre(::testing::EndsWith("SortScreen hint"),
                                          ::testing::EndsWith("SortScreen hint")));
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_HINTS), 2.0f);
}

TEST_F(SortScreenTest, WithoutItsControlsAndObjectsTheLevelStillPlaysToItsEnd) {
  OpenLit(false);
  Frames(1);  // the sound service starts it
  EXPECT_EQ(CountSound(CSortScreen::kLightSound), 1u);
  // Through an overlay and back: no control to save or restore.
  OpenOver("TutorialScreen", "");
  Sort()->OnClosed();
  CloseStub("TutorialScreen");
  Frames(3);
  ASSERT_EQ(TopName(), CSortScreen::kScreenName);
  // A wrong click (no hint button to flash) and every item found at once.
  Run("1 mouse 610 110\n2 button down 1\n3 button up 1\n", 4);
  PendCheat(1);
  Frames(40);
  EXPECT_TRUE(Sort()->GetField()->IsWon());
  EXPECT_THAT(SortCommands(), Contains(::testing::EndsWith("SortScreen next")));
}

}  // namespace
