// The primitives every data file is read with, in the order the input's own
// bytes choose: varints, 8-bit and UTF-16 strings, integers, floats, flags,
// counts checked against what remains.
#include "framework/services/resources/binary_encoding.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::CBytesStream in(data, size);
  std::string text;
  std::u16string wide;
  uint8_t choice = 0;
  for (int step = 0; step < 256 && in.Read(&choice, 1) == 1; ++step) {
    switch (choice % 8) {
      case 0: ZQ::ReadVarInt(in); break;
      case 1: ZQ::ReadString(text, in); break;
      case 2: ZQ::ReadWString(wide, in); break;
      case 3: ZQ::ReadInt32BE(in); break;
      case 4: ZQ::ReadFloat(in); break;
      case 5: ZQ::ReadFlag(in); break;
      case 6: ZQ::CheckCount(in, ZQ::ReadInt32BE(in), choice / 8); break;
      case 7: in.Skip(ZQ::ReadVarInt(in)); break;
    }
  }
  return 0;
}
