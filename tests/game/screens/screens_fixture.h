// The set-up of the game screens' tests, for every screen of game/screens:
//
// - the headless engine, the real resource registry with layouts built in
//   code (playtest::LayoutTest: DefineAt, DefineSpriteAt, AddText, AddHost),
//   the real game manager and a fixed step (kStepMs, exact in float);
// - layouts whose parts are logged when played (DefineLayout), with buttons
//   bound by the framework's naming (AddButton) and text objects;
// - recording stubs for the screens a test does not build (UseStub): they
//   journal their creation and destruction and close on cue (CloseStub);
//   the tutorial stub records and pops its front message as the real one;
// - the application's rule for a finished "back" with no flow step: the top
//   screen is destroyed (as CApplication::OnScreenFinished does); and flow
//   steps that open an overlay when a screen finishes with a command
//   (OpenOnFinish: "pause" opens "PauseScreen") or show the next screen
//   (ShowOnFinish: "ok" leads to "MainMenuScreen");
// - a per-frame log of the commands screens publish ("<frame> <screen>
//   <command>") and of the logged layouts' parts played ("<frame> <layout>
//   <part>");
// - scripted input through the engine, dispatched as the shell's frame
//   function does (first press sets the key's flag, every down event,
//   repeats included, fires the key set's key-down list), then one
//   CGameManager::Frame: music, sounds, the top screen, drawing;
// - focus loss and gain as the shell handles them ("<n> focus lost");
// - the sound service over the engine spy (UseSounds), the object library
//   and level data through the data tool's writers, a fresh current player
//   and an empty tutorial queue; the sounds started, by name and frame
//   (Sounds), and the settings saves (AllowSaves: the profile part written
//   on each save, counted in `saves`).
//
//   class MyScreenTest : public screenstest::ScreensTest {};
//   TEST_F(MyScreenTest, Something) {
//     Register("TutorialScreen", &CTutorialScreen::Create);
//     UseStub("PauseScreen");
//     Layout& layout = DefineLayout("Tutorial.tutorial_none");
//     AddButton(layout, "ok", {300, 400, 100, 40});
//     Open("TutorialScreen", "Tutorial.tutorial_none");
//     Run("3 keydown 0x0D\n", 6);  // frames counted from this run's first
//     EXPECT_THAT(Commands(), ElementsAre("3 TutorialScreen back"));
//   }
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/window.h"
#include "framework/core/animation/animation_object.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/game_properties.h"
#include "framework/core/singleton.h"
#include "framework/core/start_settings.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/text_table.h"
#include "framework/services/screens/menu_screen.h"
#include "framework/shell/frame.h"
#include "framework/shell/shell_state.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "game/core/flow/cheat.h"
#include "game/core/profiles.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "tests/game/core/layout_fixture.h"
#include "tests/support/engine/game_sound_engine_spy.h"
#include "tests/support/framework/event_handler.h"
#include "tests/support/game/game_data_fixtures.h"
#include "tests/support/ogg_writer.h"
#include "tools/lib/game_data_files.h"
#include "tools/writers/text_table_writer.h"

namespace screenstest {

using namespace ZQ;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// The fixed frame step, exact in float.
constexpr float kStepMs = 125.0f;
// The program's title: the settings file lands in its per-user folder.
constexpr char kTitle[] = "Trovella";
// Typed once, it switches the cheat mode on; a digit then becomes pending.
constexpr char16_t kCheatWord[] = u"plonkravestumbejoxy";
// The default parts of a layout: "_show" and "_hide" play for two frames
// of kStepMs and report their end in the third, "_idle" loops; "all" spans
// the three. A screen opened before a run is idle from the run's frame 4;
// a hide that starts in frame k finishes the screen in frame k + 3.
constexpr float kShowEnd = 250.0f;
constexpr float kIdleEnd = 500.0f;
constexpr float kHideEnd = 750.0f;

// What the fixture writes down, shared with the logged parts and stubs.
struct SLogs {
  long frame = 0;  // the engine frame being run; 0 before the first
  Lines commands;  // "<frame> <screen> <command>"
  Lines parts;     // "<frame> <layout> <part>"
  Lines stubs;     // "<frame> <screen> init <layout>", "<frame> <screen> destroyed"
  Lines sounds;    // "<frame> <sound>" for every sound effect started
};
inline SLogs& Logs() {
  static SLogs logs;
  return logs;
}

// A part that writes itself into the part log when it is played (playing
// reads its start; looking a part up does not).
class LoggedPart final : public INamedPart {
 public:
  LoggedPart(std::string owner, std::string name, float start, float end, int loops)
      : m_owner(std::move(owner)),
        m_name(std::move(name)),
        m_start(start),
        m_end(end),
        m_loops(loops) {}
  float GetStart() const override {
    Logs().parts.push_back(std::to_string(Logs().frame) + " " + m_owner + " " + m_name);
    return m_start;
  }
  float GetEnd() const override { return m_end; }
  int GetLoops() const override { return m_loops; }
  const char* GetName() const override { return m_name.c_str(); }

