// The memory stream: a resource that the engine loads whole (from the
// attached pack first, then from the disk), read from one buffer.
#pragma once

#include <string>

#include "framework/core/engine_ref.h"
#include "framework/services/resources/data_stream.h"

class HGE;

namespace ZQ::HGENS {

class CBlobReader final : public IDataInputStream {
 public:
  static THolder<CBlobReader> Create();
  ~CBlobReader() override;

  // Gives a previous buffer back, loads the named resource and rewinds;
  // false (and size 0) when it does not exist.
  bool Open(const char* name) override;
  bool Open(const std::u16string& name) override;
  unsigned Read(void* buffer, unsigned count) override;
  unsigned Skip(unsigned count) override;
  unsigned GetRemaining() const override { return m_size - m_position; }

  // The loaded bytes (null while nothing is open) and the read position.
  const unsigned char* GetData() const { return m_data; }
  unsigned GetSize() const { return m_size; }
  unsigned GetPosition() const { return m_position; }

 private:
  CBlobReader();
  void FreeData();

  unsigned char* m_data = nullptr;  // from Resource_Load, owned
  CEngineRef m_hge;
};

THolder<CBlobReader> CreateBlobReader();

}  // namespace ZQ::HGENS
