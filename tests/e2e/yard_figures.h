// The yard sale's figures in a recorded frame: where the sample's shoppers,
// passers-by and dog are drawn, found by their pictures in the sample's yard
// texture whichever way they face.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/e2e/sample_run.h"

namespace e2e {

// A figure's three poses side by side from (u, v) in the yard texture
// (256 x 256), each `width` texels wide.
struct YardFigure {
  float u, v, width;
};
inline constexpr YardFigure kYardMan{124, 0, 20};
inline constexpr YardFigure kYardDog{60, 104, 24};
inline constexpr YardFigure kYardWalker{180, 64, 20};
inline constexpr YardFigure kYardStudent{0, 104, 20};

// Where a figure stands in a frame: the middle of its picture's foot line,
// one point for each time it is drawn.
inline std::vector<std::pair<float, float>> FeetOf(const SampleRun& run, long frame,
                                                   YardFigure figure) {
  constexpr float kTexels = 256.0f;
  std::vector<std::pair<float, float>> feet;
  for (const auto& quad : run.Quads(frame, {.source = SampleTexture("sell_level")})) {
    float u = quad.corners[0].u, v = quad.corners[0].v;
    float left = quad.corners[0].x, right = left, bottom = quad.corners[0].y;
    for (const auto& corner : quad.corners) {
      u = std::min(u, corner.u);
      v = std::min(v, corner.v);
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      bottom = std::max(bottom, corner.y);
    }
    u *= kTexels;
    v *= kTexels;
    if (std::abs(v - figure.v) < 0.5f && u > figure.u - 0.5f &&
        u < figure.u + 3.0f * figure.width - 0.5f) {
      feet.emplace_back((left + right) * 0.5f, bottom);
    }
  }
  return feet;
}

// The distance between two figures drawn once each in a frame; -1 when
// either is not drawn exactly once.
inline float FigureDistance(const SampleRun& run, long frame, YardFigure a, YardFigure b) {
  const auto first = FeetOf(run, frame, a);
  const auto second = FeetOf(run, frame, b);
  if (first.size() != 1 || second.size() != 1) return -1.0f;
  return std::hypot(first[0].first - second[0].first, first[0].second - second[0].second);
}

}  // namespace e2e
