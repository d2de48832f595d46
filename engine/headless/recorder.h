// Records what the engine was asked to do, frame by frame, so tests and
// headless runs can inspect drawing, launches, message boxes and debug lines.
#pragma once

#include <string>
#include <vector>

#include "engine/hge.h"

namespace engine::headless {

struct RecordedCall {
  long frame = 0;
  std::string kind;           // "BeginScene", "EndScene", "Clear", "Quad", "Line", "Clipping", ...
  std::string text;           // the call's arguments as one readable line
  hgeQuad quad{};             // kind "Quad": the quad as submitted
  std::string textureSource;  // kind "Quad": the source name of its texture, if any
  int textureAddress = HGE_TEXADDRESS_CLAMP;  // kind "Quad": addressing in force
  int clip[4] = {0, 0, 0, 0};                 // kind "Quad": clipping in force
};

class Recorder {
 public:
  static Recorder& instance();

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  long frame() const { return frame_; }
  void setFrame(long frame) { frame_ = frame; }

  void add(std::string kind, std::string text);
  // The text ends with " src=" and the texture's source name (empty for
  // none; line breaks in it become '?').
  void addQuad(const hgeQuad& quad, int textureAddress, const int clip[4],
               const std::string& textureSource);

  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<RecordedCall> callsOf(const std::string& kind) const;
  void clear() { calls_.clear(); }

  // One line per call: "<frame> <kind> <text>".
  std::string toText() const;
  bool writeTo(const std::string& path) const;

 private:
  bool enabled_ = false;
  long frame_ = 0;
  std::vector<RecordedCall> calls_;
};

}  // namespace engine::headless
