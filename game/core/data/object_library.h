// The object library of "libdata.bin": one record per kind of object that
// levels place, keyed by its name, with its grid footprint, prices, pixel
// mask for precise clicks and placement type. Records never change after
// loading; click objects and decoration items keep pointers to them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/checked_reading.h"
#include "game/core/data/record_map.h"

constexpr char kObjectLibraryFile[] = "libdata.bin";

// One byte per pixel, row after row; 0 marks a pixel of the object. The
// stored byte count need not match rows x row length: masks are kept as read.
struct CClickMask {
  std::vector<uint8_t> bytes;
  int32_t rows = 0;
  int32_t originX = 0;  // of the first column, in the object's local coordinates
  int32_t originY = 0;  // of the first row
  int32_t rowLength = 0;

  // True only for a point inside the rows, the row length and the stored
  // bytes whose byte is 0. (mx, my) count from the mask's origin.
  bool IsObjectPixel(int mx, int my) const;

  void Read(CDataReader& reader);
  bool operator==(const CClickMask&) const = default;
};

struct CLibRecord {
  std::u16string displayName;  // the name shown; "none" gives no tooltip
  std::u16string description;  // the tooltip's text
  std::vector<int32_t> numbers;
  int32_t footprintExtent1 = 0;  // cells along the grid's y axis; turned: the second extent
  int32_t footprintExtent2 = 0;  // cells along the grid's x axis
  int32_t valueA = 0;
  bool replaces = false;  // decoration: takes the place of an item of its name less 3 characters
  bool surface = false;   // decoration: another item may stand on it
  std::string repairingHelper;  // sort: the helper that repairs it; empty: none
  bool flagC = false;
  bool pixelPrecise = false;  // a click must hit the mask as well as the rectangle
  float walkingSpeed = 0.0f;  // sell: x 35 screen pixels per second
  std::string name;           // the key
  CClickMask mask;
  float price = 0.0f;
  float repairedPrice = 0.0f;
  std::string textD;
  // Decoration: 1 to 4 turnable, 3 and 4 on a surface, 5 fixed orientation.
  int32_t placementType = 0;

  void Read(CDataReader& reader);
  bool operator==(const CLibRecord&) const = default;
};

class CObjectLibrary {
 public:
  // Reads a whole "libdata.bin". Only a file read whole replaces the
  // content; otherwise it stays, and one line logs `fileName` and the fault.
  bool Load(ZQ::CInputStream& in, std::string_view fileName = kObjectLibraryFile);

  // Null when the library lacks the name; adds nothing.
  const CLibRecord* Find(const std::string& name) const;
  // For the sell mode's item creation only: a missing name gets a fresh,
  // empty record that stays.
  CLibRecord& FindOrCreate(const std::string& name);

  // In file order (later duplicates replace in place).
  TRecordMap<std::string, CLibRecord>& GetRecords() { return m_records; }
  const TRecordMap<std::string, CLibRecord>& GetRecords() const { return m_records; }

  bool operator==(const CObjectLibrary&) const = default;

 private:
  TRecordMap<std::string, CLibRecord> m_records;
};

// The one store of the object library, empty until loaded.
CObjectLibrary& GetObjectLibrary();