 private:
  std::string m_owner, m_name;
  float m_start, m_end;
  int m_loops;
};

// A layout (or any animation whose parts a test follows): logged parts and
// the objects of a plain animation data.
class Layout final : public IAnimationData {
 public:
  explicit Layout(const std::string& name)
      : objects(new HGENS::CAnimationData(name)), m_name(name), m_owner(name) {}

  THolder<IAnimation> CreateAnimation() override {
    THolder<IAnimation> animation(new CAnimationObject());
    animation->SetAnimationData(THolder<IAnimationData>(this));
    return animation;
  }
  const char* GetName() const override { return m_name.c_str(); }
  THolder<INamedPart> FindNamedPart(const char* name) const override {
    for (const auto& part : m_parts) {
      if (name && std::string(part->GetName()) == name) return part;
    }
    return {};
  }
  THolder<IObjectData> GetObjectData(int index) const override {
    return objects->GetObjectData(index);
  }
  int GetObjectDataCount() const override { return objects->GetObjectDataCount(); }

  Layout& Part(const std::string& name, float start, float end, int loops = 1) {
    m_parts.emplace_back(new LoggedPart(m_owner, name, start, end, loops));
    return *this;
  }
  // The name the parts added from here on log under (the data's own name
  // until then): data of one name in several modules told apart.
  Layout& LogAs(const std::string& owner) {
    m_owner = owner;
    return *this;
  }

  // Holds the objects; the fixture's helpers add to it.
  THolder<HGENS::CAnimationData> objects;

 private:
  std::string m_name;
  std::string m_owner;
  std::vector<THolder<INamedPart>> m_parts;
};

// Stands in for a screen under its name. It has no layout of its own (the
// layout it was given is only journaled) and closes through a flow exit
// with the command it was cued with.
class StubScreen : public HGENS::CMenuScreenAbstract {
 public:
  static THolder<IScreen> Create() { return THolder<IScreen>(new StubScreen()); }

  void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) override {
    Journal("init " + (layout.empty() ? std::string("(none)") : layout));
    CMenuScreenAbstract::Init("", scene, parameter);
  }
  bool UpdateIdle(const float& dt) override {
    if (!m_cue.empty()) {
      const std::string command = m_cue;
      m_cue.clear();
      if (GetName() == "TutorialScreen") PopTutorial();
      ExitWithCommand(command, HGENS::KC_FLOW_EXIT);
    }
    return CMenuScreenAbstract::UpdateIdle(dt);
  }
  void OnDestroyed() override {
    Journal("destroyed");
    // The tutorial screen drops what it did not show.
    if (GetName() == "TutorialScreen") g_TutorialQueue.clear();
    CMenuScreenAbstract::OnDestroyed();
  }

  // The command of the next idle update.
  void Cue(const std::string& command) { m_cue = command; }

 private:
  void Journal(const std::string& what) {
    Logs().stubs.push_back(std::to_string(Logs().frame) + " " + GetName() + " " + what);
  }
  static void PopTutorial() {
    if (g_TutorialQueue.empty()) return;
    GetCurrentPlayer().shownTutorials.push_back(g_TutorialQueue.front().key);
    g_TutorialQueue.pop_front();
  }

  std::string m_cue;
};

