// The menu screen on the headless engine with a layout built in code and
// scripted mouse input: items issue their commands with their flags, hover
// hints, confirmation answered yes and no, commands issued from code, and
// the issued flag across activations.
#include "framework/services/screens/menu_screen.h"

#include <gtest/gtest.h>

#include "framework/services/controls/button_control.h"
#include "framework/services/resources/text_table.h"
#include "tests/framework/services/screens/screen_fixture.h"
#include "tools/writers/text_table_writer.h"

namespace {

using namespace screentest;
using HGENS::CMenuScreenAbstract;

// Drives a two-item menu by scripted pointer, direct clicks and commands from code, and checks
// when commands are issued and which phases follow. MenuScreen adds its items on initialization
// and notes each phase start in a journal before handing on to the base class. The command event
// fills commands when an item is issued, and the finished event fills results when a screen ends.
// Tests choose the flags and confirmation of "play" through static members, which must be set
// before Open creates the screen.
class MenuScreen : public CMenuScreenAbstract {
 public:
  // Static because the registered factory default-constructs the screen, leaving no other way to
  // pass settings in; SetUp restores both values, as they outlast a single test.
  static inline unsigned itemFlags = 0x32;
  static inline bool confirmPlay = false;

  void OnInitialized() override {
    CMenuScreenAbstract::OnInitialized();
    AddMenuItem("play", "go_play", confirmPlay, static_cast<int>(itemFlags));
    AddMenuItem("quit", "go_quit", false, 0x32);
  }
  void StartShow() override {
    // Noted before the base call, so that a phase started from within that call would still appear
    // after this one.
    journal.push_back("show");
    CMenuScreenAbstract::StartShow();
  }
  void StartIdle() override {
    journal.push_back("idle");
    CMenuScreenAbstract::StartIdle();
  }
  void StartHide() override {
    journal.push_back("hide");
    CMenuScreenAbstract::StartHide();
  }
  Journal journal;
};

class MenuScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MenuScreen::itemFlags = 0x32;
    MenuScreen::confirmPlay = false;
    tools::TextTableWriter texts;
    texts.Add("hint_play", u"Start the game");
    HGENS::GetTextTable().LoadFromMemory(texts.Bytes().data(), texts.Bytes().size());
    AddMenuLayout("menu",
                  {{"play", CRect{100, 100, 200, 150}}, {"quit", CRect{100, 200, 200, 250}}});
    Register<MenuScreen>("menu");
    finished.fn = [this](THolder<IScreen> s) {
      results.push_back(s->GetName() + " finished with " + s->GetExitCommand());
      // Destroys the menu alone; a confirmation dialog also reports here, and its removal is not
      // this handler's business.
      if (s->GetName() == "menu") manager->DestroyScreen("menu");
    };
    AddDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
  }
  void TearDown() override {
    RemoveDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
    ScreenTest::TearDown();
  }
  MenuScreen* Open() {
    manager->CreateScreen("menu", "test.menu", {}, nullptr);
    // The extra holder keeps the menu's journal readable after the finished handler has destroyed
    // the screen.
    kept = manager->GetTopScreen();
    kept->Activate();
    return static_cast<MenuScreen*>(kept.Get());
  }
  void Click(MenuScreen* menu, const std::string& item) {
    // Calls the click handler directly, without pointer or frames, so the callers first wait for
    // the idle phase themselves.
    menu->OnItemClick(menu->GetControl(item), TPoint<int>(0, 0), 0);
  }

  Handler<THolder<IScreen>> finished;
  Journal results;
  THolder<IScreen> kept;
};

// The pointer enters "play" at frame 10, is pressed at 12 and released at
// 14; the show phase (100 ms at 15.625 ms a frame) is over by then.
constexpr const char* kClickPlay =
    "10 mouse 150 125\n"
    "12 button down 1\n"
    "14 button up 1\n";

TEST_F(MenuScreens, AClickedItemIssuesItsCommandAtOnceThenHidesAndEnds) {
  MenuScreen* menu = Open();
  Journal seen;
  Run(kClickPlay, 40, [&](long frame) {
    if (frame == 14) {
      // Copied during the click frame, so the later check shows that the command was there already
      // and did not wait for the hide phase.
      seen = commands;
      EXPECT_EQ(menu->GetExitCommand(), "go_play");
    }
    if (frame == 15) {
      EXPECT_EQ(menu->journal.back(), "hide") << "the next frame starts \"_hide\"";
    }
  });
  EXPECT_EQ(seen, (Journal{"menu:go_play"})) << "the command event fires in the click frame";
  EXPECT_EQ(menu->journal, (Journal{"show", "idle", "hide"}));
  EXPECT_EQ(results, (Journal{"menu finished with go_play"}));
}

