// Streams are recognised by their content: Ogg Vorbis and RIFF WAVE PCM play,
// anything else gives stream 0.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/audio_test_support.h"
#include "tests/support/ogg_writer.h"
#include "tests/support/wav_writer.h"

namespace audiotest {
namespace {

// The low byte goes first, as RIFF files need, whatever the byte order of the machine. Bits above
// the sixteenth are dropped: 0xFFFE is appended as FE FF.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A WAV file put together field by field, to make the broken ones.
struct WavParts {
  // The defaults describe a well-formed 16-bit mono PCM file, so a case changes just the fields it
  // is about and its outcome can be put down to them.
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = kRate;
  uint16_t bits = 16;
  // Serves both as the size written in the header and as the real length of the chunk, so the two
  // agree even when the value is too small for the format.
  uint32_t fmtSize = 16;
  uint16_t subFormat = 1;    // for tag 0xFFFE
  std::string chunksBefore;  // whole chunks ahead of "fmt "
  bool withData = true;
  std::optional<uint32_t> declaredData;  // the data chunk's size field, when it lies
  double seconds = 0.5;
};

// Samples are 16 bits wide whatever WavParts::bits says, so the 24-bit and float cases differ from
// a playable file in their header alone. The cast to uint16_t keeps the bit pattern of negative
// samples: -1 becomes FF FF.
std::string pcmBytes(double seconds, int channels) {
  std::string bytes;
  for (const int16_t s : testsupport::sineSamples(440.0, seconds, channels, kRate))
    put16(bytes, static_cast<uint16_t>(s));
  return bytes;
}

// The body is built first, starting at "WAVE", because the RIFF size in front of it can be written
// only when its length is known.
std::string buildWav(const WavParts& p) {
  std::string body = "WAVE" + p.chunksBefore + "fmt ";
  put32(body, p.fmtSize);
  std::string fmt;
  put16(fmt, p.tag);
  put16(fmt, p.channels);
  put32(fmt, p.rate);
  // Bytes per second, then bytes per frame, both derived from the other fields to keep the header
  // consistent: 16-bit mono gives 2 bytes per frame and twice the rate per second, 32-bit mono
  // gives 4 bytes per frame.
  put32(fmt, p.rate * p.channels * p.bits / 8);
  put16(fmt, p.channels * p.bits / 8);
  put16(fmt, p.bits);
  // The extension adds 24 bytes to the 16 written so far. Its own size field says 22, as it leaves
  // out its own two bytes: 2 for the valid bits, 4 for the speaker mask and 16 for the format
  // identifier.
  if (p.fmtSize >= 40) {
    put16(fmt, 22);
    put16(fmt, p.bits);
    // Speaker mask: front left and front right (1 + 2) for stereo, front centre (4) otherwise.
    put32(fmt, p.channels == 2 ? 3 : 4);
    put16(fmt, p.subFormat);
    // These 14 bytes complete the 16-byte identifier that begins with subFormat. The length is
    // given because the literal contains zero bytes and would otherwise end at the first.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  // Sizes 16 and 40 already match what was written. A size of 14 cuts off the last two bytes,
  // which hold the bits per sample.
  fmt.resize(p.fmtSize, '\0');
  body += fmt;
  if (p.withData) {
    const std::string samples = pcmBytes(p.seconds, p.channels);
    body += "data";
    // A false size changes this field alone; the RIFF size below still counts the bytes that are
    // really there.
    put32(body, p.declaredData.value_or(static_cast<uint32_t>(samples.size())));
    body += samples;
  }
  std::string file = "RIFF";
  // Counts what follows this field, "WAVE" included, but not the 8 bytes of "RIFF" and the size
  // itself. Without a data chunk the defaults give 4 + 8 + 16 = 28.
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

// A plain function pointer, so the lambdas given here can capture nothing.
std::string wavWith(void (*edit)(WavParts&)) {
  WavParts parts;
  edit(parts);
  return buildWav(parts);
}

std::string listChunk() {
  std::string chunk = "LIST";
  // The size field leaves out the padding byte. A reader that skips 5 bytes instead of 6 lands one
  // byte early and misses the "fmt " that follows.
  put32(chunk, 5);  // odd: padded to 6
  chunk += std::string("INFOx\0", 6);
  return chunk;
}

// Holds a function instead of the bytes, so a sound is made when its test runs and not when the
// cases are registered.
struct FormatCase {
  const char* name;
  std::string (*make)();
};

// GoogleTest finds this by its name and argument type, and shows the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

class AudioPlayableFormat : public LoopbackAudio,
                            public ::testing::WithParamInterface<FormatCase> {};

// The rendered 0.4 s lie within the 0.5 s sound, so no silence at the end weakens the measurement.
// The level rules out a silent channel, and the pitch rules out samples read at a wrong rate or
// width.
TEST_P(AudioPlayableFormat, LoadsAndPlaysTheTone) {
  const HSTREAM stream = load(GetParam().make());
  ASSERT_NE(stream, 0u);
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  ASSERT_NE(channel, 0u);
  const std::vector<int16_t> left = render(0.4);
  EXPECT_GT(rms(left), 1000.0);
  EXPECT_NEAR(measuredFrequency(left), 440.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Content, AudioPlayableFormat,
    ::testing::Values(
        FormatCase{"OggMono", [] { return testsupport::makeSineOgg(440.0, 0.5, 1, kRate); }},
        FormatCase{"OggStereoAt22050",
                   [] { return testsupport::makeSineOgg(440.0, 0.5, 2, 22050); }},
        FormatCase{"Wav16Mono", [] { return testsupport::makeSineWav(440.0, 0.5, 1, kRate); }},
        FormatCase{"Wav16StereoAt22050",
                   [] { return testsupport::makeSineWav(440.0, 0.5, 2, 22050); }},
        FormatCase{"Wav8Mono",
                   [] {
                     return testsupport::encodeWav(testsupport::sineSamples(440.0, 0.5, 1, kRate),
                                                   1, kRate, 8);
                   }},
        FormatCase{"WavWithAnOddChunkFirst",
                   [] { return wavWith([](WavParts& p) { p.chunksBefore = listChunk(); }); }},
        FormatCase{"WavExtensiblePcm",
                   [] {
                     return wavWith([](WavParts& p) {
                       // Both fields are needed: the tag sends the reader to the sub-format, and a
                       // size of 40 makes buildWav write one. It stays 1, which is PCM.
                       p.tag = 0xFFFE;
                       p.fmtSize = 40;
                     });
                   }}),
    caseName);

class AudioRefusedFormat : public LoopbackAudio,
                           public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioRefusedFormat, GivesStreamZero) {
  const std::string bytes = GetParam().make();
  EXPECT_EQ(load(bytes), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Content, AudioRefusedFormat,
    ::testing::Values(
        FormatCase{"Empty", [] { return std::string(); }},
        FormatCase{"Text", [] { return std::string("this is not a sound file at all"); }},
        FormatCase{"OggSignatureOnly", [] { return std::string("OggS") + std::string(200, 'x'); }},
        FormatCase{"OggCutInItsHeaders",
                   [] { return testsupport::makeSineOgg(440.0, 0.5, 1, kRate).substr(0, 60); }},
        FormatCase{"OggWithThreeChannels",
                   [] {
                     // The stream itself is complete, so the channel count is what has to get it
                     // refused.
                     return testsupport::encodeOgg(testsupport::sineSamples(440.0, 0.2, 3, kRate),
                                                   3, kRate);
                   }},
        FormatCase{"RiffHeaderOnly", [] { return std::string("RIFF\x04\0\0\0WAVE", 12); }},
        FormatCase{"RiffButNotWave", [] { return "RIFF\x20\0\0\0AVI " + std::string(32, '\0'); }},
        FormatCase{"WavFloat",
                   [] {
                     return wavWith([](WavParts& p) {
                       // Tag 3 is IEEE float. The width is set to 32 to match, so the header does
                       // not contradict itself.
                       p.tag = 3;
                       p.bits = 32;
                     });
                   }},
        FormatCase{"Wav24Bit", [] { return wavWith([](WavParts& p) { p.bits = 24; }); }},
        FormatCase{"WavThreeChannels", [] { return wavWith([](WavParts& p) { p.channels = 3; }); }},
        FormatCase{"WavRateZero", [] { return wavWith([](WavParts& p) { p.rate = 0; }); }},
        FormatCase{"WavFmtTooShort", [] { return wavWith([](WavParts& p) { p.fmtSize = 14; }); }},
        FormatCase{"WavExtensibleFloat",
                   [] {
                     return wavWith([](WavParts& p) {
                       p.tag = 0xFFFE;
                       p.fmtSize = 40;
                       // The one difference from the playable extensible case: a reader that stops
                       // at the tag would take this file too.
                       p.subFormat = 3;
                     });
                   }},
        FormatCase{"WavWithoutData",
                   [] { return wavWith([](WavParts& p) { p.withData = false; }); }}),
    caseName);

TEST_F(LoopbackAudio, NullDataGivesStreamZero) { EXPECT_EQ(audio->streamLoad(nullptr, 64), 0u); }

TEST_F(LoopbackAudio, ADataChunkLongerThanTheFilePlaysWhatIsThere) {
  const HSTREAM stream = load(wavWith([](WavParts& p) {
    // Far more than the 0.1 s of samples that follow, so trusting this field would mean reading
    // past the end of the file.
    p.declaredData = 10'000'000;
    p.seconds = 0.1;
  }));
  ASSERT_NE(stream, 0u);
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  const std::vector<int16_t> left = render(0.2);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  // Half of the 0.2 s rendered is the 0.1 s that exists. The second half must be exactly zero,
  // which shows that nothing beyond the samples was played.
  EXPECT_GT(rms({left.begin(), left.begin() + left.size() / 2}), 1000.0);
  EXPECT_TRUE(allZero({left.begin() + left.size() / 2, left.end()}));
}

TEST_F(LoopbackAudio, TheStreamKeepsItsOwnCopyOfTheBytes) {
  std::string bytes = testsupport::makeSineOgg(440.0, 0.5, 1, kRate);
  const HSTREAM stream = load(bytes);
  ASSERT_NE(stream, 0u);
  // Zeroed before the first play, so a stream still reading the caller's memory would find no Ogg
  // data there. Giving the memory back is merely a request to the string; the zeroing works
  // without it.
  std::memset(bytes.data(), 0, bytes.size());
  bytes.clear();
  bytes.shrink_to_fit();
  audio->streamPlay(stream, false, 100);
  EXPECT_NEAR(measuredFrequency(render(0.3)), 440.0, 1.0);
}

}  // namespace
}  // namespace audiotest
