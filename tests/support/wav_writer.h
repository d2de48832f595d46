// Test sound data: sine waves as 16-bit samples, and RIFF WAVE files of
// 8- or 16-bit PCM built in memory from samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// seconds x rate frames of a sine wave of the given frequency, starting at
// phase 0, the same in every channel; interleaved, peak = amplitude x 32767.
std::vector<int16_t> sineSamples(double frequency, double seconds, int channels, int rate,
                                 double amplitude = 0.5);

// A whole WAV file (format tag 1). With bits = 8 the samples are stored as
// unsigned bytes (the top 8 bits of each sample).
std::string encodeWav(const std::vector<int16_t>& interleaved, int channels, int rate,
                      int bits = 16);

// encodeWav(sineSamples(...)) at 16 bits.
std::string makeSineWav(double frequency, double seconds, int channels, int rate,
                        double amplitude = 0.5);

}  // namespace testsupport
