// Everything the game remembers about its players: the player records with
// their variables, per-stage results and lists of things shown, kept by name
// in the profile store with the current player's name, a list of named
// numbers and the game-data version. "gamedata.bin" brings the default
// profiles; the settings file "Setting" carries the saved ones after its
// four framework values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/services/resources/data_stream.h"
#include "game/core/data/checked_reading.h"
#include "game/core/data/record_map.h"

// Numeric player variables.
enum EPlayerNumVar : int {
  PNV_CUSTOM_CURSOR = 0,  // non-zero: the custom cursor
  PNV_FULL_SCREEN = 1,    // 0: windowed
  PNV_MUSIC_VOLUME = 2,   // 0 to 100
  PNV_SOUND_VOLUME = 3,
  PNV_AMBIENT_VOLUME = 4,
  PNV_TUTORIALS = 5,  // non-zero: tutorials on
  PNV_CHAPTER = 7,
  PNV_LEVEL = 8,          // within the chapter
  PNV_SORT_RESTORE = 10,  // 1: a sort stage starts fresh; otherwise it restores
  PNV_MONEY = 11,
  PNV_HINTS = 13,
  PNV_BONUS_HINTS = 14,  // spent before the hints
  PNV_SORT_FLAG = 15,
  PNV_CHAPTER_PROGRESS = 19,
};

// String player variables.
enum EPlayerStrVar : int {
  PSV_STAGE_GROUP = 7,        // one character from the last level's group entry
  PSV_LAST_STAGE = 9,         // stage key of the level last played
  PSV_LAST_ROOM_CHOICE = 12,  // stage key of the room chosen for the last chapter
  PSV_SCREEN_COMMAND = 15,    // set by a flow action: the screen exits with it
  PSV_CARRIED_TEXT = 16,      // travels with the current-player role
  PSV_DECOR_ROOM = 20,        // stage key of the decoration room to play
};

struct CProfileValue {
  std::string name;
  float value = 0.0f;

  void Read(CDataReader& reader);
  void Write(ZQ::COutputStream& out) const;
  bool operator==(const CProfileValue&) const = default;
};

// Decoration: an item of a room (name, turnable, x, y, mirrored, orientation).
struct CStageObjectEntry {
  std::string name;
  bool flagA = false;
  int32_t valueA = 0;
  int32_t valueB = 0;
  bool flagB = false;
  int32_t valueC = 0;

  void Read(CDataReader& reader);
  void Write(ZQ::COutputStream& out) const;
  bool operator==(const CStageObjectEntry&) const = default;
};

// Sort: a found object (repaired, object id, name).
struct CStageLinkEntry {
  bool flag = false;
  int32_t value = 0;
  std::string name;

  void Read(CDataReader& reader);
  void Write(ZQ::COutputStream& out) const;
  bool operator==(const CStageLinkEntry&) const = default;
};

// A player's results in one stage; each mode uses the fields its own way.
struct CPlayerStageRecord {
  std::string firstText;  // decoration: the floor covering
  std::vector<CStageObjectEntry> objects;
  std::vector<std::string> textListA;
  std::string secondText;  // decoration: the wall covering
  std::vector<CStageLinkEntry> links;
  std::vector<std::string> textListB;  // sort: the items in play
  int32_t value1 = 0;                  // sort: helpers found
  float value2 = 0.0f;                 // money earned
  int32_t value3 = 0;                  // items found, goods sold
  float value4 = 0.0f;                 // time
  int32_t value5 = 0;                  // mini game: the pot left
  float value6 = 0.0f;
  int32_t value7 = 0;   // sell: shoppers lost
  float value8 = 0.0f;  // sort: the money goal

  void Read(CDataReader& reader);
  void Write(ZQ::COutputStream& out) const;
  bool operator==(const CPlayerStageRecord&) const = default;
};

class CPlayerRecord {
 public:
  // The variable or stage record, created with 0 or empty when missing; it
  // stays and is saved. Other entries never move.
  float& GetNumVar(int id) { return numericVariables[id]; }
  std::string& GetStrVar(int id) { return stringVariables[id]; }
  CPlayerStageRecord& GetStageRecord(const std::string& key) { return stageRecords[key]; }

  void Read(CDataReader& reader);
  void Write(ZQ::COutputStream& out) const;
  bool operator==(const CPlayerRecord&) const = default;

  std::vector<std::string> shownComics;
  std::vector<int32_t> chapterFiveStarFlags;  // index chapter - 1
  TRecordMap<std::string, CPlayerStageRecord> stageRecords;
  std::vector<std::string> unlocksShown;
  std::vector<int32_t> chapterStarCounts;  // index chapter - 1
  TRecordMap<int32_t, std::string> stringVariables;
  std::vector<std::string> shownTutorials;
  TRecordMap<int32_t, float> numericVariables;
  std::u16string name;  // the store's key for the record
  std::vector<std::string> decoratedRooms;
};

class CProfileStore {
 public:
  // Reads a whole store; false (the store unchanged) when the reader met a
  // fault, which it then holds.
  bool Read(CDataReader& reader);
  void Write(ZQ::COutputStream& out) const;
  bool operator==(const CProfileStore&) const = default;

  std::vector<CProfileValue> namedValues;
  // Keyed by the name inside each record.
  TRecordMap<std::u16string, CPlayerRecord> players;
  std::u16string currentPlayer;
  uint32_t dataVersion = 0;
};

// The profile part of "Setting", after the framework's four values: the
// data version, then the whole store.
enum class EProfilePartResult {
  Loaded,      // the saved store replaced the current one
  NoProfiles,  // nothing follows the settings: the defaults stay
  Refused,     // damaged or of another version: the defaults stay, the stream is marked damaged
};
void WriteProfilePart(ZQ::COutputStream& out);
// A refused part leaves the game data's store and marks the stream damaged,
// so that the framework keeps the file aside; one line logs why.
EProfilePartResult ReadProfilePart(ZQ::CInputStream& in);
