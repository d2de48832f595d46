// Runs the data tool's real executable, built beside the test programs, in a
// headless engine whose current folder is a fresh data folder, so that the
// system's own loaders read back what the tool wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"

namespace datatool {

struct ToolRun {
  int status = -1;     // the exit status; -1 when the tool could not run
  std::string output;  // what it printed, stdout and stderr together
};

// The build folder holds the executables; the test programs sit one folder below.
inline std::string ToolPath() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "trovella_data").string();
}

inline ToolRun RunTool(const std::vector<std::string>& args) {
  ToolRun run;
  const std::string tool = ToolPath();
  if (access(tool.c_str(), X_OK) != 0) {
    run.output = tool + " is missing: build the trovella_data target";
    return run;
  }
  FILE* capture = std::tmpfile();
  if (capture == nullptr) return run;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(fileno(capture), 1);
    dup2(fileno(capture), 2);
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  std::rewind(capture);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;)
    run.output.append(buffer, n);
  std::fclose(capture);
  return run;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Every file below the folder, as paths relative to it.
inline std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files.push_back(std::filesystem::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class DataTool : public testsupport::DataFolderTest {
 protected:
  // Writes `input` as a source file and runs the command on it; the output
  // path is relative to the data folder.
  ToolRun Make(const std::string& command, const std::string& input, const std::string& output,
               const std::string& inputName = "source.txt") {
    EXPECT_TRUE(sources_.write(inputName, input));
    return RunTool({command, sources_.file(inputName), data_.file(output)});
  }
  // Expects a refusal: status 1, a message naming `expected`, no output file.
  void ExpectRefused(const ToolRun& run, const std::string& expected, const std::string& output) {
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    EXPECT_FALSE(Exists(data_.file(output))) << output;
  }

  testsupport::TempDir sources_;  // the tool's readable inputs
};

}  // namespace datatool
