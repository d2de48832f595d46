// The play kit together in a headless scene: a field polls its click
// object, the click starts an action, the action flies the object, and the
// arrival finishes the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/actions/arrival_delegate.h"
#include "game/core/play/base_click_object.h"
#include "game/core/play/base_game_field.h"
#include "game/core/play/fly_motion.h"
#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using playtest::kStep;
using Point = TPoint<float>;

const Point kBox(300.0f, 40.0f);

// Flies an object to the box; finished when it lands there.
class FlyToBoxAction : public CActionBase {
 public:
  FlyToBoxAction(CBaseGameField* field, CClickObjectHolder object, const long* frame)
      : m_field(field), m_object(std::move(object)), m_frame(frame) {}
  void Start() override {
    const IAnimationPtr& animation = m_object->GetAnimation();
    const CFlyObjectHolder fly = CFlyObject::Create();
    fly->AddAnimation(animation.ToHolder());
    fly->SetDuration(300.0f);
    SetLineMotion(*fly, animation->GetPosition(), kBox);
    AddDelegate(fly->GetArrivalEvent(), MakeArrivalDelegate(this, &FlyToBoxAction::OnArrived));
    m_field->AddFlyObject(fly);
  }
  void OnArrived(CFlyObjectHolder) {
    m_finished = true;
    arrivedIn = *m_frame;
  }
  void OnFinish() override { finishedOffIn = *m_frame; }

  long arrivedIn = 0;
  long finishedOffIn = 0;

 private:
  CBaseGameField* m_field;
  CClickObjectHolder m_object;
  const long* m_frame;
};

// A field with one object that starts the flight when it is clicked.
class ClickField : public CBaseGameField {
 public:
  ClickField(const CClickObjectHolder& object, const long* frame)
      : m_object(object), m_frame(frame) {}
  void Update(const float& dt) override {
    if (m_object->IsEnabled() && m_object->PollClick()) {
      m_object->SetEnabled(false);
      action = THolder<FlyToBoxAction>(new FlyToBoxAction(this, m_object, m_frame));
      AddAction(action);
    }
    CBaseGameField::Update(dt);
  }

  THolder<FlyToBoxAction> action;

 private:
  CClickObjectHolder m_object;
  const long* m_frame;
};

class PlayKitSceneTest : public playtest::PlayTest {};

TEST_F(PlayKitSceneTest, APolledClickFliesTheObjectAndItsArrivalFinishesTheAction) {
  DefineSprite("crate", 20, 10);
  CClickMask mask;
  mask.bytes.assign(20 * 11, 0);
  mask.rows = 11;
  mask.rowLength = 20;
  AddLibRecord("test.crate", true).mask = mask;
  const CClickObjectHolder crate(
      new CBaseClickObject("test.crate", 2, THolder<IScene>(scene.Get())));
  crate->GetAnimation()->SetPosition(Point(100.0f, 50.0f));
  long frame = 0;
  const THolder<ClickField> field(new ClickField(crate, &frame));
  field->SetScene(THolder<IScene>(scene.Get()));

  // A click beside the crate first: it stays pending and starts nothing.
  Run("2 mouse 90 55\n2 button down 1\n3 button up 1\n4 mouse 105 55\n5 button down 1\n"
      "6 button up 1\n",
      12, [&](long f) {
        frame = f;
        field->Update(kStep);
        scene->Update(kStep);
        if (f == 3) {
          EXPECT_FALSE(field->action);
          keyset->SetPressed(GK_LBUTTON, false);  // the field's wrong click
        }
      });

  ASSERT_TRUE(field->action);
  // Clicked in frame 5: the flight moves in 5, 6 and 7, arrives in 8, and
  // the worker finishes the action off in that same frame.
  EXPECT_EQ(field->action->arrivedIn, 8);
  EXPECT_EQ(field->action->finishedOffIn, 8);
  EXPECT_FALSE(field->GetLastAction());
  EXPECT_EQ(field->GetFlyingCount(), 0u);
  EXPECT_EQ(QuadCorners(4), std::vector<Point>{Point(100.0f, 50.0f)});
  EXPECT_EQ(QuadCorners(6), std::vector<Point>{Point(233.0f, 43.0f)});
  for (long f = 7; f <= 12; ++f) EXPECT_EQ(QuadCorners(f), std::vector<Point>{kBox}) << f;
}

}  // namespace
