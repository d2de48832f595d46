// particle: a particle file from a description.
//   <field> = <number>      any header field by its name (see kFloatFields and
//                           kIntFields); unnamed fields keep the engine's defaults
//   emitterShape = rectangle|ellipse|ellipse_edge|segments|point or a number
//   spreadShape = rectangle|ellipse|ellipse_edge|none or a number
//   segment = <x0> <y0> <x1> <y1>
//   wall = <ax> <ay> <bx> <by> <nx> <ny>
//   velocity = <px> <py> <duration> <vx> <vy>
// The three record counts come from the lists.
#include <climits>
#include <set>
#include <utility>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/writers/particle_writer.h"

namespace tools {
namespace {

using Params = ZQ::HGENS::tagParticleParams;

// Maps each key to the member it sets, so one loop in RunParticleCommand covers the float fields
// and a new one needs only a row here. A key must not stand in kIntFields as well: both tables are
// searched for each line, and both members would be written.
const std::pair<std::string_view, float Params::*> kFloatFields[] = {
    {"tickM11", &Params::tickM11},
    {"tickM12", &Params::tickM12},
    {"tickM13", &Params::tickM13},
    {"tickM21", &Params::tickM21},
    {"tickM22", &Params::tickM22},
    {"tickM23", &Params::tickM23},
    {"bounce", &Params::bounce},
    {"startVx", &Params::startVx},
    {"startVy", &Params::startVy},
    {"spreadVx", &Params::spreadVx},
    {"spreadVy", &Params::spreadVy},
    {"lifeMin", &Params::lifeMin},
    {"lifeMax", &Params::lifeMax},
    {"emitterHalfWidth", &Params::emitterHalfWidth},
    {"emitterHalfHeight", &Params::emitterHalfHeight},
    {"sizeStartMax", &Params::sizeStartMax},
    {"sizeStartMin", &Params::sizeStartMin},
    {"sizeEnd", &Params::sizeEnd},
    {"colorVariation", &Params::colorVariation},
    {"startR", &Params::startR},
    {"startG", &Params::startG},
    {"startB", &Params::startB},
    {"startA", &Params::startA},
    {"endR", &Params::endR},
    {"endG", &Params::endG},
    {"endB", &Params::endB},
    {"endA", &Params::endA},
    {"twinkleRate", &Params::twinkleRate},
    {"jitterVx", &Params::jitterVx},
    {"jitterVy", &Params::jitterVy},
    {"jitterSize", &Params::jitterSize},
    {"emissionRate", &Params::emissionRate},
    {"emitterRotation", &Params::emitterRotation},
};

// Describes a whole-number field whose value may also be given as a word. With no names, the field
// takes numbers only.
struct IntField {
  std::string_view key;
  int32_t Params::*field;
  std::vector<std::string_view> names;  // word i stands for the value i
};

// The order of the words decides what is stored. For spreadShape, "ellipse_edge" stores 2 and
// "none" stores 3, so a word put in the middle would change the meaning of those after it.
const IntField kIntFields[] = {
    {"blendMode", &Params::blendMode, {}},
    {"emitterShape",
     &Params::emitterShape,
     {"rectangle", "ellipse", "ellipse_edge", "segments", "point"}},
    {"spreadShape", &Params::spreadShape, {"rectangle", "ellipse", "ellipse_edge", "none"}},
};

// Records applies this limit to each list on its own, not to the three together.
constexpr size_t kMaxRecords = ZQ::HGENS::CVZParticleImpl::kMaxRecords;

// Fails on too few words as well as too many, so after success out holds exactly count numbers and
// the fill functions can index it without a check. After a bad word, out is left partly filled.
bool Floats(const std::string& value, size_t count, std::vector<float>& out) {
  const std::vector<std::string> words = SplitWords(value);
  if (words.size() != count) return false;
  out.assign(count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    if (!ParseFloat(words[i], out[i])) return false;
  }
  return true;
}

// The records of one list; false past the engine's 40 or for a bad line.
template <typename Record, typename Fill>
bool Records(const Description& d, std::string_view key, size_t count, const char* layout,
             std::vector<Record>& list, Fill fill, std::string& error) {
  for (const DescriptionLine* line : d.All(key)) {
    std::vector<float> v;
    if (!Floats(line->value, count, v)) {
      error = d.ErrorAt(*line, std::string("expected \"") + layout + "\"");
      return false;
    }
    // Tested before the push, so a list may reach kMaxRecords exactly and the next line is the one
    // refused.
    if (list.size() == kMaxRecords) {
      error = d.ErrorAt(
          *line, "more than " + std::to_string(kMaxRecords) + " records; the engine reads 40");
      return false;
    }
    list.push_back(fill(v));
  }
  return true;
}

}  // namespace

bool RunParticleCommand(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error) {
  Description d;
  if (!ReadDescription(input, d, error)) return false;
  ParticleFile file;
  std::set<std::string> seen;
  for (const DescriptionLine& line : d.lines) {
    // These keys may repeat and are read by Records further down. They must be passed over before
    // the duplicate test, which would refuse a second wall, and before the search of the tables,
    // where they are unknown.
    if (line.key == "segment" || line.key == "wall" || line.key == "velocity") continue;
    if (!seen.insert(line.key).second) {
      error = d.ErrorAt(line, "\"" + line.key + "\" given a second time");
      return false;
    }
    bool known = false;
    for (const auto& [key, field] : kFloatFields) {
      if (key != line.key) continue;
      known = true;
      // The number goes straight into the parameters, so a field no line names keeps the value
      // ParticleFile starts with.
      if (!ParseFloat(line.value, file.params.*field)) {
        error = d.ErrorAt(line, "expected a number");
        return false;
      }
    }
    for (const IntField& f : kIntFields) {
      if (f.key != line.key) continue;
      known = true;
      // Stays -1 while no word matches, which sends the text on to ParseInt. For emitterShape,
      // "point" is found at index 4 and needs no parsing; "4" matches no word and is parsed to the
      // same value.
      long value = -1;
      for (size_t i = 0; i < f.names.size(); ++i) {
        if (f.names[i] == line.value) value = static_cast<long>(i);
      }
      if (value < 0 && !ParseInt(line.value, INT32_MIN, INT32_MAX, value)) {
        error = d.ErrorAt(line, "expected a whole number" +
                                    std::string(f.names.empty() ? "" : " or a shape name"));
        return false;
      }
      // Both ways to a value stay within 32 bits, as ParseInt is given the int32_t limits, so the
      // cast loses nothing where long is wider.
      file.params.*f.field = static_cast<int32_t>(value);
    }
    if (!known) {
      error = d.ErrorAt(line, "unknown key \"" + line.key + "\"");
      return false;
    }
  }

  using namespace ZQ::HGENS;
  // The first list that fails ends the chain, so error keeps that list's message. Each count (4,
  // 6, 5) must match the highest index its function reads from v, plus one.
  if (!Records(
          d, "segment", 4, "<x0> <y0> <x1> <y1>", file.segments,
          [](const std::vector<float>& v) {
            // The last braces value-initialise the member after the four coordinates, which the
            // description has no way to set.
            return tagEmitSegment{v[0], v[1], v[2], v[3], {}};
          },
          error) ||
      !Records(
          d, "wall", 6, "<ax> <ay> <bx> <by> <nx> <ny>", file.walls,
          [](const std::vector<float>& v) {
            return tagParticleWall{v[0], v[1], v[2], v[3], v[4], v[5]};
          },
          error) ||
      !Records(
          d, "velocity", 5, "<px> <py> <duration> <vx> <vy>", file.keys,
          [](const std::vector<float>& v) {
            return tagVelocityKey{v[0], v[1], v[2], v[3], v[4]};
          },
          error)) {
    return false;
  }
  std::string bytes;
  if (!ParticleFileBytes(file, bytes)) {
    error = "the particle file cannot be written";
    return false;
  }
  out.Add(output, std::move(bytes));
  return true;
}

}  // namespace tools
