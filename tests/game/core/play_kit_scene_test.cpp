// The play kit together in a headless scene: a field polls its click
// object, the click starts an action, the action flies the object, and the
// arrival finishes the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/play/base_click_object.h"
#include "game/core/play/base_game_field.h"
#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using playtest::kStep;
using Point = TPoint<float>;

const Point kBox(300.0f, 40.0f);

// A field with one object that starts the flight when it is clicked.
class ClickField : public CBaseGameField {
 public:
  ClickField(const CClickObjectHolder& object, playtest::CallLog& log)
      : m_object(object), m_log(log) {}
  void Update(const float& dt) override {
    if (m_object->IsEnabled() && m_object->PollClick()) {
      m_object->SetEnabled(false);
      m_log.Add("clicked");
      AddAction(playtest::FlightProbeAction::Create(*this, m_object->GetAnimation(), 300.0f, kBox,
                                                    m_log, "box"));
    }
    CBaseGameField::Update(dt);
  }

 private:
  CClickObjectHolder m_object;
  playtest::CallLog& m_log;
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
  playtest::CallLog log;
  const THolder<ClickField> field(new ClickField(crate, log));
  field->SetScene(THolder<IScene>(scene.Get()));

  // A click beside the crate first: it stays pending for the field and
  // starts nothing.
  Run("2 mouse 90 55\n2 button down 1\n3 button up 1\n4 mouse 105 55\n5 button down 1\n"
      "6 button up 1\n",
      12, [&](long frame) {
        log.frame = frame;
        field->Update(kStep);
        scene->Update(kStep);
        if (frame == 2) {
          EXPECT_TRUE(keyset->IsPressed(GK_LBUTTON));
        }
      });

  // Clicked in frame 5: the flight moves in 5, 6 and 7, arrives in 8, and
  // the worker finishes the action off in that same frame.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"5 clicked", "8 box arrived", "8 box finish"}));
  EXPECT_FALSE(field->GetLastAction());
  EXPECT_EQ(field->GetFlyingCount(), 0u);
  EXPECT_EQ(QuadCorners(4), std::vector<Point>{Point(100.0f, 50.0f)});
  EXPECT_EQ(QuadCorners(6), std::vector<Point>{Point(233.0f, 43.0f)});
  for (long f = 7; f <= 12; ++f) EXPECT_EQ(QuadCorners(f), std::vector<Point>{kBox}) << f;
}

}  // namespace
