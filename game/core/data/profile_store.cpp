/*
 * Converts the players' saved state to and from a byte stream and decides whether a saved store
 * may replace the current one. Reading and writing nest the same way: the store handles its
 * players, a player its stage records, a stage its entries. Each Write emits fields in the order
 * the matching Read takes them, with a count ahead of each list, so the two have to change
 * together. ReadProfilePart checks the version first, parses into a separate store and replaces
 * the shared one last, so a refused part leaves the defaults untouched.
 */
#include "game/core/data/profile_store.h"

#include <string>

#include "framework/core/log.h"
#include "framework/services/resources/binary_encoding.h"
#include "game/core/data/game_data.h"
#include "game/core/profiles.h"

namespace {

using namespace encoded;

constexpr char kSettingFile[] = "Setting";
constexpr unsigned kVersionBytes = 4;

// These sizes add up the fixed part of each encoded record in the order its Read takes the fields.
// A nested list contributes only its count, because it may hold nothing. Adding or removing a
// field means changing Read, Write and the sum here.
constexpr unsigned kProfileValueBytes = kStringBytes + kFloatBytes;
constexpr unsigned kStageObjectBytes =
    kStringBytes + kFlagBytes + 2 * kIntBytes + kFlagBytes + kIntBytes;
constexpr unsigned kStageLinkBytes = kFlagBytes + kIntBytes + kStringBytes;
constexpr unsigned kStageRecordBytes = kStringBytes + 2 * kCountBytes + kStringBytes +
                                       2 * kCountBytes + 4 * kIntBytes + 4 * kFloatBytes;
constexpr unsigned kStageEntryBytes = kStringBytes + kStageRecordBytes;
constexpr unsigned kStringVariableBytes = kIntBytes + kStringBytes;
constexpr unsigned kNumericVariableBytes = kIntBytes + kFloatBytes;
// Eight lists and maps precede the name and one list follows it, hence the separate last count.
constexpr unsigned kPlayerRecordBytes = 8 * kCountBytes + kStringBytes + kCountBytes;

// The count is narrowed to 32 bits and goes ahead of its elements, also when it is 0, because the
// reading side needs it to know where the list ends.
void WriteCount(ZQ::COutputStream& out, std::size_t count) {
  ZQ::WriteInt32BE(out, static_cast<int>(count));
}

void WriteStrings(ZQ::COutputStream& out, const std::vector<std::string>& list) {
  WriteCount(out, list.size());
  for (const std::string& text : list) ZQ::WriteString(text, out);
}

void WriteInts(ZQ::COutputStream& out, const std::vector<int32_t>& list) {
  WriteCount(out, list.size());
  for (const int32_t value : list) ZQ::WriteInt32BE(out, value);
}

// Works for element types with a const Write(out). Elements follow one another with no separator,
// so each must write exactly what its Read takes.
template <class T>
void WriteRecords(ZQ::COutputStream& out, const std::vector<T>& list) {
  WriteCount(out, list.size());
  for (const T& item : list) item.Write(out);
}

}  // namespace

void CProfileValue::Read(CDataReader& reader) {
  name = reader.ReadString();
  value = reader.ReadFloat();
}

void CProfileValue::Write(ZQ::COutputStream& out) const {
  ZQ::WriteString(name, out);
  ZQ::WriteFloat(out, value);
}

void CStageObjectEntry::Read(CDataReader& reader) {
  name = reader.ReadString();
  flagA = reader.ReadFlag();
  valueA = reader.ReadInt();
  valueB = reader.ReadInt();
  flagB = reader.ReadFlag();
  valueC = reader.ReadInt();
}

void CStageObjectEntry::Write(ZQ::COutputStream& out) const {
  ZQ::WriteString(name, out);
  ZQ::WriteFlag(out, flagA);
  ZQ::WriteInt32BE(out, valueA);
  ZQ::WriteInt32BE(out, valueB);
  ZQ::WriteFlag(out, flagB);
  ZQ::WriteInt32BE(out, valueC);
}

void CStageLinkEntry::Read(CDataReader& reader) {
  flag = reader.ReadFlag();
  value = reader.ReadInt();
  name = reader.ReadString();
}

