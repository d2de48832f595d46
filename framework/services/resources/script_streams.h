// The byte streams through which the script library saves and loads the
// compiled resource script, and the two ways its file is written.
#pragma once

#include <angelscript.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace ZQ::HGENS {

// Reads the bytecode of a compiled form from memory its caller keeps; a read
// past the end copies nothing and gives -1. Writes collect the bytes in
// memory.
class CBinaryStreamHelp final : public AngelScript::asIBinaryStream {
 public:
  CBinaryStreamHelp() = default;
  explicit CBinaryStreamHelp(std::string_view bytes) : m_bytes(bytes) {}

  int Read(void* destination, AngelScript::asUINT size) override;
  int Write(const void* source, AngelScript::asUINT size) override;

  const std::string& GetWritten() const { return m_written; }

 private:
  std::string_view m_bytes;
  size_t m_position = 0;
  std::string m_written;
};

// The tool mode's stream: nothing to read, writes collected in memory.
class CBinaryStreamCompilerHelp final : public AngelScript::asIBinaryStream {
 public:
  int Read(void*, AngelScript::asUINT) override { return -1; }
  int Write(const void* source, AngelScript::asUINT size) override;

  const std::string& GetWritten() const { return m_written; }

 private:
  std::string m_written;
};

// Writes the bytes to a temporary file in the destination's folder, forces
// it onto the disk and renames it over the destination, so the old file
// stays whole until the new one is. False (and nothing left behind) when
// the file could not be written. For the files the program keeps itself.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Opens the file named for binary writing (truncating) and writes the bytes:
// the file itself, whatever it is (a link's target, a device), is written.
// False when it cannot be opened or written. For a destination a user names.
bool WriteFile(const std::string& path, const std::string& bytes);

// Renames the file to the first unused "<path>.bad", "<path>.bad.1", ...;
// gives the new name, empty when the rename failed.
std::string KeepAside(const std::string& path);

}  // namespace ZQ::HGENS
