// Flow records built in code for tests, as the data tool's JSON gives them:
// expression nodes (children in stored order, the first operand last), the
// plain condition and action items, and steps.
//
//   CGameFlowStep step = testsupport::Step("go", "None", "SortScreen");
//   step.conditions = {testsupport::NumItem(7, 1), testsupport::OrItem()};
//   step.actions = {testsupport::NumItem(13, 2, FO_ADD)};
#pragma once

#include <string>
#include <vector>

#include "game/core/data/game_data.h"

namespace testsupport {

// Expression nodes.
inline CExprNode ExprNode(int opcode, int valueType = VT_NUMBER) {
  CExprNode node;
  node.opcode = opcode;
  node.valueType = valueType;
  return node;
}
inline CExprNode NumberNode(float value) {
  CExprNode node = ExprNode(EO_LITERAL);
  node.number = value;
  return node;
}
inline CExprNode TextNode(const std::string& value) {
  CExprNode node = ExprNode(EO_LITERAL, VT_STRING);
  node.text = value;
  return node;
}
// A read of a numeric (VT_NUMBER) or string (VT_STRING) player variable.
inline CExprNode VariableNode(int id, int valueType = VT_NUMBER) {
  CExprNode node = ExprNode(EO_VARIABLE, valueType);
  node.variableId = id;
  return node;
}
inline CExprNode OpNode(int opcode, std::vector<CExprNode> children) {
  CExprNode node = ExprNode(opcode, 0);
  node.children = std::move(children);
  return node;
}

// Plain items: a test or change of one variable.
inline CGameFlowItem VariableItem(int kind, int id, int op) {
  CGameFlowItem item;
  item.variableKind = kind;
  item.variableId = id;
  item.op = op;
  return item;
}
inline CGameFlowItem NumItem(int id, float value, int op = FO_EQUAL) {
  CGameFlowItem item = VariableItem(1, id, op);
  item.numberValue = value;
  return item;
}
inline CGameFlowItem StrItem(int id, const std::string& value, int op = FO_EQUAL) {
  CGameFlowItem item = VariableItem(0, id, op);
  item.stringValue = value;
  return item;
}
inline CGameFlowItem OrItem() { return VariableItem(0, 0, FO_OR); }
inline CGameFlowItem ExprItem(CExprNode expression) {
  CGameFlowItem item;
  item.expression = std::move(expression);
  return item;
}

// An enabled step for an event, a screen and a target ("None" for none),
// whatever the previous screen.
inline CGameFlowStep Step(const std::string& event, const std::string& screen,
                          const std::string& target) {
  CGameFlowStep step;
  step.eventFilter = event;
  step.screenFilter = screen;
  step.previousScreenFilter = "None";
  step.enabled = true;
  step.targetScreen = target;
  return step;
}

}  // namespace testsupport
