// The game manager on the headless engine: registry, creation and
// destruction by name, the per-frame dispatch and its drawing as recorded,
// the events, and the screen-effect layer's frame.
#include "framework/services/game_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/animation/scene_impl.h"
#include "framework/core/render/particle_system.h"
#include "framework/core/singleton.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/resources/data_stream.h"
#include "framework/services/screens/screen.h"
#include "tests/support/engine/game_sound_engine_spy.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/event_handler.h"
#include "tests/support/framework/null_screen.h"

namespace {

using ZQ::THolder;
using ZQ::HGENS::CGameManager;
using Journal = std::vector<std::string>;

// A screen that writes every call the manager makes into a journal and draws
// one line in its own colour. Its updates follow a script.
class CTestScreen final : public testsupport::NullScreen {
 public:
  // The journal is held by reference and must outlive the screen; the fixtures declare it before
  // the manager, so it is destroyed after it.
  CTestScreen(Journal& journal, unsigned color) : m_journal(journal), m_color(color) {}

  // Gives the result of Update; the default keeps the screen running.
  std::function<bool(CTestScreen&)> onUpdate;
  // Set by Init, so a handler of the created event can tell whether it runs before or after Init.
  bool initialised = false;
  THolder<ZQ::IScene> scene;

  void Init(const std::string& layout, THolder<ZQ::IScene> s, const char* parameter) override {
    initialised = true;
    scene = s;
    Note("Init " + layout + " " + (parameter ? parameter : "-"));
  }
  void Render() override {
    Note("Render");
    // hgeCreate hands out a counted reference to the one engine, so the call is paired with a
    // Release.
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Gfx_RenderLine(0, 0, 10, 10, m_color);
    hge->Release();
  }
  bool Update(const float& dt) override {
    std::ostringstream text;
    text << "Update " << dt;
    Note(text.str());
    return onUpdate ? onUpdate(*this) : true;
  }
  void Activate() override { Note("Activate"); }
  void Close() override { Note("Close"); }
  void Destroy() override { Note("Destroy"); }
  void SetName(const std::string& name) override {
    // Assigned before the note, so the entry already carries the new name: "menu:SetName", not
    // ":SetName".
    m_name = name;
    Note("SetName");
  }
  const std::string& GetName() override { return m_name; }
  bool IsSceneShared() override { return m_shared; }
  void SetSceneShared(bool shared) override {
    m_shared = shared;
    Note(shared ? "SetSceneShared true" : "SetSceneShared false");
  }

  THolder<ZQ::IScene> GetScene() override { return scene; }

 private:
  void Note(const std::string& what) { m_journal.push_back(m_name + ":" + what); }

  Journal& m_journal;
  unsigned m_color;
  std::string m_name;
  bool m_shared = false;
};

using testsupport::Handler;

// The music service whose update the journal sees.
class CJournalMusic final : public ZQ::HGENS::CMusic {
 public:
  explicit CJournalMusic(Journal& journal) : m_journal(journal) {}
  // Replaces the real update without calling it; the entry shows when in the frame the manager
  // reaches the music service.
  void Update(const float&) override { m_journal.push_back("music"); }

 private:
  Journal& m_journal;
};

// Builds a manager with four registered screen factories and one shared journal, so the order of
// calls across the music service and the screens can be compared as one list. Recorded drawing
// shows separately which screen was drawn, by its colour.
class GameManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal music is installed as the singleton before the manager is created, so it is the
    // instance in place when the frames run.
    ZQ::SingletonHolder<ZQ::HGENS::CMusic>() = new CJournalMusic(journal);
    gm = new CGameManager();
    for (const char* name : {"menu", "play", "confirm", "next"}) Register(name);
    engine.recorder().clear();
  }
  void TearDown() override {
    // The manager goes first, while the music service and the journal its screens write to still
    // exist.
    gm->Shutdown();
    gm.Reset();
    ZQ::ReleaseSingleton<ZQ::HGENS::CMusic>();
  }

  // Each screen draws in its own colour: 0xFF000000 + its number.
  void Register(const std::string& name) {
    // The factory runs at each creation, not here, so the name is captured by value: the argument
    // is gone by then.
    gm->RegisterScreen(name, [this, name] {
      // made.size() is read before the push, so the first screen made draws in FF000000 and the
      // second in FF000001.
      auto* screen = new CTestScreen(journal, 0xFF000000u + static_cast<unsigned>(made.size()));
      // Raw pointers in order of creation, not owners: the holder returned below is what keeps a
      // screen alive. Tests may compare an entry as an address but may call through it only while
      // its screen exists.
      made.push_back(screen);
      return THolder<ZQ::IScreen>(screen);
    });
  }
  // The cast relies on the registered factories making nothing but CTestScreen. With no screen
  // left the holder is empty and the result must not be dereferenced.
  CTestScreen* Top() { return static_cast<CTestScreen*>(gm->GetTopScreen().Get()); }
  CTestScreen* Screen(const std::string& name) {
    return static_cast<CTestScreen*>(gm->GetScreen(name).Get());
  }
  void Create(const std::string& name) { gm->CreateScreen(name, "mod." + name, {}, nullptr); }

  // Kinds and colours of the recorded calls, "Line" entries with their colour.
  std::vector<std::string> Drawing() {
    std::vector<std::string> out;
    for (const auto& call : engine.recorder().calls()) {
      if (call.kind == "Line") {
        // Keeps what follows "color=", which is 6 characters long, so an entry reads "Line
        // FF000001".
        out.push_back("Line " + call.text.substr(call.text.find("color=") + 6));
      } else {
        out.push_back(call.kind);
      }
    }
    return out;
  }

  testsupport::HeadlessEngine engine;
  Journal journal;
  std::vector<CTestScreen*> made;
  THolder<CGameManager> gm;
};

