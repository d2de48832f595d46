// The flow runner on test screens: which steps a command fires and in what
// order, what their actions change, nested commands through string variable
// 15, and what a finished screen leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/smooth_show.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;
using Lines = std::vector<std::string>;

// Adds a way to begin on a chosen screen with a given list of flow steps. A test then sends a
// command to the top screen, reads what the actions changed at once, and runs a few frames before
// it looks at the screens, because the switch itself happens in the frames.
class FlowTest : public AppTest {
 protected:
  // Starts on `first` with these steps.
  void StartOn(const std::string& first, std::vector<CGameFlowStep> steps) {
    // Written before Start, which loads the steps from it.
    WriteGameData(GameDataWith(std::move(steps)));
    ASSERT_TRUE(Start());
    Open(first);
    // Emptied last, so that a test sees only what follows the opening of the first screen.
    // ScreenLogLines is called for its side effect of using up the lines logged so far; its result
    // is dropped.
    Journal().clear();
    ScreenLogLines();
  }
  // The step as loaded, counted in the order given to StartOn. Tests compare its address with
  // GetCurrentStep, which the local step they built could not match.
  const CGameFlowStep& StepOfFile(size_t index) { return GetGameData().GetSteps()[index]; }
};

// Matching steps fire from first to last: variable 31 is set to 4, then raised by 2 to 6, which
// the condition of seesEarlier needs. The target moves from SortScreen to SellScreen, and later
// steps with target "None" do not replace it.
TEST_F(FlowTest, EveryMatchingStepFiresInFileOrderAndTheLastTargetWins) {
  CGameFlowStep sets = Step("go", "MainMenuScreen", "SortScreen");
  sets.actions = {NumItem(31, 4)};
  CGameFlowStep adds = Step("go", "None", "SellScreen");
  adds.actions = {NumItem(31, 2, FO_ADD)};
  // A copy of a step that matches, so only the cleared flag keeps it from firing. If it fired, it
  // would take over both variable 31 and the target.
  CGameFlowStep disabled = adds;
  disabled.enabled = false;
  disabled.targetScreen = "DecorScreen";
  disabled.actions = {NumItem(31, 100)};
  CGameFlowStep capitalNone = Step("None", "None", "None");  // "None" is no event wildcard
  capitalNone.actions = {NumItem(20, 1)};
  CGameFlowStep anyEvent = Step("none", "None", "None");
  anyEvent.actions = {NumItem(21, 1, FO_ADD)};
  // Sees the variable as the steps before it left it.
  CGameFlowStep seesEarlier = Step("go", "None", "None");
  seesEarlier.conditions = {NumItem(31, 6)};
  seesEarlier.actions = {NumItem(22, 1)};
  // These two each miss the command by one field, the screen or the event. They stand last, so if
  // either fired, DecorScreen would win.
  CGameFlowStep otherScreen = Step("go", "SortScreen", "DecorScreen");
  CGameFlowStep otherEvent = Step("went", "None", "DecorScreen");
  StartOn("MainMenuScreen",
          {sets, adds, disabled, capitalNone, anyEvent, seesEarlier, otherScreen, otherEvent});

  // The start events went through the wildcard step too.
  const float anyEvents = NumVar(21);
  Command("go");
  EXPECT_EQ(NumVar(31), 6.0f);
  EXPECT_EQ(NumVar(20), 0.0f);
  EXPECT_EQ(NumVar(21), anyEvents + 1.0f);
  EXPECT_EQ(NumVar(22), 1.0f);
  // Index 1 is the step adds, the last one to fire with a target. The steps that fired after it
  // have none and leave it current.
  EXPECT_EQ(app->GetCurrentStep(), &StepOfFile(1));

  // The command alone leaves the old screen up; the frames carry out the switch, which also clears
  // the current step.
  Frames(3);
  EXPECT_EQ(TopName(), "SellScreen");
  EXPECT_EQ(app->GetCurrentStep(), nullptr);
  EXPECT_EQ(app->GetPreviousScreen(), "MainMenuScreen");
  EXPECT_EQ(ScreenLogLines(),
            (Lines{"Destroy screen \"MainMenuScreen\"", "Create screen \"SellScreen\""}));
  // The playlist learns the new top screen.
  EXPECT_EQ(GetMusicPlaylist().GetCurrentScreen(), "SellScreen");
}

