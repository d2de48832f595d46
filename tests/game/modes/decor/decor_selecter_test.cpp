/*
 * Runs the item carousel through its life in a headless scene: opening, sliding by its arrows,
 * choosing an item and closing. Fill loads a level and prices, creates the carousel and adds the
 * items, and a test then advances it with Step, either in a plain loop or from a frame callback of
 * Run when scripted mouse input is needed. As a step of kDt moves things by a fixed 14 pixels, the
 * tests can name the exact update in which something lands. Choices arrive in a sink.
 */
#include "game/modes/decor/decor_selecter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/modes/decor/decor_selecter_states.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

using playtest::kStep;

struct ChosenSink {
  std::vector<std::string> names;
  void OnChosen(CDecorItemHolder item) { names.push_back(item ? item->GetName() : "(none)"); }
};

// On the fixture's carousel layout: a pitch of 50.
class DecorSelecterTest : public DecorTest {
 protected:
  // A slide by a pitch of 50 takes four steps: 14, 14, 14 and the remaining 8.
  static constexpr float kDt = 20.0f;  // 14 pixels a step

  void SetUp() override {
    DecorTest::SetUp();
    layout = CarouselLayout();
  }
  void TearDown() override {
    carousel.Reset();
    DecorTest::TearDown();
  }
  // A carousel of `prices.size()` items of 20 x 20 pixels.
  void Fill(const std::vector<float>& prices) {
    std::vector<CLevelObjectRecord> objects;
    std::vector<Piece> pieces;
    for (size_t i = 0; i < prices.size(); ++i) {
      const std::string name = "item" + std::to_string(i);
      DefineSprite(name, 20, 20);
      objects.push_back(Object(name));
      Piece piece{name};
      piece.price = prices[i];
      pieces.push_back(piece);
    }
    LoadLevel(Room(objects));
    LoadPieces(pieces);
    carousel = CDecorSelecter::Create(kButtonPath, kArrowPath, layout);
    AddDelegate(carousel->GetItemChosenEvent(), CreateDelegate(&chosen, &ChosenSink::OnChosen));
    for (size_t i = 0; i < prices.size(); ++i) carousel->AddItem(Item(i));
  }
  void Step(float dt = kDt) { CarouselFrame(*carousel, dt); }
  int StateId() const { return carousel->GetState()->GetId(); }
  // Opens and runs until the page has risen and faded in, and once more
  // for the Idle state to switch the arrows.
  void OpenFully() {
    // The limit of 100 steps turns an opening that does not end into a failure instead of a hang.
    // An empty carousel stays in the opening state, so this helper needs at least one item.
    carousel->Open();
    for (int i = 0; i < 100 && StateId() != DSS_IDLE; ++i) Step();
    ASSERT_EQ(StateId(), DSS_IDLE);
    Step();
  }
  std::vector<int> ButtonXs() const {
    std::vector<int> xs;
    for (const CCustomButtonHolder& button : carousel->GetButtons()) {
      xs.push_back(static_cast<int>(button->GetVisual()->GetPosition().x));
    }
    return xs;
  }
  std::vector<bool> Enabled() const {
    std::vector<bool> enabled;
    for (const CCustomButtonHolder& button : carousel->GetButtons()) {
      enabled.push_back(button->IsEnabled());
    }
    return enabled;
  }
  static std::vector<int> Row(int from, int count) {
    std::vector<int> xs;
    for (int i = 0; i < count; ++i) xs.push_back(from + 50 * i);
    return xs;
  }

  IAnimationPtr layout;
  CDecorSelecterHolder carousel;
  ChosenSink chosen;
};

