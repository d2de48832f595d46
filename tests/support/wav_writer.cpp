/*
 * Forwards the tests' sound helpers to the tool library, adding only a composition of its own that
 * makes a sine wave and encodes it.
 */
#include "tests/support/wav_writer.h"

#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

namespace testsupport {

std::vector<int16_t> sineSamples(double frequency, double seconds, int channels, int rate,
                                 double amplitude) {
  return tools::SineSamples(frequency, seconds, channels, rate, amplitude);
}

std::string encodeWav(const std::vector<int16_t>& interleaved, int channels, int rate, int bits) {
  return tools::EncodeWav(interleaved, channels, rate, bits);
}

// The same channels and rate go to both calls, since the encoder must describe the samples as they
// were laid out. The bit depth is left at its default of 16.
std::string makeSineWav(double frequency, double seconds, int channels, int rate,
                        double amplitude) {
  return encodeWav(sineSamples(frequency, seconds, channels, rate, amplitude), channels, rate);
}

}  // namespace testsupport