class ScreensTest : public playtest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    if (HasFatalFailure()) return;
    Logs() = SLogs();
    GetGameData() = CGameData();
    g_TutorialQueue.clear();
    GetCheat()->Reset();
    savedTitle_ = HGENS::g_Title;
    HGENS::g_Title = kTitle;
    properties = ZQ::CGameProperties::GetInstance();
    savedWidth_ = properties->ScreenWidth;
    savedHeight_ = properties->ScreenHeight;
    properties->ScreenWidth = 800;
    properties->ScreenHeight = 600;
    // The focus handling of the shell, without a colour-depth change.
    HGENS::Shell().desktopColorDepth = engine::DesktopColorDepth();
    engine.hge()->System_SetStateFunc(HGE_FOCUSLOSTFUNC, &HGENS::FocusLostFunc);
    engine.hge()->System_SetStateFunc(HGE_FOCUSGAINFUNC, &HGENS::FocusGainFunc);
    HGENS::FillVirtualKeyMap(keyMap_);
  }
  void TearDown() override {
    if (manager) {
      manager->DestroyAllScreens();
      RemoveHandlers();
      manager->Shutdown();
      manager.Reset();
    }
    if (spy) ReleaseSingleton<HGENS::CGameSound>();
    g_TutorialQueue.clear();
    GetCheat()->Reset();
    HGENS::g_Title = savedTitle_;
    GetGameData() = CGameData();
    properties->ScreenWidth = savedWidth_;
    properties->ScreenHeight = savedHeight_;
    properties.Reset();
    LayoutTest::TearDown();
  }

  // ---- screens ----

  // The game manager, made on first use (after UseSounds, so that it plays
  // through the spy), with the fixture's handlers.
  IGameManager& Manager() {
    if (!manager) {
      manager = HGENS::GetGameManager();
      commandHandler_.fn = [](THolder<IScreen> s) {
        Logs().commands.push_back(std::to_string(Logs().frame) + " " + s->GetName() + " " +
                                  s->GetExitCommand());
      };
      finishedHandler_.fn = [this](THolder<IScreen> s) {
        if (!s) return;
        const auto target = targets_.find(s->GetExitCommand());
        if (target != targets_.end()) {
          manager->DestroyAllScreens();
          manager->CreateScreen(target->second, "", {}, nullptr);
          return;
        }
        const auto overlay = overlays_.find(s->GetExitCommand());
        if (overlay != overlays_.end()) {
          manager->CreateScreenInScene(overlay->second.first, overlay->second.second, s->GetScene(),
                                       nullptr);
          return;
        }
        if (s->GetExitCommand() != "back" || !closeOnBack) return;
        if (const THolder<IScreen> top = manager->GetTopScreen()) {
          manager->DestroyScreen(top->GetName());
        }
      };
      AddDelegate(manager->GetScreenCommandEvent(), commandHandler_.Delegate());
      AddDelegate(manager->GetScreenFinishedEvent(), finishedHandler_.Delegate());
    }
    return *manager;
  }
  void Register(const std::string& name, const CScreenFactory& factory) {
    Manager().RegisterScreen(name, factory);
  }
  void UseStub(const std::string& name) { Register(name, &StubScreen::Create); }
  // The active stub of that name closes with `command` at its next idle
  // update.
  void CloseStub(const std::string& name, const std::string& command = "back") {
    StubScreen* stub = dynamic_cast<StubScreen*>(Manager().GetScreen(name).Get());
    ASSERT_NE(stub, nullptr) << "no stub " << name;
    stub->Cue(command);
  }
  // A flow step of the test: a screen that finishes with `command` gets the
  // overlay `screen` with `layout` in its scene, as the flow's overlay steps
  // open it.
  void OpenOnFinish(const std::string& command, const std::string& screen,
                    const std::string& layout = "") {
    Manager();
    overlays_[command] = {screen, layout};
  }
  // A flow step that leaves: a screen that finishes with `command` is
  // replaced by `screen` (every screen destroyed, the new one created; the
  // manager activates it).
  void ShowOnFinish(const std::string& command, const std::string& screen) {
    Manager();
    targets_[command] = screen;
  }
  // Opens a screen as the flow does: created, then activated as the top.
  void Open(const std::string& name, const std::string& layout, const char* parameter = nullptr) {
    Manager().CreateScreen(name, layout, {}, parameter);
    ASSERT_EQ(TopName(), name);
    Manager().GetTopScreen()->Activate();
  }
  // Opens a screen over another in that one's scene, as openers do.
  void OpenOver(const std::string& name, const std::string& layout) {
    const THolder<IScreen> top = Manager().GetTopScreen();
    ASSERT_TRUE(top);
    Manager().CreateScreenInScene(name, layout, top->GetScene(), nullptr);
  }
  THolder<IScreen> Screen(const std::string& name) { return Manager().GetScreen(name); }
  template <class S>
  S* ScreenAs(const std::string& name) {
    return dynamic_cast<S*>(Manager().GetScreen(name).Get());
  }
  std::string TopName() {
    const THolder<IScreen> top = Manager().GetTopScreen();
    return top ? top->GetName() : "(none)";
  }
  // Empties the three logs (the frame count goes on).
  static void ClearLogs() {
    Logs().commands.clear();
    Logs().parts.clear();
    Logs().stubs.clear();
    Logs().sounds.clear();
  }
  const Lines& Commands() const { return Logs().commands; }
  const Lines& Parts() const { return Logs().parts; }
  const Lines& Stubs() const { return Logs().stubs; }
  const Lines& Sounds() const { return Logs().sounds; }
  // How many times the sound effect was started.
  size_t CountSound(const std::string& name) const {
    size_t count = 0;
    for (const std::string& line : Logs().sounds) count += line.substr(line.find(' ') + 1) == name;
    return count;
  }
  // The parts played on one logged layout, "<frame> <part>".
  Lines PartsOf(const std::string& layout) const {
    Lines out;
    for (const std::string& line : Logs().parts) {
      std::istringstream words(line);
      std::string frame, owner, part;
      words >> frame >> owner >> part;
      if (owner == layout) out.push_back(frame + " " + part);
    }
    return out;
  }
  // The command lines without their frames, "<screen> <command>".
  Lines CommandsOnly() const {
    Lines out;
    for (const std::string& line : Logs().commands) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }

  // ---- layouts ----

  // A layout at "module.name" with the default parts, registered in the
  // resource registry (the module made when missing).
  Layout& DefineLayout(const std::string& path, bool defaultParts = true) {
    const size_t dot = path.find('.');
    const std::string moduleName = path.substr(0, dot);
    const std::string name = path.substr(dot + 1);
    THolder<HGENS::CAnimationModule> target = resource->FindModule(moduleName);
    if (!target) target = resource->CreateModule(moduleName);
    THolder<Layout> layout(new Layout(name));
    if (defaultParts) {
      layout->Part("_show", 0.0f, kShowEnd)
          .Part("_idle", kShowEnd, kIdleEnd, -1)
          .Part("_hide", kIdleEnd, kHideEnd)
          .Part("all", 0.0f, kHideEnd);
    }
    target->data.Set(name, THolder<IAnimationData>(layout.Get()));
    layouts_.push_back(layout);
    return *layout;
  }
  // A button of the menu item `item`: the layout's drawable "_item_" + item
  // hosting a visual "<module>.bt_<item>" of width x height whose top-left
  // corner stands at (x, y) on the screen (screens put their layout at the
  // screen centre), so its hit rectangle is x .. x + width, y .. y + height.
  void AddButton(Layout& layout, const std::string& module, const std::string& item, float x,
                 float y, int width = 100, int height = 40) {
    AddHosted(layout, "_item_" + item, module + ".bt_" + item, x, y, width, height);
  }
  // A drawable `object` of the layout hosting a new sprite animation `path`
  // of width x height with its top-left corner at (x, y) on the screen.
  THolder<HGENS::CAnimationData> AddHosted(Layout& layout, const std::string& object,
                                           const std::string& path, float x, float y, int width,
                                           int height) {
    THolder<HGENS::CAnimationData> visual = DefineSpriteAt(path, width, height);
    AddHost(*layout.objects, object, x - CentreX(), y - CentreY(), path);
    return visual;
  }
  float CentreX() const { return static_cast<float>(properties->ScreenWidth) * 0.5f; }
  float CentreY() const { return static_cast<float>(properties->ScreenHeight) * 0.5f; }
  // Text objects of the layout.
  void AddTexts(Layout& layout, const std::vector<std::string>& names) {
    for (const std::string& name : names) AddText(*layout.objects, name);
  }
  // The text a layout object of the screen shows; "(none)" without one.
  static std::string TextOf(const IAnimationPtr& animation, const std::string& object) {
    const char16_t* text = animation ? animation->GetText(object) : nullptr;
    if (!text) return "(none)";
    std::string narrow;
    for (const char16_t* p = text; *p; ++p) narrow += static_cast<char>(*p);
    return narrow;
  }
  // The animations of the screen's scene made from data of that name, in
  // the order they joined it.
  std::vector<IAnimationPtr> InScene(const std::string& screen, const std::string& name) {
    std::vector<IAnimationPtr> out;
    const THolder<IScreen> s = Screen(screen);
    const HGENS::CScene* sceneOf =
        s ? dynamic_cast<const HGENS::CScene*>(s->GetScene().Get()) : nullptr;
    if (!sceneOf) return out;
    for (const THolder<IAnimation>& animation : sceneOf->GetAnimations()) {
      if (animation->GetName() && name == animation->GetName()) out.emplace_back(animation);
    }
    return out;
  }
  std::string ScreenText(const std::string& screen, const std::string& object) {
    const THolder<IScreen> s = Screen(screen);
    return s ? TextOf(s->GetAnimation(), object) : "(no screen)";
  }

  // ---- frames and input ----

  // Runs `frames` engine frames with scripted input ("<n> keydown 0x0D",
  // "<n> keydown 0x0D repeat", "<n> keyup 0x1B", "<n> mouse x y",
  // "<n> button down 1", "<n> focus lost", ...), n counted from 1 at this
  // run's first frame. Each frame: the mouse, the input events dispatched
  // as the shell does, then CGameManager::Frame with kStepMs (the frame is
  // drawn). `each` runs after every frame with its number in the run. The
  // run ends early when no screen is left.
  void Run(const std::string& script, long frames, const std::function<void(long)>& each = {}) {
    Manager();
    const long base = engineFrames_;
    ASSERT_TRUE(engine.addScript(Shift(script, base)));
    HGE* hge = engine.hge();
    engine.start([&](long frame) {
      engineFrames_ = frame;
      Logs().frame = frame;
      float x = 0.0f, y = 0.0f;
      if (engine::GetCursorClientPos(x, y)) mouse->Set(x, y);
      hge->Input_GetChar();
      hgeInputEvent event{};
      while (hge->Input_GetEvent(&event)) {
        Dispatch(event);
        event = hgeInputEvent{};
      }
      if (spy) spy->frame = frame;
      const bool running = manager->Frame(dt);
      NameSounds(frame);
      if (each) each(frame - base);
      return !running || frame - base >= frames;
    });
  }
  void Frames(long count) { Run("", count); }
  // The cheat mode on (when it is off) and the digit pending, as typing
  // them would leave it.
  static void PendCheat(int digit) {
    if (!GetCheat()->IsActive()) {
      for (const char16_t* c = kCheatWord; *c; ++c) GetCheat()->OnChar(*c);
    }
    GetCheat()->OnChar(static_cast<char16_t>(u'0' + digit));
  }
  // "<frame>" of the n-th frame after `base` (a LastFrame() reading), as
  // the logs write it.
  static std::string At(long base, long n) { return std::to_string(base + n); }
  // The engine number of the last frame run, as the logs show it: the
  // n-th frame of the next run is LastFrame() + n.
  long LastFrame() const { return engineFrames_; }

  // ---- data ----

  // The sound service plays through the spy; each named sound is a short
  // tone in "Sound/". Before the first screen.
  void UseSounds(const std::vector<std::string>& sounds, double seconds = 0.5) {
    ASSERT_FALSE(manager) << "UseSounds before the game manager is made";
    for (const std::string& sound : sounds) {
      ASSERT_TRUE(data.write("Sound/" + sound + ".ogg",
                             testsupport::makeSineOgg(440.0, seconds, 1, 44100)));
    }
    soundNames_.insert(soundNames_.end(), sounds.begin(), sounds.end());
    spy = std::make_unique<soundtest::EngineSpy>(engine.hge());
    SingletonHolder<HGENS::CGameSound>() = new HGENS::CGameSound(spy.get());
  }
  // Saving the settings allowed (as after the program's load), each save
  // counted in `saves` and writing the profile part as the game does.
  void AllowSaves() {
    Manager();
    onSave_.fn = [this](THolder<IDataOutputStream> out) {
      ++saves;
      WriteProfilePart(*out);
    };
    AddDelegate(manager->GetSaveEvent(), onSave_.Delegate());
    manager->LoadSettings();  // no file yet: the defaults
    saves = 0;
  }
  static void LoadLibrary(const std::vector<CLibRecord>& records) {
    tools::ObjectLibraryFile file;
    file.records = records;
    ASSERT_TRUE(testsupport::LoadBytes(GetObjectLibrary(), tools::ObjectLibraryBytes(file)));
  }
  static void LoadLevels(const std::vector<CLevelRecord>& levels) {
    tools::LevelDataFile file;
    file.levels = levels;
    ASSERT_TRUE(testsupport::LoadBytes(GetLevelData(), tools::LevelDataBytes(file)));
  }
  // Entries appended to the program's one text table. A key keeps the text
  // it was first given, for the whole test program: give each test's texts
  // keys of their own.
  static void AddTableTexts(const std::vector<std::pair<std::string, std::u16string>>& texts) {
    tools::TextTableWriter writer;
    for (const auto& [key, text] : texts) writer.Add(key, text);
    HGENS::GetTextTable().LoadFromMemory(writer.Bytes().data(), writer.Bytes().size());
  }

  THolder<IGameManager> manager;
  THolder<CGameProperties> properties;
  std::unique_ptr<soundtest::EngineSpy> spy;
  float dt = kStepMs;
  // The application's handling of a finished "back"; a test may turn it off.
  bool closeOnBack = true;
  int saves = 0;

 private:
  // The script's frame numbers moved by `base`.
  static std::string Shift(const std::string& script, long base) {
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line)) {
      const size_t end = line.find(' ');
      if (line.empty() || end == std::string::npos) continue;
      out +=
          std::to_string(std::atol(line.substr(0, end).c_str()) + base) + line.substr(end) + "\n";
    }
    return out;
  }
  // As the shell's frame function: a first press sets the pressed flag, every
  // down event fires the key-down list, a release clears the flag.
  void Dispatch(const hgeInputEvent& event) {
    if (event.key < 0 || event.key > 255) return;
    const size_t code = static_cast<size_t>(event.key);
    const int key = keyMap_[code];
    if (event.type == INPUT_KEYDOWN || event.type == INPUT_MBUTTONDOWN) {
      if (!held_[code]) {
        held_[code] = true;
        keyset->SetPressed(key, true);
      }
      InvokeValueDelegates(keyset->KeyDownEvent, key);
    } else if (event.type == INPUT_KEYUP || event.type == INPUT_MBUTTONUP) {
      if (held_[code]) {
        held_[code] = false;
        keyset->SetPressed(key, false);
      }
      InvokeValueDelegates(keyset->KeyUpEvent, key);
    }
  }
  void RemoveHandlers() {
    RemoveDelegate(manager->GetScreenCommandEvent(), commandHandler_.Delegate());
    RemoveDelegate(manager->GetScreenFinishedEvent(), finishedHandler_.Delegate());
    RemoveDelegate(manager->GetSaveEvent(), onSave_.Delegate());
  }
  // The engine sees streams only; the service knows which of its names a
  // channel started in this frame plays.
  void NameSounds(long frame) {
    if (!spy) return;
    const THolder<HGENS::CGameSound> sound = HGENS::CGameSound::GetInstance();
    for (const soundtest::SoundCall& call : spy->callsOf("play")) {
      if (call.frame != frame) continue;
      for (const std::string& name : soundNames_) {
        const std::vector<HCHANNEL> channels = sound->GetChannels(name);
        if (std::find(channels.begin(), channels.end(), call.channel) != channels.end()) {
          Logs().sounds.push_back(std::to_string(frame) + " " + name);
        }
      }
    }
  }

  testsupport::Handler<THolder<IScreen>> commandHandler_;
  testsupport::Handler<THolder<IScreen>> finishedHandler_;
  testsupport::Handler<THolder<IDataOutputStream>> onSave_;
  std::vector<std::string> soundNames_;
  std::string savedTitle_;
  std::vector<THolder<Layout>> layouts_;
  std::map<std::string, std::pair<std::string, std::string>> overlays_;
  std::map<std::string, std::string> targets_;
  HGENS::CVirtualKeyMap keyMap_{};
  bool held_[256] = {};
  long engineFrames_ = 0;
  int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace screenstest
