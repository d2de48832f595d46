// The files one run of the data tool writes. Nothing is written until every
// file's bytes are ready; then each goes to a temporary file beside its
// target, and only once all of those are written are they renamed over their
// targets, so that a failed run leaves no half-written output.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tools {

class OutputFiles {
 public:
  void Add(std::string path, std::string bytes) {
    files_.emplace_back(std::move(path), std::move(bytes));
  }
  const std::vector<std::pair<std::string, std::string>>& Files() const { return files_; }

  // Creates missing folders, writes and renames. False with `error` when a
  // file cannot be written; the temporary files are removed then, and no
  // target has been replaced unless a rename itself failed.
  bool Commit(std::string& error) const;

 private:
  std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace tools
