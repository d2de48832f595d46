// What the fuzz targets share: the headless engine, started once per process
// in a temporary folder of its own, and input bytes read as a stream.
//
// The current directory is left as it is: libFuzzer reads its inputs by the
// paths it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hge.h"
#include "framework/services/resources/data_stream.h"

namespace fuzzsupport {

// The headless engine: no window, no sound card, nothing recorded, the log
// to TROVELLA_LOG or nowhere. Its temporary folder is XDG_DATA_HOME and
// XDG_RUNTIME_DIR and is removed at exit.
HGE* Engine();
const std::string& Folder();

// Writes the bytes as a file (folders made); false when it could not.
bool WriteFile(const std::string& path, const uint8_t* data, size_t size);

// The input bytes as a stream, the way a file reads.
class CBytesStream final : public ZQ::CInputStream {
 public:
  CBytesStream(const uint8_t* data, size_t size);
  unsigned Read(void* buffer, unsigned count) override;
  unsigned Skip(unsigned count) override;
  unsigned GetRemaining() const override { return m_size - m_position; }

 private:
  const uint8_t* m_data;
};

}  // namespace fuzzsupport
