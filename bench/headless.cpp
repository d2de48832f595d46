// The headless engine on the sample data: the CPU time of a frame, the heap
// allocations of a frame and the growth of peak memory over a long run, with
// recording off and on.
//
// The game runs in child processes of this program (the same code as the
// `trovella` program, with allocations counted) on a copy of the assembled
// sample folder, with scripted input as the end-to-end flow's: the videos
// skipped, the loading screen, then a close request, whose exit question
// stays open over the new-player screen for the rest of the run, both drawn.
// Each figure is a difference between a short and a long run, so start-up
// and shutdown cancel out; CPU times are the best of three runs.
//
//   bench_headless [SAMPLE_FOLDER [LONG_FRAMES]]
//
// SAMPLE_FOLDER defaults to data/sample beside this program's folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "framework/core/start_settings.h"
#include "framework/services/resources/resource_script.h"
#include "framework/shell/shell.h"
#include "game/app/application.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--child";
constexpr const char* kAllocationFile = "BENCH_ALLOCATION_FILE";
constexpr long kShortFrames = 1000;
constexpr long kDefaultLongFrames = 101000;
constexpr long kRecordedLongFrames = 21000;
constexpr int kRepetitions = 3;
constexpr double kFrameGoalMs = 0.15;
constexpr double kGrowthGoalKb = 1024.0;

// Space skips each video; the close request at frame 500 asks the exit
// question, which nobody answers.
constexpr const char* kInput =
    "50 keydown 0x20\n"
    "51 keyup 0x20\n"
    "200 keydown 0x20\n"
    "201 keyup 0x20\n"
    "500 close\n";

int runGame(char* program) {
  ZQ::HGENS::g_CreateApplication = &CreateApplication;
  char* argv[] = {program, nullptr};
  const int status = ZQ::HGENS::ShellMain(1, argv);
  if (const char* file = std::getenv(kAllocationFile)) {
    std::ofstream(file) << bench::g_allocations << "\n";
  }
  return status;
}

struct Run {
  bool ok = false;
  double cpuSeconds = 0.0;
  long peakKb = 0;
  long allocations = 0;
};

