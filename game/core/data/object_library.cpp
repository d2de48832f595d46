/*
 * Loads the object library into one process-wide store and answers name lookups and pixel hits.
 * Load parses into a separate library through the records' Read methods and swaps it in only after
 * FinishLoad accepts the reader. Readers then look records up by name and test clicks against a
 * record's mask.
 */
#include "game/core/data/object_library.h"

namespace {

using namespace encoded;

constexpr unsigned kMaskBytes = kCountBytes + 4 * kIntBytes;
// The terms follow the field order of CLibRecord::Read, so a field added there needs its term
// here. A list counts only with its length, since it may be empty.
constexpr unsigned kLibRecordBytes = 2 * kStringBytes + kCountBytes + 3 * kIntBytes +
                                     2 * kFlagBytes + kStringBytes + 2 * kFlagBytes + kFloatBytes +
                                     kStringBytes + kMaskBytes + 2 * kFloatBytes + kStringBytes +
                                     kIntBytes;

}  // namespace

bool CClickMask::IsObjectPixel(int mx, int my) const {
  // Without the row length test, mx 12 in rows of 10 would hit column 2 of the next row.
  if (mx < 0 || my < 0 || mx >= rowLength || my >= rows) return false;
  // Widened before multiplying: 70000 x 70000 exceeds 32 bits.
  const long long index = static_cast<long long>(rowLength) * my + mx;
  return index < static_cast<long long>(bytes.size()) &&
         bytes[static_cast<std::size_t>(index)] == 0;
}

void CClickMask::Read(CDataReader& reader) {
  reader.ReadBytes(bytes, "mask byte count");
  rows = reader.ReadInt();
  originX = reader.ReadInt();
  originY = reader.ReadInt();
  rowLength = reader.ReadInt();
}

void CLibRecord::Read(CDataReader& reader) {
  displayName = reader.ReadWString();
  description = reader.ReadWString();
  reader.ReadInts(numbers, "number count");
  footprintExtent1 = reader.ReadInt();
  footprintExtent2 = reader.ReadInt();
  valueA = reader.ReadInt();
  replaces = reader.ReadFlag();
  surface = reader.ReadFlag();
  repairingHelper = reader.ReadString();
  flagC = reader.ReadFlag();
  pixelPrecise = reader.ReadFlag();
  walkingSpeed = reader.ReadFloat();
  name = reader.ReadString();
  mask.Read(reader);
  price = reader.ReadFloat();
  repairedPrice = reader.ReadFloat();
  textD = reader.ReadString();
  placementType = reader.ReadInt();
}

bool CObjectLibrary::Load(ZQ::CInputStream& in, std::string_view fileName) {
  CDataReader reader(in);
  CObjectLibrary read;
  reader.ReadRecords(read.m_records, "record count", kLibRecordBytes, &CLibRecord::name);
  if (!FinishLoad(reader, fileName)) return false;
  *this = std::move(read);
  return true;
}

const CLibRecord* CObjectLibrary::Find(const std::string& name) const {
  return m_records.Find(name);
}

// Only the key carries the name; a created record's own name field stays empty.
CLibRecord& CObjectLibrary::FindOrCreate(const std::string& name) { return m_records[name]; }

CObjectLibrary& GetObjectLibrary() {
  static CObjectLibrary library;
  return library;
}
