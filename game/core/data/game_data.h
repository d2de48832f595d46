// The game flow of "gamedata.bin": three name-keyed tables (named
// expressions, point-list sets, point lists), the ordered flow steps with
// their conditions, actions and target screens, and the default profile
// store, which carries the game-data version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/checked_reading.h"
#include "game/core/data/record_map.h"
#include "game/core/data/profile_store.h"

constexpr char kGameDataFile[] = "gamedata.bin";

// Expression opcodes; codes without a name compute nothing.
enum EExprOp : int32_t {
  EO_FIRST = 0,     // the last stored child
  EO_LITERAL = 1,   // the node's own value
  EO_VARIABLE = 2,  // a player variable
  EO_ADD = 3,
  EO_SUBTRACT = 4,
  EO_MULTIPLY = 5,
  EO_DIVIDE = 6,
  EO_ABS = 7,
  EO_MODULO = 8,
  EO_MIN = 12,
  EO_MAX = 13,
  EO_EQUAL = 14,
  EO_NOT = 15,
  EO_OR = 16,
  EO_AND = 18,
  EO_IF = 19,
  EO_ASSIGN = 20,
  EO_NOT_EQUAL = 21,
  EO_LESS = 22,
  EO_GREATER = 23,
  EO_LESS_EQUAL = 24,
  EO_GREATER_EQUAL = 25,
  EO_CHOOSE = 26,
};

// A value's type: 1 a number, anything else a text.
enum EValueType : int32_t {
  VT_STRING = 0,
  VT_NUMBER = 1,
};

// The operator of a plain condition or action item.
enum EFlowOperator : int32_t {
  FO_EQUAL = 0,
  FO_NOT_EQUAL = 1,
  FO_LESS = 2,
  FO_GREATER = 3,
  FO_LESS_EQUAL = 4,
  FO_GREATER_EQUAL = 5,
  FO_ADD = 6,  // actions
  FO_OR = 7,   // conditions: closes a group
};

// One node of an expression tree. The children are stored (and read) in
// file order; the evaluator takes the last one as the first operand. A tree
// is at most kMaxTreeDepth levels deep.
struct CExprNode {
  std::vector<CExprNode> children;
  std::string text;  // the string literal
  int32_t opcode = 0;
  float number = 0.0f;    // the number literal
  int32_t valueType = 0;  // EValueType
  int32_t variableId = 0;

  void Read(CDataReader& reader);
  bool operator==(const CExprNode&) const = default;
};

struct CNamedExpression {
  CExprNode expression;
  std::string name;  // the key

  void Read(CDataReader& reader);
  bool operator==(const CNamedExpression&) const = default;
};

struct CPointListSetEntry {
  std::vector<std::vector<CTaggedPoint>> pointLists;
  int32_t firstValue = 0;
  float secondValue = 0.0f;
  int32_t thirdValue = 0;

  void Read(CDataReader& reader);
  bool operator==(const CPointListSetEntry&) const = default;
};

struct CPointListSet {
  std::vector<CPointListSetEntry> entries;
  std::string name;  // the key

  void Read(CDataReader& reader);
  bool operator==(const CPointListSet&) const = default;
};

struct CPointList {
  std::vector<CTaggedPoint> points;
  std::string name;  // the key

  void Read(CDataReader& reader);
  bool operator==(const CPointList&) const = default;
};

// A condition or an action of a flow step: an expression when its tree has
// children, otherwise a test or change of one player variable.
struct CGameFlowItem {
  CExprNode expression;
  int32_t op = 0;  // EFlowOperator
  std::string stringValue;
  int32_t variableKind = 0;  // 1 numeric, anything else string
  int32_t variableId = 0;
  float numberValue = 0.0f;

  void Read(CDataReader& reader);
  bool operator==(const CGameFlowItem&) const = default;
};

// How a step's target screen is shown.
struct CFlowScreenParams {
  std::string layoutName;  // "module.name"
  bool closeCurrent = false;
  bool overlay = false;
  std::string overlayArgument;

  void Read(CDataReader& reader);
  bool operator==(const CFlowScreenParams&) const = default;
};

struct CGameFlowStep {
  std::string eventFilter;   // "none": every event
  std::string screenFilter;  // "None": every screen
  bool enabled = false;
  std::string previousScreenFilter;  // "None": always
  std::vector<CGameFlowItem> conditions;
  std::vector<CGameFlowItem> actions;
  CFlowScreenParams screenParams;
  std::string targetScreen;  // "None": no screen
  bool fade = false;

  void Read(CDataReader& reader);
  bool operator==(const CGameFlowStep&) const = default;
};

class CGameData {
 public:
  // Reads a whole "gamedata.bin". Only a file read whole replaces the
  // content (tables, steps and profile store); otherwise it stays, and one
  // line logs `fileName` and the fault.
  bool Load(ZQ::CInputStream& in, std::string_view fileName = kGameDataFile);

  TRecordMap<std::string, CNamedExpression>& GetExpressions() { return m_expressions; }
  const TRecordMap<std::string, CNamedExpression>& GetExpressions() const { return m_expressions; }
  TRecordMap<std::string, CPointListSet>& GetPointListSets() { return m_pointListSets; }
  const TRecordMap<std::string, CPointListSet>& GetPointListSets() const { return m_pointListSets; }
  TRecordMap<std::string, CPointList>& GetPointLists() { return m_pointLists; }
  const TRecordMap<std::string, CPointList>& GetPointLists() const { return m_pointLists; }
  // In file order; the flow applies them in this order.
  std::vector<CGameFlowStep>& GetSteps() { return m_steps; }
  const std::vector<CGameFlowStep>& GetSteps() const { return m_steps; }
  CProfileStore& GetProfileStore() { return m_profileStore; }
  const CProfileStore& GetProfileStore() const { return m_profileStore; }

  bool operator==(const CGameData&) const = default;

 private:
  TRecordMap<std::string, CNamedExpression> m_expressions;
  TRecordMap<std::string, CPointListSet> m_pointListSets;
  TRecordMap<std::string, CPointList> m_pointLists;
  std::vector<CGameFlowStep> m_steps;
  CProfileStore m_profileStore;
};

// The one store of the game data, empty until loaded.
CGameData& GetGameData();
