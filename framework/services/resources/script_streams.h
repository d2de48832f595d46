// The byte streams through which the script library saves and loads the
// compiled resource script, and the safe replacement of the file on disk.
#pragma once

#include <angelscript.h>

#include <cstddef>
#include <string>

#include "engine/hge.h"
#include "framework/core/engine_ref.h"

namespace ZQ::HGENS {

// Reads a compiled form from a whole file that the engine loaded (pack
// first, then the disk); writes collect the bytes in memory.
class CBinaryStreamHelp final : public AngelScript::asIBinaryStream {
 public:
  // Takes over the engine's buffer, which may be null.
  CBinaryStreamHelp(void* buffer, DWORD size);
  // Gives the buffer back to the engine.
  ~CBinaryStreamHelp() override;
  CBinaryStreamHelp(const CBinaryStreamHelp&) = delete;
  CBinaryStreamHelp& operator=(const CBinaryStreamHelp&) = delete;

  // A read past the end copies nothing and gives -1.
  int Read(void* destination, AngelScript::asUINT size) override;
  int Write(const void* source, AngelScript::asUINT size) override;

  const void* GetBuffer() const { return m_buffer; }
  size_t GetSize() const { return m_size; }
  const std::string& GetWritten() const { return m_written; }

 private:
  void* m_buffer;
  size_t m_size;
  size_t m_position = 0;
  std::string m_written;
  CEngineRef m_hge;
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
// the file could not be written.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Renames the file to the first unused "<path>.bad", "<path>.bad.1", ...;
// gives the new name, empty when the rename failed.
std::string KeepAside(const std::string& path);

}  // namespace ZQ::HGENS