TEST_F(FlowTest, ActionsAddWithOperatorSixAndSetWithAnyOther) {
  CGameFlowStep step = Step("go", "None", "None");
  step.actions = {NumItem(31, 2, FO_ADD), NumItem(31, 3, FO_ADD), NumItem(32, 7, FO_LESS),
                  StrItem(9, "abc", FO_ADD)};
  StartOn("MainMenuScreen", {step});
  // Starts at 1 so that setting, which gives 7, can be told from adding, which would give 8.
  NumVar(32) = 1.0f;
  Command("go");
  EXPECT_EQ(NumVar(31), 5.0f);
  EXPECT_EQ(NumVar(32), 7.0f);
  EXPECT_EQ(StrVar(9), "abc");
  // A step without a target fires its actions only.
  EXPECT_EQ(app->GetCurrentStep(), nullptr);
}

// An action that writes the screen command walks the steps at once, in the middle of the outer
// step's list. The inner step needs variable 31 to be 0, which holds only because the outer step's
// second action has not run yet.
TEST_F(FlowTest, ACommandActionRunsTheFlowAgainBeforeTheLaterActions) {
  CGameFlowStep outer = Step("go", "MainMenuScreen", "None");
  outer.actions = {StrItem(PSV_SCREEN_COMMAND, "next"), NumItem(31, 7)};
  CGameFlowStep inner = Step("next", "MainMenuScreen", "SortScreen");
  inner.conditions = {NumItem(31, 0)};  // not yet set by the outer step
  inner.actions = {NumItem(32, 1)};
  StartOn("MainMenuScreen", {outer, inner});

  Command("go");
  EXPECT_EQ(Journal(), (Lines{"MainMenuScreen go", "MainMenuScreen next"}));
  EXPECT_EQ(NumVar(32), 1.0f);
  EXPECT_EQ(NumVar(31), 7.0f);
  EXPECT_EQ(StrVar(PSV_SCREEN_COMMAND), "next");
  // The nested command replaces "go" on the screen itself, so the screen finishes with "next" and
  // goes to the inner step's target.
  EXPECT_EQ(manager->GetTopScreen()->GetExitCommand(), "next");
  Frames(3);
  EXPECT_EQ(TopName(), "SortScreen");
}

TEST_F(FlowTest, ACycleOfCommandActionsStopsAtEightNestedWalks) {
  CGameFlowStep loop = Step("loop", "None", "None");
  // The command stands before the add, so each add waits until the walk nested in it returns.
  // Eight walks thus add 1 each as they unwind, and the ninth is refused before it fires a step.
  loop.actions = {StrItem(PSV_SCREEN_COMMAND, "loop"), NumItem(30, 1, FO_ADD)};
  StartOn("MainMenuScreen", {loop});

  Command("loop");
  EXPECT_EQ(NumVar(30), 8.0f);
  const std::string refused =
      "Flow nested too deep: event \"loop\" of screen \"MainMenuScreen\" fires no step";
  int refusals = 0;
  for (const std::string& line : NewLogLines()) refusals += line == refused ? 1 : 0;
  EXPECT_EQ(refusals, 1);
  // The screen keeps its command and finishes with it; no step is current.
  EXPECT_EQ(app->GetCurrentStep(), nullptr);
  Frames(3);
  EXPECT_EQ(TopName(), "MainMenuScreen");
}

