// The framework's yes/no dialog over another screen's scene: its phrases
// under the key it is given, Enter and Escape as answers, the buttons'
// sounds and hints, the asker that goes on after the answer, and the dialog
// without its layout.
#include <gtest/gtest.h>

#include "framework/core/animation/scene_impl.h"
#include "framework/services/resources/text_table.h"
#include "framework/services/screens/confirm_screen.h"
#include "tests/framework/services/screens/screen_fixture.h"
#include "tools/writers/text_table_writer.h"

namespace {

using namespace screentest;
using HGENS::CConfirmMenuScreen;
using HGENS::CScreenAbstract;

// Opens the yes/no dialog above a plain asker screen and follows its answer back. The key handed
// to the dialog selects its texts: "confirm_quit" leads to "confirm_quit_01" and its siblings in
// the table SetUp loads. OpenAsker first brings the asker to its idle phase; the dialog then comes
// up through the asker's Escape record or directly through the manager. Two journals watch the
// outcome: commands, filled by the command event, and results, filled by the finished event.
class Asker : public CScreenAbstract {};

class ConfirmScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tools::TextTableWriter texts;
    // No "confirm_quit_02" is added, so the first test can see a phrase without text stay hidden
    // between two that show.
    texts.Add("confirm_quit_01", u"Leave the game?");
    texts.Add("confirm_quit_03", u"Unsaved progress is lost.");
    texts.Add("hint_yes", u"Leave now");
    HGENS::GetTextTable().LoadFromMemory(texts.Bytes().data(), texts.Bytes().size());
    AddMenuLayout("confirm_screen",
                  {{"yes", CRect{300, 300, 380, 340}}, {"no", CRect{420, 300, 500, 340}}},
                  "main_menu");
    manager->RegisterScreen(CScreenAbstract::kConfirmScreenName, &CConfirmMenuScreen::Create);
    Register<Asker>("asker");
    // This handler records and destroys nothing, so a dialog that leaves the manager after its
    // answer was not removed from here.
    finished.fn = [this](THolder<IScreen> s) {
      results.push_back(s->GetName() + ":" + s->GetExitCommand());
    };
    AddDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
  }
  void TearDown() override {
    // Must come before the base TearDown, which shuts the manager down and resets the holder this
    // line goes through.
    RemoveDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
    ScreenTest::TearDown();
  }
  // The asker in its idle phase with Escape asking to confirm "quit".
  THolder<IScreen> OpenAsker() {
    manager->CreateScreen("asker", "test.layout", {}, nullptr);
    THolder<IScreen> asker = manager->GetTopScreen();
    asker->Activate();
    asker->AddKeyCommand(GK_ESCAPE, "quit", 1, 0x22);
    // Ten frames of 50 ms make 500 ms, well past the layout's 100 ms show phase.
    Frames(10);
    return asker;
  }
  THolder<IScreen> OpenDialog(const THolder<IScreen>& asker, const char* key) {
    manager->CreateScreenInScene(CScreenAbstract::kConfirmScreenName,
                                 CScreenAbstract::kConfirmLayout, asker->GetScene(), key);
    return manager->GetTopScreen();
  }
  static bool Visible(const THolder<IScreen>& screen, const std::string& element) {
    const THolder<IDrawable> drawable = screen->GetAnimation()->FindObject(element);
    // An element the layout lacks counts as hidden, so a false result alone does not prove that
    // the element exists.
    return drawable && drawable->IsVisible();
  }

  Handler<THolder<IScreen>> finished;
  Journal results;
};

TEST_F(ConfirmScreen, OpensOverTheAskersSceneShowsItsPhrasesAndEnterAnswersYes) {
  const THolder<IScreen> asker = OpenAsker();
  Press(GK_ESCAPE);
  Frames(1);
  const THolder<IScreen> dialog = manager->GetTopScreen();
  ASSERT_EQ(dialog->GetName(), "confirm_screen");
  EXPECT_EQ(dialog->GetScene().Get(), asker->GetScene().Get());
  EXPECT_EQ(TextOf(dialog->GetAnimation(), "_phrase_1"), "Leave the game?");
  EXPECT_EQ(TextOf(dialog->GetAnimation(), "_phrase_3"), "Unsaved progress is lost.");
  EXPECT_TRUE(Visible(dialog, "_phrase_1"));
  EXPECT_FALSE(Visible(dialog, "_phrase_2")) << "no text for 02";
  EXPECT_TRUE(Visible(dialog, "_phrase_3"));

  Press(GK_ENTER);  // during the show phase: held for the first idle frame
  // The limit of 40 frames lets the test fail instead of looping forever if the dialog never
  // closes.
  for (int i = 0; i < 40 && manager->GetScreen("confirm_screen"); ++i) Frames(1);
  EXPECT_FALSE(manager->GetScreen("confirm_screen")) << "the answer destroyed the dialog";
  // MakeLayout gives the asker a single object, "face", so a count of 1 means that destroying the
  // dialog took nothing from the asker.
  EXPECT_EQ(asker->GetAnimation()->GetObjectCount(), 1) << "the asker's layout stays in the scene";
  for (int i = 0; i < 40 && results.size() < 2; ++i) Frames(1);
  EXPECT_EQ(results, (Journal{"confirm_screen:yes", "asker:quit"}));
  // The asker's "quit" is missing here although it stands in results: after a confirmed key
  // command the asker finishes without a command event of its own.
  EXPECT_EQ(commands, (Journal{"confirm_screen:yes"}));
}

