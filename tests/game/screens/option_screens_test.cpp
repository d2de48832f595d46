// The options screen and the in-game menu: the five controls from the
// player's variables and back, the volumes taking effect at once and the
// test sound, the check box that follows the window mode, and leaving a
// level from the in-game menu with and without a question (a recording
// stub answers it).
#include "game/screens/option_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/game_properties.h"
#include "game/screens/menu_helpers.h"
#include "tests/game/screens/menu_fixture.h"

namespace {

using namespace menutest;

// Tests two screens that share one set of controls: two check boxes and three sliders, placed
// alike in both layouts so that the parameterised tests run unchanged on either. A test writes the
// player's variables first and then opens a screen through OpenOptions, which notes the name that
// Box and Slider use for their lookups. Clicks, keys, a changed window mode or a direct slider
// step go in; player variables, properties, channel volumes and commands are read back. Screens
// around the two are stubs, so a question is answered by closing its stub with a command.
constexpr char kOptionsLayout[] = "game_menu.options";
constexpr char kMenuLayout[] = "game_menu.ingame_menu";
constexpr char kAmbient[] = "ambient_loop";
constexpr char kMusic[] = "theme";
// Plays beside the ambient loop without being named in AmbientSound, so its volume must stay put
// when the ambient slider moves.
constexpr char kOther[] = "other_loop";

// Where the buttons and controls stand (top-left corners).
constexpr float kExitX = 100.0f, kSecondX = 300.0f, kThirdX = 500.0f, kButtonsY = 500.0f;
constexpr float kFullScreenX = 100.0f, kTutorialX = 300.0f, kBoxesY = 100.0f;

class OptionScreensTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    if (HasFatalFailure()) return;
    if (withSounds_)
      UseSoundsAndMusic({COptionScreenBase::kVolumeSample, kMusic, kAmbient, kOther});
    // Preparing the sounds can fail fatally as well, and that too only returns from the helper.
    if (HasFatalFailure()) return;
    Register("OptionsScreen", &COptionsScreen::Create);
    Register("InGameMenuScreen", &CInGameMenuScreen::Create);
    UseStub("ConfirmScreen");
    for (const char* play : {"SellScreen", "MiniScreen", "SortScreen"}) UseStub(play);
    for (const char* property :
         {"DisableFloorPlan", "WasMiniGameScreen", "LeaveSell", "SkipMiniGame", "AmbientSound"}) {
      // Emptied before a screen opens, because these values steer the quit button, the question it
      // asks and the sound the ambient slider acts on.
      properties->Value(property).clear();
    }

    Layout& options = DefineLayout(kOptionsLayout);
    AddButton(options, "test", "exit", kExitX, kButtonsY);
    AddButton(options, "test", "help", kSecondX, kButtonsY);
    AddButton(options, "test", "credits", kThirdX, kButtonsY);
    AddOptionControls(options);
    Layout& menu = DefineLayout(kMenuLayout);
    AddButton(menu, "test", "exit", kExitX, kButtonsY);
    AddButton(menu, "test", "quit", kSecondX, kButtonsY);
    AddOptionControls(menu);
  }
  void AddOptionControls(Layout& layout) {
    AddControl(layout, "full_screen", kFullScreenX, kBoxesY);
    AddControl(layout, "tutorial", kTutorialX, kBoxesY);
    AddControl(layout, "music", 100.0f, 200.0f);
    AddControl(layout, "sound", 100.0f, 250.0f);
    AddControl(layout, "ambient", 100.0f, 300.0f);
  }
  // Makes Anna current beside an empty defaults record. Players saves the file once while doing
  // so, and that save is part of the `saves` count.
  void PlayerWith(const std::vector<std::pair<int, float>>& variables) {
    Players({{u"", {}}, {u"Anna", variables}}, u"Anna");
  }
  // The screen open and idle; the in-game menu over a stub of `opener`.
  void OpenOptions(const std::string& name, const std::string& opener = "SortScreen") {
    // The menu reports the name of the screen that opened it, so a stub of that screen must be up
    // and have run a frame before the menu goes over it.
    if (name == "InGameMenuScreen") {
      Open(opener, "");
      Frames(1);
      OpenOver(name, kMenuLayout);
    } else {
      Open(name, kOptionsLayout);
    }
    Frames(4);
    screen_ = name;
  }
  // Looks on the screen OpenOptions opened last; null when that screen is gone or the control is
  // not a check box.
  CCheckBoxControl* Box(const std::string& name) {
    return ControlOf<CCheckBoxControl>(screen_, name);
  }
  CSliderControl* Slider(const std::string& name) {
    return ControlOf<CSliderControl>(screen_, name);
  }
  float Variable(int id) { return GetCurrentPlayer().GetNumVar(id); }
  bool Windowed() { return engine.hge()->System_GetStateBool(HGE_WINDOWED); }
  // The channels of a sound effect now playing or waiting (0 for waiting).
  std::vector<HCHANNEL> Channels(const std::string& name) {
    return HGENS::CGameSound::GetInstance()->GetChannels(name);
  }

  std::string screen_;
  bool withSounds_ = false;  // set before the set-up: the sounds come first
};

