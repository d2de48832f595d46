// The screen base on the headless engine with a layout built in code: the
// show, idle and hide phases with their parts, the exit command and its
// flags, activation, and what Destroy leaves in a scene.
#include <gtest/gtest.h>

#include "framework/core/animation/scene_impl.h"
#include "tests/framework/services/screens/screen_fixture.h"

namespace {

using namespace screentest;
using HGENS::CScreenAbstract;

// Notes each phase start and command in its journal.
class PhaseScreen : public CScreenAbstract {
 public:
  // The entry is written before the base call, so the journal keeps the order in which phases
  // begin even if the base goes on to start something else.
  void StartShow() override {
    journal.push_back("show");
    CScreenAbstract::StartShow();
  }
  void StartIdle() override {
    journal.push_back("idle");
    CScreenAbstract::StartIdle();
  }
  void StartHide() override {
    journal.push_back("hide");
    CScreenAbstract::StartHide();
  }
  // Runs before the hide phase starts, which is why a journal reads "command back" and then
  // "hide".
  void OnCommand(const std::string& command) override { journal.push_back("command " + command); }

  Journal journal;
};

class ScreenPhases : public ScreenTest {
 protected:
  THolder<PhaseScreen> Make(const std::string& layout = "test.layout") {
    THolder<PhaseScreen> screen(new PhaseScreen());
    screen->Init(layout, {}, nullptr);
    // Activation starts the show phase, so "show" is already in the journal when the screen is
    // handed out.
    screen->Activate();
    owned.push_back(THolder<IScreen>(screen.Get()));
    return screen;
  }
  // Updates until the journal's last entry is `what`; false when it never is.
  static bool UpdateUntil(PhaseScreen& screen, const std::string& what, int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      // Tested before updating, so a screen already at the wanted entry is not moved on by another
      // 50 ms.
      if (!screen.journal.empty() && screen.journal.back() == what) return true;
      if (!screen.Update(50.0f)) return false;
    }
    // The loop tests before each update, so the effect of the last allowed one is still unchecked
    // here.
    return !screen.journal.empty() && screen.journal.back() == what;
  }
  // Updates until the screen finishes; the number of updates that gave true.
  static int UpdatesUntilFinished(PhaseScreen& screen, int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      // The index equals the number of earlier updates that gave true: a screen that ends on its
      // first update gives 0, and one that never ends gives the limit.
      if (!screen.Update(50.0f)) return i;
    }
    return limit;
  }
};

TEST_F(ScreenPhases, ShowIdleAndHideEachPlayTheirPartAndTheHideEndPublishesThePendingCommand) {
  const THolder<PhaseScreen> screen = Make();
  const CAnimationPtr layout = screen->GetAnimation();
  ASSERT_TRUE(layout);
  EXPECT_FLOAT_EQ(layout->GetPosition().x, 400.0f) << "centred on the 800 x 600 screen";
  EXPECT_FLOAT_EQ(layout->GetPosition().y, 300.0f);
  EXPECT_FLOAT_EQ(layout->GetStartTime(), 0.0f) << "\"_show\" plays";

  ASSERT_TRUE(UpdateUntil(*screen, "idle"));
  EXPECT_FLOAT_EQ(layout->GetStartTime(), 100.0f) << "\"_idle\" plays";
  // 500 ms, five times the length of the idle part, so a part that played only once would have
  // stopped by now.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(screen->Update(50.0f));
  EXPECT_FALSE(layout->IsStopped()) << "\"_idle\" keeps its own count of 0: no end";

  screen->AddKeyCommand(GK_ESCAPE, "back", 0, 0x32);
  Press(GK_ESCAPE);
  // This one update sees the key, fires the command event and starts the hide part; it still
  // returns true because that part has yet to play.
  EXPECT_TRUE(screen->Update(50.0f));
  EXPECT_EQ(screen->journal.back(), "hide");
  EXPECT_EQ(commands, (Journal{":back"})) << "the command event fires when the key is seen";
  EXPECT_EQ(screen->GetExitCommand(), "back");
  EXPECT_FLOAT_EQ(layout->GetStartTime(), 200.0f) << "\"_hide\" plays";

  EXPECT_GT(UpdatesUntilFinished(*screen), 0) << "the hide part plays before the end";
  EXPECT_EQ(screen->GetExitCommand(), "back");
  EXPECT_EQ(screen->journal, (Journal{"show", "idle", "command back", "hide"}));
  EXPECT_FALSE(screen->Update(50.0f)) << "a finished screen repeats its last phase update";
}