TEST_F(ConfirmScreen, EscapeAnswersNoAndAKeyWithoutTextsHidesEveryPhrase) {
  const THolder<IScreen> asker = OpenAsker();
  const THolder<IScreen> dialog = OpenDialog(asker, "confirm_nothing_here");
  for (const char* element : {"_phrase_1", "_phrase_2", "_phrase_3"})
    EXPECT_FALSE(Visible(dialog, element));
  // The manager opened this dialog, not the asker's key command, so the test itself connects the
  // asker to the answer.
  AddDelegate(dialog->GetClosedEvent(), CreateDelegate(static_cast<CScreenAbstract*>(asker.Get()),
                                                       &CScreenAbstract::OnConfirmClosed));
  Frames(10);
  // The asker has an Escape record too, but frames reach only the top screen, so the dialog takes
  // this press.
  Press(GK_ESCAPE);
  Frames(20);
  EXPECT_EQ(results, (Journal{"confirm_screen:no"}));
  EXPECT_EQ(manager->GetTopScreen().Get(), asker.Get());
  EXPECT_EQ(asker->GetExitCommand(), "");
}

TEST_F(ConfirmScreen, ANullKeyCountsAsTheEmptyOneAndLongKeysAreUsedWhole) {
  tools::TextTableWriter texts;
  // 8 + 60 characters, 71 with the "_02" suffix; a key cut short on the way would miss the text
  // added below.
  const std::string longKey = "confirm_" + std::string(60, 'k');
  texts.Add("_02", u"empty key");
  texts.Add(longKey + "_02", u"long key");
  HGENS::GetTextTable().LoadFromMemory(texts.Bytes().data(), texts.Bytes().size());
  const THolder<IScreen> asker = OpenAsker();
  const THolder<IScreen> bare = OpenDialog(asker, nullptr);
  EXPECT_EQ(TextOf(bare->GetAnimation(), "_phrase_2"), "empty key");
  // Both dialogs use the same screen name, so the first is removed before the second is opened.
  manager->DestroyScreen("confirm_screen");
  const THolder<IScreen> dialog = OpenDialog(asker, longKey.c_str());
  EXPECT_EQ(TextOf(dialog->GetAnimation(), "_phrase_2"), "long key");
}

TEST_F(ConfirmScreen, HoveringAndClickingTheButtonsPlayTheirSoundsAndShowTheHint) {
  UseSounds();
  const THolder<IScreen> asker = OpenAsker();
  const THolder<IScreen> dialog = OpenDialog(asker, "confirm_quit");
  // Starting at -1 makes the expectations fail if the callback never reaches the frames it
  // samples.
  int overAfterHover = -1, clicksAfterClick = -1;
  std::string hint;
  // The point 340, 320 is the middle of the "yes" button, which spans 300 to 380 by 300 to 340.
  Run("20 mouse 340 320\n22 button down 1\n24 button up 1\n", 26, [&](long frame) {
    if (frame == 20) {
      overAfterHover = SoundCount("mouse_over");
      hint = TextOf(dialog->GetAnimation(), "_hint");
    }
    if (frame == 24) clicksAfterClick = SoundCount("click_menu");
  });
  EXPECT_EQ(overAfterHover, 1);
  EXPECT_EQ(hint, "Leave now");
  EXPECT_EQ(clicksAfterClick, 1);
  EXPECT_EQ(dialog->GetExitCommand(), "yes");
}

TEST_F(ConfirmScreen, WithoutItsLayoutTheDialogAnswersYesAtItsFirstIdleFrame) {
  const THolder<IScreen> asker = OpenAsker();
  manager->CreateScreenInScene(CScreenAbstract::kConfirmScreenName, "main_menu.missing",
                               asker->GetScene(), "confirm_quit");
  const THolder<IScreen> dialog = manager->GetTopScreen();
  ASSERT_EQ(dialog->GetName(), "confirm_screen");
  EXPECT_TRUE(dialog->Update(16.0f)) << "the show phase passes first";
  // Update returns false once the screen has ended, here at the second call, without any key or
  // click.
  EXPECT_FALSE(dialog->Update(16.0f));
  EXPECT_EQ(dialog->GetExitCommand(), "yes");
  EXPECT_TRUE(commands.empty()) << "answered without the command event";
  EXPECT_NE(engine.logText().find("Screen \"confirm_screen\" has no layout: answered \"yes\""),
            std::string::npos);
}

}  // namespace
