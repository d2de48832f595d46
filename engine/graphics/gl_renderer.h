// The batched quad renderer: quads with the same texture, blend and
// addressing go out in one glDrawElements over a static 0,1,2,2,3,0 pattern.
// Lines are drawn as one-pixel-wide quads of the white texel, so they join
// the batch. Each batch's vertices go into the next free part of a streaming
// buffer, which is only given up for a new one when it is full.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/gl_api.h"
#include "engine/hge.h"

namespace engine::graphics {

class GlRenderer {
 public:
  static constexpr int kQuadsPerBatch = 4096;
  // Batches of vertices the streaming buffer holds before it is renewed.
  static constexpr int kBatchesPerBuffer = 4;

  explicit GlRenderer(const GlApi& gl) : gl_(gl) {}

  bool init(std::string& error);
  void shutdown();

  // The picture size of the framebuffer drawn into; row 0 is its top row.
  void setViewport(int width, int height);
  void setAddress(int mode);
  // `texture` 0 selects the opaque white texel.
  void addQuad(const hgeQuad& quad, GLuint texture);
  // Covers the pixels a one-pixel GL line between the pixel centres would.
  void addLine(float x1, float y1, float x2, float y2, DWORD color);
  void flush();
  // After how many quads what was drawn goes to the rasteriser at once
  // (glFlush) rather than with the frame; 0 for never. Worth it while the
  // rasteriser has nothing else to do: it starts on the first quads while
  // the rest are built.
  void setSubmitEvery(int quads) { submitEvery_ = quads; }
  // Texture uploads elsewhere change the binding of unit 0.
  void forgetTextureBinding() { boundTexture_ = ~0u; }

 private:
  GLuint compile(GLenum kind, const char* source, std::string& error);
  GLuint link(const char* fragmentSource, std::string& error);
  void bindState(GLuint texture, int blend);

  const GlApi& gl_;
  GLuint programs_[2] = {0, 0};  // colour multiply, colour add
  GLint scaleUniforms_[2] = {-1, -1};
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint samplers_[2] = {0, 0};  // clamp, wrap
  GLuint white_ = 0;

  std::vector<hgeVertex> vertices_;  // room for one batch
  int quads_ = 0;
  GLintptr streamOffset_ = 0;  // where the next batch goes in the vertex buffer
  int submitEvery_ = kQuadsPerBatch;
  int sinceSubmit_ = 0;  // quads added since the last glFlush
  GLuint batchTexture_ = 0;
  int batchBlend_ = -1;
  int address_ = HGE_TEXADDRESS_CLAMP;
  // What GL has bound now, to skip redundant calls between batches.
  GLuint boundTexture_ = ~0u;
  int boundColorAdd_ = 0;  // which program is in use
  int boundAlphaBlend_ = -1;
  int boundAddress_ = -1;
};

}  // namespace engine::graphics
