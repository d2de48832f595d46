/*
 * Turns the tool's file structs into the game's binary files and back, and copies the game's
 * loaded stores into those structs. Writing runs from a Bytes function to a BinaryWriter, which
 * descends through the field lists and hands over to a record's own Write where it has one.
 * Reading runs through FileReader, which walks the outer lists and leaves records with their own
 * Read to that method. The first fault is kept with its path, and later fields are skipped; Finish
 * reports leftover bytes if nothing failed before. Settings are handled field by field in both
 * directions, as their profile part is optional.
 */
#include "tools/lib/game_data_files.h"

#include <array>
#include <utility>

#include "framework/services/resources/binary_encoding.h"
#include "tools/lib/game_data_fields.h"

namespace tools {

namespace {

// A record the game writes itself (the profile records, which it saves in
// the settings file).
template <class T>
concept GameWritten = requires(const T& record, ZQ::COutputStream& out) {
  record.Write(out);
};

// A record the game reads itself.
template <class T>
concept GameRead = requires(T& record, CDataReader& reader) {
  record.Read(reader);
};

// Writes a record's fields in their file order.
class BinaryWriter {
 public:
  explicit BinaryWriter(ZQ::COutputStream& out) : m_out(out) {}

  template <class T>
  void operator()(const char*, T&& field) {
    // The key plays no part in the binary form. A named parameter is an lvalue, so even a
    // temporary such as Operands can go to the overloads below.
    Write(field);
  }

  // Leaving out GameWritten records keeps the call unambiguous for a type that has both a field
  // list and its own Write.
  template <FieldRecord R>
  requires(!GameWritten<R>) void Write(R& record) { Fields(record, *this); }
  template <GameWritten R>
  void Write(R& record) {
    record.Write(m_out);
  }
  void Write(int32_t value) { ZQ::WriteInt32BE(m_out, value); }
  // The cast keeps the bits, so 0xFFFFFFFF is written as the same four bytes as -1.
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
  // No count goes in front, as the length is fixed by the type.
  template <std::size_t N>
  void Write(std::array<float, N>& values) {
    for (const float value : values) Write(value);
  }
  // Stored order: the file's.
  void Write(const Operands& operands) { Write(operands.children); }
  template <class T>
  void Write(std::vector<T>& list) {
    // The count comes first, so an empty list is a bare 0. Items may hold lists themselves, which
    // is how expression trees are written.
    WriteCount(list.size());
    for (T& item : list) Write(item);
  }
  void Write(std::vector<CTaggedPoint>& list) {
    WriteCount(list.size());
    for (const CTaggedPoint& point : list) Write(point);
  }
  void Write(std::vector<uint8_t>& list) {
    WriteCount(list.size());
    // data() may be null for an empty vector, so the stream is left alone then.
    if (!list.empty()) m_out.Write(list.data(), static_cast<unsigned>(list.size()));
  }

 private:
  void WriteCount(std::size_t count) { Write(static_cast<int32_t>(count)); }

  ZQ::COutputStream& m_out;
};

// The least encoded size of a record, which bounds the count of a list of
// them: an empty record, written.
template <class T>
unsigned LeastBytes() {
  // Worked out once per type. Empty lists and strings give the shortest form: a record of one int
  // and one list needs 4 + 4 = 8 bytes.
  static const unsigned bytes = [] {
    T empty{};
    CByteOutputStream out;
    BinaryWriter(out).Write(empty);
    return static_cast<unsigned>(out.Bytes().size());
  }();
  return bytes;
}

std::string Join(const std::string& path, const char* key) {
  // Join("", "steps") gives "steps", and Join("steps[2]", "actions") gives "steps[2].actions".
  return path.empty() ? std::string(key) : path + "." + key;
}

// Reads a file's top levels as their field lists give them, each record with
// the game's own reader, and notes where the first fault was met.
class FileReader {
 public:
  FileReader(CDataReader& reader, ReadFault& fault, std::string path)
      : m_reader(reader), m_fault(fault), m_path(std::move(path)) {}

  template <class T>
  void operator()(const char* key, T&& field) {
    // After a fault the remaining fields keep their defaults.
    if (m_reader.Ok()) Read(field, Join(m_path, key));
  }

