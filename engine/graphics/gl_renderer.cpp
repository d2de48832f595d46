#include "engine/graphics/gl_renderer.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine::graphics {

namespace {

constexpr GLsizeiptr kStreamBytes = static_cast<GLsizeiptr>(sizeof(hgeVertex)) * 4 *
                                    GlRenderer::kQuadsPerBatch * GlRenderer::kBatchesPerBuffer;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform vec2 scale;
out vec4 vertexColor;
out vec2 texCoord;
void main() {
  vertexColor = color;
  texCoord = uv;
  // Picture row 0 lands on framebuffer row 0, so every framebuffer holds its
  // picture top row first and only the present flips.
  gl_Position = vec4(position * scale - 1.0, 0.0, 1.0);
}
)";

// Two programs rather than a branch on a uniform: the plain multiply is the
// shape llvmpipe recognises and rasterises on its fast path.
const char* const kMultiplyShader = R"(#version 330 core
in vec4 vertexColor;
in vec2 texCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() {
  fragment = texture(picture, texCoord) * vertexColor;
}
)";

const char* const kAddShader = R"(#version 330 core
in vec4 vertexColor;
in vec2 texCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() {
  vec4 texel = texture(picture, texCoord);
  fragment = vec4(min(texel.rgb + vertexColor.rgb, vec3(1.0)), texel.a * vertexColor.a);
}
)";

}  // namespace

GLuint GlRenderer::compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = gl_.glCreateShader(kind);
  gl_.glShaderSource(shader, 1, &source, nullptr);
  gl_.glCompileShader(shader);
  GLint ok = GL_FALSE;
  gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    gl_.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    gl_.glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint GlRenderer::link(const char* fragmentSource, std::string& error) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (vertex == 0) return 0;
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    gl_.glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = gl_.glCreateProgram();
  gl_.glAttachShader(program, vertex);
  gl_.glAttachShader(program, fragment);
  gl_.glLinkProgram(program);
  gl_.glDeleteShader(vertex);
  gl_.glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl_.glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    gl_.glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    gl_.glDeleteProgram(program);
    return 0;
  }
  gl_.glUseProgram(program);
  gl_.glUniform1i(gl_.glGetUniformLocation(program, "picture"), 0);
  return program;
}

bool GlRenderer::init(std::string& error) {
  // A new context starts from GL's defaults, whatever an earlier one had bound.
  boundTexture_ = ~0u;
  boundAlphaBlend_ = -1;
  boundAddress_ = -1;
  quads_ = 0;
  streamOffset_ = 0;
  for (int i = 0; i < 2; ++i) {
    programs_[i] = link(i == 0 ? kMultiplyShader : kAddShader, error);
    if (programs_[i] == 0) return false;
    scaleUniforms_[i] = gl_.glGetUniformLocation(programs_[i], "scale");
  }
  boundColorAdd_ = 1;  // the last program linked is in use

  gl_.glGenVertexArrays(1, &vao_);
  gl_.glBindVertexArray(vao_);
  gl_.glGenBuffers(1, &vertexBuffer_);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
  // The vertices go to GL exactly as callers wrote them: z is skipped by the
  // stride, and the ARGB word read as BGRA bytes gives red, green, blue, alpha.
  gl_.glEnableVertexAttribArray(0);
  gl_.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(hgeVertex),
                            reinterpret_cast<void*>(offsetof(hgeVertex, x)));
  gl_.glEnableVertexAttribArray(1);
  gl_.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(hgeVertex),
                            reinterpret_cast<void*>(offsetof(hgeVertex, col)));
  gl_.glEnableVertexAttribArray(2);
  gl_.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(hgeVertex),
                            reinterpret_cast<void*>(offsetof(hgeVertex, tx)));

  std::vector<GLushort> indices(static_cast<size_t>(kQuadsPerBatch) * 6);
  for (int q = 0; q < kQuadsPerBatch; ++q) {
    const GLushort base = static_cast<GLushort>(q * 4);
    const GLushort pattern[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) indices[static_cast<size_t>(q) * 6 + i] = base + pattern[i];
  }
  gl_.glGenBuffers(1, &indexBuffer_);
  gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);

  gl_.glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    const GLint wrap = i == HGE_TEXADDRESS_WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
    gl_.glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
    gl_.glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }

  const DWORD white = 0xFFFFFFFF;
  gl_.glActiveTexture(GL_TEXTURE0);
  gl_.glGenTextures(1, &white_);
  gl_.glBindTexture(GL_TEXTURE_2D, white_);
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                   &white);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  boundTexture_ = white_;

  gl_.glEnable(GL_BLEND);
  gl_.glDisable(GL_CULL_FACE);
  gl_.glDisable(GL_DEPTH_TEST);
  vertices_.resize(static_cast<size_t>(kQuadsPerBatch) * 4);
  return true;
}

