/*
 * Makes a uniquely named folder, resolves names below it and deletes the whole tree at the end.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trovella-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure path_
  // stays empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal instead of throwing from the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& relative) const { return path_ + "/" + relative; }

bool TempDir::write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path target = file(relative);
  std::error_code error;
  // The error is not looked at here: without the folder the open fails, and the result is false.
  std::filesystem::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string TempDir::read(const std::string& relative) const {
  std::ifstream in(file(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
