// The profile screen and the new-player screen on the real profile store:
// the name rules of the field, players made, refused, chosen and removed,
// and the overlays they open (recording stubs for the question and the
// warning).
#include "game/screens/player_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/game_properties.h"
#include "game/screens/menu_helpers.h"
#include "tests/game/screens/menu_fixture.h"

namespace {

using namespace menutest;

constexpr char kProfileLayout[] = "game_menu.profile";
// Names the layout that "new" opens over the profile screen. The tests open the other new-player
// layout, kOwnLayout, directly.
constexpr char kPlayerLayout[] = "game_menu._player";
constexpr char kOwnLayout[] = "game_menu.new_player";

// Where the buttons stand (top-left corners; 100 x 40 each).
constexpr float kNewX = 100.0f, kOkX = 300.0f, kRemoveX = 500.0f, kButtonsY = 500.0f;
constexpr float kFieldX = 300.0f, kFieldY = 200.0f;
// Both "ok" buttons have the same x, but the name buttons stand 200 pixels higher, so a click
// meant for one does not fall on the other.
constexpr float kCancelX = 450.0f, kNameOkX = 300.0f, kNameButtonsY = 300.0f;

// A test fills the store with Players before it opens a screen. The entry with the empty name
// holds the defaults, which PlayerNames leaves out; the second argument names the current player,
// and an empty one means nobody is chosen.
class PlayerScreensTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A fatal failure in the base set-up returns from that function alone. Without this check the
    // lines below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    Register("ProfileScreen", &CChangePlayerScreen::Create);
    Register("NewPlayerScreen", &CNewPlayerScreen::Create);
    UseStub("ConfirmScreen");
    UseStub("WarningScreen");

    Layout& profile = DefineLayout(kProfileLayout);
    AddButton(profile, "test", "new", kNewX, kButtonsY);
    AddButton(profile, "test", "ok", kOkX, kButtonsY);
    AddButton(profile, "test", "remove", kRemoveX, kButtonsY);
    AddListBox(profile, 300.0f, 100.0f);

    // Over the profile screen: with a cancel button. Of its own: without.
    Layout& overlay = DefineLayout(kPlayerLayout);
    AddNameField(overlay, kFieldX, kFieldY);
    AddButton(overlay, "test", "ok", kNameOkX, kNameButtonsY);
    AddButton(overlay, "test", "cancel", kCancelX, kNameButtonsY);
    Layout& own = DefineLayout(kOwnLayout);
    AddNameField(own, kFieldX, kFieldY);
    AddButton(own, "test", "ok", kNameOkX, kNameButtonsY);
  }

  // The profile screen opened and idle.
  void OpenProfiles() {
    Open("ProfileScreen", kProfileLayout);
    // These frames let the show phase run out, so that the script of the next Run starts in idle.
    Frames(4);
  }
  // The new-player screen opened over the profile screen by "new", idle.
  void OpenNewPlayer() {
    // Frame numbers in a script count from the start of its own Run, so the click begins in frame
    // 1 whatever ran before.
    Run(Click(1, kNewX, kButtonsY), 3);
    ASSERT_EQ(TopName(), "NewPlayerScreen");
    Frames(4);
  }
  // Looked up anew at each call, because tests destroy and reopen the screen. The result may be
  // null, which Selected and Listed allow for.
  CListBoxControl* List() { return ControlOf<CListBoxControl>("ProfileScreen", "listbox"); }
  std::u16string Selected() {
    const char16_t* text = List() ? List()->GetSelectedText() : nullptr;
    return text ? text : u"(none)";
  }
  Names Listed() {
    return List() ? Names(List()->GetItems().begin(), List()->GetItems().end()) : Names{};
  }
  // A missing screen or control counts as not enabled, so a false result does not prove that the
  // control is there.
  bool Enabled(const std::string& screen, const std::string& control) {
    const THolder<IScreen> s = Screen(screen);
    return s && s->GetControl(control) && s->GetControl(control)->IsEnabled();
  }
  CEditControl* Field() { return ControlOf<CEditControl>("NewPlayerScreen", "edit"); }
  // Counts the records bound to Enter rather than looking for one, so that a record added twice
  // shows up as 2. The screen must be open and derive from CScreenAbstract, as the cast is used
  // unchecked.
  int EnterRecords(const std::string& screen) {
    auto* s = dynamic_cast<HGENS::CScreenAbstract*>(Screen(screen).Get());
    int count = 0;
    for (const auto& record : s->GetKeyCommands()) count += record.key == GK_ENTER;
    return count;
  }
  std::u16string Property(const char* name) { return properties->GetString(name); }
};

