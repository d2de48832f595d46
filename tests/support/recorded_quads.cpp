/*
 * Turns the text of a recording into quad values and picks out those a test asks about.
 * QuadsOfRecording parses line by line, and QuadsOfFrame and Select each copy the matching quads
 * into a new list in the same order, so they can be chained. Select leaves the decision to
 * QuadQuery::Matches, and PrintTo words a quad for a failed test.
 */
#include "tests/support/recorded_quads.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace testsupport {

namespace {

// The recording keeps six significant digits.
constexpr float kPositionTolerance = 0.01f;
// Much tighter than for positions, since these usually run from 0 to 1: across a texture 1024
// pixels wide, 0.0001 is about a tenth of a pixel.
constexpr float kTextureTolerance = 0.0001f;
constexpr char kSourceField[] = " src=";

// An unset wish accepts any value; a difference equal to the tolerance still matches.
bool Near(float actual, const std::optional<float>& wanted, float tolerance) {
  return !wanted || std::fabs(actual - *wanted) <= tolerance;
}

// "<frame> Quad tex=T blend=B addr=A (x,y C u,v) x 4 src=NAME"
bool ParseQuadLine(const std::string& line, RecordedQuad& quad) {
  // The 15 in the format below leaves room for the closing zero; change the two together.
  char kind[16] = {};
  int consumed = 0;
  // %n stores how many characters were read but does not add to the result, so success is 2 here,
  // 3 for the header and 5 for a corner.
  if (std::sscanf(line.c_str(), "%ld %15s%n", &quad.frame, kind, &consumed) != 2) return false;
  if (std::string(kind) != "Quad") return false;
  const char* at = line.c_str() + consumed;
  int address = 0;
  int used = 0;
  if (std::sscanf(at, " tex=%u blend=%d addr=%d%n", &quad.texture, &quad.blend, &address, &used) !=
      3) {
    return false;
  }
  at += used;
  for (RecordedCorner& corner : quad.corners) {
    // %X writes an unsigned int, so the colour goes through a local of that type.
    unsigned colour = 0;
    if (std::sscanf(at, " (%f,%f %X %f,%f)%n", &corner.x, &corner.y, &colour, &corner.u, &corner.v,
                    &used) != 5) {
      return false;
    }
    corner.colour = colour;
    at += used;
  }
  const std::string rest(at);
  if (!rest.starts_with(kSourceField)) return false;
  // The rest of the line is the name, spaces included. sizeof counts the closing zero, hence the
  // minus one: five characters are cut, and " src=target" gives "target".
  quad.source = rest.substr(sizeof kSourceField - 1);
  return true;
}

}  // namespace

std::vector<RecordedQuad> QuadsOfRecording(const std::string& recording) {
  std::vector<RecordedQuad> quads;
  std::istringstream in(recording);
  for (std::string line; std::getline(in, line);) {
    // A new quad for each line, so values from a line that failed halfway never reach the next.
    RecordedQuad quad;
    if (ParseQuadLine(line, quad)) quads.push_back(quad);
  }
  return quads;
}

std::vector<RecordedQuad> QuadsOfFrame(const std::vector<RecordedQuad>& quads, long frame) {
  std::vector<RecordedQuad> found;
  for (const RecordedQuad& quad : quads) {
    if (quad.frame == frame) found.push_back(quad);
  }
  return found;
}

bool QuadQuery::Matches(const RecordedQuad& quad) const {
  const RecordedCorner& first = quad.corners[0];
  const RecordedCorner& third = quad.corners[2];
  return Near(first.x, left, kPositionTolerance) && Near(first.y, top, kPositionTolerance) &&
         Near(third.x, right, kPositionTolerance) && Near(third.y, bottom, kPositionTolerance) &&
         (!colour || first.colour == *colour) && Near(first.u, u, kTextureTolerance) &&
         Near(first.v, v, kTextureTolerance) && (!source || quad.source == *source) &&
         (!blend || quad.blend == *blend);
}

std::vector<RecordedQuad> Select(const std::vector<RecordedQuad>& quads, const QuadQuery& query) {
  std::vector<RecordedQuad> found;
  for (const RecordedQuad& quad : quads) {
    if (query.Matches(quad)) found.push_back(quad);
  }
  return found;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordedQuad.
void PrintTo(const RecordedQuad& quad, std::ostream* out) {
  *out << "frame " << quad.frame << " tex=" << quad.texture << " src=" << quad.source
       << " blend=" << quad.blend;
  for (const RecordedCorner& corner : quad.corners) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%08X", corner.colour);
    *out << " (" << corner.x << "," << corner.y << " " << colour << " " << corner.u << ","
         << corner.v << ")";
  }
}

}  // namespace testsupport
