/*
 * Runs a group of drawables and sound objects along one time range. Update is the frame step: it
 * counts down the delay, rebuilds the absolute transform from the host, advances the time and then
 * updates the objects, which come last so that they can read the new time and transform. Play,
 * PlayTo and PlayFrom set up the range that AdvanceTime works through. Setters write the absolute
 * transform and derive the relative one from it, because with a host the next update overwrites
 * the absolute record. Dirty bits gather between updates and are cleared as Update ends.
 */
#include "framework/core/animation/animation_object.h"

#include "framework/core/animation/keep_alive.h"
#include "framework/core/animation/particle.h"
#include "framework/core/animation/sound.h"
#include "framework/core/animation/sprite.h"

namespace ZQ {

namespace {

// Turns an absolute factor into one relative to the host. With a host factor of 0 there is no
// quotient, so the value passes through unchanged.
float DivideUnlessZero(float value, float divisor) {
  return divisor == 0.0f ? value : value / divisor;
}

// The result is empty when the object does not answer this interface id, so a query doubles as a
// type test.
template <class I, int Id>
TSmartIPtr<I, Id> Query(const THolder<IObjectAnimation>& object) {
  return TSmartIPtr<I, Id>(object);
}

}  // namespace

CAnimationObject::CAnimationObject() = default;

CAnimationObject::~CAnimationObject() {
  ClearObjects();
  m_finishDelegates.Clear();
  m_host.Reset();
  m_scene.Reset();
  m_data.Reset();
}

bool CAnimationObject::QueryInterface(const int& id, void** result) {
  if (id == IID_IAnimation) return Answer<IAnimation>(result);
  return CBaseObject::QueryInterface(id, result);
}

bool CAnimationObject::AddObject(const THolder<IObjectAnimation>& object) {
  if (!object) return false;
  // Asked first, so an object that answers both ids is stored as a drawable. Duplicates are not
  // checked: adding an object twice stores two entries.
  if (Query<IDrawable, IID_IDrawable>(object)) {
    m_drawables.push_back(object);
    return true;
  }
  if (Query<ISound, IID_ISound>(object)) {
    m_sounds.push_back(object);
    return true;
  }
  return false;
}

// Gives the objects a step of 0, so they can pick up the current time and transform without the
// timeline moving. It ignores the enabled flag and leaves the dirty bits for Update to clear.
void CAnimationObject::Refresh() {
  ApplyHostTransform();
  const float zero = 0.0f;
  // Index walks over copies: an object may leave the animation meanwhile.
  const auto drawables = m_drawables;
  for (const auto& object : drawables) object->Update(zero);
  const auto sounds = m_sounds;
  for (const auto& object : sounds) object->Update(zero);
}

// Detaching the objects and leaving the scene can release the last outside reference, so the
// animation is held until the method ends.
void CAnimationObject::Destroy() {
  CKeepAlive keep(this);
  ClearObjects();
  SetScene(THolder<IScene>());
  m_host.Reset();
}

void CAnimationObject::Discard() {
  CKeepAlive keep(this);
  ClearObjects();
  m_scene.Reset();
  m_host.Reset();
}

THolder<IDrawable> CAnimationObject::AsDrawable(const THolder<IObjectAnimation>& object) const {
  return Query<IDrawable, IID_IDrawable>(object).ToHolder();
}

THolder<IDrawable> CAnimationObject::GetObject(int index) const {
  if (index < 0 || index >= static_cast<int>(m_drawables.size())) return {};
  return AsDrawable(m_drawables[static_cast<size_t>(index)]);
}

// The first match in list order wins when names repeat.
THolder<IDrawable> CAnimationObject::FindDrawable(const std::string& name) const {
  for (const auto& object : m_drawables) {
    if (object->GetName() == name) return AsDrawable(object);
  }
  return {};
}

THolder<IDrawable> CAnimationObject::FindObject(const std::string& name) const {
  return FindDrawable(name);
}

const char* CAnimationObject::GetName() const { return m_data ? m_data->GetName() : nullptr; }

// When a drawable and a sound share a name, the drawable is returned, since its list is searched
// first.
THolder<IObjectAnimation> CAnimationObject::FindObjectAnimation(const std::string& name) const {
  for (const auto& object : m_drawables) {
    if (object->GetName() == name) return object;
  }
  for (const auto& object : m_sounds) {
    if (object->GetName() == name) return object;
  }
  return {};
}

const char16_t* CAnimationObject::GetText(const std::string& name) const {
  // An unknown name and a drawable that is not a text sprite both leave this pointer null.
  const TSmartIPtr<ITextSprite, IID_ITextSprite> text(FindDrawable(name));
  return text ? text->GetText().c_str() : nullptr;
}

CRect CAnimationObject::GetBoundingRect() const {
  CRect result;
  for (const auto& object : m_drawables) {
    const THolder<IDrawable> drawable = AsDrawable(object);
    if (!drawable) continue;
    CRect merged;
    MergeRect(result, drawable->GetBoundingRect(), merged);
    result = merged;
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> container(object);
    if (!container) continue;
    // No count is asked for: the indices run until the first empty answer. Each hosted animation
    // adds its own bounding rectangle.
    for (int i = 0;; ++i) {
      const IAnimationPtr hosted = container->GetSubstAnimation(i);
      if (!hosted) break;
      MergeRect(result, hosted->GetBoundingRect(), merged);
      result = merged;
    }
  }
  return result;
}

bool CAnimationObject::Play(const char* part, int loops, bool finishWhenDone) {
  if (!m_enabled) SetEnabled(true);
  THolder<INamedPart> found;
  if (m_data && part) found = m_data->FindNamedPart(part);
  if (!found) {
    // An unknown part does not leave the old range running: Stop freezes the animation at the
    // current end time, and marks it finished if the previous Play asked for that.
    Stop();
    return false;
  }
  m_finishWhenDone = finishWhenDone;
  m_loops = loops != 0 ? loops : found->GetLoops();
  m_start = found->GetStart();
  // The part's end is exclusive: a part from 100 to 200 plays from 100 to 199, which keeps the
  // first time of a part starting at 200 out.
  m_end = found->GetEnd() - 1.0f;
  m_stopped = false;
  m_time = m_start;
  return true;
}

bool CAnimationObject::PlayAndRefresh(const char* part, int loops, bool finishWhenDone) {
  if (!Play(part, loops, finishWhenDone)) return false;
  Refresh();
  return true;
}

bool CAnimationObject::RemoveObject(const THolder<IObjectAnimation>& object) {
  if (!object) return false;
  CKeepAlive keep(this);
  for (auto* list : {&m_drawables, &m_sounds}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->Get() != object.Get()) continue;
      // Holds the object through Detach, which may drop the list's entry and make the iterator
      // invalid.
      const THolder<IObjectAnimation> found = *it;
      found->Detach();
      // Detach may have changed the list; look the entry up again.
      for (auto again = list->begin(); again != list->end(); ++again) {
        if (again->Get() == found.Get()) {
          list->erase(again);
          break;
        }
      }
      return true;
    }
  }
  return false;
}