// ---- names ----

TEST_F(PlayerScreensTest, TheFieldTakesNamesUnderTheRules) {
  Players({{u"", {}}}, u"");
  Open("NewPlayerScreen", kOwnLayout);
  Frames(4);
  ASSERT_NE(Field(), nullptr);
  const struct {
    std::u16string typed;
    std::u16string text;
  } cases[] = {
      {u" ", u""},
      {u"  Ann", u"Ann"},
      {u"Ann   ", u"Ann   "},
      {u"ABCDEFGHI", u"ABCDEFGH"},
      {u"Jo Ann", u"Jo Ann"},
      {u"*", u""},
      {u"$", u""},
      {u"#", u""},
      {u"\u00E9", u""},
      {u"\t", u""},
      {u"A*$#\u00E9\tb", u"Ab"},
  };
  for (const auto& c : cases) {
    // Emptying the field must also take back what a valid name allowed: after "Jo Ann" the "*"
    // case expects "ok" disabled and no Enter record.
    Field()->SetText(u"");
    Type(c.typed);
    EXPECT_EQ(Field()->GetString(), c.text) << std::string(c.typed.begin(), c.typed.end());
    const bool valid = !c.text.empty();
    EXPECT_EQ(Enabled("NewPlayerScreen", "ok"), valid);
    // Three letters make the name valid three times over, yet there must be a single Enter record.
    EXPECT_EQ(EnterRecords("NewPlayerScreen"), valid ? 1 : 0);
  }
  const std::u16string marks = u",.:;~!?@%^&()[]{}_+-=/<>|`'\"";
  // Guards the list itself against a mark lost in editing or escaping. The marks are typed one by
  // one into an empty field, since 28 of them would run into the length limit.
  ASSERT_EQ(marks.size(), 28u);
  for (const char16_t mark : marks) {
    Field()->SetText(u"");
    Type(std::u16string(1, mark));
    EXPECT_EQ(Field()->GetString(), std::u16string(1, mark)) << static_cast<char>(mark);
  }
}

TEST_F(PlayerScreensTest, ANameIsStoredWithoutItsTrailingSpacesAndTheFlowHearsBack) {
  Players({{u"", {}}}, u"");
  Open("NewPlayerScreen", kOwnLayout);
  Frames(4);
  Type(u"Ann   ");
  // Enter confirms. The field still holds the three trailing spaces at this point; they are cut
  // when the name is stored.
  Run("1 keydown 0x0D\n2 keyup 0x0D\n", 6);
  EXPECT_EQ(PlayerNames(), (Names{u"Ann"}));
  EXPECT_EQ(Current(), u"Ann");
  EXPECT_THAT(CommandsOnly(), ElementsAre("NewPlayerScreen back"));
  EXPECT_EQ(Screen("NewPlayerScreen"), nullptr) << "closed as after any back";
}

