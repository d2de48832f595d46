// Key commands of the screen base: the walk over the records per phase, the
// deferred press, removal, refused keys, and the confirmation exchange run
// through the game manager with a dialog double answering yes or no.
#include <gtest/gtest.h>

#include "tests/framework/services/screens/screen_fixture.h"

namespace {

using namespace screentest;
using HGENS::CScreenAbstract;

// Drives key records through a screen's show and idle phases and checks which command comes out,
// where it is published and which presses stay in the key set. Simple cases update a screen
// directly; confirmation cases open the asker through the game manager, whose frames update only
// the top screen, so the asker waits while the dialog runs. The journal notes idle, hide and
// commands but not the show phase, which makes "idle" its first entry. Command events and finished
// screens are collected apart, because a confirmed command appears only among the latter.
class KeyScreen : public CScreenAbstract {
 public:
  void OnCommand(const std::string& command) override { journal.push_back("command " + command); }
  void StartIdle() override {
    journal.push_back("idle");
    CScreenAbstract::StartIdle();
  }
  void StartHide() override {
    journal.push_back("hide");
    CScreenAbstract::StartHide();
  }
  Journal journal;
};

class KeyCommands : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    DialogScreen::parameters.clear();
    Register<KeyScreen>("asker");
    // The result is noted before the asker is destroyed; the dialog needs no such step here, since
    // it is gone once its answer has been handled.
    finished.fn = [this](THolder<IScreen> s) {
      results.push_back(s->GetName() + " finished with " + s->GetExitCommand());
      // As the application does for a screen that ended with its command.
      if (s->GetName() == "asker") manager->DestroyScreen("asker");
    };
    AddDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
  }
  void TearDown() override {
    // Must come before the base TearDown, which shuts the manager down and resets the holder used
    // here.
    RemoveDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
    ScreenTest::TearDown();
  }

  // The asker through the manager, activated and in its idle phase.
  KeyScreen* OpenAsker() {
    manager->CreateScreen("asker", "test.layout", {}, nullptr);
    kept = manager->GetTopScreen();
    auto* asker = static_cast<KeyScreen*>(kept.Get());
    asker->Activate();
    // At 50 ms a frame the 100 ms show part ends well inside the limit of 20; the limit only keeps
    // a stuck phase from looping forever.
    for (int i = 0; i < 20 && asker->journal.empty(); ++i) Frames(1);
    EXPECT_EQ(asker->journal, (Journal{"idle"}));
    return asker;
  }
  // Made without the manager, so the screen has no name and its command events read ":first"
  // rather than "asker:first".
  KeyScreen* MakeDirect() {
    THolder<KeyScreen> screen(new KeyScreen());
    owned.push_back(THolder<IScreen>(screen.Get()));
    screen->Init("test.layout", {}, nullptr);
    screen->Activate();
    return screen.Get();
  }

  Handler<THolder<IScreen>> finished;
  Journal results;
  THolder<IScreen> kept;  // the asker outlives its destruction by the manager
};

TEST_F(KeyCommands, TheFirstMatchingRecordFiresAndTheRecordsAfterItKeepTheirPresses) {
  KeyScreen* screen = MakeDirect();
  // Enters the idle phase by hand, so the single Update below already tests the idle records.
  screen->StartIdle();
  screen->AddKeyCommand(GK_ENTER, "first", 0, 0x02);
  screen->AddKeyCommand(GK_ENTER, "second", 0, 0x02);
  screen->AddKeyCommand(GK_SPACE, "later", 0, 0x02);
  Press(GK_ENTER);
  Press(GK_SPACE);
  EXPECT_FALSE(screen->Update(16.0f)) << "0x02: no hide phase";
  EXPECT_EQ(commands, (Journal{":first"}));
  EXPECT_FALSE(keyset->IsPressed(GK_ENTER)) << "the second record never sees the press";
  EXPECT_TRUE(keyset->IsPressed(GK_SPACE)) << "records after the match are not looked at";
}

