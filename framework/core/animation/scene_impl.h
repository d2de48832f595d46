// The scene: animation objects updated each frame, visible drawables drawn
// in layer order, animations created by path, and a frame-rate log line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/core/animation/scene.h"
#include "framework/core/animation/walk_list.h"

namespace ZQ::HGENS {

// Keeps counted references in two independent lists: being in the animation list gets an object
// updated, and only the drawable list is drawn. Adding a drawable or calling RequestSort raises a
// flag that the next active Update acts on, while Render takes the order as it finds it. Updating
// and drawing are switched separately, so an inactive scene can still be drawn.
class CScene : public IScene {
 public:
  CScene();
  ~CScene() override;

  void AddAnimation(const THolder<IAnimation>& animation) override;
  void AddDrawable(const THolder<IDrawable>& drawable) override;
  IAnimationPtr CreateAnimation(const std::string& path) override;
  IAnimationPtr CreateAnimationAtXY(const std::string& path, const float& x, const float& y,
                                    const char* part, int loops, const float& delay) override;
  IAnimationPtr CreateAnimationAt(const std::string& path, const TPoint<float>& position,
                                  const char* part, int loops, const float& delay) override;
  void Render() override;
  void SortDrawables() override;
  void RemoveAnimation(const THolder<IBase>& animation) override;
  void RemoveDrawable(const THolder<IBase>& drawable) override;
  bool Update(const float& dt) override;
  void Clear() override;
  void PauseSounds() override;
  void ResumeSounds() override;
  void StopSounds() override;
  void SetActive(bool active) override { m_active = active; }
  void RequestSort() override { m_sortNeeded = true; }
  void SetRenderEnabled(bool enabled) override { m_rendering = enabled; }
  CSceneUpdateEvent& GetUpdateEvent() override { return m_updateEvent; }
  THolder<CRefCount>& GetHeldObject() override { return m_heldObject; }
  const THolder<CRefCount>& GetHeldObject() const override { return m_heldObject; }
  void SetHeldObject(const THolder<CRefCount>& object) override { m_heldObject = object; }

  // Entries currently registered, in order.
  std::vector<THolder<IAnimation>> GetAnimations() const;
  std::vector<THolder<IDrawable>> GetDrawables() const;
  // Both counts leave out slots emptied by a removal but not yet compacted away.
  std::size_t GetAnimationCount() const;
  std::size_t GetDrawableCount() const;

  // The frame-rate statistics are shared by every scene of the process.
  static int GetFrameRate();
  static void ResetFrameStatistics();

 private:
  // Starts true, so the first active Update sorts even if nobody asked for it.
  bool m_sortNeeded = true;
  TWalkList<IDrawable> m_drawables;
  TWalkList<IAnimation> m_animations;
  bool m_active = true;
  // While false, Render draws no drawable but still resets the clipping.
  bool m_rendering = true;
  CSceneUpdateEvent m_updateEvent;
  // The scene only stores this object and makes no call on it besides releasing it.
  THolder<CRefCount> m_heldObject;
};

}  // namespace ZQ::HGENS