void CStageLinkEntry::Write(ZQ::COutputStream& out) const {
  ZQ::WriteFlag(out, flag);
  ZQ::WriteInt32BE(out, value);
  ZQ::WriteString(name, out);
}

// Nothing in the stream names a field: only the position tells which value comes next. The numbers
// at the end alternate between int and float, and swapping two of them would misread both without
// any count being wrong.
void CPlayerStageRecord::Read(CDataReader& reader) {
  firstText = reader.ReadString();
  reader.ReadList(objects, "room object count", kStageObjectBytes,
                  [](CDataReader& r, CStageObjectEntry& entry) { entry.Read(r); });
  reader.ReadStrings(textListA, "text count");
  secondText = reader.ReadString();
  reader.ReadList(links, "found object count", kStageLinkBytes,
                  [](CDataReader& r, CStageLinkEntry& entry) { entry.Read(r); });
  reader.ReadStrings(textListB, "selection count");
  value1 = reader.ReadInt();
  value2 = reader.ReadFloat();
  value3 = reader.ReadInt();
  value4 = reader.ReadFloat();
  value5 = reader.ReadInt();
  value6 = reader.ReadFloat();
  value7 = reader.ReadInt();
  value8 = reader.ReadFloat();
}

void CPlayerStageRecord::Write(ZQ::COutputStream& out) const {
  ZQ::WriteString(firstText, out);
  WriteRecords(out, objects);
  WriteStrings(out, textListA);
  ZQ::WriteString(secondText, out);
  WriteRecords(out, links);
  WriteStrings(out, textListB);
  ZQ::WriteInt32BE(out, value1);
  ZQ::WriteFloat(out, value2);
  ZQ::WriteInt32BE(out, value3);
  ZQ::WriteFloat(out, value4);
  ZQ::WriteInt32BE(out, value5);
  ZQ::WriteFloat(out, value6);
  ZQ::WriteInt32BE(out, value7);
  ZQ::WriteFloat(out, value8);
}

void CPlayerRecord::Read(CDataReader& reader) {
  reader.ReadStrings(shownComics, "shown comic count");
  reader.ReadInts(chapterFiveStarFlags, "five-star flag list count");
  reader.ReadMap(stageRecords, "stage record count", kStageEntryBytes, [](CDataReader& r) {
    // The key stands ahead of its stage record and is not repeated inside it, unlike a player's
    // name, which is part of the player record.
    std::string key = r.ReadString();
    CPlayerStageRecord stage;
    stage.Read(r);
    return std::pair(std::move(key), std::move(stage));
  });
  reader.ReadStrings(unlocksShown, "shown unlock count");
  reader.ReadInts(chapterStarCounts, "chapter star list count");
  reader.ReadMap(stringVariables, "string variable count", kStringVariableBytes,
                 [](CDataReader& r) {
                   // The id is read in a statement of its own because the order in which function
                   // arguments are evaluated is not fixed; with both reads inside the pair, the
                   // text could be taken first.
                   const int32_t id = r.ReadInt();
                   return std::pair(id, r.ReadString());
                 });
  reader.ReadStrings(shownTutorials, "shown tutorial count");
  reader.ReadMap(numericVariables, "numeric variable count", kNumericVariableBytes,
                 [](CDataReader& r) {
                   const int32_t id = r.ReadInt();
                   return std::pair(id, r.ReadFloat());
                 });
  name = reader.ReadWString();
  reader.ReadStrings(decoratedRooms, "decorated room count");
}

void CPlayerRecord::Write(ZQ::COutputStream& out) const {
  WriteStrings(out, shownComics);
  WriteInts(out, chapterFiveStarFlags);
  // Maps are written as a count and then key and value in insertion order, so a saved and reloaded
  // map enumerates its entries in the same order.
  WriteCount(out, stageRecords.Size());
  for (const auto& [key, stage] : stageRecords) {
    ZQ::WriteString(key, out);
    stage.Write(out);
  }
  WriteStrings(out, unlocksShown);
  WriteInts(out, chapterStarCounts);
  WriteCount(out, stringVariables.Size());
  for (const auto& [id, text] : stringVariables) {
    ZQ::WriteInt32BE(out, id);
    ZQ::WriteString(text, out);
  }
  WriteStrings(out, shownTutorials);
  WriteCount(out, numericVariables.Size());
  for (const auto& [id, value] : numericVariables) {
    ZQ::WriteInt32BE(out, id);
    ZQ::WriteFloat(out, value);
  }
  ZQ::WriteWString(name, out);
  WriteStrings(out, decoratedRooms);
}