TEST_F(KeyCommands, AnIdleRecordLeavesAShowPhasePressForTheFirstIdleFrame) {
  KeyScreen* screen = MakeDirect();
  screen->AddKeyCommand(GK_ESCAPE, "back", 0, 0x32);
  Press(GK_ESCAPE);
  ASSERT_TRUE(screen->Update(50.0f));
  EXPECT_TRUE(keyset->IsPressed(GK_ESCAPE)) << "a show-phase test skips idle records";
  // The loop ends on the frame that handles the key: it adds "command back" and "hide" together,
  // taking the journal from one entry to three.
  for (int i = 0; i < 20 && screen->journal.size() < 2; ++i) ASSERT_TRUE(screen->Update(50.0f));
  EXPECT_EQ(screen->journal, (Journal{"idle", "command back", "hide"}));
}

TEST_F(KeyCommands, ADeferredShowPressIssuesTheIdleRecordOfItsKeyWhenTheIdlePhaseBegins) {
  KeyScreen* screen = MakeDirect();
  // Two records share the key: this one takes the press during the show phase and holds it back,
  // the next one answers it once the screen is idle.
  screen->AddKeyCommand(GK_ENTER, "early", 0, 0x09);
  screen->AddKeyCommand(GK_ENTER, "go", 0, 0x32);
  Press(GK_ENTER);
  ASSERT_TRUE(screen->Update(50.0f));
  EXPECT_EQ(screen->GetDeferredKey(), GK_ENTER);
  EXPECT_FALSE(keyset->IsPressed(GK_ENTER)) << "consumed now";
  EXPECT_TRUE(commands.empty());
  for (int i = 0; i < 20 && screen->journal.empty(); ++i) ASSERT_TRUE(screen->Update(50.0f));
  EXPECT_TRUE(keyset->IsPressed(GK_ENTER)) << "posted again as the idle phase starts";
  EXPECT_EQ(screen->GetDeferredKey(), -1);
  // The frame that starts the idle phase only posts the press again; the idle records are first
  // tested in the frame after it, so "go" needs one more update.
  ASSERT_TRUE(screen->Update(50.0f));
  EXPECT_EQ(commands, (Journal{":go"}));
}

TEST_F(KeyCommands, ActivationWithTheShowAgainFlagForgetsADeferredPress) {
  KeyScreen* screen = MakeDirect();
  screen->AddKeyCommand(GK_ENTER, "early", 0, 0x09);
  Press(GK_ENTER);
  ASSERT_TRUE(screen->Update(50.0f));
  ASSERT_EQ(screen->GetDeferredKey(), GK_ENTER);
  // No command has run yet, so the show-again flag still has its initial set state and this second
  // activation replays the show phase.
  screen->Activate();
  EXPECT_EQ(screen->GetDeferredKey(), -1);
}

TEST_F(KeyCommands, RemoveTakesEveryRecordOfTheKeyAndRefusedKeysAreNeverStored) {
  KeyScreen* screen = MakeDirect();
  screen->AddKeyCommand(GK_ENTER, "a", 0, 0x02);
  screen->AddKeyCommand(GK_ESCAPE, "b", 0, 0x02);
  screen->AddKeyCommand(GK_ENTER, "c", 0, 0x02);
  screen->AddKeyCommand(GK_SPACE, "d", 0, 0x02);
  screen->AddKeyCommand(GK_ENTER, "e", 0, 0x02);
  // One key below the range, one at its refused upper edge and one far beyond; had any been
  // stored, "bad" would show up in the list below.
  for (int key : {-1, 255, 1000}) screen->AddKeyCommand(key, "bad", 0, 0x02);
  screen->RemoveKeyCommand(GK_ENTER);
  Journal left;
  for (const auto& record : screen->GetKeyCommands()) left.push_back(record.command);
  EXPECT_EQ(left, (Journal{"b", "d"}));
}