void CAnimationObject::ShowFrame(const float& time) {
  const float t = time;  // the argument may alias a field
  StopSounds();
  m_start = m_end = m_time = t;
  SetEnabled(true);
  // Objects that ask IsStopped during the refresh see a running animation; the flag is set again
  // afterwards so that Update leaves the time alone.
  m_stopped = false;
  Refresh();
  m_stopped = true;
}

void CAnimationObject::ResumeSounds() {
  const auto sounds = m_sounds;
  for (const auto& object : sounds) {
    if (auto sound = Query<ISound, IID_ISound>(object)) sound->Resume();
  }
}

// Update clears the dirty bits even while the animation is disabled, so both transforms are marked
// as wholly changed here, also when the flag keeps its value.
void CAnimationObject::SetEnabled(bool enabled) {
  m_enabled = enabled;
  m_absolute.dirty = CTransform::DirtyAll;
  m_relative.dirty = CTransform::DirtyAll;
}

void CAnimationObject::SetAnimationData(const THolder<IAnimationData>& data) {
  ClearObjects();
  m_data = data;
  if (m_data) {
    const int count = m_data->GetObjectDataCount();
    for (int i = 0; i < count; ++i) {
      const THolder<IObjectData> objectData = m_data->GetObjectData(i);
      if (!objectData) continue;
      const THolder<IObjectAnimation> object = objectData->CreateObject();
      // This method adds nothing to the lists itself; they are filled through AddObject.
      if (object) object->SetAnimation(THolder<IBase>(static_cast<IAnimation*>(this)));
    }
  }
  SetObjectsScene(m_scene);
  m_start = m_end = m_time = 0.0f;
  m_stopped = true;
}

