/*
 * Exercises the two pieces of text shown over the sort field: the tooltip of a hovered object and
 * the message over a found one. A hover calls PlaceAt first, which picks a corner layout for the
 * point and puts a new animation in the scene, and then SetObject, which writes the texts, fits
 * the frame or hides the tooltip. The message is positioned, shown and then updated until its hide
 * part has ended. The fixtures define small layouts of known size, so that scales and positions
 * can be worked out by hand.
 */
#include "game/modes/sort/tooltip.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/modes/sort/sort_fixture.h"

namespace {

using namespace sorttest;
using controltest::PartOf;
using playtest::ExpectNear;
using Point = TPoint<float>;

// The name tells on which side of the point the tooltip lies: right_bottom extends to the right
// and down, so it serves points in the upper left of the screen.
const std::vector<std::string> kCorners = {
    "interface.tooltip_left_top", "interface.tooltip_right_top", "interface.tooltip_left_bottom",
    "interface.tooltip_right_bottom"};

// Each corner layout: a 120 x 40 body, the three texts and the frame host
// "_ramka" holding a 60 x 20 frame.
class SortToolTipTest : public SortTest {
 protected:
  void SetUp() override {
    SortTest::SetUp();
    DefineSprite("frame", 60, 20);
    for (const std::string& corner : kCorners) DefineCorner(corner, "test.frame");
    Library("vase", 5.0f, 20.0f, "glue");
    // Starts with a layout of its own, which the first PlaceAt replaces.
    tip = CSortToolTip::Create("interface.tooltip_left_top", THolder<IScene>(scene.Get()));
  }
  void DefineCorner(const std::string& path, const std::string& frame) {
    THolder<HGENS::CAnimationData> layout = DefineSpriteAt(path, 120, 40);
    for (const char* text : {"_text_name", "_text_price", "_text_message"}) AddText(*layout, text);
    AddHost(*layout, "_ramka", 0.0f, 0.0f, frame);
  }
  // Returns a marker for a text the layout lacks, so that a missing text is not mistaken for an
  // empty one.
  std::u16string Text(const char* name) const {
    const char16_t* text = tip->GetAnimation()->GetText(name);
    return text ? text : u"(none)";
  }
  // Gives the animation inside the "_ramka" host, or null when the layout has no such host.
  IAnimationPtr Frame() const {
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> host(
        tip->GetAnimation()->FindObject("_ramka"));
    return host ? host->GetSubstAnimation(0) : IAnimationPtr();
  }
  // The tooltip layouts in the scene: all of them, or the visible ones.
  size_t Layouts(bool visibleOnly) const {
    size_t count = 0;
    for (const auto& animation : scene->GetAnimations()) {
      const std::string name = animation->GetName() ? animation->GetName() : "";
      // A match at position 0 is a prefix test. Animation names lack the "interface." part of the
      // path.
      if (name.rfind("tooltip_", 0) == 0 && (!visibleOnly || animation->IsVisible())) ++count;
    }
    return count;
  }

