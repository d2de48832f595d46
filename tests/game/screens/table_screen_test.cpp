// The kitchen table: pressing its five objects, the overlays they open,
// "skip" giving way to "continue" with its arrow, and the sparkles scattered
// over each object's shape (driven by a scripted random source).
#include "game/screens/table_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

#include "framework/core/render/particle_object.h"
#include "game/core/game_random.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

constexpr char kLayout[] = "Kitchen_screen.table";

// Where each object's 60 x 60 visual stands, in g_TableObjectNames order.
constexpr float kObjectX[] = {100.0f, 200.0f, 300.0f, 400.0f, 500.0f};
constexpr float kObjectY = 100.0f;

class TableScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Register("TableScreen", &CTableScreen::Create);
    UseStub("TutorialScreen");
    UseStub("WarningScreen");
    DefineSpriteAt(CTableScreen::kArrow, 10, 10);
  }

  // The table with the first `objects` objects of width x height (the others
  // have no visual, so they take no random values), the two leaving buttons
  // and the pause button; a library record for each object unless told
  // otherwise.
  Layout& DefineTable(int width = 60, int height = 60, bool records = true, size_t objects = 5) {
    Layout& layout = DefineLayout(kLayout);
    std::vector<CLibRecord> library;
    for (size_t i = 0; i < objects; ++i) {
      const std::string name = g_TableObjectNames[i];
      AddHosted(layout, "_item_" + name, "Kitchen_screen." + name, kObjectX[i], kObjectY, width,
                height);
      CLibRecord record;
      record.name = CTableButton::kLibraryPrefix + name;
      library.push_back(record);
    }
    if (records) LoadLibrary(library);
    AddButton(layout, "Kitchen_screen", "skip", 600.0f, 500.0f);
    AddButton(layout, "Kitchen_screen", "continue", 600.0f, 500.0f);
    AddButton(layout, "Kitchen_screen", "pause", 700.0f, 20.0f, 60, 30);
    return layout;
  }
  CTableScreen* Table() { return ScreenAs<CTableScreen>("TableScreen"); }
  CTableButton* Object(const std::string& name) {
    return dynamic_cast<CTableButton*>(Table()->GetControl(name).Get());
  }
  bool Shown(const std::string& control) {
    const CControlHolder c = Table()->GetControl(control);
    return c && c->IsVisible();
  }
  // Pointer onto object i in frame n, pressed in n + 1, released in n + 2.
  static std::string Press(size_t i, int n, float dx = 30.0f) {
    return std::to_string(n) + " mouse " + std::to_string(kObjectX[i] + dx) + " " +
           std::to_string(kObjectY + 30.0f) + "\n" + std::to_string(n + 1) + " button down 1\n" +
           std::to_string(n + 2) + " button up 1\n";
  }
  // Presses object i of the idle table and lets the overlay it opened
  // close; the table shows again and is idle afterwards.
  void ViewObject(size_t i) {
    Run(Press(i, 1), 4);
    const std::string overlay = i == 1 ? "TutorialScreen" : "WarningScreen";
    ASSERT_EQ(TopName(), overlay);
    CloseStub(overlay);
    Run("", 2);
    ASSERT_EQ(TopName(), "TableScreen");
    Run("", 4);
  }
};

TEST_F(TableScreenTest, TheFifthObjectViewedBringsContinueAndItsArrow) {
  CScriptedGameRandom random;  // sparkles at offsets 0 (refused), then centres
  DefineTable();
  Open("TableScreen", kLayout);
  Frames(4);
  for (size_t i = 0; i < 4; ++i) ViewObject(i);
  EXPECT_TRUE(Shown("skip"));
  EXPECT_FALSE(Shown("continue"));
  EXPECT_FALSE(Table()->GetArrow());
  EXPECT_THAT(Stubs(), ::testing::Contains(::testing::HasSubstr(
                           "WarningScreen init Kitchen_screen._ring")));

  ViewObject(4);
  EXPECT_FALSE(Shown("skip"));
  EXPECT_TRUE(Shown("continue"));
  const IAnimationPtr arrow = Table()->GetArrow();
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->GetPosition().x, 600.0f);
  EXPECT_EQ(arrow->GetPosition().y, 500.0f);
  EXPECT_FLOAT_EQ(arrow->GetAngle(), std::numbers::pi_v<float> / 2.0f);
  EXPECT_TRUE(arrow->GetScene());

  // The pointer over "continue" takes the arrow away.
  Run("1 mouse 650 520\n", 3);
  EXPECT_FALSE(arrow->GetScene());
  // Either item leaves with "next".
  Run("1 button down 1\n2 button up 1\n", 3);
  ASSERT_FALSE(CommandsOnly().empty());
  EXPECT_EQ(CommandsOnly().back(), "TableScreen next");
}

