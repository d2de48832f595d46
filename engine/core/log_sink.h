// The engine's only log sink: standard error and the log file.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine::core {

class LogSink {
 public:
  // Picks the file for the next write: TROVELLA_LOG, else "log.txt" in the
  // per-user folder of `title` (none while the title is empty).
  void open(const std::string& title);
  // Closes the file. Later lines still go to stderr and are appended to the
  // same file one by one: singletons log while the process ends.
  void close();
  // One line per call; "\n" added unless the text ends with one.
  void write(const char* format, va_list args);
  void writeLine(const std::string& text);

  ~LogSink() { close(); }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool truncated_ = false;  // the first open of the process starts a fresh file
};

}  // namespace engine::core
