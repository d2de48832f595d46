// The GL entry points the renderer uses, loaded through SDL_GL_GetProcAddress
// so that the program links SDL2 alone and never libGL.
#pragma once

#include <SDL_opengl.h>

namespace engine::graphics {

// Entry points of GL 1.1 come with prototypes in the header; the newer ones
// only with pointer types.
// clang-format off
#define TROVELLA_GL_CORE_FUNCTIONS(X) \
  X(glBindTexture) X(glBlendFunc) X(glClear) X(glClearColor) X(glDeleteTextures) \
  X(glDisable) X(glDrawArrays) X(glDrawElements) X(glEnable) X(glFinish) X(glFlush) X(glGenTextures) \
  X(glGetError) X(glGetIntegerv) X(glGetString) X(glGetTexImage) X(glPixelStorei) X(glReadPixels) \
  X(glScissor) X(glTexImage2D) X(glTexParameteri) X(glTexSubImage2D) X(glViewport)
// clang-format on

#define TROVELLA_GL_EXT_FUNCTIONS(X)                             \
  X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
  X(glAttachShader, PFNGLATTACHSHADERPROC)                       \
  X(glBindBuffer, PFNGLBINDBUFFERPROC)                           \
  X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                 \
  X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)               \
  X(glBindSampler, PFNGLBINDSAMPLERPROC)                         \
  X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
  X(glBlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                 \
  X(glBufferData, PFNGLBUFFERDATAPROC)                           \
  X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                     \
  X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)   \
  X(glCompileShader, PFNGLCOMPILESHADERPROC)                     \
  X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                     \
  X(glCreateShader, PFNGLCREATESHADERPROC)                       \
  X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
  X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)           \
  X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
  X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)         \
  X(glDeleteSamplers, PFNGLDELETESAMPLERSPROC)                   \
  X(glDeleteShader, PFNGLDELETESHADERPROC)                       \
  X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)           \
  X(glDrawElementsBaseVertex, PFNGLDRAWELEMENTSBASEVERTEXPROC)   \
  X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
  X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
  X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)       \
  X(glGenBuffers, PFNGLGENBUFFERSPROC)                           \
  X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                 \
  X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)               \
  X(glGenSamplers, PFNGLGENSAMPLERSPROC)                         \
  X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
  X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
  X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
  X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
  X(glGetShaderiv, PFNGLGETSHADERIVPROC)                         \
  X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
  X(glLinkProgram, PFNGLLINKPROGRAMPROC)                         \
  X(glMapBufferRange, PFNGLMAPBUFFERRANGEPROC)                   \
  X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)         \
  X(glSamplerParameteri, PFNGLSAMPLERPARAMETERIPROC)             \
  X(glShaderSource, PFNGLSHADERSOURCEPROC)                       \
  X(glUniform1i, PFNGLUNIFORM1IPROC)                             \
  X(glUniform2f, PFNGLUNIFORM2FPROC)                             \
  X(glUnmapBuffer, PFNGLUNMAPBUFFERPROC)                         \
  X(glUseProgram, PFNGLUSEPROGRAMPROC)                           \
  X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)

// Beyond GL 3.3: used when the driver has them, null otherwise.
#define TROVELLA_GL_OPTIONAL_FUNCTIONS(X) X(glClipControl, PFNGLCLIPCONTROLPROC)

// A table of GL function pointers with one member per name in the lists above, all null until load
// has run. Calls go through an instance, as in gl_.glClear(mask), and never through the global
// functions, which would need libGL at link time. The pointers are looked up for the current
// context, so a new context needs a new load before any call. After a successful load only
// glClipControl may still be null and has to be tested before use.
struct GlApi {
// The type comes from the header's prototype: glClear becomes decltype(&::glClear) glClear =
// nullptr. The leading :: names the global function and not the member being declared, and
// decltype does not evaluate its operand, so no link reference to libGL arises. A name without a
// prototype in the header would not compile here and belongs in the list with pointer types.
#define TROVELLA_GL_CORE_MEMBER(name) decltype(&::name) name = nullptr;
// Serves the required newer functions and the optional ones alike, since both lists give the
// pointer type as a second argument.
#define TROVELLA_GL_EXT_MEMBER(name, type) type name = nullptr;
  // The lists that declare the members here also drive the lookups in load, so a function added to
  // one of them gets both its member and its loading. Which list it joins decides whether its
  // absence makes load fail.
  TROVELLA_GL_CORE_FUNCTIONS(TROVELLA_GL_CORE_MEMBER)
  TROVELLA_GL_EXT_FUNCTIONS(TROVELLA_GL_EXT_MEMBER)
  TROVELLA_GL_OPTIONAL_FUNCTIONS(TROVELLA_GL_EXT_MEMBER)
#undef TROVELLA_GL_CORE_MEMBER
#undef TROVELLA_GL_EXT_MEMBER

  // Needs a current context. False, with the missing name, when a required
  // one is absent.
  bool load(const char*& missing);
};

}  // namespace engine::graphics