TEST_F(ScreenPhases, WithoutALayoutEachPhaseEndsAtItsFirstUpdate) {
  int initialised = 0;
  Handler<THolder<IScreen>> onInit{[&](THolder<IScreen>) { ++initialised; }};
  THolder<PhaseScreen> screen(new PhaseScreen());
  owned.push_back(THolder<IScreen>(screen.Get()));
  // Subscribed before Init, because the event is raised during that call.
  AddDelegate(screen->GetInitializedEvent(), onInit.Delegate());
  screen->Init("test.missing", {}, nullptr);
  EXPECT_EQ(initialised, 1) << "OnInitialized runs without a layout too";
  EXPECT_FALSE(screen->GetAnimation());
  ASSERT_TRUE(screen->GetScene()) << "a scene of its own is made";

  screen->Activate();
  // With no part to wait for, the show phase ends and the idle phase begins within this one
  // update.
  EXPECT_TRUE(screen->Update(16.0f));
  EXPECT_EQ(screen->journal, (Journal{"show", "idle"}));
  screen->AddKeyCommand(GK_ENTER, "go", 0, 0x32);
  Press(GK_ENTER);
  EXPECT_TRUE(screen->Update(16.0f));
  EXPECT_FALSE(screen->Update(16.0f)) << "the hide phase ends at its first update";
  EXPECT_EQ(screen->GetExitCommand(), "go");
}

TEST_F(ScreenPhases, AShowPhaseCommandEndsTheScreenInThatFrameWithoutItsHideOrASceneUpdate) {
  const THolder<PhaseScreen> screen = Make();
  screen->AddKeyCommand(GK_ENTER, "yes", 0, 0x33);
  ASSERT_TRUE(screen->Update(50.0f));
  // Taken after one 50 ms update; a scene update in the next frame would move it on, so an equal
  // time proves that frame stopped before the scene.
  const float time = screen->GetAnimation()->GetTime();
  Press(GK_ENTER);
  EXPECT_FALSE(screen->Update(50.0f));
  EXPECT_FLOAT_EQ(screen->GetAnimation()->GetTime(), time) << "the scene is not updated";
  EXPECT_EQ(screen->GetExitCommand(), "yes");
  EXPECT_EQ(screen->GetPendingCommand(), "") << "a show-phase command sets the exit command only";
  EXPECT_EQ(screen->journal, (Journal{"show", "command yes"}));
}

// The hide flag, from bit 0x20 of an idle command, decides between the hide
// phase and an end in the same frame.
TEST_F(ScreenPhases, AnIdleCommandWithoutTheHideBitEndsInItsFrameWithTheCommandItself) {
  const THolder<PhaseScreen> screen = Make();
  ASSERT_TRUE(UpdateUntil(*screen, "idle"));
  // Differs from the 0x32 used for "back" elsewhere in bits 0x10 and 0x20, so both the show-again
  // flag and the hide flag end up clear.
  screen->AddKeyCommand(GK_SPACE, "next", 0, 0x02);
  Press(GK_SPACE);
  EXPECT_FALSE(screen->Update(50.0f));
  EXPECT_EQ(screen->GetExitCommand(), "next");
  EXPECT_FALSE(screen->GetHideFlag());
  EXPECT_FALSE(screen->GetShowAgain()) << "bit 0x10 clear";
}

TEST_F(ScreenPhases, AHidePhaseKeyCommandPublishesItsOwnCommandAndEndsAtOnce) {
  const THolder<PhaseScreen> screen = Make();
  ASSERT_TRUE(UpdateUntil(*screen, "idle"));
  screen->AddKeyCommand(GK_ESCAPE, "back", 0, 0x32);
  // Tested only once the hide phase runs. Its command replaces "back" as the exit command but
  // leaves the pending command alone, so the two differ at the end.
  screen->AddKeyCommand(GK_SPACE, "skip", 0, 0x04);
  Press(GK_ESCAPE);
  ASSERT_TRUE(screen->Update(50.0f));
  ASSERT_EQ(screen->journal.back(), "hide");
  Press(GK_SPACE);
  EXPECT_FALSE(screen->Update(50.0f));
  EXPECT_EQ(screen->GetExitCommand(), "skip");
  EXPECT_EQ(screen->GetPendingCommand(), "back");
}

TEST_F(ScreenPhases, ActivateReplaysTheShowOnlyWhileTheShowAgainFlagIsSet) {
  struct Case {
    unsigned flags;
    std::string phaseAfter, exitAfter;
  };
  // The two values differ only in bit 0x10. With 0x22 the second activation leaves the hide phase
  // and both commands as they are; with 0x32 it starts the show again and empties both.
  for (const Case& c : {Case{0x22, "hide", "one"}, Case{0x32, "show", ""}}) {
    SCOPED_TRACE(c.flags);
    int activated = 0;
    Handler<THolder<IScreen>> onActivated{[&](THolder<IScreen>) { ++activated; }};
    const THolder<PhaseScreen> screen = Make();
    // Attached after Make, whose own activation is therefore not counted; the expected 1 is the
    // explicit call below.
    AddDelegate(screen->GetActivatedEvent(), onActivated.Delegate());
    ASSERT_TRUE(UpdateUntil(*screen, "idle"));
    screen->AddKeyCommand(GK_1, "one", 0, c.flags);
    Press(GK_1);
    ASSERT_TRUE(screen->Update(50.0f));
    screen->Activate();
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(screen->journal.back(), c.phaseAfter);
    EXPECT_EQ(screen->GetExitCommand(), c.exitAfter);
    EXPECT_EQ(screen->GetPendingCommand(), c.exitAfter);
  }
}