// Runs each test once per screen; the parameter is the screen name handed to OpenOptions.
class BothOptionScreens : public OptionScreensTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(BothOptionScreens, TheControlsStartFromThePlayersVariables) {
  // The three volumes differ, so a slider tied to the wrong variable shows up. 37.9 becomes 37
  // because the slider holds whole numbers and the fraction is dropped, not rounded.
  PlayerWith({{PNV_FULL_SCREEN, 1.0f},
              {PNV_MUSIC_VOLUME, 37.9f},
              {PNV_SOUND_VOLUME, 55.0f},
              {PNV_AMBIENT_VOLUME, 12.0f},
              {PNV_TUTORIALS, 0.0f}});
  // The mode is set to agree with the variable, since an open screen keeps its box in step with
  // the window mode.
  engine.hge()->System_SetStateBool(HGE_WINDOWED, false);
  OpenOptions(GetParam());
  ASSERT_TRUE(Box("full_screen") && Box("tutorial"));
  ASSERT_TRUE(Slider("music") && Slider("sound") && Slider("ambient"));
  EXPECT_TRUE(Box("full_screen")->IsChecked());
  EXPECT_EQ(Slider("music")->GetValue(), 37) << "truncated";
  EXPECT_EQ(Slider("sound")->GetValue(), 55);
  EXPECT_EQ(Slider("ambient")->GetValue(), 12);
  EXPECT_FALSE(Box("tutorial")->IsChecked());
  EXPECT_EQ(Slider("music")->GetMaximum(), 100);
  EXPECT_EQ(Slider("music")->GetMinimum(), 0);
}

TEST_P(BothOptionScreens, ClickedCheckBoxesSetTheWindowModeAndTheTutorials) {
  PlayerWith({{PNV_FULL_SCREEN, 0.0f}, {PNV_TUTORIALS, 1.0f}});
  OpenOptions(GetParam());
  // A click takes three frames: 1 to 3 for the full-screen box, 4 to 6 for the tutorial box. The
  // seventh frame leaves both releases handled.
  Run(Click(1, kFullScreenX, kBoxesY) + Click(4, kTutorialX, kBoxesY), 7);
  EXPECT_TRUE(Box("full_screen")->IsChecked());
  EXPECT_FALSE(Windowed());
  EXPECT_EQ(Variable(PNV_FULL_SCREEN), 1.0f);
  EXPECT_FALSE(Box("tutorial")->IsChecked());
  EXPECT_EQ(Variable(PNV_TUTORIALS), 0.0f);
  EXPECT_TRUE(Commands().empty()) << "the controls issue nothing";
  // The one save is the one Players made when it wrote the store; the two clicks add none.
  EXPECT_EQ(saves, 1) << "saved at the game's saving points only";
}

TEST_P(BothOptionScreens, AWindowModeChangedElsewhereFlipsTheBoxWithinOneFrame) {
  PlayerWith({{PNV_FULL_SCREEN, 0.0f}});
  OpenOptions(GetParam());
  // The test starts windowed, so the first pass is a change to full screen and the second a change
  // back.
  for (const bool fullScreen : {true, false}) {
    // What the frame function does on a released Alt+Enter.
    engine.hge()->System_SetStateBool(HGE_WINDOWED, !fullScreen);
    Frames(1);
    EXPECT_EQ(Box("full_screen")->IsChecked(), fullScreen);
    EXPECT_EQ(Variable(PNV_FULL_SCREEN), fullScreen ? 1.0f : 0.0f);
    // Here the screen moves the box itself, and that must not write the mode back in turn.
    EXPECT_EQ(Windowed(), !fullScreen) << "the mode is left as it was set";
  }
}

