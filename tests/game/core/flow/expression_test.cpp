// The flow's expression trees over a player record: the operators with
// children in stored order (the last one is the first operand), the
// selection, the conditional and assignments, and the malformed trees that
// must give 0 instead of failing.
#include "game/core/flow/expression.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/game/flow_records.h"

namespace {

using testsupport::OpNode;

// Shorthands for building trees. Num, Text and the two variable helpers make the leaves; StrVar
// differs from NumVar by passing VT_STRING as the variable's type.
CExprNode Num(float value) { return testsupport::NumberNode(value); }
CExprNode Text(const std::string& value) { return testsupport::TextNode(value); }
CExprNode NumVar(int id) { return testsupport::VariableNode(id); }
CExprNode StrVar(int id) { return testsupport::VariableNode(id, VT_STRING); }
// Children are written in stored order, so a tree reads backwards: Op(EO_SUBTRACT, {Num(2),
// Num(10)}) is 10 - 2.
const auto Op = &OpNode;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What one evaluation yields: the returned value type, and the two outputs that the evaluator
// fills in.
struct Result {
  int type = 0;
  float number = 0.0f;
  std::string text;
};

// The number and the text go in as 0 and empty, so an output the evaluator leaves alone keeps that
// value. The caller supplies the player when a test needs to see which variables the tree read or
// wrote.
Result Evaluate(const CExprNode& node, CPlayerRecord& player) {
  Result result;
  result.type = EvaluateExpression(node, player, result.text, result.number);
  return result;
}

// For trees whose effect on the player does not matter. The record is new for each call, so no
// variable carries over from one case to the next.
Result Evaluate(const CExprNode& node) {
  CPlayerRecord player;
  return Evaluate(node, player);
}

struct NumberCase {
  const char* what;
  CExprNode node;
  float expected;
};

// N is deduced from the table. Each case must come back as VT_NUMBER with an empty text as well as
// the right value. EXPECT_FLOAT_EQ fails on NaN, so a NaN result cannot be listed as an expected
// value here.
template <size_t N>
void ExpectNumbers(const NumberCase (&cases)[N]) {
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Result result = Evaluate(c.node);
    EXPECT_EQ(result.type, VT_NUMBER);
    EXPECT_FLOAT_EQ(result.number, c.expected);
    EXPECT_EQ(result.text, "");
  }
}

TEST(FlowExpression, NumericOperatorsTakeTheLastStoredChildAsTheFirstOperand) {
  // The remainder truncates its operands first: 17.9, 5.5 and 3 become 17 % 5 = 2, then 2 % 3 = 2.
  // Min and max look at c[0] and the last child alone, so max of 5, 9, 1 is 5 and not 9. "Not
  // equal" holds the first operand against the others: in {1, 1, 2} the 2 differs from both 1s,
  // and it does not matter that those equal each other. The comparison chains need every
  // neighbouring pair to hold.
  const NumberCase cases[] = {
      {"10 - 2", Op(EO_SUBTRACT, {Num(2), Num(10)}), 8.0f},
      {"negation", Op(EO_SUBTRACT, {Num(3)}), -3.0f},
      {"8 / 2", Op(EO_DIVIDE, {Num(2), Num(8)}), 4.0f},
      {"-7 % 3 keeps the sign", Op(EO_MODULO, {Num(3), Num(-7)}), -1.0f},
      {"17.9 % 5.5 % 3 truncated", Op(EO_MODULO, {Num(3), Num(5.5f), Num(17.9f)}), 2.0f},
      {"sum", Op(EO_ADD, {Num(1), Num(2), Num(3)}), 6.0f},
      {"product", Op(EO_MULTIPLY, {Num(2), Num(3), Num(4)}), 24.0f},
      {"abs of c[0]", Op(EO_ABS, {Num(-2.5f), Num(-9)}), 2.5f},
      {"min ignores the middle", Op(EO_MIN, {Num(5), Num(9), Num(1)}), 1.0f},
      {"max ignores the middle", Op(EO_MAX, {Num(5), Num(9), Num(1)}), 5.0f},
      {"op 0 gives c[0]", Op(EO_FIRST, {Num(4), Num(6)}), 4.0f},
      {"a text child counts as 0", Op(EO_ADD, {Num(1), Text("x"), Num(2)}), 3.0f},
      {"unnamed op 9", Op(9, {Num(4)}), 0.0f},
      {"op 17", Op(17, {Num(4)}), 0.0f},
      {"unknown op 99", Op(99, {Num(4)}), 0.0f},
      {"equal", Op(EO_EQUAL, {Num(5), Num(5), Num(5)}), 1.0f},
      {"equal, one differs", Op(EO_EQUAL, {Num(4), Num(5), Num(5)}), 0.0f},
      {"equal, one child", Op(EO_EQUAL, {Num(4)}), 1.0f},
      {"equal, NaN", Op(EO_EQUAL, {Num(kNaN), Num(kNaN)}), 0.0f},
      {"not equal, NaN", Op(EO_NOT_EQUAL, {Num(kNaN), Num(1)}), 1.0f},
      {"not equal to the first only", Op(EO_NOT_EQUAL, {Num(1), Num(1), Num(2)}), 1.0f},
      {"not 0", Op(EO_NOT, {Num(0)}), 1.0f},
      {"not 3", Op(EO_NOT, {Num(3)}), 0.0f},
      {"or, all 0", Op(EO_OR, {Num(0), Num(0)}), 0.0f},
      {"or, NaN", Op(EO_OR, {Num(0), Num(kNaN)}), 1.0f},
      {"and, one child", Op(EO_AND, {Num(2)}), 1.0f},
      {"and, one 0", Op(EO_AND, {Num(2), Num(0)}), 0.0f},
      {"1 < 2 < 3", Op(EO_LESS, {Num(3), Num(2), Num(1)}), 1.0f},
      {"3 < 2 < 1", Op(EO_LESS, {Num(1), Num(2), Num(3)}), 0.0f},
      {"3 > 2 > 1", Op(EO_GREATER, {Num(1), Num(2), Num(3)}), 1.0f},
      {"1 <= 1 <= 2", Op(EO_LESS_EQUAL, {Num(2), Num(1), Num(1)}), 1.0f},
      {"2 >= 2 >= 3", Op(EO_GREATER_EQUAL, {Num(3), Num(2), Num(2)}), 0.0f},
      {"chain with NaN", Op(EO_LESS_EQUAL, {Num(kNaN), Num(1)}), 0.0f},
      {"chain of one", Op(EO_GREATER, {Num(1)}), 1.0f},
  };
  ExpectNumbers(cases);
}

