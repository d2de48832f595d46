/*
 * Decodes the level file: a table of levels, a table of level groups and the name of a test level,
 * in that order. Load reads them into a local CLevelData and moves it over the current content
 * only after FinishLoad succeeds. A level's Read descends into its objects, string groups and
 * orders, and since the format has no field names, the order of the calls is the format. The size
 * constants mirror those calls and have to change with them.
 */
#include "game/core/data/level_data.h"

namespace {

using namespace encoded;

// The least encoded size of each record: all lists empty, all texts empty.
constexpr unsigned kObjectVectorsBytes = kTagBytes + 3 * kFloatBytes + kTagBytes + 2 * kFloatBytes;
// 105 bytes with both texts empty: 28 up to the placement floats, 24 for those, 17 for the scale
// group, 9 for the text and two numbers, 22 for the vectors and 5 for kind and flag.
constexpr unsigned kLevelObjectBytes = 5 * kIntBytes + 2 * kFlagBytes + kIntBytes + kStringBytes +
                                       kTagBytes + 6 * kFloatBytes + kTagBytes + 4 * kFloatBytes +
                                       kStringBytes + 2 * kIntBytes + kObjectVectorsBytes +
                                       kIntBytes + kFlagBytes;
constexpr unsigned kNamedStringListBytes = kStringBytes + kCountBytes;
constexpr unsigned kStringGroupBytes = kCountBytes + kStringBytes;
constexpr unsigned kTextEntryBytes = kStringBytes + kIntBytes + kStringBytes;
constexpr unsigned kTextGroupBytes = kStringBytes + kCountBytes + kFloatBytes;
// 71 bytes, the terms following the order of CLevelRecord::Read. A value above the true least size
// would refuse files that are well formed, while one below it merely weakens the check on the
// count.
constexpr unsigned kLevelRecordBytes = kStringBytes + 3 * kCountBytes + 2 * kStringBytes +
                                       kIntBytes + 3 * kCountBytes + 2 * kIntBytes + kCountBytes +
                                       kFlagBytes + 3 * kIntBytes + 2 * kFloatBytes +
                                       3 * kStringBytes + kFloatBytes;
constexpr unsigned kGroupEntryBytes = 2 * kIntBytes + kStringBytes;

}  // namespace

void CLevelObjectVectors::Read(CDataReader& reader) {
  // The array sizes decide how many floats are taken from the file, 3 and then 2, so resizing an
  // array changes the format and kObjectVectorsBytes.
  firstTag = reader.ReadTaggedFloats(first.data(), static_cast<int>(first.size()));
  secondTag = reader.ReadTaggedFloats(second.data(), static_cast<int>(second.size()));
}

void CLevelObjectRecord::Read(CDataReader& reader) {
  valueA = reader.ReadInt();
  valueB = reader.ReadFloat();
  valueC = reader.ReadInt();
  surfaceHeight = reader.ReadInt();
  objectId = reader.ReadInt();
  broken = reader.ReadFlag();
  flagB = reader.ReadFlag();
  layer = reader.ReadInt();
  name = reader.ReadString();
  // Six floats follow a single tag byte, so they are read as one group and then spread over the
  // fields: position, two extras, opacity, angle.
  float placement[6] = {};
  placementTag = reader.ReadTaggedFloats(placement, 6);
  x = placement[0];
  y = placement[1];
  placementExtra = {placement[2], placement[3]};
  opacity = placement[4];
  angle = placement[5];
  // The same pattern with four floats: the two scales, then two extras.
  float scale[4] = {};
  scaleTag = reader.ReadTaggedFloats(scale, 4);
  scaleX = scale[0];
  scaleY = scale[1];
  scaleExtra = {scale[2], scale[3]};
  text = reader.ReadString();
  valueF = reader.ReadInt();
  purchaseOffset = reader.ReadInt();
  vectors.Read(reader);
  kind = reader.ReadInt();
  flagC = reader.ReadFlag();
}

void CNamedStringList::Read(CDataReader& reader) {
  name = reader.ReadString();
  reader.ReadStrings(strings, "string count");
}