  template <GameRead R>
  void Read(R& record, const std::string& path) {
    // The game's reader takes the record whole, so a fault inside it is noted under the record's
    // path, not the field's.
    record.Read(m_reader);
    Note(path);
  }
  template <FieldRecord R>
  requires(!GameRead<R>) void Read(R& record, const std::string& path) {
    // The nested reader has a longer path but shares the stream and the fault, so a failure below
    // also stops the levels above.
    FileReader fields(m_reader, m_fault, path);
    Fields(record, fields);
  }
  // The records read whole; a record cut by a fault is left out.
  template <class T>
  void Read(std::vector<T>& list, const std::string& path) {
    list.clear();
    std::size_t count = 0;
    // Checked before reserve, with the least size per item as the bound, so that a damaged count
    // does not decide the allocation. On failure the list stays empty.
    if (!m_reader.ReadCount("the count", LeastBytes<T>(), count)) return Note(path);
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      T item{};
      Read(item, path + "[" + std::to_string(i) + "]");
      // With a fault in item 3, items 0 to 2 stay in the list.
      if (!m_reader.Ok()) return;
      list.push_back(std::move(item));
    }
  }
  void Read(int32_t& value, const std::string& path) {
    value = m_reader.ReadInt();
    Note(path);
  }
  void Read(uint32_t& value, const std::string& path) {
    value = static_cast<uint32_t>(m_reader.ReadInt());
    Note(path);
  }
  void Read(std::string& text, const std::string& path) {
    text = m_reader.ReadString();
    Note(path);
  }
  void Read(std::u16string& text, const std::string& path) {
    text = m_reader.ReadWString();
    Note(path);
  }

 private:
  void Note(const std::string& path) {
    // Keeps the first fault: callers further out note their own, shorter paths on the way back,
    // and those must not replace it.
    if (m_reader.Ok() || !m_fault.Ok()) return;
    m_fault.path = path;
    m_fault.fault = m_reader.GetFault().empty() ? "the data is damaged" : m_reader.GetFault();
  }

  CDataReader& m_reader;
  ReadFault& m_fault;
  std::string m_path;
};

ReadFault Finish(const CMemoryInputStream& in, std::size_t size, ReadFault fault) {
  // An earlier fault wins, since bytes left after a failed read are just its result. With 100
  // bytes given and 4 left, the text says byte 96.
  if (fault.Ok() && in.GetRemaining() > 0) {
    fault.fault = std::to_string(in.GetRemaining()) +
                  " bytes follow the end of the data (at byte " +
                  std::to_string(size - in.GetRemaining()) + ")";
  }
  return fault;
}

template <class F>
ReadFault ReadWhole(std::string_view bytes, F& file) {
  // Starts from defaults, so nothing of the caller's old content survives. After a fault the
  // struct holds what was read up to it.
  file = F();
  CMemoryInputStream in(bytes);
  CDataReader reader(in);
  ReadFault fault;
  FileReader(reader, fault, "").Read(file, "");
  return Finish(in, bytes.size(), fault);
}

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
  // Values are copied in the map's iteration order, without their keys.
  for (const auto& entry : map) values.push_back(entry.second);
  return values;
}

}  // namespace

std::string GameDataBytes(const GameDataFile& file) {
  // The field lists take records by non-const reference, so a const file can't be visited
  // directly.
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
    // A version set apart from the store's own is written back as it was read; otherwise the two
    // are equal.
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

ReadFault ReadFile(std::string_view bytes, GameDataFile& file) { return ReadWhole(bytes, file); }
ReadFault ReadFile(std::string_view bytes, LevelDataFile& file) { return ReadWhole(bytes, file); }
ReadFault ReadFile(std::string_view bytes, ObjectLibraryFile& file) {
  return ReadWhole(bytes, file);
}

ReadFault ReadFile(std::string_view bytes, SettingsFile& file) {
  file = SettingsFile();
  CMemoryInputStream in(bytes);
  CDataReader reader(in);
  ReadFault fault;
  FileReader fields(reader, fault, "");
  fields("soundVolume", file.soundVolume);
  fields("musicVolume", file.musicVolume);
  fields("customCursor", file.customCursor);
  fields("fullScreen", file.fullScreen);
  // Nothing after the four values: no profiles.
  if (reader.Ok() && in.GetRemaining() > 0) {
    uint32_t version = 0;
    fields("partVersion", version);
    if (reader.Ok()) {
      // emplace comes before the read, so a store that is cut short still shows what could be
      // read.
      fields("profiles", file.profiles.emplace());
      // Named only where it is not the store's own (or the store is cut).
      if (!reader.Ok() || version != file.profiles->dataVersion) file.partVersion = version;
    }
  }
  return Finish(in, bytes.size(), fault);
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
  // The explicit length keeps zero bytes in the data. Everything is taken, so the result is the
  // full count.
  m_bytes.append(static_cast<const char*>(data), count);
  return count;
}

unsigned CByteOutputStream::WriteZeros(unsigned count) {
  m_bytes.append(count, '\0');
  return count;
}

}  // namespace tools
