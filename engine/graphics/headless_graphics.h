// The backend of headless runs: no SDL video and no GL. Textures live in
// memory, nothing is rasterised, and the window is a simulated client area.
#pragma once

#include "engine/graphics/graphics_base.h"

namespace engine::graphics {

class HeadlessGraphics final : public GraphicsBase {
 public:
  bool init(const GraphicsSettings& settings, std::string& error) override;
  void shutdown() override;

  SDL_Window* window() override { return nullptr; }
  void setTitle(const std::string& title) override { title_ = title; }
  void setHideMouse(bool hide) override { hideMouse_ = hide; }
  void setWindowed(bool windowed) override;
  bool windowed() const override { return windowed_; }
  bool setVsync(bool on) override { return false; }
  void clientSize(int& width, int& height) override;
  void setClientSize(int width, int height) override;
  void windowToClient(float wx, float wy, float& cx, float& cy) override;
  void representBackBuffer() override {}
  bool captureBackBuffer(const std::string& pngPath) override { return false; }
  void focusGained() override;

 private:
  std::string title_;
  bool hideMouse_ = false;
  bool windowed_ = true;
  int clientWidth_ = 800;
  int clientHeight_ = 600;
};

}  // namespace engine::graphics