TEST_P(BothOptionScreens, EscapeAndEnterDoNothing) {
  PlayerWith({});
  OpenOptions(GetParam());
  // Both keys are pressed and released by frame 4; the frames after that give a hide part time to
  // start if either key had closed the screen.
  Run("1 keydown 0x1B\n2 keyup 0x1B\n3 keydown 0x0D\n4 keyup 0x0D\n", 8);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(TopName(), GetParam());
  EXPECT_THAT(PartsOf(GetParam() == std::string("OptionsScreen") ? "options" : "ingame_menu"),
              testing::Not(testing::Contains(testing::EndsWith("_hide"))));
}

INSTANTIATE_TEST_SUITE_P(Screens, BothOptionScreens,
                         ::testing::Values("OptionsScreen", "InGameMenuScreen"));

// One row per slider: the variable a step writes, and which of the property, the playing music and
// the ambient effect follow it. Whatever a row leaves out is checked to stay at 50.
struct SSliderCase {
  const char* slider;
  int variable;
  const char* property;  // the setting it writes; null for none
  bool music;            // the playing music takes the volume at once
  bool ambient;          // the ambient sound's instances take it
};

// GoogleTest finds this function through the argument's namespace and prints the slider's name in
// place of the struct's raw bytes.
void PrintTo(const SSliderCase& c, std::ostream* out) { *out << c.slider; }

class SliderTest : public OptionScreensTest, public ::testing::WithParamInterface<SSliderCase> {
 protected:
  // The fixture is constructed before SetUp runs, so the flag is in place when the base set-up
  // decides about the sounds. Setting it in a test body would be too late.
  SliderTest() { withSounds_ = true; }
};

TEST_P(SliderTest, AStepTakesEffectAtOnceAndRestartsTheTestSoundAtItsValue) {
  const SSliderCase& c = GetParam();
  // Everything starts at 50 and the steps go to 40 and 70, so a value that still reads 50 was not
  // touched.
  PlayerWith({{PNV_MUSIC_VOLUME, 50.0f}, {PNV_SOUND_VOLUME, 50.0f}, {PNV_AMBIENT_VOLUME, 50.0f}});
  properties->SetInt("MusicVolume", 50);
  properties->SetInt("SoundVolume", 50);
  properties->Value("AmbientSound") = u"ambient_loop";
  const THolder<HGENS::CGameSound> sound = HGENS::CGameSound::GetInstance();
  sound->Play(kAmbient, -1, 0.0f, 0.0f, 0.0f, 50);
  sound->Play(kOther, -1, 0.0f, 0.0f, 0.0f, 50);
  HGENS::CMusic::GetInstance()->Play(kMusic, false, 0.0f);
  const HCHANNEL music = HGENS::CMusic::GetInstance()->GetChannel(kMusic);
  OpenOptions("OptionsScreen");
  Frames(1);  // the sliders' first update: from then on a change is announced
  // A waiting effect reports channel 0, so the channels are fetched only after frames have run and
  // the effects have started.
  const HCHANNEL ambient = Channels(kAmbient).at(0);
  const HCHANNEL other = Channels(kOther).at(0);
  ASSERT_NE(music, 0u);
  ASSERT_NE(ambient, 0u);

  CSliderControl* slider = Slider(c.slider);
  ASSERT_NE(slider, nullptr);
  HCHANNEL previous = 0;
  for (const int value : {40, 70}) {
    // No frame runs between this call and the volume checks, so what they see was done inside the
    // call itself.
    slider->SetValue(value, false);
    EXPECT_EQ(Variable(c.variable), static_cast<float>(value)) << c.slider;
    for (const char* property : {"MusicVolume", "SoundVolume"}) {
      const bool written = c.property && std::string(c.property) == property;
      EXPECT_EQ(properties->GetInt(property), written ? value : 50) << c.slider << " " << property;
    }
    EXPECT_EQ(LastVolume(music), c.music ? value : 50) << c.slider;
    EXPECT_EQ(LastVolume(ambient), c.ambient ? value : 50) << c.slider;
    EXPECT_EQ(LastVolume(other), 50) << c.slider;
    // The sample waits 100 ms, the last one stopped.
    EXPECT_EQ(Channels(COptionScreenBase::kVolumeSample), (std::vector<HCHANNEL>{0}));
    // Skipped for 40, which has no sample before it; at 70 the sample started for 40 must have
    // been cut off.
    if (previous) EXPECT_FALSE(engine.hge()->Channel_IsPlaying(previous));
    Frames(1);
    const std::vector<HCHANNEL> sample = Channels(COptionScreenBase::kVolumeSample);
    ASSERT_EQ(sample.size(), 1u);
    ASSERT_NE(sample[0], 0u) << "started within the next frame";
    // The sample sounds at the moved slider's value, 40 and then 70, even for music and ambient,
    // while the sound volume itself remains 50.
    EXPECT_EQ(LastVolume(sample[0]), value) << c.slider;
    previous = sample[0];
  }
}

