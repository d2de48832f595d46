// The settings file "Setting" as the game manager loads it from the per-user
// folder: the framework's four values; a damaged file is kept aside.
#include <filesystem>

#include "framework/services/accessors.h"
#include "framework/services/game_manager.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  const std::string folder = fuzzsupport::Folder() + "/Trovella";
  fuzzsupport::WriteFile(folder + "/Setting", data, size);
  ZQ::HGENS::GetGameManager()->LoadSettings();
  // The file and whatever was kept aside of it go before the next input.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().starts_with("Setting")) {
      std::filesystem::remove(entry.path(), error);
    }
  }
  return 0;
}