bool CProfileStore::Read(CDataReader& reader) {
  // Everything goes into a local store, and the reader's fault is tested once after the last
  // field. A fault in the last player therefore discards the earlier ones too instead of leaving a
  // mixture.
  CProfileStore read;
  reader.ReadList(read.namedValues, "named value count", kProfileValueBytes,
                  [](CDataReader& r, CProfileValue& value) { value.Read(r); });
  // The table key comes from the name inside each record; the stream holds no separate key.
  reader.ReadRecords(read.players, "player count", kPlayerRecordBytes, &CPlayerRecord::name);
  read.currentPlayer = reader.ReadWString();
  read.dataVersion = static_cast<uint32_t>(reader.ReadInt());
  if (!reader.Ok()) return false;
  *this = std::move(read);
  return true;
}

void CProfileStore::Write(ZQ::COutputStream& out) const {
  WriteRecords(out, namedValues);
  WriteCount(out, players.Size());
  // Only the record is written, not its key. A record whose name no longer equals its key would be
  // filed under the name at the next load.
  for (const auto& entry : players) entry.second.Write(out);
  ZQ::WriteWString(currentPlayer, out);
  ZQ::WriteInt32BE(out, static_cast<int>(dataVersion));
}

// The version goes out twice, here ahead of the store and again as the store's last field.
// ReadProfilePart uses the first to reject before parsing and the second to confirm that the parse
// ended where it should.
void WriteProfilePart(ZQ::COutputStream& out) {
  const CProfileStore& store = GetGameData().GetProfileStore();
  ZQ::WriteInt32BE(out, static_cast<int>(store.dataVersion));
  store.Write(out);
}

EProfilePartResult ReadProfilePart(ZQ::CInputStream& in) {
  // Settings without profiles are a normal case: nothing is logged and the stream is not marked
  // damaged.
  if (in.GetRemaining() == 0) return EProfilePartResult::NoProfiles;
  CProfileStore& store = GetGameData().GetProfileStore();
  // Every refusal goes through here, so the log line, the damage mark and the result stay
  // together. It does not touch the store.
  const auto refuse = [&in](const std::string& why) {
    ZQ::HGENS::Log("%s: %s; the default profiles are used", kSettingFile, why.c_str());
    in.MarkDamaged();
    return EProfilePartResult::Refused;
  };
  // With 1 to 3 bytes left there is no whole version to read.
  if (in.GetRemaining() < kVersionBytes) {
    return refuse("the profile part is cut short (" + std::to_string(in.GetRemaining()) +
                  " bytes)");
  }
  const uint32_t version = static_cast<uint32_t>(ZQ::ReadInt32BE(in));
  // The expected version is that of the store in memory, so the game data has to be loaded before
  // this runs. Comparing before the parse keeps a store of another version from being read with
  // this field order.
  if (version != store.dataVersion) {
    return refuse("the profiles are of data version " + std::to_string(version) +
                  ", the game data is of version " + std::to_string(store.dataVersion));
  }
  CDataReader reader(in);
  CProfileStore read;
  if (!read.Read(reader)) return refuse("the profile store is damaged: " + reader.GetFault());
  if (read.dataVersion != version) {
    return refuse("the profile store is of data version " + std::to_string(read.dataVersion) +
                  ", its part of version " + std::to_string(version));
  }
  // References into the old store's players and stage records end here. The current player is
  // fetched only afterwards.
  store = std::move(read);
  // The carried text never survives a restart.
  GetCurrentPlayer().GetStrVar(PSV_CARRIED_TEXT).clear();
  return EProfilePartResult::Loaded;
}
