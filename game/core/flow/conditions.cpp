/*
 * Decides whether a flow step's conditions hold for a player. The walk reads each item as an "or"
 * separator, an expression or a plain comparison, in that order of precedence. Numbers and strings
 * share one comparison template, so both know the same operators.
 */
#include "game/core/flow/conditions.h"

#include "game/core/flow/expression.h"

namespace {

template <class T>
bool Compare(int op, const T& a, const T& b) {
  switch (op) {
    case FO_EQUAL: return a == b;
    case FO_NOT_EQUAL: return a != b;
    case FO_LESS: return a < b;
    case FO_GREATER: return a > b;
    case FO_LESS_EQUAL: return a <= b;
    case FO_GREATER_EQUAL: return a >= b;
    default: return false;
  }
}

}  // namespace

bool CompareNumbers(int op, float a, float b) { return Compare(op, a, b); }

// std::string orders its bytes as unsigned char.
bool CompareStrings(int op, const std::string& a, const std::string& b) {
  return Compare(op, a, b);
}

bool FlowConditionsHold(CPlayerRecord& player, const std::vector<CGameFlowItem>& conditions) {
  // Example: false, "or", true. The separator stores false in passed and reopens group as true;
  // the last item keeps it true, so the step fires. An empty list also gives true.
  bool passed = false;
  bool group = true;
  for (const CGameFlowItem& item : conditions) {
    if (item.op == FO_OR) {
      passed = passed || group;
      group = true;
    } else if (!item.expression.children.empty()) {
      group = group && EvaluateCondition(player, item);
    } else if (item.variableKind == VT_NUMBER) {
      const float value = player.GetNumVar(item.variableId);
      group = group && CompareNumbers(item.op, value, item.numberValue);
    } else {
      const std::string& value = player.GetStrVar(item.variableId);
      group = group && CompareStrings(item.op, value, item.stringValue);
    }
  }
  return passed || group;
}
