// The comic: pages turned by a key once a page and its pause are over, the
// prompt meanwhile, a comic seen before, the comic of the current chapter,
// the first chapter's two tutorials, and what is recorded as seen.
#include "game/screens/comics_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/screens/tutorial_screen.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

// A page plays for two frames and stops in the third (as the show part);
// its pause is 1000 ms, eight frames.
constexpr float kPageMs = 250.0f;

class ComicsScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Register(CComicsScreen::kScreenName, &CComicsScreen::Create);
    DefineLayout(CComicsScreen::kPrompt);
  }
  // "comics.<name>" with "_show", "_hide", `pages` page parts and the two
  // texts of the player's name. A comic has no "_idle": the idle phase must
  // not take over the page that plays.
  Layout& DefineComic(const std::string& name, int pages) {
    Layout& layout = DefineLayout("comics." + name, false);
    layout.Part("_show", 0.0f, kShowEnd).Part("_hide", kIdleEnd, kHideEnd);
    for (int page = 1; page <= pages; ++page) {
      const float start = 1000.0f * static_cast<float>(page);
      layout.Part("_part_" + std::to_string(page), start, start + kPageMs);
    }
    AddTexts(layout, {"_item_text", "_item_text_2"});
    return layout;
  }
  CComicsScreen* Comic() { return ScreenAs<CComicsScreen>(CComicsScreen::kScreenName); }
  bool PromptVisible() {
    const CComicsScreen* comic = Comic();
    return comic && comic->GetPrompt() && comic->GetPrompt()->IsVisible();
  }
  // Space pressed and released in frames `down` and `down` + 1.
  static std::string Presses(const std::vector<int>& downs) {
    std::string script;
    for (int down : downs) {
      script += std::to_string(down) + " keydown 0x20\n" + std::to_string(down + 1) + " keyup 0x20\n";
    }
    return script;
  }
  static std::vector<std::string>& Seen() { return GetCurrentPlayer().shownComics; }
};

TEST_F(ComicsScreenTest, PagesTurnOnlyOnceAPageAndItsPauseAreOverThenTheComicLeaves) {
  UseStub("TestScreen");
  ShowOnFinish("ok", "TestScreen");
  DefineComic("three", 3);
  Open(CComicsScreen::kScreenName, "comics.three");
  const long f = LastFrame();
  // Space in every odd frame up to 39: only the presses after a pause
  // count (a page stops in its third frame, the worker sees it in the
  // fourth, the pause takes eight more).
  std::vector<int> downs;
  for (int down = 1; down <= 39; down += 2) downs.push_back(down);
  std::vector<long> prompted;
  Run(Presses(downs), 44, [&](long n) {
    if (n < 39 && PromptVisible()) prompted.push_back(n);
  });
  // Page 1 starts with the screen, and the show part takes it over.
  EXPECT_THAT(PartsOf("three"),
              ElementsAre(At(f, 0) + " _part_1", At(f, 0) + " _show", At(f, 15) + " _part_2",
                          At(f, 27) + " _part_3", At(f, 39) + " _hide"));
  EXPECT_THAT(Commands(), ElementsAre(At(f, 39) + " ComicsScreen ok"));
  // The prompt shows only between a pause's end and the next press.
  EXPECT_THAT(prompted, ElementsAre(13, 14, 26, 38));
  EXPECT_EQ(TopName(), "TestScreen");
  EXPECT_THAT(Seen(), ElementsAre("comics.three"));
}

TEST_F(ComicsScreenTest, AComicSeenBeforeLeavesHiddenWithoutTurningAPage) {
  UseStub("TestScreen");
  ShowOnFinish("ok", "TestScreen");
  DefineComic("three", 3);
  Seen().push_back("comics.three");
  Open(CComicsScreen::kScreenName, "comics.three");
  EXPECT_FALSE(Comic()->GetAnimation()->IsVisible());
  const long f = LastFrame();
  Run("", 10);
  // Issued in Init (the flow sees it at once) and again at the first idle
  // update, which leaves.
  EXPECT_THAT(Commands(),
              ElementsAre(At(f, 0) + " ComicsScreen ok", At(f, 5) + " ComicsScreen ok"));
  EXPECT_THAT(PartsOf("three"), ElementsAre(At(f, 0) + " _part_1", At(f, 0) + " _show",
                                            At(f, 5) + " _hide"));
  EXPECT_EQ(TopName(), "TestScreen");
  EXPECT_THAT(Seen(), ElementsAre("comics.three")) << "not recorded twice";
}