TEST_F(PlayerScreensTest, OnlyAFieldOverTheProfileScreenHasACancel) {
  Players({{u"", {}}, {u"Anna", {}}}, u"Anna");
  Open("NewPlayerScreen", kOwnLayout);
  Frames(4);
  // Escape stands for "cancel", and this layout has no such button, so no command may come of it.
  Run("1 keydown 0x1B\n2 keyup 0x1B\n", 6);
  EXPECT_TRUE(Commands().empty());
  // The second half opens the same screen name again with the other layout, so the first one has
  // to go.
  Manager().DestroyAllScreens();

  OpenProfiles();
  OpenNewPlayer();
  Type(u"Zed");
  Run(Click(1, kCancelX, kNameButtonsY), 8);
  EXPECT_EQ(TopName(), "ProfileScreen");
  EXPECT_THAT(CommandsOnly(), ElementsAre("ProfileScreen new", "NewPlayerScreen back"));
  EXPECT_EQ(PlayerNames(), (Names{u"Anna"}));
}

// ---- profiles ----

TEST_F(PlayerScreensTest, WithoutPlayersOnlyNewWorks) {
  Players({{u"", {}}}, u"");
  // Replaces the real screen registered in SetUp, so that the layout it is opened with can be read
  // from the stub log.
  UseStub("NewPlayerScreen");
  OpenProfiles();
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(Enabled("ProfileScreen", "ok"));
  EXPECT_FALSE(Enabled("ProfileScreen", "remove"));
  // Tries Enter, Escape and both disabled buttons in one run. Even Escape must not leave the
  // screen while there is no player to choose.
  Run("1 keydown 0x0D\n2 keyup 0x0D\n3 keydown 0x1B\n4 keyup 0x1B\n" + Click(5, kOkX, kButtonsY) +
          Click(8, kRemoveX, kButtonsY),
      12);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(TopName(), "ProfileScreen");

  Run(Click(1, kNewX, kButtonsY), 3);
  EXPECT_EQ(TopName(), "NewPlayerScreen");
  EXPECT_THAT(Stubs(), ElementsAre(testing::EndsWith("NewPlayerScreen init game_menu._player")));
}

TEST_F(PlayerScreensTest, ANewPlayerIsCurrentWithItsOptionsAtChapterZeroAndSelected) {
  // The defaults: music 33, sound 44, full screen, chapter 3.
  Players({{u"",
            {{PNV_MUSIC_VOLUME, 33.0f},
             {PNV_SOUND_VOLUME, 44.0f},
             {PNV_FULL_SCREEN, 1.0f},
             {PNV_CHAPTER, 3.0f}}},
           {u"Anna", {{PNV_MUSIC_VOLUME, 90.0f}, {PNV_SOUND_VOLUME, 90.0f}}},
           {u"Carl", {}}},
          u"Anna");
  // The live volumes start at 90, like Anna's, so the 33 and 44 expected below can come from
  // nothing but the defaults copied to Bob.
  properties->SetInt("MusicVolume", 90);
  properties->SetInt("SoundVolume", 90);
  OpenProfiles();
  ASSERT_EQ(Selected(), u"Anna");
  OpenNewPlayer();
  Type(u"Bob");
  Run(Click(1, kNameOkX, kNameButtonsY), 8);

  EXPECT_EQ(TopName(), "ProfileScreen");
  // Bob was added last but stands between the other two: the names are kept in order.
  EXPECT_EQ(PlayerNames(), (Names{u"Anna", u"Bob", u"Carl"}));
  EXPECT_EQ(Current(), u"Bob");
  // The chapter is the exception among the copied defaults: their 3 becomes 0 for a new player.
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_CHAPTER), 0.0f);
  EXPECT_EQ(properties->GetInt("MusicVolume"), 33);
  EXPECT_EQ(properties->GetInt("SoundVolume"), 44);
  EXPECT_FALSE(engine.hge()->System_GetStateBool(HGE_WINDOWED));
  EXPECT_EQ(Listed(), (Names{u"Anna", u"Bob", u"Carl"}));
  EXPECT_EQ(Selected(), u"Bob");
  EXPECT_THAT(CommandsOnly(), ElementsAre("ProfileScreen new", "NewPlayerScreen back"));
}

