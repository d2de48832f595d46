// Quads per second of our GL renderer against SDL_RenderGeometry on SDL's
// "opengl" renderer, on the same scene of textured, alpha-blended quads, and
// the cost of submitting a quad to the headless backend.
//
// Run under a display or SDL_VIDEODRIVER=offscreen. Optional argument: the
// number of seconds each measurement runs (default 2).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/headless/recorder.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kQuadsPerFrame = 10000;
constexpr int kQuadSize = 32;
constexpr int kTextureSize = 32;
constexpr int kWarmupFrames = 3;

using Clock = std::chrono::steady_clock;

struct Sprite {
  float x, y;
  DWORD color;
};

std::vector<Sprite> makeScene() {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> px(0.0f, kWidth - kQuadSize);
  std::uniform_real_distribution<float> py(0.0f, kHeight - kQuadSize);
  std::uniform_int_distribution<int> channel(64, 255);
  std::vector<Sprite> scene(kQuadsPerFrame);
  for (Sprite& s : scene) {
    s.x = px(random);
    s.y = py(random);
    s.color = 0x80000000u | static_cast<DWORD>(channel(random)) << 16 |
              static_cast<DWORD>(channel(random)) << 8 | static_cast<DWORD>(channel(random));
  }
  return scene;
}

// A soft round spot, so that blending has something to do.
std::vector<DWORD> makeTexels() {
  std::vector<DWORD> texels(kTextureSize * kTextureSize);
  for (int y = 0; y < kTextureSize; ++y) {
    for (int x = 0; x < kTextureSize; ++x) {
      const float dx = x - kTextureSize / 2.0f + 0.5f, dy = y - kTextureSize / 2.0f + 0.5f;
      const float d = 1.0f - (dx * dx + dy * dy) / (kTextureSize * kTextureSize / 4.0f);
      const DWORD a = d > 0.0f ? static_cast<DWORD>(d * 255.0f) : 0u;
      texels[y * kTextureSize + x] = a << 24 | 0x00FFFFFFu;
    }
  }
  return texels;
}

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

struct Result {
  bool ok = false;
  long frames = 0;
  double seconds = 0.0;
  double quadsPerSecond() const { return frames * static_cast<double>(kQuadsPerFrame) / seconds; }
};

template <typename Frame, typename Sync>
Result measure(double seconds, Frame frame, Sync sync) {
  for (int i = 0; i < kWarmupFrames; ++i) frame();
  sync();
  Result result;
  const auto start = Clock::now();
  do {
    frame();
    ++result.frames;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  } while (result.seconds < seconds);
  sync();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.ok = true;
  return result;
}

Result measureOurs(const std::vector<Sprite>& scene, double seconds) {
  auto graphics = engine::Graphics::create(false);
  engine::GraphicsSettings settings;
  settings.title = "renderer benchmark";
  settings.width = kWidth;
  settings.height = kHeight;
  std::string error;
  if (!graphics->init(settings, error)) {
    std::fprintf(stderr, "our renderer: %s\n", error.c_str());
    return {};
  }
  graphics->setVsync(false);
  const HTEXTURE tex = graphics->textureCreate(kTextureSize, kTextureSize);
  const std::vector<DWORD> texels = makeTexels();
  DWORD* pixels = graphics->textureLock(tex, false, 0, 0, kTextureSize, kTextureSize);
  std::copy(texels.begin(), texels.end(), pixels);
  graphics->textureUnlock(tex);
  std::vector<hgeQuad> quads;
  quads.reserve(scene.size());
  for (const Sprite& s : scene) quads.push_back(toQuad(s, tex));

  const Result result = measure(
      seconds,
      [&] {
        graphics->beginScene(0);
        graphics->clear(0xFF000000);
        for (const hgeQuad& q : quads) graphics->renderQuad(q);
        graphics->endScene();
      },
      [&] {
        std::vector<DWORD> readBack;
        graphics->readPixels(0, readBack);
      });
  graphics->shutdown();
  return result;
}

