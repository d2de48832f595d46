// Shared pieces of the sound backend tests: a loopback backend fixture and
// measurements over what it rendered.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/loopback_tap.h"

namespace audiotest {

constexpr int kRate = engine::kLoopbackRate;

// One output channel (0 left, 1 right) of interleaved stereo frames.
inline std::vector<int16_t> channelOf(const std::vector<int16_t>& stereo, int which) {
  std::vector<int16_t> out;
  out.reserve(stereo.size() / 2);
  for (size_t i = which; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

inline double rms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (const int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

inline bool allZero(const std::vector<int16_t>& samples) {
  for (const int16_t s : samples) {
    if (s != 0) return false;
  }
  return true;
}

// Frequency from the upward zero crossings, interpolated between samples;
// 0 when fewer than two crossings exist.
inline double measuredFrequency(const std::vector<int16_t>& samples) {
  double first = -1.0;
  double last = -1.0;
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const double t =
          static_cast<double>(i - 1) +
          static_cast<double>(-samples[i - 1]) / static_cast<double>(samples[i] - samples[i - 1]);
      if (first < 0.0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) * static_cast<double>(kRate) / (last - first);
}

class LoopbackAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = engine::Audio::create(engine::AudioMode::Loopback);
    ASSERT_TRUE(audio->init());
  }
  void TearDown() override { audio->shutdown(); }

  HSTREAM load(const std::string& bytes) { return audio->streamLoad(bytes.data(), bytes.size()); }

  // Advances the backend and gives the left output channel of that step.
  std::vector<int16_t> render(double seconds) {
    audio->advance(seconds);
    return channelOf(engine::loopbackRendered(*audio), 0);
  }

  std::unique_ptr<engine::Audio> audio;
};

}  // namespace audiotest
