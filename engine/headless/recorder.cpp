#include "engine/headless/recorder.h"

#include <cstdio>
#include <fstream>

namespace engine::headless {

Recorder& Recorder::instance() {
  static Recorder recorder;
  return recorder;
}

void Recorder::add(std::string kind, std::string text) {
  if (!enabled_) return;
  RecordedCall call;
  call.frame = frame_;
  call.kind = std::move(kind);
  call.text = std::move(text);
  calls_.push_back(std::move(call));
}

void Recorder::addQuad(const hgeQuad& quad, int textureAddress, const int clip[4],
                       const std::string& textureSource) {
  if (!enabled_) return;
  RecordedCall call;
  call.frame = frame_;
  call.kind = "Quad";
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "tex=%u blend=%d addr=%d (%g,%g %08X %g,%g) (%g,%g %08X %g,%g) "
                "(%g,%g %08X %g,%g) (%g,%g %08X %g,%g)",
                quad.tex, quad.blend, textureAddress, quad.v[0].x, quad.v[0].y, quad.v[0].col,
                quad.v[0].tx, quad.v[0].ty, quad.v[1].x, quad.v[1].y, quad.v[1].col, quad.v[1].tx,
                quad.v[1].ty, quad.v[2].x, quad.v[2].y, quad.v[2].col, quad.v[2].tx, quad.v[2].ty,
                quad.v[3].x, quad.v[3].y, quad.v[3].col, quad.v[3].tx, quad.v[3].ty);
  std::string source = textureSource;
  for (char& c : source) {
    if (c == '\n' || c == '\r') c = '?';
  }
  call.text = std::string(buffer) + " src=" + source;
  call.textureSource = textureSource;
  call.quad = quad;
  call.textureAddress = textureAddress;
  for (int i = 0; i < 4; ++i) call.clip[i] = clip[i];
  calls_.push_back(std::move(call));
}

std::vector<RecordedCall> Recorder::callsOf(const std::string& kind) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& call : calls_) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

std::string Recorder::toText() const {
  std::string text;
  for (const RecordedCall& call : calls_) {
    text += std::to_string(call.frame) + " " + call.kind;
    if (!call.text.empty()) text += " " + call.text;
    text += "\n";
  }
  return text;
}

bool Recorder::writeTo(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << toText();
  out.close();
  return static_cast<bool>(out);
}

}  // namespace engine::headless