TEST_F(FlowTest, OnlyNamesWithoutUnderscoreBecomeThePreviousScreen) {
  CGameFlowStep again = Step("again", "MainMenuScreen", "DecorScreen");
  // The path is SortScreen, SellScreen, confirm_screen, MainMenuScreen. This step can fire at the
  // end only if SellScreen is still the previous screen after confirm_screen was left.
  again.previousScreenFilter = "SellScreen";
  StartOn("SortScreen", {again, Step("next", "SortScreen", "SellScreen"),
                         Step("ask", "SellScreen", "confirm_screen"),
                         Step("ok", "confirm_screen", "MainMenuScreen")});
  Command("next");
  Frames(3);
  EXPECT_EQ(app->GetPreviousScreen(), "SortScreen");
  Command("ask");
  Frames(3);
  EXPECT_EQ(TopName(), "confirm_screen");
  EXPECT_EQ(app->GetPreviousScreen(), "SellScreen");
  // Leaving confirm_screen does not store its name, because of the underscore, so the screen
  // before it stays recorded.
  Command("ok");
  Frames(3);
  EXPECT_EQ(TopName(), "MainMenuScreen");
  EXPECT_EQ(app->GetPreviousScreen(), "SellScreen");
  // The previous-screen filter reads it.
  Command("again");
  Frames(3);
  EXPECT_EQ(TopName(), "DecorScreen");
}

TEST_F(FlowTest, AnotherScreenFinishingDropsTheCurrentStep) {
  StartOn("MainMenuScreen", {Step("play", "MainMenuScreen", "SortScreen")});
  Command("play");
  ASSERT_NE(app->GetCurrentStep(), nullptr);
  // A dialog opened over the menu before it finished.
  manager->CreateScreenInScene("ConfirmScreen", "", manager->GetTopScreen()->GetScene(), nullptr);
  // The command goes to the top screen, which is now the dialog. The current step belongs to the
  // menu, so when the dialog finishes the step is dropped instead of leading to SortScreen.
  Command("back");
  Frames(3);
  EXPECT_EQ(app->GetCurrentStep(), nullptr);
  // Without a step, "back" destroys the dialog; the menu is on top again.
  EXPECT_EQ(TopName(), "MainMenuScreen");
  // Further frames show that the dropped step does not take effect later.
  Frames(5);
  EXPECT_FALSE(LogHas("Create screen \"SortScreen\""));
  EXPECT_EQ(app->GetPreviousScreen(), "");
}

TEST_F(FlowTest, AnOverlayOpensInTheScreensSceneAndCanCloseTheOverlayBelowIt) {
  CGameFlowStep pause = Step("pause", "SortScreen", "PauseScreen");
  pause.screenParams.overlay = true;
  CGameFlowStep help = Step("help", "PauseScreen", "HelpScreen");
  // Opens HelpScreen as an overlay too, closes the overlay below it, and passes "3" on, which the
  // journal shows arriving in the new screen's init.
  help.screenParams = {"", true, true, "3"};
  StartOn("SortScreen", {pause, help});
  // Held across both commands, so that each overlay's scene is compared with the one SortScreen
  // started with.
  const THolder<ZQ::IScene> scene = manager->GetTopScreen()->GetScene();

  Command("pause");
  Frames(3);
  EXPECT_EQ(TopName(), "PauseScreen");
  EXPECT_TRUE(manager->GetTopScreen()->IsSceneShared());
  EXPECT_EQ(manager->GetTopScreen()->GetScene(), scene);
  ASSERT_TRUE(manager->GetScreen("SortScreen"));

  Command("help");
  Frames(3);
  EXPECT_EQ(TopName(), "HelpScreen");
  EXPECT_EQ(manager->GetTopScreen()->GetScene(), scene);
  EXPECT_FALSE(manager->GetScreen("PauseScreen"));
  EXPECT_TRUE(manager->GetScreen("SortScreen"));
  // The old overlay is destroyed before the new one gets its init. SortScreen has no destroyed
  // line because it stays beneath both.
  EXPECT_EQ(Journal(), (Lines{"SortScreen pause", "PauseScreen help", "PauseScreen destroyed",
                              "HelpScreen init 3"}));
}

