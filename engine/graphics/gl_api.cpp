/*
 * Looks up each name of the header's lists and stores the pointer in the GlApi member of that
 * name. A null optional entry does not make load fail.
 */
#include "engine/graphics/gl_api.h"

#include <SDL.h>

namespace engine::graphics {

bool GlApi::load(const char*& missing) {
  missing = nullptr;
// Only the first absent name is reported, though the remaining ones are still looked up.
#define TROVELLA_GL_LOAD(name)                                           \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress(#name)); \
  if (name == nullptr && missing == nullptr) missing = #name;
#define TROVELLA_GL_LOAD_EXT(name, type) TROVELLA_GL_LOAD(name)
  TROVELLA_GL_CORE_FUNCTIONS(TROVELLA_GL_LOAD)
  TROVELLA_GL_EXT_FUNCTIONS(TROVELLA_GL_LOAD_EXT)
#define TROVELLA_GL_LOAD_OPTIONAL(name, type) \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));
  TROVELLA_GL_OPTIONAL_FUNCTIONS(TROVELLA_GL_LOAD_OPTIONAL)
#undef TROVELLA_GL_LOAD
#undef TROVELLA_GL_LOAD_EXT
#undef TROVELLA_GL_LOAD_OPTIONAL
  return missing == nullptr;
}

}  // namespace engine::graphics
