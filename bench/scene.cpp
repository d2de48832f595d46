// Scene lists at scale: 20,000 drawables with random layers added, sorted,
// hidden one by one and cleared, and the heap allocations of an update walk
// over animations with drawables.
//
// Times are the best of several repetitions (single-threaded work, so the
// fastest run is the one least disturbed by other processes). Argument: the
// repetitions (default 15).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/allocation_count.h"
#include "framework/core/animation/animation_object.h"
#include "framework/core/animation/drawable.h"
#include "framework/core/animation/scene_impl.h"

namespace {

using namespace ZQ;
using Clock = std::chrono::steady_clock;

constexpr int kDrawables = 20000;
constexpr int kLayers = 1000;
constexpr int kAnimations = 2000;
constexpr int kDrawablesPerAnimation = 3;
constexpr int kWalkFrames = 100;
constexpr double kSortGoalMs = 20.0;
constexpr double kClearGoalMs = 10.0;

// A drawable of a given layer that draws nothing.
class BenchDrawable : public CDrawableAbstract, public CBaseObject {
 public:
  explicit BenchDrawable(int layer) { m_transform.layer = layer; }
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    if (id == IID_ISubstitutedContainer) return Answer<ISubstitutedContainer>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  void Render() override {}
  CRect GetBoundingRect() override { return {}; }
  void ApplyModifiers() override {}
};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ListTimes {
  double add = 1e9, sort = 1e9, hide = 1e9, clear = 1e9;
  bool ordered = true;
};

void timeDrawableList(ListTimes& best) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> layer(0, kLayers - 1);
  std::vector<THolder<BenchDrawable>> drawables;
  for (int i = 0; i < kDrawables; ++i) drawables.emplace_back(new BenchDrawable(layer(random)));

  const THolder<HGENS::CScene> scene(new HGENS::CScene());
  const THolder<IScene> asScene(scene.Get());
  auto start = Clock::now();
  for (const auto& d : drawables) d->SetScene(asScene);
  best.add = std::min(best.add, msSince(start));

  start = Clock::now();
  scene->SortDrawables();
  best.sort = std::min(best.sort, msSince(start));
  const auto sorted = scene->GetDrawables();
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i]->GetLayer() < sorted[i - 1]->GetLayer()) best.ordered = false;
  }

  // Every other one hidden, one call each, outside any walk.
  start = Clock::now();
  for (size_t i = 0; i < drawables.size(); i += 2) drawables[i]->SetVisible(false);
  best.hide = std::min(best.hide, msSince(start));
  for (size_t i = 0; i < drawables.size(); i += 2) drawables[i]->SetVisible(true);

  start = Clock::now();
  scene->Clear();
  best.clear = std::min(best.clear, msSince(start));
}

// Allocations per frame of a scene update over stopped and playing
// animations, each with a few drawables, once the first frames are done.
double walkAllocationsPerFrame() {
  const THolder<HGENS::CScene> scene(new HGENS::CScene());
  const THolder<IScene> asScene(scene.Get());
  std::vector<IAnimationPtr> animations;
  for (int a = 0; a < kAnimations; ++a) {
    const THolder<CAnimationObject> animation(new CAnimationObject());
    const IAnimationPtr pointer(animation);
    for (int d = 0; d < kDrawablesPerAnimation; ++d) {
      const THolder<BenchDrawable> drawable(new BenchDrawable(d));
      drawable->SetAnimation(THolder<IBase>(static_cast<IAnimation*>(animation.Get())));
    }
    pointer->SetScene(asScene);
    pointer->SetObjectsScene(asScene);
    if (a % 2 == 0) pointer->PlayTo(1e9f);
    animations.push_back(pointer);
  }
  for (int i = 0; i < 3; ++i) scene->Update(16.0f);
  const long before = bench::g_allocations;
  for (int i = 0; i < kWalkFrames; ++i) scene->Update(16.0f);
  const long made = bench::g_allocations - before;
  scene->Clear();
  return static_cast<double>(made) / kWalkFrames;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  ListTimes best;
  for (int i = 0; i < repetitions; ++i) timeDrawableList(best);
  std::printf("scene: %d drawables with random layers (0..%d), best of %d\n", kDrawables,
              kLayers - 1, repetitions);
  std::printf("  add      %8.2f ms\n", best.add);
  std::printf("  sort     %8.2f ms  (goal <= %.0f ms) %s%s\n", best.sort, kSortGoalMs,
              best.sort <= kSortGoalMs ? "ok" : "ABOVE GOAL", best.ordered ? "" : ", NOT ORDERED");
  std::printf("  hide half %7.2f ms  (%d single removals)\n", best.hide, kDrawables / 2);
  std::printf("  clear    %8.2f ms  (goal <= %.0f ms) %s\n", best.clear, kClearGoalMs,
              best.clear <= kClearGoalMs ? "ok" : "ABOVE GOAL");
  const double walk = walkAllocationsPerFrame();
  std::printf("  update walk over %d animations of %d drawables: %.2f allocations per frame %s\n",
              kAnimations, kDrawablesPerAnimation, walk, walk == 0.0 ? "ok" : "ABOVE GOAL");
  const bool met =
      best.sort <= kSortGoalMs && best.clear <= kClearGoalMs && best.ordered && walk == 0.0;
  return met ? 0 : 1;
}
