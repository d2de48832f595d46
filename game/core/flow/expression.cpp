/*
 * Evaluates expression trees against a player's variables, which assignments inside the tree can
 * change. Operands are stored in reverse: the last child is the first operand and child 0 the last
 * one. EvaluateExpression works out all children into slots, handles selection and assignment
 * itself, and passes other operators to the numeric or the string routine according to the type of
 * child 0. Those routines report a comparison through truth and any other result as a value. Every
 * result leaves as a type with its text or number.
 */
#include "game/core/flow/expression.h"

#include <climits>
#include <cmath>
#include <cstddef>

#include "framework/core/truncate.h"

namespace {

// A child's value: the part its type names counts, the other stays 0 or empty.
struct SSlot {
  std::string text;
  float number = 0.0f;
  int type = 0;
};

int Give(const SSlot& slot, std::string& text, float& number) {
  text = slot.text;
  number = slot.number;
  return slot.type;
}

int GiveNumber(float value, std::string& text, float& number) {
  text.clear();
  number = value;
  return VT_NUMBER;
}

// Sets both outputs whatever the type, so nothing from an earlier evaluation remains in the unused
// one.
int GiveValue(int type, float value, const std::string& literal, std::string& text, float& number) {
  if (type == VT_NUMBER) return GiveNumber(value, text, number);
  text = literal;
  number = 0.0f;
  return type;
}

// Every pair of neighbours in operand order (c[n-1] with c[n-2], ..., c[1]
// with c[0]) holds `relation`; true for a single value.
template <class Relation>
bool Chain(const std::vector<float>& c, Relation relation) {
  // Needs at least one value, since the size minus 1 would wrap on an empty list; the caller
  // returns earlier for that. 1 < 2 < 3 is stored as {3, 2, 1} and tests 1 < 2, then 2 < 3.
  for (size_t k = c.size() - 1; k > 0; --k) {
    if (!relation(c[k], c[k - 1])) return false;
  }
  return true;
}

// Every c[k] below the first operand c[n-1] relates to it.
template <class T, class Relation>
bool AllAgainstFirst(const std::vector<T>& c, Relation relation) {
  // Later operands are not compared with each other: "not equal" on 1, 2, 2 is true because both
  // twos differ from 1. A single operand gives true.
  for (size_t k = 0; k + 1 < c.size(); ++k) {
    if (!relation(c[k], c.back())) return false;
  }
  return true;
}

// The integer remainder chain; a divisor that truncates to 0 makes the whole
// result 0, and INT_MIN % -1 gives its true value 0 instead of trapping.
float Remainder(const std::vector<float>& c) {
  // Operands 17, 10, 4 give 17 % 10 = 7, then 7 % 4 = 3. Fractions are cut off before each step,
  // and a negative dividend gives a negative or zero remainder.
  int r = ZQ::TruncateToInt(c.back());
  for (size_t k = c.size() - 1; k > 0; --k) {
    const int divisor = ZQ::TruncateToInt(c[k - 1]);
    if (divisor == 0) return 0.0f;
    r = divisor == -1 ? 0 : r % divisor;
  }
  return static_cast<float>(r);
}

}  // namespace

float ApplyNumericOperator(const CExprNode& node, const std::vector<float>& c, int& truth) {
  // -1 means the returned value is the result; 0 or 1 means the operator was a test and the
  // returned 0 is to be ignored.
  truth = -1;
  if (c.empty()) return 0.0f;
  const size_t n = c.size();
  const float first = c.back();
  switch (node.opcode) {
    case EO_FIRST: return c[0];
    case EO_ADD: {
      float sum = first;
      for (size_t k = n - 1; k > 0; --k) sum += c[k - 1];
      return sum;
    }
    case EO_SUBTRACT: {
      // A single operand is negated rather than returned as it is.
      if (n == 1) return -c[0];
      // 10 - 3 - 2 is stored as {2, 3, 10}, so starting from the back gives 7, then 5.
      float difference = first;
      for (size_t k = n - 1; k > 0; --k) difference -= c[k - 1];
      return difference;
    }
    case EO_MULTIPLY: {
      float product = 1.0f;
      for (size_t k = n; k > 0; --k) product *= c[k - 1];
      return product;
    }
    case EO_DIVIDE: {
      // Division by 0 keeps its IEEE infinity (or NaN for 0 / 0).
      float quotient = first;
      for (size_t k = n - 1; k > 0; --k) quotient /= c[k - 1];
      return quotient;
    }
    case EO_ABS: return std::fabs(c[0]);
    case EO_MODULO: return Remainder(c);
    case EO_MIN: return c[0] < first ? c[0] : first;
    case EO_MAX: return c[0] > first ? c[0] : first;
    case EO_EQUAL: truth = AllAgainstFirst(c, [](float a, float b) { return a == b; }); return 0.0f;
    case EO_NOT: truth = c[0] == 0.0f; return 0.0f;
    case EO_OR: {
      truth = 0;
      for (const float value : c) truth = truth || value != 0.0f;
      return 0.0f;
    }
    case EO_AND: {
      truth = 1;
      for (const float value : c) truth = truth && value != 0.0f;
      return 0.0f;
    }
    case EO_NOT_EQUAL:
      truth = AllAgainstFirst(c, [](float a, float b) { return a != b; });
      return 0.0f;
    case EO_LESS: truth = Chain(c, [](float a, float b) { return a < b; }); return 0.0f;
    case EO_GREATER: truth = Chain(c, [](float a, float b) { return a > b; }); return 0.0f;
    case EO_LESS_EQUAL: truth = Chain(c, [](float a, float b) { return a <= b; }); return 0.0f;
    case EO_GREATER_EQUAL: truth = Chain(c, [](float a, float b) { return a >= b; }); return 0.0f;
    default: return 0.0f;
  }
}

