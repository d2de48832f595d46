/*
 * Decodes the numbers, texts, lists and tables of a binary stream and turns the stream's damaged
 * flag into one readable fault. Each primitive read ends in CheckStream, which hands a short or
 * malformed read to Fail; Fail keeps the message and marks the stream damaged, so the loops that
 * test Ok() stop. A value returned after a fault means nothing, so callers settle Ok() or
 * FinishLoad before they use what was read.
 */
#include "game/core/data/checked_reading.h"

#include <algorithm>
#include <climits>

#include "framework/core/log.h"
#include "framework/services/resources/binary_encoding.h"

using namespace encoded;

// m_start is what the stream holds now, so the offsets in faults count from where the reader took
// over, not from the stream's own start.
CDataReader::CDataReader(ZQ::CInputStream& in) : m_in(in), m_start(in.GetRemaining()) {
  if (m_in.IsDamaged()) Fail("the data was damaged before it was read");
}

int32_t CDataReader::ReadInt() {
  const int32_t value = ZQ::ReadInt32BE(m_in);
  CheckStream("the data ends inside a number");
  return value;
}

float CDataReader::ReadFloat() {
  const float value = ZQ::ReadFloat(m_in);
  CheckStream("the data ends inside a number");
  return value;
}

bool CDataReader::ReadFlag() {
  const bool value = ZQ::ReadFlag(m_in);
  CheckStream("the data ends before a flag");
  return value;
}

uint8_t CDataReader::ReadByte() {
  // Starts at 0 so that a read that delivers nothing still returns a defined byte.
  uint8_t value = 0;
  m_in.Read(&value, 1);
  CheckStream("the data ends before a byte");
  return value;
}

std::string CDataReader::ReadString() {
  std::string text;
  ZQ::ReadString(text, m_in);
  CheckStream("a text length is malformed or runs past the end of the data");
  return text;
}

std::u16string CDataReader::ReadWString() {
  std::u16string text;
  ZQ::ReadWString(text, m_in);
  CheckStream("a text length is malformed or runs past the end of the data");
  return text;
}

CTaggedPoint CDataReader::ReadTaggedPoint() {
  CTaggedPoint point;
  float xy[2] = {0.0f, 0.0f};
  point.tag = ReadTaggedFloats(xy, 2);
  point.point = ZQ::CPointF(xy[0], xy[1]);
  return point;
}

uint8_t CDataReader::ReadTaggedFloats(float* values, int count) {
  const uint8_t tag = ReadByte();
  // `values` needs room for `count` floats: the loop runs to its end even after a fault.
  for (int i = 0; i < count; ++i) values[i] = ReadFloat();
  return tag;
}

bool CDataReader::ReadCount(const char* what, unsigned minItemBytes, std::size_t& count) {
  count = 0;
  if (!Ok()) return false;
  const int32_t value = ReadInt();
  if (!Ok()) return false;
  // Taken after the four count bytes. With 20 bytes left, 3 tagged points of 9 bytes need 27 and
  // are refused, while 2 need 18 and pass.
  const unsigned remaining = m_in.GetRemaining();
  if (!ZQ::CheckCount(m_in, value, minItemBytes)) {
    if (value < 0) {
      Fail(std::string(what) + " " + std::to_string(value) + " is negative");
    } else {
      Fail(std::string(what) + " " + std::to_string(value) + " is more than the " +
           std::to_string(remaining) + " bytes left can hold");
    }
    return false;
  }
  count = static_cast<std::size_t>(value);
  return true;
}

void CDataReader::ReadStrings(std::vector<std::string>& list, const char* what) {
  ReadList(list, what, kStringBytes,
           [](CDataReader& reader, std::string& item) { item = reader.ReadString(); });
}

void CDataReader::ReadInts(std::vector<int32_t>& list, const char* what) {
  ReadList(list, what, kIntBytes,
           [](CDataReader& reader, int32_t& item) { item = reader.ReadInt(); });
}

void CDataReader::ReadTaggedPoints(std::vector<CTaggedPoint>& list, const char* what) {
  ReadList(list, what, kTaggedPointBytes,
           [](CDataReader& reader, CTaggedPoint& item) { item = reader.ReadTaggedPoint(); });
}

void CDataReader::ReadBytes(std::vector<uint8_t>& list, const char* what) {
  list.clear();
  std::size_t count = 0;
  // An empty list ends here, so the stream is not handed the data() of an empty vector.
  if (!ReadCount(what, 1, count) || count == 0) return;
  list.resize(count);
  m_in.Read(list.data(), static_cast<unsigned>(count));
  CheckStream("the data ends inside a list of bytes");
}

bool CDataReader::EnterTree() {
  ++m_depth;
  // Level 256 passes and level 257 fails. The refused level stays counted, so LeaveTree pairs only
  // with a true result.
  if (m_depth <= kMaxTreeDepth) return true;
  Fail("an expression tree is deeper than " + std::to_string(kMaxTreeDepth) + " levels");
  return false;
}

void CDataReader::Fail(std::string fault) {
  if (!m_fault.empty()) return;
  // The suffix leaves m_fault non-empty whatever the text, and Ok() relies on that.
  m_fault = std::move(fault) + " (at byte " + std::to_string(Offset()) + ")";
  // Whatever follows is not read.
  m_in.MarkDamaged();
}

bool CDataReader::Ok() { return m_fault.empty() && !m_in.IsDamaged(); }

void CDataReader::CheckStream(const char* what) {
  if (m_fault.empty() && m_in.IsDamaged()) Fail(what);
}

unsigned long long CDataReader::Offset() const { return m_start - m_in.GetRemaining(); }

bool FinishLoad(CDataReader& reader, std::string_view fileName) {
  if (reader.Ok()) return true;
  // %s needs terminated text, which a string_view does not promise, hence the copy.
  ZQ::HGENS::Log("Can't load %s: %s", std::string(fileName).c_str(), reader.GetFault().c_str());
  return false;
}

CMemoryInputStream::CMemoryInputStream(const void* data, std::size_t size)
    : m_data(static_cast<const unsigned char*>(data)) {
  // The stream counts in unsigned, so a larger buffer is cut to its first UINT_MAX bytes.
  m_size = static_cast<unsigned>(std::min<std::size_t>(size, UINT_MAX));
  m_position = 0;
}

unsigned CMemoryInputStream::Read(void* buffer, unsigned count) {
  return ReadMemory(m_data, buffer, count);
}

unsigned CMemoryInputStream::Skip(unsigned count) { return SkipMemory(count); }
