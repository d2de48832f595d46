// The mini game's screens: the level the play screen starts, its exits (won
// under the tutorial, both flags at once, given up through the in-game
// menu), the property the menu reads, and the bonus of the statistics
// screen.
#include "game/screens/mini_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/modes/mini/mini_item.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

constexpr char kLayout[] = "Minigame.screen";
constexpr char kStatisticLayout[] = "Minigame.statistic";

class MiniScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    Register(CMiniGameScreen::kScreenName, &CMiniGameScreen::Create);
    UseStub("TutorialScreen");
    UseStub("InGameMenuScreen");
    UseStub("PauseScreen");
    Layout& layout = DefineLayout(kLayout);
    AddTexts(layout, {CMiniGameField::kMoneyTextObject, CMiniGameField::kTimeTextObject});
    AddButton(layout, "Minigame", "menu", 20.0f, 20.0f);
    AddButton(layout, "Minigame", "pause", 700.0f, 20.0f, 60, 30);
    DefineSpriteAt(CMiniGameField::kLightPath, 40, 40);
    DefineSpriteAt("Minigame.cup", 20, 20);
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 1.0f;
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = 0.0f;
  }

  // A level of the stage with `items` cups far from the pointer; without
  // items it is won in its first update.
  static CLevelRecord Level(const std::string& stage, int items) {
    CLevelRecord level;
    level.stageKey = stage;
    for (int i = 0; i < items; ++i) {
      CLevelObjectRecord cup = LevelObject("Minigame.cup", CMiniItem::kItemKind,
                                           500.0f + 30.0f * static_cast<float>(i), 400.0f, 10);
      cup.objectId = 1;
      level.objects.push_back(cup);
    }
    return level;
  }
  void OpenMini() { Open(CMiniGameScreen::kScreenName, kLayout); }
  CMiniGameScreen* Mini() { return ScreenAs<CMiniGameScreen>(CMiniGameScreen::kScreenName); }
  Lines MiniCommands() const {
    Lines out;
    for (const std::string& line : Commands()) {
      if (line.find(" MiniScreen ") != std::string::npos) out.push_back(line);
    }
    return out;
  }
};

TEST_F(MiniScreenTest, TheLevelIsTheChaptersStageAfterItsProgress) {
  const struct {
    float chapter, progress;
    const char* stage;
  } cases[] = {{1.0f, 0.0f, "Stage1_2"}, {2.0f, 1.0f, "Stage2_3"}};
  LoadLevels({Level("Stage1_2", 1), Level("Stage2_3", 2)});
  for (const auto& c : cases) {
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = c.chapter;
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = c.progress;
    OpenMini();
    const CMiniGameFieldHolder& field = Mini()->GetField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetStageKey(), c.stage);
    EXPECT_EQ(field->GetItems().size(), c.chapter == 1.0f ? 1u : 2u) << "the stage's level";
    EXPECT_EQ(field->GetLevelAnimation().Get(), Mini()->GetAnimation().Get());
    EXPECT_EQ(ScreenText(CMiniGameScreen::kScreenName, CMiniGameField::kMoneyTextObject), "$500");
    Manager().DestroyAllScreens();
  }
}

TEST_F(MiniScreenTest, AWinUnderTheTutorialWaitsForItThenLeavesTwice) {
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
  LoadLevels({Level("Stage1_2", 1)});
  OpenMini();
  // The light comes on 3 s into the level; in the next update the field
  // opens the tutorial and, the cheat's 1 pending, is won in the same one.
  bool pended = false;
  Run("", 40, [&](long) {
    const CMiniGameFieldHolder& field = Mini()->GetField();
    if (!pended && field->GetFlashlight() && field->GetFlashlight()->IsLit()) {
      PendCheat(CMiniGameField::kCheatWin);
      pended = true;
    }
  });
  ASSERT_TRUE(pended);
  ASSERT_EQ(TopName(), "TutorialScreen");
  EXPECT_TRUE(Mini()->GetField()->IsWon());
  EXPECT_THAT(MiniCommands(), IsEmpty());

  CloseStub("TutorialScreen");
  const long back = LastFrame();
  Run("", 8);
  // The stub ends in its second frame; the play screen shows again (the
  // framework's default after an overlay) and leaves from its first idle
  // update.
  EXPECT_THAT(MiniCommands(),
              ElementsAre(At(back, 6) + " MiniScreen next", At(back, 7) + " MiniScreen next"));
}

TEST_F(MiniScreenTest, WonAndLostInOneUpdateStaysAWin) {
  LoadLevels({Level("Stage1_2", 0)});
  // Won in the first idle update, and given up in the same one.
  properties->SetInt(CMiniGameScreen::kSkipProperty, 1);
  OpenMini();
  const long f = LastFrame();
  Frames(8);
  ASSERT_TRUE(Mini()->GetField()->IsWon());
  ASSERT_TRUE(Mini()->GetField()->IsLost());
  // The first idle update is in frame 5.
  EXPECT_THAT(MiniCommands(),
              ElementsAre(At(f, 5) + " MiniScreen next", At(f, 6) + " MiniScreen next"));
}

