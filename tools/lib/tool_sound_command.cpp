// sound: an Ogg Vorbis file from a RIFF WAVE file, or from a description.
//   tone = <frequency in Hz>   (or)   source = <sound.wav>
//   seconds = <length, default 1>   rate = <frames per second, default 44100>
//   channels = <1 or 2, default 1>  amplitude = <0 to 1, default 0.5>
//   quality = <Vorbis quality -0.1 to 1, default 0.5>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/wav_reader.h"
#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/writers/ogg_writer.h"
#include "tools/writers/wav_writer.h"

namespace tools {
namespace {

// Samples of one frame lie side by side, so the vector's length is the number of frames times
// channels. The rate counts frames, not single samples, per second.
struct Samples {
  std::vector<int16_t> interleaved;
  int channels = 0;
  int rate = 0;
};

// The samples of a WAV file as the engine reads them, widened to 16 bits.
bool ReadWav(const std::string& path, const std::string& bytes, Samples& out, std::string& error) {
  // The decoder is given shared ownership of this copy of the bytes instead of a view of the
  // caller's string.
  auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  engine::audio::SoundInfo info;
  std::unique_ptr<engine::audio::Decoder> decoder;
  if (engine::audio::probeWav(data->data(), data->size(), info)) {
    decoder = engine::audio::openWavDecoder(data, info);
  }
  if (decoder == nullptr) {
    error = path + ": not a WAV file of 8- or 16-bit PCM in one or two channels";
    return false;
  }
  std::vector<uint8_t> raw(info.dataBytes);
  // The size is asked for in frames, and the division drops an incomplete frame at the end. The
  // samples are then sized by the frames really read, which may be fewer than the header promises.
  const size_t frames = decoder->read(raw.data(), info.dataBytes / info.frameBytes());
  const size_t count = frames * static_cast<size_t>(info.channels);
  out.interleaved.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (info.bitsPerSample == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 128 becomes 0, 0 becomes -32768 and
      // 255 becomes 32512.
      out.interleaved[i] = static_cast<int16_t>((raw[i] - 128) * 256);
    } else {
      // 16-bit samples are stored low byte first: the bytes 0x00 0x80 form 0x8000, which is -32768
      // as int16_t.
      out.interleaved[i] = static_cast<int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    }
  }
  out.channels = info.channels;
  out.rate = info.rate;
  if (frames == 0) {
    error = path + ": the WAV file holds no samples";
    return false;
  }
  return true;
}

// Reads an optional number. The caller puts the default in value beforehand, and a missing key
// leaves it there and counts as success; both limits are themselves allowed.
bool Number(const Description& d, std::string_view key, double min, double max, double& value,
            std::string& error) {
  const DescriptionLine* line = nullptr;
  if (!d.Single(key, line, error)) return false;
  if (line == nullptr) return true;
  if (!ParseDouble(line->value, value) || value < min || value > max) {
    char range[96];
    std::snprintf(range, sizeof range, "expected a number from %g to %g", min, max);
    error = d.ErrorAt(*line, range);
    return false;
  }
  return true;
}

}  // namespace

bool RunSoundCommand(const std::string& input, const std::string& output, OutputFiles& out,
                     std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(input, bytes, error)) return false;
  Samples samples;
  double quality = 0.5;
  // The first bytes decide what the input is, not its extension. A WAV file given directly has no
  // description, so it is encoded at the default quality.
  if (bytes.starts_with("RIFF")) {
    if (!ReadWav(input, bytes, samples, error)) return false;
  } else {
    Description d;
    if (!ParseDescription(bytes, input, d, error)) return false;
    if (!d.OnlyKeys({"tone", "source", "seconds", "rate", "channels", "amplitude", "quality"},
                    error)) {
      return false;
    }
    const DescriptionLine *tone = nullptr, *source = nullptr;
    if (!d.Single("tone", tone, error) || !d.Single("source", source, error)) return false;
    // Equal results mean that both keys are missing or both are given, and either case is an
    // error.
    if ((tone == nullptr) == (source == nullptr)) {
      error = input + ": give either \"tone = <frequency>\" or \"source = <sound.wav>\"";
      return false;
    }
    // Read before the two cases part, as quality applies to a source as well as to a tone.
    if (!Number(d, "quality", -0.1, 1.0, quality, error)) return false;
    if (source != nullptr) {
      // OnlyKeys lets these through because a tone uses them. With a source they would have no
      // effect, so they are refused instead of being ignored.
      for (const std::string_view key : {"seconds", "rate", "channels", "amplitude"}) {
        if (!d.All(key).empty()) {
          error = d.ErrorAt(*d.All(key)[0], "a sound from a source keeps the source's \"" +
                                                std::string(key) + "\"");
          return false;
        }
      }
      const std::string path = BesidePath(input, source->value);
      std::string wav;
      if (!ReadFileBytes(path, wav, error) || !ReadWav(path, wav, samples, error)) return false;
    } else {
      double seconds = 1.0, rate = 44100, channels = 1, amplitude = 0.5, frequency = 0;
      // The order matters: the tone's upper limit is half the rate, so the rate must be read
      // first. At rate = 8000 the highest tone accepted is 4000 Hz.
      if (!Number(d, "seconds", 0.001, 600, seconds, error) ||
          !Number(d, "rate", 8000, 192000, rate, error) ||
          !Number(d, "channels", 1, 2, channels, error) ||
          !Number(d, "amplitude", 0, 1, amplitude, error) ||
          !Number(d, "tone", 0, rate / 2, frequency, error)) {
        return false;
      }
      // The range check alone would let 1.5 through. The defaults pass this test and the next one,
      // so a failure means the key was given and the list read for the message has a first line.
      if (channels != 1 && channels != 2) {
        error = d.ErrorAt(*d.All("channels")[0], "expected 1 or 2");
        return false;
      }
      if (rate != std::floor(rate)) {
        error = d.ErrorAt(*d.All("rate")[0], "expected a whole number of frames per second");
        return false;
      }
      samples.channels = static_cast<int>(channels);
      samples.rate = static_cast<int>(rate);
      samples.interleaved =
          SineSamples(frequency, seconds, samples.channels, samples.rate, amplitude);
    }
  }
  // The length is tested first because size() - 4 would wrap around for a shorter name. A WAV
  // output takes the samples as they are, so the quality has no effect on it.
  if (output.size() >= 4 && output.compare(output.size() - 4, 4, ".wav") == 0) {
    out.Add(output, EncodeWav(samples.interleaved, samples.channels, samples.rate));
    return true;
  }
  std::string ogg =
      EncodeOgg(samples.interleaved, samples.channels, samples.rate, static_cast<float>(quality));
  // An empty result is how the encoder's failure shows here, so it must be caught before the bytes
  // are added to the output.
  if (ogg.empty()) {
    error = input + ": the Vorbis encoder refused " + std::to_string(samples.channels) +
            " channels at " + std::to_string(samples.rate) + " Hz";
    return false;
  }
  out.Add(output, std::move(ogg));
  return true;
}

}  // namespace tools
