// Hand-made bytes of the game's data files, for tests that pin the format
// down without the data tool's writers.
#pragma once

#include <cstdint>
#include <string>

#include "framework/services/resources/binary_encoding.h"
#include "tools/lib/game_data_files.h"

namespace testsupport {

class Bytes {
 public:
  Bytes& Int(int32_t value) {
    ZQ::WriteInt32BE(m_out, value);
    return *this;
  }
  Bytes& Float(float value) {
    ZQ::WriteFloat(m_out, value);
    return *this;
  }
  Bytes& Byte(uint8_t value) {
    m_out.Write(&value, 1);
    return *this;
  }
  Bytes& Str(const std::string& text) {
    ZQ::WriteString(text, m_out);
    return *this;
  }
  Bytes& WStr(const std::u16string& text) {
    ZQ::WriteWString(text, m_out);
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    m_out.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    return *this;
  }
  // An expression node without children.
  Bytes& Leaf(const std::string& text) { return Int(0).Str(text).Int(1).Float(0).Int(1).Int(0); }
  std::string str() const { return m_out.Bytes(); }

 private:
  tools::CByteOutputStream m_out;
};

}  // namespace testsupport
