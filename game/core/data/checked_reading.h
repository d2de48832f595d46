// Reading the game's compiled data files without trusting them. A reader
// carries the stream, the first fault it met and the depth of the tree being
// read; the record readers stop at the first fault, and a store takes what
// was read only when the file was read whole. Every count is checked against
// the least encoded size of its elements before anything is allocated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/point.h"
#include "framework/services/resources/data_stream.h"
#include "game/core/data/record_map.h"

// Least encoded sizes, from which each record's least size is summed.
namespace encoded {
constexpr unsigned kIntBytes = 4;
constexpr unsigned kFloatBytes = 4;
constexpr unsigned kFlagBytes = 1;
constexpr unsigned kStringBytes = 1;  // an empty text is its one length byte
constexpr unsigned kCountBytes = 4;
constexpr unsigned kTagBytes = 1;
constexpr unsigned kTaggedPointBytes = kTagBytes + 2 * kFloatBytes;
}  // namespace encoded

// Deeper expression trees refuse their file: this bounds the recursion of the
// reader and of everything that walks a tree afterwards.
constexpr int kMaxTreeDepth = 256;

// A point stored after a tag byte; the game ignores the tag, which is kept
// so that a file can be written back as it was.
struct CTaggedPoint {
  uint8_t tag = 0;
  ZQ::CPointF point;
  bool operator==(const CTaggedPoint&) const = default;
};

class CDataReader {
 public:
  explicit CDataReader(ZQ::CInputStream& in);

  int32_t ReadInt();
  float ReadFloat();
  bool ReadFlag();
  uint8_t ReadByte();
  std::string ReadString();
  std::u16string ReadWString();
  CTaggedPoint ReadTaggedPoint();
  // `count` floats after one tag byte.
  uint8_t ReadTaggedFloats(float* values, int count);

  // A count of elements of at least `minItemBytes` each. False (and a fault
  // naming `what`) for a negative count or one the rest of the data cannot
  // hold.
  bool ReadCount(const char* what, unsigned minItemBytes, std::size_t& count);

  // A list: its count, then `count` elements read by `readOne(reader, item)`
  // into fresh items. The list holds exactly what was read.
  template <class T, class F>
  void ReadList(std::vector<T>& list, const char* what, unsigned minItemBytes, F readOne) {
    list.clear();
    std::size_t count = 0;
    if (!ReadCount(what, minItemBytes, count)) return;
    list.reserve(count);
    for (std::size_t i = 0; i < count && Ok(); ++i) {
      list.emplace_back();
      readOne(*this, list.back());
    }
  }
  // A keyed table: its count, then `count` entries, each read by
  // `readOne(reader)` as a key and a value. A later entry of a key replaces
  // the earlier one in its place.
  template <class K, class V, class F>
  void ReadMap(TRecordMap<K, V>& map, const char* what, unsigned minItemBytes, F readOne) {
    map.Clear();
    std::size_t count = 0;
    if (!ReadCount(what, minItemBytes, count)) return;
    for (std::size_t i = 0; i < count && Ok(); ++i) {
      std::pair<K, V> entry = readOne(*this);
      map.Set(entry.first, std::move(entry.second));
    }
  }
  // Records keyed by a field of their own.
  template <class K, class V>
  void ReadRecords(TRecordMap<K, V>& map, const char* what, unsigned minItemBytes, K V::*key) {
    ReadMap(map, what, minItemBytes, [key](CDataReader& reader) {
      V record;
      record.Read(reader);
      K name = record.*key;
      return std::pair<K, V>(std::move(name), std::move(record));
    });
  }
  void ReadStrings(std::vector<std::string>& list, const char* what);
  void ReadInts(std::vector<int32_t>& list, const char* what);
  void ReadTaggedPoints(std::vector<CTaggedPoint>& list, const char* what);
  // A count of single bytes, then the bytes.
  void ReadBytes(std::vector<uint8_t>& list, const char* what);

  // One level deeper into a tree; false (and a fault) past kMaxTreeDepth.
  bool EnterTree();
  void LeaveTree() { --m_depth; }

  // Records the fault unless one is recorded already.
  void Fail(std::string fault);
  // No fault and a stream that delivered every byte asked for.
  bool Ok();
  // The first fault, with the byte offset where it was met.
  const std::string& GetFault() const { return m_fault; }

 private:
  // Names a fault the stream reports (a short read, a refused length).
  void CheckStream(const char* what);
  unsigned long long Offset() const;

  ZQ::CInputStream& m_in;
  unsigned long long m_start;
  std::string m_fault;
  int m_depth = 0;
};

// The end of a store's Load: true when the reader read the file whole;
// otherwise one log line names the file and the fault.
bool FinishLoad(CDataReader& reader, std::string_view fileName);

// A stream over bytes held elsewhere (not copied): the readers take any
// input stream, so data in memory reads the way a file does.
class CMemoryInputStream final : public ZQ::CInputStream {
 public:
  CMemoryInputStream(const void* data, std::size_t size);
  explicit CMemoryInputStream(std::string_view bytes)
      : CMemoryInputStream(bytes.data(), bytes.size()) {}

  unsigned Read(void* buffer, unsigned count) override;
  unsigned Skip(unsigned count) override;
  unsigned GetRemaining() const override { return m_size - m_position; }

 private:
  const unsigned char* m_data;
};