// The last argument names each instance after its slider; GoogleTest needs these names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderTest,
    ::testing::Values(SSliderCase{"music", PNV_MUSIC_VOLUME, "MusicVolume", true, false},
                      SSliderCase{"sound", PNV_SOUND_VOLUME, "SoundVolume", false, false},
                      SSliderCase{"ambient", PNV_AMBIENT_VOLUME, nullptr, false, true}),
    [](const auto& info) { return std::string(info.param.slider); });

// ---- the in-game menu ----

TEST_F(OptionScreensTest, WithDisableFloorPlanTheMenuHasNoQuitAndThePropertyIsCleared) {
  PlayerWith({});
  properties->SetInt("DisableFloorPlan", 1);
  OpenOptions("InGameMenuScreen");
  // The button is hidden, not removed: the lookup still finds it.
  EXPECT_FALSE(Screen("InGameMenuScreen")->GetControl("quit")->IsVisible());
  EXPECT_EQ(properties->GetInt("DisableFloorPlan"), 0);
  // Clicks where the hidden button stands; the release comes in frame 3, and three more frames
  // would show a late command.
  Run(Click(1, kSecondX, kButtonsY), 6);
  EXPECT_TRUE(Commands().empty());

  // The next menu shows it again.
  Manager().DestroyAllScreens();
  OpenOptions("InGameMenuScreen");
  EXPECT_TRUE(Screen("InGameMenuScreen")->GetControl("quit")->IsVisible());
}

// One way to press quit: the opener and the mini-game flag go in; the question, the property and
// the commands come out. The answer is used only where there is a question, so it is null
// otherwise.
struct SLeaveCase {
  const char* name;
  const char* opener;
  int wasMiniGame;
  const char* question;  // the ConfirmText; null: no question
  const char* answer;
  const char* property;  // set to 1; null: none
  std::vector<std::string> commands;
};

void PrintTo(const SLeaveCase& c, std::ostream* out) { *out << c.name; }

class LeaveTest : public OptionScreensTest, public ::testing::WithParamInterface<SLeaveCase> {};

TEST_P(LeaveTest, QuitLeavesTheLevelAfterTheQuestionTheOpenerNeeds) {
  const SLeaveCase& c = GetParam();
  PlayerWith({});
  properties->SetInt("WasMiniGameScreen", c.wasMiniGame);
  closeOnBack = false;
  OpenOptions("InGameMenuScreen", c.opener);
  ASSERT_EQ(ScreenAs<CInGameMenuScreen>("InGameMenuScreen")->GetOpenerName(), c.opener);
  Run(Click(1, kSecondX, kButtonsY), 3);
  if (c.question) {
    ASSERT_EQ(TopName(), "ConfirmScreen");
    // The property holds UTF-16 and the case plain characters, so the text is widened one by one
    // from a pointer range; the temporary string only supplies the length, 11 for "Money lost?".
    EXPECT_EQ(properties->GetString("ConfirmText"),
              std::u16string(c.question, c.question + std::string(c.question).size()));
    EXPECT_THAT(Stubs(),
                testing::Contains(testing::EndsWith("ConfirmScreen init game_menu._confirmation")));
    CloseStub("ConfirmScreen", c.answer);
  } else {
    EXPECT_EQ(Screen("ConfirmScreen"), nullptr);
  }
  Run("", 8);
  for (const char* property : {"LeaveSell", "SkipMiniGame"}) {
    // The right side is true only for the property the case names, so it compares as 1 there and 0
    // elsewhere. Setting the wrong property, or both, fails.
    EXPECT_EQ(properties->GetInt(property), c.property && std::string(c.property) == property)
        << property;
  }
  EXPECT_EQ(CommandsOnly(), c.commands);
  EXPECT_EQ(Screen("ConfirmScreen"), nullptr);
}