TEST_F(ComicsScreenTest, AnEmptyLayoutNameTakesTheChapterComicChapterZeroBeingOne) {
  DefineComic("Stage1", 2);
  DefineComic("Stage3", 2);
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 0.0f;
  const struct {
    float chapter, after;
    const char* key;
  } cases[] = {{0.0f, 1.0f, "comics.Stage1"}, {3.0f, 3.0f, "comics.Stage3"}};
  for (const auto& c : cases) {
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = c.chapter;
    Open(CComicsScreen::kScreenName, "");
    EXPECT_EQ(Comic()->GetComicKey(), c.key);
    EXPECT_TRUE(Comic()->GetAnimation()) << "the layout was found";
    EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_CHAPTER), c.after);
    Manager().DestroyAllScreens();
  }
  EXPECT_THAT(Seen(), ElementsAre("comics.Stage1", "comics.Stage3"));
}

TEST_F(ComicsScreenTest, TheFirstComicShowsItsTwoTutorialsAfterItsFirstPage) {
  Register(CTutorialScreen::kScreenName, &CTutorialScreen::Create);
  Layout& tutorial = DefineLayout(CTutorialScreen::kPlainLayout);
  AddTexts(tutorial, {"_title", "_text", "_extra"});
  AddButton(tutorial, "Tutorial", "next", 600.0f, 500.0f);
  AddButton(tutorial, "Tutorial", "ok", 600.0f, 500.0f);
  DefineComic("Stage1", 3);
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
  const struct {
    bool kitchenShown;
    Lines pages;
  } cases[] = {{false, {"kitchen", "sort_newspaper_2"}}, {true, {"sort_newspaper_2"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages.size());
    GetCurrentPlayer().shownTutorials.clear();
    if (c.kitchenShown) GetCurrentPlayer().shownTutorials.push_back("kitchen");
    ClearLogs();
    Open(CComicsScreen::kScreenName, "comics.Stage1");
    const long f = LastFrame();
    Lines queued;
    // Page 1 and its pause end in frame 13; the tutorial opens in the next
    // idle update.
    Run("", 14, [&](long n) {
      if (n == 13) EXPECT_EQ(TopName(), CComicsScreen::kScreenName);
    });
    EXPECT_EQ(TopName(), CTutorialScreen::kScreenName);
    for (const CTutorialMessage& message : g_TutorialQueue) queued.push_back(message.key);
    EXPECT_EQ(queued, c.pages) << "one tutorial screen, a page each";
    EXPECT_FALSE(PromptVisible());
    // Space while the tutorial is on top turns no page.
    Run(Presses({1, 3}), 5);
    EXPECT_EQ(TopName(), CTutorialScreen::kScreenName);
    // Enter through the pages; the comic comes back without its show part
    // and with its prompt.
    std::string enters;
    for (size_t page = 0; page < c.pages.size(); ++page) {
      enters += std::to_string(1 + 2 * page) + " keydown 0x0D\n" + std::to_string(2 + 2 * page) +
                " keyup 0x0D\n";
    }
    Run(enters, 8);
    EXPECT_EQ(TopName(), CComicsScreen::kScreenName);
    EXPECT_TRUE(PromptVisible());
    Lines expected = c.kitchenShown ? Lines{"kitchen"} : Lines{};
    expected.insert(expected.end(), c.pages.begin(), c.pages.end());
    EXPECT_EQ(GetCurrentPlayer().shownTutorials, expected);
    // Page 2: the prompt hides while it plays and returns after its pause.
    const long back = LastFrame();
    std::vector<long> prompted;
    Run(Presses({1}), 14, [&](long n) {
      if (PromptVisible()) prompted.push_back(n);
    });
    EXPECT_THAT(PartsOf("Stage1"),
                ElementsAre(At(f, 0) + " _part_1", At(f, 0) + " _show", At(back, 1) + " _part_2"));
    EXPECT_THAT(prompted, ElementsAre(13, 14));
    Manager().DestroyAllScreens();
    Seen().clear();
  }
}

TEST_F(ComicsScreenTest, TheComicIsRecordedAsSeenWhenItGoesWhateverEndedIt) {
  DefineComic("two", 2);
  Open(CComicsScreen::kScreenName, "comics.two");
  Frames(3);
  EXPECT_THAT(Seen(), IsEmpty());
  Manager().DestroyAllScreens();
  EXPECT_THAT(Seen(), ElementsAre("comics.two"));
}

TEST_F(ComicsScreenTest, WithoutItsLayoutTheComicWaitsForAKeyWithItsPromptAndLeaves) {
  UseStub("TestScreen");
  ShowOnFinish("ok", "TestScreen");
  Open(CComicsScreen::kScreenName, "comics.no_such_comic");
  const long f = LastFrame();
  Run(Presses({5}), 8, [&](long n) {
    if (n == 3) EXPECT_TRUE(PromptVisible());
  });
  EXPECT_THAT(Commands(),
              ElementsAre(At(f, 0) + " ComicsScreen ok", At(f, 5) + " ComicsScreen ok"));
  EXPECT_EQ(TopName(), "TestScreen");
}

}  // namespace
