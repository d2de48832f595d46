// Tables and goods: the sparkles over the objects that orders want, and the
// pop-in that brings them into view at the start of a level.
#include "game/modes/sell/sell_stuff.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "framework/core/render/particle_object.h"
#include "game/core/game_random.h"
#include "game/modes/sell/put_sell_item_action.h"
#include "tests/game/modes/sell/sell_fixture.h"

namespace selltest {
namespace {

using HGENS::CVZParticle;

class StuffTest : public SellTest {
 protected:
  // A good "test.<name>" of side x side pixels whose top-left corner stands
  // at (100, 100), drawn at the scale on layer 50. Its library record asks
  // for pixel-precise clicks; its mask covers the picture with the byte
  // given (0 hits, 1 misses).
  CSellItemHolder MakeGood(const std::string& name, int side, uint8_t maskByte,
                           float scale = 1.0f) {
    DefineSprite(name, side, side);
    CLibRecord& record = AddLibRecord(Path(name), true);
    record.mask.rowLength = side + 1;
    record.mask.rows = side + 2;  // rows up to rows - 2 are tested
    record.mask.bytes.assign(static_cast<size_t>(record.mask.rowLength * record.mask.rows),
                             maskByte);
    CLevelObjectRecord& object = m_objects.emplace_back();
    object.name = Path(name);
    object.x = 100.0f;
    object.y = 100.0f;
    object.scaleX = object.scaleY = scale;
    object.opacity = 1.0f;
    object.layer = 50;
    object.kind = 2;
    return CSellItemHolder(new CSellItem(object, THolder<IScene>(scene.Get()), false));
  }

  static Point EmitterOf(const THolder<CVZParticle>& sparkle) {
    return Point(sparkle->emitterX, sparkle->emitterY);
  }

