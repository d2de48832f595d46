// Ogg Vorbis sounds from the data tool: played through the engine's streams on
// the loopback device, and decoded by the engine's own sound reader.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_data.h"
#include "tests/support/wav_writer.h"
#include "tests/tools/datatool_support.h"

namespace datatool {
namespace {

// Checks the tool's sounds by length, layout and pitch instead of by exact samples, since Vorbis
// is lossy. Decode runs the bytes through the engine's own probe and decoder and keeps the first
// channel; Frequency estimates the pitch of those samples. The tests cover generated tones, WAV
// input and WAV output, and one also plays a stream in the engine to see that it stops on time.
// The last test expects refusals for unusable input.
struct Decoded {
  engine::audio::SoundInfo info;
  std::vector<int16_t> left;  // the first channel
};

// The sound as the engine reads it; no frames when it is not a sound.
Decoded Decode(const std::string& bytes) {
  Decoded out;
  auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  if (!engine::audio::probeSound(data->data(), data->size(), out.info)) return out;
  const std::unique_ptr<engine::audio::Decoder> decoder =
      engine::audio::openDecoder(data, out.info);
  // The buffer below holds 16-bit samples, so any other depth is returned without frames.
  if (decoder == nullptr || out.info.bitsPerSample != 16) return out;
  std::vector<int16_t> frame(static_cast<size_t>(out.info.channels) * 1024);
  // The decoder counts in frames, not samples or bytes, and returns 0 at the end. In stereo, 1024
  // frames fill 2048 samples, and frame 3 has its first channel at index 6.
  for (size_t n; (n = decoder->read(reinterpret_cast<uint8_t*>(frame.data()), 1024)) > 0;) {
    for (size_t i = 0; i < n; ++i) out.left.push_back(frame[i * out.info.channels]);
  }
  return out;
}

// Upward zero crossings per second.
double Frequency(const std::vector<int16_t>& samples, int rate) {
  int crossings = 0;
  // A sine goes from negative to non-negative once per cycle, so the number of such steps is the
  // number of cycles.
  for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  // An empty sound yields 0 instead of dividing by zero.
  return samples.empty()
             ? 0.0
             : crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

TEST_F(DataTool, ToneDescriptionPlaysAsAStreamForItsLength) {
  const ToolRun run =
      Make("sound", "tone = 440\nseconds = 0.25\nrate = 22050\nchannels = 2\nquality = 0.2\n",
           "Sound/12");
  ASSERT_EQ(run.status, 0) << run.output;

  const Decoded decoded = Decode(data_.read("Sound/12"));
  EXPECT_EQ(decoded.info.kind, engine::audio::SoundKind::OggVorbis);
  EXPECT_EQ(decoded.info.channels, 2);
  EXPECT_EQ(decoded.info.rate, 22050);
  EXPECT_EQ(decoded.left.size(), 5513u);  // 0.25 s at 22050, rounded
  // One crossing more or less shifts the estimate by 22050 / 5513, about 4 Hz, so the tolerance
  // allows for two.
  EXPECT_NEAR(Frequency(decoded.left, 22050), 440.0, 8.0);

  HGE* hge = engine_.hge();
  const HSTREAM stream = hge->Stream_Load("Sound\\12");
  ASSERT_NE(stream, 0u);
  HCHANNEL channel = 0;
  std::vector<bool> playing;
  // The callback runs once per frame, counted from 1, and ends the run by returning true. Entry i
  // of playing therefore belongs to frame i + 1, and entry 10 is taken after 11 * 15.625 ms.
  engine_.start([&](long frame) {
    // The stream starts before the first query, so channel is already set when Channel_IsPlaying
    // is asked.
    if (frame == 1) channel = hge->Stream_Play(stream, false);
    playing.push_back(hge->Channel_IsPlaying(channel));
    return frame == 40;  // 0.625 s of 15.625 ms frames
  });
  ASSERT_EQ(playing.size(), 40u);
  EXPECT_TRUE(playing[10]);   // 0.17 s in
  EXPECT_FALSE(playing[30]);  // 0.48 s in
  hge->Stream_Free(stream);
}

TEST_F(DataTool, WavFilesKeepTheirLayoutAndLength) {
  const std::vector<int16_t> samples = testsupport::sineSamples(1000.0, 0.2, 2, 11025);
  ASSERT_TRUE(sources_.write("in8.wav", testsupport::encodeWav(samples, 2, 11025, 8)));
  ASSERT_TRUE(sources_.write("in16.wav", testsupport::encodeWav(samples, 2, 11025, 16)));
  ASSERT_TRUE(sources_.write("from-wav.desc", "source = in16.wav\nquality = 1\n"));

  // Covers both ways in: a WAV file handed to the command directly, and a description that names
  // one as its source.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"sound", sources_.file("in8.wav"), data_.file("Sound/8")},
           {"sound", sources_.file("from-wav.desc"), data_.file("Sound/16")}}) {
    SCOPED_TRACE(args[1]);
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.status, 0) << run.output;
    // args[2] is a full path while read wants one relative to the data folder, so the folder and
    // the slash after it are cut off: "/d/Sound/8" becomes "Sound/8".
    const Decoded decoded = Decode(data_.read(args[2].substr(data_.path().size() + 1)));
    EXPECT_EQ(decoded.info.kind, engine::audio::SoundKind::OggVorbis);
    EXPECT_EQ(decoded.info.channels, 2);
    EXPECT_EQ(decoded.info.rate, 11025);
    // The samples interleave two channels, so half their number is the frame count, which encoding
    // must not change.
    EXPECT_EQ(decoded.left.size(), samples.size() / 2);
    EXPECT_NEAR(Frequency(decoded.left, 11025), 1000.0, 15.0);
  }
}

