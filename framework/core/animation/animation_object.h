// The animation object: plays named ranges of its animation data through
// its drawables and sound objects.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/list_snapshot.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/scene.h"

namespace ZQ {

// Holds the state of one animation: two object lists, a play range with its loop count, two
// transforms and the links to scene and host. SetAnimationData builds the objects, Play chooses a
// range, and Update is then called with each frame's step until it returns false. Several getters
// return references to live fields, so the values change under the caller, and setters copy
// arguments that may refer to those same fields. Destroy and Discard both empty the animation, but
// only Destroy has the scene remove it.
class CAnimationObject : public CBaseObject, public IAnimation {
 public:
  CAnimationObject();
  ~CAnimationObject() override;

  bool QueryInterface(const int& id, void** result) override;

  bool AddObject(const THolder<IObjectAnimation>& object) override;
  void Refresh() override;
  void Destroy() override;
  void Discard() override;
  bool IsVisible() const override { return m_visible; }
  bool IsEnabled() const override { return m_enabled; }
  THolder<IAnimationData> GetAnimationData() const override { return m_data; }
  CAnimationEvent& GetFinishDelegates() override { return m_finishDelegates; }
  const float& GetTime() const override { return m_time; }
  int GetObjectCount() const override { return static_cast<int>(m_drawables.size()); }
  THolder<IDrawable> GetObject(int index) const override;
  THolder<IDrawable> FindObject(const std::string& name) const override;
  const float& GetEndTime() const override { return m_end; }
  int GetLayer() const override { return m_absolute.layer; }
  const char* GetName() const override;
  THolder<IObjectAnimation> FindObjectAnimation(const std::string& name) const override;
  const char16_t* GetText(const std::string& name) const override;
  const TPoint<float>& GetPosition() const override { return m_absolute.position; }
  const float& GetOpacity() const override { return m_absolute.opacity; }
  CRect GetBoundingRect() const override;
  float GetAngle() const override { return m_absolute.angle; }
  const TPoint<float>& GetScale() const override { return m_absolute.scale; }
  THolder<IScene> GetScene() const override { return m_scene; }
  const float& GetStartTime() const override { return m_start; }
  // Both transform getters give the absolute record; the relative one stays internal.
  const CTransform& GetTransform() const override { return m_absolute; }
  const CTransform& GetAbsoluteTransform() const override { return m_absolute; }
  THolder<ISubstitutedContainer> GetHost() const override { return m_host.ToHolder(); }
  bool IsFinished() const override { return m_finished; }
  bool IsStopped() const override { return m_stopped; }
  bool Play(const char* part, int loops, bool finishWhenDone) override;
  bool PlayAndRefresh(const char* part, int loops, bool finishWhenDone) override;
  bool RemoveObject(const THolder<IObjectAnimation>& object) override;
  void ShowFrame(const float& time) override;
  void ResumeSounds() override;
  void SetEnabled(bool enabled) override;
  void SetAnimationData(const THolder<IAnimationData>& data) override;
  void SetDelay(const float& delay, bool enableAfter) override;
  void PlayTo(const float& time) override;
  void DisableOnFinish() override;
  void SetLayer(int layer) override;
  void SetParticlesEmitting(bool emitting) override;
  void SetObjectVisible(const char* name, bool visible) override;
  void SetPositionXY(const float& x, const float& y) override;
  void SetPosition(const TPoint<float>& position) override;
  void SetX(const float& x) override;
  void SetY(const float& y) override;
  bool SetObjectNumber(const std::string& name, int number) override;
  bool SetObjectText(const std::string& name, const std::u16string& text) override;
  void SetOpacity(const float& opacity) override;
  void Stop() override;
  void StopLooping() override;
  void SetAngle(const float& angle) override;
  void SetScale(const float& scale) override;
  void SetScaleX(const float& scale) override;
  void SetScaleY(const float& scale) override;
  void SetObjectsScene(const THolder<IScene>& scene) override;
  void PlayFrom(const float& time) override;
  void StopSounds() override;
  // A speed of 2 plays a range in half the time, while a delay still runs at its normal pace.
  void SetSpeed(const float& speed) override { m_speed = speed; }
  void SetHost(const THolder<IBase>& host, bool keepRelative) override;
  void SetScene(const THolder<IScene>& scene) override;
  void SetVisible(bool visible) override;
  void PauseSounds() override;
  bool Update(const float& dt) override;
  void SetScale(const float& x, const float& y) override;

  // Detaches every drawable, then every sound object, and drops them all.
  void ClearObjects();
  // Takes a step already scaled by the speed. A call that finds the time at the end does not move
  // on, but loops or stops.
  void AdvanceTime(float step);
  // With a host: absolute = relative combined with the host's transform.
  void ApplyHostTransform();
  // Bound by DisableOnFinish.
  void OnFinishDisable(IAnimationPtr animation);

 private:
  THolder<IDrawable> AsDrawable(const THolder<IObjectAnimation>& object) const;
  THolder<IDrawable> FindDrawable(const std::string& name) const;
  const CTransform* HostTransform() const;

  // Kept in the order of adding, which sets the index for GetObject and decides between equal
  // names.
  std::vector<THolder<IObjectAnimation>> m_drawables;
  std::vector<THolder<IObjectAnimation>> m_sounds;
  THolder<IAnimationData> m_data;
  // The effective transform. With a host it is a derived value that ApplyHostTransform overwrites;
  // without one it stands alone.
  CTransform m_absolute;
  // The offset from the host, and the record that lasts while a host is set. A setter that changed
  // only m_absolute would lose its value at the next update.
  CTransform m_relative;
  THolder<IScene> m_scene;
  // Halts the time and the sound updates; drawables go on being updated, unlike when m_enabled is
  // false.
  bool m_stopped = true;
  // Makes Update return false. Separate from m_stopped, which is also set when a range ends
  // without finishing the animation.
  bool m_finished = false;
  // Taken from the last successful Play; AdvanceTime and Stop read it when the range ends.
  bool m_finishWhenDone = false;
  bool m_enabled = true;
  bool m_visible = true;
  float m_start = 0.0f;
  // The last time shown, inclusive: Play stores the part's end minus 1.
  float m_end = 0.0f;
  float m_time = 0.0f;
  float m_speed = 1.0f;
  // Passes left, counting the current one; -1 repeats without end.
  int32_t m_loops = 0;
  TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> m_host;
  // Time left, in the unscaled units of Update's step; no delay is running at 0 or below.
  float m_delay = 0.0f;
  CAnimationEvent m_finishDelegates;
  // The update walks' copies of the lists, kept from frame to frame.
  TSnapshotStore<THolder<IObjectAnimation>> m_drawableWalk;
  TSnapshotStore<THolder<IObjectAnimation>> m_soundWalk;
};

}  // namespace ZQ