TEST_F(GameManager, CreatesByNameAndFiresTheCreatedEventBeforeInit) {
  Handler<THolder<ZQ::IScreen>> created{[&](THolder<ZQ::IScreen> s) {
    const auto* screen = static_cast<CTestScreen*>(s.Get());
    journal.push_back("created " + s->GetName() + (screen->initialised ? " after" : " before") +
                      " Init");
  }};
  ZQ::AddDelegate(gm->GetScreenCreatedEvent(), created.Delegate());

  gm->CreateScreen("menu", "mod.menu", {}, "param");
  EXPECT_EQ(journal,
            (Journal{"menu:SetName", "created menu before Init", "menu:Init mod.menu param"}));
  Create("play");
  EXPECT_EQ(gm->GetTopScreen().Get(), made[1]);
  EXPECT_EQ(gm->GetScreen("menu").Get(), made[0]);
  EXPECT_TRUE(engine.logText().find("Create screen \"play\"") != std::string::npos);

  // A second factory of a name replaces the first.
  gm->RegisterScreen("menu", [&] {
    journal.push_back("second factory");
    return THolder<ZQ::IScreen>(new CTestScreen(journal, 0));
  });
  Create("menu");
  EXPECT_EQ(journal.back(), "menu:Init mod.menu -");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "second factory"), journal.end());
}

TEST_F(GameManager, UnknownNamesChangeNothingAndAreLogged) {
  Create("menu");
  journal.clear();
  Create("nowhere");
  gm->CreateScreenInScene("nowhere", "mod.x", {}, nullptr);
  EXPECT_EQ(gm->GetTopScreen().Get(), made[0]);
  EXPECT_EQ(made.size(), 1u);
  gm->DestroyScreen("gone");
  EXPECT_EQ(gm->GetTopScreen().Get(), made[0]);
  EXPECT_TRUE(journal.empty());
  const std::string log = engine.logText();
  EXPECT_NE(log.find("Can't find screen \"nowhere\""), std::string::npos);
  EXPECT_NE(log.find("Can't find screen \"gone\""), std::string::npos);
}

TEST_F(GameManager, DestroysByNameTheFirstMatchAndAllFromTheTopDown) {
  Create("menu");
  Create("play");
  Create("menu");
  journal.clear();
  // The list is menu, play, menu from the bottom up. The lower menu goes, which leaves made[1] and
  // made[2], with the second menu still on top.
  gm->DestroyScreen("menu");
  EXPECT_EQ(journal, (Journal{"menu:Destroy"}));
  EXPECT_EQ(gm->GetScreen("menu").Get(), made[2]) << "the first one went";
  EXPECT_EQ(gm->GetTopScreen().Get(), made[2]);

  Create("confirm");
  journal.clear();
  gm->DestroyAllScreens();
  EXPECT_EQ(journal, (Journal{"confirm:Destroy", "menu:Destroy", "play:Destroy"}));
  EXPECT_FALSE(gm->GetTopScreen());
  EXPECT_NE(engine.logText().find("Destroy screen \"confirm\""), std::string::npos);
}

