// The game's binary data files as the data tool writes them: "gamedata.bin",
// "levelsdata.bin", "libdata.bin" and the settings file "Setting" with its
// profile part. A file is described by the game's own records, kept in lists
// as the file holds them (so a file may repeat a key, as the format allows).
// The bytes come from the framework's encoders and, for the player records,
// from the game's own profile writer; never from the game's readers, so each
// reader is tested against a writer of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