TEST_F(FlowTest, WithoutAStepTheScreensOwnResultIsHandled) {
  StartOn("MainMenuScreen", {});
  manager->CreateScreenInScene("SortScreen", "", manager->GetTopScreen()->GetScene(), nullptr);
  Command("back");
  Frames(3);
  EXPECT_EQ(TopName(), "MainMenuScreen");
  Command("something");
  Frames(3);
  EXPECT_EQ(TopName(), "MainMenuScreen");
  // Unlike the two commands before, this one leaves no screen at all, and Frames reports that with
  // false.
  Command("force_quit");
  EXPECT_FALSE(Frames(3));
  EXPECT_EQ(TopName(), "(none)");
}

TEST_F(FlowTest, ReloadingTheGameDataKeepsTheProfilesAndRunsTheStartEventsAgain) {
  StartOn("MainMenuScreen", {});
  NumVar(11) = 250.0f;
  // The first start had no steps, so this one can only come from the reload. It hangs on a start
  // event, so variable 12 counts how often those events ran.
  CGameFlowStep publisher = Step("show_publisher", "None", "SortScreen");
  publisher.actions = {NumItem(12, 1, FO_ADD)};
  WriteGameData(GameDataWith({publisher}));
  Command("reloadgamedata");
  Frames(3);
  EXPECT_EQ(TopName(), "SortScreen");
  EXPECT_EQ(NumVar(11), 250.0f);  // saved and loaded back
  EXPECT_EQ(NumVar(12), 1.0f);
  EXPECT_EQ(GetGameData().GetSteps().size(), 1u);

  // A missing file keeps the data there is.
  std::filesystem::remove(data_.file("Binary/gamedata.bin"));
  Command("reloadgamedata");
  Frames(3);
  EXPECT_TRUE(LogHas("Can't load gamedata.bin"));
  EXPECT_EQ(GetGameData().GetSteps().size(), 1u);
  // The start events run even when the load fails, and the step kept from before adds its 1 again:
  // 1 + 1 = 2.
  EXPECT_EQ(NumVar(12), 2.0f);
  EXPECT_EQ(NumVar(11), 250.0f);
}

TEST_F(FlowTest, AnUnknownTargetIsLoggedAndLeavesNoScreen) {
  StartOn("MainMenuScreen", {Step("go", "None", "Nowhere")});
  Command("go");
  // MainMenuScreen is already gone when the target turns out to be unknown, so no screen is left
  // and Frames returns false.
  EXPECT_FALSE(Frames(3));
  EXPECT_TRUE(LogHas("Can't find screen \"Nowhere\""));
}

TEST_F(FlowTest, AFadingStepCrossFadesFromTheOldScreen) {
  CGameFlowStep fade = Step("fade", "None", "MainMenuScreen");
  fade.fade = true;
  StartOn("SortScreen", {fade, Step("cut", "None", "SortScreen")});
  // The effect layer is reached through the concrete manager class, hence the cast.
  const auto* layer = &dynamic_cast<ZQ::HGENS::CGameManager*>(manager.Get())->GetEffectLayer();
  Command("fade");
  Frames(3);
  EXPECT_EQ(TopName(), "MainMenuScreen");
  EXPECT_NE(dynamic_cast<ZQ::HGENS::CSmoothShow*>(layer->GetEffect().Get()), nullptr);
  // The playlist already follows the new screen while the cross-fade is still running.
  EXPECT_EQ(GetMusicPlaylist().GetCurrentScreen(), "MainMenuScreen");
  Frames(60);
  EXPECT_FALSE(layer->HasEffect());  // over after 1000 ms
  // This step leaves the fade flag unset, so the screens change without any effect on the layer.
  Command("cut");
  Frames(3);
  EXPECT_EQ(TopName(), "SortScreen");
  EXPECT_FALSE(layer->HasEffect());
  EXPECT_EQ(GetMusicPlaylist().GetCurrentScreen(), "SortScreen");
}

}  // namespace