TEST_F(DataTool, AnOutputEndingInWavIsAWaveFileOfTheTone) {
  const ToolRun run = Make("sound", "tone = 500\nseconds = 0.1\nrate = 8000\n", "Sound/beep.wav");
  ASSERT_EQ(run.status, 0) << run.output;
  const Decoded decoded = Decode(data_.read("Sound/beep.wav"));
  EXPECT_EQ(decoded.info.kind, engine::audio::SoundKind::WavePcm);
  EXPECT_EQ(decoded.info.bitsPerSample, 16);
  // 0.1 s at 8000 frames per second gives exactly 800.
  EXPECT_EQ(decoded.left.size(), 800u);
  EXPECT_NEAR(Frequency(decoded.left, 8000), 500.0, 10.0);
}

TEST_F(DataTool, SoundRefusesBrokenWavsAndImpossibleTones) {
  struct Case {
    const char* name;
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {"BrokenWav", "RIFF\x10\0\0\0WAVEjunk", "not a WAV file of 8- or 16-bit PCM"},
      {"NoTone", "seconds = 1\n", "give either \"tone = <frequency>\" or \"source = <sound.wav>\""},
      {"ToneAndSource", "tone = 440\nsource = a.wav\n", "give either"},
      {"AboveHalfTheRate", "tone = 12000\nrate = 22050\n",
       "source.txt:1: expected a number from 0 to 11025"},
      {"ThreeChannels", "tone = 440\nchannels = 3\n",
       "source.txt:2: expected a number from 1 to 2"},
      {"FractionalRate", "tone = 440\nrate = 22050.5\n", "source.txt:2: expected a whole number"},
      {"NoLength", "tone = 440\nseconds = 0\n", "source.txt:2: expected a number from"},
      {"SourceWithLength", "source = a.wav\nseconds = 2\n",
       "source.txt:2: a sound from a source keeps"},
      {"MissingSource", "source = a.wav\n", "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("sound", c.input, "Sound/1"), c.message, "Sound/1");
  }
}

}  // namespace
}  // namespace datatool
