// Writes RIFF WAVE files of 8- or 16-bit PCM, the engine's other sound format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// A whole WAV file (format tag 1) of the interleaved samples. With bits = 8
// the samples are stored as unsigned bytes (the top 8 bits of each sample).
std::string EncodeWav(const std::vector<int16_t>& interleaved, int channels, int rate,
                      int bits = 16);

}  // namespace tools
