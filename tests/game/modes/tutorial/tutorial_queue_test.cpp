/*
 * Checks how tutorial messages enter the global queue and what they carry there. The queueing
 * functions append, except for an urgent sell message, which goes to the front. A message keeps
 * its point only when it has an arrow, and a key counts as queued as long as one message with it
 * waits. The queue is shared by the whole program, so the fixture empties it before and after each
 * test.
 */
#include "game/modes/tutorial/tutorial_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Point = ZQ::TPoint<int>;
using PointF = ZQ::TPoint<float>;

class TutorialQueueTest : public testing::Test {
 protected:
  void SetUp() override { g_TutorialQueue.clear(); }
  void TearDown() override { g_TutorialQueue.clear(); }

  static std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const CTutorialMessage& message : g_TutorialQueue) keys.push_back(message.key);
    return keys;
  }
};

TEST_F(TutorialQueueTest, AnUrgentSellMessageGoesAheadOfTheWaitingOnes) {
  QueueTutorialMessage("sort_welcome_1", false, Point());
  QueueSellTutorialMessage("sell_cards", false, Point(), false);
  QueueSellTutorialMessage("sell_shopper_exit", false, Point(), true);
  QueueTextTutorialMessage("mini_welcome_1", Point());
  EXPECT_EQ(Keys(), (std::vector<std::string>{"sell_shopper_exit", "sort_welcome_1", "sell_cards",
                                              "mini_welcome_1"}));
}

// One way of queueing a message for the point (-7, 12), and what it carries.
struct QueueCase {
  const char* name;
  // Held as a function so that the message is queued inside the test, after SetUp has emptied the
  // queue.
  std::function<void()> queue;
  std::string arrow;
  std::vector<PointF> points;
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class QueuedMessageTest : public TutorialQueueTest,
                          public testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedMessageTest, KeepsThePointOnlyWithAnArrow) {
  const QueueCase& c = GetParam();
  c.queue();
  ASSERT_EQ(g_TutorialQueue.size(), 1u);
  const CTutorialMessage& message = g_TutorialQueue.back();
  EXPECT_EQ(message.key, "step");
  EXPECT_EQ(message.arrow, c.arrow);
  EXPECT_EQ(message.points, c.points);
}

const Point kPoint(-7, 12);
// The integer point arrives as floats. It is defined above the case table because the table copies
// it, and objects in one file are initialised in order of definition.
const std::vector<PointF> kOnePoint{PointF(-7.0f, 12.0f)};

// Each case is given the point, also where the expected list is empty. The last one builds the
// message directly, which shows that the message itself drops a point without an arrow.
const QueueCase kQueueCases[] = {
    {"SellWithArrow", [] { QueueSellTutorialMessage("step", true, kPoint, false); },
     "Tutorial.arrow", kOnePoint},
    {"UrgentSellWithArrow", [] { QueueSellTutorialMessage("step", true, kPoint, true); },
     "Tutorial.arrow", kOnePoint},
    {"SellWithoutArrow", [] { QueueSellTutorialMessage("step", false, kPoint, false); }, "", {}},
    {"ModeWithArrow", [] { QueueTutorialMessage("step", true, kPoint); }, "Tutorial.arrow",
     kOnePoint},
    {"ModeWithoutArrow", [] { QueueTutorialMessage("step", false, kPoint); }, "", {}},
    {"Text", [] { QueueTextTutorialMessage("step", kPoint); }, "", {}},
    {"MessageWithoutArrow",
     [] { g_TutorialQueue.emplace_back("step", "", PointF(-7.0f, 12.0f)); },
     "",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Queue, QueuedMessageTest, testing::ValuesIn(kQueueCases),
                         [](const testing::TestParamInfo<QueueCase>& info) {
                           // GoogleTest makes the name part of the test name, so case names must
                           // be unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(TutorialQueueTest, AKeyCountsAsQueuedWhileAMessageOfItWaits) {
  EXPECT_FALSE(IsTutorialQueued("sort_welcome_1"));
  QueueTutorialMessage("sort_welcome_1", false, Point());
  QueueTutorialMessage("sort_welcome_2", false, Point());
  QueueTutorialMessage("sort_welcome_1", true, Point(3, 4));
  EXPECT_TRUE(IsTutorialQueued("sort_welcome_1"));
  // The whole key is compared, so a prefix of a waiting key does not count.
  EXPECT_FALSE(IsTutorialQueued("sort_welcome"));
  // The queue holds 1, 2, 1. Taking the front leaves 2, 1 and the key still waits; taking the back
  // leaves only 2.
  g_TutorialQueue.pop_front();
  EXPECT_TRUE(IsTutorialQueued("sort_welcome_1")) << "its second copy still waits";
  g_TutorialQueue.pop_back();
  EXPECT_FALSE(IsTutorialQueued("sort_welcome_1"));
  EXPECT_TRUE(IsTutorialQueued("sort_welcome_2"));
}

}  // namespace
