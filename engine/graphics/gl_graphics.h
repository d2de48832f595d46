// The OpenGL 3.3 core backend on an SDL window.
#pragma once

#include <memory>

#include "engine/graphics/graphics.h"

namespace engine::graphics {

std::unique_ptr<Graphics> createGlGraphics();

}  // namespace engine::graphics
