// The window side of the GL backend: mode switches, cursor units, capture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include "tests/engine/graphics_gl_fixture.h"
#include "tests/support/temp_dir.h"

using namespace graphics_test;

TEST_F(GlGraphicsTest, WindowIsNotResizableAndHasTheBackBufferSize) {
  SDL_Window* window = graphics_->window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  int w = 0, h = 0;
  graphics_->clientSize(w, h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  graphics_->setTitle("another title");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "another title");
}

TEST_F(GlGraphicsTest, CursorUnitsAreClientPixelsWhenWindowed) {
  float cx = 0, cy = 0;
  graphics_->windowToClient(10.5f, 20.0f, cx, cy);
  EXPECT_EQ(cx, 10.5f);
  EXPECT_EQ(cy, 20.0f);
}

TEST_F(GlGraphicsTest, FullScreenCursorUnitsDivideBackByTheShellsFitScales) {
  // The shell fitted the window to half size: its fit scales are 0.5.
  graphics_->setClientSize(kWidth / 2, kHeight / 2);
  graphics_->setWindowed(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(graphics_->window(), &w, &h);
  float cx = 0, cy = 0;
  // The middle of the window is the middle of the letterboxed picture.
  graphics_->windowToClient(w / 2.0f, h / 2.0f, cx, cy);
  EXPECT_FLOAT_EQ(cx / 0.5f, kWidth / 2.0f);
  EXPECT_FLOAT_EQ(cy / 0.5f, kHeight / 2.0f);
  // After a focus gain the shell's scales are 1.0.
  graphics_->focusGained();
  graphics_->windowToClient(w / 2.0f, h / 2.0f, cx, cy);
  EXPECT_FLOAT_EQ(cx, kWidth / 2.0f);
  EXPECT_FLOAT_EQ(cy, kHeight / 2.0f);
  graphics_->setWindowed(true);
  graphics_->clientSize(w, h);
  EXPECT_EQ(w, kWidth / 2) << "windowed mode returns with the last client size";
  EXPECT_EQ(h, kHeight / 2);
}

TEST_F(GlGraphicsTest, CaptureWritesTheBackBufferAsAnOpaquePng) {
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->clear(0x80000000);
  graphics_->renderQuad(makeQuad(0, 0, 2, 1, 0xFFFF0000, 0, BLEND_DEFAULT));
  graphics_->endScene();
  testsupport::TempDir dir;
  const std::string path = dir.file("frame.png");
  ASSERT_TRUE(graphics_->captureBackBuffer(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, kWidth);
  EXPECT_EQ(argb->h, kHeight);
  const auto* row0 = static_cast<const DWORD*>(argb->pixels);
  EXPECT_EQ(row0[0], 0xFFFF0000u);
  EXPECT_EQ(row0[2], 0xFF000000u);
  SDL_FreeSurface(argb);
  EXPECT_FALSE(graphics_->captureBackBuffer(dir.file("no/such/folder/frame.png")));
}

TEST_F(GlGraphicsTest, PresentingAgainKeepsTheBackBuffer) {
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->clear(0xFF123456);
  graphics_->endScene();
  graphics_->representBackBuffer();
  graphics_->setVsync(false);
  EXPECT_EQ(pixel(0, 10, 10), 0xFF123456u);
}

TEST_F(GlGraphicsTest, ASecondInitAfterShutdownDrawsLikeTheFirst) {
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      graphics_->shutdown();
      engine::GraphicsSettings settings;
      settings.width = kWidth;
      settings.height = kHeight;
      std::string error;
      ASSERT_TRUE(graphics_->init(settings, error)) << error;
    }
    const HTARGET target = graphics_->targetCreate(4, 4);
    ASSERT_TRUE(graphics_->beginScene(target));
    graphics_->clear(0xFF000040);
    graphics_->renderQuad(makeQuad(0, 0, 4, 4, 0x80FF0000, 0, BLEND_ALPHABLEND));
    graphics_->endScene();
    EXPECT_EQ(pixel(target, 1, 1), 0xBF800020u) << "round " << round;
  }
}

