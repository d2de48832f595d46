/*
 * Turns environment variables into one Config that the engine shares. An unset variable reads as
 * empty text, and empty text keeps the default. Numbers are parsed from the text, and a negative
 * step or frame count becomes 0.
 */
#include "engine/config.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace engine {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Trims blanks around the items and drops empty ones: "1, 2,,3" gives 1, 2 and 3.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  std::stringstream stream(text);
  while (std::getline(stream, item, ',')) {
    const auto first = item.find_first_not_of(" \t");
    const auto last = item.find_last_not_of(" \t");
    if (first != std::string::npos) items.push_back(item.substr(first, last - first + 1));
  }
  return items;
}

}  // namespace

bool parseDesktopMode(const std::string& text, DesktopMode& out) {
  int w = 0, h = 0, bpp = 0;
  char tail = 0;
  // The last field catches trailing text: "1920x1080x32" fills three fields, while "1920x1080x32a"
  // fills four and is refused. out is written only on success, so a bad value keeps the default
  // desktop.
  if (std::sscanf(text.c_str(), "%dx%dx%d%c", &w, &h, &bpp, &tail) != 3) return false;
  if (w <= 0 || h <= 0 || bpp <= 0) return false;
  out = DesktopMode{w, h, bpp};
  return true;
}

Config Config::fromEnvironment() {
  Config c;
  c.dataFolder = env("TROVELLA_DATA");
  c.headless = env("TROVELLA_HEADLESS") == "1";
  if (const std::string step = env("TROVELLA_STEP_MS"); !step.empty()) {
    c.stepMs = std::strtod(step.c_str(), nullptr);
    // The negated test also turns NaN, which strtod accepts, into 0.
    if (!(c.stepMs > 0.0)) c.stepMs = 0.0;
  }
  if (const std::string frames = env("TROVELLA_FRAMES"); !frames.empty()) {
    c.frames = std::strtol(frames.c_str(), nullptr, 10);
    if (c.frames < 0) c.frames = 0;
  }
  c.inputScript = env("TROVELLA_INPUT");
  c.captureFolder = env("TROVELLA_CAPTURE");
  for (const std::string& n : splitList(env("TROVELLA_CAPTURE_FRAMES"))) {
    c.captureFrames.push_back(std::strtol(n.c_str(), nullptr, 10));
  }
  if (const std::string seed = env("TROVELLA_SEED"); !seed.empty()) {
    // Tells a given seed of 0 from no seed.
    c.hasSeed = true;
    c.seed = static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10));
  }
  c.logFile = env("TROVELLA_LOG");
  c.recordFile = env("TROVELLA_RECORD");
  // The default depends on headless, so that is read first; an unknown word below leaves this
  // choice in place.
  c.audio = c.headless ? AudioMode::Loopback : AudioMode::Device;
  const std::string audio = env("TROVELLA_AUDIO");
  if (audio == "device") c.audio = AudioMode::Device;
  else if (audio == "loopback") c.audio = AudioMode::Loopback;
  else if (audio == "null") c.audio = AudioMode::Null;
  else if (audio == "off") c.audio = AudioMode::Off;
  if (const std::string desktop = env("TROVELLA_DESKTOP"); !desktop.empty()) {
    parseDesktopMode(desktop, c.desktop);
  }
  c.msgboxAnswers = splitList(env("TROVELLA_MSGBOX"));
  return c;
}

Config& config() {
  // Built on the first call, so variables changed later have no effect.
  static Config instance = Config::fromEnvironment();
  return instance;
}

}  // namespace engine