  THolder<CSortToolTip> tip;
};

struct CornerCase {
  Point at;
  const char* layout;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.at.x << "," << c.at.y; }

class ToolTipCornerTest : public SortToolTipTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(ToolTipCornerTest, PicksTheVariantThatStaysOnTheScreen) {
  const CornerCase& c = GetParam();
  tip->PlaceAt(c.at.x, c.at.y);
  const IAnimationPtr layout = tip->GetAnimation();
  ASSERT_TRUE(layout);
  EXPECT_EQ("interface." + std::string(layout->GetName()), c.layout);
  ExpectNear(layout->GetPosition(), c.at);
  EXPECT_TRUE(layout->IsVisible());
  EXPECT_TRUE(tip->IsShown());
  EXPECT_EQ(PartOf(layout), "_show");
}

// The choice splits at x = 400 and y = 300, and the middle belongs to the right and lower halves:
// (400, 300) gives left_top, while (399, 299), one pixel less each way, gives right_bottom.
INSTANTIATE_TEST_SUITE_P(Corner, ToolTipCornerTest,
                         testing::Values(CornerCase{{100, 100}, "interface.tooltip_right_bottom"},
                                         CornerCase{{700, 500}, "interface.tooltip_left_top"},
                                         CornerCase{{400, 300}, "interface.tooltip_left_top"},
                                         CornerCase{{700, 100}, "interface.tooltip_left_bottom"},
                                         CornerCase{{100, 500}, "interface.tooltip_right_top"},
                                         CornerCase{{399, 299}, "interface.tooltip_right_bottom"}));

TEST_F(SortToolTipTest, ShowsTheNamePriceAndDescriptionOfAnObject) {
  const CSortObjectHolder vase = Item("vase");
  tip->PlaceAt(100.0f, 100.0f);
  tip->SetObject(vase);
  EXPECT_TRUE(tip->IsShown());
  EXPECT_TRUE(tip->GetAnimation()->IsVisible());
  EXPECT_EQ(Text("_text_name"), u"vase");
  // The range comes from the 5 and 20 in the library entry. Once the vase is repaired, only the
  // upper value is left.
  EXPECT_EQ(Text("_text_price"), u"$5-20");
  EXPECT_EQ(Text("_text_message"), u"about vase ");
}

TEST_F(SortToolTipTest, ARepairedObjectShowsABlankMessageAndItsRepairedValue) {
  const CSortObjectHolder vase = Item("vase");
  vase->SetRepaired(true);
  tip->PlaceAt(100.0f, 100.0f);
  tip->SetObject(vase);
  EXPECT_EQ(Text("_text_price"), u"$20");
  // The blank is one space, not an empty string.
  EXPECT_EQ(Text("_text_message"), u" ");
}

// Two ways to have nothing to show: a library entry whose display name is "none", and an object
// without an entry. PlaceAt shows the tooltip again before each, so the hiding is really the work
// of SetObject.
TEST_F(SortToolTipTest, NoneOrNoRecordHidesAShownTooltip) {
  Library("hidden", 1.0f).displayName = u"none";
  const CSortObjectHolder hidden = Item("hidden");
  const CSortObjectHolder stranger = Item("stranger");
  for (const CSortObjectHolder& object : {hidden, stranger}) {
    tip->PlaceAt(100.0f, 100.0f);
    ASSERT_TRUE(tip->IsShown());
    tip->SetObject(object);
    EXPECT_FALSE(tip->IsShown());
    EXPECT_FALSE(tip->GetAnimation()->IsVisible());
    EXPECT_EQ(Text("_text_name"), u"") << "nothing written";
  }
}

// Only the width is stretched: 120 + 30 = 150 px over a 60 px frame gives 2.5, and the vertical
// scale stays 1.
TEST_F(SortToolTipTest, TheFrameSpansTheTextBlockAndThirtyPixels) {
  tip->PlaceAt(100.0f, 100.0f);
  tip->SetObject(Item("vase"));
  // The layout spans 120 px (the frame lies inside it): 150 over 60.
  ExpectNear(Frame()->GetScale(), Point(2.5f, 1.0f));
}

TEST_F(SortToolTipTest, AFrameOfWidthZeroOrNoFrameKeepsItsScale) {
  Define("empty");  // an animation without drawables: its rectangle is empty
  // The layout is redefined before PlaceAt because that call builds the animation; one already in
  // the scene would keep the old frame. An empty frame has width zero, so dividing by it must be
  // avoided.
  DefineCorner("interface.tooltip_right_bottom", "test.empty");
  tip->PlaceAt(100.0f, 100.0f);
  tip->SetObject(Item("vase"));
  ExpectNear(Frame()->GetScale(), Point(1.0f, 1.0f));
  EXPECT_TRUE(tip->IsShown());

  DefineSpriteAt("interface.tooltip_right_bottom", 120, 40);  // no "_ramka" at all
  tip->PlaceAt(100.0f, 100.0f);
  // FitFrame is called directly to show that it copes with a layout without a host.
  tip->FitFrame(150.0f);
  EXPECT_FALSE(Frame());
}

TEST_F(SortToolTipTest, EveryHoverReplacesTheLayoutAndOnlyTheNewOneIsOnScreen) {
  const CSortObjectHolder vase = Item("vase");
  const Point corners[] = {{100, 100}, {700, 500}, {700, 100}, {100, 500}};
  for (int hover = 0; hover < 50; ++hover) {
    const Point at = corners[hover % 4];
    tip->PlaceAt(at.x, at.y);
    tip->SetObject(vase);
  }
  EXPECT_EQ(Layouts(false), 1u) << "the tooltip made at creation is gone too";
  EXPECT_EQ(Layouts(true), 1u);
  // The last hover is number 49, and 49 % 4 = 1 selects (700, 500), hence left_top.
  EXPECT_EQ(tip->GetAnimation()->GetName(), std::string("tooltip_left_top"));
}

TEST_F(SortToolTipTest, ShowChangesOnlyWhatDiffers) {
  tip->PlaceAt(100.0f, 100.0f);
  // The idle part serves as a marker: if Show(true) restarted a tooltip already on screen, the
  // part would change back to "_show".
  tip->GetAnimation()->Play("_idle", 1, false);
  tip->Show(true);
  EXPECT_EQ(PartOf(tip->GetAnimation()), "_idle") << "already shown";
  tip->Show(false);
  EXPECT_FALSE(tip->GetAnimation()->IsVisible());
  tip->Show(true);
  EXPECT_TRUE(tip->GetAnimation()->IsVisible());
  EXPECT_EQ(PartOf(tip->GetAnimation()), "_show");
}

// --- The message over a found object ---

constexpr float kShowDownStart = 5000.0f;
// The start times lie far from each other, so a test can tell from the start time alone which part
// is playing. Both parts last 50: 5000 to 5050 and 5100 to 5150.
constexpr float kHideDownStart = 5100.0f;

// A 200 px wide layout with the two texts and the "_d" parts.
class AnimMessageTest : public SortTest {
 protected:
  void SetUp() override {
    SortTest::SetUp();
    THolder<HGENS::CAnimationData> layout = DefineSpriteAt("interface.found", 200, 20);
    AddText(*layout, "_text");
    AddText(*layout, "_text2");
    layout->AddNamedPart(THolder<INamedPart>(
        new HGENS::CNamedPart("_show_d", kShowDownStart, kShowDownStart + 50.0f, 1)));
    layout->AddNamedPart(THolder<INamedPart>(
        new HGENS::CNamedPart("_hide_d", kHideDownStart, kHideDownStart + 50.0f, 1)));
    message = CAnimMessage::Create("interface.found", THolder<IScene>(scene.Get()));
  }
  IAnimationPtr Layout() const { return message->GetAnimation(); }

