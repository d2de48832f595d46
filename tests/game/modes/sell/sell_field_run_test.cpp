// Whole sell levels on the headless engine's frame loop, the scene drawn in
// every frame: the player drags each customer onto its good and the dog onto
// its owner as their cards come, and the level is won with its results in
// the saved settings.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/flow/hints.h"
#include "game/modes/sell/pers_states.h"
#include "tests/game/modes/sell/sell_field_fixture.h"

namespace selltest {
namespace {

class SellRun : public SellFieldTest {
 protected:
  using Step = std::function<void()>;

  // What a player does: the next drag, four frames long, for the first
  // customer (or the dog) whose card is active and who stands in the yard.
  std::deque<Step> NextDrag() {
    for (const std::string& name : pending) {
      const CSellCardHolder card = CardOf(name);
      if (!card || card->GetState() != CardActive) continue;
      const CSellStuffHolder target = field->GetWantedTarget(card);
      if (!target) continue;
      const bool dog = target->GetKind() == CPers::kKindPasserBy;
      const CPersHolder carried = dog ? PasserBy(target->GetName().substr(5)) : Customer(name);
      if (!Reachable(carried)) continue;
      const CPersHolder owner = Customer(name);
      return DragSteps(carried, [target, dog, owner] {
        if (dog) return owner->GetAnimation()->GetPosition();
        return Point(target->GetPosition().x, target->GetPosition().y + 10.0f);
      });
    }
    return {};
  }
  // Visible, standing in the yard left of the panel, not already handled.
  static bool Reachable(const CPersHolder& pers) {
    if (!pers || !pers->IsEnabled() || pers->IsLeaving()) return false;
    const int state = pers->GetStateId();
    if (state == PersStateDrag || state == PersStateDrop || state == PersStateExit) return false;
    const Point grip = Grip(*pers);
    return grip.x > 0.0f && grip.x < 590.0f && grip.y > 0.0f && grip.y < 590.0f;
  }
  std::deque<Step> DragSteps(const CPersHolder& pers, std::function<Point()> to) {
    const auto grip = std::make_shared<Point>();
    return {
        [=, this] {
          *grip = Grip(*pers);
          MouseAt(*grip);
          ButtonDown();
        },
        [=, this] { MouseAt(Point(grip->x + 5.0f, grip->y)); },
        [=, this] {
          const Point now = pers->GetAnimation()->GetPosition();
          const Point target = to();
          MouseAt(Point(grip->x + target.x - now.x, grip->y + target.y - now.y));
        },
        [this] { ButtonUp(); },
    };
  }
  // Engine frames until the level ends (or `most`): each frame takes the
  // player's next step, runs the host's frame and draws the scene.
  long Play(long most) {
    std::deque<Step> steps;
    long ended = 0;
    Run("", most, [&](long engineFrame) {
      if (ended) return;
      if (engineFrame == hintFrame) {
        field->UseHint();
        hintsLeft = GetHintCount();
      }
      if (steps.empty() && playing) steps = NextDrag();
      if (!steps.empty()) {
        steps.front()();
        steps.pop_front();
      }
      Frame();
      if (field->IsWon() || field->IsLost()) ended = engineFrame;
    });
    return ended;
  }

  std::vector<std::string> pending;
  bool playing = true;
  long hintFrame = 0;  // the player asks for a hint before this frame
  int hintsLeft = -1;  // after it
};

TEST_F(SellRun, DraggingCustomersOntoTheirGoodsAndTheDogOntoItsOwnerWins) {
  AddGood("vase", {3, 3}, 20.0f);
  AddGood("lamp", {7, 3}, 30.0f);
  AddGood("clock", {4, 6}, 15.0f);
  AddPasserBy("dog");
  AddPasserBy("eve");
  AddOrder("anna", {"vase"}, MatchGood, 40.0f);
  AddOrder("ben", {"lamp"}, MatchGood, 40.0f);
  AddOrder("carl", {"clock"}, MatchGood, 40.0f);
  AddOrder("owner", {"dog"}, MatchPasserBy, 40.0f);
  pending = {"anna", "ben", "carl", "owner"};
  CSeededRandom source(2024);
  Start();

  const long ended = Play(900);
  ASSERT_GT(ended, 0) << "the level ended";
  ASSERT_TRUE(field->IsWon());
  EXPECT_EQ(field->GetSales(), 3);
  EXPECT_EQ(field->GetEarnings(), 65.0f);
  EXPECT_EQ(field->GetShoppersLost(), 0);
  EXPECT_EQ(PasserBy("dog") ? PasserBy("dog")->GetStateId() : PersStateDog, PersStateDog);
  EXPECT_FALSE(field->IsPoorResult());
  EXPECT_FALSE(engine.recorder().callsOf("Quad").empty()) << "the yard was drawn";

  CPlayerRecord stored = SavedPlayer();
  const CPlayerStageRecord& record = stored.GetStageRecord(kSellStage);
  EXPECT_EQ(record.value2, 65.0f);
  EXPECT_EQ(record.value3, 3);
  EXPECT_NEAR(record.value4, field->GetLevelTime(), 1e-4f);
  EXPECT_GT(record.value4, 0.0f);
  EXPECT_EQ(record.value7, 0);
  EXPECT_EQ(stored.GetStrVar(PSV_LAST_STAGE), kSellStage);
  EXPECT_EQ(CGameProperties::GetInstance()->GetInt("ShoppersLost"), 0);
}

TEST_F(SellRun, LeftAloneEveryCardRunsOutAndTheLevelIsLost) {
  AddGood("vase", {3, 3}, 20.0f);
  AddOrder("anna", {"vase"}, MatchGood, 3.0f);
  AddOrder("ben", {"vase"}, MatchGood, 3.0f);
  AddPasserBy("eve");
  CSeededRandom source(7);
  Start();
  playing = false;
  hintFrame = kDelayFrames + 2;

  ASSERT_GT(Play(200), 0);
  EXPECT_TRUE(field->IsLost());
  EXPECT_EQ(hintsLeft, 2);
  EXPECT_EQ(GetHintCount(), 3) << "the hint spent is given back";
  EXPECT_EQ(field->GetShoppersLost(), 2);
  CPlayerRecord stored = SavedPlayer();
  EXPECT_EQ(stored.GetStageRecord(kSellStage).value7, 2);
  EXPECT_EQ(stored.GetNumVar(PNV_HINTS), 3.0f);
}

}  // namespace
}  // namespace selltest