// Update flips the enabled flag when the delay runs out, so the flag is set here to the opposite
// of the wanted result. With enableAfter the animation waits disabled and then starts; without it,
// it runs on and is then disabled. A delay of 0 or less cancels a running one and leaves the flag
// as it is.
void CAnimationObject::SetDelay(const float& delay, bool enableAfter) {
  if (delay > 0.0f) {
    const float d = delay;
    Refresh();
    m_delay = d;
    SetEnabled(!enableAfter);
  } else {
    m_delay = 0.0f;
  }
}

// Keeps the current time and start. A target below the current time does not play backwards: from
// 500 with a target of 200, the next advance sets the time to 200 at once.
void CAnimationObject::PlayTo(const float& time) {
  m_stopped = false;
  m_end = time;
  m_loops = 1;
}

// The delegate stays registered, so later finishes disable the animation too.
void CAnimationObject::DisableOnFinish() {
  m_finishDelegates.Add(CreateDelegate(this, &CAnimationObject::OnFinishDisable));
}

void CAnimationObject::OnFinishDisable(IAnimationPtr) { SetEnabled(false); }

const CTransform* CAnimationObject::HostTransform() const {
  return m_host ? &m_host->GetHostTransform() : nullptr;
}

// Layers are relative by difference: layer 7 under a host on layer 5 stores 2, which
// ApplyHostTransform later combines with the host's layer again.
void CAnimationObject::SetLayer(int layer) {
  if (m_absolute.layer != layer) {
    m_absolute.layer = layer;
    m_absolute.dirty |= CTransform::DirtyLayer;
  }
  if (const CTransform* host = HostTransform()) {
    const int relative = layer - host->layer;
    if (m_relative.layer != relative) {
      m_relative.layer = relative;
      m_relative.dirty |= CTransform::DirtyLayer;
    }
  }
}

void CAnimationObject::SetParticlesEmitting(bool emitting) {
  const auto drawables = m_drawables;
  for (const auto& object : drawables) {
    if (auto particle = Query<HGENS::IParticle, IID_IParticle>(object)) {
      particle->SetEmitting(emitting);
    }
  }
}

void CAnimationObject::SetObjectVisible(const char* name, bool visible) {
  if (!name) return;
  if (const THolder<IDrawable> drawable = FindDrawable(name)) drawable->SetVisible(visible);
}

void CAnimationObject::SetPositionXY(const float& x, const float& y) {
  SetPosition(TPoint<float>(x, y));
}

void CAnimationObject::SetPosition(const TPoint<float>& position) {
  const TPoint<float> p = position;  // the argument may be our own position
  if (m_absolute.position.x != p.x || m_absolute.position.y != p.y) {
    m_absolute.position = p;
    m_absolute.dirty |= CTransform::DirtyPosition;
  }
  // With the host at (100, 50), a move to (130, 60) stores the offset (30, 10).
  if (const CTransform* host = HostTransform()) {
    // Only the offset from the host's position; its rotation and scale stay.
    const TPoint<float> relative(p.x - host->position.x, p.y - host->position.y);
    if (m_relative.position.x != relative.x || m_relative.position.y != relative.y) {
      m_relative.position = relative;
      m_relative.dirty |= CTransform::DirtyPosition;
    }
  }
}

void CAnimationObject::SetX(const float& x) {
  SetPosition(TPoint<float>(x, m_absolute.position.y));
}

void CAnimationObject::SetY(const float& y) {
  SetPosition(TPoint<float>(m_absolute.position.x, y));
}

bool CAnimationObject::SetObjectNumber(const std::string& name, int number) {
  const TSmartIPtr<ITextSprite, IID_ITextSprite> text(FindDrawable(name));
  if (!text) return false;
  text->SetNumber(number);
  return true;
}

bool CAnimationObject::SetObjectText(const std::string& name, const std::u16string& value) {
  const TSmartIPtr<ITextSprite, IID_ITextSprite> text(FindDrawable(name));
  if (!text) return false;
  text->SetText(value);
  return true;
}