// With `waitEachFrame` every frame ends with a one-pixel read-back, so that it
// is rasterised before the next one starts: on the offscreen driver a present
// is a no-op and would not wait, whereas our present's blit does.
Result measureSdlRenderer(const std::vector<Sprite>& scene, double seconds, bool waitEachFrame) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return {};
  }
  SDL_GL_ResetAttributes();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_Window* window = SDL_CreateWindow("SDL_RenderGeometry benchmark", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string(info.name) != "opengl") {
    std::fprintf(stderr, "SDL's opengl renderer is not available: %s\n", SDL_GetError());
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {};
  }
  SDL_RenderSetVSync(renderer, 0);
  std::vector<DWORD> texels = makeTexels();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
  SDL_UpdateTexture(texture, nullptr, texels.data(), kTextureSize * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Our renderer filters every texture linearly; SDL's default is nearest.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(scene.size() * 4);
  indices.reserve(scene.size() * 6);
  for (const Sprite& s : scene) {
    const SDL_Color c = {static_cast<Uint8>(s.color >> 16), static_cast<Uint8>(s.color >> 8),
                         static_cast<Uint8>(s.color), static_cast<Uint8>(s.color >> 24)};
    const int base = static_cast<int>(vertices.size());
    const float x1 = s.x, y1 = s.y, x2 = s.x + kQuadSize, y2 = s.y + kQuadSize;
    vertices.push_back({{x1, y1}, c, {0.0f, 0.0f}});
    vertices.push_back({{x2, y1}, c, {1.0f, 0.0f}});
    vertices.push_back({{x2, y2}, c, {1.0f, 1.0f}});
    vertices.push_back({{x1, y2}, c, {0.0f, 1.0f}});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
  }

  auto readOnePixel = [&] {
    Uint32 pixel = 0;
    const SDL_Rect one = {0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
  const Result result = measure(
      seconds,
      [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
        if (waitEachFrame) readOnePixel();
      },
      readOnePixel);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

double headlessNanosPerQuad(const std::vector<Sprite>& scene, double seconds, bool recording) {
  auto graphics = engine::Graphics::create(true);
  engine::GraphicsSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  std::string error;
  graphics->init(settings, error);
  const HTEXTURE tex = graphics->textureCreate(kTextureSize, kTextureSize);
  std::vector<hgeQuad> quads;
  for (const Sprite& s : scene) quads.push_back(toQuad(s, tex));
  auto& recorder = engine::headless::Recorder::instance();
  recorder.setEnabled(recording);
  const Result result = measure(
      seconds,
      [&] {
        recorder.clear();
        graphics->beginScene(0);
        for (const hgeQuad& q : quads) graphics->renderQuad(q);
        graphics->endScene();
      },
      [] {});
  recorder.setEnabled(false);
  recorder.clear();
  graphics->shutdown();
  return result.seconds * 1e9 / (static_cast<double>(result.frames) * kQuadsPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  const std::vector<Sprite> scene = makeScene();
  std::printf("scene: %d textured, alpha-blended %dx%d quads per frame on %dx%d\n", kQuadsPerFrame,
              kQuadSize, kQuadSize, kWidth, kHeight);

  const Result ours = measureOurs(scene, seconds);
  if (ours.ok) {
    std::printf("our renderer:          %8.1f fps  %12.0f quads/s\n", ours.frames / ours.seconds,
                ours.quadsPerSecond());
  }
  const Result sdl = measureSdlRenderer(scene, seconds, false);
  if (sdl.ok) {
    std::printf("SDL_RenderGeometry:    %8.1f fps  %12.0f quads/s\n", sdl.frames / sdl.seconds,
                sdl.quadsPerSecond());
  }
  const Result sdlWaiting = measureSdlRenderer(scene, seconds, true);
  if (sdlWaiting.ok) {
    std::printf("  each frame finished: %8.1f fps  %12.0f quads/s\n",
                sdlWaiting.frames / sdlWaiting.seconds, sdlWaiting.quadsPerSecond());
  }
  if (ours.ok && sdl.ok) {
    std::printf("ratio (ours / SDL):    %8.2f\n", ours.quadsPerSecond() / sdl.quadsPerSecond());
  }
  if (ours.ok && sdlWaiting.ok) {
    std::printf("  each frame finished: %8.2f\n",
                ours.quadsPerSecond() / sdlWaiting.quadsPerSecond());
  }
  std::printf("headless submit:       %8.1f ns/quad (recording off)\n",
              headlessNanosPerQuad(scene, seconds / 2, false));
  std::printf("headless submit:       %8.1f ns/quad (recording on)\n",
              headlessNanosPerQuad(scene, seconds / 2, true));
  return ours.ok && sdl.ok && sdlWaiting.ok ? 0 : 1;
}
