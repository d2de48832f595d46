// The set-up of the play-kit tests, meant for the fields, actions and modes
// built on them: the headless engine with a fixed step, the real resource
// registry holding animations built in code (real sprites over one white
// texture, so the recorded quads show where things are drawn), a scene, the
// object library and level data stores emptied, the mouse and key set
// cleared, and a frame runner that turns scripted input into the mouse and
// the pending left click as the frame function does.
//
//   class MyTest : public playtest::PlayTest {};
//   TEST_F(MyTest, Something) {
//     DefineSprite("coin", 20, 10);
//     const ZQ::IAnimationPtr coin = Create("coin", {100, 50});
//     Run("2 mouse 105 55\n3 button down 1\n", 4, [&](long frame) { ... });
//   }
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/recorder.h"
#include "framework/core/accessors.h"
#include "framework/services/accessors.h"
#include "framework/core/animation/particle.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/object_data.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "game/core/actions/action_worker.h"
#include "game/core/actions/arrival_delegate.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/play/base_game_field.h"
#include "game/core/play/fly_motion.h"
#include "engine/window.h"
#include "tests/framework/services/controls/control_fixture.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/png_writer.h"

namespace playtest {

using namespace ZQ;

// The frame step of every play-kit test, in milliseconds.
constexpr float kStep = 100.0f;
// The module the animations are registered in.
constexpr const char* kModule = "test";
// The side of the white texture every sprite cuts its picture from.
constexpr int kTextureSide = 64;

// What an action was asked to do, with the frame it happened in.
struct CallLog {
  std::vector<std::string> lines;
  long frame = 0;  // set by the test before each frame
  void Add(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }
};

// An action that writes its Start, Update and OnFinish calls into a log and
// can be told to finish in its Start, in its n-th Update, or never; `onStart`
// and `onUpdate` let a test act from inside the calls.
class ProbeAction : public CActionBase {
 public:
  static THolder<ProbeAction> Create(CallLog& log, std::string name, int finishInUpdate = 0,
                                     bool finishInStart = false) {
    THolder<ProbeAction> action(new ProbeAction(log, std::move(name)));
    action->m_finishInUpdate = finishInUpdate;
    action->m_finishInStart = finishInStart;
    return action;
  }
  void Start() override {
    m_log.Add(m_name + " start");
    if (m_finishInStart) m_finished = true;
    if (onStart) onStart();
  }
  void Update(const float& dt) override {
    ++m_updates;
    m_log.Add(m_name + " update " + std::to_string(static_cast<int>(dt)));
    if (m_updates == m_finishInUpdate) m_finished = true;
    if (onUpdate) onUpdate(m_updates);
  }
  void OnFinish() override { m_log.Add(m_name + " finish"); }
  void Finish() { m_finished = true; }
  ~ProbeAction() override {
    if (destroyed) *destroyed = true;
  }

  std::function<void()> onStart;
  std::function<void(int)> onUpdate;
  bool* destroyed = nullptr;

 private:
  ProbeAction(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

  CallLog& m_log;
  std::string m_name;
  int m_finishInUpdate = 0;  // 0: never
  bool m_finishInStart = false;
  int m_updates = 0;
};

// An action that flies an animation in a straight line from where it stands
// to `to` on a field's fly worker and is finished by the arrival; it writes
// "<name> arrived" and "<name> finish" into the log. Like every action that
// runs on a field's worker it keeps a plain pointer to the field.
class FlightProbeAction : public CActionBase {
 public:
  static THolder<FlightProbeAction> Create(CBaseGameField& field, IAnimationPtr animation,
                                           float duration, TPoint<float> to, CallLog& log,
                                           std::string name = "flight") {
    return THolder<FlightProbeAction>(
        new FlightProbeAction(field, std::move(animation), duration, to, log, std::move(name)));
  }
  ~FlightProbeAction() override {
    if (destroyed) *destroyed = true;
  }
  void Start() override {
    const CFlyObjectHolder fly = CFlyObject::Create();
    fly->AddAnimation(m_animation.ToHolder());
    fly->SetDuration(m_duration);
    SetLineMotion(*fly, m_animation->GetPosition(), m_to);
    AddDelegate(fly->GetArrivalEvent(), MakeArrivalDelegate(this, &FlightProbeAction::OnArrived));
    m_field->AddFlyObject(fly);
  }
  void OnArrived(CFlyObjectHolder) {
    m_finished = true;
    m_log.Add(m_name + " arrived");
  }
  void OnFinish() override { m_log.Add(m_name + " finish"); }