TEST_F(TableScreenTest, EachClickOfTheBoxShowsTheKitchenTutorialAgain) {
  CScriptedGameRandom random;
  DefineTable();
  Open("TableScreen", kLayout);
  Frames(4);
  ViewObject(1);
  ViewObject(1);
  EXPECT_THAT(GetCurrentPlayer().shownTutorials, ElementsAre("kitchen", "kitchen"));
  Lines openings;
  for (const std::string& line : Stubs()) {
    if (line.find("TutorialScreen init") != std::string::npos) openings.push_back(line);
  }
  EXPECT_EQ(openings.size(), 2u);
  EXPECT_THAT(openings, ::testing::Each(::testing::HasSubstr("Tutorial.tutorial_none")));
}

TEST_F(TableScreenTest, APressReleasedOutsideViewsTheObjectButKeepsItGlittering) {
  CScriptedGameRandom random;
  DefineTable();
  Open("TableScreen", kLayout);
  Frames(4);
  const size_t sparkles = Object("ring")->GetSparkles().size();
  ASSERT_GT(sparkles, 0u);
  // Down on the ring, up far away.
  Run("1 mouse 130 130\n2 button down 1\n3 mouse 700 400\n4 button up 1\n", 6);
  EXPECT_TRUE(Object("ring")->IsViewed());
  EXPECT_EQ(Object("ring")->GetLookPart(), "_next");
  EXPECT_EQ(Object("ring")->GetSparkles().size(), sparkles);
  EXPECT_EQ(TopName(), "TableScreen");
  EXPECT_THAT(Stubs(), IsEmpty());
  EXPECT_FALSE(Object("box")->IsViewed());
  EXPECT_EQ(Object("box")->GetLookPart(), "_first");
}

class TableSparkleTest : public TableScreenTest {
 protected:
  // The sparkles' emitter points of an object.
  static std::vector<TPoint<float>> Points(const CTableButton& button) {
    std::vector<TPoint<float>> points;
    for (const auto& sparkle : button.GetSparkles()) {
      points.emplace_back(sparkle->emitterX, sparkle->emitterY);
    }
    return points;
  }
};

TEST_F(TableSparkleTest, ASmallObjectGetsUpToFourSparklesEachFivePixelsInside) {
  // 100 x 40: one leaf, then one pass for each missing sparkle. Values come
  // as (y, x) offsets: the first try of the first leaf is 2 px from the top
  // and refused; every other try is accepted; then the four start delays.
  CScriptedGameRandom random{2, 50, 20, 50, 10, 10, 30, 90, 20, 5, 0, 1000, 1500, 7};
  DefineTable(100, 40, true, 1);
  Open("TableScreen", kLayout);
  CTableButton& ring = *Object("ring");
  EXPECT_EQ(random.Taken(), 14);
  EXPECT_THAT(Object("box")->GetSparkles(), IsEmpty()) << "no visual, no area";
  const CRect area = ring.GetShape()->GetHitRect();
  EXPECT_EQ(area.left, 100);
  EXPECT_EQ(area.top, 100);
  ASSERT_EQ(ring.GetSparkles().size(), 4u);
  const std::vector<TPoint<float>> expected = {
      {150.0f, 120.0f}, {110.0f, 110.0f}, {190.0f, 130.0f}, {105.0f, 120.0f}};
  EXPECT_EQ(Points(ring).size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Points(ring)[i].x, expected[i].x) << i;
    EXPECT_EQ(Points(ring)[i].y, expected[i].y) << i;
  }
  for (const TPoint<float>& p : Points(ring)) {
    EXPECT_GE(p.x - 5, area.left);
    EXPECT_LE(p.x + 5, area.right);
    EXPECT_GE(p.y - 5, area.top);
    EXPECT_LE(p.y + 5, area.bottom);
  }
  const int layer = ring.GetVisual()->GetLayer() + CTableButton::kLayerAbove;
  std::vector<float> delays;
  for (const auto& sparkle : ring.GetSparkles()) {
    EXPECT_EQ(sparkle->layer, layer);
    delays.push_back(sparkle->startDelay);
  }
  EXPECT_THAT(delays, ElementsAre(0.0f, 1000.0f, 499.0f, 7.0f)) << "rand() mod 1001";
}

