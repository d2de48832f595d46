// Test doubles of the animation data and small drawables and sound objects
// that record what they are asked to do.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/animation_object.h"
#include "framework/core/animation/drawable.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/animation/sound.h"

namespace animtest {

using namespace ZQ;

// What the doubles were asked to do, in order ("render a", "play s", ...).
inline std::vector<std::string>& Journal() {
  // One list serves the whole test program, so entries stay from test to test until someone clears
  // it. The fixtures clear it in SetUp before anything can write to it.
  static std::vector<std::string> journal;
  return journal;
}

// A fixed time range with a loop count. When a part is played the end is exclusive: a part from
// 100 to 200 shows 199 as its last frame. A loop count of 0 makes playback repeat without end.
class FakeNamedPart : public INamedPart {
 public:
  FakeNamedPart(std::string name, float start, float end, int loops)
      : m_name(std::move(name)), m_start(start), m_end(end), m_loops(loops) {}
  float GetStart() const override { return m_start; }
  float GetEnd() const override { return m_end; }
  int GetLoops() const override { return m_loops; }
  // The pointer stays valid only as long as the part itself lives, since it points into m_name.
  const char* GetName() const override { return m_name.c_str(); }

 private:
  std::string m_name;
  float m_start, m_end;
  int m_loops;
};

class FakeAnimationData : public IAnimationData {
 public:
  explicit FakeAnimationData(std::string name) : m_name(std::move(name)) {}

  // Returns the object itself so that calls can be chained. Names are not checked for duplicates,
  // and FindNamedPart answers with the part added first.
  FakeAnimationData& AddPart(const std::string& name, float start, float end, int loops = 1) {
    m_parts.emplace_back(new FakeNamedPart(name, start, end, loops));
    return *this;
  }
  FakeAnimationData& AddObject(const THolder<IObjectData>& data) {
    m_objects.push_back(data);
    return *this;
  }

  // The new animation gets a holder on this object, so the data has to live on the heap and
  // already be held when this is called. Parts and objects should be added beforehand, because the
  // animation makes its objects when the data is set.
  THolder<IAnimation> CreateAnimation() override {
    THolder<IAnimation> animation(new CAnimationObject());
    animation->SetAnimationData(THolder<IAnimationData>(this));
    return animation;
  }
  const char* GetName() const override { return m_name.c_str(); }
  // A linear search by exact, case-sensitive name. An unknown name gives an empty holder, and name
  // must not be null because it is compared with a std::string.
  THolder<INamedPart> FindNamedPart(const char* name) const override {
    for (const auto& part : m_parts) {
      if (std::string(part->GetName()) == name) return part;
    }
    return {};
  }
  THolder<IObjectData> GetObjectData(int index) const override {
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (index < 0 || index >= static_cast<int>(m_objects.size())) return {};
    return m_objects[static_cast<size_t>(index)];
  }
  int GetObjectDataCount() const override { return static_cast<int>(m_objects.size()); }

 private:
  std::string m_name;
  std::vector<THolder<INamedPart>> m_parts;
  std::vector<THolder<IObjectData>> m_objects;
};

class FakeSubstDescription : public ISubstAnimationDescription {
 public:
  FakeSubstDescription(std::string module, std::string name)
      : m_module(std::move(module)), m_name(std::move(name)) {}
  const std::string& GetModuleName() const override { return m_module; }
  const std::string& GetAnimationName() const override { return m_name; }

 private:
  std::string m_module, m_name;
};

// Drawable data whose key lists the tests fill directly.
class FakeDrawableData : public IDrawableObjectData {
 public:
  explicit FakeDrawableData(std::string name) : m_name(std::move(name)) {}

  // Defined further down because it needs the complete TestDrawable type.
  THolder<IObjectAnimation> CreateObject() override;
  const std::string& GetName() const override { return m_name; }
  THolder<CIDResourceKeys> GetIDResourceTrack() const override { return idResource; }
  THolder<ISubstAnimationDescription> GetChild(int index) const override {
    if (index < 0 || index >= static_cast<int>(children.size())) return {};
    return children[static_cast<size_t>(index)];
  }
  int GetChildCount() const override { return static_cast<int>(children.size()); }
  THolder<CColorKeys> GetColorTrack() const override { return color; }
  THolder<CBlendKeys> GetBlendTrack() const override { return blend; }
  THolder<CFlipKeys> GetFlipTrack() const override { return flip; }
  THolder<CHotspotKeys> GetHotspotTrack() const override { return hotspot; }
  THolder<COffsetKeys> GetOffsetTrack() const override { return offset; }
  THolder<CLayerKeys> GetLayerTrack() const override { return layer; }
  THolder<COpaqueKeys> GetOpaqueTrack() const override { return opaque; }
  THolder<CRotateKeys> GetRotateTrack() const override { return rotate; }
  THolder<CScaleKeys> GetScaleTrack() const override { return scale; }
  THolder<CParamModifierList> GetParamModifiers() const override { return modifiers; }
  THolder<CCommandSubstAnimationList> GetCommandSubstTrack() const override { return commands; }

  void AddChild(const std::string& module, const std::string& name) {
    children.emplace_back(new FakeSubstDescription(module, name));
  }
  // Commands are kept in the order of the calls and are not sorted by time.
  void AddCommand(float time, const std::string& path) {
    commands->data.push_back(CCommandSubstAnimation{time, path});
  }

