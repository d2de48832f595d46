#include "engine/graphics/headless_graphics.h"

namespace engine::graphics {

bool HeadlessGraphics::init(const GraphicsSettings& settings, std::string& error) {
  setBackBufferSize(settings.width, settings.height);
  title_ = settings.title;
  hideMouse_ = settings.hideMouse;
  windowed_ = settings.windowed;
  clientWidth_ = settings.width;
  clientHeight_ = settings.height;
  return true;
}

void HeadlessGraphics::shutdown() { releaseAll(); }

void HeadlessGraphics::setWindowed(bool windowed) {
  if (windowed == windowed_) return;
  // The simulated window keeps its client size: a full-screen picture has no
  // desktop to be letterboxed on, so client units stay back-buffer pixels.
  windowed_ = windowed;
}

void HeadlessGraphics::clientSize(int& width, int& height) {
  width = clientWidth_;
  height = clientHeight_;
}

void HeadlessGraphics::setClientSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  clientWidth_ = width;
  clientHeight_ = height;
}

void HeadlessGraphics::windowToClient(float wx, float wy, float& cx, float& cy) {
  cx = wx;
  cy = wy;
}

void HeadlessGraphics::focusGained() {}

}  // namespace engine::graphics
