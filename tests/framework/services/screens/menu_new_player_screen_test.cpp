// The new-player screen with a layout built in code and scripted input: a
// typed name accepted into "NewPlayerName", the accept button and its Enter
// record following the name, cancel, a foreign command, and the sounds.
#include <gtest/gtest.h>

#include "framework/services/controls/edit_control.h"
#include "framework/services/screens/new_player_screen.h"
#include "tests/framework/services/screens/screen_fixture.h"

namespace {

using namespace screentest;
using HGENS::CEditControl;
using HGENS::CNewPlayerMenuScreen;

// Types names into the new-player screen and checks how the edit control, the accept button, the
// Enter key record and the name property stay in step. SetUp registers the layout and the screen,
// and Open brings the screen to its idle phase before input is sent. Text arrives through the
// manager's character events or a Run script, while the command and finished events fill separate
// journals. The finished handler destroys the screen, so the fixture keeps its own holder for
// later checks.
class NewPlayerScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    AddMenuLayout("new_player", {{"ok", CRect{100, 400, 200, 440}},
                                 {"cancel", CRect{300, 400, 400, 440}},
                                 {"edit", CRect{100, 300, 500, 330}}});
    manager->RegisterScreen("new_player_screen", &CNewPlayerMenuScreen::Create);
    finished.fn = [this](THolder<IScreen> s) {
      results.push_back(s->GetName() + ":" + s->GetExitCommand());
      manager->DestroyScreen(s->GetName());
    };
    AddDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
    // A starting value that no test types shows whether the screen has really written the
    // property.
    properties->Value(CNewPlayerMenuScreen::kNameProperty) = u"old";
  }
  void TearDown() override {
    RemoveDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
    ScreenTest::TearDown();
  }
  CNewPlayerMenuScreen* Open() {
    manager->CreateScreen("new_player_screen", "test.new_player", {}, nullptr);
    // Keeps the object alive after the finished handler has destroyed the screen in the manager,
    // so the raw pointer returned below stays usable.
    kept = manager->GetTopScreen();
    kept->Activate();
    Frames(10);  // into the idle phase
    return static_cast<CNewPlayerMenuScreen*>(kept.Get());
  }
  void Type(const std::u16string& text) {
    // One event is sent per UTF-16 unit, so a character outside the basic plane would arrive as
    // two events.
    for (const char16_t unit : text) manager->FireCharInput(unit);
  }
  static int EnterRecords(CNewPlayerMenuScreen* screen) {
    int count = 0;
    for (const auto& record : screen->GetKeyCommands()) count += record.key == GK_ENTER ? 1 : 0;
    return count;
  }
  static CEditControl* Edit(CNewPlayerMenuScreen* screen) {
    // Gives null if the control is of another class, which the first test checks before it relies
    // on the edit.
    return dynamic_cast<CEditControl*>(screen->GetNameEdit().Get());
  }
  std::u16string Property() { return properties->GetString(CNewPlayerMenuScreen::kNameProperty); }

  Handler<THolder<IScreen>> finished;
  Journal results;
  THolder<IScreen> kept;
};

TEST_F(NewPlayerScreen, ATypedNameIsAcceptedWithEnterIntoTheProperty) {
  CNewPlayerMenuScreen* screen = Open();
  ASSERT_NE(Edit(screen), nullptr);
  EXPECT_FALSE(screen->GetAcceptButton()->IsEnabled()) << "disabled for the empty name";
  // One space separates the word "text" from its argument; the second space and the one before the
  // line end belong to the name.
  Run("3 text  Ann Lee \n5 keydown 0x0D\n6 keyup 0x0D\n", 40);
  EXPECT_EQ(commands, (Journal{"new_player_screen:back"}));
  EXPECT_EQ(results, (Journal{"new_player_screen:back"}));
  EXPECT_EQ(Property(), u" Ann Lee ") << "stored with its spaces";
}

TEST_F(NewPlayerScreen, AcceptAndItsOneEnterRecordFollowWhetherTheNameHasMoreThanSpaces) {
  CNewPlayerMenuScreen* screen = Open();
  Type(u"   ");
  EXPECT_EQ(Edit(screen)->GetString(), u"   ");
  EXPECT_FALSE(screen->GetAcceptButton()->IsEnabled());
  EXPECT_EQ(EnterRecords(screen), 0);
  // The edit now holds three spaces and "Bob", and three more keystrokes have each had the chance
  // to add a record.
  Type(u"Bob");
  EXPECT_TRUE(screen->GetAcceptButton()->IsEnabled());
  EXPECT_EQ(EnterRecords(screen), 1) << "one record however many keystrokes";
  // The text is set from code this time, and the button and the record must follow just as they do
  // for typing.
  Edit(screen)->SetText(u"");
  EXPECT_FALSE(screen->GetAcceptButton()->IsEnabled());
  EXPECT_EQ(EnterRecords(screen), 0);
}

TEST_F(NewPlayerScreen, CancelAfterTypingEmptiesThePropertyAndEndsWithBack) {
  CNewPlayerMenuScreen* screen = Open();
  Type(u"Eve");
  screen->OnItemClick(screen->GetControl("cancel"), TPoint<int>(0, 0), 0);
  // The command event sees "back2", while the finished event below sees "back": the screen changes
  // its exit command between the two.
  EXPECT_EQ(commands, (Journal{"new_player_screen:back2"}));
  Frames(1);
  EXPECT_EQ(Property(), u"");
  EXPECT_EQ(Edit(screen)->GetString(), u"");
  Frames(20);
  EXPECT_EQ(results, (Journal{"new_player_screen:back"}));
}

TEST_F(NewPlayerScreen, AForeignCommandStartsNoHideAndTheScreenStaysIdle) {
  CNewPlayerMenuScreen* screen = Open();
  Type(u"Max");
  screen->ExitWithCommand("quit", 0x32);
  // Emptied after the typing, so finding "Max" later proves a new write and not a leftover value.
  properties->Value(CNewPlayerMenuScreen::kNameProperty) = u"";
  Frames(20);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(manager->GetTopScreen().Get(), screen);
  EXPECT_EQ(Property(), u"Max") << "written again at every idle frame";
}

TEST_F(NewPlayerScreen, OnlyTheAcceptButtonSounds) {
  UseSounds();
  CNewPlayerMenuScreen* screen = Open();
  // A name has to be there first, since the accept button is disabled while the edit is empty.
  Type(u"Zoe");
  int overOk = -1, overCancel = -1, clickCancel = -1;
  Run("3 mouse 150 420\n5 mouse 350 420\n7 button down 1\n9 button up 1\n", 9, [&](long frame) {
    if (frame == 3) overOk = SoundCount("mouse_over");
    if (frame == 5) overCancel = SoundCount("mouse_over");
    if (frame == 9) clickCancel = SoundCount("click_menu");
  });
  EXPECT_EQ(overOk, 1);
  // The count is cumulative: the 1 is still the accept button's sound, and a second one would make
  // it 2.
  EXPECT_EQ(overCancel, 1) << "the cancel button has no sounds";
  EXPECT_EQ(clickCancel, 0);
  // The run stops at the frame of the release, before the screen has turned "back2" into "back".
  EXPECT_EQ(screen->GetExitCommand(), "back2");
}

}  // namespace
