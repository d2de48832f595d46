/*
 * Shows the engine's 2D picture through SDL and GL 3.3: init builds the window, context, renderer
 * and back buffer, the device hooks pass quads and lines to the renderer, and the end of a screen
 * scene shows the frame. The picture lives in a framebuffer that present blits to the window, or
 * in the window itself when its buffer survives a swap. drawsToWindow_ holds that choice,
 * sceneFramebuffer_ says where drawing goes and clip_ which scissor applies. Work that binds
 * another framebuffer between draws ends with restoreSceneBinding.
 */
#include "engine/graphics/gl_graphics.h"

#include <SDL_image.h>

#include "engine/graphics/window_geometry.h"
#include <algorithm>

namespace engine::graphics {

namespace {

// Swaps the start-up check makes: enough to tell a window that keeps its one
// buffer from one that rotates two or three.
constexpr int kKeepCheckSwaps = 3;

// SDL_GetError gives the latest failure, so the text is built before shutdown makes further SDL
// calls.
std::string sdlError(const char* step) { return std::string(step) + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<Graphics> createGlGraphics() { return std::make_unique<GlGraphics>(); }

// gl_ is still empty here; init loads it before it starts the renderer.
GlGraphics::GlGraphics() : renderer_(gl_) {}

GlGraphics::~GlGraphics() { shutdown(); }

// Each step needs the one before it: video, window, context, entry points, renderer, back buffer.
// A failure after video has started calls shutdown, which undoes whatever exists by then. A call
// while the window is open changes nothing and returns true.
bool GlGraphics::init(const GraphicsSettings& settings, std::string& error) {
  if (window_ != nullptr) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdlError("SDL_InitSubSystem");
    return false;
  }
  videoStarted_ = true;
  // The GL driver stays loaded for the rest of the process (this load is never
  // undone): reloading Mesa per window is slow, and once unloaded its
  // exit-time allocations can no longer be told apart from ours.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    error = sdlError("SDL_GL_LoadLibrary");
    shutdown();
    return false;
  }
  setBackBufferSize(settings.width, settings.height);
  windowed_ = settings.windowed;
  windowedWidth_ = settings.width;
  windowedHeight_ = settings.height;

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // With high DPI allowed, the drawable can have more pixels than the window has units; code that
  // compares with the back buffer has to use the drawable size.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!windowed_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (window_ == nullptr) {
    error = sdlError("SDL_CreateWindow");
    shutdown();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = sdlError("SDL_GL_CreateContext");
    shutdown();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  const char* missing = nullptr;
  if (!gl_.load(missing)) {
    error = std::string("SDL_GL_GetProcAddress: ") + missing;
    shutdown();
    return false;
  }
  if (!renderer_.init(error)) {
    shutdown();
    return false;
  }
  GLint maxSize = 0;
  gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  maxTextureSize_ = maxSize;

