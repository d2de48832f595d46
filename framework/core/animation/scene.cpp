/*
 * Runs a screen's frame in a fixed order: detached particles, then animations, then removal of the
 * finished ones, then a layer sort if one was requested, then the update event. Rendering is a
 * separate call that draws the list in whatever order the last sort and later additions left it.
 * Callbacks may add or remove entries in the middle of a loop, so the loops go through TWalk,
 * which keeps slots in place. The particle registry and the frame statistics belong to the
 * process, not to one scene.
 */
#include "framework/core/animation/scene_impl.h"

#include "framework/core/animation/animation_object.h"
#include "framework/core/animation/keep_alive.h"
#include "framework/core/animation/particle.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/engine_ref.h"

namespace ZQ::HGENS {

namespace {

// Shared by every scene of the process.
struct CFrameStatistics {
  int updates = 0;
  float elapsed = 0.0f;
  int rate = 0;
};
CFrameStatistics g_frameStatistics;

// In milliseconds; Update divides the elapsed time by 1000 to get seconds.
constexpr float kFrameRatePeriod = 5000.0f;

}  // namespace

CScene::CScene() = default;

// Let go of while the lists and the update event still exist, so code run by its release does not
// meet a half-destroyed scene.
CScene::~CScene() { m_heldObject.Reset(); }

void CScene::AddAnimation(const THolder<IAnimation>& animation) { m_animations.Append(animation); }

void CScene::AddDrawable(const THolder<IDrawable>& drawable) {
  if (!drawable) return;
  m_drawables.Append(drawable);
  // Only a request: until the next active Update or a direct SortDrawables, the new drawable
  // renders after those already listed, whatever its layer.
  m_sortNeeded = true;
}

IAnimationPtr CScene::CreateAnimation(const std::string& path) {
  const THolder<IAnimationData> data = FindAnimationDataByPath(path);
  // An unknown path ends here, before an object is constructed; the two positioned variants test
  // for the empty result and pass it on.
  if (!data) return {};
  const THolder<CAnimationObject> created(new CAnimationObject());
  const IAnimationPtr animation(created);
  const THolder<IScene> self(this);
  animation->SetAnimationData(data);
  animation->SetScene(self);
  animation->SetObjectsScene(self);
  return animation;
}

IAnimationPtr CScene::CreateAnimationAtXY(const std::string& path, const float& x, const float& y,
                                          const char* part, int loops, const float& delay) {
  // Copied before any call, because the references may point at values that change while the
  // animation is created or started.
  const float px = x;
  const float py = y;
  const float d = delay;
  IAnimationPtr animation = CreateAnimation(path);
  if (animation) {
    animation->SetX(px);
    animation->SetY(py);
    animation->Play(part, loops, true);
    animation->SetDelay(d, true);
  }
  return animation;
}

IAnimationPtr CScene::CreateAnimationAt(const std::string& path, const TPoint<float>& position,
                                        const char* part, int loops, const float& delay) {
  const TPoint<float> p = position;
  const float d = delay;
  IAnimationPtr animation = CreateAnimation(path);
  if (animation) {
    animation->SetPosition(p);
    animation->Play(part, loops, true);
    animation->SetDelay(d, true);
  }
  return animation;
}

void CScene::Render() {
  // Holds the scene until the walk has ended: a drawable may drop the last other reference to it
  // while rendering, and the walk's destructor still touches the list.
  const CKeepAlive keep(this);
  if (m_rendering) {
    TWalkList<IDrawable>::TWalk walk(m_drawables);
    THolder<IDrawable> drawable;
    while (walk.Next(drawable)) drawable->Render();
  }
  // Always: a clipping drawable clips only up to the end of the scene.
  CEngineRef hge;
  if (hge) hge->Gfx_SetClipping(0, 0, 0, 0);
}

void CScene::SortDrawables() {
  // Stable: drawables of one layer stay in the order they were added.
  m_drawables.StableSortBy([](IDrawable& drawable) { return drawable.GetLayer(); });
}

void CScene::RemoveAnimation(const THolder<IBase>& animation) {
  const IAnimationPtr target(animation);
  // A walk keeps its own reference to the entry it is at.
  if (target) m_animations.RemoveAll(target.Get());
}

void CScene::RemoveDrawable(const THolder<IBase>& drawable) {
  const TSmartIPtr<IDrawable, IID_IDrawable> target(drawable);
  if (target) m_drawables.RemoveAll(target.Get());
}

bool CScene::Update(const float& dt) {
  const CKeepAlive keep(this);
  const float step = dt;
  // An inactive scene skips stepping, sorting and the event, but its call still counts in the
  // frame statistics below.
  if (m_active) {
    UpdateDetachedParticles(g_ParticleList, step);
    {
      // Animations appended by a callback during this walk are reached by it too, so they get
      // their first step in the same frame.
      TWalkList<IAnimation>::TWalk walk(m_animations);
      THolder<IAnimation> animation;
      while (walk.Next(animation)) animation->Update(step);
    }
    {
      // A second pass, so that the step of every animation is done before the first finished one
      // is discarded.
      TWalkList<IAnimation>::TWalk walk(m_animations);
      THolder<IAnimation> animation;
      while (walk.Next(animation)) {
        if (!animation->IsFinished()) continue;
        // If Discard already took the entry out of the list, the slot is empty and RemoveSlot does
        // nothing.
        animation->Discard();
        // Slots do not move during a walk: the entry is still where it was.
        m_animations.RemoveSlot(walk.Slot());
      }
    }
    if (m_sortNeeded) {
      // Cleared before the sort, so a request raised while layers are being read is kept for the
      // next frame.
      m_sortNeeded = false;
      SortDrawables();
    }
    m_updateEvent.Fire(step);
  }

  CFrameStatistics& stats = g_frameStatistics;
  // Each scene adds both a count and its time, so the quotient holds with several scenes: two
  // scenes stepped by 16 ms add 2 updates and 32 ms, still 62.5 per second.
  stats.updates += 1;
  stats.elapsed += step;
  if (stats.elapsed > kFrameRatePeriod) {
    // The fraction is cut off: 300 updates in 5010 ms give 300 / 5.01 = 59.88, stored as 59. Below
    // one update per second the rate is 0 and no line is logged.
    const int rate =
        static_cast<int>(static_cast<float>(stats.updates) / (stats.elapsed / 1000.0f));
    stats.updates = 0;
    stats.elapsed = 0.0f;
    stats.rate = rate;
    if (rate != 0) {
      CEngineRef hge;
      if (hge) {
        hge->System_Log("FPS:%d\t, AnimationCount %d, DrawableCount %d", rate,
                        static_cast<int>(m_animations.Live()),
                        static_cast<int>(m_drawables.Live()));
      }
    }
  }
  return true;
}

void CScene::Clear() {
  const CKeepAlive keep(this);
  // The registry is global, so this also drops detached particles that sit in other scenes.
  ClearParticleList(g_ParticleList);
  {
    TWalkList<IAnimation>::TWalk walk(m_animations);
    THolder<IAnimation> animation;
    while (walk.Next(animation)) animation->Discard();
  }
  {
    // Each drawable removes itself from the list as it detaches.
    TWalkList<IDrawable>::TWalk walk(m_drawables);
    THolder<IDrawable> drawable;
    while (walk.Next(drawable)) drawable->Detach();
  }
}

void CScene::PauseSounds() {
  TWalkList<IAnimation>::TWalk walk(m_animations);
  THolder<IAnimation> animation;
  while (walk.Next(animation)) animation->PauseSounds();
}

void CScene::ResumeSounds() {
  TWalkList<IAnimation>::TWalk walk(m_animations);
  THolder<IAnimation> animation;
  while (walk.Next(animation)) animation->ResumeSounds();
}

void CScene::StopSounds() {
  TWalkList<IAnimation>::TWalk walk(m_animations);
  THolder<IAnimation> animation;
  while (walk.Next(animation)) animation->StopSounds();
}

// A snapshot with its own references; later changes to the scene do not alter it, and its entries
// stay alive as long as the caller keeps it.
std::vector<THolder<IAnimation>> CScene::GetAnimations() const { return m_animations.Entries(); }

std::vector<THolder<IDrawable>> CScene::GetDrawables() const { return m_drawables.Entries(); }

std::size_t CScene::GetAnimationCount() const { return m_animations.Live(); }

std::size_t CScene::GetDrawableCount() const { return m_drawables.Live(); }

int CScene::GetFrameRate() { return g_frameStatistics.rate; }

void CScene::ResetFrameStatistics() { g_frameStatistics = CFrameStatistics{}; }

}  // namespace ZQ::HGENS

namespace ZQ {

// The caller must hold a reference to the drawable, since the one in the old scene's list may
// otherwise be the last.
void MoveDrawableToScene(IDrawable* drawable, THolder<IScene>& scene, const THolder<IScene>& next,
                         bool visible) {
  // Copied first because `next` may alias `scene`, or a holder that changes during the removal.
  const THolder<IScene> target = next;
  if (scene && visible) scene->RemoveDrawable(THolder<IBase>(drawable));
  scene = target;
  if (scene && visible) scene->AddDrawable(THolder<IDrawable>(drawable));
}

bool ChangeDrawableVisibility(IDrawable* drawable, const THolder<IScene>& scene, bool& visible,
                              bool next) {
  if (next == visible) return false;
  // Recorded even without a scene, so that a later MoveDrawableToScene given this flag knows
  // whether to list the drawable.
  visible = next;
  if (!scene) return true;
  if (next) {
    scene->AddDrawable(THolder<IDrawable>(drawable));
  } else {
    scene->RemoveDrawable(THolder<IBase>(drawable));
  }
  return true;
}

}  // namespace ZQ
