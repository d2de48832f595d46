// Frame rate of our GL renderer against SDL_RenderGeometry on SDL's "opengl"
// renderer, on the same moving scene of textured, alpha-blended 32 x 32
// quads at 1,000, 10,000 and 50,000 quads; the cost of lines against quads;
// and the cost of submitting a quad to the headless backend.
//
// Both renderers live in this one process and are measured in alternating
// slices (ours, SDL, SDL, ours, ...), so that a machine busy with other work
// slows both alike; each ratio is the median of the per-round ratios. Two
// ways of timing: frames not waited for (each renderer queues its frames as
// fast as it can), and each frame finished (a one-pixel read-back after it).
//
// Run under a display or SDL_VIDEODRIVER=offscreen. Arguments: seconds per
// slice (default 0.5) and rounds (default 5).
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/headless/recorder.h"

namespace {

// Both renderers get a window of this size. With the 32-pixel quad it fixes how far a sprite's
// top-left corner may go: 0 to 768 across and 0 to 568 down.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kQuadSize = 32;
constexpr int kTextureSize = 32;
constexpr int kSizes[] = {1000, 10000, 50000};
constexpr int kLines = 1000;
// Keeps a slice from resting on one or two frames when a frame is slow or the slice time is very
// short.
constexpr int kMinFramesPerSlice = 3;
constexpr double kUnsyncedGoal = 1.0;
constexpr double kFinishedGoal = 1.5;

using Clock = std::chrono::steady_clock;

// Position is the top-left corner, dx and dy are pixels per step, and color is packed as
// 0xAARRGGBB.
struct Sprite {
  float x, y, dx, dy;
  DWORD color;
};

// Sprites drifting across the screen and bouncing off its edges.
class MovingScene {
 public:
  explicit MovingScene(int count) : sprites_(static_cast<size_t>(count)) {
    // The fixed seed gives each scene of the same size the same start, so runs of one build can be
    // compared.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> px(0.0f, kWidth - kQuadSize);
    std::uniform_real_distribution<float> py(0.0f, kHeight - kQuadSize);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    std::uniform_int_distribution<int> channel(64, 255);
    for (Sprite& s : sprites_) {
      // A braced list is evaluated left to right, so the random draws keep a fixed order. Alpha
      // stays at 0x80, so each sprite is blended.
      s = {px(random), py(random), speed(random), speed(random),
           0x80000000u | static_cast<DWORD>(channel(random)) << 16 |
               static_cast<DWORD>(channel(random)) << 8 | static_cast<DWORD>(channel(random))};
    }
  }
  void step() {
    for (Sprite& s : sprites_) {
      s.x += s.dx;
      s.y += s.dy;
      // The turn comes after the move, so a sprite may lie up to 2 pixels outside for one step.
      // With x = 1 and dx = -1.5 it reaches -0.5, dx becomes 1.5, and the next step brings it back
      // to 1.
      if (s.x < 0.0f || s.x > kWidth - kQuadSize) s.dx = -s.dx;
      if (s.y < 0.0f || s.y > kHeight - kQuadSize) s.dy = -s.dy;
    }
  }
  const std::vector<Sprite>& sprites() const { return sprites_; }

