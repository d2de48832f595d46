/*
 * Loads a whole engine resource into memory and serves reads and skips from that block. The reader
 * owns the block and hands it back to the engine on the next Open or on destruction.
 */
#include "framework/services/resources/blob_reader.h"

#include "engine/hge.h"
#include "framework/core/utf.h"

namespace ZQ::HGENS {

CBlobReader::CBlobReader() = default;

CBlobReader::~CBlobReader() { FreeData(); }

THolder<CBlobReader> CBlobReader::Create() { return THolder<CBlobReader>(new CBlobReader()); }

void CBlobReader::FreeData() {
  // Resetting the pointer, size and position together makes repeated calls harmless.
  if (m_data) m_hge->Resource_Free(m_data);
  m_data = nullptr;
  m_size = 0;
  m_position = 0;
}

bool CBlobReader::Open(const char* name) {
  // The old block and damage mark go before the name is tested, so a failed Open leaves an empty
  // reader.
  FreeData();
  ClearDamaged();
  if (!name) return false;
  DWORD size = 0;
  m_data = static_cast<unsigned char*>(m_hge->Resource_Load(name, &size));
  if (!m_data) return false;
  m_size = size;
  return true;
}

bool CBlobReader::Open(const std::u16string& name) { return Open(Utf16ToUtf8(name).c_str()); }

unsigned CBlobReader::Read(void* buffer, unsigned count) { return ReadMemory(m_data, buffer, count); }

unsigned CBlobReader::Skip(unsigned count) { return SkipMemory(count); }

THolder<CBlobReader> CreateBlobReader() { return CBlobReader::Create(); }

}  // namespace ZQ::HGENS
