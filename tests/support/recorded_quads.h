// The quads of a headless recording as values, so tests ask for what was
// drawn (where, in which colour, from which texture, with which blend)
// instead of matching the recording's text:
//
//   const auto quads = testsupport::QuadsOfFrame(testsupport::QuadsOfRecording(text), 452);
//   EXPECT_EQ(testsupport::Select(quads, {.left = 140, .top = 170, .v = 0.15625f}).size(), 1u);
//
// Only QuadsOfRecording knows the text form (the "<frame> Quad ..." lines the
// engine writes to TROVELLA_RECORD); a structured source of the same quads
// needs only a function of its own beside it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct RecordedCorner {
  float x = 0.0f, y = 0.0f;
  uint32_t colour = 0;  // 0xAARRGGBB
  float u = 0.0f, v = 0.0f;
};

struct RecordedQuad {
  long frame = 0;
  unsigned texture = 0;  // the engine's handle; 0 for none
  std::string source;    // the texture's source name ("Texture\\0.png", "target"); empty for none
  int blend = 0;
  // As submitted: top-left, top-right, bottom-right, bottom-left for an
  // unrotated quad.
  RecordedCorner corners[4];
};

// Every recorded quad, in drawing order; lines of other kinds are skipped,
// and so is a quad line that cannot be read.
std::vector<RecordedQuad> QuadsOfRecording(const std::string& recording);

std::vector<RecordedQuad> QuadsOfFrame(const std::vector<RecordedQuad>& quads, long frame);

// What to look for; a field left empty matches anything. Positions match
// within a hundredth of a pixel and texture coordinates within 0.0001 (the
// recording keeps six digits).
struct QuadQuery {
  std::optional<float> left = {}, top = {};      // the first corner
  std::optional<float> right = {}, bottom = {};  // the third corner
  std::optional<uint32_t> colour = {};           // the first corner's
  std::optional<float> u = {}, v = {};           // the first corner's texture coordinates
  std::optional<std::string> source = {};
  std::optional<int> blend = {};

  bool Matches(const RecordedQuad& quad) const;
};

std::vector<RecordedQuad> Select(const std::vector<RecordedQuad>& quads, const QuadQuery& query);

// For test messages.
void PrintTo(const RecordedQuad& quad, std::ostream* out);

}  // namespace testsupport