TEST_F(MiniScreenTest, GivingUpLosesTheLevelAndLeavesWithFailScoreTwice) {
  AllowSaves();
  LoadLevels({Level("Stage1_2", 1)});
  OpenMini();
  Frames(4);
  properties->SetInt(CMiniGameScreen::kSkipProperty, 1);
  const long f = LastFrame();
  Frames(4);
  EXPECT_TRUE(Mini()->GetField()->IsLost());
  EXPECT_EQ(properties->GetInt(CMiniGameScreen::kSkipProperty), 0);
  EXPECT_THAT(MiniCommands(), ElementsAre(At(f, 2) + " MiniScreen fail_score",
                                          At(f, 3) + " MiniScreen fail_score"));
  // The level's results: no bonus.
  EXPECT_EQ(GetCurrentPlayer().GetStageRecord("Stage1_2").value5, 0);
  EXPECT_EQ(GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE), "Stage1_2");
  EXPECT_EQ(saves, 1);
}

TEST_F(MiniScreenTest, TheMenuMarksTheMiniGameUntilTheScreenIsGone) {
  OpenOnFinish("menu", "InGameMenuScreen");
  LoadLevels({Level("Stage1_2", 1)});
  OpenMini();
  Run("1 mouse 50 40\n6 button down 1\n7 button up 1\n", 11);
  EXPECT_THAT(MiniCommands(), ::testing::Contains(::testing::HasSubstr("MiniScreen menu")));
  ASSERT_EQ(TopName(), "InGameMenuScreen");
  EXPECT_EQ(properties->GetInt(CMiniGameScreen::kWasMiniGameProperty), 1);
  // The field waits under the menu: the pot does not drain.
  const float pot = Mini()->GetField()->GetPot();
  const float time = Mini()->GetField()->GetLevelTime();
  Frames(30);
  EXPECT_EQ(Mini()->GetField()->GetPot(), pot);
  EXPECT_EQ(Mini()->GetField()->GetLevelTime(), time);

  Manager().DestroyAllScreens();
  EXPECT_EQ(properties->GetString(CMiniGameScreen::kWasMiniGameProperty), u"0");
}

class MiniStatisticTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    UseSounds({CMiniStatisticScreen::kWinSound});
    Register("MiniStatisticScreen", &CMiniStatisticScreen::Create);
  }
};

TEST_F(MiniStatisticTest, ShowsThePotLeftAsTheBonusAndPlaysTheWinOnce) {
  Layout& layout = DefineLayout(kStatisticLayout);
  AddText(*layout.objects, "title");  // drawable 0
  THolder<HGENS::CAnimationData> panel = DefineAt("Minigame.bonus_panel");
  AddText(*panel, CMiniStatisticScreen::kBonusObject);
  AddHost(*layout.objects, "panel", 0.0f, 0.0f, "Minigame.bonus_panel");  // drawable 1
  AddButton(layout, "Minigame", "continue", 350.0f, 500.0f);
  GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE) = "Stage3_4";
  GetCurrentPlayer().GetStageRecord("Stage3_4").value5 = 235;

  Open("MiniStatisticScreen", kStatisticLayout);
  const IAnimationPtr layoutAnimation = Screen("MiniStatisticScreen")->GetAnimation();
  const THolder<IDrawable> host = layoutAnimation->GetObject(CMiniStatisticScreen::kBonusHostIndex);
  const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> container(host);
  ASSERT_TRUE(container);
  EXPECT_EQ(TextOf(container->GetSubstAnimation(0), CMiniStatisticScreen::kBonusObject), "$235");
  Run("1 mouse 400 520\n6 button down 1\n7 button up 1\n", 8);
  EXPECT_EQ(CountSound(CMiniStatisticScreen::kWinSound), 1u);
  EXPECT_THAT(CommandsOnly(), ElementsAre("MiniStatisticScreen next"));
}

TEST_F(MiniStatisticTest, WithoutTheBonusPanelNothingIsWritten) {
  // Drawable 1 is a text of that name, not a panel hosting one.
  Layout& layout = DefineLayout(kStatisticLayout);
  AddTexts(layout, {"title", CMiniStatisticScreen::kBonusObject});
  GetCurrentPlayer().GetStageRecord("").value5 = 235;
  Open("MiniStatisticScreen", kStatisticLayout);
  EXPECT_EQ(ScreenText("MiniStatisticScreen", CMiniStatisticScreen::kBonusObject), "");
}

}  // namespace