TEST_F(PlayerScreensTest, ATakenNameOnlyWarnsAndTheTypedNameStays) {
  Players({{u"", {}}, {u"Anna", {}}, {u"Bob", {{PNV_FULL_SCREEN, 1.0f}}}}, u"Bob");
  OpenProfiles();
  OpenNewPlayer();
  // Taken once the overlay is open, so that anything saved on the way here does not count against
  // the refused name.
  const std::string before = SettingFile();
  ASSERT_FALSE(before.empty());
  const int savesBefore = saves;
  Type(u"Anna");
  Run("1 keydown 0x0D\n2 keyup 0x0D\n", 3);

  EXPECT_EQ(TopName(), "WarningScreen");
  EXPECT_THAT(Stubs(), ElementsAre(testing::EndsWith("WarningScreen init game_menu.warning")));
  EXPECT_EQ(Property(kWarningTextProperty), u"Taken");
  EXPECT_EQ(Current(), u"Bob") << "the player of the name is not made current";
  EXPECT_EQ(saves, savesBefore);
  EXPECT_EQ(SettingFile(), before);
  EXPECT_EQ(PlayerNames(), (Names{u"Anna", u"Bob"}));

  // Closed: the field shows again with the name typed, to be changed.
  CloseStub("WarningScreen");
  Frames(6);
  EXPECT_EQ(TopName(), "NewPlayerScreen");
  EXPECT_EQ(Field()->GetString(), u"Anna");
  // The first "_show" is from the opening, the second from the return after the warning.
  EXPECT_THAT(PartsOf("_player"), testing::Contains(testing::EndsWith("_show")).Times(2));
  // A refused name issues "back" too, ahead of the warning's own, and still the screen is on top
  // again afterwards.
  EXPECT_THAT(CommandsOnly(),
              ElementsAre("ProfileScreen new", "NewPlayerScreen back", "WarningScreen back"));
}

TEST_F(PlayerScreensTest, TheQuestionNamesTheSelectedPlayerAndOnlyYesRemoves) {
  for (const char* answer : {"no", "back"}) {
    // The second round expects a single stub entry again, so the entries of the first must be
    // cleared.
    Logs() = SLogs();
    Players({{u"", {}}, {u"Anna", {}}, {u"Bob", {}}}, u"Bob");
    OpenProfiles();
    Run(Click(1, kRemoveX, kButtonsY), 3);
    ASSERT_EQ(TopName(), "ConfirmScreen");
    EXPECT_EQ(Property(kConfirmTextProperty), u"Remove Bob?");
    EXPECT_THAT(Stubs(),
                ElementsAre(testing::EndsWith("ConfirmScreen init game_menu._confirmation")));
    // "back" is what a question without its layout answers; the
    // application closes it as after any "back".
    CloseStub("ConfirmScreen", answer);
    Frames(4);
    EXPECT_EQ(TopName(), "ProfileScreen") << answer;
    EXPECT_THAT(Stubs(), testing::Contains(testing::EndsWith("ConfirmScreen destroyed"))) << answer;
    EXPECT_EQ(PlayerNames(), (Names{u"Anna", u"Bob"})) << answer;
    EXPECT_EQ(Selected(), u"Bob") << answer;
    Manager().DestroyAllScreens();
  }
}