TEST_F(TableSparkleTest, ALargeObjectIsCutIntoEightPiecesWithoutExtraPasses) {
  // 300 x 200 is cut into eight pieces of about 75 x 100; 37 px into each
  // piece is always on the shape.
  CScriptedGameRandom random;
  for (int i = 0; i < 16; ++i) random.Add({37});
  DefineTable(300, 200, true, 1);
  Open("TableScreen", kLayout);
  CTableButton& ring = *Object("ring");
  EXPECT_EQ(ring.GetSparkles().size(), 8u);
  // One (y, x) pair a piece and a delay a sparkle: no extra pass drew more.
  EXPECT_EQ(random.Taken(), 16 + 8);
  std::vector<TPoint<float>> points = Points(ring);
  for (const TPoint<float>& p : points) {
    EXPECT_GE(p.x, 105.0f);
    EXPECT_LE(p.x, 395.0f);
  }
}

TEST_F(TableSparkleTest, AnObjectWithoutARecordGetsItsCentreSparkleOnly) {
  CScriptedGameRandom random;
  for (int i = 0; i < 200; ++i) random.Add({20});  // well inside, were it hit
  DefineTable(100, 40, false, 1);
  Open("TableScreen", kLayout);
  CTableButton& ring = *Object("ring");
  ASSERT_EQ(ring.GetSparkles().size(), 1u);
  EXPECT_EQ(Points(ring)[0].x, 150.0f);
  EXPECT_EQ(Points(ring)[0].y, 120.0f);
}

TEST_F(TableSparkleTest, AreasWithoutWidthOrHeightOrInvertedGetTheCentreSparkleAlone) {
  CScriptedGameRandom random;
  DefineTable(0, 40, true, 1);
  Open("TableScreen", kLayout);
  CTableButton& ring = *Object("ring");
  EXPECT_EQ(ring.GetSparkles().size(), 1u);
  ring.SetSparkles(false, Table()->GetScene());
  EXPECT_THAT(ring.GetSparkles(), IsEmpty());

  // Straight to the filling: inverted areas place nothing and draw nothing;
  // a line gets nothing either (no point is 5 px inside it).
  const struct {
    int left, top, right, bottom;
  } areas[] = {{150, 150, 100, 100}, {150, 100, 100, 140}, {100, 150, 160, 100},
               {100, 100, 100, 140}, {100, 100, 160, 100}};
  for (const auto& a : areas) {
    const int taken = random.Taken();
    ring.FillSparkleArea(a.left, a.top, a.right, a.bottom, CTableButton::kSparkleDensity);
    EXPECT_THAT(ring.GetSparkles(), IsEmpty());
    if (a.right < a.left || a.bottom < a.top) EXPECT_EQ(random.Taken(), taken);
  }
  // And the extra passes' density for such areas is never computed: a
  // scatter over a zero-wide shape ends with the centre sparkle.
  ring.SetSparkles(true, Table()->GetScene());
  EXPECT_EQ(ring.GetSparkles().size(), 1u);
}

}  // namespace