void GlRenderer::shutdown() {
  std::vector<hgeVertex>().swap(vertices_);
  quads_ = 0;
  if (white_ != 0) gl_.glDeleteTextures(1, &white_);
  if (samplers_[0] != 0) gl_.glDeleteSamplers(2, samplers_);
  if (indexBuffer_ != 0) gl_.glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_ != 0) gl_.glDeleteBuffers(1, &vertexBuffer_);
  if (vao_ != 0) gl_.glDeleteVertexArrays(1, &vao_);
  for (GLuint& program : programs_) {
    if (program != 0) gl_.glDeleteProgram(program);
    program = 0;
  }
  white_ = indexBuffer_ = vertexBuffer_ = vao_ = 0;
  samplers_[0] = samplers_[1] = 0;
}

void GlRenderer::setViewport(int width, int height) {
  gl_.glViewport(0, 0, width, height);
  viewportWidth_ = static_cast<float>(width);
  viewportHeight_ = static_cast<float>(height);
  // Both programs get the projection; only one is in use at a time.
  for (int i = 0; i < 2; ++i) {
    gl_.glUseProgram(programs_[i]);
    gl_.glUniform2f(scaleUniforms_[i], 2.0f / static_cast<float>(width),
                    2.0f / static_cast<float>(height));
  }
  gl_.glUseProgram(programs_[boundColorAdd_]);
}

void GlRenderer::setAddress(int mode) {
  if (mode == address_) return;
  flush();
  address_ = mode;
}

