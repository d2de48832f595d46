// Records what the engine was asked to do, frame by frame, so tests and
// headless runs can inspect drawing, launches, message boxes and debug lines.
//
// Nothing is recorded until someone asks: a test through setEnabled (every
// call is then kept until it clears them), or a headless run through
// TROVELLA_RECORD, whose file receives each frame's calls as the next frame
// begins (streamTo), so a long run keeps only one frame in memory. Calls are
// kept as values and turned into their text only when read or written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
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
  ~Recorder();

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  long frame() const { return frame_; }
  // While streaming, a new frame number writes out the calls made so far.
  void setFrame(long frame);

  // --- The drawing calls, each with the text it reads as ---
  void addBeginScene(HTARGET target);  // "target=N"
  void addEndScene();                  // no text
  void addClear(DWORD color);          // "color=AARRGGBB"
  // "tex= blend= addr= (x,y AARRGGBB u,v) x 4 src=NAME"; the source name is
  // empty for none and line breaks in it become '?'.
  void addQuad(const hgeQuad& quad, int textureAddress, const int clip[4],
               const std::string& textureSource);
  void addLine(float x1, float y1, float x2, float y2, DWORD color);  // "(x1,y1)-(x2,y2) color="
  void addClipping(int x, int y, int w, int h);                       // "x y w h"
  void addTransform(const float values[7]);                           // the seven floats
  void addTextureAddress(int mode);                                   // "clamp" or "wrap"
  void addStartBatch(int primType, HTEXTURE texture, int blend);      // "prim= tex= blend="
  void addFinishBatch(int primitives);                                // "n="
  void addPointSprites(int count, HTEXTURE texture, int blend);       // "n= tex= blend="
  // Any other call: its kind and its arguments as text.
  void add(std::string kind, std::string text);

  // The calls kept since the last clear (while streaming: since the last
  // frame written). The reference stays valid until the next change.
  const std::vector<RecordedCall>& calls() const;
  std::vector<RecordedCall> callsOf(const std::string& kind) const;
  void clear();

  // One line per call: "<frame> <kind> <text>".
  std::string toText() const;
  bool writeTo(const std::string& path) const;

  // Sends the calls to `path` from now on: those kept so far at once, each
  // later frame's when the next begins; the recorder then keeps only the
  // current frame's. False when the file cannot be opened.
  bool streamTo(const std::string& path);
  // Writes what is left and closes the file; false when any write failed.
  bool endStream();
  bool streaming() const { return stream_ != nullptr; }

 private:
  enum class Kind : uint8_t {
    Text,
    BeginScene,
    EndScene,
    Clear,
    Quad,
    Line,
    Clipping,
    Transform,
    TextureAddress,
    StartBatch,
    FinishBatch,
    PointSprites,
  };
  union Arguments {
    uint32_t u[7];
    int32_t i[7];
    float f[7];
  };
  struct Entry {
    long frame = 0;
    Kind kind = Kind::Text;
    uint32_t detail = 0;  // Quad: index into quads_; Text: index into texts_
    Arguments args{};
  };
  struct QuadEntry {
    hgeQuad quad;
    int textureAddress;
    int clip[4];
    uint32_t source;  // index into sources_
  };
  struct TextEntry {
    std::string kind;
    std::string text;
  };

  Entry& push(Kind kind);
  // A call of a count or kind, a texture and a blend (batches, point sprites).
  void pushTextured(Kind kind, int first, HTEXTURE texture, int blend);
  uint32_t sourceIndex(const std::string& source);
  RecordedCall materialise(const Entry& entry) const;
  static const char* kindName(Kind kind);
  // The text after the kind; nothing for none.
  void appendArguments(const Entry& entry, std::string& out) const;
  void appendLine(const Entry& entry, std::string& out) const;
  void writeOut();

  bool enabled_ = false;
  long frame_ = 0;
  std::vector<Entry> entries_;
  std::vector<QuadEntry> quads_;
  std::vector<TextEntry> texts_;
  // Source names are few and repeat on every quad: each is kept once.
  std::vector<std::string> sources_;
  std::unordered_map<std::string, uint32_t> sourceIndex_;
  uint32_t lastSource_ = UINT32_MAX;

  mutable std::vector<RecordedCall> materialised_;

  std::FILE* stream_ = nullptr;
  bool streamFailed_ = false;
  std::string lineBuffer_;
};

}  // namespace engine::headless
