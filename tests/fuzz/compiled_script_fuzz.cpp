// The stored compiled resource script "Animation\effects.bs": its header is
// checked before any byte reaches the script library, and a form taken runs
// its entry function into a registry.
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "framework/services/resources/resource_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  {
    const ZQ::THolder<ZQ::HGENS::CResource> registry(new ZQ::HGENS::CResource());
    const ZQ::THolder<ZQ::HGENS::CResourceReader> reader(
        new ZQ::HGENS::CResourceReader(registry.Get()));
    if (reader->LoadCompiledForm(data, size)) reader->Run();
    reader->Close();
  }
  // The textures it declared go with the input.
  ZQ::HGENS::CResourceCache::GetInstance()->Shutdown();
  return 0;
}
