// Runs the real `trovella` program headless on a copy of the assembled sample
// data folder, in a temporary folder of its own, and reads back what it left:
// the log, the recorded draw calls (and their quads as values) and the files
// it wrote, the settings file read back with the game's own reader.
//
// The program and the sample folder are found in the build folder: the
// parent of the tests/ folder this test program lives in.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/services/resources/binary_encoding.h"
#include "game/core/data/checked_reading.h"
#include "game/core/data/game_data.h"
#include "game/core/data/profile_store.h"
#include "tests/support/recorded_quads.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// An environment entry that turns the leak checker off in a program run,
// keeping the test's other leak options. The X11 client libraries leave
// allocations at exit that it cannot attribute, and in GL runs its stop of
// every thread at exit fails now and then under load ("does not work under
// ptrace"), ending a run that drew every frame right with status 1. The
// headless runs of the same flows keep it and catch leaks of our own.
inline std::string NoLeakCheck() {
  const char* lsan = std::getenv("LSAN_OPTIONS");
  return std::string("LSAN_OPTIONS=") + (lsan ? std::string(lsan) + ":" : "") + "detect_leaks=0";
}

inline std::string BuildFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().parent_path().string();
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The file a sample texture is loaded from ("Texture\\5.png"), by the name
// its source file gives it: the assembler numbers textures by file name and
// writes each number into the script as TEX_<name>, so a test never hard-codes
// a number that another group's new texture would shift.
inline std::string SampleTexture(const std::string& name) {
  const std::string sample = BuildFolder() + "/data/sample/";
  const std::string script = ReadAll(sample + "Animation/effects.as");
  const std::string key = "const int TEX_" + name + " = ";
  const size_t at = script.find(key);
  if (at == std::string::npos) return "(no sample texture " + name + ")";
  const std::string number = std::to_string(std::atoi(script.c_str() + at + key.size()));
  const bool jpeg2000 = fs::exists(sample + "Texture/" + number + ".jp2");
  return "Texture\\" + number + (jpeg2000 ? ".jp2" : ".png");
}

// The page a sample font's glyphs are drawn from ("Font\\0\\0_000.png"), by
// the name its source file gives it ("main", "bold", "title"), as
// SampleTexture finds a texture.
inline std::string SampleFontPage(const std::string& name = "main") {
  const std::string script = ReadAll(BuildFolder() + "/data/sample/Animation/effects.as");
  const std::string key = "const int FONT_" + name + " = ";
  const size_t at = script.find(key);
  if (at == std::string::npos) return "(no sample font " + name + ")";
  const std::string number = std::to_string(std::atoi(script.c_str() + at + key.size()));
  return "Font\\" + number + "\\" + number + "_000.png";
}
// The height of a line of the sample's text font: a text's glyphs lie
// within this band below the text's top.
constexpr float kTextLineHeight = 19.0f;

// The settings file's parts: the framework's four values (sound volume,
// music volume, custom cursor, full screen) and the profile part, read with
// the game's own reader. False when the file does not read whole.
struct SettingParts {
  int values[4] = {};
  uint32_t partVersion = 0;
  CProfileStore profiles;
};
inline bool ReadSetting(const std::string& bytes, SettingParts& parts) {
  CMemoryInputStream in(bytes);
  for (int& value : parts.values) {
    if (in.GetRemaining() < 4) return false;
    value = ZQ::ReadInt32BE(in);
  }
  if (in.GetRemaining() < 4) return false;
  parts.partVersion = static_cast<uint32_t>(ZQ::ReadInt32BE(in));
  CDataReader reader(in);
  return parts.profiles.Read(reader) && in.GetRemaining() == 0;
}

// The options a player set, as saved: the volumes and the window mode in
// the player's profile, and the volumes in the settings' own values.
inline void ExpectSavedOptions(const SettingParts& parts, CPlayerRecord& player, int music,
                               int sound, bool fullScreen) {
  EXPECT_EQ(player.GetNumVar(PNV_MUSIC_VOLUME), static_cast<float>(music));
  EXPECT_EQ(player.GetNumVar(PNV_SOUND_VOLUME), static_cast<float>(sound));
  EXPECT_EQ(player.GetNumVar(PNV_FULL_SCREEN), fullScreen ? 1.0f : 0.0f);
  EXPECT_EQ(parts.values[0], sound);
  EXPECT_EQ(parts.values[1], music);
}