class Bench {
 public:
  Bench(std::string program, const fs::path& sample) : program_(std::move(program)) {
    folder_ = fs::temp_directory_path() / ("trovella-bench-" + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(folder_, error);
    fs::create_directories(folder_, error);
    fs::copy(sample, folder_ / "data", fs::copy_options::recursive, error);
    ready_ = !error;
    std::ofstream(folder_ / "input.txt") << kInput;
  }
  ~Bench() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  bool ready() const { return ready_; }

  Run run(long frames, bool record) {
    std::error_code error;
    fs::remove_all(folder_ / "user", error);
    fs::create_directories(folder_ / "user", error);
    fs::create_directories(folder_ / "runtime", error);
    std::vector<std::string> env;
    for (char** at = environ; *at; ++at) {
      const std::string entry = *at;
      if (!entry.starts_with("TROVELLA_") && !entry.starts_with("XDG_DATA_HOME=") &&
          !entry.starts_with("XDG_RUNTIME_DIR=")) {
        env.push_back(entry);
      }
    }
    const std::string allocations = (folder_ / "allocations.txt").string();
    env.push_back("TROVELLA_DATA=" + (folder_ / "data").string());
    env.push_back("TROVELLA_HEADLESS=1");
    env.push_back("TROVELLA_STEP_MS=20");
    env.push_back("TROVELLA_FRAMES=" + std::to_string(frames));
    env.push_back("TROVELLA_SEED=7");
    env.push_back("TROVELLA_INPUT=" + (folder_ / "input.txt").string());
    env.push_back("TROVELLA_LOG=" + (folder_ / "log.txt").string());
    if (record) env.push_back("TROVELLA_RECORD=" + (folder_ / "record.txt").string());
    env.push_back("XDG_DATA_HOME=" + (folder_ / "user").string());
    env.push_back("XDG_RUNTIME_DIR=" + (folder_ / "runtime").string());
    env.push_back(std::string(kAllocationFile) + "=" + allocations);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = program_;
    std::string flag = kChildFlag;
    char* argv[] = {program.data(), flag.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string console = (folder_ / "console.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Run result;
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return result;
    }
    result.ok = true;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakKb = usage.ru_maxrss;
    std::ifstream(allocations) >> result.allocations;
    return result;
  }

  // The best of a few runs: the least disturbed CPU time, the smallest peak.
  Run best(long frames, bool record) {
    Run best;
    for (int i = 0; i < kRepetitions; ++i) {
      const Run r = run(frames, record);
      if (!r.ok) return r;
      if (!best.ok || r.cpuSeconds < best.cpuSeconds) {
        const long peak = best.ok ? std::min(best.peakKb, r.peakKb) : r.peakKb;
        best = r;
        best.peakKb = peak;
      } else {
        best.peakKb = std::min(best.peakKb, r.peakKb);
      }
    }
    return best;
  }

 private:
  std::string program_;
  fs::path folder_;
  bool ready_ = false;
};

void report(const char* what, const Run& shortRun, const Run& longRun, long frames, bool goals) {
  const double perFrameMs = (longRun.cpuSeconds - shortRun.cpuSeconds) * 1000.0 / frames;
  const double growthKb = static_cast<double>(longRun.peakKb - shortRun.peakKb);
  const double allocations =
      static_cast<double>(longRun.allocations - shortRun.allocations) / static_cast<double>(frames);
  std::printf("%s, %ld frames after the first %ld:\n", what, frames, kShortFrames);
  std::printf("  CPU per frame        %8.4f ms", perFrameMs);
  if (goals) {
    std::printf("  (goal <= %.2f ms) %s", kFrameGoalMs,
                perFrameMs <= kFrameGoalMs ? "ok" : "ABOVE GOAL");
  }
  std::printf("\n  peak memory growth   %8.0f KB (%ld KB at frame %ld, %ld KB at the end)",
              growthKb, shortRun.peakKb, kShortFrames, longRun.peakKb);
  if (goals) {
    std::printf("  (goal < %.0f KB) %s", kGrowthGoalKb,
                growthKb < kGrowthGoalKb ? "ok" : "ABOVE GOAL");
  }
  std::printf("\n  allocations per frame %7.2f\n", allocations);
}

}  // namespace

int main(int argc, char** argv) {
  // A game that compiles its resource script tries the build first in a
  // fresh start of this program, without arguments: that start must only
  // try it, or each would run the whole benchmark again, and so on.
  if (const std::optional<int> trial = ZQ::HGENS::CResourceReader::RunTrialIfAsked()) {
    return *trial;
  }
  if (argc > 1 && std::string(argv[1]) == kChildFlag) return runGame(argv[0]);
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path sample =
      argc > 1 ? fs::path(argv[1]) : self.parent_path().parent_path() / "data" / "sample";
  const long longFrames =
      argc > 2 ? std::max(kShortFrames + 1, std::atol(argv[2])) : kDefaultLongFrames;
  if (!fs::exists(sample / "Animation" / "effects.as")) {
    std::fprintf(stderr, "no sample data in %s (build the sampledata target)\n",
                 sample.string().c_str());
    return 1;
  }
  Bench bench(self.string(), sample);
  if (!bench.ready() || !bench.run(kShortFrames, false).ok) {
    std::fprintf(stderr, "the game did not run on %s\n", sample.string().c_str());
    return 1;
  }
  const Run shortOff = bench.best(kShortFrames, false);
  const Run longOff = bench.best(longFrames, false);
  const Run shortOn = bench.best(kShortFrames, true);
  const Run longOn = bench.best(kRecordedLongFrames, true);
  if (!shortOff.ok || !longOff.ok || !shortOn.ok || !longOn.ok) {
    std::fprintf(stderr, "a run of the game failed\n");
    return 1;
  }
  std::printf(
      "headless: the sample's exit question over its new-player screen, 20 ms steps, best of %d\n",
      kRepetitions);
  report("recording off", shortOff, longOff, longFrames - kShortFrames, true);
  report("recording on (TROVELLA_RECORD)", shortOn, longOn, kRecordedLongFrames - kShortFrames,
         false);
  const double perFrameMs =
      (longOff.cpuSeconds - shortOff.cpuSeconds) * 1000.0 / (longFrames - kShortFrames);
  const bool met = perFrameMs <= kFrameGoalMs && longOff.peakKb - shortOff.peakKb < kGrowthGoalKb;
  return met ? 0 : 1;
}
