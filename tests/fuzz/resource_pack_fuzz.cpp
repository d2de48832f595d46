// The resource pack "resource.dat", a ZIP archive: attached as the engine
// attaches it, then every entry it lists loaded through the engine.
#include <zip.h>

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The names the archive lists, read with libzip on its own.
std::vector<std::string> Names(const uint8_t* data, size_t size) {
  std::vector<std::string> names;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (archive == nullptr) {
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return names;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && i < 64; ++i) {
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) {
      names.push_back(name);
    }
  }
  zip_discard(archive);
  zip_error_fini(&error);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  const std::string pack = fuzzsupport::Folder() + "/resource.dat";
  fuzzsupport::WriteFile(pack, data, size);
  engine::Resources& resources = engine::resources();
  if (resources.attachPack(pack)) {
    for (const std::string& name : Names(data, size)) {
      DWORD bytes = 0;
      engine::Resources::free(resources.load(name.c_str(), &bytes));
    }
    resources.detachPack();
  }
  return 0;
}
