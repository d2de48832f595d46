// Interface id 7: the animation object, the unit the presentation is built
// from. It drives drawables and sound objects along a play range on a
// millisecond timeline, with loops, speed, a delay, a host and finish events.
#pragma once

#include <string>

#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/transform.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IAnimationData;
class IScene;

// Fired with the animation when a play range ends.
using CAnimationEvent = TEvent1<IAnimationPtr>;

class IAnimation : public virtual IBase {
 public:
  // Drawables (id 3) go to the drawable list, other sounds (id 2) to the
  // sound list; false for anything else.
  virtual bool AddObject(const THolder<IObjectAnimation>& object) = 0;
  virtual void Refresh() = 0;
  // Empties it and takes it out of its scene.
  virtual void Destroy() = 0;
  // Empties it without telling its scene.
  virtual void Discard() = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual THolder<IAnimationData> GetAnimationData() const = 0;
  virtual CAnimationEvent& GetFinishDelegates() = 0;
  virtual const float& GetTime() const = 0;
  // Drawables only.
  virtual int GetObjectCount() const = 0;
  virtual THolder<IDrawable> GetObject(int index) const = 0;
  virtual THolder<IDrawable> FindObject(const std::string& name) const = 0;
  virtual const float& GetEndTime() const = 0;
  virtual int GetLayer() const = 0;
  // Null without animation data.
  virtual const char* GetName() const = 0;
  virtual THolder<IObjectAnimation> FindObjectAnimation(const std::string& name) const = 0;
  // Null when no text sprite has that name.
  virtual const char16_t* GetText(const std::string& name) const = 0;
  virtual const TPoint<float>& GetPosition() const = 0;
  virtual const float& GetOpacity() const = 0;
  virtual CRect GetBoundingRect() const = 0;
  virtual float GetAngle() const = 0;
  virtual const TPoint<float>& GetScale() const = 0;
  virtual THolder<IScene> GetScene() const = 0;
  virtual const float& GetStartTime() const = 0;
  virtual const CTransform& GetTransform() const = 0;
  virtual const CTransform& GetAbsoluteTransform() const = 0;
  virtual THolder<ISubstitutedContainer> GetHost() const = 0;
  virtual bool IsFinished() const = 0;
  virtual bool IsStopped() const = 0;
  // Loops 0 takes the part's own count, -1 repeats without end.
  virtual bool Play(const char* part, int loops, bool finishWhenDone) = 0;
  virtual bool PlayAndRefresh(const char* part, int loops, bool finishWhenDone) = 0;
  virtual bool RemoveObject(const THolder<IObjectAnimation>& object) = 0;
  virtual void ShowFrame(const float& time) = 0;
  virtual void ResumeSounds() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetAnimationData(const THolder<IAnimationData>& data) = 0;
  virtual void SetDelay(const float& delay, bool enableAfter) = 0;
  virtual void PlayTo(const float& time) = 0;
  virtual void DisableOnFinish() = 0;
  virtual void SetLayer(int layer) = 0;
  virtual void SetParticlesEmitting(bool emitting) = 0;
  virtual void SetObjectVisible(const char* name, bool visible) = 0;
  virtual void SetPositionXY(const float& x, const float& y) = 0;
  virtual void SetPosition(const TPoint<float>& position) = 0;
  virtual void SetX(const float& x) = 0;
  virtual void SetY(const float& y) = 0;
  virtual bool SetObjectNumber(const std::string& name, int number) = 0;
  virtual bool SetObjectText(const std::string& name, const std::u16string& text) = 0;
  virtual void SetOpacity(const float& opacity) = 0;
  virtual void Stop() = 0;
  virtual void StopLooping() = 0;
  virtual void SetAngle(const float& angle) = 0;
  virtual void SetScale(const float& scale) = 0;
  virtual void SetScaleX(const float& scale) = 0;
  virtual void SetScaleY(const float& scale) = 0;
  virtual void SetObjectsScene(const THolder<IScene>& scene) = 0;
  virtual void PlayFrom(const float& time) = 0;
  virtual void StopSounds() = 0;
  virtual void SetSpeed(const float& speed) = 0;
  // The host is queried for ISubstitutedContainer (id 4).
  virtual void SetHost(const THolder<IBase>& host, bool keepRelative) = 0;
  virtual void SetScene(const THolder<IScene>& scene) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void PauseSounds() = 0;
  // True while not finished.
  virtual bool Update(const float& dt) = 0;
  // Scale x, then scale y.
  virtual void SetScale(const float& x, const float& y) = 0;
};

}  // namespace ZQ
