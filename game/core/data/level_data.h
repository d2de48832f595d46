// The level definitions of "levelsdata.bin": one record per stage, keyed by
// its stage key ("Stage" + chapter + "_" + level), a small table of level
// groups and the name of a level to start directly. Each play mode reads the
// fields it needs; fields no behaviour reads (the letters and numbers in their
// names) are kept and written back as read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/checked_reading.h"
#include "game/core/data/record_map.h"

constexpr char kLevelDataFile[] = "levelsdata.bin";

struct CLevelObjectVectors {
  uint8_t firstTag = 0;
  std::array<float, 3> first{};
  uint8_t secondTag = 0;
  std::array<float, 2> second{};

  void Read(CDataReader& reader);
  bool operator==(const CLevelObjectVectors&) const = default;
};

// An object a level places.
struct CLevelObjectRecord {
  int32_t valueA = 0;
  float valueB = 0.0f;
  int32_t valueC = 0;
  int32_t surfaceHeight = 0;  // decoration: the height an item placed on it stands at
  // Sort: the id a found object is stored under; decoration: a covering's
  // texture number.
  int32_t objectId = 0;
  bool broken = false;  // sell: fades in while the repair effect plays
  bool flagB = false;
  int32_t layer = 0;  // of the object's animation
  std::string name;   // the animation path and the library key
  // The placement group: a tag byte and six floats.
  uint8_t placementTag = 0;
  float x = 0.0f;
  float y = 0.0f;
  std::array<float, 2> placementExtra{};
  float opacity = 0.0f;
  float angle = 0.0f;
  // The scale group: a tag byte and four floats.
  uint8_t scaleTag = 0;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  std::array<float, 2> scaleExtra{};
  std::string text;
  int32_t valueF = 0;
  int32_t purchaseOffset = 0;  // decoration: added to the mouse y when a bought item is placed
  CLevelObjectVectors vectors;
  int32_t kind = 0;  // the object's role in its mode
  bool flagC = false;

  void Read(CDataReader& reader);
  bool operator==(const CLevelObjectRecord&) const = default;
};

struct CNamedStringList {
  std::string name;
  std::vector<std::string> strings;

  void Read(CDataReader& reader);
  bool operator==(const CNamedStringList&) const = default;
};

struct CLevelStringGroup {
  std::vector<CNamedStringList> lists;
  std::string text;

  void Read(CDataReader& reader);
  bool operator==(const CLevelStringGroup&) const = default;
};

// One wanted object of a sell order.
struct CLevelTextEntry {
  std::string key;        // the wanted object's name
  int32_t matchKind = 0;  // 0 tables, 1 none, 2 goods, 3 passers-by, 4 customers
  std::u16string text;    // the card text

  void Read(CDataReader& reader);
  bool operator==(const CLevelTextEntry&) const = default;
};

// A sell order.
struct CLevelTextGroup {
  std::string name;  // the customer's character
  std::vector<CLevelTextEntry> entries;
  float time = 0.0f;  // the order time in seconds

  void Read(CDataReader& reader);
  bool operator==(const CLevelTextGroup&) const = default;
};

struct CLevelRecord {
  std::string levelAnimation;  // "module.name" of the level's layout
  // Sell: the passers-by; decoration: the floor and wall; mini game: its values.
  std::vector<std::string> names;
  std::vector<int32_t> numbers;
  std::vector<CLevelStringGroup> stringGroups;  // decoration: the goals, from the first group
  std::string textA;
  std::string groupName;  // the key into the level groups
  int32_t valueA = 0;
  std::vector<CLevelObjectRecord> objects;
  std::vector<CLevelTextGroup> textGroups;  // sell: the orders
  std::vector<CTaggedPoint> gridCorners;    // the first two span the 50 x 50 grid
  int32_t valueB = 0;
  int32_t helperCount = 0;         // sort: helpers, and repairable items in play
  std::vector<int32_t> gridCodes;  // row by row, y * 50 + x
  bool flagA = false;
  int32_t requiredCount = 0;  // sort: the items to find
  int32_t valueC = 0;
  int32_t valueD = 0;
  float valueTarget = 0.0f;
  float priceFloor = 0.0f;  // sort: the least total price of the items in play
  std::string stageKey;     // the record's key
  std::string textB;
  std::u16string title;
  float timeBudget = 0.0f;  // seconds

  void Read(CDataReader& reader);
  bool operator==(const CLevelRecord&) const = default;
};

struct CLevelGroupEntry {
  int32_t first = 0;
  int32_t second = 0;
  std::string name;  // the key

  void Read(CDataReader& reader);
  bool operator==(const CLevelGroupEntry&) const = default;
};

class CLevelData {
 public:
  // Reads a whole "levelsdata.bin". Only a file read whole replaces the
  // content; otherwise it stays, and one line logs `fileName` and the fault.
  bool Load(ZQ::CInputStream& in, std::string_view fileName = kLevelDataFile);

  // The record of a stage key; a missing key gets a fresh, empty record that
  // stays. No record moves when another is added.
  CLevelRecord& GetLevel(const std::string& key);
  // Without adding anything; null when missing.
  const CLevelRecord* FindLevel(const std::string& key) const;
  // The group entry of a name, added empty when missing.
  CLevelGroupEntry& GetGroup(const std::string& name);
  // The level to start directly; empty when none.
  const std::string& GetTestLevel() const { return m_testLevel; }
  void SetTestLevel(std::string name) { m_testLevel = std::move(name); }

  // In file order (later duplicates replace in place).
  TRecordMap<std::string, CLevelRecord>& GetLevels() { return m_levels; }
  const TRecordMap<std::string, CLevelRecord>& GetLevels() const { return m_levels; }
  TRecordMap<std::string, CLevelGroupEntry>& GetGroups() { return m_groups; }
  const TRecordMap<std::string, CLevelGroupEntry>& GetGroups() const { return m_groups; }

  bool operator==(const CLevelData&) const = default;

 private:
  TRecordMap<std::string, CLevelRecord> m_levels;
  TRecordMap<std::string, CLevelGroupEntry> m_groups;
  std::string m_testLevel;
};

// The one store of the level data, empty until loaded.
CLevelData& GetLevelData();