TEST(FlowExpression, MalformedTreesGiveZeroAsANumber) {
  // The remainder works on integers, where a divisor of 0.5 becomes 0, and INT_MIN % -1 overflows,
  // which C++ leaves undefined. In the choose cases the last child is the index and two choices
  // precede it, so 0 and 1 are the valid indexes. An index of 1e10 does not even fit an int. Each
  // of these has to end in a plain 0 before the undefined operation or the read outside the
  // children takes place.
  const NumberCase cases[] = {
      {"remainder by 0", Op(EO_MODULO, {Num(0), Num(7)}), 0.0f},
      {"divisor truncating to 0", Op(EO_MODULO, {Num(0.5f), Num(7)}), 0.0f},
      {"INT_MIN % -1", Op(EO_MODULO, {Num(-1), Num(static_cast<float>(INT_MIN))}), 0.0f},
      {"choose at -1", Op(EO_CHOOSE, {Text("x1"), Text("x0"), Num(-1)}), 0.0f},
      {"choose at 2 of two", Op(EO_CHOOSE, {Text("x1"), Text("x0"), Num(2)}), 0.0f},
      {"choose at 3", Op(EO_CHOOSE, {Text("x1"), Text("x0"), Num(3)}), 0.0f},
      {"choose at 1e10", Op(EO_CHOOSE, {Text("x1"), Text("x0"), Num(1e10f)}), 0.0f},
      {"choose with the index alone", Op(EO_CHOOSE, {Num(0)}), 0.0f},
      {"if with one true child", Op(EO_IF, {Num(1)}), 0.0f},
      {"sum without children", Op(EO_ADD, {}), 0.0f},
      {"if without children", Op(EO_IF, {}), 0.0f},
      {"assign without children", Op(EO_ASSIGN, {}), 0.0f},
      {"choose without children", Op(EO_CHOOSE, {}), 0.0f},
  };
  ExpectNumbers(cases);
}

// The type of c[0] decides between text and number work: {Text("a"), Num(5), Text("b")}
// concatenates, while {Num(1), Text("x"), Num(2)} in the numeric table adds up to 3. A comparison
// of texts still answers with a number.
TEST(FlowExpression, TextsConcatenateInOperandOrderAndCompare) {
  Result result = Evaluate(Op(EO_ADD, {Text("c"), Text("b"), Text("a")}));
  EXPECT_EQ(result.type, VT_STRING);
  EXPECT_EQ(result.text, "abc");

  result = Evaluate(Op(EO_EQUAL, {Text("ab"), Text("ab")}));
  EXPECT_EQ(result.type, VT_NUMBER);
  EXPECT_EQ(result.number, 1.0f);
  EXPECT_EQ(Evaluate(Op(EO_NOT_EQUAL, {Text("ab"), Text("ab")})).number, 0.0f);

  // A number child is the empty text in a text operation.
  result = Evaluate(Op(EO_ADD, {Text("a"), Num(5), Text("b")}));
  EXPECT_EQ(result.text, "ba");

  // Operators without a text form give the empty text of c[0]'s type.
  result = Evaluate(Op(EO_NOT, {Text("x")}));
  EXPECT_EQ(result.type, VT_STRING);
  EXPECT_EQ(result.text, "");
}