void GlRenderer::bindState(GLuint texture, int blend) {
  const GLuint name = texture != 0 ? texture : white_;
  if (name != boundTexture_) {
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
  }
  if (address_ != boundAddress_) {
    gl_.glBindSampler(0, samplers_[address_ == HGE_TEXADDRESS_WRAP ? 1 : 0]);
    boundAddress_ = address_;
  }
  const int colorAdd = (blend & BLEND_COLORADD) != 0 ? 1 : 0;
  if (colorAdd != boundColorAdd_) {
    gl_.glUseProgram(programs_[colorAdd]);
    boundColorAdd_ = colorAdd;
  }
  // One function for colour and alpha alike, so target alpha comes out as the
  // game's captures expect.
  const int alphaBlend = (blend & BLEND_ALPHABLEND) != 0 ? 1 : 0;
  if (alphaBlend != boundAlphaBlend_) {
    gl_.glBlendFunc(GL_SRC_ALPHA, alphaBlend != 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    boundAlphaBlend_ = alphaBlend;
  }
}

void GlRenderer::addQuad(const hgeQuad& quad, GLuint texture) {
  const int blend = quad.blend & (BLEND_COLORADD | BLEND_ALPHABLEND);
  if (quads_ > 0 && (texture != batchTexture_ || blend != batchBlend_)) flush();
  if (submitEvery_ > 0 && sinceSubmit_ >= submitEvery_) {
    flush();
    gl_.glFlush();
    sinceSubmit_ = 0;
  }
  if (quads_ == kQuadsPerBatch) flush();
  ++sinceSubmit_;
  batchTexture_ = texture;
  batchBlend_ = blend;
  std::memcpy(&vertices_[static_cast<size_t>(quads_) * 4], quad.v, sizeof quad.v);
  ++quads_;
}

void GlRenderer::flush() {
  if (quads_ == 0) return;
  bindState(batchTexture_, batchBlend_);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(quads_) * 4 * sizeof(hgeVertex);
  if (streamOffset_ + bytes > kStreamBytes) {
    // Full: a new buffer, so that the driver may still read the old one.
    gl_.glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
    streamOffset_ = 0;
  }
  // This part of the buffer was not written since it was made: no draw reads it.
  void* target = gl_.glMapBufferRange(
      GL_ARRAY_BUFFER, streamOffset_, bytes,
      GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (target != nullptr) {
    std::memcpy(target, vertices_.data(), static_cast<size_t>(bytes));
    gl_.glUnmapBuffer(GL_ARRAY_BUFFER);
    drawQuads(static_cast<GLint>(streamOffset_ / sizeof(hgeVertex)));
    streamOffset_ += bytes;
  }
  quads_ = 0;
}

bool GlRenderer::insideViewport(const hgeVertex* corners) const {
  for (int i = 0; i < 4; ++i) {
    const hgeVertex& v = corners[i];
    if (!(v.x >= 0.0f && v.x <= viewportWidth_ && v.y >= 0.0f && v.y <= viewportHeight_)) {
      return false;
    }
  }
  return true;
}

void GlRenderer::drawQuads(GLint baseVertex) {
  int first = 0;
  while (first < quads_) {
    // A quad reaching outside ends a longer draw before it and keeps its own
    // draw short.
    int count = 0;
    bool clipped = false;
    while (first + count < quads_ && count < (clipped ? kClippedQuadsPerDraw : kQuadsPerDraw)) {
      if (!clipped && !insideViewport(&vertices_[static_cast<size_t>(first + count) * 4])) {
        if (count >= kClippedQuadsPerDraw) break;
        clipped = true;
      }
      ++count;
    }
    gl_.glDrawElementsBaseVertex(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr,
                                 baseVertex + first * 4);
    first += count;
  }
}

void GlRenderer::addLine(float x1, float y1, float x2, float y2, DWORD color) {
  // GL's one-pixel line between the pixel centres lights, in each column it
  // crosses (each row, when it is steeper than 45 degrees) from the first
  // endpoint's up to the last one's exclusive, the pixel whose centre lies
  // nearest to it. That is the band one pixel wide centred on the line over
  // those columns: its ends lie on pixel edges, a pixel further when the line
  // runs backwards, so no pixel centre falls on them. Worked out along the
  // longer axis (a) and across it (c).
  const bool xMajor = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  float a1 = xMajor ? x1 : y1, a2 = xMajor ? x2 : y2;
  float c1 = xMajor ? y1 : x1, c2 = xMajor ? y2 : x2;
  const float slope = (c2 - c1) / (a2 - a1);
  const float start = a2 < a1 ? 1.0f : 0.0f;
  a1 += start;
  a2 += start;
  c1 += (start - 0.5f) * slope;
  c2 += (start - 0.5f) * slope;
  const auto corner = [&](float a, float c) {
    return hgeVertex{xMajor ? a : c, xMajor ? c : a, 0.5f, color, 0.0f, 0.0f};
  };
  hgeQuad quad{};
  quad.v[0] = corner(a1, c1);
  quad.v[1] = corner(a2, c2);
  quad.v[2] = corner(a2, c2 + 1.0f);
  quad.v[3] = corner(a1, c1 + 1.0f);
  quad.blend = BLEND_DEFAULT;
  addQuad(quad, 0);
}

}  // namespace engine::graphics
