// The game's binary data files as the data tool writes them: "gamedata.bin",
// "levelsdata.bin", "libdata.bin" and the settings file "Setting" with its
// profile part. A file is described by the game's own records, kept in lists
// as the file holds them (so a file may repeat a key, as the format allows).
// The bytes come from the framework's encoders and, for the player records,
// from the game's own profile writer; never from the game's readers, so each
// reader is tested against a writer of its own. Reading a file back into its
// description (for a dump) goes through the game's own record readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/resources/data_stream.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"

namespace tools {

struct ProfileStoreFile {
  std::vector<CProfileValue> namedValues;
  std::vector<CPlayerRecord> players;
  std::u16string currentPlayer;
  uint32_t dataVersion = 0;
};

struct GameDataFile {
  std::vector<CNamedExpression> expressions;
  std::vector<CPointListSet> pointListSets;
  std::vector<CPointList> pointLists;
  std::vector<CGameFlowStep> steps;
  ProfileStoreFile profiles;
};

struct LevelDataFile {
  std::vector<CLevelRecord> levels;
  std::vector<CLevelGroupEntry> groups;
  std::string testLevel;
};

struct ObjectLibraryFile {
  std::vector<CLibRecord> records;
};

// "Setting": the framework's four values, then (when there are profiles)
// the part's data version and the store.
struct SettingsFile {
  int32_t soundVolume = 0;
  int32_t musicVolume = 0;
  int32_t customCursor = 0;
  int32_t fullScreen = 0;
  std::optional<ProfileStoreFile> profiles;
  // The version written before the store; none: the store's own.
  std::optional<uint32_t> partVersion;
};

std::string GameDataBytes(const GameDataFile& file);
std::string LevelDataBytes(const LevelDataFile& file);
std::string ObjectLibraryBytes(const ObjectLibraryFile& file);
std::string SettingBytes(const SettingsFile& file);

// A store as a file description, its records in the store's order.
GameDataFile ToFile(const CGameData& data);
LevelDataFile ToFile(const CLevelData& data);
ObjectLibraryFile ToFile(const CObjectLibrary& library);
ProfileStoreFile ToFile(const CProfileStore& store);

// Where reading a file into its description stopped: nowhere (read whole),
// or the place in the file's JSON form and the fault, with its byte offset.
struct ReadFault {
  // "steps[2]", "profiles.players[0]", "musicVolume"; empty: after the data.
  std::string path;
  std::string fault;  // "a text length ... past the end of the data (at byte 130)"
  bool Ok() const { return fault.empty(); }
};

// Reads a file with the game's own record readers, keeping every record as
// the file holds it (repeated keys too), so that its bytes come back from
// the writer above. A file that does not read whole is read as far as it
// reads: each list holds the records read whole before the fault, and what
// follows keeps its defaults. Bytes after the end of the data are a fault as
// well (the game ignores them, but the description would lose them).
ReadFault ReadFile(std::string_view bytes, GameDataFile& file);
ReadFault ReadFile(std::string_view bytes, LevelDataFile& file);
ReadFault ReadFile(std::string_view bytes, ObjectLibraryFile& file);
ReadFault ReadFile(std::string_view bytes, SettingsFile& file);

// Collects written bytes.
class CByteOutputStream final : public ZQ::COutputStream {
 public:
  unsigned Write(const void* data, unsigned count) override;
  unsigned WriteZeros(unsigned count) override;
  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

}  // namespace tools