  THolder<CAnimMessage> message;
};

TEST_F(AnimMessageTest, StartsHiddenAndWritesBothTexts) {
  EXPECT_FALSE(Layout()->IsVisible());
  EXPECT_FALSE(message->IsShowing());
  message->SetText(u"vase");
  EXPECT_EQ(std::u16string(Layout()->GetText("_text")), u"vase");
  EXPECT_EQ(std::u16string(Layout()->GetText("_text2")), u"vase");
}

// y = 300 still counts as the upper half and selects the "_d" parts; from 301 on the suffix is
// empty and the plain "_show" plays.
TEST_F(AnimMessageTest, TheUpperHalfAndTheMiddleShowTheMessageBelowThePoint) {
  message->SetPosition(100.0f, 300.0f);
  EXPECT_EQ(message->GetVariant(), "_d");
  message->Show();
  EXPECT_TRUE(Layout()->IsVisible());
  EXPECT_FLOAT_EQ(Layout()->GetStartTime(), kShowDownStart);
  message->SetPosition(100.0f, 301.0f);
  EXPECT_EQ(message->GetVariant(), "");
  message->Show();
  EXPECT_EQ(PartOf(Layout()), "_show");
}

TEST_F(AnimMessageTest, AMessagePassingTheRightEdgeEndsThere) {
  Layout()->Update(0.0f);  // measured as after a frame
  message->SetPosition(750.0f, 400.0f);
  // Half of the 200 px width is 100, so a centre at 700 puts the right edge at 800. The left side
  // has no such limit: x = 10 stays as given although the layout then starts at -90.
  ExpectNear(Layout()->GetPosition(), Point(700.0f, 400.0f));
  message->SetPosition(10.0f, 400.0f);
  ExpectNear(Layout()->GetPosition(), Point(10.0f, 400.0f));
}

TEST_F(AnimMessageTest, TheHidePartStartsOnceAfterTheShowPart) {
  message->SetPosition(750.0f, 100.0f);
  message->Show();
  std::vector<float> starts;
  // Thirty updates of 10 make 300, well beyond the 100 that the show and hide parts take together.
  // A part that started again would add a third entry to the list.
  for (int frame = 0; frame < 30; ++frame) {
    message->Update(10.0f);
    if (starts.empty() || starts.back() != Layout()->GetStartTime()) {
      starts.push_back(Layout()->GetStartTime());
    }
    // The position is checked after each update, because the shift from 750 to 700 has to hold
    // while the parts change.
    ExpectNear(Layout()->GetPosition(), Point(700.0f, 100.0f));
  }
  EXPECT_EQ(starts, (std::vector<float>{kShowDownStart, kHideDownStart}));
  EXPECT_FALSE(message->IsShowing());
  EXPECT_TRUE(Layout()->IsStopped()) << "the hide part played once and ended";
}

TEST_F(AnimMessageTest, TheLayoutStaysInTheSceneAfterTheMessage) {
  message->Show();
  // Dropping the message releases its own hold on the layout but does not remove the animation
  // from the scene.
  message.Reset();
  EXPECT_EQ(CountInScene("found"), 1u);
}

TEST_F(AnimMessageTest, WithoutALayoutTheMessageCountsAsStopped) {
  const THolder<CAnimMessage> missing =
      CAnimMessage::Create("interface.missing", THolder<IScene>(scene.Get()));
  missing->SetPosition(10.0f, 10.0f);
  missing->Show();
  // Show raises the flag even without a layout. The next Update treats the missing animation as
  // stopped and clears the flag, so code waiting for the message to end is not left waiting.
  EXPECT_TRUE(missing->IsShowing());
  missing->Update(10.0f);
  EXPECT_FALSE(missing->IsShowing());
}

}  // namespace
