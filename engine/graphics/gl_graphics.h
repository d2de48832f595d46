// The OpenGL 3.3 core backend on an SDL window: a persistent back buffer
// that the layer never clears, render targets as framebuffers, and a present
// that shows the back buffer in the window.
//
// Where the window's own framebuffer keeps its pixels from one swap to the
// next (found out at start-up) and matches the back buffer's size, it is the
// back buffer: a frame is drawn straight into it and presenting is a swap, so
// that on a software rasteriser the next frame is built while this one is
// still being rasterised. Elsewhere, and from the first change of the
// window's size or mode on, the back buffer is a framebuffer of its own that
// the present blits into the window, letterboxed in full screen.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/graphics/gl_api.h"
#include "engine/graphics/gl_renderer.h"
#include "engine/graphics/graphics_base.h"

namespace engine::graphics {

std::unique_ptr<Graphics> createGlGraphics();

class GlGraphics final : public GraphicsBase {
 public:
  GlGraphics();
  ~GlGraphics() override;

  bool init(const GraphicsSettings& settings, std::string& error) override;
  void shutdown() override;

  SDL_Window* window() override { return window_; }
  void setTitle(const std::string& title) override;
  void setHideMouse(bool hide) override;
  void setWindowed(bool windowed) override;
  bool windowed() const override { return windowed_; }
  bool setVsync(bool on) override;
  void clientSize(int& width, int& height) override;
  void setClientSize(int width, int height) override;
  void windowToClient(float wx, float wy, float& cx, float& cy) override;
  bool pointerPosition(float& x, float& y) override;
  void representBackBuffer() override;
  bool captureBackBuffer(const std::string& pngPath) override;
  void focusGained() override;
  bool readPixels(HTARGET target, std::vector<DWORD>& pixels) override;

 protected:
  void deviceBeginScene(const TargetRecord* target) override;
  void deviceEndScene(const TargetRecord* target) override;
  void deviceFlush() override;
  void deviceClear(DWORD color) override;
  void deviceQuad(const hgeQuad& quad, const TextureRecord* texture) override;
  void deviceLine(float x1, float y1, float x2, float y2, DWORD color) override;
  void deviceClip(const ClipRect& clip) override;
  void deviceAddress(int mode) override;
  bool deviceMaxTextureSize(int& size) override;
  bool deviceKeepsPixels() const override { return false; }
  bool deviceCreateTexture(TextureRecord& texture) override;
  bool deviceReadTexture(TextureRecord& texture) override;
  void deviceUpdateTexture(TextureRecord& texture) override;
  void deviceFreeTexture(TextureRecord& texture) override;
  bool deviceCreateTarget(TargetRecord& target, TextureRecord& texture) override;
  void deviceFreeTarget(TargetRecord& target) override;

 private:
  void present();
  // The present while the window's framebuffer is the back buffer.
  void swapWindowFrame();
  // Whether the window keeps what was drawn into it across three swaps.
  bool windowKeepsItsFrames();
  // Whether the window's framebuffer has the back buffer's size.
  bool windowMatchesBackBuffer();
  // The framebuffer that target 0 draws into: the window's or our own.
  GLuint screenFramebuffer() const { return drawsToWindow_ ? 0 : backBuffer_; }
  // From now on the back buffer is our own framebuffer; the window's
  // picture is copied into it first.
  void leaveWindowFramebuffer();
  // Binds a framebuffer for drawing, with picture row 0 at its top.
  void bindFramebuffer(GLuint framebuffer);
  // Puts back the framebuffer and scissor of the open scene after a detour.
  void restoreSceneBinding();
  void applyScissor();
  // A colour texture of that size and a framebuffer drawing into it, which
  // is left bound; false when the framebuffer is incomplete.
  bool createColorFramebuffer(int width, int height, GLuint& texture, GLuint& framebuffer);

  GlApi gl_;
  GlRenderer renderer_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool windowed_ = true;
  int windowedWidth_ = 800;  // the client size windowed mode returns with
  int windowedHeight_ = 600;
  float cursorScaleX_ = 1.0f;  // the shell's fit scales while in full screen
  float cursorScaleY_ = 1.0f;
  int maxTextureSize_ = 0;

  GLuint backBuffer_ = 0;       // framebuffer
  GLuint backBufferColor_ = 0;  // its colour texture
  bool drawsToWindow_ = false;  // the window's framebuffer is the back buffer
  bool clipControl_ = false;    // the driver can put the origin at the top
  GLenum clipOrigin_ = GL_LOWER_LEFT;
  GLuint sceneFramebuffer_ = 0;
  ClipRect clip_;
};

}  // namespace engine::graphics