// Texts of the system's failure messages (and of the engine's report of a
// bad input script); none belongs in a good run.
inline const char* const kFailureTexts[] = {
    "Can't find screen", "Can't load",      "NOT FOUND",    "Warning:",     "| ERR",
    "damaged",           "kept as",         "not replaced", "Can't save",   "has no layout",
    "No usable",         "nested too deep", "VIDEO ERROR",  "Input script", "is a placeholder",
};

// The scripted input of the sample flow at a 20 ms step: a key the
// publisher's video ignores, a key that cuts the intro movie short, the
// pointer over the new-player screen, a focus loss and its return, then the
// window closed and the exit question answered "yes" with Enter.
inline const char* kFlowInput =
    "50 keydown 0x20\n"
    "51 keyup 0x20\n"
    "200 keydown 0x20\n"
    "201 keyup 0x20\n"
    "450 mouse 220 190\n"
    "470 focus lost\n"
    "480 focus gain\n"
    "500 close\n"
    "545 keydown 0x0D\n"
    "547 keyup 0x0D\n";
constexpr int kCloseFrame = 500;
constexpr int kAnswerFrame = 545;
// The run ends well before: closing the window ends the game.
constexpr int kFlowFrames = 700;

// The screens' lines of the log in the flow, in order: the videos, the
// loading screen, and where it leads for a start without a chosen player
// (or, with `last`, to that screen).
inline std::vector<std::string> FlowScreenLines(const std::string& last = "NewPlayerScreen") {
  return {
      "Create screen \"PublisherScreen\"",      "Destroy screen \"PublisherScreen\"",
      "Create screen \"NewspaperScreen\"",      "Destroy screen \"NewspaperScreen\"",
      "Create screen \"LoadingScreen\"",        "Destroy screen \"LoadingScreen\"",
      "Create screen \"" + last + "\"",         "Create screen \"confirm_exit_screen\"",
      "Destroy screen \"confirm_exit_screen\"", "Destroy screen \"" + last + "\"",
  };
}

class SampleRun {
 public:
  SampleRun() {
    const std::string build = BuildFolder();
    program_ = build + "/trovella";
    const std::string sample = build + "/data/sample";
    ready_ = fs::exists(program_) && fs::exists(sample + "/Animation/effects.as");
    if (!ready_) return;
    std::error_code error;
    fs::copy(sample, data(""), fs::copy_options::recursive, error);
    fs::create_directories(userFile(""), error);
    fs::create_directories(folder_.file("runtime"), error);
    ready_ = !error;
  }

  ~SampleRun() { Stop(SIGKILL); }
  SampleRun(const SampleRun&) = delete;
  SampleRun& operator=(const SampleRun&) = delete;

  // False when the build lacks the program or the assembled sample.
  bool ready() const { return ready_; }
  static const char* MissingMessage() { return "build the trovella and sampledata targets first"; }

  std::string data(const std::string& relative) const { return folder_.file("data/" + relative); }
  // The program's per-user folder (its title is "Trovella").
  std::string userFile(const std::string& relative) const {
    return folder_.file("user/Trovella/" + relative);
  }

  // Runs the program to its end; the exit status, or -1 when it did not
  // exit normally.
  // `extra` entries ("NAME=value") are set last; "NAME=" with no value
  // removes the variable.
  int Run(const std::string& input, int frames, const std::vector<std::string>& extra = {}) {
    if (!Start(input, frames, extra)) return -1;
    return Wait();
  }