TEST_F(GameManager, FrameUpdatesMusicThenOnlyTheTopScreenAndDrawsIt) {
  Create("menu");
  Create("play");
  journal.clear();
  engine.recorder().clear();
  EXPECT_TRUE(gm->Frame(16.0f));
  // The menu below gets neither Update nor Render. The one line drawn has the colour FF000001
  // because play was the second screen made.
  EXPECT_EQ(journal, (Journal{"music", "play:Update 16", "play:Render"}));
  EXPECT_EQ(Drawing(),
            (std::vector<std::string>{"BeginScene", "Transform", "Line FF000001", "EndScene"}));
}

TEST_F(GameManager, NothingIsDrawnWhenTheLastScreenFinishesAndAnEmptyListEndsTheLoop) {
  Create("menu");
  Top()->onUpdate = [](CTestScreen&) { return false; };
  Handler<THolder<ZQ::IScreen>> finished{[&](THolder<ZQ::IScreen>) { gm->DestroyAllScreens(); }};
  ZQ::AddDelegate(gm->GetScreenFinishedEvent(), finished.Delegate());
  journal.clear();

  EXPECT_FALSE(gm->Frame(10.0f));
  // The finished event is fired once Update gives false, and its handler destroys the screen;
  // Close still follows on that screen although it has left the list, so the manager must hold it
  // across the event.
  EXPECT_EQ(journal, (Journal{"music", "menu:Update 10", "menu:Destroy", "menu:Close"}));
  EXPECT_TRUE(engine.recorder().calls().empty());

  journal.clear();
  EXPECT_FALSE(gm->Frame(10.0f));
  EXPECT_EQ(journal, (Journal{"music"})) << "the services still run";
  EXPECT_TRUE(engine.recorder().calls().empty());
}

TEST_F(GameManager, FinishedHandlerThatShowsTheNextScreenGetsItActivatedAndUpdatedAtOnce) {
  Create("menu");
  Top()->onUpdate = [](CTestScreen&) { return false; };
  Handler<THolder<ZQ::IScreen>> finished{[&](THolder<ZQ::IScreen> s) {
    journal.push_back("finished " + s->GetName());
    gm->DestroyAllScreens();
    Create("next");
  }};
  ZQ::AddDelegate(gm->GetScreenFinishedEvent(), finished.Delegate());
  journal.clear();

  EXPECT_TRUE(gm->Frame(20.0f));
  // Close of the old screen comes after the handler has created the new one. The next screen is
  // then activated and updated with the same 20 ms before the draw, so no frame is lost in the
  // change.
  EXPECT_EQ(journal, (Journal{"music", "menu:Update 20", "finished menu", "menu:Destroy",
                              "next:SetName", "next:Init mod.next -", "menu:Close", "next:Activate",
                              "next:Update 20", "next:Render"}));
  EXPECT_EQ(Drawing(),
            (std::vector<std::string>{"BeginScene", "Transform", "Line FF000001", "EndScene"}));
}

TEST_F(GameManager, FinishedScreenLeftInPlaceIsActivatedAndUpdatedAgain) {
  Create("menu");
  int updates = 0;
  // First call: ++updates is 1, not above 1, so the screen finishes; the second call in the same
  // frame gives 2 and keeps it running. With no handler to remove it, the screen is still on top
  // after Close.
  Top()->onUpdate = [&](CTestScreen&) { return ++updates > 1; };
  journal.clear();
  EXPECT_TRUE(gm->Frame(5.0f));
  EXPECT_EQ(journal, (Journal{"music", "menu:Update 5", "menu:Close", "menu:Activate",
                              "menu:Update 5", "menu:Render"}));
}

TEST_F(GameManager, ScreenBelowAFinishedOneTakesOverInTheSameFrame) {
  Create("menu");
  Create("play");
  made[1]->onUpdate = [&](CTestScreen&) {
    // The screen removes itself in the middle of its own Update, yet play:Close still follows, so
    // the manager has to keep a reference to it for the whole update.
    gm->DestroyScreen("play");
    return false;
  };
  // The menu also reports that it is finished, but it is updated only once in this frame: the
  // journal shows no menu:Close, and it is drawn.
  made[0]->onUpdate = [](CTestScreen&) { return false; };
  journal.clear();
  EXPECT_TRUE(gm->Frame(1.0f)) << "true whatever the next screen's update gave";
  EXPECT_EQ(journal, (Journal{"music", "play:Update 1", "play:Destroy", "play:Close",
                              "menu:Activate", "menu:Update 1", "menu:Render"}));
}

