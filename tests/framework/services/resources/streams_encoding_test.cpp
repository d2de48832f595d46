// The binary encoding against reference bytes, and its readers on cut and
// absurd data.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/services/resources/binary_encoding.h"

namespace {

using Bytes = std::string;

// Gathers what is written in a string, so a test can compare whole encodings with reference bytes.
// Zero bytes are kept, since both methods append by count.
class CStringOut final : public ZQ::COutputStream {
 public:
  unsigned Write(const void* data, unsigned count) override {
    bytes.append(static_cast<const char*>(data), count);
    // Counts Write alone, not WriteZeros; the VarInt test compares it with the encoded length.
    ++calls;
    return count;
  }
  unsigned WriteZeros(unsigned count) override {
    bytes.append(count, '\0');
    return count;
  }
  Bytes bytes;
  int calls = 0;
};

// Serves a string as an input stream. m_size and m_position come from the base class, and so does
// Delivered, which gets the bytes given and the bytes asked for on each Read and Skip. The tests
// below expect a short one to leave the stream damaged.
class CStringIn final : public ZQ::CInputStream {
 public:
  explicit CStringIn(Bytes data) : m_data(std::move(data)) {
    // Measured on m_data, because the parameter has already been moved from.
    m_size = static_cast<unsigned>(m_data.size());
  }
  unsigned Read(void* buffer, unsigned count) override {
    // The subtraction cannot wrap: m_position starts the test at the front and grows by at most
    // what remains.
    const unsigned n = std::min(count, m_size - m_position);
    m_data.copy(static_cast<char*>(buffer), n, m_position);
    m_position += n;
    return Delivered(n, count);
  }
  unsigned Skip(unsigned count) override {
    const unsigned n = std::min(count, m_size - m_position);
    m_position += n;
    return Delivered(n, count);
  }
  unsigned GetRemaining() const override { return m_size - m_position; }