  std::vector<THolder<ISubstAnimationDescription>> children;
  // The getters hand out these same holders, so a key added to a list here is seen by whoever
  // holds that list. The tracks start from the framework's own defaults, while flip, modifiers and
  // commands start as new lists.
  THolder<CIDResourceKeys> idResource = CreateIDResourceTrack();
  THolder<CColorKeys> color = CreateColorTrack();
  THolder<CBlendKeys> blend = CreateBlendTrack();
  THolder<CFlipKeys> flip{new CFlipKeys()};
  THolder<CHotspotKeys> hotspot = CreateHotspotTrack();
  THolder<COffsetKeys> offset = CreateOffsetTrack();
  THolder<CLayerKeys> layer = CreateLayerTrack();
  THolder<COpaqueKeys> opaque = CreateOpaqueTrack();
  THolder<CRotateKeys> rotate = CreateRotateTrack();
  THolder<CScaleKeys> scale = CreateScaleTrack();
  THolder<CParamModifierList> modifiers{new CParamModifierList()};
  THolder<CCommandSubstAnimationList> commands{new CCommandSubstAnimationList()};

 private:
  std::string m_name;
};

// A drawable that records its renders and its composed transform.
class TestDrawable : public CDrawableAbstract, public CBaseObject {
 public:
  bool QueryInterface(const int& id, void** result) override {
    // The caller gets a void* and casts it back to the interface it asked for, so each id is
    // answered with the pointer type that belongs to it. Other ids go to CBaseObject.
    if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    if (id == IID_ISubstitutedContainer) return Answer<ISubstitutedContainer>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  void Render() override { Journal().push_back("render " + GetName()); }
  CRect GetBoundingRect() override { return rect; }
  // Code-set offsets stand for what a modifier would add.
  void ApplyModifiers() override {
    // A zero offset leaves the dirty bit alone, so a drawable that no modifier moves is not
    // reported as moved.
    if (modifierOffset.x != 0.0f || modifierOffset.y != 0.0f) {
      m_transform.position += modifierOffset;
      m_transform.dirty |= CTransform::DirtyPosition;
    }
  }
  bool Update(const float& dt) override {
    // Counted before the base class runs, so the call is counted whatever the base returns.
    ++updates;
    return CDrawableAbstract::Update(dt);
  }

  CRect rect;
  TPoint<float> modifierOffset;
  int updates = 0;
};

inline THolder<IObjectAnimation> FakeDrawableData::CreateObject() {
  // The local holder keeps the object alive through Init and until the returned holder has taken
  // its own reference. The data passes itself to Init, so it must already be held elsewhere.
  THolder<TestDrawable> object(new TestDrawable());
  object->Init(THolder<IObjectData>(this));
  return THolder<IObjectAnimation>(object.Get());
}

// A sound object that records its calls.
class TestSound : public CObjectAnimationAbstract<THolder<IObjectData>>,
                  public ISound,
                  public CBaseObject {
 public:
  explicit TestSound(std::string name) : m_name(std::move(name)) {}
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
    if (id == IID_ISound) return Answer<ISound>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  const std::string& GetName() const override { return m_name; }
  void Init(const THolder<IObjectData>&) override {}
  void Detach() override {
    Journal().push_back("detach " + m_name);
    // Drops the link to the animation, after which GetAnimation gives an empty holder.
    m_animation.Reset();
  }
  // Only counts the call: the step is ignored and the sound never reports an end.
  bool Update(const float&) override {
    ++updates;
    return true;
  }
  void Play() override { Journal().push_back("play " + m_name); }
  void Resume() override { Journal().push_back("resume " + m_name); }
  void Stop() override { Journal().push_back("stop " + m_name); }
  void Pause() override { Journal().push_back("pause " + m_name); }

  int updates = 0;

 private:
  std::string m_name;
};

// The registry stand-in: animation data by "module.name".
class FakeDataSource : public HGENS::IAnimationDataSource {
 public:
  FakeDataSource() { m_previous = HGENS::SetAnimationDataSource(this); }
  ~FakeDataSource() { HGENS::SetAnimationDataSource(m_previous); }

  void Add(const std::string& module, const THolder<IAnimationData>& data) {
    // Data named "star" added under "fx" is stored as "fx.star". A second entry with the same key
    // replaces the first.
    m_data[module + "." + data->GetName()] = data;
  }
  THolder<IAnimationData> GetAnimationData(const std::string& module,
                                           const std::string& name) override {
    return GetAnimationDataByPath(module + "." + name);
  }
  THolder<IAnimationData> GetAnimationDataByPath(const std::string& path) override {
    // Uses find rather than the index operator, which would insert an empty entry for a path
    // nobody added.
    const auto it = m_data.find(path);
    return it == m_data.end() ? THolder<IAnimationData>() : it->second;
  }

 private:
  HGENS::IAnimationDataSource* m_previous = nullptr;
  std::map<std::string, THolder<IAnimationData>> m_data;
};

// Key helpers.
template <class K>
void AddKey(THolder<TKeyList<K>>& list, typename K::value_type value, float span,
            int kind = KK_Hold) {
  K key;
  key.value = value;
  key.kind = kind;
  key.span = span;
  list->data.push_back(key);
}

// Gives an empty holder when there is no such object or it is not a TestDrawable, so check the
// result before using it.
inline THolder<TestDrawable> DrawableOf(const IAnimationPtr& animation, int index) {
  const THolder<IDrawable> drawable = animation->GetObject(index);
  return THolder<TestDrawable>(dynamic_cast<TestDrawable*>(drawable.Get()));
}

}  // namespace animtest