TEST_F(GameManager, ScreenInSceneSharesTheSceneAndIsActivated) {
  Create("menu");
  const THolder<ZQ::IScene> scene(new ZQ::HGENS::CScene());
  journal.clear();
  gm->CreateScreenInScene("confirm", "mod.confirm", scene, "ask");
  // Init comes before the shared mark, so a screen can't rely on IsSceneShared during Init. Unlike
  // CreateScreen, whose journal ends with Init, this call also activates the screen at once.
  EXPECT_EQ(journal, (Journal{"confirm:SetName", "confirm:Init mod.confirm ask",
                              "confirm:SetSceneShared true", "confirm:Activate"}));
  EXPECT_EQ(Top()->scene.Get(), scene.Get());
  EXPECT_TRUE(Top()->IsSceneShared());
}

TEST_F(GameManager, EveryEventReachesItsSubscribersUntilRemoved) {
  Create("menu");
  const THolder<ZQ::IScreen> screen = gm->GetTopScreen();
  const THolder<ZQ::IDataOutputStream> out = ZQ::HGENS::CreateDataOutputStream();
  const THolder<ZQ::IDataInputStream> in = ZQ::HGENS::CreateDataInputStream();
  std::vector<std::string> seen;

  // Handlers with an argument compare it with the object that was fired and write a name ending in
  // "?" on a mismatch, so one comparison of seen checks order and arguments together.
  Handler<THolder<ZQ::IScreen>> created{
      [&](THolder<ZQ::IScreen> s) { seen.push_back(s == screen ? "created" : "created?"); }};
  Handler<THolder<ZQ::IScreen>> finished{
      [&](THolder<ZQ::IScreen> s) { seen.push_back(s == screen ? "finished" : "finished?"); }};
  Handler<THolder<ZQ::IScreen>> command{
      [&](THolder<ZQ::IScreen> s) { seen.push_back(s == screen ? "command" : "command?"); }};
  Handler<THolder<ZQ::IDataOutputStream>> save{
      [&](THolder<ZQ::IDataOutputStream> s) { seen.push_back(s == out ? "save" : "save?"); }};
  Handler<THolder<ZQ::IDataInputStream>> load{
      [&](THolder<ZQ::IDataInputStream> s) { seen.push_back(s == in ? "load" : "load?"); }};
  Handler<> defaults{[&] { seen.push_back("defaults"); }};
  Handler<char16_t> typed{[&](char16_t c) { seen.push_back(c == u'\u00e9' ? "char" : "char?"); }};
  // The two window handlers read the point-sprite flag instead: it must already be on when the
  // active event arrives and already off when the inactive one does, so it has to change before
  // the subscribers are called.
  Handler<> active{
      [&] { seen.push_back(ZQ::HGENS::g_PointSpritesEnabled ? "active" : "active?"); }};
  Handler<> inactive{
      [&] { seen.push_back(ZQ::HGENS::g_PointSpritesEnabled ? "inactive?" : "inactive"); }};

  ZQ::AddDelegate(gm->GetScreenCreatedEvent(), created.Delegate());
  ZQ::AddDelegate(gm->GetScreenFinishedEvent(), finished.Delegate());
  ZQ::AddDelegate(gm->GetScreenCommandEvent(), command.Delegate());
  ZQ::AddDelegate(gm->GetSaveEvent(), save.Delegate());
  ZQ::AddDelegate(gm->GetLoadEvent(), load.Delegate());
  ZQ::AddDelegate(gm->GetDefaultSettingsEvent(), defaults.Delegate());
  ZQ::AddDelegate(gm->GetCharInputEvent(), typed.Delegate());
  ZQ::AddDelegate(gm->GetWindowActiveEvent(), active.Delegate());
  ZQ::AddDelegate(gm->GetWindowInactiveEvent(), inactive.Delegate());

  const auto fireAll = [&] {
    gm->FireScreenCreated(screen);
    gm->FireScreenFinished(screen);
    gm->FireScreenCommand(screen);
    gm->FireSave(out);
    gm->FireLoad(in);
    gm->FireDefaultSettings();
    gm->FireCharInput(u'\u00e9');
    // Inactive goes first, so the flag is seen going off and coming back on within one run.
    gm->FireWindowInactive();
    gm->FireWindowActive();
  };
  fireAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"created", "finished", "command", "save", "load",
                                            "defaults", "char", "inactive", "active"}));

  // Delegate() is called again here, so removal depends on the new delegate comparing equal to the
  // one added above.
  ZQ::RemoveDelegate(gm->GetScreenCreatedEvent(), created.Delegate());
  ZQ::RemoveDelegate(gm->GetWindowActiveEvent(), active.Delegate());
  ZQ::RemoveDelegate(gm->GetCharInputEvent(), typed.Delegate());
  seen.clear();
  fireAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"finished", "command", "save", "load", "defaults",
                                            "inactive"}));
}