  bool* destroyed = nullptr;

 private:
  FlightProbeAction(CBaseGameField& field, IAnimationPtr animation, float duration,
                    TPoint<float> to, CallLog& log, std::string name)
      : m_field(&field), m_animation(std::move(animation)), m_duration(duration), m_to(to),
        m_log(log), m_name(std::move(name)) {}

  CBaseGameField* m_field;
  IAnimationPtr m_animation;
  float m_duration;
  TPoint<float> m_to;
  CallLog& m_log;
  std::string m_name;
};

class PlayTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(cwd.enter(data.path()));
    const std::vector<uint32_t> white(static_cast<size_t>(kTextureSide * kTextureSide),
                                      0xFFFFFFFFu);
    ASSERT_TRUE(tools::SavePng(data.file("Texture/0.png"), white.data(), kTextureSide,
                               kTextureSide));
    HGENS::ClearParticleList(HGENS::g_ParticleList);
    resource = HGENS::CResource::GetInstance();
    HGENS::CResourceCache::GetInstance()->AddTexture("pictures");
    module = resource->CreateModule(kModule);
    GetObjectLibrary() = CObjectLibrary();
    GetLevelData() = CLevelData();
    mouse = HGENS::GetMouse();
    mouse->Set(0.0f, 0.0f);
    keyset = HGENS::GetKeyset();
    for (auto& flag : keyset->Pressed) flag = 0;
    engine::headless::Recorder::instance().clear();
  }
  void TearDown() override {
    scene->Clear();
    HGENS::ClearParticleList(HGENS::g_ParticleList);
    HGENS::CGameSound::GetInstance()->StopAll();
    GetObjectLibrary() = CObjectLibrary();
    GetLevelData() = CLevelData();
    module.Reset();
    if (resource) resource->Shutdown();
    resource.Reset();
    if (m_screenSaved) {
      const THolder<CGameProperties> properties = HGENS::GetGameProperties();
      properties->ScreenWidth = m_savedScreen.x;
      properties->ScreenHeight = m_savedScreen.y;
    }
    EXPECT_TRUE(cwd.leave());
  }

  // The game's screen size for this test; the size before comes back at its
  // end.
  void SetScreenSize(int width, int height) {
    const THolder<CGameProperties> properties = HGENS::GetGameProperties();
    if (!m_screenSaved) {
      m_savedScreen = TPoint<int>(properties->ScreenWidth, properties->ScreenHeight);
      m_screenSaved = true;
    }
    properties->ScreenWidth = width;
    properties->ScreenHeight = height;
  }

  // "test.<name>": the parts of the control tests' visuals (controltest::
  // PartNames, "all" 0 to 1000 ms, each other part 50 ms of its own) and a
  // sprite "body" of width x height whose top-left corner is the animation's
  // position.
  THolder<HGENS::CAnimationData> DefineSprite(const std::string& name, int width, int height) {
    THolder<HGENS::CAnimationData> data = Define(name);
    AddSprite(*data, "body", 0.0f, 0.0f, width, height);
    return data;
  }
  // An animation with the parts and no object.
  THolder<HGENS::CAnimationData> Define(const std::string& name) {
    THolder<HGENS::CAnimationData> data(new HGENS::CAnimationData(name));
    const auto& names = controltest::PartNames();
    for (size_t i = 0; i < names.size(); ++i) {
      const float start = controltest::PartStart(i);
      data->AddNamedPart(THolder<INamedPart>(
          new HGENS::CNamedPart(names[i], start, start + (i == 0 ? 1000.0f : 50.0f), 1)));
    }
    module->data.Set(name, THolder<IAnimationData>(data.Get()));
    return data;
  }
  // A sprite of its own picture size at (x, y) in the animation.
  void AddSprite(HGENS::CAnimationData& data, const std::string& object, float x, float y,
                 int width, int height) {
    const int info = resource->AddHGESpriteInfo(object + std::to_string(++m_infos), 0, 0.0f, 0.0f,
                                                static_cast<float>(width),
                                                static_cast<float>(height));
    THolder<HGENS::CSpriteObjectData> sprite(new HGENS::CSpriteObjectData(object));
    sprite->GetIDResourceTrack()->data.push_back({info, KK_Hold, 0.0f});
    sprite->GetOffsetTrack()->data.push_back({TPoint<float>(x, y), KK_Hold, 0.0f});
    data.AddObjectData(THolder<IObjectData>(sprite.Get()));
  }
  // A caption object "_text" (a text sprite without a font).
  void AddCaption(HGENS::CAnimationData& data) {
    THolder<controltest::BoxData> text(new controltest::BoxData("_text", 0.0f, 0.0f));
    text->text = true;
    data.AddObjectData(THolder<IObjectData>(text.Get()));
  }

