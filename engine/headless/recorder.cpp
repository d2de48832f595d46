/*
 * Keeps a log of engine calls as compact entries and turns them into text or RecordedCall values
 * on demand. The add methods stamp an entry with the current frame and store small arguments in
 * it, while quads and free-form texts go to side vectors that the entry's detail indexes. calls,
 * toText and the stream all get their wording from appendArguments, so a call reads the same in
 * each. With a stream open, setFrame writes and drops the kept entries, so a frame must be set
 * before its calls are added.
 */
#include "engine/headless/recorder.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine::headless {

namespace {

constexpr size_t kFormatBuffer = 512;

// Appends printf-style text; the recorded texts are short by construction.
template <typename... Args>
void append(std::string& out, const char* pattern, Args... args) {
  char buffer[kFormatBuffer];
  const int length = std::snprintf(buffer, sizeof buffer, pattern, args...);
  // snprintf returns the length the full text would have had, which can exceed the buffer. The cap
  // of 511 leaves out the terminating zero, so a longer text is cut there; a negative result
  // appends nothing.
  if (length > 0) out.append(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
}

}  // namespace

Recorder& Recorder::instance() {
  static Recorder recorder;
  return recorder;
}

// Writes the calls of the last frame, which no later setFrame would do.
Recorder::~Recorder() { endStream(); }

void Recorder::setFrame(long frame) {
  // Setting the same number again writes nothing and keeps collecting.
  if (stream_ != nullptr && frame != frame_) writeOut();
  frame_ = frame;
}

// The reference points into entries_, so it holds only until the next push or clear; callers fill
// in the arguments at once.
Recorder::Entry& Recorder::push(Kind kind) {
  Entry& entry = entries_.emplace_back();
  entry.frame = frame_;
  entry.kind = kind;
  return entry;
}

uint32_t Recorder::sourceIndex(const std::string& source) {
  // Trying the last name first saves a hash lookup when neighbouring quads share a texture.
  // lastSource_ starts at UINT32_MAX, so the range check stops the access while no name is stored.
  if (lastSource_ < sources_.size() && sources_[lastSource_] == source) return lastSource_;
  // The size before push_back is the index a new name will get: with two names stored, a third
  // maps to 2. A known name keeps its old index.
  const auto [found, added] =
      sourceIndex_.try_emplace(source, static_cast<uint32_t>(sources_.size()));
  if (added) sources_.push_back(source);
  lastSource_ = found->second;
  return lastSource_;
}

void Recorder::addBeginScene(HTARGET target) {
  if (enabled_) push(Kind::BeginScene).args.u[0] = target;
}

void Recorder::addEndScene() {
  if (enabled_) push(Kind::EndScene);
}

void Recorder::addClear(DWORD color) {
  if (enabled_) push(Kind::Clear).args.u[0] = color;
}

void Recorder::addQuad(const hgeQuad& quad, int textureAddress, const int clip[4],
                       const std::string& textureSource) {
  if (!enabled_) return;
  QuadEntry& recorded = quads_.emplace_back();
  recorded.quad = quad;
  recorded.textureAddress = textureAddress;
  // clip is a pointer here, so the size is taken from the member array; the caller must supply
  // four ints.
  std::memcpy(recorded.clip, clip, sizeof recorded.clip);
  recorded.source = sourceIndex(textureSource);
  // The quad is stored before its entry, so its index is the new size minus one: the first quad
  // gets 0.
  push(Kind::Quad).detail = static_cast<uint32_t>(quads_.size() - 1);
}

void Recorder::addLine(float x1, float y1, float x2, float y2, DWORD color) {
  if (!enabled_) return;
  Entry& entry = push(Kind::Line);
  entry.args.f[0] = x1;
  entry.args.f[1] = y1;
  entry.args.f[2] = x2;
  entry.args.f[3] = y2;
  entry.args.u[4] = color;
}

void Recorder::addClipping(int x, int y, int w, int h) {
  if (!enabled_) return;
  Entry& entry = push(Kind::Clipping);
  entry.args.i[0] = x;
  entry.args.i[1] = y;
  entry.args.i[2] = w;
  entry.args.i[3] = h;
}

void Recorder::addTransform(const float values[7]) {
  if (!enabled_) return;
  Entry& entry = push(Kind::Transform);
  // Copies all seven floats, so values must point to at least that many.
  std::memcpy(entry.args.f, values, sizeof entry.args.f);
}

// Adds the entry without testing enabled_, which callers do first. The union members filled here
// must match those appendArguments reads.
void Recorder::pushTextured(Kind kind, int first, HTEXTURE texture, int blend) {
  Entry& entry = push(kind);
  entry.args.i[0] = first;
  entry.args.u[1] = texture;
  entry.args.i[2] = blend;
}

void Recorder::addTextureAddress(int mode) {
  if (enabled_) push(Kind::TextureAddress).args.i[0] = mode;
}

void Recorder::addStartBatch(int primType, HTEXTURE texture, int blend) {
  if (enabled_) pushTextured(Kind::StartBatch, primType, texture, blend);
}

void Recorder::addFinishBatch(int primitives) {
  if (enabled_) push(Kind::FinishBatch).args.i[0] = primitives;
}

void Recorder::addPointSprites(int count, HTEXTURE texture, int blend) {
  if (enabled_) pushTextured(Kind::PointSprites, count, texture, blend);
}

void Recorder::add(std::string kind, std::string text) {
  if (!enabled_) return;
  texts_.push_back({std::move(kind), std::move(text)});
  push(Kind::Text).detail = static_cast<uint32_t>(texts_.size() - 1);
}

// Kind::Text has no fixed name: its readers take the kind from texts_ instead.
const char* Recorder::kindName(Kind kind) {
  switch (kind) {
    case Kind::Text: return "";
    case Kind::BeginScene: return "BeginScene";
    case Kind::EndScene: return "EndScene";
    case Kind::Clear: return "Clear";
    case Kind::Quad: return "Quad";
    case Kind::Line: return "Line";
    case Kind::Clipping: return "Clipping";
    case Kind::Transform: return "Transform";
    case Kind::TextureAddress: return "TextureAddress";
    case Kind::StartBatch: return "StartBatch";
    case Kind::FinishBatch: return "FinishBatch";
    case Kind::PointSprites: return "PointSprites";
  }
  return "";
}

// Reads the same union members that the matching add method filled, so both sides must change
// together. Colours are padded to eight hex digits: 0xFF00 reads as color=0000FF00.
void Recorder::appendArguments(const Entry& entry, std::string& out) const {
  const Arguments& a = entry.args;
  switch (entry.kind) {
    case Kind::Text: out += texts_[entry.detail].text; return;
    case Kind::BeginScene: append(out, "target=%u", a.u[0]); return;
    case Kind::EndScene: return;
    case Kind::Clear: append(out, "color=%08X", a.u[0]); return;
    case Kind::Quad: {
      const QuadEntry& recorded = quads_[entry.detail];
      const hgeQuad& q = recorded.quad;
      append(out,
             "tex=%u blend=%d addr=%d (%g,%g %08X %g,%g) (%g,%g %08X %g,%g) "
             "(%g,%g %08X %g,%g) (%g,%g %08X %g,%g)",
             q.tex, q.blend, recorded.textureAddress, q.v[0].x, q.v[0].y, q.v[0].col, q.v[0].tx,
             q.v[0].ty, q.v[1].x, q.v[1].y, q.v[1].col, q.v[1].tx, q.v[1].ty, q.v[2].x, q.v[2].y,
             q.v[2].col, q.v[2].tx, q.v[2].ty, q.v[3].x, q.v[3].y, q.v[3].col, q.v[3].tx,
             q.v[3].ty);
      // The name is appended outside the fixed buffer, so its length is not cut. Replacing line
      // breaks keeps the call on one line.
      out += " src=";
      for (char c : sources_[recorded.source]) out += c == '\n' || c == '\r' ? '?' : c;
      return;
    }
    case Kind::Line:
      append(out, "(%g,%g)-(%g,%g) color=%08X", a.f[0], a.f[1], a.f[2], a.f[3], a.u[4]);
      return;
    case Kind::Clipping: append(out, "%d %d %d %d", a.i[0], a.i[1], a.i[2], a.i[3]); return;
    case Kind::Transform:
      append(out, "%g %g %g %g %g %g %g", a.f[0], a.f[1], a.f[2], a.f[3], a.f[4], a.f[5], a.f[6]);
      return;
    case Kind::TextureAddress: out += a.i[0] == HGE_TEXADDRESS_WRAP ? "wrap" : "clamp"; return;
    case Kind::StartBatch: append(out, "prim=%d tex=%u blend=%d", a.i[0], a.u[1], a.i[2]); return;
    case Kind::FinishBatch: append(out, "n=%d", a.i[0]); return;
    case Kind::PointSprites: append(out, "n=%d tex=%u blend=%d", a.i[0], a.u[1], a.i[2]); return;
  }
}

RecordedCall Recorder::materialise(const Entry& entry) const {
  RecordedCall call;
  call.frame = entry.frame;
  call.kind = entry.kind == Kind::Text ? texts_[entry.detail].kind : kindName(entry.kind);
  appendArguments(entry, call.text);
  if (entry.kind == Kind::Quad) {
    const QuadEntry& recorded = quads_[entry.detail];
    call.quad = recorded.quad;
    call.textureSource = sources_[recorded.source];
    call.textureAddress = recorded.textureAddress;
    std::memcpy(call.clip, recorded.clip, sizeof call.clip);
  }
  return call;
}

const std::vector<RecordedCall>& Recorder::calls() const {
  // Only the calls added since the last look are turned into values.
  for (size_t i = materialised_.size(); i < entries_.size(); ++i) {
    // Position i here matches position i in entries_: with five entries and three already
    // converted, 3 and 4 are added.
    materialised_.push_back(materialise(entries_[i]));
  }
  return materialised_;
}

std::vector<RecordedCall> Recorder::callsOf(const std::string& kind) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& call : calls()) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