void CLevelStringGroup::Read(CDataReader& reader) {
  // Three levels of lists nest here: groups hold named lists, which hold strings. Each level
  // checks its own count against the bytes left.
  reader.ReadList(lists, "string list count", kNamedStringListBytes,
                  [](CDataReader& r, CNamedStringList& list) { list.Read(r); });
  text = reader.ReadString();
}

void CLevelTextEntry::Read(CDataReader& reader) {
  key = reader.ReadString();
  matchKind = reader.ReadInt();
  text = reader.ReadWString();
}

void CLevelTextGroup::Read(CDataReader& reader) {
  name = reader.ReadString();
  reader.ReadList(entries, "order entry count", kTextEntryBytes,
                  [](CDataReader& r, CLevelTextEntry& entry) { entry.Read(r); });
  time = reader.ReadFloat();
}

void CLevelRecord::Read(CDataReader& reader) {
  levelAnimation = reader.ReadString();
  reader.ReadStrings(names, "name count");
  reader.ReadInts(numbers, "number count");
  reader.ReadList(stringGroups, "string group count", kStringGroupBytes,
                  [](CDataReader& r, CLevelStringGroup& group) { group.Read(r); });
  textA = reader.ReadString();
  groupName = reader.ReadString();
  valueA = reader.ReadInt();
  // With 1000 bytes left, at most 9 objects of 105 bytes fit (945), so a count of 10 is refused
  // before anything is reserved.
  reader.ReadList(objects, "object count", kLevelObjectBytes,
                  [](CDataReader& r, CLevelObjectRecord& object) { object.Read(r); });
  reader.ReadList(textGroups, "order count", kTextGroupBytes,
                  [](CDataReader& r, CLevelTextGroup& group) { group.Read(r); });
  reader.ReadTaggedPoints(gridCorners, "grid corner count");
  valueB = reader.ReadInt();
  helperCount = reader.ReadInt();
  reader.ReadInts(gridCodes, "grid code count");
  flagA = reader.ReadFlag();
  requiredCount = reader.ReadInt();
  valueC = reader.ReadInt();
  valueD = reader.ReadInt();
  valueTarget = reader.ReadFloat();
  priceFloor = reader.ReadFloat();
  stageKey = reader.ReadString();
  textB = reader.ReadString();
  // The title is the one wide text read directly here; its least size is still counted as a single
  // byte.
  title = reader.ReadWString();
  timeBudget = reader.ReadFloat();
}

void CLevelGroupEntry::Read(CDataReader& reader) {
  first = reader.ReadInt();
  second = reader.ReadInt();
  name = reader.ReadString();
}

bool CLevelData::Load(ZQ::CInputStream& in, std::string_view fileName) {
  CDataReader reader(in);
  CLevelData read;
  // stageKey comes near the end of a record, so ReadRecords takes the key from the finished
  // record.
  reader.ReadRecords(read.m_levels, "level count", kLevelRecordBytes, &CLevelRecord::stageKey);
  reader.ReadRecords(read.m_groups, "level group count", kGroupEntryBytes, &CLevelGroupEntry::name);
  // Stored after both tables and required even when empty, as an empty text still takes its length
  // byte.
  read.m_testLevel = reader.ReadString();
  if (!FinishLoad(reader, fileName)) return false;
  *this = std::move(read);
  return true;
}

// A mistyped key adds a record that later walks over GetLevels() will meet, so a mere lookup
// belongs in FindLevel. Nothing here copies the key into the new record's stageKey.
CLevelRecord& CLevelData::GetLevel(const std::string& key) { return m_levels[key]; }

const CLevelRecord* CLevelData::FindLevel(const std::string& key) const {
  return m_levels.Find(key);
}

// Adds on a miss just as GetLevel does, but there is no counterpart here that only looks;
// GetGroups() gives access to the table itself.
CLevelGroupEntry& CLevelData::GetGroup(const std::string& name) { return m_groups[name]; }

// Created at the first call; later calls return the same object, so a Load through one reference
// is seen through all others.
CLevelData& GetLevelData() {
  static CLevelData data;
  return data;
}
