/*
 * Decodes the game flow file field by field, in the exact order the bytes are stored. Load fills a
 * local CGameData through one CDataReader: three tables keyed by name, the step list, then the
 * profile store. Each record's Read calls the Read of the records nested in it, and expression
 * nodes recurse into their children. The sizes below are sums over those Read methods, so a field
 * added to one has to be added to the other.
 */
#include "game/core/data/game_data.h"

namespace {

using namespace encoded;

// 4 for the child count, 1 for an empty text and 16 for four numbers make 21. The float is counted
// as an int, both being 4 bytes.
constexpr unsigned kExprNodeBytes = kCountBytes + kStringBytes + 4 * kIntBytes;
constexpr unsigned kNamedExpressionBytes = kExprNodeBytes + kStringBytes;
constexpr unsigned kPointListSetEntryBytes = kCountBytes + 2 * kIntBytes + kFloatBytes;
constexpr unsigned kPointListSetBytes = kCountBytes + kStringBytes;
constexpr unsigned kPointListBytes = kCountBytes + kStringBytes;
constexpr unsigned kFlowItemBytes =
    kExprNodeBytes + kIntBytes + kStringBytes + 2 * kIntBytes + kFloatBytes;
constexpr unsigned kScreenParamsBytes = kStringBytes + 2 * kFlagBytes + kStringBytes;
// 18 bytes: 5 for the texts and flag before the lists, 8 for two empty lists, 4 for the screen
// parameters and 1 byte each for target and fade.
constexpr unsigned kFlowStepBytes = 2 * kStringBytes + kFlagBytes + kStringBytes + 2 * kCountBytes +
                                    kScreenParamsBytes + kStringBytes + kFlagBytes;

void ReadItems(CDataReader& reader, std::vector<CGameFlowItem>& items, const char* what) {
  reader.ReadList(items, what, kFlowItemBytes,
                  [](CDataReader& r, CGameFlowItem& item) { item.Read(r); });
}

}  // namespace

void CExprNode::Read(CDataReader& reader) {
  // A refused node returns without LeaveTree and stays empty; the fault then ends the child loops
  // of the nodes above it.
  if (!reader.EnterTree()) return;
  reader.ReadList(children, "child count", kExprNodeBytes,
                  [](CDataReader& r, CExprNode& child) { child.Read(r); });
  text = reader.ReadString();
  opcode = reader.ReadInt();
  number = reader.ReadFloat();
  valueType = reader.ReadInt();
  variableId = reader.ReadInt();
  reader.LeaveTree();
}

void CNamedExpression::Read(CDataReader& reader) {
  expression.Read(reader);
  name = reader.ReadString();
}

void CPointListSetEntry::Read(CDataReader& reader) {
  // Even an empty inner list stores its own 4-byte count, so 3 lists need at least 12 bytes.
  reader.ReadList(pointLists, "point list count", kCountBytes,
                  [](CDataReader& r, std::vector<CTaggedPoint>& points) {
                    r.ReadTaggedPoints(points, "point count");
                  });
  firstValue = reader.ReadInt();
  secondValue = reader.ReadFloat();
  thirdValue = reader.ReadInt();
}

void CPointListSet::Read(CDataReader& reader) {
  reader.ReadList(entries, "point list set entry count", kPointListSetEntryBytes,
                  [](CDataReader& r, CPointListSetEntry& entry) { entry.Read(r); });
  name = reader.ReadString();
}

void CPointList::Read(CDataReader& reader) {
  reader.ReadTaggedPoints(points, "point count");
  name = reader.ReadString();
}

void CGameFlowItem::Read(CDataReader& reader) {
  expression.Read(reader);
  op = reader.ReadInt();
  stringValue = reader.ReadString();
  variableKind = reader.ReadInt();
  variableId = reader.ReadInt();
  numberValue = reader.ReadFloat();
}

void CFlowScreenParams::Read(CDataReader& reader) {
  layoutName = reader.ReadString();
  closeCurrent = reader.ReadFlag();
  overlay = reader.ReadFlag();
  overlayArgument = reader.ReadString();
}

void CGameFlowStep::Read(CDataReader& reader) {
  eventFilter = reader.ReadString();
  screenFilter = reader.ReadString();
  enabled = reader.ReadFlag();
  previousScreenFilter = reader.ReadString();
  ReadItems(reader, conditions, "condition count");
  ReadItems(reader, actions, "action count");
  screenParams.Read(reader);
  targetScreen = reader.ReadString();
  fade = reader.ReadFlag();
}

bool CGameData::Load(ZQ::CInputStream& in, std::string_view fileName) {
  CDataReader reader(in);
  CGameData read;
  // The name is stored last in each record, so the key is known only once the whole record is
  // read.
  reader.ReadRecords(read.m_expressions, "expression count", kNamedExpressionBytes,
                     &CNamedExpression::name);
  reader.ReadRecords(read.m_pointListSets, "point list set count", kPointListSetBytes,
                     &CPointListSet::name);
  reader.ReadRecords(read.m_pointLists, "point list count", kPointListBytes, &CPointList::name);
  reader.ReadList(read.m_steps, "step count", kFlowStepBytes,
                  [](CDataReader& r, CGameFlowStep& step) { step.Read(r); });
  // The lists test Ok() before each element, but this is a direct call and needs its own test.
  if (reader.Ok()) read.m_profileStore.Read(reader);
  if (!FinishLoad(reader, fileName)) return false;
  *this = std::move(read);
  return true;
}

// Built at the first call and kept from then on. A successful Load replaces the content in place,
// so references to individual steps do not outlast it.
CGameData& GetGameData() {
  static CGameData data;
  return data;
}
