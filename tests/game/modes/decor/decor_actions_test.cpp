// The decoration mode's actions: the dust under a put-down item and the
// coin flying between the goal buttons.
#include "game/modes/decor/decor_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/modes/decor/decor_field_fixture.h"

namespace decortest {
namespace {

class DecorActionTest : public DecorFieldTest {
 protected:
  // Particles of the scene on one layer, as (x, y) of their emitters.
  std::vector<TPoint<float>> ParticlesOn(int layer) const {
    std::vector<TPoint<float>> at;
    for (const auto& particle : Particles()) {
      if (particle->layer == layer) at.emplace_back(particle->emitterX, particle->emitterY);
    }
    return at;
  }
  // A frame of the host's goal worker alone.
  void GoalFrame(float dt) {
    goalFlights.Update(dt);
    goalActions->Update(dt);
  }
  THolder<CDecorGoalCompleteAction> Goal(const std::string& from, const std::string& to) {
    const THolder<CDecorGoalCompleteAction> action =
        CDecorGoalCompleteAction::Create(this, kDoneButton.x, kDoneButton.y, kGoalButton.x,
                                         kGoalButton.y, kGoalEnd.x, kGoalEnd.y, from, to);
    goalActions->AddAction(action);
    return action;
  }
  size_t CoinsInScene() const {
    size_t coins = 0;
    for (const auto& animation : scene->GetAnimations()) {
      coins += animation->GetName() && std::string(animation->GetName()) == "5_coin_cener";
    }
    return coins;
  }

  THolder<CBaseGameField> owner{new CBaseGameField()};
};

TEST_F(DecorActionTest, ThePutItemRaisesTwoDustsUnderTheHeldItemAndFinishesAtOnce) {
  owner->SetScene(THolder<IScene>(scene.Get()));
  CDecorItemHolder held = Item(kChair);
  held->GetAnimation()->SetPositionXY(300.0f, 200.0f);
  held->SetLayer(42);
  held->GetAnimation()->Refresh();
  const THolder<CPutDecorItemAction> action = CPutDecorItemAction::Create(&held, owner.Get());
  owner->AddAction(action);
  EXPECT_TRUE(action->IsFinished());
  EXPECT_FALSE(owner->GetLastAction());
  // The middle of (300..320, 200..220), one layer below the item.
  EXPECT_EQ(ParticlesOn(41), (std::vector<TPoint<float>>{{310.0f, 210.0f}, {310.0f, 210.0f}}));
  EXPECT_TRUE(action->GetLeftDust());
  EXPECT_TRUE(action->GetRightDust());
  EXPECT_NE(action->GetLeftDust(), action->GetRightDust());
}

TEST_F(DecorActionTest, WithoutAnItemOrItsAnimationThereIsNoDust) {
  owner->SetScene(THolder<IScene>(scene.Get()));
  CLibRecord record;
  record.name = "decorate.ghost";
  LoadLibrary({record});
  CLevelObjectRecord ghost;
  ghost.name = "decorate.ghost";  // no animation data
  const CDecorItemHolder noAnimation = CDecorItem::Create(ghost, scene);
  for (const CDecorItemHolder& held : {CDecorItemHolder(), noAnimation}) {
    const THolder<CPutDecorItemAction> action = CPutDecorItemAction::Create(&held, owner.Get());
    owner->AddAction(action);
    EXPECT_TRUE(action->IsFinished());
  }
  EXPECT_TRUE(Particles().empty());
}

TEST_F(DecorActionTest, ALostGoalBurstsOnceAtTheTurnAndIsDoneAfter400Ms) {
  const THolder<CDecorGoalCompleteAction> goal = Goal("goal_ok", "goal");
  const IAnimationPtr coin = goal->GetCoin();
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->GetLayer(), 5000);
  playtest::ExpectNear(coin->GetPosition(), TPoint<float>(700.0f, 560.0f));
  GoalFrame(100.0f);
  GoalFrame(100.0f);
  // Half way, 50 px below the middle of the two buttons.
  playtest::ExpectNear(coin->GetPosition(), TPoint<float>(670.0f, 610.0f), 0.5f);
  GoalFrame(100.0f);
  GoalFrame(100.0f);
  playtest::ExpectNear(coin->GetPosition(), TPoint<float>(640.0f, 560.0f));
  EXPECT_FALSE(goal->IsFinished());
  EXPECT_TRUE(switches.empty());
  // A flight's arrival comes with the pass after its 400 ms.
  GoalFrame(100.0f);
  EXPECT_TRUE(goal->IsFinished());
  EXPECT_EQ(switches, std::vector<std::string>{"goal_ok>goal"});
  EXPECT_EQ(ParticlesOn(5000), (std::vector<TPoint<float>>{{640.0f, 560.0f}}));
  EXPECT_EQ(CoinsInScene(), 0u);
  GoalFrame(100.0f);
  EXPECT_FALSE(goalActions->GetLastAction());
  EXPECT_EQ(switches.size(), 1u);
}

TEST_F(DecorActionTest, AMetGoalFliesOnToTheEndAndBurstsTwiceIn1200Ms) {
  const THolder<CDecorGoalCompleteAction> goal = Goal("goal", "goal_ok");
  // 400 and 800 ms of flight; the second starts in the pass that sees the
  // first arrive, and its own arrival comes in the pass after it.
  for (int frame = 1; frame <= 12; ++frame) {
    GoalFrame(100.0f);
    EXPECT_FALSE(goal->IsFinished()) << frame;
    EXPECT_EQ(CoinsInScene(), 1u) << frame;
  }
  EXPECT_EQ(switches, std::vector<std::string>{"goal>goal_ok"});
  playtest::ExpectNear(goal->GetCoin()->GetPosition(), TPoint<float>(250.0f, 50.0f));
  GoalFrame(100.0f);
  EXPECT_TRUE(goal->IsFinished());
  EXPECT_EQ(ParticlesOn(5000), (std::vector<TPoint<float>>{{640.0f, 560.0f}, {250.0f, 50.0f}}));
  EXPECT_EQ(CoinsInScene(), 0u);
  EXPECT_FALSE(goal->GetCoin());
  EXPECT_EQ(switches.size(), 1u);
}

TEST_F(DecorActionTest, TheCoinLeavesATrailEveryThirdFrameOf10Ms) {
  const THolder<CDecorGoalCompleteAction> goal = Goal("goal", "goal_ok");
  std::vector<size_t> trails;
  for (int frame = 1; frame <= 9; ++frame) {
    GoalFrame(10.0f);
    trails.push_back(ParticlesOn(4999).size());
  }
  EXPECT_EQ(trails, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
  // Each where the coin was.
  const TPoint<float> last = ParticlesOn(4999).back();
  playtest::ExpectNear(last, goal->GetCoin()->GetPosition());
}

}  // namespace
}  // namespace decortest
