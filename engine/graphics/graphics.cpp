/*
 * Picks the headless or the OpenGL backend from one flag and hands the caller ownership of it.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/gl_graphics.h"
#include "engine/graphics/headless_graphics.h"

namespace engine {

std::unique_ptr<Graphics> Graphics::create(bool headless) {
  if (headless) return std::make_unique<graphics::HeadlessGraphics>();
  return graphics::createGlGraphics();
}

}  // namespace engine
