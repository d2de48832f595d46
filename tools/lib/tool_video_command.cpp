// video: an Ogg file with a Theora video stream of solid frames.
//   size = <width>x<height>        the picture, required
//   rate = <fps> | <num>/<den>     frames per second, default 25
//   chroma = 420 | 422 | 444       chroma subsampling, default 420
//   keyframes = <interval>         a key frame at least this often, default 64
//   frame = <Y'> <Cb> <Cr> [<count>]   a solid colour for <count> frames
//                                  (default 1); the lines in order
//   tone = <Hz>                    a Vorbis sound stream of a tone as long as
//                                  the video, beside the video stream
//   damage = vorbis_first | no_theora | first_page_not_bos |
//            cut_after_second_header | empty | page_missing
//                                  a broken file for the player's tests
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/writers/theora_writer.h"

namespace tools {
namespace {

// Frames a description may ask for: ten minutes at 60 frames a second.
constexpr long kMaxFrames = 36000;
// Bounds the numerator and the denominator separately and keeps both well inside uint32_t.
constexpr long kMaxRatePart = 1000000;
// The message in ParseChoices spells this limit out as a literal, so the two have to change
// together.
constexpr double kMaxToneHz = 11025.0;

// Maps the words of a "damage" line to their kinds. The list of words in the error message of
// ParseChoices is kept by hand, so a new row needs a new word there too.
const std::pair<const char*, VideoDamage> kDamages[] = {
    {"vorbis_first", VideoDamage::kVorbisFirst},
    {"no_theora", VideoDamage::kNoTheora},
    {"first_page_not_bos", VideoDamage::kFirstPageNotBos},
    {"cut_after_second_header", VideoDamage::kCutAfterSecondHeader},
    {"empty", VideoDamage::kEmpty},
    {"page_missing", VideoDamage::kPageMissing},
};

// Fills both sides or neither: the values go into `video` only once the whole "<width>x<height>"
// has parsed, so "320x240" sets 320 and 240.
bool ParseVideoSize(const Description& d, const DescriptionLine& line, VideoDescription& video,
                    std::string& error) {
  long width = 0, height = 0;
  if (!ParseWidthByHeight(line.value, kMaxVideoSide, width, height)) {
    error =
        d.ErrorAt(line, "expected <width>x<height>, each 1 to " + std::to_string(kMaxVideoSide));
    return false;
  }
  video.width = static_cast<int>(width);
  video.height = static_cast<int>(height);
  return true;
}

// Keeps the rate as a fraction, so rates that are not whole stay exact: "30000/1001" is stored as
// 30000 over 1001, and a plain "25" as 25 over 1. The lower bound of 1 on both parts rules out a
// zero denominator.
bool ParseRate(const Description& d, const DescriptionLine& line, VideoDescription& video,
               std::string& error) {
  const size_t slash = line.value.find('/');
  long numerator = 0, denominator = 1;
  const bool parsed =
      slash == std::string::npos
          ? ParseInt(line.value, 1, kMaxRatePart, numerator)
          : ParseInt(line.value.substr(0, slash), 1, kMaxRatePart, numerator) &&
                ParseInt(line.value.substr(slash + 1), 1, kMaxRatePart, denominator);
  if (!parsed) {
    error = d.ErrorAt(line, "expected <frames per second> or <numerator>/<denominator>");
    return false;
  }
  video.fpsNumerator = static_cast<uint32_t>(numerator);
  video.fpsDenominator = static_cast<uint32_t>(denominator);
  return true;
}

// Expands each "frame" line into one VideoColour per frame, appended in the order All gives the
// lines. "16 128 128 50" therefore adds 50 equal entries, and the same line without the 50 adds
// one.
bool ParseFrames(const Description& d, VideoDescription& video, std::string& error) {
  for (const DescriptionLine* line : d.All("frame")) {
    const std::vector<std::string> words = SplitWords(line->value);
    long y = 0, cb = 0, cr = 0, count = 1;
    // The word count is tested first, so that words[0] to words[3] are read only when they exist.
    if ((words.size() != 3 && words.size() != 4) || !ParseInt(words[0], 0, 255, y) ||
        !ParseInt(words[1], 0, 255, cb) || !ParseInt(words[2], 0, 255, cr) ||
        (words.size() == 4 && !ParseInt(words[3], 1, kMaxFrames, count))) {
      error = d.ErrorAt(*line, "expected <Y'> <Cb> <Cr> [<count>], each sample 0 to 255");
      return false;
    }
    // Checked before the insert, so the list never grows past the limit: with 35990 frames held, a
    // count of 20 is refused. Both terms are at most kMaxFrames, so the sum cannot overflow a
    // long.
    if (static_cast<long>(video.frames.size()) + count > kMaxFrames) {
      error = d.ErrorAt(*line, "more than " + std::to_string(kMaxFrames) + " frames");
      return false;
    }
    video.frames.insert(
        video.frames.end(), static_cast<size_t>(count),
        VideoColour{static_cast<uint8_t>(y), static_cast<uint8_t>(cb), static_cast<uint8_t>(cr)});
  }
  // Reached with an empty list only when there is no "frame" line at all, since each accepted line
  // adds at least one frame. There is no line to point at, so the message names just the source.
  if (video.frames.empty()) {
    error = d.source + ": at least one \"frame = <Y'> <Cb> <Cr> [<count>]\" line is needed";
    return false;
  }
  return true;
}

// Reads the optional keys. A pointer still null after Single means that the key was not given, and
// the matching field of `video` then keeps the default of VideoDescription.
bool ParseChoices(const Description& d, VideoDescription& video, std::string& error) {
  const DescriptionLine *chroma = nullptr, *keyframes = nullptr, *tone = nullptr, *damage = nullptr;
  if (!d.Single("chroma", chroma, error) || !d.Single("keyframes", keyframes, error) ||
      !d.Single("tone", tone, error) || !d.Single("damage", damage, error)) {
    return false;
  }
  if (chroma != nullptr) {
    if (chroma->value == "420") {
      video.chroma = ChromaFormat::k420;
    } else if (chroma->value == "422") {
      video.chroma = ChromaFormat::k422;
    } else if (chroma->value == "444") {
      video.chroma = ChromaFormat::k444;
    } else {
      error = d.ErrorAt(*chroma, "expected 420, 422 or 444");
      return false;
    }
  }
  if (keyframes != nullptr) {
    long interval = 0;
    // The upper bound is a literal here, in the message below and in the help text of
    // trovella_data, so a change has to reach all three.
    if (!ParseInt(keyframes->value, 1, 64, interval)) {
      error = d.ErrorAt(*keyframes, "expected a key frame interval from 1 to 64");
      return false;
    }
    video.keyframeInterval = static_cast<int>(interval);
  }
  // The frequency is parsed straight into `video`, so a refused value can remain there. That does
  // no harm because the caller drops `video` on failure.
  if (tone != nullptr && (!ParseDouble(tone->value, video.toneHz) || video.toneHz <= 0.0 ||
                          video.toneHz > kMaxToneHz)) {
    error = d.ErrorAt(*tone, "expected a frequency above 0 and at most 11025 Hz");
    return false;
  }
  if (damage != nullptr) {
    bool known = false;
    // The comparison is exact, so case matters. The names in the table differ from each other, so
    // at most one row matches and the loop needs no break.
    for (const auto& [name, kind] : kDamages) {
      if (damage->value == name) {
        video.damage = kind;
        known = true;
      }
    }
    if (!known) {
      error = d.ErrorAt(*damage,
                        "expected vorbis_first, no_theora, first_page_not_bos, "
                        "cut_after_second_header, empty or page_missing");
      return false;
    }
  }
  return true;
}

}  // namespace

// Turns the description into a VideoDescription step by step and encodes it at the end. The first
// fault found ends the run, so a description with several faults reports one at a time.
bool RunVideoCommand(const std::string& input, const std::string& output, OutputFiles& out,
                     std::string& error) {
  Description d;
  if (!ReadDescription(input, d, error)) return false;
  // Unknown keys are refused before any value is read, so a misspelled optional key is reported
  // instead of quietly leaving a default in force.
  if (!d.OnlyKeys({"size", "rate", "chroma", "keyframes", "frame", "tone", "damage"}, error)) {
    return false;
  }
  VideoDescription video;
  const DescriptionLine *size = nullptr, *rate = nullptr;
  if (!d.Single("size", size, error) || !d.Single("rate", rate, error)) return false;
  // Size is the one single-valued key without a default. Its pointer has to be checked here
  // because it is dereferenced below.
  if (size == nullptr) {
    error = input + ": \"size = <width>x<height>\" is missing";
    return false;
  }
  if (!ParseVideoSize(d, *size, video, error)) return false;
  if (rate != nullptr && !ParseRate(d, *rate, video, error)) return false;
  if (!ParseFrames(d, video, error) || !ParseChoices(d, video, error)) return false;
  std::string bytes;
  if (!EncodeTheora(video, bytes, error)) {
    // EncodeTheora is not given the input's name, so it is put in front of the message here.
    error = input + ": " + error;
    return false;
  }
  out.Add(output, std::move(bytes));
  return true;
}

}  // namespace tools