 private:
  std::vector<Sprite> sprites_;
};

// A soft round spot, so that blending has something to do.
std::vector<DWORD> makeTexels() {
  std::vector<DWORD> texels(kTextureSize * kTextureSize);
  for (int y = 0; y < kTextureSize; ++y) {
    for (int x = 0; x < kTextureSize; ++x) {
      // The half shifts to texel centres, so the spot is symmetric: column 0 gives -15.5 and
      // column 31 gives 15.5.
      const float dx = x - kTextureSize / 2.0f + 0.5f, dy = y - kTextureSize / 2.0f + 0.5f;
      // Falls with the squared distance from the centre, over 16 squared = 256. At (16, 16) it is
      // 1 - 0.5/256, which gives alpha 254; at (0, 16) alpha is 15; at a corner the value is
      // negative and alpha becomes 0.
      const float d = 1.0f - (dx * dx + dy * dy) / (kTextureSize * kTextureSize / 4.0f);
      const DWORD a = d > 0.0f ? static_cast<DWORD>(d * 255.0f) : 0u;
      // The colour is white throughout, so the tint comes from the vertex colour alone.
      texels[y * kTextureSize + x] = a << 24 | 0x00FFFFFFu;
    }
  }
  return texels;
}

// Corners run clockwise from the top left. Positions, colours and texture coordinates must match
// those in Sdl::frame, or the two renderers would no longer draw the same picture.
hgeQuad toQuad(const Sprite& s, HTEXTURE tex) {
  hgeQuad q{};
  const float x1 = s.x, y1 = s.y, x2 = s.x + kQuadSize, y2 = s.y + kQuadSize;
  q.v[0] = {x1, y1, 0.5f, s.color, 0.0f, 0.0f};
  q.v[1] = {x2, y1, 0.5f, s.color, 1.0f, 0.0f};
  q.v[2] = {x2, y2, 0.5f, s.color, 1.0f, 1.0f};
  q.v[3] = {x1, y2, 0.5f, s.color, 0.0f, 1.0f};
  q.tex = tex;
  q.blend = BLEND_DEFAULT;
  return q;
}

// Frames per second of `frame` over `seconds` (at least a few frames), with
// `sync` before and after so that no earlier work is counted.
double measure(double seconds, const std::function<void()>& frame,
               const std::function<void()>& sync) {
  // Drains what an earlier slice left queued before the clock starts.
  sync();
  long frames = 0;
  const auto start = Clock::now();
  double elapsed = 0.0;
  do {
    frame();
    ++frames;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < seconds || frames < kMinFramesPerSlice);
  // Queued frames count only once they are done, so the time is taken again after this wait. If
  // 100 frames are queued in 0.5 s and need 0.1 s more to finish, the result is 167 frames per
  // second, not 200.
  sync();
  elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  return static_cast<double>(frames) / elapsed;
}

// Sorts its own copy, so the caller's order is kept. An even count averages the middle two: 1, 2,
// 3, 4 gives 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

using ReadPixelsFn = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);

// Our renderer through the engine's drawing backend.
class Ours {
 public:
  bool init() {
    graphics_ = engine::Graphics::create(false);
    engine::GraphicsSettings settings;
    settings.title = "our renderer";
    settings.width = kWidth;
    settings.height = kHeight;
    std::string error;
    if (!graphics_->init(settings, error)) {
      std::fprintf(stderr, "our renderer: %s\n", error.c_str());
      return false;
    }
    // Taken now, while our context is still current: creating SDL's renderer later makes another
    // one current, and activate() needs this one to switch back.
    context_ = SDL_GL_GetCurrentContext();
    readPixels_ = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
    // Waiting for the display would cap the frame rate and hide the difference between the
    // renderers; Sdl::init does the same.
    graphics_->setVsync(false);
    tex_ = graphics_->textureCreate(kTextureSize, kTextureSize);
    const std::vector<DWORD> texels = makeTexels();
    DWORD* pixels = graphics_->textureLock(tex_, false, 0, 0, kTextureSize, kTextureSize);
    // Copies the texels as one unbroken run, which relies on the locked rows following each other
    // without padding.
    std::copy(texels.begin(), texels.end(), pixels);
    graphics_->textureUnlock(tex_);
    return true;
  }
  void shutdown() { graphics_->shutdown(); }
  // Needed before each of our slices, because GL calls go to whichever context is current and
  // SDL's slices leave theirs so.
  void activate() { SDL_GL_MakeCurrent(graphics_->window(), context_); }