TEST_F(DecorSelecterTest, AShortRowIsCentredAndItsItemsRiseOneAfterAnotherWithATick) {
  UseSoundSpy({"tick"});
  Fill({10, 20, 30, 40});
  EXPECT_EQ(carousel->GetPitch(), 50);
  EXPECT_EQ(StateId(), DSS_IDLE);
  // Added hidden and disabled, above their parked buttons.
  for (const CCustomButtonHolder& button : carousel->GetButtons()) {
    EXPECT_FALSE(button->GetVisual()->IsVisible());
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(button->GetVisual()->GetLayer(), 100);
  }
  // Layers run from buttons at 100 over items at 122 to arrows at 200, so an arrow covers an item
  // that slides under it.
  EXPECT_EQ(carousel->GetItems()[0]->GetLayer(), 122);
  EXPECT_EQ(carousel->GetNextArrow()->GetVisual()->GetLayer(), 200);
  EXPECT_EQ(carousel->GetPrevArrow()->GetVisual()->GetScale(), (TPoint<float>(-1.0f, 1.0f)));

  carousel->Open();
  EXPECT_TRUE(carousel->IsOpen());
  // The row is centred on 400: 400 - 3 * 50 / 2 = 325.
  EXPECT_EQ(ButtonXs(), Row(325, 4));
  std::vector<int> ys;
  for (int i = 0; i < 4; ++i) ys.push_back(carousel->GetButtonY(i));
  // Each button starts 50 below the one before, which makes the items arrive one by one at 520.
  EXPECT_EQ(ys, (std::vector<int>{600, 650, 700, 750}));
  // Items stand 4 pixels above their buttons.
  EXPECT_EQ(carousel->GetItems()[2]->GetPosition(), TPoint<int>(425, 696));

  std::vector<size_t> ticks;
  int steps = 0;
  Run("", 40, [&](long) {
    // Steps stop once the carousel is idle, so the count is that of the opening alone, and
    // ticks[n] holds the sounds after step n + 1.
    if (StateId() == DSS_IDLE) return;
    Step();
    ++steps;
    ticks.push_back(SoundsStarted());
  });
  // The items land in updates 6, 10, 13 and 17 (14 pixels each).
  EXPECT_EQ(steps, 17);
  EXPECT_EQ(ticks[4], 0u);
  EXPECT_EQ(ticks[5], 1u);
  EXPECT_EQ(ticks[9], 2u);
  EXPECT_EQ(ticks[12], 3u);
  EXPECT_EQ(ticks[16], 4u);
  EXPECT_EQ(ButtonXs(), Row(325, 4));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(carousel->GetButtonY(i), 520);
  EXPECT_EQ(Enabled(), (std::vector<bool>(4, true)));
  EXPECT_FALSE(carousel->GetNextArrow()->GetVisual()->IsVisible());
  EXPECT_FALSE(carousel->GetPrevArrow()->GetVisual()->IsVisible());

  // Closing sinks the page and hides it.
  carousel->Close();
  EXPECT_FALSE(carousel->IsOpen());
  // The way down is 80 pixels, from 520 to 600, which takes 6 steps of 14.
  for (int i = 0; i < 10 && StateId() == DSS_CLOSE; ++i) Step();
  EXPECT_EQ(StateId(), DSS_IDLE);
  EXPECT_EQ(carousel->GetButtonY(3), 600);
  EXPECT_FALSE(carousel->GetButtons()[3]->GetVisual()->IsVisible());
  EXPECT_FALSE(carousel->GetItems()[3]->GetAnimation()->IsVisible());
  EXPECT_EQ(Enabled(), (std::vector<bool>(4, false)));
  EXPECT_EQ(SoundsStarted(), 4u);
}

// Seven items are a full page. They start at 150, not at the 250 that centring them on 400 would
// give.
TEST_F(DecorSelecterTest, AFullPageStartsAtTheRowOriginWithoutArrows) {
  Fill(std::vector<float>(7, 5.0f));
  OpenFully();
  EXPECT_EQ(ButtonXs(), Row(150, 7));
  EXPECT_FALSE(carousel->GetNextArrow()->GetVisual()->IsVisible());
  EXPECT_EQ(Enabled(), (std::vector<bool>(7, true)));
}

