#include "engine/graphics/gl_graphics.h"

#include "engine/graphics/graphics_base.h"

namespace engine::graphics {

namespace {

// Placeholder until the GL renderer lands: every call is harmless.
class GlGraphics final : public GraphicsBase {
 public:
  bool init(const GraphicsSettings& settings, std::string& error) override {
    error = "Graphics: the OpenGL backend is not built yet";
    return false;
  }
  void shutdown() override { releaseAll(); }
  SDL_Window* window() override { return nullptr; }
  void setTitle(const std::string& title) override {}
  void setHideMouse(bool hide) override {}
  void setWindowed(bool windowed) override {}
  bool windowed() const override { return true; }
  bool setVsync(bool on) override { return false; }
  void clientSize(int& width, int& height) override { width = height = 0; }
  void setClientSize(int width, int height) override {}
  void windowToClient(float wx, float wy, float& cx, float& cy) override { cx = wx; cy = wy; }
  void representBackBuffer() override {}
  bool captureBackBuffer(const std::string& pngPath) override { return false; }
};

}  // namespace

std::unique_ptr<Graphics> createGlGraphics() { return std::make_unique<GlGraphics>(); }

}  // namespace engine::graphics