TEST_F(GlGraphicsTest, PresentShowsTheBackBufferUprightInTheWindow) {
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->clear(0xFF000000);
  graphics_->renderQuad(makeQuad(0, 0, 8, 4, 0xFFFF0000, 0, BLEND_DEFAULT));
  graphics_->renderQuad(makeQuad(kWidth - 4, kHeight - 2, 4, 2, 0xFF0000FF, 0, BLEND_DEFAULT));
  graphics_->endScene();
  const std::vector<DWORD> backBuffer = read(0);

  // The offscreen window is single-buffered: after the swap its framebuffer
  // still holds what the present put there.
  using BindFramebuffer = void (*)(GLenum, GLuint);
  using ReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
  const auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  const auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  ASSERT_NE(bind, nullptr);
  ASSERT_NE(readPixels, nullptr);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(graphics_->window(), &w, &h);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  std::vector<DWORD> window(static_cast<size_t>(w) * h);
  bind(GL_READ_FRAMEBUFFER, 0);
  readPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, window.data());
  // The window's rows come bottom first.
  std::vector<DWORD> shown;
  for (int row = h - 1; row >= 0; --row) {
    shown.insert(shown.end(), window.begin() + row * w, window.begin() + (row + 1) * w);
  }
  for (DWORD& p : shown) p |= 0xFF000000u;  // the window may keep no alpha
  EXPECT_EQ(shown, backBuffer);
  EXPECT_EQ(shown[0], 0xFFFF0000u);
}

namespace {

// Quads with edges on pixel centres, a clipped quad and a line: they
// rasterise alike only when the back buffer keeps one row order and one clip
// origin, wherever the backend keeps it.
void drawEdgyPicture(engine::Graphics& graphics) {
  graphics.clear(0xFF000040);
  graphics.renderQuad(makeQuad(1.5f, 1.5f, 5.0f, 3.0f, 0xFFFF0000, 0, BLEND_DEFAULT));
  graphics.renderQuad(makeQuad(10.5f, 0.5f, 2.0f, 7.0f, 0x8000FF00, 0, BLEND_ALPHABLEND));
  graphics.setClipping(20, 30, 8, 5);
  graphics.renderQuad(makeQuad(16.0f, 26.0f, 20.0f, 20.0f, 0xFF0000FF, 0, BLEND_DEFAULT));
  graphics.setClipping(0, 0, 0, 0);
  graphics.renderLine(2, 40, 30, 33, 0xFFFFFF00, 0.5f);
}

// The picture's colours: the window may keep no alpha.
std::vector<DWORD> colours(std::vector<DWORD> pixels) {
  for (DWORD& p : pixels) p |= 0xFF000000u;
  return pixels;
}

}  // namespace

TEST_F(GlGraphicsTest, AWindowChangeKeepsThePictureAndDrawsItAlike) {
  ASSERT_TRUE(graphics_->beginScene(0));
  drawEdgyPicture(*graphics_);
  graphics_->endScene();
  const std::vector<DWORD> before = colours(read(0));
  ASSERT_EQ(before[2 * kWidth + 2], 0xFFFF0000u);
  ASSERT_EQ(before[32 * kWidth + 24], 0xFF0000FFu);

  // Away from the back buffer's size and back: frames without a clear still
  // show the picture, and drawing it again gives the same pixels.
  graphics_->setClientSize(kWidth + 16, kHeight + 8);
  graphics_->setClientSize(kWidth, kHeight);
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->endScene();
  EXPECT_EQ(colours(read(0)), before) << "kept across the change";
  ASSERT_TRUE(graphics_->beginScene(0));
  drawEdgyPicture(*graphics_);
  graphics_->endScene();
  EXPECT_EQ(colours(read(0)), before) << "drawn alike after it";

  // A window resized behind the backend's back is noticed at the next scene.
  SDL_SetWindowSize(graphics_->window(), kWidth + 4, kHeight);
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->renderQuad(makeQuad(40, 40, 2, 2, 0xFFFFFFFF, 0, BLEND_DEFAULT));
  graphics_->endScene();
  const std::vector<DWORD> after = read(0);
  EXPECT_EQ(after[41 * kWidth + 41], 0xFFFFFFFFu);
  EXPECT_EQ(after[2 * kWidth + 2], 0xFFFF0000u);
}