  if (!createColorFramebuffer(settings.width, settings.height, backBufferColor_, backBuffer_)) {
    error = "glCheckFramebufferStatus: the back buffer is incomplete";
    shutdown();
    return false;
  }
  clipControl_ = gl_.glClipControl != nullptr && SDL_GL_ExtensionSupported("GL_ARB_clip_control");
  // A new context starts with the lower-left origin, and clipOrigin_ must match it because
  // bindFramebuffer skips the GL call when the two seem equal.
  clipOrigin_ = GL_LOWER_LEFT;
  // The checks run from cheap to costly: the last one swaps the window several times and is
  // reached only when the others hold.
  drawsToWindow_ = clipControl_ && windowed_ && windowMatchesBackBuffer() && windowKeepsItsFrames();
  // Our own back buffer makes each frame wait for the present's blit: a
  // full batch is best sent at once. Frames drawn into the window overlap,
  // and more parts per frame would only cost.
  renderer_.setSubmitEvery(drawsToWindow_ ? 0 : GlRenderer::kQuadsPerBatch);
  // The one clear the layer ever makes: the first frame starts from black.
  sceneFramebuffer_ = screenFramebuffer();
  // Needed even when drawing to the window, as the check above leaves its test colour there.
  bindFramebuffer(sceneFramebuffer_);
  gl_.glDisable(GL_SCISSOR_TEST);
  gl_.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl_.glClear(GL_COLOR_BUFFER_BIT);
  renderer_.setViewport(settings.width, settings.height);
  setHideMouse(settings.hideMouse);
  return true;
}

// Works from any half-built state and can run twice, since each part is tested and then reset. GL
// objects go first, while the context still exists: the device hooks that free them do nothing
// once context_ is null.
void GlGraphics::shutdown() {
  if (context_ != nullptr) {
    releaseAll();
    renderer_.shutdown();
    if (backBuffer_ != 0) gl_.glDeleteFramebuffers(1, &backBuffer_);
    if (backBufferColor_ != 0) gl_.glDeleteTextures(1, &backBufferColor_);
    backBuffer_ = backBufferColor_ = 0;
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

// --- Window ---

void GlGraphics::setTitle(const std::string& title) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void GlGraphics::setHideMouse(bool hide) {
  if (window_ != nullptr) SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

void GlGraphics::setWindowed(bool windowed) {
  if (window_ == nullptr || windowed == windowed_) return;
  // Has to come before the size changes, while the window still holds the whole picture at
  // back-buffer size.
  leaveWindowFramebuffer();
  if (!windowed) {
    // Remembers the size for the way back to windowed mode. A 1600x1200 window over an 800x600
    // back buffer gives cursor scales of 2.
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // The shell's fit scales stay what the last fit made them.
    cursorScaleX_ = static_cast<float>(windowedWidth_) / static_cast<float>(backBufferWidth());
    cursorScaleY_ = static_cast<float>(windowedHeight_) / static_cast<float>(backBufferHeight());
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
  windowed_ = windowed;
}

bool GlGraphics::setVsync(bool on) {
  if (context_ == nullptr) return false;
  // SDL returns 0 on success, and -1 where the driver refuses the interval.
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void GlGraphics::clientSize(int& width, int& height) {
  width = height = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &width, &height);
}

void GlGraphics::setClientSize(int width, int height) {
  if (window_ == nullptr || width <= 0 || height <= 0) return;
  int current = 0, currentHeight = 0;
  SDL_GetWindowSize(window_, &current, &currentHeight);
  // An unchanged size keeps drawing straight to the window; any other would no longer match the
  // back buffer.
  if (current != width || currentHeight != height) leaveWindowFramebuffer();
  SDL_SetWindowSize(window_, width, height);
  // In full screen the remembered windowed size stays, so leaving it restores the earlier window.
  if (windowed_) {
    windowedWidth_ = width;
    windowedHeight_ = height;
  }
}

// In a window the position passes through unchanged. In full screen it is mapped to back-buffer
// pixels and then scaled, and when that mapping fails the window position stands.
void GlGraphics::windowToClient(float wx, float wy, float& cx, float& cy) {
  cx = wx;
  cy = wy;
  if (window_ == nullptr || windowed_) return;
  WindowSize size;
  float bx = 0.0f, by = 0.0f;
  if (!actualWindowSize(window_, true, size) ||
      !windowToPicture(backBufferWidth(), backBufferHeight(), size, true, wx, wy, bx, by)) {
    return;
  }
  // Back-buffer pixels, scaled so that the shell's division by its fit scales
  // gives them back.
  cx = bx * cursorScaleX_;
  cy = by * cursorScaleY_;
}

bool GlGraphics::pointerPosition(float& x, float& y) { return pointerInWindow(window_, x, y); }

void GlGraphics::focusGained() {
  if (!windowed_) cursorScaleX_ = cursorScaleY_ = 1.0f;
}

// --- Present and read-back ---

void GlGraphics::present() {
  // The window's own size: a full-screen request may not have been granted.
  WindowSize size;
  actualWindowSize(window_, !windowed_, size);
  const int drawableW = size.drawableWidth, drawableH = size.drawableHeight;
  const int w = backBufferWidth(), h = backBufferHeight();
  const PresentRect dst = presentRect(w, h, drawableW, drawableH, !windowed_);
  // The scissor would cut both the clear and the blit.
  gl_.glDisable(GL_SCISSOR_TEST);
  gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Black bars are needed only where the picture does not cover the whole window.
  if (dst.w != drawableW || dst.h != drawableH) {
    gl_.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
  }
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
  // At equal size the pixels are copied exactly; smoothing is only for a scaled picture.
  const GLenum filter = dst.w == w && dst.h == h ? GL_NEAREST : GL_LINEAR;
  // The back buffer holds its top row first and the window its bottom row.
  gl_.glBlitFramebuffer(0, 0, w, h, dst.x, dst.y + dst.h, dst.x + dst.w, dst.y, GL_COLOR_BUFFER_BIT,
                        filter);
  SDL_GL_SwapWindow(window_);
  restoreSceneBinding();
}

// The frame is already in the window's buffer, and the next one is drawn over it, which is why
// windowKeepsItsFrames must have held.
void GlGraphics::swapWindowFrame() { SDL_GL_SwapWindow(window_); }

bool GlGraphics::windowMatchesBackBuffer() {
  int w = 0, h = 0;
  // The size in pixels, which on a high-DPI display can differ from the window size.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w == backBufferWidth() && h == backBufferHeight();
}

// Clears the window to a new shade, swaps, and reads one pixel back. A window that rotates buffers
// returns an older shade or undefined content, so a mismatch at any swap means frames are not
// kept.
bool GlGraphics::windowKeepsItsFrames() {
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.glDisable(GL_SCISSOR_TEST);
  // Near-black blues, each one the window must still hold after its swap.
  for (int shade = 1; shade <= kKeepCheckSwaps; ++shade) {
    gl_.glClearColor(0.0f, 0.0f, static_cast<float>(shade) / 255.0f, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    DWORD pixel = 0;
    gl_.glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    // The mask drops alpha; shade 2 is blue 2/255 and has to read back as 0x000002.
    if ((pixel & 0x00FFFFFFu) != static_cast<DWORD>(shade)) return false;
  }
  return gl_.glGetError() == GL_NO_ERROR;
}

// Moves the picture from the window into the own back buffer and draws there from now on. It must
// run while the window still has the back buffer's size, and does nothing when the picture is
// already there.
void GlGraphics::leaveWindowFramebuffer() {
  if (!drawsToWindow_) return;
  // Queued quads belong to the window's picture, so they are drawn before it is copied.
  renderer_.flush();
  const int w = backBufferWidth(), h = backBufferHeight();
  gl_.glDisable(GL_SCISSOR_TEST);
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, backBuffer_);
  // The window holds its bottom row first, the back buffer its top row.
  gl_.glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  drawsToWindow_ = false;
  renderer_.setSubmitEvery(GlRenderer::kQuadsPerBatch);
  // An open screen scene goes on in the back buffer; a scene on a render target keeps its own
  // framebuffer.
  if (sceneFramebuffer_ == 0) sceneFramebuffer_ = backBuffer_;
  restoreSceneBinding();
}

// For binds that drawing follows. Blits, clears and read-backs may bind directly, as the clip
// origin affects only drawn geometry.
void GlGraphics::bindFramebuffer(GLuint framebuffer) {
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (!clipControl_) return;
  // The window's framebuffer counts rows from the bottom, ours from the
  // top; the origin follows, so both rasterise the picture alike.
  const GLenum origin = framebuffer == 0 ? GL_UPPER_LEFT : GL_LOWER_LEFT;
  if (origin == clipOrigin_) return;
  gl_.glClipControl(origin, GL_NEGATIVE_ONE_TO_ONE);
  clipOrigin_ = origin;
}

void GlGraphics::restoreSceneBinding() {
  bindFramebuffer(sceneFramebuffer_);
  applyScissor();
}

// Brings the GL scissor in line with clip_, which counts rows from the top; outside a scene there
// is no clipping.
void GlGraphics::applyScissor() {
  if (inScene() && clip_.enabled) {
    gl_.glEnable(GL_SCISSOR_TEST);
    // glScissor counts from row 0, which is the window's bottom: in a 600-row window a clip at y
    // 10 with height 100 starts at 490. Own framebuffers keep the top row at 0 and need no change.
    const int y = sceneFramebuffer_ == 0 ? backBufferHeight() - clip_.y - clip_.h : clip_.y;
    gl_.glScissor(clip_.x, y, clip_.w, clip_.h);
  } else {
    gl_.glDisable(GL_SCISSOR_TEST);
  }
}

void GlGraphics::representBackBuffer() {
  if (context_ == nullptr) return;
  renderer_.flush();
  if (drawsToWindow_) {
    swapWindowFrame();
  } else {
    present();
  }
}

// Target 0 means the screen. The result has the top row first and one 0xAARRGGBB value per pixel,
// whichever framebuffer it came from.
bool GlGraphics::readPixels(HTARGET target, std::vector<DWORD>& pixels) {
  if (context_ == nullptr) return false;
  GLuint framebuffer = screenFramebuffer();
  int w = backBufferWidth(), h = backBufferHeight();
  if (target != 0) {
    const TargetRecord* record = findTarget(target);
    if (record == nullptr) return false;
    framebuffer = record->deviceFramebuffer;
    w = record->width;
    h = record->height;
  }
  // Draws what is queued first, so the read-back includes it.
  renderer_.flush();
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  gl_.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  gl_.glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  if (framebuffer == 0) {
    // The window's rows come bottom first.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
      std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top) * w,
                       pixels.begin() + static_cast<ptrdiff_t>(top + 1) * w,
                       pixels.begin() + static_cast<ptrdiff_t>(bottom) * w);
    }
  }
  // Undoes the read binding above, so later drawing goes to the scene again.
  restoreSceneBinding();
  return gl_.glGetError() == GL_NO_ERROR;
}

bool GlGraphics::captureBackBuffer(const std::string& pngPath) {
  std::vector<DWORD> pixels;
  if (!readPixels(0, pixels)) return false;
  // The window shows the picture opaque, whatever alpha the drawing left.
  for (DWORD& pixel : pixels) pixel |= 0xFF000000u;
  const int w = backBufferWidth(), h = backBufferHeight();
  // The surface uses the memory of pixels without copying it, so the vector has to outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// --- Device hooks ---

void GlGraphics::deviceBeginScene(const TargetRecord* target) {
  // A window resized behind our back no longer holds the picture in place.
  if (target == nullptr && drawsToWindow_ && !windowMatchesBackBuffer()) leaveWindowFramebuffer();
  // Without a target the scene goes to the window or the own back buffer, whichever holds the
  // picture now.
  sceneFramebuffer_ = target != nullptr ? target->deviceFramebuffer : screenFramebuffer();
  // A clip from an earlier scene does not carry over.
  clip_ = ClipRect{};
  bindFramebuffer(sceneFramebuffer_);
  gl_.glDisable(GL_SCISSOR_TEST);
  if (target != nullptr) {
    renderer_.setViewport(target->width, target->height);
  } else {
    renderer_.setViewport(backBufferWidth(), backBufferHeight());
  }
}

void GlGraphics::deviceEndScene(const TargetRecord* target) {
  // Cleared before present, whose restoreSceneBinding would otherwise switch the old clip on
  // again.
  clip_ = ClipRect{};
  gl_.glDisable(GL_SCISSOR_TEST);
  // Set before the frame is shown, so that present binds the screen and not a finished target.
  sceneFramebuffer_ = screenFramebuffer();
  // A target's scene shows nothing; its picture stays in the texture.
  if (target != nullptr) return;
  if (drawsToWindow_) {
    swapWindowFrame();
  } else {
    present();
  }
}

void GlGraphics::deviceFlush() { renderer_.flush(); }

void GlGraphics::deviceClear(DWORD color) {
  // A clear fills the whole target whatever the clip is; applyScissor puts the clip back
  // afterwards.
  gl_.glDisable(GL_SCISSOR_TEST);
  // The colour is 0xAARRGGBB: 0xFF204060 gives red 32, green 64, blue 96 and alpha 255, each
  // divided by 255.
  gl_.glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(color & 0xFF) / 255.0f,
                   static_cast<float>(color >> 24) / 255.0f);
  gl_.glClear(GL_COLOR_BUFFER_BIT);
  applyScissor();
}

void GlGraphics::deviceQuad(const hgeQuad& quad, const TextureRecord* texture) {
  // Texture name 0 stands for a quad without a texture.
  renderer_.addQuad(quad, texture != nullptr ? texture->deviceTexture : 0);
}

void GlGraphics::deviceLine(float x1, float y1, float x2, float y2, DWORD color) {
  renderer_.addLine(x1, y1, x2, y2, color);
}

void GlGraphics::deviceClip(const ClipRect& clip) {
  clip_ = clip;
  applyScissor();
}

void GlGraphics::deviceAddress(int mode) { renderer_.setAddress(mode); }

bool GlGraphics::deviceMaxTextureSize(int& size) {
  if (context_ == nullptr) return false;
  size = maxTextureSize_;
  return true;
}

// Uploads the whole of texture.pixels, which has to hold width times height values. On failure the
// GL texture is deleted and the record stays as it was.
bool GlGraphics::deviceCreateTexture(TextureRecord& texture) {
  if (context_ == nullptr) return false;
  GLuint name = 0;
  gl_.glGenTextures(1, &name);
  gl_.glBindTexture(GL_TEXTURE_2D, name);
  // The bind above bypassed the renderer, which must not rely on what it last bound.
  renderer_.forgetTextureBinding();
  gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_BGRA,
                   GL_UNSIGNED_INT_8_8_8_8_REV, texture.pixels.data());
  // Only level 0 exists; without this limit a mipmapping filter would treat the texture as
  // incomplete.
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (gl_.glGetError() != GL_NO_ERROR) {
    gl_.glDeleteTextures(1, &name);
    return false;
  }
  texture.deviceTexture = name;
  return true;
}

bool GlGraphics::deviceReadTexture(TextureRecord& texture) {
  if (context_ == nullptr || texture.deviceTexture == 0) return false;
  gl_.glBindTexture(GL_TEXTURE_2D, texture.deviceTexture);
  renderer_.forgetTextureBinding();
  gl_.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // GL writes the full image without knowing the buffer's size, so pixels must already hold width
  // times height values.
  gl_.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texture.pixels.data());
  return gl_.glGetError() == GL_NO_ERROR;
}

