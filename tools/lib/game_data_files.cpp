#include "tools/lib/game_data_files.h"

#include <array>

#include "framework/services/resources/binary_encoding.h"
#include "tools/lib/game_data_fields.h"

namespace tools {

namespace {

// Writes a record's fields in their file order.
class BinaryWriter {
 public:
  explicit BinaryWriter(ZQ::COutputStream& out) : m_out(out) {}

  template <class T>
  void operator()(const char*, T&& field) {
    Write(field);
  }

  template <FieldRecord R>
  void Write(R& record) {
    Fields(record, *this);
  }
  void Write(int32_t value) { ZQ::WriteInt32BE(m_out, value); }
  void Write(uint32_t value) { ZQ::WriteInt32BE(m_out, static_cast<int32_t>(value)); }
  void Write(uint8_t value) { m_out.Write(&value, 1); }
  void Write(float value) { ZQ::WriteFloat(m_out, value); }
  void Write(bool value) { ZQ::WriteFlag(m_out, value); }
  void Write(const std::string& text) { ZQ::WriteString(text, m_out); }
  void Write(const std::u16string& text) { ZQ::WriteWString(text, m_out); }
  void Write(const NamedValue& named) { Write(named.value); }
  void Write(const CTaggedPoint& point) {
    Write(point.tag);
    Write(point.point.x);
    Write(point.point.y);
  }
  template <std::size_t N>
  void Write(std::array<float, N>& values) {
    for (const float value : values) Write(value);
  }
  // Stored order: the file's.
  void Write(const Operands& operands) { Write(operands.children); }
  template <class T>
  void Write(std::vector<T>& list) {
    WriteCount(list.size());
    for (T& item : list) Write(item);
  }
  void Write(std::vector<CTaggedPoint>& list) {
    WriteCount(list.size());
    for (const CTaggedPoint& point : list) Write(point);
  }
  void Write(std::vector<uint8_t>& list) {
    WriteCount(list.size());
    if (!list.empty()) m_out.Write(list.data(), static_cast<unsigned>(list.size()));
  }
  // The profile records are written by the game's own writer, which saves
  // them in the settings file.
  void Write(ProfileStoreFile& store) {
    WriteCount(store.namedValues.size());
    for (const CProfileValue& value : store.namedValues) value.Write(m_out);
    WriteCount(store.players.size());
    for (const CPlayerRecord& player : store.players) player.Write(m_out);
    Write(store.currentPlayer);
    Write(store.dataVersion);
  }

 private:
  void WriteCount(std::size_t count) { Write(static_cast<int32_t>(count)); }

  ZQ::COutputStream& m_out;
};

template <class F>
std::string BytesOf(F write) {
  CByteOutputStream out;
  BinaryWriter writer(out);
  write(writer);
  return out.Bytes();
}

template <class K, class V>
std::vector<V> Values(const TRecordMap<K, V>& map) {
  std::vector<V> values;
  values.reserve(map.Size());
  for (const auto& entry : map) values.push_back(entry.second);
  return values;
}

}  // namespace

std::string GameDataBytes(const GameDataFile& file) {
  GameDataFile copy = file;
  return BytesOf([&](BinaryWriter& writer) { writer.Write(copy); });
}

std::string LevelDataBytes(const LevelDataFile& file) {
  LevelDataFile copy = file;
  return BytesOf([&](BinaryWriter& writer) { writer.Write(copy); });
}

std::string ObjectLibraryBytes(const ObjectLibraryFile& file) {
  ObjectLibraryFile copy = file;
  return BytesOf([&](BinaryWriter& writer) { writer.Write(copy); });
}

std::string SettingBytes(const SettingsFile& file) {
  SettingsFile copy = file;
  return BytesOf([&](BinaryWriter& writer) {
    writer.Write(copy.soundVolume);
    writer.Write(copy.musicVolume);
    writer.Write(copy.customCursor);
    writer.Write(copy.fullScreen);
    if (!copy.profiles) return;
    writer.Write(copy.partVersion.value_or(copy.profiles->dataVersion));
    writer.Write(*copy.profiles);
  });
}

GameDataFile ToFile(const CGameData& data) {
  GameDataFile file;
  file.expressions = Values(data.GetExpressions());
  file.pointListSets = Values(data.GetPointListSets());
  file.pointLists = Values(data.GetPointLists());
  file.steps = data.GetSteps();
  file.profiles = ToFile(data.GetProfileStore());
  return file;
}

LevelDataFile ToFile(const CLevelData& data) {
  LevelDataFile file;
  file.levels = Values(data.GetLevels());
  file.groups = Values(data.GetGroups());
  file.testLevel = data.GetTestLevel();
  return file;
}

ObjectLibraryFile ToFile(const CObjectLibrary& library) {
  ObjectLibraryFile file;
  file.records = Values(library.GetRecords());
  return file;
}

ProfileStoreFile ToFile(const CProfileStore& store) {
  ProfileStoreFile file;
  file.namedValues = store.namedValues;
  file.players = Values(store.players);
  file.currentPlayer = store.currentPlayer;
  file.dataVersion = store.dataVersion;
  return file;
}

unsigned CByteOutputStream::Write(const void* data, unsigned count) {
  m_bytes.append(static_cast<const char*>(data), count);
  return count;
}

unsigned CByteOutputStream::WriteZeros(unsigned count) {
  m_bytes.append(count, '\0');
  return count;
}

}  // namespace tools
