// Test sound data: Ogg Vorbis files encoded in memory with libvorbisenc.
// The output is the same for the same input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A whole Ogg Vorbis file of the interleaved 16-bit samples; quality is
// libvorbisenc's VBR quality (-0.1 .. 1.0). Empty when the encoder refuses
// the layout.
std::string encodeOgg(const std::vector<int16_t>& interleaved, int channels, int rate, float quality = 0.5f);

// encodeOgg(sineSamples(...)) (see wav_writer.h).
std::string makeSineOgg(double frequency, double seconds, int channels, int rate, double amplitude = 0.5);

}  // namespace testsupport
