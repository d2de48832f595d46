// Reference-counted byte streams: input from a file or from a resource the
// engine loads whole, output to a file. Every data file, the settings file
// and the player profiles are read and written through them.
#pragma once

#include <fstream>
#include <string>

#include "framework/core/object_model.h"

namespace ZQ {

// Abstract byte source.
class CInputStream {
 public:
  // Copies up to `count` bytes; gives the number delivered. The part of the
  // buffer that was not delivered is left as it was.
  virtual unsigned Read(void* buffer, unsigned count) = 0;
  // Drops up to `count` bytes; gives the number dropped.
  virtual unsigned Skip(unsigned count) = 0;
  // Bytes between the read position and the end of the data; 0 while
  // nothing is open. Readers test it before they allocate for a length.
  virtual unsigned GetRemaining() const = 0;

  // A read or skip that got fewer bytes than asked, or a length or count
  // that a reader refused, marks the data as damaged. Opening new data
  // clears the mark.
  bool IsDamaged() const { return m_damaged; }
  void MarkDamaged() { m_damaged = true; }

 protected:
  CInputStream() = default;
  virtual ~CInputStream() = default;
  void ClearDamaged() { m_damaged = false; }
  // A transfer of `got` out of `asked` bytes.
  unsigned Delivered(unsigned got, unsigned asked) {
    if (got < asked) m_damaged = true;
    return got;
  }

  // Read and Skip of a stream whose `m_size` bytes are held in memory at
  // `data`, from `m_position` on.
  unsigned ReadMemory(const unsigned char* data, void* buffer, unsigned count);
  unsigned SkipMemory(unsigned count);

  // A memory stream's data size and read position.
  unsigned m_size = 0;
  unsigned m_position = 0;

 private:
  bool m_damaged = false;
};

// Abstract byte sink. Write failures show only in the stream's failed state.
class COutputStream {
 public:
  // Writes `count` bytes; gives `count`.
  virtual unsigned Write(const void* data, unsigned count) = 0;
  // Writes `count` zero bytes; gives `count`.
  virtual unsigned WriteZeros(unsigned count) = 0;

 protected:
  COutputStream() = default;
  virtual ~COutputStream() = default;
};

class IDataInputStream : public CRefCount, public CInputStream {
 public:
  virtual bool Open(const char* name) = 0;
  virtual bool Open(const std::u16string& name) = 0;
};

class IDataOutputStream : public CRefCount, public COutputStream {
 public:
  // Flushes and closes; a failure puts the stream into its failed state.
  virtual void Close() = 0;
  // Creates the file or truncates an existing one.
  virtual bool Open(const std::u16string& name) = 0;
  // True after a failed open, write or close: what was written cannot be
  // trusted.
  virtual bool IsFailed() const = 0;
};

namespace HGENS {

// A file on disk, read sequentially from its start. Names are UTF-16 (or
// 8-bit UTF-8) with "\\" or "/"; relative names are game data, found like
// every other data file; absolute names (user files) are used as given.
class CDataInputStream final : public IDataInputStream {
 public:
  static THolder<IDataInputStream> Create();

  bool Open(const char* name) override;
  bool Open(const std::u16string& name) override;
  unsigned Read(void* buffer, unsigned count) override;
  unsigned Skip(unsigned count) override;
  unsigned GetRemaining() const override;

 private:
  CDataInputStream() = default;

  std::ifstream m_file;
  unsigned long long m_fileSize = 0;
  unsigned long long m_filePosition = 0;
};

// A file on disk, written sequentially from its start.
class CDataOutputStream final : public IDataOutputStream {
 public:
  static THolder<IDataOutputStream> Create();

  void Close() override;
  bool Open(const std::u16string& name) override;
  bool IsFailed() const override { return m_failed; }
  unsigned Write(const void* data, unsigned count) override;
  unsigned WriteZeros(unsigned count) override;

 private:
  CDataOutputStream() = default;

  std::ofstream m_file;
  bool m_failed = false;
};

// New, unopened streams.
THolder<IDataInputStream> CreateDataInputStream();
THolder<IDataOutputStream> CreateDataOutputStream();

// The file-system form of a stream name: UTF-8 with "/" for "\\".
std::string StreamPath(const std::u16string& name);

}  // namespace HGENS
}  // namespace ZQ