// Only "yes" sets a property and sends the menu back. After "no" or "back" both properties stay 0
// and the menu issues nothing more.
INSTANTIATE_TEST_SUITE_P(
    Openers, LeaveTest,
    ::testing::Values(
        SLeaveCase{"MiniGame",
                   "MiniScreen",
                   1,
                   "Money lost?",
                   "yes",
                   "SkipMiniGame",
                   {"InGameMenuScreen _menu", "ConfirmScreen yes", "InGameMenuScreen back"}},
        SLeaveCase{"Sale",
                   "SellScreen",
                   0,
                   "Leave the sale?",
                   "yes",
                   "LeaveSell",
                   {"InGameMenuScreen _menu", "ConfirmScreen yes", "InGameMenuScreen back"}},
        // The mini-game flag decides the question, the opener the property.
        SLeaveCase{"MiniGameFlagOverASale",
                   "SellScreen",
                   1,
                   "Money lost?",
                   "yes",
                   "LeaveSell",
                   {"InGameMenuScreen _menu", "ConfirmScreen yes", "InGameMenuScreen back"}},
        SLeaveCase{"SaleAnsweredNo",
                   "SellScreen",
                   0,
                   "Leave the sale?",
                   "no",
                   nullptr,
                   {"InGameMenuScreen _menu", "ConfirmScreen no"}},
        SLeaveCase{"QuestionWithoutLayout",
                   "MiniScreen",
                   1,
                   "Money lost?",
                   "back",
                   nullptr,
                   {"InGameMenuScreen _menu", "ConfirmScreen back"}},
        // "menu" replaces "_menu" inside its own announcement, which then
        // carries "menu" too.
        SLeaveCase{"OtherPlayScreen",
                   "SortScreen",
                   0,
                   nullptr,
                   nullptr,
                   nullptr,
                   {"InGameMenuScreen menu", "InGameMenuScreen menu"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionScreensTest, AfterNoTheMenuGoesOnWithoutItsShowPart) {
  PlayerWith({});
  OpenOptions("InGameMenuScreen", "SellScreen");
  // The release comes in the third frame, and the question has to be on top by the end of it.
  Run(Click(1, kSecondX, kButtonsY), 3);
  ASSERT_EQ(TopName(), "ConfirmScreen");
  CloseStub("ConfirmScreen", "no");
  Run("", 4);
  ASSERT_EQ(TopName(), "InGameMenuScreen");
  // The match is exact and covers the time since the menu opened, so a second show part after the
  // answer would add an entry and fail.
  EXPECT_THAT(PartsOf("ingame_menu"),
              ElementsAre(testing::EndsWith("_show"), testing::EndsWith("_idle")));
  // Asked again, then left.
  Run(Click(1, kSecondX, kButtonsY), 3);
  ASSERT_EQ(TopName(), "ConfirmScreen");
  CloseStub("ConfirmScreen", "yes");
  Run("", 8);
  // The earlier "no" must leave nothing behind: the second question is asked afresh and its "yes"
  // counts in full.
  EXPECT_EQ(properties->GetInt("LeaveSell"), 1);
  EXPECT_EQ(TopName(), "SellScreen");
}

TEST_F(OptionScreensTest, TheOptionsButtonsLeadToTheFlow) {
  PlayerWith({});
  closeOnBack = false;
  const struct {
    float x;
    const char* command;
  } cases[] = {{kExitX, "back"}, {kSecondX, "help"}, {kThirdX, "credits"}};
  for (const auto& c : cases) {
    // Logs run on across screens, and the exact match below would otherwise also see the command
    // of the button before.
    Logs() = SLogs();
    OpenOptions("OptionsScreen");
    Run(Click(1, c.x, kButtonsY), 8);
    EXPECT_THAT(CommandsOnly(), ElementsAre(std::string("OptionsScreen ") + c.command));
    EXPECT_THAT(PartsOf("options"), testing::Contains(testing::EndsWith("_hide")));
    // Takes the screen down so that the next round opens a new one and does not meet this one
    // after its hide part.
    Manager().DestroyAllScreens();
  }
}

}  // namespace
