// The real program on the sample data through the GL backend (SDL's offscreen
// driver, no window system): frames of the sample flow captured as PNG
// files and compared with the reviewed references in tests/e2e/references.
// A frame beyond the tolerance fails, and the captured picture is kept in the
// build folder for a person to look at.
//
// tests/e2e/make_references.sh makes the references; no test run does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/sample_run.h"
#include "tools/lib/tool_picture.h"

namespace {

namespace fs = std::filesystem;
using e2e::SampleRun;

// The publisher's video, the movie with its prompt, the loading screen, the
// cross-fade half way into the new-player screen, and that screen under the
// pointer.
const int kFrames[] = {60, 170, 250, 309, 452};
// The cross-fade from the loading screen to the new-player screen is first
// drawn in frame 285 and lasts 1000 ms, 50 frames of 20 ms; frame 340 shows
// the new-player screen without it.
constexpr int kFadeStart = 285;
const int kFadeFrames[] = {1, 10, 19};
constexpr int kRestFrame = 340;

// A channel may differ by this much (rasterisers round differently) ...
constexpr int kChannelTolerance = 16;
// ... and this share of the pixels may differ by more (edges of glyphs).
constexpr double kPixelShare = 0.002;

fs::path ReferenceFolder() { return fs::path(__FILE__).parent_path() / "references"; }

bool Differs(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > kChannelTolerance) return true;
  }
  return false;
}

// Empty when the pictures match, otherwise why not.
std::string Compare(const std::string& actualPath, const std::string& referencePath) {
  tools::Picture actual, reference;
  std::string error;
  if (!tools::ReadPicture(referencePath, reference, error)) return "no reference: " + error;
  if (!tools::ReadPicture(actualPath, actual, error)) return "no capture: " + error;
  if (actual.width != reference.width || actual.height != reference.height) {
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height);
  }
  size_t differing = 0;
  for (size_t i = 0; i < actual.argb.size(); ++i) {
    if (Differs(actual.argb[i], reference.argb[i])) ++differing;
  }
  if (static_cast<double>(differing) > kPixelShare * static_cast<double>(actual.argb.size())) {
    return std::to_string(differing) + " pixels differ";
  }
  return {};
}

TEST(SampleCapture, FramesMatchTheReviewedReferences) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  // Windowed, so the window is the game's 800 x 600 and the scripted pointer
  // lands where it does headless.
  const std::string windowed("\0\0\0\x32\0\0\0\x32\0\0\0\0\0\0\0\0", 16);
  ASSERT_TRUE(run.WriteUserFile("Setting", windowed));
  std::string frames = std::to_string(kRestFrame);
  for (const int frame : kFrames) frames += "," + std::to_string(frame);
  for (const int n : kFadeFrames) frames += "," + std::to_string(kFadeStart + n - 1);
  const std::string capture = run.Folder("capture");
  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=offscreen",
                     "TROVELLA_CAPTURE=" + capture, "TROVELLA_CAPTURE_FRAMES=" + frames}),
            0);
  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());

  const bool writing = std::getenv("TROVELLA_WRITE_REFERENCES") != nullptr;
  const fs::path kept = fs::path(e2e::BuildFolder()) / "e2e_capture";
  for (const int frame : kFrames) {
    const std::string name = "frame" + std::to_string(frame) + ".png";
    const std::string actual = capture + "/" + name;
    ASSERT_TRUE(fs::exists(actual)) << name << " was not captured";
    const fs::path reference = ReferenceFolder() / name;
    if (writing) {
      fs::create_directories(ReferenceFolder());
      fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);
      continue;
    }
    const std::string difference = Compare(actual, reference.string());
    if (!difference.empty()) {
      fs::create_directories(kept);
      fs::copy_file(actual, kept / name, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(difference, "") << name << "; the captured frame is kept as " << (kept / name);
  }

  // The fade is seen: the loading screen's capture (by its end its own
  // layout has faded out, so below its text it is the clear colour, opaque
  // white) over the new-player screen, nearly whole in the fade's first
  // frame and fainter in each later one. (Both screens animate under it, so
  // the alphas themselves are pinned by the effect's own GL test.)
  std::vector<double> brightness;
  for (const int frame : {kFadeStart, kFadeStart + 9, kFadeStart + 18, kRestFrame}) {
    tools::Picture picture;
    std::string error;
    ASSERT_TRUE(
        tools::ReadPicture(capture + "/frame" + std::to_string(frame) + ".png", picture, error))
        << error;
    double sum = 0;
    for (int x = 236; x < 386; ++x) {
      const uint32_t pixel = picture.argb[static_cast<size_t>(340) * 800 + x];
      sum += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    }
    brightness.push_back(sum / (3 * 150));
  }
  EXPECT_GT(brightness[0], 240.0);
  for (size_t i = 1; i < brightness.size(); ++i) {
    EXPECT_LT(brightness[i], brightness[i - 1] - 10.0) << testing::PrintToString(brightness);
  }
}

}  // namespace