TEST_F(PlayerScreensTest, RemovingLeavesTheFirstPlayerCurrentAndSelectedUntilNoneIsLeft) {
  Players({{u"", {}}, {u"Anna", {}}, {u"Bob", {}}, {u"Carl", {}}}, u"Carl");
  OpenProfiles();
  // Selects Bob while Carl is current. The removal must take the selected player, and Anna becomes
  // current although Carl is still there.
  List()->SetSelectedIndex(1);
  // A failed ASSERT leaves just this lambda; the test itself goes on with its next line.
  const auto remove = [&] {
    Run(Click(1, kRemoveX, kButtonsY), 3);
    ASSERT_EQ(TopName(), "ConfirmScreen");
    CloseStub("ConfirmScreen", "yes");
    Frames(4);
    ASSERT_EQ(TopName(), "ProfileScreen");
  };
  remove();
  EXPECT_EQ(PlayerNames(), (Names{u"Anna", u"Carl"}));
  EXPECT_EQ(Current(), u"Anna");
  EXPECT_EQ(Listed(), (Names{u"Anna", u"Carl"}));
  EXPECT_EQ(Selected(), u"Anna");

  // The selection is on Anna after the first removal, so this one takes her and leaves Carl for
  // the last.
  remove();
  List()->SetSelectedIndex(0);
  remove();
  EXPECT_TRUE(PlayerNames().empty());
  EXPECT_EQ(Current(), u"");
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(Enabled("ProfileScreen", "ok"));
  EXPECT_FALSE(Enabled("ProfileScreen", "remove"));
  // Drops the commands of the three removals, so that the check below sees nothing but what Enter
  // causes.
  Logs().commands.clear();
  Run("1 keydown 0x0D\n2 keyup 0x0D\n", 4);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(PlayerScreensTest, OkKeepsTheWindowModeForThePlayerLeftAndAppliesTheChosenOnes) {
  Players({{u"", {}},
           {u"Anna", {{PNV_FULL_SCREEN, 0.0f}, {PNV_MUSIC_VOLUME, 10.0f}}},
           {u"Bob", {{PNV_FULL_SCREEN, 0.0f}, {PNV_MUSIC_VOLUME, 70.0f}}}},
          u"Anna");
  // The engine is full screen although Anna's record says 0. "ok" must write the 1 to Anna before
  // it applies Bob's window mode; in the other order she would get Bob's 0.
  engine.hge()->System_SetStateBool(HGE_WINDOWED, false);
  OpenProfiles();
  List()->SetSelectedIndex(1);
  const int savesBefore = saves;
  Run(Click(1, kOkX, kButtonsY), 8);

  EXPECT_THAT(CommandsOnly(), ElementsAre("ProfileScreen back"));
  EXPECT_EQ(Current(), u"Bob");
  EXPECT_EQ(GetGameData().GetProfileStore().players.Find(u"Anna")->GetNumVar(PNV_FULL_SCREEN),
            1.0f);
  EXPECT_TRUE(engine.hge()->System_GetStateBool(HGE_WINDOWED)) << "Bob plays in a window";
  EXPECT_EQ(properties->GetInt("MusicVolume"), 70);
  // Anna's window mode and the change of player go into one save.
  EXPECT_EQ(saves, savesBefore + 1);
}

TEST_F(PlayerScreensTest, WithNobodyChosenTheFirstPlayerIsSelectedAndOkChoosesThem) {
  // Bob is given first on purpose: the first player means the first in the sorted list, Anna.
  Players({{u"", {}}, {u"Bob", {}}, {u"Anna", {}}}, u"");
  OpenProfiles();
  EXPECT_EQ(Listed(), (Names{u"Anna", u"Bob"}));
  EXPECT_EQ(Selected(), u"Anna");
  Run("1 keydown 0x0D\n2 keyup 0x0D\n", 6);
  EXPECT_THAT(CommandsOnly(), ElementsAre("ProfileScreen back"));
  EXPECT_EQ(Current(), u"Anna");
}

TEST_F(PlayerScreensTest, EscapeChoosesLikeOk) {
  Players({{u"", {}}, {u"Anna", {}}, {u"Bob", {}}}, u"Anna");
  OpenProfiles();
  List()->SetSelectedIndex(1);
  // Escape does not keep Anna as a cancel would: it takes the selected player, Bob.
  Run("1 keydown 0x1B\n2 keyup 0x1B\n", 6);
  EXPECT_THAT(CommandsOnly(), ElementsAre("ProfileScreen back"));
  EXPECT_EQ(Current(), u"Bob");
}

}  // namespace