void ApplyStringOperator(std::string& out, const CExprNode& node, const std::vector<std::string>& c,
                         int& truth) {
  truth = -1;
  // An operator without a case below leaves the text empty and truth at -1, which the caller
  // passes on as an empty value of the operand's type.
  out.clear();
  if (c.empty()) return;
  switch (node.opcode) {
    case EO_FIRST: out = c[0]; return;
    case EO_ADD:
      // Running from the back joins in operand order: "ab" and "c", stored as {"c", "ab"}, give
      // "abc".
      for (size_t k = c.size(); k > 0; --k) out += c[k - 1];
      return;
    case EO_EQUAL:
      truth = AllAgainstFirst(c, [](const std::string& a, const std::string& b) { return a == b; });
      return;
    case EO_NOT_EQUAL:
      truth = AllAgainstFirst(c, [](const std::string& a, const std::string& b) { return a != b; });
      return;
    default: return;
  }
}

int EvaluateExpression(const CExprNode& node, CPlayerRecord& player, std::string& text,
                       float& number) {
  if (node.opcode == EO_LITERAL) {
    return GiveValue(node.valueType, node.number, node.text, text, number);
  }
  if (node.opcode == EO_VARIABLE) {
    if (node.valueType == VT_NUMBER) {
      // Reading a variable the player lacks creates it with 0, or as empty text below.
      return GiveNumber(player.GetNumVar(node.variableId), text, number);
    }
    return GiveValue(node.valueType, 0.0f, player.GetStrVar(node.variableId), text, number);
  }

  const std::vector<CExprNode>& children = node.children;
  const size_t n = children.size();
  // From here on slots[0] and slots.back() exist.
  if (n == 0) return GiveNumber(0.0f, text, number);
  std::vector<SSlot> slots(n);
  // First operand first, so a later operand sees what an earlier one assigned. All operands are
  // evaluated before the operator is considered: an assignment in a branch that is not selected
  // still takes effect.
  for (size_t k = n; k > 0; --k) {
    SSlot& slot = slots[k - 1];
    std::string childText;
    float childNumber = 0.0f;
    slot.type = EvaluateExpression(children[k - 1], player, childText, childNumber);
    if (slot.type == VT_NUMBER) {
      slot.number = childNumber;
    } else {
      slot.text = std::move(childText);
    }
  }

  switch (node.opcode) {
    // With {c[0], c[1], condition}, a condition of 1 gives c[1] and 0 gives c[0]. A text condition
    // has number 0 and so selects c[0].
    case EO_IF: {
      // NaN counts as true: only 0 selects c[0].
      const size_t selected = slots.back().number != 0.0f ? 1 : 0;
      if (selected >= n) return GiveNumber(0.0f, text, number);
      return Give(slots[selected], text, number);
    }
    case EO_ASSIGN: {
      const SSlot& value = slots[0];
      for (size_t k = 1; k < n; ++k) {
        const int id = children[k].variableId;
        // The value's type, not the target's, picks the variable table. Each target supplies only
        // its id, and one value can go to several targets.
        if (value.type == VT_NUMBER) {
          player.GetNumVar(id) = value.number;
        } else {
          player.GetStrVar(id) = value.text;
        }
      }
      return Give(value, text, number);
    }
    case EO_CHOOSE: {
      // i = 0 selects c[n-2], the operand right after the index.
      const int i = ZQ::TruncateToInt(slots.back().number);
      // With four children, indexes 0, 1 and 2 select c[2], c[1] and c[0]; index 3 fails as 3 + 2
      // > 4 and gives the number 0.
      if (i < 0 || static_cast<size_t>(i) + 2 > n) return GiveNumber(0.0f, text, number);
      return Give(slots[n - 2 - static_cast<size_t>(i)], text, number);
    }
    default: break;
  }

  int truth = -1;
  // The last operand's type decides for all. In a mixed list, a text counts as 0 among numbers and
  // a number as empty text among strings.
  const int type = slots[0].type;
  if (type == VT_NUMBER) {
    std::vector<float> numbers(n);
    for (size_t k = 0; k < n; ++k) numbers[k] = slots[k].number;
    const float result = ApplyNumericOperator(node, numbers, truth);
    return GiveNumber(truth != -1 ? static_cast<float>(truth) : result, text, number);
  }
  std::vector<std::string> texts(n);
  for (size_t k = 0; k < n; ++k) texts[k] = slots[k].text;
  std::string result;
  ApplyStringOperator(result, node, texts, truth);
  // Comparing texts yields the number 1 or 0, so the result can serve as a condition.
  if (truth != -1) return GiveNumber(static_cast<float>(truth), text, number);
  return GiveValue(type, 0.0f, result, text, number);
}

bool EvaluateCondition(CPlayerRecord& player, const CGameFlowItem& item) {
  std::string text;
  float number = 0.0f;
  // A text result is false even when it is not empty. The call stands left of && because it fills
  // number.
  return EvaluateExpression(item.expression, player, text, number) == VT_NUMBER && number != 0.0f;
}