  // Starts the program as Run does and returns at once; false when it could
  // not be started.
  bool Start(const std::string& input, long frames, const std::vector<std::string>& extra = {}) {
    quads_.reset();
    folder_.write("input.txt", input);
    std::vector<std::string> env;
    for (char** at = environ; *at; ++at) {
      const std::string entry = *at;
      if (entry.starts_with("TROVELLA_") || entry.starts_with("XDG_DATA_HOME=") ||
          entry.starts_with("XDG_RUNTIME_DIR=")) {
        continue;
      }
      env.push_back(entry);
    }
    env.push_back("TROVELLA_DATA=" + data(""));
    env.push_back("TROVELLA_HEADLESS=1");
    env.push_back("TROVELLA_STEP_MS=20");
    env.push_back("TROVELLA_FRAMES=" + std::to_string(frames));
    env.push_back("TROVELLA_SEED=7");
    env.push_back("TROVELLA_INPUT=" + folder_.file("input.txt"));
    env.push_back("TROVELLA_RECORD=" + folder_.file("record.txt"));
    env.push_back("TROVELLA_LOG=" + folder_.file("log.txt"));
    env.push_back("XDG_DATA_HOME=" + folder_.file("user"));
    env.push_back("XDG_RUNTIME_DIR=" + folder_.file("runtime"));
    for (const std::string& entry : extra) {
      const std::string name = entry.substr(0, entry.find('=') + 1);
      std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
      if (entry.size() > name.size()) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = program_;
    char* argv[] = {program.data(), nullptr};

    // The program echoes its log on the console; it goes to a file here.
    const std::string console = folder_.file("console.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) pid_ = 0;
    return spawned == 0;
  }

  // Waits for a started program: its exit status, or -1 when it did not
  // exit normally.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    const pid_t waited = waitpid(pid_, &status, 0);
    const pid_t pid = pid_;
    pid_ = 0;
    if (waited != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // Ends a started program with the signal and waits for it.
  void Stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    Wait();
  }

  // What the program wrote on its console (standard output and error).
  std::string Console() const { return ReadAll(folder_.file("console.txt")); }

  // A folder inside the run's temporary folder, created.
  std::string Folder(const std::string& name) const {
    std::error_code error;
    fs::create_directories(folder_.file(name), error);
    return folder_.file(name);
  }
  bool WriteUserFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(userFile(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
  }

  // The copy's game data as the game reads it; false when it does not read.
  bool ReadGameData(CGameData& gameData) const {
    // The stream reads the bytes in place.
    const std::string bytes = ReadAll(data("Binary/gamedata.bin"));
    CMemoryInputStream stream(bytes);
    return gameData.Load(stream);
  }
  // A data file ("gamedata.bin", "levelsdata.bin") in the folder the game
  // reads before the sample's own, "Binary_2".
  bool WriteOverride(const std::string& name, const std::string& bytes) const {
    std::error_code error;
    fs::create_directories(data("Binary_2"), error);
    std::ofstream out(data("Binary_2/" + name), std::ios::binary | std::ios::trunc);
    out << bytes;
    return !error && static_cast<bool>(out);
  }

  std::string Log() const { return ReadAll(folder_.file("log.txt")); }
  std::string Record() const { return ReadAll(folder_.file("record.txt")); }

  // The "Create screen" and "Destroy screen" lines of the log.
  std::vector<std::string> ScreenLines() const {
    std::vector<std::string> screens;
    for (const std::string& line : Lines(Log())) {
      if (line.starts_with("Create screen") || line.starts_with("Destroy screen")) {
        screens.push_back(line);
      }
    }
    return screens;
  }

  // The recorded quads of one frame, in drawing order; with a query, those
  // that match it.
  std::vector<testsupport::RecordedQuad> Quads(long frame,
                                               const testsupport::QuadQuery& query = {}) const {
    if (!quads_) quads_ = testsupport::QuadsOfRecording(Record());
    return testsupport::Select(testsupport::QuadsOfFrame(*quads_, frame), query);
  }

  // The glyphs of a line of text: the quads of one frame drawn from a font's
  // page (SampleFontPage) that lie within the band from `top` down `height`
  // pixels; a blank's glyph is an empty quad.
  std::vector<testsupport::RecordedQuad> Glyphs(long frame, const std::string& page, float top,
                                                float height = kTextLineHeight) const {
    std::vector<testsupport::RecordedQuad> glyphs;
    for (const testsupport::RecordedQuad& quad : Quads(frame, {.source = page})) {
      if (quad.corners[0].y >= top && quad.corners[2].y <= top + height) glyphs.push_back(quad);
    }
    return glyphs;
  }

  // The number of the last frame recorded; 0 for none.
  long LastFrame() const {
    if (!quads_) quads_ = testsupport::QuadsOfRecording(Record());
    return quads_->empty() ? 0 : quads_->back().frame;
  }

  // The recorded calls of one frame, without the frame number.
  std::vector<std::string> Frame(int frame) const {
    const std::string prefix = std::to_string(frame) + " ";
    std::vector<std::string> calls;
    for (const std::string& line : Lines(Record())) {
      if (line.starts_with(prefix)) calls.push_back(line.substr(prefix.size()));
    }
    return calls;
  }

 private:
  testsupport::TempDir folder_;
  std::string program_;
  pid_t pid_ = 0;
  bool ready_ = false;
  mutable std::optional<std::vector<testsupport::RecordedQuad>> quads_;
};

// The main menu's greeting ("Welcome, <name>!"): the glyphs of the text
// font on its line, one a character (a blank's an empty quad).
inline size_t GreetingGlyphs(const SampleRun& run, long frame) {
  constexpr float kGreetingTop = 170.0f;
  return run.Glyphs(frame, SampleFontPage(), kGreetingTop).size();
}

}  // namespace e2e
