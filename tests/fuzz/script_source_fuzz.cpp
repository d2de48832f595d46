// The resource-description script's source "Animation\effects.as", built as
// the program builds it: an empty source refused, and a trial build in a
// fresh start of this program first, since the script compiler aborts on
// some sources.
#include <cstdlib>
#include <optional>

#include "framework/services/resources/resource_script.h"
#include "tests/fuzz/fuzz_support.h"

// The trial build starts this program afresh: it builds and ends before any
// fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const std::optional<int> trial = ZQ::HGENS::CResourceReader::RunTrialIfAsked()) {
    std::exit(*trial);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  const ZQ::THolder<ZQ::HGENS::CResourceReader> reader(new ZQ::HGENS::CResourceReader(nullptr));
  reader->BuildSource(reinterpret_cast<const char*>(data), size);
  reader->Close();
  return 0;
}
