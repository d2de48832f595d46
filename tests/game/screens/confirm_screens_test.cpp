// The question, warning and pause overlays: their answers by button and
// key, the consumed text properties, the sounds a question pauses, the keys
// that end a pause, and a question or warning whose layout is missing.
#include "game/screens/confirm_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "game/screens/pause_screen.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

class OverlayTest : public ScreensTest {
 protected:
  void RegisterOverlays() {
    UseStub("TestScreen");
    Register("ConfirmScreen", &CConfirmScreen::Create);
    Register("confirm_exit_screen", &CConfirmScreen::Create);
    Register("ConfirmExitSortScreen", &CConfirmExitSortScreen::Create);
    Register("WarningScreen", &CWarningScreen::Create);
    Register("PauseScreen", &CPauseScreen::Create);
    for (const char* name : {"confirm", "exit_sort", "warning", "pause"}) {
      Layout& layout = DefineLayout(std::string("test.") + name);
      AddTexts(layout, {"_item_text"});
      layouts[name] = &layout;
    }
    AddButton(*layouts["confirm"], "test", "yes", 200.0f, 400.0f);
    AddButton(*layouts["confirm"], "test", "no", 500.0f, 400.0f);
    AddButton(*layouts["exit_sort"], "test", "yes", 100.0f, 400.0f);
    AddButton(*layouts["exit_sort"], "test", "replay", 300.0f, 400.0f);
    AddButton(*layouts["exit_sort"], "test", "no", 500.0f, 400.0f);
    AddButton(*layouts["warning"], "test", "ok", 350.0f, 450.0f);
  }
  // The opener, then the overlay over it; the opener reads the overlay's
  // answer on its closed event and destroys it, as openers do.
  void OpenOverlay(const std::string& name, const std::string& layout) {
    Open("TestScreen", "");
    OpenOver(name, layout);
    answered.fn = [this](THolder<IScreen> s) {
      answers.push_back(s->GetExitCommand());
      if (Manager().GetScreen(s->GetName())) Manager().DestroyScreen(s->GetName());
    };
    if (const THolder<IScreen> overlay = Screen(name)) {
      AddDelegate(overlay->GetClosedEvent(), answered.Delegate());
    }
  }

  // A tone playing under the opener, then the question over it and a second
  // tone ("later") asked for while it is open; gives the first one's channel.
  HCHANNEL AmbientThenQuestion() {
    UseSounds({"ambient", "later"}, 10.0);
    RegisterOverlays();
    Open("TestScreen", "");
    const THolder<HGENS::CGameSound> sound = HGENS::CGameSound::GetInstance();
    sound->Play("ambient", 1, 0.0f, 0.0f, 0.0f, -1);
    Frames(2);
    const std::vector<HCHANNEL> channels = sound->GetChannels("ambient");
    OpenOver("ConfirmScreen", "test.confirm");
    sound->Play("later", 1, 0.0f, 0.0f, 0.0f, -1);
    return channels.empty() ? 0 : channels[0];
  }

  std::map<std::string, Layout*> layouts;
  testsupport::Handler<THolder<IScreen>> answered;
  Lines answers;
};

TEST_F(OverlayTest, TheTextPropertiesAreConsumed) {
  RegisterOverlays();
  const struct {
    const char* screen;
    const char* layout;
    const char* property;
  } cases[] = {{"ConfirmScreen", "test.confirm", CConfirmScreen::kTextProperty},
               {"WarningScreen", "test.warning", CWarningScreen::kTextProperty}};
  for (const auto& c : cases) {
    properties->Value(c.property) = u"Really?";
    OpenOverlay(c.screen, c.layout);
    EXPECT_EQ(ScreenText(c.screen, "_item_text"), "Really?") << c.screen;
    EXPECT_EQ(properties->GetString(c.property), u"") << c.screen;
    Manager().DestroyScreen(c.screen);
    // Opened again without setting it: an empty text.
    OpenOver(c.screen, c.layout);
    EXPECT_EQ(ScreenText(c.screen, "_item_text"), "") << c.screen;
    Manager().DestroyAllScreens();
  }
}