  void frame(const MovingScene& scene) {
    graphics_->beginScene(0);
    graphics_->clear(0xFF000000);
    for (const Sprite& s : scene.sprites()) graphics_->renderQuad(toQuad(s, tex_));
    graphics_->endScene();
  }
  void lineFrame(const MovingScene& scene) {
    graphics_->beginScene(0);
    graphics_->clear(0xFF000000);
    for (const Sprite& s : scene.sprites()) {
      // One line per sprite, 32 pixels across and 16 down, so a frame has as many lines as frame()
      // has quads.
      graphics_->renderLine(s.x, s.y, s.x + kQuadSize, s.y + kQuadSize * 0.5f, s.color, 0.5f);
    }
    graphics_->endScene();
  }
  // Waits for everything drawn so far.
  void finish() {
    // The value is thrown away. Reading into ordinary memory cannot return until the pixel is
    // final, and that is what makes the call wait.
    DWORD pixel = 0;
    readPixels_(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
  }

 private:
  std::unique_ptr<engine::Graphics> graphics_;
  SDL_GLContext context_ = nullptr;
  ReadPixelsFn readPixels_ = nullptr;
  HTEXTURE tex_ = 0;
};

// SDL_RenderGeometry on SDL's "opengl" renderer.
class Sdl {
 public:
  bool init() {
    // GL attributes are global to SDL, so any set for our window would otherwise carry over to
    // this one.
    SDL_GL_ResetAttributes();
    // Must be set before the renderer is created, which is when SDL reads it.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window_ = SDL_CreateWindow("SDL_RenderGeometry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWidth, kHeight, SDL_WINDOW_OPENGL);
    renderer_ =
        window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    // The hint is only a preference and SDL may pick another driver, so the name is checked;
    // otherwise the comparison could be against a different renderer.
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        std::string(info.name) != "opengl") {
      std::fprintf(stderr, "SDL's opengl renderer is not available: %s\n", SDL_GetError());
      return false;
    }
    SDL_RenderSetVSync(renderer_, 0);
    const std::vector<DWORD> texels = makeTexels();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 kTextureSize, kTextureSize);
    // The last argument is the row length in bytes: 32 texels of 4 bytes, 128.
    SDL_UpdateTexture(texture_, nullptr, texels.data(), kTextureSize * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Our renderer filters every texture linearly; SDL's default is nearest.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return true;
  }
  // SDL makes its renderer's context current by itself.
  void activate() {}
  void shutdown() {
    // The texture goes first because destroying a renderer also frees its textures, and the window
    // goes last because the renderer draws into it.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  void frame(const MovingScene& scene) {
    const auto& sprites = scene.sprites();
    // The indices depend only on the number of sprites, so they are rebuilt just when that
    // changes. Each quad is two triangles over its four vertices; the second sprite gets 4, 5, 6
    // and 6, 7, 4.
    if (indices_.size() != sprites.size() * 6) {
      indices_.clear();
      for (int base = 0; base < static_cast<int>(sprites.size()) * 4; base += 4) {
        for (int i : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + i);
      }
    }
    // Clearing keeps the capacity, so later frames of the same size refill the list without
    // allocating.
    vertices_.clear();
    for (const Sprite& s : sprites) {
      // The casts keep the low byte after each shift: 0x80FF4020 becomes red FF, green 40, blue 20
      // and alpha 80.
      const SDL_Color c = {static_cast<Uint8>(s.color >> 16), static_cast<Uint8>(s.color >> 8),
                           static_cast<Uint8>(s.color), static_cast<Uint8>(s.color >> 24)};
      const float x1 = s.x, y1 = s.y, x2 = s.x + kQuadSize, y2 = s.y + kQuadSize;
      vertices_.push_back({{x1, y1}, c, {0.0f, 0.0f}});
      vertices_.push_back({{x2, y1}, c, {1.0f, 0.0f}});
      vertices_.push_back({{x2, y2}, c, {1.0f, 1.0f}});
      vertices_.push_back({{x1, y2}, c, {0.0f, 1.0f}});
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    SDL_RenderPresent(renderer_);
  }
  void finish() {
    Uint32 pixel = 0;
    const SDL_Rect one = {0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// The ratio is not ours divided by sdl. With ours at 100, 200, 300 and SDL at 100, 100, 300 the
// medians are 200 and 100, yet the median ratio is 1.
struct Comparison {
  double ours = 0.0, sdl = 0.0, ratio = 0.0;
};

// Alternating slices; the order flips each round.
Comparison compare(Ours& ours, Sdl& sdl, MovingScene& scene, bool finishEachFrame, double seconds,
                   int rounds) {
  std::vector<double> oursFps, sdlFps, ratios;
  // A generic lambda, since the two classes share no base: each needs only activate(), frame() and
  // finish(). Activation comes first because measure() starts by calling finish().
  auto run = [&](auto& renderer) {
    renderer.activate();
    return measure(
        seconds,
        [&] {
          // Moving the sprites is timed too, at the same cost for both sides. The scene carries on
          // from slice to slice rather than starting over.
          scene.step();
          renderer.frame(scene);
          if (finishEachFrame) renderer.finish();
        },
        [&] { renderer.finish(); });
  };
  auto runOurs = [&] { return run(ours); };
  auto runSdl = [&] { return run(sdl); };
  for (int round = 0; round < rounds; ++round) {
    double o = 0.0, s = 0.0;
    // Flipping the order keeps a steady drift in machine speed from always favouring the same
    // side.
    if (round % 2 == 0) {
      o = runOurs();
      s = runSdl();
    } else {
      s = runSdl();
      o = runOurs();
    }
    oursFps.push_back(o);
    sdlFps.push_back(s);
    ratios.push_back(o / s);
  }
  return {median(oursFps), median(sdlFps), median(ratios)};
}

// Frame time of 1,000 lines over that of 1,000 quads, each frame finished.
double lineCostRatio(Ours& ours, double seconds, int rounds) {
  MovingScene scene(kLines);
  std::vector<double> ratios;
  // The last comparison may have left SDL's context current.
  ours.activate();
  // Takes the drawing method as a parameter, so quads and lines go through the same timing. The
  // scene is never stepped here, so both draw from the same positions.
  const auto finishedFps = [&](void (Ours::*frame)(const MovingScene&)) {
    return measure(
        seconds,
        [&] {
          (ours.*frame)(scene);
          ours.finish();
        },
        [&] { ours.finish(); });
  };
  for (int round = 0; round < rounds; ++round) {
    const double quads = finishedFps(&Ours::frame);
    // Frame time is the inverse of frame rate, so quads go on top: 2000 quad frames against 1000
    // line frames per second gives 2, lines costing twice as much.
    ratios.push_back(quads / finishedFps(&Ours::lineFrame));
  }
  return median(ratios);
}

double headlessNanosPerQuad(double seconds, bool recording) {
  auto graphics = engine::Graphics::create(true);
  engine::GraphicsSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  std::string error;
  graphics->init(settings, error);
  const HTEXTURE tex = graphics->textureCreate(kTextureSize, kTextureSize);
  const MovingScene scene(10000);
  std::vector<hgeQuad> quads;
  // Built ahead of the timing, so that only submission is measured and not the conversion from
  // sprites.
  for (const Sprite& s : scene.sprites()) quads.push_back(toQuad(s, tex));
  auto& recorder = engine::headless::Recorder::instance();
  recorder.setEnabled(recording);
  const double fps = measure(
      seconds,
      [&] {
        // Empties the record each frame so that it does not pile up over the slice; this cost is
        // part of the figure in both modes.
        recorder.clear();
        graphics->beginScene(0);
        for (const hgeQuad& q : quads) graphics->renderQuad(q);
        graphics->endScene();
      },
      [] {});
  // The recorder is shared by the whole process, so it is left off and empty for the next call.
  recorder.setEnabled(false);
  recorder.clear();
  graphics->shutdown();
  // Quads per second turned into nanoseconds each: 1000 frames of 10,000 quads is 10 million a
  // second, or 100 ns.
  return 1e9 / (fps * static_cast<double>(quads.size()));
}

const char* verdict(double value, double goal) { return value >= goal ? "ok" : "BELOW GOAL"; }

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.5;
  // Zero, negative or unreadable round counts become 1, so the medians have at least one value.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  Ours ours;
  Sdl sdl;
  if (!ours.init() || !sdl.init()) return 1;
  std::printf(
      "renderer: moving textured, alpha-blended %dx%d quads on %dx%d, %d rounds of %.2f s\n",
      kQuadSize, kQuadSize, kWidth, kHeight, rounds, seconds);
  std::printf("%8s  %-20s %9s %9s %7s  %s\n", "quads", "timing", "ours fps", "SDL fps", "ratio",
              "goal");
  bool allMet = true;
  for (int size : kSizes) {
    MovingScene scene(size);
    for (const bool finished : {false, true}) {
      const Comparison c = compare(ours, sdl, scene, finished, seconds, rounds);
      const double goal = finished ? kFinishedGoal : kUnsyncedGoal;
      // A single missed goal makes the exit status 1. The line and headless figures are printed
      // only and do not affect it.
      allMet = allMet && c.ratio >= goal;
      std::printf("%8d  %-20s %9.1f %9.1f %7.2f  >= %.1f %s\n", size,
                  finished ? "each frame finished" : "not waited for", c.ours, c.sdl, c.ratio, goal,
                  verdict(c.ratio, goal));
    }
  }
  std::printf("lines: %d lines cost %.2f x the frame of %d quads (each frame finished)\n", kLines,
              lineCostRatio(ours, seconds, rounds), kLines);
  sdl.shutdown();
  ours.shutdown();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::printf("headless submit: %.1f ns/quad recording off, %.1f ns/quad recording on\n",
              headlessNanosPerQuad(seconds, false), headlessNanosPerQuad(seconds, true));
  return allMet ? 0 : 1;
}