TEST(FlowExpression, ChooseAndIfSelectAWholeSlot) {
  // The index is the last child and the choices count backwards from the one before it, so choice
  // i is c[size - 2 - i]. With four children and index 1 that is c[1], "x1".
  Result result = Evaluate(Op(EO_CHOOSE, {Text("x2"), Text("x1"), Text("x0"), Num(1)}));
  EXPECT_EQ(result.type, VT_STRING);
  EXPECT_EQ(result.text, "x1");
  // A NaN index counts as 0.
  EXPECT_EQ(Evaluate(Op(EO_CHOOSE, {Text("x1"), Text("x0"), Num(kNaN)})).text, "x0");
  // The index 1.9 truncates to 1, which picks c[3 - 2 - 1] = c[0], the 7. Rounding would give 2
  // and fall outside the choices.
  EXPECT_EQ(Evaluate(Op(EO_CHOOSE, {Num(7), Num(8), Num(1.9f)})).number, 7.0f);

  const CExprNode e = Text("e");
  const CExprNode t = Text("t");
  // EO_IF is stored as else, then, condition. A condition is true when it differs from 0, so -3
  // and NaN both select "t".
  EXPECT_EQ(Evaluate(Op(EO_IF, {e, t, Num(0)})).text, "e");
  EXPECT_EQ(Evaluate(Op(EO_IF, {e, t, Num(-3)})).text, "t");
  EXPECT_EQ(Evaluate(Op(EO_IF, {e, t, Num(kNaN)})).text, "t");
  EXPECT_EQ(Evaluate(Op(EO_IF, {e, t, Text("yes")})).text, "e");  // a text counts as 0
  // With one child and a false condition the condition itself is c[0].
  result = Evaluate(Op(EO_IF, {Num(0)}));
  EXPECT_EQ(result.type, VT_NUMBER);
  EXPECT_EQ(result.number, 0.0f);
}

TEST(FlowExpression, VariablesAreCreatedOnReadAndWrittenByAssignments) {
  CPlayerRecord player;
  Result result = Evaluate(NumVar(21), player);
  EXPECT_EQ(result.type, VT_NUMBER);
  EXPECT_EQ(result.number, 0.0f);
  // Find only looks, whereas GetNumVar would create a missing entry and so hide whether the
  // evaluation had done it.
  EXPECT_NE(player.numericVariables.Find(21), nullptr);
  result = Evaluate(StrVar(22), player);
  EXPECT_EQ(result.type, VT_STRING);
  EXPECT_EQ(result.text, "");
  EXPECT_NE(player.stringVariables.Find(22), nullptr);

  // c[0] is the value and the children after it are the targets, so this is "variable 13 = 3". The
  // assignment also yields the value it stored.
  result = Evaluate(Op(EO_ASSIGN, {Num(3), NumVar(13)}), player);
  EXPECT_EQ(result.number, 3.0f);
  EXPECT_EQ(player.GetNumVar(13), 3.0f);

  // Every target after c[0] is written; only its id counts, not its opcode.
  CExprNode literalTarget = Num(99);
  // The node keeps its number opcode, yet the string variable 10 is written: the type of the
  // assigned value picks the store, not the type of the target.
  literalTarget.variableId = 10;
  result = Evaluate(Op(EO_ASSIGN, {Text("abc"), StrVar(9), literalTarget}), player);
  EXPECT_EQ(result.text, "abc");
  EXPECT_EQ(player.GetStrVar(9), "abc");
  EXPECT_EQ(player.GetStrVar(10), "abc");
  EXPECT_EQ(player.stringVariables.Find(7), nullptr);
}

TEST(FlowExpression, ChildrenAreEvaluatedFromTheLastStoredOne) {
  // EO_FIRST returns c[0] but still evaluates its other children, and in reverse stored order.
  // Evaluating c[0] first would read the missing variable as 0 and return 0 instead of 5.
  CPlayerRecord player;
  // c[1] assigns 5 to variable 1 before c[0] reads it.
  const CExprNode node = Op(EO_FIRST, {NumVar(1), Op(EO_ASSIGN, {Num(5), NumVar(1)})});
  EXPECT_EQ(Evaluate(node, player).number, 5.0f);
}

TEST(FlowExpression, ConditionsNeedANonZeroNumber) {
  CPlayerRecord player;
  CGameFlowItem item;
  // A condition holds when the result is a number and differs from 0. The text "1" therefore fails
  // by its type, while the NaN of 0 / 0 passes because it compares unequal to 0.
  const struct {
    const char* what;
    CExprNode node;
    bool holds;
  } cases[] = {
      {"1", Op(EO_NOT, {Num(0)}), true},
      {"0", Op(EO_NOT, {Num(1)}), false},
      {"a text", Op(EO_NOT, {Text("x")}), false},
      {"a text literal", Op(EO_FIRST, {Text("1")}), false},
      {"NaN", Op(EO_DIVIDE, {Num(0), Num(0)}), true},
      {"1 / 0 is an infinity", Op(EO_DIVIDE, {Num(0), Num(1)}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    item.expression = c.node;
    EXPECT_EQ(EvaluateCondition(player, item), c.holds);
  }
  // Unlike the remainder, division has no special case for a divisor of 0 and follows float
  // arithmetic.
  EXPECT_TRUE(std::isinf(Evaluate(Op(EO_DIVIDE, {Num(0), Num(1)})).number));
}

}  // namespace
