/*
 * Writes each line to stderr and, once a path is known, to a log file. open takes the configured
 * path or builds one from the title, and does nothing while a file is open. close keeps the path,
 * so later lines can still be added.
 */
#include "engine/core/log_sink.h"

#include <vector>

#include "engine/config.h"
#include "platform/folders.h"

namespace engine::core {

void LogSink::open(const std::string& title) {
  if (file_) return;
  std::string path = config().logFile;
  if (path.empty()) {
    if (title.empty()) return;
    const std::string folder = platform::UserDataFolder(title);
    if (folder.empty()) return;
    path = folder + "/log.txt";
  }
  // "e": close-on-exec, so a restarted program does not inherit the file.
  file_ = std::fopen(path.c_str(), truncated_ ? "ae" : "we");
  if (file_) {
    truncated_ = true;
    path_ = path;
  }
}

void LogSink::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void LogSink::write(const char* format, va_list args) {
  if (!format) return;
  // Formatting uses up a va_list; the copy serves the first attempt and leaves args for the
  // second.
  va_list copy;
  va_copy(copy, args);
  char small[1024];
  const int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) return;
  // A length of 1023 still fits; 1024 needs the larger buffer because of the closing zero.
  if (static_cast<size_t>(needed) < sizeof small) {
    writeLine(std::string(small, static_cast<size_t>(needed)));
    return;
  }
  std::vector<char> large(static_cast<size_t>(needed) + 1);
  std::vsnprintf(large.data(), large.size(), format, args);
  writeLine(std::string(large.data(), static_cast<size_t>(needed)));
}

void LogSink::writeLine(const std::string& text) {
  std::string line = text;
  if (line.empty() || line.back() != '\n') line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
  } else if (!path_.empty()) {
    // After close, the file is opened for this one line and closed again.
    if (std::FILE* late = std::fopen(path_.c_str(), "ae")) {
      std::fwrite(line.data(), 1, line.size(), late);
      std::fclose(late);
    }
  }
}

}  // namespace engine::core