void GlGraphics::deviceUpdateTexture(TextureRecord& texture) {
  if (context_ == nullptr || texture.lockWidth <= 0 || texture.lockHeight <= 0) return;
  gl_.glBindTexture(GL_TEXTURE_2D, texture.deviceTexture);
  renderer_.forgetTextureBinding();
  gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows of the locked part lie a full texture width apart in pixels, not lockWidth apart.
  gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width);
  // With width 256, lockTop 10 and lockLeft 4 the upload starts at element 2564.
  const DWORD* first = texture.pixels.data() +
                       static_cast<size_t>(texture.lockTop) * texture.width + texture.lockLeft;
  gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, texture.lockLeft, texture.lockTop, texture.lockWidth,
                      texture.lockHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, first);
  // Later uploads expect tightly packed rows again.
  gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlGraphics::deviceFreeTexture(TextureRecord& texture) {
  if (context_ == nullptr || texture.deviceTexture == 0) return;
  gl_.glDeleteTextures(1, &texture.deviceTexture);
  // GL may give the freed name to the next texture, which a remembered binding would mistake for
  // the old one.
  renderer_.forgetTextureBinding();
  texture.deviceTexture = 0;
}

// Leaves the new framebuffer bound and its pixels undefined. On false both names stay filled in,
// and the caller has to delete them.
bool GlGraphics::createColorFramebuffer(int width, int height, GLuint& texture,
                                        GLuint& framebuffer) {
  gl_.glGenTextures(1, &texture);
  gl_.glBindTexture(GL_TEXTURE_2D, texture);
  renderer_.forgetTextureBinding();
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
                   GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl_.glGenFramebuffers(1, &framebuffer);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlGraphics::deviceCreateTarget(TargetRecord& target, TextureRecord& texture) {
  if (context_ == nullptr) return false;
  GLuint name = 0;
  GLuint framebuffer = 0;
  const bool complete = createColorFramebuffer(target.width, target.height, name, framebuffer);
  if (complete) {
    // A new target starts transparent black.
    gl_.glDisable(GL_SCISSOR_TEST);
    // Goes to the new target, which is still bound; restoreSceneBinding comes only after it.
    gl_.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
  }
  restoreSceneBinding();
  if (!complete || gl_.glGetError() != GL_NO_ERROR) {
    gl_.glDeleteFramebuffers(1, &framebuffer);
    gl_.glDeleteTextures(1, &name);
    return false;
  }
  target.deviceFramebuffer = framebuffer;
  // Both records share one GL texture, which deviceFreeTarget deletes.
  target.deviceTexture = name;
  texture.deviceTexture = name;
  return true;
}

void GlGraphics::deviceFreeTarget(TargetRecord& target) {
  if (context_ == nullptr) return;
  // Otherwise the restore at the end would bind a deleted framebuffer.
  if (sceneFramebuffer_ == target.deviceFramebuffer) sceneFramebuffer_ = screenFramebuffer();
  gl_.glDeleteFramebuffers(1, &target.deviceFramebuffer);
  gl_.glDeleteTextures(1, &target.deviceTexture);
  renderer_.forgetTextureBinding();
  target.deviceFramebuffer = 0;
  target.deviceTexture = 0;
  // Deleting a bound framebuffer makes GL fall back to the window's, so the scene's binding,
  // origin and scissor are set again.
  restoreSceneBinding();
}

}  // namespace engine::graphics
