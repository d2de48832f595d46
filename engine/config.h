// The engine's own settings, read once from the TROVELLA_* environment variables.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AudioMode { Device, Loopback, Null, Off };

struct DesktopMode {
  int width = 1920;
  int height = 1080;
  int bpp = 32;
};

struct Config {
  std::string dataFolder;           // TROVELLA_DATA, empty = current directory
  bool headless = false;            // TROVELLA_HEADLESS=1
  double stepMs = 0.0;              // TROVELLA_STEP_MS; 0 = real clock
  long frames = 0;                  // TROVELLA_FRAMES; 0 = no limit
  std::string inputScript;          // TROVELLA_INPUT
  std::string captureFolder;        // TROVELLA_CAPTURE
  std::vector<long> captureFrames;  // TROVELLA_CAPTURE_FRAMES
  bool hasSeed = false;             // TROVELLA_SEED given
  unsigned seed = 0;
  std::string logFile;                     // TROVELLA_LOG; empty = log.txt in the per-user folder
  std::string recordFile;                  // TROVELLA_RECORD
  AudioMode audio = AudioMode::Device;     // TROVELLA_AUDIO
  DesktopMode desktop;                     // TROVELLA_DESKTOP (headless)
  std::vector<std::string> msgboxAnswers;  // TROVELLA_MSGBOX

  // A fixed step or a headless run never waits for the real clock.
  bool fixedClock() const { return headless || stepMs > 0.0; }
  double effectiveStepMs() const { return stepMs > 0.0 ? stepMs : 15.625; }

  static Config fromEnvironment();
};

// Parses "WxHxBPP"; false when the text is not of that form.
bool parseDesktopMode(const std::string& text, DesktopMode& out);

// The configuration in force, read from the environment on first use.
// Tests may replace it before the engine is initiated.
Config& config();

}  // namespace engine