TEST_F(KeyCommands, AConfirmationAnsweredYesPublishesTheCommandAsTheExitAfterTheHidePhase) {
  Register<DialogScreen>(CScreenAbstract::kConfirmScreenName);
  // The answer is static and outlives a test, so each test that registers the dialog sets its own.
  DialogScreen::answer = "yes";
  KeyScreen* asker = OpenAsker();
  // Longer than any fixed key buffer.
  const std::string command = "leave_the_game_and_lose_everything_since_the_last_save";
  // The third argument, 1 here and 0 in the direct cases, makes the record ask first instead of
  // issuing its command.
  asker->AddKeyCommand(GK_ESCAPE, command, 1, 0x32);
  Press(GK_ESCAPE);
  Frames(1);
  EXPECT_EQ(DialogScreen::parameters, (Journal{"confirm_" + command}));
  const THolder<IScreen> dialog = manager->GetTopScreen();
  ASSERT_EQ(dialog->GetName(), "confirm_screen");
  EXPECT_TRUE(dialog->IsSceneShared());
  EXPECT_EQ(dialog->GetScene().Get(), asker->GetScene().Get()) << "opened over the asker";
  EXPECT_EQ(asker->GetExitCommand(), "") << "nothing is issued yet";

  // 1000 ms in all, enough for the dialog to reach its idle frame and answer, and then for the
  // asker's 100 ms hide part.
  Frames(20);
  EXPECT_FALSE(manager->GetScreen("confirm_screen")) << "the answer destroyed the dialog";
  EXPECT_EQ(results,
            (Journal{"confirm_screen finished with yes", "asker finished with " + command}));
  EXPECT_EQ(asker->journal, (Journal{"idle", "hide"})) << "no show replay, then the hide phase";
  EXPECT_TRUE(commands.empty()) << "a confirmed command reaches the flow only as the exit";
  EXPECT_TRUE(asker->GetShowAgain()) << "bit 0x10 holds for a later reactivation";
}

TEST_F(KeyCommands, AConfirmationAnsweredNoLeavesTheScreenRunningAndALaterPressAsksAgain) {
  Register<DialogScreen>(CScreenAbstract::kConfirmScreenName);
  DialogScreen::answer = "no";
  KeyScreen* asker = OpenAsker();
  asker->AddKeyCommand(GK_ESCAPE, "quit", 1, 0x22);
  Press(GK_ESCAPE);
  Frames(10);
  EXPECT_EQ(manager->GetTopScreen().Get(), asker);
  EXPECT_EQ(results, (Journal{"confirm_screen finished with no"}));
  Press(GK_ESCAPE);
  Frames(10);
  EXPECT_EQ(DialogScreen::parameters, (Journal{"confirm_quit", "confirm_quit"}));
  EXPECT_EQ(asker->GetExitCommand(), "");
  EXPECT_EQ(manager->GetTopScreen().Get(), asker) << "still running";
}

TEST_F(KeyCommands, WithoutAConfirmationScreenTheAskerSubscribesNothingAndGoesOn) {
  KeyScreen* asker = OpenAsker();
  // No dialog is registered in this test, so after the press the top screen is still the asker
  // itself; taking it for the new dialog would subscribe the asker to its own closing.
  asker->AddKeyCommand(GK_ESCAPE, "quit", 1, 0x32);
  Press(GK_ESCAPE);
  Frames(3);
  EXPECT_EQ(asker->GetClosedEvent().Size(), 0u) << "not subscribed to its own closed event";
  EXPECT_EQ(manager->GetTopScreen().Get(), asker);
  EXPECT_TRUE(results.empty());
}

TEST_F(KeyCommands, AYesForARecordRemovedWhileTheDialogWasOpenIsIgnored) {
  Register<DialogScreen>(CScreenAbstract::kConfirmScreenName);
  DialogScreen::answer = "yes";
  KeyScreen* asker = OpenAsker();
  asker->AddKeyCommand(GK_ESCAPE, "quit", 1, 0x22);
  Press(GK_ESCAPE);
  Frames(1);
  ASSERT_EQ(manager->GetTopScreen()->GetName(), "confirm_screen");
  // The dialog is already open and will still answer yes; the asker must find the record gone by
  // then and drop the answer.
  asker->RemoveKeyCommand(GK_ESCAPE);
  Frames(10);
  EXPECT_EQ(manager->GetTopScreen().Get(), asker) << "the asker goes on without a command";
  EXPECT_EQ(asker->GetExitCommand(), "");
}

}  // namespace