// An effect that frames the screen's drawing with lines of its own and ends
// after a number of updates.
class CCountedEffect final : public ZQ::HGENS::IGfxEffect {
 public:
  explicit CCountedEffect(int frames) : m_left(frames) {}
  void BeginFrame() override {
    HGE* hge = hgeCreate(HGE_VERSION);
    // An effect opens the scene itself in BeginFrame; EndFrame below must leave it open, since the
    // manager ends it, as the single EndScene last in the expected drawing shows.
    hge->Gfx_BeginScene();
    hge->Gfx_RenderLine(0, 0, 1, 1, 0xFFEEEE01);
    hge->Release();
  }
  void EndFrame() override {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Gfx_RenderLine(0, 0, 1, 1, 0xFFEEEE02);
    hge->Release();
  }
  bool IsFinished() override { return m_left <= 0; }
  void Update(const float&) override { --m_left; }
  void OnWindowActive() override {}

 private:
  int m_left;
};

TEST_F(GameManager, ShowEffectFramesTheDrawingUntilItFinishes) {
  Create("menu");
  // With a count of 2 the first update leaves 1 and the effect frames the drawing; the second
  // leaves 0. The Transform of the plain frame is missing from the first list because the effect's
  // BeginFrame takes the place of the plain one.
  gm->SetShowEffect(THolder<ZQ::HGENS::IGfxEffect>(new CCountedEffect(2)));
  ASSERT_TRUE(gm->Frame(1.0f));
  EXPECT_EQ(Drawing(), (std::vector<std::string>{"BeginScene", "Line FFEEEE01", "Line FF000000",
                                                 "Line FFEEEE02", "EndScene"}));
  engine.recorder().clear();
  ASSERT_TRUE(gm->Frame(1.0f));  // the second update finishes it: dropped before drawing
  EXPECT_FALSE(gm->GetEffectLayer().HasEffect());
  EXPECT_EQ(Drawing(),
            (std::vector<std::string>{"BeginScene", "Transform", "Line FF000000", "EndScene"}));

  // The plain effect never finishes and begins the frame the plain way.
  gm->ResetShowEffect();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(gm->Frame(1000.0f));
  EXPECT_TRUE(gm->GetEffectLayer().HasEffect());
}

// The dispatch with the real sound service: music, then sounds, then the
// top screen, each with the frame's time.
class GameManagerDispatch : public soundtest::SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    writeTone("click.ogg", 0.24);
    ZQ::SingletonHolder<ZQ::HGENS::CMusic>() = new CJournalMusic(journal);
    // The sound service plays through the spy, which must stay alive until the service is
    // released; TearDown therefore releases it before SoundRun::TearDown.
    ZQ::SingletonHolder<ZQ::HGENS::CGameSound>() = new ZQ::HGENS::CGameSound(spy.get());
    gm = new CGameManager();
  }
  void TearDown() override {
    gm->Shutdown();
    gm.Reset();
    ZQ::ReleaseSingleton<ZQ::HGENS::CGameSound>();
    ZQ::ReleaseSingleton<ZQ::HGENS::CMusic>();
    SoundRun::TearDown();
  }

  Journal journal;
  THolder<CGameManager> gm;
};

TEST_F(GameManagerDispatch, MusicThenSoundsThenTheTopScreen) {
  gm->RegisterScreen("play", [&] {
    auto* screen = new CTestScreen(journal, 0xFF000000u);
    screen->onUpdate = [&](CTestScreen&) {
      // Counts the spy's play calls at the moment of the screen's update: 1 proves that the sound
      // service had its turn earlier in the frame.
      journal.push_back("sounds started: " + std::to_string(spy->callsOf("play").size()));
      return true;
    };
    return THolder<ZQ::IScreen>(screen);
  });
  gm->CreateScreen("play", "mod.play", {}, nullptr);
  ZQ::HGENS::CGameSound::GetInstance()->Play("click", 1, 0.0f, 0.0f, 0.0f, -1);
  journal.clear();
  // Cleared after Play, so a counted call can only have been made during Frame.
  spy->calls.clear();

  ASSERT_TRUE(gm->Frame(16.0f));
  EXPECT_EQ(journal, (Journal{"music", "play:Update 16", "sounds started: 1", "play:Render"}));
}

}  // namespace