TEST_F(OverlayTest, TheAnswersOfTheQuestionsAndTheWarning) {
  RegisterOverlays();
  // Idle from frame 4, the pointer on a button from the first idle frame;
  // a command of the idle phase hides (3 frames).
  const struct {
    const char* screen;
    const char* layout;
    const char* input;
    const char* command;
  } cases[] = {
      {"ConfirmScreen", "test.confirm", "1 mouse 250 420\n6 button down 1\n7 button up 1\n", "yes"},
      {"ConfirmScreen", "test.confirm", "1 mouse 550 420\n6 button down 1\n7 button up 1\n", "no"},
      {"ConfirmScreen", "test.confirm", "6 keydown 0x0D\n7 keyup 0x0D\n", "yes"},
      {"ConfirmScreen", "test.confirm", "6 keydown 0x1B\n7 keyup 0x1B\n", "no"},
      {"ConfirmExitSortScreen", "test.exit_sort", "1 mouse 150 420\n6 button down 1\n7 button up 1\n",
       "back"},
      {"ConfirmExitSortScreen", "test.exit_sort",
       "1 mouse 350 420\n6 button down 1\n7 button up 1\n", "replay"},
      {"ConfirmExitSortScreen", "test.exit_sort",
       "1 mouse 550 420\n6 button down 1\n7 button up 1\n", "next"},
      {"ConfirmExitSortScreen", "test.exit_sort", "6 keydown 0x0D\n7 keyup 0x0D\n", "yes"},
      {"ConfirmExitSortScreen", "test.exit_sort", "6 keydown 0x1B\n7 keyup 0x1B\n", "back"},
      {"WarningScreen", "test.warning", "1 mouse 400 470\n6 button down 1\n7 button up 1\n",
       "back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.input);
    ClearLogs();
    answers.clear();
    OpenOverlay(c.screen, c.layout);
    Run(c.input, 12);
    EXPECT_THAT(CommandsOnly(), ElementsAre(std::string(c.screen) + " " + c.command));
    // The answer is read once the hide part is over.
    EXPECT_THAT(answers, ElementsAre(c.command));
    Manager().DestroyAllScreens();
    Run("1 mouse 0 0\n", 1);
  }
}

TEST_F(OverlayTest, TheSortPlanKeysActDuringTheShowPartAndEveryCommandDropsTheClick) {
  RegisterOverlays();
  for (const auto& [key, command] : {std::pair{"0x0D", "yes"}, std::pair{"0x1B", "back"}}) {
    SCOPED_TRACE(key);
    ClearLogs();
    answers.clear();
    OpenOverlay("ConfirmExitSortScreen", "test.exit_sort");
    const long f = LastFrame();
    // The left button is held when the key comes, in the show part.
    Run(std::string("1 button down 1\n2 keydown ") + key + "\n", 3, [&](long n) {
      if (n == 2) {
        EXPECT_FALSE(keyset->IsPressed(GK_LBUTTON)) << "the chosen click is not seen again";
      }
    });
    EXPECT_THAT(Commands(), ElementsAre(At(f, 2) + " ConfirmExitSortScreen " + command));
    EXPECT_THAT(answers, ElementsAre(command));
    EXPECT_THAT(PartsOf("exit_sort"), ElementsAre(At(f, 0) + " _show")) << "no hide part";
    EXPECT_EQ(TopName(), "TestScreen");
    Manager().DestroyAllScreens();
    Run(std::string("1 button up 1\n1 keyup ") + key + "\n", 1);
  }
}

TEST_F(OverlayTest, TheWarningIgnoresEveryKey) {
  RegisterOverlays();
  OpenOverlay("WarningScreen", "test.warning");
  Run("5 keydown 0x0D\n6 keyup 0x0D\n7 keydown 0x1B\n8 keyup 0x1B\n9 keydown 0x20\n10 keyup 0x20\n",
      12);
  EXPECT_THAT(Commands(), IsEmpty());
  EXPECT_EQ(TopName(), "WarningScreen");
}

TEST_F(OverlayTest, AQuestionPausesTheSoundsThatPlayUntilItIsDestroyed) {
  const HCHANNEL ambient = AmbientThenQuestion();
  ASSERT_NE(ambient, 0u);
  // A focus loss and gain while the question is open.
  Run("3 focus lost\n5 focus gain\n", 8);
  const HCHANNEL later = HGENS::CGameSound::GetInstance()->GetChannels("later").at(0);
  ASSERT_NE(later, 0u);
  Manager().DestroyScreen("ConfirmScreen");
  Frames(1);

  // Per channel, the pause and resume calls in order.
  auto calls = [&](HCHANNEL channel) {
    Lines out;
    for (const auto& call : spy->calls) {
      if (call.channel == channel && (call.op == "pause" || call.op == "resume")) {
        out.push_back(call.op);
      }
    }
    return out;
  };
  // Paused by the question, by the focus loss (nothing more to pause),
  // resumed by the gain; the destruction finds nothing paused.
  EXPECT_THAT(calls(ambient), ElementsAre("pause", "resume"));
  EXPECT_THAT(calls(later), ElementsAre("pause", "resume")) << "the focus loss paused it";
  for (HCHANNEL channel : {ambient, later}) EXPECT_TRUE(spy->Channel_IsPlaying(channel));
}

TEST_F(OverlayTest, AQuestionKeepsTheSoundsPausedWhileItExists) {
  const HCHANNEL ambient = AmbientThenQuestion();
  Frames(6);
  const HCHANNEL later = HGENS::CGameSound::GetInstance()->GetChannels("later").at(0);
  EXPECT_EQ(spy->callsOf("pause").size(), 1u);
  EXPECT_EQ(spy->callsOf("pause").at(0).channel, ambient);
  EXPECT_TRUE(spy->callsOf("resume").empty()) << "paused through the whole question";
  EXPECT_NE(later, 0u) << "a sound started meanwhile plays";
  Manager().DestroyScreen("ConfirmScreen");
  ASSERT_EQ(spy->callsOf("resume").size(), 1u);
  EXPECT_EQ(spy->callsOf("resume").at(0).channel, ambient);
}

TEST_F(OverlayTest, ThePauseEndsOnAnyKeyButEscapeAndTheLeftButtonOnlyOnceReleased) {
  RegisterOverlays();
  const struct {
    const char* input;
    long backFrame;  // 0: still open after 12 frames
  } cases[] = {
      {"6 keydown 0x20\n7 keyup 0x20\n", 6},    // Space: at once
      {"6 keydown 0x1B\n9 keyup 0x1B\n", 9},    // Escape held to frame 9
      {"6 button down 1\n9 button up 1\n", 9},  // the left button held
      {"6 button down 2\n7 button up 2\n", 6},  // the right button
      {"1 keydown 0x41\n2 keyup 0x41\n", 5},    // during "_show": once idle
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ClearLogs();
    OpenOverlay("PauseScreen", "test.pause");
    const long f = LastFrame();
    // "back" hides from the next frame on and is over in the fourth.
    Run(c.input, 14);
    if (c.backFrame == 0) {
      EXPECT_THAT(Commands(), IsEmpty());
    } else {
      EXPECT_THAT(Commands(), ElementsAre(At(f, c.backFrame) + " PauseScreen back"));
      EXPECT_EQ(TopName(), "TestScreen");
    }
    Manager().DestroyAllScreens();
  }
}

TEST_F(OverlayTest, AQuestionOrWarningWithoutItsLayoutAnswersBackAndCloses) {
  RegisterOverlays();
  for (const char* screen :
       {"ConfirmScreen", "confirm_exit_screen", "ConfirmExitSortScreen", "WarningScreen"}) {
    SCOPED_TRACE(screen);
    answers.clear();
    OpenOverlay(screen, "test.no_such_layout");
    // The first update goes to idle, the first idle update answers.
    Frames(1);
    EXPECT_EQ(TopName(), screen);
    Frames(1);
    EXPECT_EQ(TopName(), "TestScreen") << "gone in its first idle frame";
    EXPECT_THAT(answers, ElementsAre("back"));
    Manager().DestroyAllScreens();
  }
  EXPECT_NE(engine.logText().find("Screen \"WarningScreen\" has no layout: answered \"back\""),
            std::string::npos);
}

}  // namespace
