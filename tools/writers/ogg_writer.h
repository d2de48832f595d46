// Writes Ogg Vorbis sounds, encoded in memory with libvorbisenc. The output
// is the same for the same input (fixed stream serial, no tags).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// A whole Ogg Vorbis file of the interleaved 16-bit samples; quality is
// libvorbisenc's VBR quality (-0.1 .. 1.0). Empty when the encoder refuses
// the layout.
std::string EncodeOgg(const std::vector<int16_t>& interleaved, int channels, int rate,
                      float quality = 0.5f);

// seconds x rate frames of a sine wave of the given frequency, starting at
// phase 0, the same in every channel; interleaved, peak = amplitude x 32767.
std::vector<int16_t> SineSamples(double frequency, double seconds, int channels, int rate,
                                 double amplitude = 0.5);

// EncodeOgg(SineSamples(...)).
std::string MakeSineOgg(double frequency, double seconds, int channels, int rate,
                        double amplitude = 0.5, float quality = 0.5f);

}  // namespace tools
