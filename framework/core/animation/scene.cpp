#include "framework/core/animation/scene_impl.h"

#include <algorithm>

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

constexpr float kFrameRatePeriod = 5000.0f;

}  // namespace

template <class T>
void CScene::TWalkList<T>::Compact() {
  if (walking > 0 || !hasGaps) return;
  std::erase_if(entries, [](const THolder<T>& entry) { return !entry; });
  hasGaps = false;
}

template <class T>
std::size_t CScene::TWalkList<T>::Live() const {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const THolder<T>& e) { return bool(e); }));
}

// Marks a walk over a list; the list is compacted when the last walk ends.
template <class T>
class CScene::TWalk {
 public:
  explicit TWalk(TWalkList<T>& list) : m_list(list) { ++m_list.walking; }
  ~TWalk() {
    --m_list.walking;
    m_list.Compact();
  }
  TWalk(const TWalk&) = delete;
  TWalk& operator=(const TWalk&) = delete;

  // The entry at i, or empty past the end; the size is read anew each step.
  bool Next(std::size_t& i, THolder<T>& out) {
    while (i < m_list.entries.size()) {
      out = m_list.entries[i++];
      if (out) return true;
    }
    return false;
  }

 private:
  TWalkList<T>& m_list;
};

CScene::CScene() = default;

CScene::~CScene() { m_heldObject.Reset(); }

void CScene::AddAnimation(const THolder<IAnimation>& animation) {
  if (!animation) return;
  m_animations.entries.push_back(animation);
}

void CScene::AddDrawable(const THolder<IDrawable>& drawable) {
  if (!drawable) return;
  m_drawables.entries.push_back(drawable);
  m_sortNeeded = true;
}

IAnimationPtr CScene::CreateAnimation(const std::string& path) {
  const THolder<IAnimationData> data = FindAnimationDataByPath(path);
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
  const CKeepAlive keep(this);
  if (m_rendering) {
    TWalk<IDrawable> walk(m_drawables);
    std::size_t i = 0;
    THolder<IDrawable> drawable;
    while (walk.Next(i, drawable)) drawable->Render();
  }
  // Always: a clipping drawable clips only up to the end of the scene.
  CEngineRef hge;
  if (hge) hge->Gfx_SetClipping(0, 0, 0, 0);
}

void CScene::SortDrawables() {
  m_drawables.Compact();
  auto& list = m_drawables.entries;
  // A stable insertion sort; the layer is asked anew at each comparison.
  for (std::size_t i = 1; i < list.size(); ++i) {
    for (std::size_t j = i; j > 0; --j) {
      if (!list[j] || !list[j - 1]) break;
      if (!(list[j]->GetLayer() < list[j - 1]->GetLayer())) break;
      std::swap(list[j], list[j - 1]);
    }
  }
}

void CScene::RemoveAnimation(const THolder<IBase>& animation) {
  const IAnimationPtr target(animation);
  if (!target) return;
  auto& list = m_animations;
  for (auto& entry : list.entries) {
    if (entry.Get() != target.Get()) continue;
    // A walk keeps its own reference to the entry it is at.
    entry.Reset();
    list.hasGaps = true;
  }
  list.Compact();
}

void CScene::RemoveDrawable(const THolder<IBase>& drawable) {
  const TSmartIPtr<IDrawable, IID_IDrawable> target(drawable);
  if (!target) return;
  auto& list = m_drawables;
  for (auto& entry : list.entries) {
    if (entry.Get() != target.Get()) continue;
    entry.Reset();
    list.hasGaps = true;
  }
  list.Compact();
}

bool CScene::Update(const float& dt) {
  const CKeepAlive keep(this);
  const float step = dt;
  if (m_active) {
    UpdateDetachedParticles(g_ParticleList, step);
    {
      TWalk<IAnimation> walk(m_animations);
      std::size_t i = 0;
      THolder<IAnimation> animation;
      while (walk.Next(i, animation)) animation->Update(step);
    }
    {
      TWalk<IAnimation> walk(m_animations);
      std::size_t i = 0;
      THolder<IAnimation> animation;
      while (walk.Next(i, animation)) {
        if (!animation->IsFinished()) continue;
        animation->Discard();
        // Discard may have moved entries; erase the one that is this animation.
        for (auto& entry : m_animations.entries) {
          if (entry.Get() == animation.Get()) {
            entry.Reset();
            m_animations.hasGaps = true;
            break;
          }
        }
      }
    }
    if (m_sortNeeded) {
      m_sortNeeded = false;
      SortDrawables();
    }
    m_updateEvent.Fire(step);
  }

  CFrameStatistics& stats = g_frameStatistics;
  stats.updates += 1;
  stats.elapsed += step;
  if (stats.elapsed > kFrameRatePeriod) {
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
  ClearParticleList(g_ParticleList);
  {
    TWalk<IAnimation> walk(m_animations);
    std::size_t i = 0;
    THolder<IAnimation> animation;
    while (walk.Next(i, animation)) animation->Discard();
  }
  {
    TWalk<IDrawable> walk(m_drawables);
    std::size_t i = 0;
    THolder<IDrawable> drawable;
    while (walk.Next(i, drawable)) drawable->Detach();
  }
}

void CScene::PauseSounds() {
  TWalk<IAnimation> walk(m_animations);
  std::size_t i = 0;
  THolder<IAnimation> animation;
  while (walk.Next(i, animation)) animation->PauseSounds();
}

void CScene::ResumeSounds() {
  TWalk<IAnimation> walk(m_animations);
  std::size_t i = 0;
  THolder<IAnimation> animation;
  while (walk.Next(i, animation)) animation->ResumeSounds();
}

void CScene::StopSounds() {
  TWalk<IAnimation> walk(m_animations);
  std::size_t i = 0;
  THolder<IAnimation> animation;
  while (walk.Next(i, animation)) animation->StopSounds();
}

std::vector<THolder<IAnimation>> CScene::GetAnimations() const {
  std::vector<THolder<IAnimation>> out;
  for (const auto& entry : m_animations.entries) {
    if (entry) out.push_back(entry);
  }
  return out;
}

std::vector<THolder<IDrawable>> CScene::GetDrawables() const {
  std::vector<THolder<IDrawable>> out;
  for (const auto& entry : m_drawables.entries) {
    if (entry) out.push_back(entry);
  }
  return out;
}

std::size_t CScene::GetAnimationCount() const { return m_animations.Live(); }

std::size_t CScene::GetDrawableCount() const { return m_drawables.Live(); }

int CScene::GetFrameRate() { return g_frameStatistics.rate; }

void CScene::ResetFrameStatistics() { g_frameStatistics = CFrameStatistics{}; }

}  // namespace ZQ::HGENS

namespace ZQ {

void MoveDrawableToScene(IDrawable* drawable, THolder<IScene>& scene, const THolder<IScene>& next,
                         bool visible) {
  const THolder<IScene> target = next;
  if (scene && visible) scene->RemoveDrawable(THolder<IBase>(drawable));
  scene = target;
  if (scene && visible) scene->AddDrawable(THolder<IDrawable>(drawable));
}

bool ChangeDrawableVisibility(IDrawable* drawable, const THolder<IScene>& scene, bool& visible,
                              bool next) {
  if (next == visible) return false;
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
