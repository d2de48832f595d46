// Test sound data: the tool library's Ogg Vorbis writer under the names the tests use.
#pragma once

#include "tools/writers/ogg_writer.h"

namespace testsupport {

inline std::string encodeOgg(const std::vector<int16_t>& interleaved, int channels, int rate,
                             float quality = 0.5f) {
  return tools::EncodeOgg(interleaved, channels, rate, quality);
}

inline std::string makeSineOgg(double frequency, double seconds, int channels, int rate,
                               double amplitude = 0.5) {
  return tools::MakeSineOgg(frequency, seconds, channels, rate, amplitude);
}

}  // namespace testsupport
