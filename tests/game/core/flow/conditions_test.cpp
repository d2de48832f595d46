// The conditions of a flow step: the six comparisons, and the walk whose
// items between "or" items form AND groups that are ORed.
#include "game/core/flow/conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/game/flow_records.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FlowConditions, NumbersCompareAsFloatsAndNaNFailsAllButNotEqual) {
  const struct {
    int op;
    float a, b;
    bool holds;
  } cases[] = {
      {FO_EQUAL, 2, 2, true},
      {FO_EQUAL, 2, 3, false},
      {FO_NOT_EQUAL, 2, 3, true},
      {FO_LESS, 2, 3, true},
      {FO_LESS, 3, 3, false},
      {FO_GREATER, 4, 3, true},
      {FO_LESS_EQUAL, 3, 3, true},
      {FO_GREATER_EQUAL, 2, 3, false},
      {FO_ADD, 2, 2, false},
      {FO_OR, 2, 2, false},
      {-1, 2, 2, false},
      {FO_EQUAL, kNaN, kNaN, false},
      {FO_NOT_EQUAL, kNaN, kNaN, true},
      {FO_LESS, kNaN, 1, false},
      {FO_GREATER_EQUAL, 1, kNaN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.op << " " << c.a << " " << c.b);
    EXPECT_EQ(CompareNumbers(c.op, c.a, c.b), c.holds);
  }
}

TEST(FlowConditions, TextsCompareByteWiseAsUnsignedWithThePrefixSmaller) {
  const struct {
    int op;
    const char* a;
    const char* b;
    bool holds;
  } cases[] = {
      {FO_LESS, "a", "ab", true},         {FO_LESS, "b", "ab", false},
      {FO_GREATER, "\xE9", "z", true},    {FO_EQUAL, "ab", "ab", true},
      {FO_NOT_EQUAL, "ab", "ab", false},  {FO_LESS_EQUAL, "ab", "ab", true},
      {FO_GREATER_EQUAL, "", "a", false}, {FO_ADD, "a", "a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.op << " " << c.a << " " << c.b);
    EXPECT_EQ(CompareStrings(c.op, c.a, c.b), c.holds);
  }
}

using testsupport::NumItem;
using testsupport::OrItem;
using testsupport::StrItem;

// An expression item: "not (numeric variable id)", true while it is 0.
CGameFlowItem IsZero(int id) {
  CGameFlowItem item =
      testsupport::ExprItem(testsupport::OpNode(EO_NOT, {testsupport::VariableNode(id)}));
  // The plain fields of an expression item do not count.
  item.variableKind = 1;
  item.variableId = 99;
  item.op = FO_ADD;
  return item;
}

TEST(FlowConditions, GroupsBetweenOrItemsAreAndedThenOred) {
  const std::vector<CGameFlowItem> either = {NumItem(7, 1), OrItem(), NumItem(8, 2)};
  const struct {
    const char* what;
    std::vector<CGameFlowItem> conditions;
    float v7, v8;
    bool fires;
  } cases[] = {
      {"no conditions", {}, 0, 0, true},
      {"left side", either, 1, 0, true},
      {"right side", either, 0, 2, true},
      {"neither side", either, 0, 0, false},
      {"both of a group", {NumItem(7, 1), NumItem(8, 2)}, 1, 0, false},
      {"a closing or: empty last group", {NumItem(7, 1), OrItem()}, 0, 0, true},
      {"an or alone", {OrItem()}, 0, 0, true},
      {"two ors in a row", {NumItem(7, 1), OrItem(), OrItem(), NumItem(8, 2)}, 0, 0, true},
      {"an add operator is false", {NumItem(7, 0, FO_ADD)}, 0, 0, false},
      {"an unknown operator is false", {NumItem(7, 0, 9)}, 0, 0, false},
      {"an expression item", {IsZero(7)}, 0, 0, true},
      {"an expression item, false", {IsZero(7)}, 3, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPlayerRecord player;
    player.GetNumVar(7) = c.v7;
    player.GetNumVar(8) = c.v8;
    EXPECT_EQ(FlowConditionsHold(player, c.conditions), c.fires);
  }
}

TEST(FlowConditions, PlainItemsCreateTheirVariableEvenInAFailedGroup) {
  CPlayerRecord player;
  // Variable 3 is missing and compares as 0; the group is already false
  // when variable 4 is read, and still it is created.
  EXPECT_FALSE(FlowConditionsHold(player, {NumItem(3, 1), StrItem(4, "")}));
  ASSERT_NE(player.numericVariables.Find(3), nullptr);
  EXPECT_EQ(*player.numericVariables.Find(3), 0.0f);
  EXPECT_NE(player.stringVariables.Find(4), nullptr);
  EXPECT_TRUE(FlowConditionsHold(player, {NumItem(5, 0)}));

  // An expression in a failed group is not evaluated: its read of
  // variable 6 never happens.
  EXPECT_FALSE(FlowConditionsHold(player, {NumItem(3, 1), IsZero(6)}));
  EXPECT_EQ(player.numericVariables.Find(6), nullptr);
  EXPECT_EQ(player.numericVariables.Find(99), nullptr);
}

TEST(FlowConditions, StringConditionsUseTheOrderOfBytes) {
  CPlayerRecord player;
  player.GetStrVar(9) = "a";
  EXPECT_TRUE(FlowConditionsHold(player, {StrItem(9, "ab", FO_LESS)}));
  player.GetStrVar(9) = "b";
  EXPECT_FALSE(FlowConditionsHold(player, {StrItem(9, "ab", FO_LESS)}));
  // Any kind other than 1 is a string variable.
  CGameFlowItem kindTwo = StrItem(9, "b");
  kindTwo.variableKind = 2;
  EXPECT_TRUE(FlowConditionsHold(player, {kindTwo}));
}

}  // namespace