  // A new animation of "test.<name>" in the scene at the position, refreshed.
  IAnimationPtr Create(const std::string& name, TPoint<float> at = {}) {
    IAnimationPtr animation = scene->CreateAnimation(Path(name));
    EXPECT_TRUE(animation) << name;
    if (!animation) return animation;
    animation->SetPosition(at);
    animation->Refresh();
    return animation;
  }
  static std::string Path(const std::string& name) { return std::string(kModule) + "." + name; }

  // A library record of that name; with a mask, it asks for pixel-precise
  // clicks.
  CLibRecord& AddLibRecord(const std::string& name, bool pixelPrecise) {
    CLibRecord& record = GetObjectLibrary().FindOrCreate(name);
    record.name = name;
    record.pixelPrecise = pixelPrecise;
    return record;
  }

  // A level object of that animation path and kind at (x, y) on the layer,
  // unscaled, unturned and opaque.
  static CLevelObjectRecord LevelObject(const std::string& name, int kind, float x, float y,
                                        int layer) {
    CLevelObjectRecord record;
    record.name = name;
    record.kind = kind;
    record.x = x;
    record.y = y;
    record.scaleX = 1.0f;
    record.scaleY = 1.0f;
    record.opacity = 1.0f;
    record.layer = layer;
    return record;
  }

  // Moves the mouse and leaves a left click pending, as a frame does.
  void ClickAt(int x, int y) {
    mouse->Set(static_cast<float>(x), static_cast<float>(y));
    keyset->SetPressed(GK_LBUTTON, true);
  }

  // Engine frames 1 .. last with scripted input ("<frame> mouse x y",
  // "<frame> button down|up 1", ...): before `each` the mouse takes the
  // pointer's position and a left-button press leaves a click pending. Each
  // frame is drawn: `scene` renders between the begin and end of the scene,
  // after `each`.
  void Run(const std::string& script, long last, const std::function<void(long)>& each) {
    ASSERT_TRUE(engine.addScript(script));
    HGE* hge = engine.hge();
    engine.start([&](long frame) {
      float x = 0.0f;
      float y = 0.0f;
      if (engine::GetCursorClientPos(x, y)) mouse->Set(x, y);
      hgeInputEvent event{};
      while (hge->Input_GetEvent(&event)) {
        if (event.key == HGEK_LBUTTON && event.type == INPUT_MBUTTONDOWN) {
          keyset->SetPressed(GK_LBUTTON, true);
        }
        if (event.key == HGEK_LBUTTON && event.type == INPUT_MBUTTONUP) {
          keyset->SetPressed(GK_LBUTTON, false);
        }
        event = hgeInputEvent{};
      }
      if (each) each(frame);
      hge->Gfx_BeginScene(0);
      scene->Render();
      hge->Gfx_EndScene();
      return frame >= last;
    });
  }

  // The top-left corners of the quads drawn in a frame, in drawing order.
  static std::vector<TPoint<float>> QuadCorners(long frame) {
    std::vector<TPoint<float>> corners;
    for (const auto& call : engine::headless::Recorder::instance().callsOf("Quad")) {
      if (call.frame == frame) corners.emplace_back(call.quad.v[0].x, call.quad.v[0].y);
    }
    return corners;
  }

  testsupport::HeadlessEngine engine{testsupport::HeadlessOptions{.stepMs = kStep}};
  testsupport::TempDir data;
  testsupport::CurrentFolder cwd;
  THolder<HGENS::CResource> resource;
  THolder<HGENS::CAnimationModule> module;
  THolder<HGENS::CScene> scene{new HGENS::CScene()};
  THolder<CMouse> mouse;
  THolder<CKeyset> keyset;

 private:
  int m_infos = 0;
  bool m_screenSaved = false;
  TPoint<int> m_savedScreen;
};

// A point near another within float rounding.
inline void ExpectNear(const TPoint<float>& actual, const TPoint<float>& expected,
                       float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace playtest
