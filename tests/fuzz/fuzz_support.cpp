/*
 * Gives the fuzz targets one engine and one temporary folder per process, both made on first use
 * and kept for later inputs. Engine asks for Folder first, because the environment and the
 * configuration must be set before the engine is created and initiated. The fixed seed keeps the
 * engine's random numbers from varying between processes.
 */
#include "tests/fuzz/fuzz_support.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/config.h"
#include "engine/headless/recorder.h"

namespace fuzzsupport {
namespace {

std::string MakeFolder() {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / "trovella-fuzz-XXXXXX").string();
  std::string path = pattern;
  if (mkdtemp(path.data()) == nullptr) return std::string();
  // Whatever the targets left there goes with the process.
  static std::string removed;
  // The exit handler captures nothing, so it reads the path from this static. Being constructed
  // before the handler is registered, the string is still alive when the handler runs.
  removed = path;
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(removed, error);
  });
  return path;
}

}  // namespace

const std::string& Folder() {
  static const std::string folder = MakeFolder();
  return folder;
}

HGE* Engine() {
  static HGE* const hge = [] {
    setenv("XDG_DATA_HOME", Folder().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Folder().c_str(), 1);
    engine::Config& config = engine::config();
    config.headless = true;
    config.audio = engine::AudioMode::Off;
    config.hasSeed = true;
    config.seed = 1;
    if (config.logFile.empty()) config.logFile = "/dev/null";
    HGE* engine = hgeCreate(HGE_VERSION);
    engine->System_SetStateString(HGE_TITLE, "Trovella");
    engine->System_Initiate();
    // A recording would grow with every input.
    engine::headless::Recorder::instance().setEnabled(false);
    return engine;
  }();
  return hge;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

CBytesStream::CBytesStream(const uint8_t* data, size_t size) : m_data(data) {
  // The stream counts in unsigned, so a longer input is cut at UINT_MAX. The bytes are not copied
  // and must outlive the stream.
  m_size = size > UINT_MAX ? UINT_MAX : static_cast<unsigned>(size);
}

unsigned CBytesStream::Read(void* buffer, unsigned count) {
  return ReadMemory(m_data, buffer, count);
}

unsigned CBytesStream::Skip(unsigned count) { return SkipMemory(count); }

}  // namespace fuzzsupport