 private:
  std::deque<CLevelObjectRecord> m_objects;  // the level data's part
};

TEST_F(StuffTest, AnObjectNoPointOfWhichPassesGetsTheCentreSparkleAfterEveryTry) {
  // Drawn at half size: the sparkles cover it at its full size.
  CSellItemHolder good = MakeGood("vase", 40, 1, 0.5f);
  CScriptedGameRandom source;
  good->StartSparkles();
  ASSERT_EQ(good->GetSparkles().size(), 1u);
  EXPECT_EQ(EmitterOf(good->GetSparkles()[0]), Point(120.0f, 120.0f));
  // 400 tries of two draws in the rectangle and in each of the two passes,
  // then the sparkle's delay.
  EXPECT_EQ(source.Taken(), 3 * 400 * 2 + 1);
  EXPECT_EQ(good->GetAnimation()->GetScale(), Point(0.5f, 0.5f));
}

TEST_F(StuffTest, AnObjectThatIsHitEverywhereGetsTwoSparklesOneLayerAboveAndDelayed) {
  CSellItemHolder good = MakeGood("vase", 40, 0);
  // A point in the rectangle, one for the pass, the two delays.
  CScriptedGameRandom source{20, 20, 10, 10, 0, 1000};
  good->StartSparkles();
  const CSellStuff::CSparkleList& sparkles = good->GetSparkles();
  ASSERT_EQ(sparkles.size(), 2u);
  EXPECT_EQ(EmitterOf(sparkles[0]), Point(120.0f, 120.0f));
  EXPECT_EQ(EmitterOf(sparkles[1]), Point(110.0f, 110.0f));
  EXPECT_EQ(sparkles[0]->startDelay, 0.0f);
  EXPECT_EQ(sparkles[1]->startDelay, 1000.0f);
  for (const auto& sparkle : sparkles) {
    EXPECT_EQ(sparkle->layer, 51);
    EXPECT_EQ(sparkle->GetScene().Get(), scene.Get());
    EXPECT_EQ(sparkle->emissionTimeLeft, CVZParticle::kEndless);
  }
}

TEST_F(StuffTest, ALargePictureIsHalvedUntilEachPartIsWorthOneSparkle) {
  // 101 x 101 pixels are worth 4: halved across y, then each half across x,
  // one sparkle in each quarter.
  CSellItemHolder good = MakeGood("table", 101, 0);
  CSeededRandom source(7);
  good->StartSparkles();
  const CSellStuff::CSparkleList& sparkles = good->GetSparkles();
  ASSERT_EQ(sparkles.size(), 4u);
  std::vector<int> quarters;
  for (const auto& sparkle : sparkles) {
    const Point at = EmitterOf(sparkle);
    quarters.push_back((at.y > 150.0f ? 2 : 0) + (at.x > 150.0f ? 1 : 0));
  }
  EXPECT_EQ(quarters, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(StuffTest, AnInvertedRectangleGetsOnlyTheCentreSparkle) {
  CSellItemHolder good = MakeGood("vase", 40, 0);
  CScriptedGameRandom source;
  good->PlaceSparkles(CRect{140, 100, 100, 140});
  ASSERT_EQ(good->GetSparkles().size(), 1u);
  EXPECT_EQ(EmitterOf(good->GetSparkles()[0]), Point(120.0f, 120.0f));
  EXPECT_EQ(source.Taken(), 0);
}

TEST_F(StuffTest, ClearedSparklesStopAndLeaveTheSceneOnceTheirParticlesAreGone) {
  CSellItemHolder good = MakeGood("vase", 40, 0);
  CScriptedGameRandom source{20, 20, 10, 10};
  good->StartSparkles();
  const CSellStuff::CSparkleList sparkles = good->GetSparkles();
  ASSERT_EQ(sparkles.size(), 2u);
  good->ClearSparkles();
  EXPECT_TRUE(good->GetSparkles().empty());
  for (int frame = 0; frame < 50; ++frame) scene->Update(100.0f);
  for (const auto& sparkle : sparkles) {
    EXPECT_FALSE(sparkle->IsActive());
    EXPECT_FALSE(sparkle->GetScene());
  }
}

// The scales an object shows in each 20 ms update of its pop-in.
struct PopIn {
  std::vector<Point> scales;
  int burstUpdate = 0;  // the update in which the burst came; 0: none
  int finishedUpdate = 0;
};

PopIn RunPopIn(CPutSellItemAction& action, CSellStuff& object) {
  PopIn run;
  action.Start();
  EXPECT_EQ(object.GetAnimation()->GetScale(), Point(0.0f, 0.0f));
  EXPECT_TRUE(object.GetAnimation()->IsVisible());
  for (int update = 1; update <= 150 && !action.IsFinished(); ++update) {
    action.Update(20.0f);
    if (!run.burstUpdate && action.GetBurst()) run.burstUpdate = update;
    run.scales.push_back(object.GetAnimation()->GetScale());
    if (action.IsFinished()) run.finishedUpdate = update;
  }
  return run;
}

TEST_F(StuffTest, WithoutDelayTheBurstComesAtOnceAndTheObjectPeaksAt460MsAndSettlesAt520) {
  CSellItemHolder good = MakeGood("vase", 40, 0, 0.8f);
  good->GetAnimation()->SetScale(0.8f, 0.5f);
  good->SetPositionField(Point(100.7f, 200.2f));
  good->GetAnimation()->SetVisible(false);
  CScriptedGameRandom source{0};
  const THolder<CPutSellItemAction> action =
      CPutSellItemAction::Create(CSellStuffHolder(good.Get()), THolder<IScene>(scene.Get()));
  const PopIn run = RunPopIn(*action, *good);

  EXPECT_EQ(run.burstUpdate, 1);
  const THolder<CVZParticle>& burst = action->GetBurst();
  EXPECT_EQ(burst->layer, 51);
  EXPECT_EQ(Point(burst->emitterX, burst->emitterY), Point(100.0f, 200.0f));
  EXPECT_EQ(burst->GetScene().Get(), scene.Get());
  EXPECT_FLOAT_EQ(burst->emissionTimeLeft, 0.2f);

  EXPECT_EQ(run.scales[9], Point(0.0f, 0.0f)) << "200 ms after the burst";
  EXPECT_EQ(run.scales[22], Point(0.8f * 1.3f, 0.5f * 1.3f)) << "460 ms";
  playtest::ExpectNear(run.scales[24], Point(0.8f * 1.1f, 0.5f * 1.1f), 1e-5f);  // 500 ms
  for (size_t i = 25; i < run.scales.size(); ++i) {
    EXPECT_EQ(run.scales[i], Point(0.8f, 0.5f)) << (i + 1) * 20 << " ms";
  }
  EXPECT_EQ(run.finishedUpdate, 100);
}

TEST_F(StuffTest, TheLatestDelayBurstsAfter1780MsAndJumpsToTheSavedScaleAt2000) {
  CSellItemHolder good = MakeGood("vase", 40, 0);
  good->GetAnimation()->SetScale(0.8f, 0.5f);
  CScriptedGameRandom source{1780};
  const THolder<CPutSellItemAction> action =
      CPutSellItemAction::Create(CSellStuffHolder(good.Get()), THolder<IScene>(scene.Get()));
  EXPECT_EQ(action->GetDelay(), 1780);
  const PopIn run = RunPopIn(*action, *good);

  EXPECT_EQ(run.burstUpdate, 90) << "1800 ms";
  for (size_t i = 0; i + 1 < run.scales.size(); ++i) EXPECT_EQ(run.scales[i], Point(0.0f, 0.0f));
  EXPECT_EQ(run.finishedUpdate, 100);
  EXPECT_EQ(run.scales.back(), Point(0.8f, 0.5f));
}

}  // namespace
}  // namespace selltest
