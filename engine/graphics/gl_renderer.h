// The batched quad renderer: quads with the same texture, blend and
// addressing go out in one glDrawElements over a static 0,1,2,2,3,0 pattern.
// Lines are drawn as one-pixel-wide quads of the white texel, so they join
// the batch. Each batch's vertices go into the next free part of a streaming
// buffer, which is only given up for a new one when it is full.
//
// A batch goes to GL in draws of at most 170 quads, 20 where a quad reaches
// outside the viewport: Mesa's software rasteriser fills an axis-aligned quad
// as one rectangle, shading each pixel once and skipping the edge tests of
// its two triangles, only while both triangles arrive in the same run of
// vertices, and it cuts a draw into such runs (of 1,024 indices, or of 85
// vertices once a vertex needs clipping). The rectangle covers the pixels
// the triangles cover, with the same interpolation.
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
  // The most quads one draw carries: 1,020 indices, within one run of the
  // software rasteriser's vertex splitter ...
  static constexpr int kQuadsPerDraw = 170;
  // ... and while one of them reaches outside the viewport: 80 vertices,
  // within one run of its clipping stage.
  static constexpr int kClippedQuadsPerDraw = 20;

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
  // Draws the batch's quads, whose vertices start at `baseVertex`.
  void drawQuads(GLint baseVertex);
  // Whether a quad's corners all lie in the viewport (no clipping needed).
  bool insideViewport(const hgeVertex* corners) const;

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
  float viewportWidth_ = 0.0f;
  float viewportHeight_ = 0.0f;
  // What GL has bound now, to skip redundant calls between batches.
  GLuint boundTexture_ = ~0u;
  int boundColorAdd_ = 0;  // which program is in use
  int boundAlphaBlend_ = -1;
  int boundAddress_ = -1;
};

}  // namespace engine::graphics