void CAnimationObject::SetOpacity(const float& opacity) {
  const float o = opacity;
  if (m_absolute.opacity != o) {
    m_absolute.opacity = o;
    m_absolute.dirty |= CTransform::DirtyOpacity;
  }
  if (const CTransform* host = HostTransform()) {
    // Opacity is relative by factor: 0.4 under a host at 0.5 stores 0.8.
    const float relative = DivideUnlessZero(o, host->opacity);
    if (m_relative.opacity != relative) {
      m_relative.opacity = relative;
      m_relative.dirty |= CTransform::DirtyOpacity;
    }
  }
}

// Jumps to the last time of the range instead of freezing at the current one. The finish delegates
// are not called from here.
void CAnimationObject::Stop() {
  ShowFrame(m_end);
  if (m_finishWhenDone) m_finished = true;
}

// Makes the current pass the last one, also when the count is -1 for endless.
void CAnimationObject::StopLooping() {
  if (m_loops != 0) m_loops = 1;
}

void CAnimationObject::SetAngle(const float& angle) {
  const float a = angle;
  m_absolute.SetAngle(a);
  if (const CTransform* host = HostTransform()) m_relative.SetAngle(a - host->angle);
}

void CAnimationObject::SetScale(const float& scale) {
  const float s = scale;
  SetScaleX(s);
  SetScaleY(s);
}

void CAnimationObject::SetScale(const float& x, const float& y) {
  // Both values are copied before either setter runs. If a caller swaps this object's own scale of
  // (2, 3) by passing references to y and x, setting x to 3 would otherwise change the value still
  // to be read for y.
  const float sx = x;
  const float sy = y;
  SetScaleX(sx);
  SetScaleY(sy);
}

void CAnimationObject::SetScaleX(const float& scale) {
  const float s = scale;
  if (m_absolute.scale.x != s) {
    m_absolute.scale.x = s;
    m_absolute.dirty |= CTransform::DirtyScale;
  }
  if (const CTransform* host = HostTransform()) {
    const float relative = DivideUnlessZero(s, host->scale.x);
    if (m_relative.scale.x != relative) {
      m_relative.scale.x = relative;
      m_relative.dirty |= CTransform::DirtyScale;
    }
  }
}

void CAnimationObject::SetScaleY(const float& scale) {
  const float s = scale;
  if (m_absolute.scale.y != s) {
    m_absolute.scale.y = s;
    m_absolute.dirty |= CTransform::DirtyScale;
  }
  if (const CTransform* host = HostTransform()) {
    const float relative = DivideUnlessZero(s, host->scale.y);
    if (m_relative.scale.y != relative) {
      m_relative.scale.y = relative;
      m_relative.dirty |= CTransform::DirtyScale;
    }
  }
}

void CAnimationObject::SetObjectsScene(const THolder<IScene>& scene) {
  // SetAnimationData passes m_scene itself, so the copy keeps the target fixed if the field
  // changes during the walk.
  const THolder<IScene> target = scene;
  const auto drawables = m_drawables;
  for (const auto& object : drawables) {
    if (const THolder<IDrawable> drawable = AsDrawable(object)) drawable->SetScene(target);
  }
}

// The end stays as it was; a start beyond it is pulled back to the end by the first advance.
// Unlike Play, this does not enable a disabled animation.
void CAnimationObject::PlayFrom(const float& time) {
  m_loops = 1;
  m_start = m_time = time;
  m_stopped = false;
}

void CAnimationObject::StopSounds() {
  const auto sounds = m_sounds;
  for (const auto& object : sounds) {
    if (auto sound = Query<ISound, IID_ISound>(object)) sound->Stop();
  }
}

void CAnimationObject::PauseSounds() {
  const auto sounds = m_sounds;
  for (const auto& object : sounds) {
    if (auto sound = Query<ISound, IID_ISound>(object)) sound->Pause();
  }
}

void CAnimationObject::SetHost(const THolder<IBase>& host, bool keepRelative) {
  const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> next(host);
  // The present values are taken over as offsets from the new host, so the animation's placement
  // shifts with it.
  if (keepRelative) {
    m_host = next;
    m_relative = m_absolute;
    return;
  }
  if (m_host) {
    // Brings the absolute transform up to date under the old host, before that host is replaced
    // and its transform is out of reach.
    ApplyHostTransform();
    m_relative = m_absolute;
  }
  m_host = next;
  if (m_host) {
    // Expresses the present placement relative to the new host. Until the next ApplyHostTransform,
    // m_absolute holds these relative numbers too.
    m_absolute.MakeRelative(m_host->GetHostTransform());
    m_relative = m_absolute;
  }
}