// Quads and texts go together with the entries whose detail indexes them, and materialised_ must
// restart in step with entries_. Source names stay, so their indices and lastSource_ remain valid.
void Recorder::clear() {
  entries_.clear();
  quads_.clear();
  texts_.clear();
  materialised_.clear();
}

void Recorder::appendLine(const Entry& entry, std::string& out) const {
  out += std::to_string(entry.frame);
  out += ' ';
  out += entry.kind == Kind::Text ? texts_[entry.detail].kind : kindName(entry.kind);
  out += ' ';
  // Marks the end of the prefix, to tell whether any arguments followed it.
  const size_t start = out.size();
  appendArguments(entry, out);
  // A call without arguments reads as its kind alone.
  if (out.size() == start) out.pop_back();
  out += '\n';
}

std::string Recorder::toText() const {
  std::string text;
  for (const Entry& entry : entries_) appendLine(entry, text);
  return text;
}

bool Recorder::writeTo(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << toText();
  // Closing flushes the buffer before the state is tested, so a write that fails only then still
  // gives false.
  out.close();
  return static_cast<bool>(out);
}

// Ends an earlier stream first and drops its result. If the new file cannot be opened, no stream
// is left, and calls kept without a stream stay in memory.
bool Recorder::streamTo(const std::string& path) {
  endStream();
  stream_ = std::fopen(path.c_str(), "wb");
  if (stream_ == nullptr) return false;
  // Reset before writeOut, so a failure in this first write counts for the new stream.
  streamFailed_ = false;
  writeOut();
  return true;
}

void Recorder::writeOut() {
  if (stream_ == nullptr) return;
  lineBuffer_.clear();
  for (const Entry& entry : entries_) appendLine(entry, lineBuffer_);
  if (!lineBuffer_.empty() &&
      std::fwrite(lineBuffer_.data(), 1, lineBuffer_.size(), stream_) != lineBuffer_.size()) {
    streamFailed_ = true;
  }
  // Runs after a failed write too: those calls are dropped, and streamFailed_ holds the failure
  // until endStream reports it.
  clear();
}

// Gives true when nothing is open, so a second call is harmless. fclose writes out what is still
// buffered, so its result counts as well.
bool Recorder::endStream() {
  if (stream_ == nullptr) return true;
  writeOut();
  if (std::fclose(stream_) != 0) streamFailed_ = true;
  stream_ = nullptr;
  return !streamFailed_;
}

}  // namespace engine::headless
