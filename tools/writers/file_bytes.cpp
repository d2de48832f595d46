/*
 * Creates the missing parent folders and replaces the file in one go; the folder error is not
 * checked itself, since the stream state after close reports a failed open, write or flush.
 */
#include "tools/writers/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tools {

bool WriteBytes(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  std::error_code error;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace tools