TEST_F(MenuScreens, WithoutBit0x20TheScreenEndsInTheFrameAfterTheClick) {
  // Neither 0x08 nor 0x03 contains the bit 0x20, while the default 0x32 is 0x20 + 0x10 + 0x02 and
  // does.
  for (const unsigned flags : {0x08u, 0x03u}) {
    SCOPED_TRACE(flags);
    MenuScreen::itemFlags = flags;
    results.clear();
    MenuScreen* menu = Open();
    // Reading back() is valid at once because Activate has already put "show" in the journal; the
    // wait ends after at most 20 frames, or 1000 ms.
    for (int i = 0; i < 20 && menu->journal.back() != "idle"; ++i) Frames(1);
    Click(menu, "play");
    // The click alone ends nothing; it takes the next update to finish the screen.
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, (Journal{"menu finished with go_play"}));
    EXPECT_EQ(menu->journal, (Journal{"show", "idle"})) << "no hide phase";
  }
}

TEST_F(MenuScreens, HoveringWritesTheItemsHintAndLeavingWritesOneSpace) {
  MenuScreen* menu = Open();
  std::string overPlay, overQuit, outside;
  Run("10 mouse 150 125\n12 mouse 150 225\n14 mouse 500 500\n", 15, [&](long frame) {
    if (frame == 10) overPlay = TextOf(menu->GetAnimation(), "_hint");
    if (frame == 12) overQuit = TextOf(menu->GetAnimation(), "_hint");
    if (frame == 14) outside = TextOf(menu->GetAnimation(), "_hint");
  });
  EXPECT_EQ(overPlay, "Start the game");
  EXPECT_EQ(overQuit, "") << "no \"hint_quit\" text: an empty hint";
  // A single space tells leaving an item apart from hovering one without a text, which gives an
  // empty string.
  EXPECT_EQ(outside, " ");
  EXPECT_TRUE(commands.empty());
}

TEST_F(MenuScreens, AButtonWhoseTagIsNoItemsIsIgnored) {
  MenuScreen* menu = Open();
  const CControlHolder button = menu->GetControl("play");
  ASSERT_TRUE(button);
  // The two items have the tags 0 and 1, so these are the nearest values outside the range on
  // either side.
  for (const int tag : {-1, 2}) {
    button->m_tag = tag;
    menu->OnItemOver(button);
    menu->OnItemClick(button, TPoint<int>(0, 0), 0);
  }
  EXPECT_EQ(TextOf(menu->GetAnimation(), "_hint"), "");
  EXPECT_TRUE(commands.empty());
}

TEST_F(MenuScreens, AConfirmedItemAsksFirstAndIssuesItsCommandOnlyAfterYes) {
  Register<DialogScreen>(HGENS::CScreenAbstract::kConfirmScreenName);
  MenuScreen::confirmPlay = true;
  for (const std::string answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    // Set before the click, because the dialog is created within it: its parameter is checked
    // below with no frame in between.
    DialogScreen::answer = answer;
    DialogScreen::parameters.clear();
    results.clear();
    commands.clear();
    MenuScreen* menu = Open();
    for (int i = 0; i < 20 && menu->journal.back() != "idle"; ++i) Frames(1);
    Click(menu, "play");
    EXPECT_EQ(DialogScreen::parameters, (Journal{"confirm_play"}))
        << "the item's name, not its command";
    EXPECT_TRUE(commands.empty());
    // 1000 ms, enough for the dialog to answer and then, after a yes, for the menu to play its
    // hide phase.
    Frames(20);
    if (answer == "no") {
      EXPECT_EQ(results, (Journal{"confirm_screen finished with no"}));
      EXPECT_TRUE(commands.empty());
      EXPECT_EQ(manager->GetTopScreen().Get(), menu) << "the menu runs on";
      // After a no the menu has not finished, so the handler has not destroyed it, and the next
      // round opens the same name again.
      manager->DestroyScreen("menu");
    } else {
      EXPECT_EQ(commands, (Journal{"menu:go_play"})) << "issued like a plain click";
      EXPECT_EQ(results,
                (Journal{"confirm_screen finished with yes", "menu finished with go_play"}));
    }
  }
}

TEST_F(MenuScreens, ACommandFromCodeInTheShowPhaseFiresAtOnceAndTakesEffectWhenIdleBegins) {
  MenuScreen* menu = Open();
  menu->ExitWithCommand("quit", 0x32);
  EXPECT_EQ(commands, (Journal{"menu:quit"}));
  // The command is already published, yet the show phase goes on; the hide phase has to wait until
  // idle has begun.
  EXPECT_EQ(menu->journal, (Journal{"show"}));
  Frames(30);
  EXPECT_EQ(menu->journal, (Journal{"show", "idle", "hide"}));
  EXPECT_EQ(results, (Journal{"menu finished with quit"}));
}

TEST_F(MenuScreens, AfterAShowAgainCommandTheNextActivationReplaysTheShowAndClearsTheIssue) {
  MenuScreen* menu = Open();
  for (int i = 0; i < 20 && menu->journal.back() != "idle"; ++i) Frames(1);
  menu->ExitWithCommand("pause", 0x10);
  EXPECT_TRUE(menu->IsIssued());
  menu->Activate();
  EXPECT_FALSE(menu->IsIssued());
  EXPECT_EQ(menu->journal.back(), "show");
  // Update is called on the menu itself so its result can be checked: false in any of these 1500
  // ms would mean the screen ended.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(menu->Update(50.0f));
  EXPECT_EQ(menu->journal.back(), "idle") << "it stays in its idle phase afterwards";
}

}  // namespace