// With ten items and seven to a page the first index can reach 10 - 7 = 3, so the fourth click
// moves nothing.
TEST_F(DecorSelecterTest, TheNextArrowSlidesTheRowAPitchAtAStepUntilTheLastPage) {
  Fill(std::vector<float>(10, 5.0f));
  OpenFully();
  EXPECT_TRUE(carousel->GetNextArrow()->GetVisual()->IsVisible());
  EXPECT_FALSE(carousel->GetPrevArrow()->IsEnabled());
  EXPECT_TRUE(carousel->GetNextArrow()->IsEnabled());
  EXPECT_EQ(Enabled(),
            (std::vector<bool>{true, true, true, true, true, true, true, false, false, false}));
  // Over the next arrow (700, 500)-(720, 520); four clicks, each after the
  // slide before has ended.
  std::map<long, int> rowX;
  std::vector<bool> duringSlide;
  Run("1 mouse 710 510\n"
      "3 button down 1\n4 button up 1\n"
      "10 button down 1\n11 button up 1\n"
      "17 button down 1\n18 button up 1\n"
      "24 button down 1\n25 button up 1\n",
      28, [&](long frame) {
        Step();
        rowX[frame] = carousel->GetRowOrigin().x;
        if (frame == 4) duringSlide = Enabled();
      });
  // The list begins at frame 4, the release of the first click. The later releases fall on frames
  // 11, 18 and 25, and each slide starts in the same frame as its release. The repeated 100s and
  // 50s are the waits between clicks.
  const std::vector<int> expected = {136, 122, 108, 100, 100, 100, 100, 86, 72, 58, 50, 50, 50,
                                     50,  36,  22,  8,   0,   0,   0,   0,  0,  0,  0,  0};
  for (long frame = 4; frame <= 28; ++frame) {
    EXPECT_EQ(rowX[frame], expected[static_cast<size_t>(frame - 4)]) << "frame " << frame;
  }
  // The item coming in on the right is usable while the row slides.
  EXPECT_EQ(duringSlide,
            (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
  EXPECT_EQ(carousel->GetFirst(), 3);
  EXPECT_FALSE(carousel->GetNextArrow()->IsEnabled());
  EXPECT_TRUE(carousel->GetPrevArrow()->IsEnabled());
  // The row has moved three pitches, 150 - 3 * 50 = 0, which puts item 3 at the left end of the
  // page.
  EXPECT_EQ(ButtonXs(), Row(0, 10));
  EXPECT_EQ(Enabled(),
            (std::vector<bool>{false, false, false, true, true, true, true, true, true, true}));
}

// The second release falls on frame 6, with the row at 122. The first slide jumps to its end at
// 100, and the second goes on from there to 50, so no click is lost.
TEST_F(DecorSelecterTest, ASecondClickDuringASlideFinishesTheFirstAtOnce) {
  Fill(std::vector<float>(10, 5.0f));
  OpenFully();
  Run("1 mouse 710 510\n3 button down 1\n4 button up 1\n5 button down 1\n6 button up 1\n", 12,
      [&](long) { Step(); });
  EXPECT_EQ(carousel->GetFirst(), 2);
  EXPECT_EQ(StateId(), DSS_IDLE);
  EXPECT_EQ(carousel->GetRowOrigin().x, 50);
  // And back: the previous arrow at (100, 500), mirrored to (80, 500)-(100, 520).
  Run("13 mouse 90 510\n15 button down 1\n16 button up 1\n", 24, [&](long) { Step(); });
  EXPECT_EQ(carousel->GetFirst(), 1);
  EXPECT_EQ(carousel->GetRowOrigin().x, 100);
}

TEST_F(DecorSelecterTest, TheFirstOpeningFadesInEveryOtherUpdateAndADimmedItemStaysDim) {
  Fill({10, 20, 30, 40});
  // Dimmed before the opening, so the fade passes over the item and must leave its 0.2 alone while
  // its button goes to 1.
  carousel->GetItems()[1]->SetDimmed();
  carousel->Open();
  std::vector<float> opacities;
  for (int i = 0; i < 6; ++i) {
    Step(16.0f);
    opacities.push_back(carousel->GetOpacity());
  }
  // Updates 2, 4 and 6 each add 0.4, and the last stops at 1.0 where the sum would be 1.2.
  const std::vector<float> expected = {0.0f, 0.4f, 0.4f, 0.8f, 0.8f, 1.0f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(opacities[i], expected[i]) << i;
  EXPECT_FLOAT_EQ(carousel->GetItems()[0]->GetAnimation()->GetOpacity(), 1.0f);
  EXPECT_FLOAT_EQ(carousel->GetButtons()[1]->GetVisual()->GetOpacity(), 1.0f);
  EXPECT_FLOAT_EQ(carousel->GetItems()[1]->GetAnimation()->GetOpacity(), 0.2f);
}

TEST_F(DecorSelecterTest, PricesReadAsAStreamWritesThem) {
  Fill({150.0f, 12.5f, 1234567.0f});
  std::vector<std::u16string> texts;
  for (const CCustomButtonHolder& button : carousel->GetButtons()) {
    const char16_t* text = button->GetVisual()->GetText("_text");
    texts.push_back(text ? text : u"(none)");
  }
  // A stream shows six significant digits by default, so 1234567 turns into the exponent form and
  // 150 has no decimals.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"$150", u"$12.5", u"$1.23457e+06"}));
}

TEST_F(DecorSelecterTest, ThePressClicksAndTheReleaseChoosesTheItemOnce) {
  UseSoundSpy({"02 Button click"});
  Fill({10});
  OpenFully();
  const size_t before = SoundsStarted();
  // The one button stands at (400, 520)-(440, 540).
  std::map<long, size_t> sounds;
  std::map<long, size_t> choices;
  Run("1 mouse 410 530\n3 button down 1\n5 button up 1\n", 7, [&](long frame) {
    Step();
    sounds[frame] = SoundsStarted() - before;
    choices[frame] = chosen.names.size();
  });
  // The press on frame 3 sounds, and the release on frame 5 chooses. Holding in frame 4 chooses
  // nothing, and the release adds no second sound.
  EXPECT_EQ(sounds[2], 0u);
  EXPECT_EQ(sounds[3], 1u);
  EXPECT_EQ(choices[4], 0u);
  EXPECT_EQ(choices[5], 1u);
  EXPECT_EQ(sounds[7], 1u);
  EXPECT_EQ(chosen.names, std::vector<std::string>{Path("item0")});
}

TEST_F(DecorSelecterTest, AnEmptyCarouselRunsWithoutArrowsAndAMissingLayoutPointIsLogged) {
  Fill({});
  EXPECT_FALSE(carousel->GetNextArrow());
  EXPECT_FALSE(carousel->GetPrevArrow());
  carousel->Open();
  for (int i = 0; i < 5; ++i) Step();
  // With no item to land, the opening does not finish, and neither does the closing below.
  EXPECT_EQ(StateId(), DSS_OPEN);
  carousel->SetItemsVisible(true);
  carousel->SetItemsOpacity(1.0f);
  carousel->Close();
  Step();
  EXPECT_EQ(StateId(), DSS_CLOSE);
  // The arrows' clicks are guarded too.
  carousel->OnNextClick(CControlHolder(), TPoint<int>(), 0);
  carousel->OnPrevClick(CControlHolder(), TPoint<int>(), 0);
  EXPECT_EQ(carousel->GetFirst(), 0);

  const CDecorSelecterHolder bare = CDecorSelecter::Create(kButtonPath, kArrowPath, {});
  EXPECT_NE(Log().find("Decoration carousel: the layout has no \"_pt_list\""), std::string::npos);
  EXPECT_EQ(bare->GetPitch(), 5);
}

// Category 4 is accepted, 5 is refused with a log entry, and an object without a piece record gets
// -1 as well.
TEST_F(DecorSelecterTest, AnItemWithoutARecordOrOutsideTheCategoriesGoesIntoNoCarousel) {
  for (const char* name : {"sofa", "odd", "nameless"}) DefineSprite(name, 10, 10);
  LoadLevel(Room({Object("sofa"), Object("odd"), Object("nameless")}));
  Piece sofa{"sofa"};
  sofa.category = 4;
  Piece odd{"odd"};
  odd.category = 5;
  LoadPieces({sofa, odd});
  EXPECT_EQ(GetCatalogueCategory(kStage, *Item(0)), 4);
  EXPECT_EQ(GetCatalogueCategory(kStage, *Item(1)), -1);
  EXPECT_NE(Log().find("Decoration level \"Stage1_1\": \"decorate.odd\" has category 5"),
            std::string::npos);
  EXPECT_EQ(GetCatalogueCategory(kStage, *Item(2)), -1);
}

}  // namespace
}  // namespace decortest
