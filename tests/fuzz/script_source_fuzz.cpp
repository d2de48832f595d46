// The resource-description script's source "Animation\effects.as", built as
// the program builds it: an empty source refused, and a trial build in a
// child process first, since the script compiler aborts on some sources.
#include "framework/services/resources/resource_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  const ZQ::THolder<ZQ::HGENS::CResourceReader> reader(new ZQ::HGENS::CResourceReader(nullptr));
  reader->BuildSource(reinterpret_cast<const char*>(data), size);
  reader->Close();
  return 0;
}
