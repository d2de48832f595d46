/*
 * Carries bytes between the script library, memory and disk. The streams copy from a caller's
 * buffer or gather output in a string, while the free functions swap a file in whole, write it in
 * place or rename it out of the way. Failures are reported through return values.
 */
#include "framework/services/resources/script_streams.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/sync.h"

namespace ZQ::HGENS {

int CBinaryStreamHelp::Read(void* destination, AngelScript::asUINT size) {
  // The position never passes the end, so the subtraction cannot wrap. With 10 bytes and position
  // 8, a read of 3 fails and the position stays at 8.
  if (size > m_bytes.size() - m_position) return -1;
  if (size > 0) std::memcpy(destination, m_bytes.data() + m_position, size);
  m_position += size;
  return static_cast<int>(size);
}

int CBinaryStreamHelp::Write(const void* source, AngelScript::asUINT size) {
  m_written.append(static_cast<const char*>(source), size);
  return static_cast<int>(size);
}

int CBinaryStreamCompilerHelp::Write(const void* source, AngelScript::asUINT size) {
  m_written.append(static_cast<const char*>(source), size);
  return static_cast<int>(size);
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  bool written = false;
  {
    // The inner scope closes the file before it is renamed or removed, which Windows may refuse
    // for an open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    written = static_cast<bool>(out);
  }
  if (!written || !platform::ReplaceWithSynced(temp, path)) {
    std::error_code error;
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

std::string KeepAside(const std::string& path) {
  std::error_code error;
  // Tries ".bad", then ".bad.1" up to ".bad.999"; if all are taken the file stays where it is.
  for (int index = 0; index < 1000; ++index) {
    const std::string kept = index == 0 ? path + ".bad" : path + ".bad." + std::to_string(index);
    if (std::filesystem::exists(kept, error)) continue;
    std::filesystem::rename(path, kept, error);
    return error ? std::string() : kept;
  }
  return {};
}

}  // namespace ZQ::HGENS