TEST_F(ScreenPhases, AScreenUpdatedBeforeItsFirstActivationGoesStraightToIdle) {
  THolder<PhaseScreen> screen(new PhaseScreen());
  owned.push_back(THolder<IScreen>(screen.Get()));
  // Set up by hand because Make would activate the screen; without that call the show phase never
  // starts and "show" stays out of the journal.
  screen->Init("test.layout", {}, nullptr);
  EXPECT_TRUE(screen->Update(50.0f));
  EXPECT_EQ(screen->journal, (Journal{"idle"}));
}

TEST_F(ScreenPhases, APartMissingFromTheLayoutEndsThatPhaseAtItsNextUpdate) {
  THolder<animtest::FakeAnimationData> bare(new animtest::FakeAnimationData("bare"));
  // Only the idle part exists, so the show and hide phases have nothing to play. Each ends at its
  // next update, just as they do without any layout.
  bare->AddPart("_idle", 0.0f, 100.0f, 0);
  source.Add("test", THolder<IAnimationData>(bare.Get()));
  const THolder<PhaseScreen> screen = Make("test.bare");
  EXPECT_TRUE(screen->Update(50.0f));
  EXPECT_EQ(screen->journal, (Journal{"show", "idle"}));
  screen->AddKeyCommand(GK_ENTER, "ok", 0, 0x32);
  Press(GK_ENTER);
  // This update starts the hide phase, and the next one finds no part for it and finishes the
  // screen.
  EXPECT_TRUE(screen->Update(50.0f));
  EXPECT_FALSE(screen->Update(50.0f));
  EXPECT_EQ(screen->GetExitCommand(), "ok");
}

// Destroy: a shared scene keeps the other screen's objects; an owned one
// (or one given without the shared flag) is cleared whole.
TEST_F(ScreenPhases, DestroyTakesOnlyItsLayoutOutOfASharedScene) {
  const THolder<PhaseScreen> owner = Make();
  const THolder<IScene> scene = owner->GetScene();
  auto* concrete = dynamic_cast<HGENS::CScene*>(scene.Get());
  ASSERT_NE(concrete, nullptr);
  ASSERT_EQ(concrete->GetAnimationCount(), 1u);

  // Destroyed by hand below, so it is kept out of the list that TearDown destroys.
  THolder<PhaseScreen> overlay(new PhaseScreen());
  overlay->Init("test.layout", scene, nullptr);
  // Set after Init has put the layout into the given scene; what matters is that it is set before
  // Destroy, which decides by it how much to remove.
  overlay->SetSceneShared(true);
  EXPECT_EQ(overlay->GetScene().Get(), scene.Get());
  ASSERT_EQ(concrete->GetAnimationCount(), 2u);
  overlay->Destroy();
  EXPECT_FALSE(overlay->GetScene());
  EXPECT_FALSE(overlay->GetAnimation());
  ASSERT_EQ(concrete->GetAnimationCount(), 1u);
  // The count alone would not tell which layout was taken out; the one left must be the owner's.
  EXPECT_EQ(concrete->GetAnimations()[0].Get(), owner->GetAnimation().Get());
  EXPECT_EQ(owner->GetAnimation()->GetObjectCount(), 1) << "the owner's layout is untouched";

  THolder<PhaseScreen> guest(new PhaseScreen());
  // Same scene as the overlay's but with the flag left clear, so Destroy treats the scene as the
  // guest's own and empties even the owner's layout, whose one object "face" goes with it.
  guest->Init("test.layout", scene, nullptr);
  guest->Destroy();
  EXPECT_EQ(owner->GetAnimation()->GetObjectCount(), 0)
      << "without the flag the whole scene is cleared";
}

TEST_F(ScreenPhases, TheDemoElementIsHiddenWhileTheDemoFlagIsClear) {
  THolder<animtest::FakeAnimationData> data = MakeLayout("demo");
  THolder<animtest::FakeDrawableData> demo(new animtest::FakeDrawableData("_demo"));
  data->AddObject(THolder<IObjectData>(demo.Get()));
  source.Add("test", THolder<IAnimationData>(data.Get()));
  // Set before Make, so the flag already has its value when Init and Activate run.
  properties->Demo = false;
  const THolder<PhaseScreen> screen = Make("test.demo");
  // The element is still found in the layout: it is hidden, not removed.
  const THolder<IDrawable> element = screen->GetAnimation()->FindObject("_demo");
  ASSERT_TRUE(element);
  EXPECT_FALSE(element->IsVisible());
}

}  // namespace
