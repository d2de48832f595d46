// The main menu: the greeting built from the text table and the current
// player on every activation, and the command of each button and key.
#include "game/screens/main_menu_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/screens/menu_helpers.h"
#include "game/screens/player_screens.h"
#include "tests/game/screens/menu_fixture.h"

namespace {

using namespace menutest;

// Opens the main menu through the screen manager on a layout of four buttons and one greeting
// text, then reads back the text shown and the commands logged. Each screen test stores its
// players before opening, because the greeting comes from whoever is current when the screen
// activates. The formatting test needs no screen and calls FormatPlayerText directly.
constexpr char kLayout[] = "game_menu.main";

class MainMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Register("MainMenuScreen", &CMainMenuScreen::Create);
    Layout& layout = DefineLayout(kLayout);
    AddButton(layout, "test", "continue_game", 300.0f, 200.0f);
    AddButton(layout, "test", "profile", 300.0f, 250.0f);
    AddButton(layout, "test", "options", 300.0f, 300.0f);
    AddButton(layout, "test", "exit", 300.0f, 350.0f);
    AddTexts(layout, {CMainMenuScreen::kGreetingObject});
  }
  std::string Greeting() { return ScreenText("MainMenuScreen", CMainMenuScreen::kGreetingObject); }
};

TEST_F(MainMenuTest, PlayerTextsFormatTheEntryWithTheNameAsItsOneTextArgument) {
  // With the 6 units of "Hello " the name fills 1100 units, past the limit of 1023. The expected
  // text therefore keeps 1017 of the x's and loses the "!".
  const std::u16string longName(1100 - 6, u'x');
  AddTableTexts({{"test_greet_plain", u"Hello %s!"},
                 {"test_greet_stray", u"%s %d %n"},
                 {"test_greet_long", u"Hello %s!"}});
  const struct {
    const char* key;
    std::u16string name;
    std::u16string text;
  } cases[] = {
      {"test_greet_plain", u"Anna", u"Hello Anna!"},
      {"test_greet_plain", u"", u"Hello !"},
      {"test_greet_missing", u"Anna", u""},
      // A conversion without its argument prints nothing; "%n" writes nothing.
      {"test_greet_stray", u"Bob", u"Bob  "},
      // The name is an argument, never a format.
      {"test_greet_plain", u"%s%n", u"Hello %s%n!"},
      {"test_greet_long", longName, u"Hello " + longName.substr(0, kMaxPlayerTextUnits - 6)},
  };
  for (const auto& c : cases) {
    const std::u16string text = FormatPlayerText(c.key, c.name);
    EXPECT_EQ(text, c.text) << c.key;
    EXPECT_LE(text.size(), kMaxPlayerTextUnits);
  }
  EXPECT_EQ(FormatPlayerText("test_greet_long", longName).size(), kMaxPlayerTextUnits)
      << "1100 units cut to 1023";
}

TEST_F(MainMenuTest, TheGreetingNamesTheCurrentPlayerOrNobody) {
  Players({{u"", {}}, {u"Anna", {}}}, u"Anna");
  Open("MainMenuScreen", kLayout);
  EXPECT_EQ(Greeting(), "Hello Anna!");

  // The greeting is built on activation, so the first screen has to go before the store changes
  // and a new one opens.
  Manager().DestroyAllScreens();
  Players({{u"", {}}}, u"");
  Open("MainMenuScreen", kLayout);
  EXPECT_EQ(Greeting(), "Hello !");
}

TEST_F(MainMenuTest, TheGreetingIsBuiltAgainAfterTheProfileScreenChangedThePlayer) {
  Players({{u"", {}}, {u"Anna", {}}, {u"Bob", {}}}, u"Anna");
  Register("ProfileScreen", &CChangePlayerScreen::Create);
  Layout& profile = DefineLayout("game_menu.profile");
  AddButton(profile, "test", "ok", 300.0f, 500.0f);
  AddListBox(profile, 300.0f, 100.0f);
  Open("MainMenuScreen", kLayout);
  Frames(4);
  ASSERT_EQ(Greeting(), "Hello Anna!");

  OpenOver("ProfileScreen", "game_menu.profile");
  // The list leaves out the unnamed defaults record: index 0 is Anna, index 1 is Bob.
  ControlOf<CListBoxControl>("ProfileScreen", "listbox")->SetSelectedIndex(1);
  Run("1 mouse 320 520\n6 button down 1\n7 button up 1\n", 12);
  EXPECT_EQ(TopName(), "MainMenuScreen");
  EXPECT_EQ(Current(), u"Bob");
  EXPECT_EQ(Greeting(), "Hello Bob!");
}

TEST_F(MainMenuTest, EachButtonAndEscapeIssueTheirCommandThroughTheHidePart) {
  Players({{u"", {}}}, u"");
  // Each click lands 20 pixels inside a button's top-left corner: y 220 is continue_game, 270
  // profile, 320 options and 370 exit. Escape shares its command with continue_game.
  const struct {
    const char* input;
    const char* command;
  } cases[] = {
      {"1 keydown 0x1B\n2 keyup 0x1B\n", "back"},
      {"1 mouse 320 220\n2 button down 1\n3 button up 1\n", "back"},
      {"1 mouse 320 270\n2 button down 1\n3 button up 1\n", "select_player"},
      {"1 mouse 320 320\n2 button down 1\n3 button up 1\n", "menu"},
      {"1 mouse 320 370\n2 button down 1\n3 button up 1\n", "quit"},
  };
  for (const auto& c : cases) {
    // The checks read the whole log, so the previous case's command and hide part must be gone.
    Logs() = SLogs();
    closeOnBack = false;
    Open("MainMenuScreen", kLayout);
    Frames(4);
    Run(c.input, 8);
    EXPECT_THAT(CommandsOnly(), ElementsAre(std::string("MainMenuScreen ") + c.command)) << c.input;
    EXPECT_THAT(PartsOf("main"), testing::Contains(testing::EndsWith("_hide"))) << c.input;
    Manager().DestroyAllScreens();
  }
}

}  // namespace