 private:
  Bytes m_data;
};

// Takes ints so that bytes such as 0xFF need no cast, and appends them one by one so that zeros do
// not end the string.
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

// Seven bits go in each byte, lowest group first, with the top bit set while more follow. 300 is 2
// * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC, then 0x02. The cases sit on both sides of the
// steps in length, such as 127 and 128.
TEST(BinaryEncoding, VarIntReferenceVectorsBothWays) {
  const struct {
    unsigned value;
    Bytes bytes;
  } cases[] = {
      {0, B({0x00})},
      {127, B({0x7F})},
      {128, B({0x80, 0x01})},
      {300, B({0xAC, 0x02})},
      {16384, B({0x80, 0x80, 0x01})},
      {268435455, B({0xFF, 0xFF, 0xFF, 0x7F})},
      {268435456, B({0x80, 0x80, 0x80, 0x80, 0x01})},
      {4294967295u, B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
  };
  for (const auto& c : cases) {
    CStringOut out;
    ZQ::WriteVarInt(c.value, out);
    EXPECT_EQ(out.bytes, c.bytes) << c.value;
    EXPECT_EQ(out.calls, static_cast<int>(c.bytes.size())) << "one byte per write";

    // The extra byte shows that the reader stops at its own last byte: one must remain.
    CStringIn in(c.bytes + "x");
    EXPECT_EQ(ZQ::ReadVarInt(in), c.value);
    EXPECT_EQ(in.GetRemaining(), 1u) << c.value;
    EXPECT_FALSE(in.IsDamaged());
  }
}

// The two four-byte kinds differ in byte order. Ints go high byte first, so 258 is 00 00 01 02;
// floats go low byte first, so 1.0f, whose bits are 0x3F800000, is 00 00 80 3F.
TEST(BinaryEncoding, FixedSizeValuesReferenceVectors) {
  const struct {
    int value;
    Bytes bytes;
  } ints[] = {{1, B({0, 0, 0, 1})},
              {-1, B({0xFF, 0xFF, 0xFF, 0xFF})},
              {258, B({0, 0, 1, 2})},
              {75, B({0, 0, 0, 0x4B})},
              {INT32_MIN, B({0x80, 0, 0, 0})}};
  for (const auto& c : ints) {
    CStringOut out;
    ZQ::WriteInt32BE(out, c.value);
    EXPECT_EQ(out.bytes, c.bytes) << c.value;
    CStringIn in(c.bytes);
    EXPECT_EQ(ZQ::ReadInt32BE(in), c.value);
  }

  const struct {
    float value;
    Bytes bytes;
  } floats[] = {{1.0f, B({0x00, 0x00, 0x80, 0x3F})}, {-2.5f, B({0x00, 0x00, 0x20, 0xC0})}};
  for (const auto& c : floats) {
    CStringOut out;
    ZQ::WriteFloat(out, c.value);
    EXPECT_EQ(out.bytes, c.bytes) << c.value;
    CStringIn in(c.bytes);
    EXPECT_EQ(ZQ::ReadFloat(in), c.value);
  }

  CStringOut flags;
  ZQ::WriteFlag(flags, true);
  ZQ::WriteFlag(flags, false);
  EXPECT_EQ(flags.bytes, B({1, 0}));
  CStringIn in(B({1, 0, 2}));
  EXPECT_TRUE(ZQ::ReadFlag(in));
  EXPECT_FALSE(ZQ::ReadFlag(in));
  EXPECT_TRUE(ZQ::ReadFlag(in));  // any non-zero byte
}

TEST(BinaryEncoding, StringsReferenceVectorsAndEmptyReadsClearTheTarget) {
  CStringOut out;
  ZQ::WriteString("", out);
  ZQ::WriteWString(u"", out);
  ZQ::WriteWString(u"Ab", out);
  ZQ::WriteString("key", out);
  // Each empty string is a lone zero length. The length of a wide string counts units, not bytes:
  // 2 for "Ab", followed by four bytes.
  EXPECT_EQ(out.bytes, B({0x00, 0x00, 0x02, 0x00, 0x41, 0x00, 0x62, 0x03, 'k', 'e', 'y'}));

  CStringIn in(out.bytes);
  // Both targets start filled, so a reader that returned early on length zero would leave "old"
  // behind.
  std::string narrow = "old";
  std::u16string wide = u"old";
  ZQ::ReadString(narrow, in);
  ZQ::ReadWString(wide, in);
  EXPECT_EQ(narrow, "");
  EXPECT_EQ(wide, u"");
  ZQ::ReadWString(wide, in);
  EXPECT_EQ(wide, u"Ab");
  ZQ::ReadString(narrow, in);
  EXPECT_EQ(narrow, "key");
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_FALSE(in.IsDamaged());
}

TEST(BinaryEncoding, WideStringsKeepEveryUnitHighByteFirst) {
  // The surrogate pair is written as two hex escapes and counts as two units, which makes the
  // length 5.
  const std::u16string text = u"\u00e9\u4e2d\xd83d\xde00\xffff";
  CStringOut out;
  ZQ::WriteWString(text, out);
  EXPECT_EQ(out.bytes, B({5, 0x00, 0xE9, 0x4E, 0x2D, 0xD8, 0x3D, 0xDE, 0x00, 0xFF, 0xFF}));
  CStringIn in(out.bytes);
  std::u16string back;
  ZQ::ReadWString(back, in);
  EXPECT_EQ(back, text);
}

// One record of every kind of field, as a data file holds them.
struct Record {
  int number = 0;
  float scale = 0;
  bool flag = false;
  unsigned count = 0;
  std::string name;
  std::u16string text;
};

// The order of fields is the format: nothing in the bytes names a field, so Decode must read in
// exactly this order.
Bytes Encode(const Record& r) {
  CStringOut out;
  ZQ::WriteInt32BE(out, r.number);
  ZQ::WriteFloat(out, r.scale);
  ZQ::WriteFlag(out, r.flag);
  ZQ::WriteVarInt(r.count, out);
  ZQ::WriteString(r.name, out);
  ZQ::WriteWString(r.text, out);
  return out.bytes;
}

// Reads on without checking after each field. The caller asks IsDamaged once at the end, which
// works only if the readers tolerate an exhausted stream.
Record Decode(ZQ::CInputStream& in) {
  Record r;
  r.number = ZQ::ReadInt32BE(in);
  r.scale = ZQ::ReadFloat(in);
  r.flag = ZQ::ReadFlag(in);
  r.count = ZQ::ReadVarInt(in);
  ZQ::ReadString(r.name, in);
  ZQ::ReadWString(r.text, in);
  return r;
}

TEST(BinaryEncoding, DataCutAtEveryByteIsReadSafelyAndMarkedDamaged) {
  const Record full{-7, 0.5f, true, 300, "level_3", u"Caf\u00e9"};
  const Bytes bytes = Encode(full);
  {
    CStringIn in(bytes);
    const Record back = Decode(in);
    EXPECT_FALSE(in.IsDamaged());
    EXPECT_EQ(back.number, full.number);
    EXPECT_EQ(back.scale, full.scale);
    EXPECT_EQ(back.count, full.count);
    EXPECT_EQ(back.name, full.name);
    EXPECT_EQ(back.text, full.text);
  }
  // The record takes 28 bytes: 4 + 4 + 1 + 2 for the numbers, 8 for the name and 9 for the text.
  // The text comes last, so each cut from 0 to 27 spoils it, while the name is whole from cut 19
  // on.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    CStringIn in(bytes.substr(0, cut));
    const Record back = Decode(in);
    EXPECT_TRUE(in.IsDamaged()) << "cut at " << cut;
    EXPECT_EQ(in.GetRemaining(), 0u) << "cut at " << cut;
    // A string cut short is refused whole, never half filled.
    EXPECT_TRUE(back.text.empty()) << "cut at " << cut;
    EXPECT_TRUE(back.name.empty() || back.name == full.name) << "cut at " << cut;
  }
}

TEST(BinaryEncoding, AbsurdLengthsAreRefusedWithoutAllocating) {
  // Decodes to 0xFFFFFFFF, the largest length the encoding can state.
  const Bytes huge = B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
  {
    CStringIn in(huge + "abc");
    std::string text = "old";
    ZQ::ReadString(text, in);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(in.IsDamaged());
    EXPECT_EQ(in.GetRemaining(), 0u) << "left at its end";
  }
  {
    // 0x80000000 units would be 4 GiB of bytes: the doubled length must not wrap.
    CStringIn in(B({0x80, 0x80, 0x80, 0x80, 0x08}) + "abcd");
    std::u16string text = u"old";
    ZQ::ReadWString(text, in);
    EXPECT_EQ(text, u"");
    // This check tells refusal from wrapping. In 32 bits the doubled length would be 0, which also
    // gives an empty text but would leave the stream undamaged with four bytes unread.
    EXPECT_TRUE(in.IsDamaged());
    EXPECT_EQ(in.GetRemaining(), 0u);
  }
  {
    // Three units promised, two and a half present.
    CStringIn in(B({0x03, 0, 'a', 0, 'b', 0}));
    std::u16string text;
    ZQ::ReadWString(text, in);
    EXPECT_EQ(text, u"");
    EXPECT_TRUE(in.IsDamaged());
  }
}

TEST(BinaryEncoding, VarIntStopsAtTheEndAndAfterFiveBytes) {
  {
    CStringIn in(B({0x80, 0x81}));
    // The first byte adds nothing and the second adds 1 << 7. Its top bit promises a third byte
    // that is not there, so the bits gathered so far come back and the stream is marked.
    EXPECT_EQ(ZQ::ReadVarInt(in), 0x80u);
    EXPECT_TRUE(in.IsDamaged());
  }
  {
    CStringIn in(B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02}));
    ZQ::ReadVarInt(in);
    EXPECT_TRUE(in.IsDamaged());
    EXPECT_EQ(in.GetRemaining(), 2u) << "reads no sixth byte";
  }
}

TEST(BinaryEncoding, CheckCountRefusesWhatTheRemainingBytesCannotHold) {
  // Eight bytes remain in each case, so 2 x 4 just fits and 3 x 4 does not. The product of 2^62
  // and 2^31 exceeds 64 bits and must still be refused. Items of zero bytes pass at whatever count
  // is tried here, so for them the check sets no limit on a loop or an allocation.
  const struct {
    long long count;
    unsigned itemBytes;
    bool ok;
  } cases[] = {
      {0, 4, true},      {2, 4, true}, {3, 4, false}, {-1, 4, false}, {1ll << 62, 1u << 31, false},
      {1000000, 0, true}};
  for (const auto& c : cases) {
    CStringIn in(Bytes(8, 'x'));
    EXPECT_EQ(ZQ::CheckCount(in, c.count, c.itemBytes), c.ok) << c.count << " x " << c.itemBytes;
    EXPECT_EQ(in.IsDamaged(), !c.ok);
    EXPECT_EQ(in.GetRemaining(), 8u) << "the check reads nothing";
  }
}

}  // namespace