void CAnimationObject::SetScene(const THolder<IScene>& scene) {
  if (scene.Get() == m_scene.Get()) return;
  CKeepAlive keep(this);
  const THolder<IScene> next = scene;
  const THolder<IScene> old = m_scene;
  if (old) old->RemoveAnimation(THolder<IBase>(static_cast<IAnimation*>(this)));
  // Assigned between the two calls, so GetScene still gives the old scene during the removal and
  // already the new one during the addition.
  m_scene = next;
  if (m_scene) m_scene->AddAnimation(THolder<IAnimation>(this));
}

void CAnimationObject::SetVisible(bool visible) {
  // A repeated call keeps what SetObjectVisible chose for single drawables; a real change
  // overwrites it.
  if (visible == m_visible) return;
  m_visible = visible;
  const auto drawables = m_drawables;
  for (const auto& object : drawables) {
    if (const THolder<IDrawable> drawable = AsDrawable(object)) drawable->SetVisible(visible);
  }
}

void CAnimationObject::ApplyHostTransform() {
  if (!m_host) return;
  // The host's transform is read before our own record is overwritten.
  const CTransform host = m_host->GetHostTransform();
  // Starting from the relative record each time keeps the host's part from piling up. The copy
  // also replaces the absolute dirty bits, which is why the setters mark both records.
  m_absolute = m_relative;
  m_absolute.Combine(host);
}

void CAnimationObject::AdvanceTime(float step) {
  if (m_time == m_end) {
    // Loops count passes. With 2 over 0 to 99, the first arrival at 99 leaves 1 and restarts at 0;
    // the second leaves 0 and stops.
    if (m_loops != -1) m_loops -= 1;
    if (m_loops > 0 || m_loops == -1) {
      m_time = m_start;
      return;
    }
    m_stopped = true;
    // Called after m_stopped is set, so a handler may start a new range with Play. The finish flag
    // is read afterwards and then follows that new Play.
    InvokeAnimationDelegates(m_finishDelegates, THolder<IAnimation>(this));
    if (m_finishWhenDone) m_finished = true;
    return;
  }
  m_time += step;
  // Landing exactly on the end makes the equality test above succeed in the next update. The last
  // time is thus shown once before a loop or stop, and the overshoot is dropped.
  if (m_time > m_end) m_time = m_end;
}

bool CAnimationObject::Update(const float& dt) {
  CKeepAlive keep(this);
  const float step = dt;
  bool run = true;
  if (m_delay > 0.0f) {
    m_delay -= step;
    if (m_delay <= 0.0f) {
      SetEnabled(!m_enabled);
      run = false;
    }
  }
  if (run && m_enabled) {
    // Speed scales the timeline only; the delay and the objects get the plain step.
    const float scaled = m_speed * step;
    ApplyHostTransform();
    // Walks over copies: an object may leave the animation meanwhile.
    if (!m_stopped) {
      AdvanceTime(scaled);
      for (const auto& object : m_drawableWalk.Take(m_drawables)) object->Update(step);
      for (const auto& object : m_soundWalk.Take(m_sounds)) object->Update(step);
    } else {
      // A stopped animation still updates its drawables, but no longer its sounds.
      for (const auto& object : m_drawableWalk.Take(m_drawables)) object->Update(step);
    }
  }
  // Cleared after the walks, since the objects may read the bits while they update.
  m_absolute.dirty = 0;
  m_relative.dirty = 0;
  return !m_finished;
}

void CAnimationObject::ClearObjects() {
  // Taken out first, so that a Detach that reaches back finds empty lists.
  std::vector<THolder<IObjectAnimation>> drawables;
  std::vector<THolder<IObjectAnimation>> sounds;
  drawables.swap(m_drawables);
  sounds.swap(m_sounds);
  for (const auto& object : drawables) object->Detach();
  for (const auto& object : sounds) object->Detach();
}

}  // namespace ZQ
