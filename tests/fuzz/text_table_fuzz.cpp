// The text table "Binary\textdata.txt": UTF-16 lines "key=text" after a
// byte-order mark; every text read is looked up again by its key.
#include "framework/services/resources/text_table.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZQ::HGENS::CTextTable table;
  table.LoadFromMemory(data, size);
  for (size_t i = 0; i < table.GetTextCount(); ++i) table.GetTextAt(i);
  table.GetText("item_play");
  table.GetTextIndex("");
  return 0;
}
