// Shared set-up of the screen tests: the headless engine, layouts built in
// code behind the registry seam, the game manager's singleton, a cleared key
// set, and handlers that record what screens publish.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/window.h"
#include "framework/core/accessors.h"
#include "framework/core/animation/sprite.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/singleton.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/font.h"
#include "framework/services/resources/resource.h"
#include "framework/services/screens/screen_abstract.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/event_handler.h"
#include "tests/support/framework/null_font.h"
#include "tests/support/ogg_writer.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/png_writer.h"

namespace screentest {

using namespace ZQ;
using Journal = std::vector<std::string>;

using testsupport::Handler;

// A layout whose three phases last 100 ms each; "_idle" repeats without end.
inline THolder<animtest::FakeAnimationData> MakeLayout(const std::string& name) {
  THolder<animtest::FakeAnimationData> data(new animtest::FakeAnimationData(name));
  data->AddPart("_show", 0.0f, 100.0f, 1)
      .AddPart("_idle", 100.0f, 200.0f, 0)
      .AddPart("_hide", 200.0f, 300.0f, 1)
      .AddPart("all", 0.0f, 300.0f, 1);
  data->AddObject(THolder<IObjectData>(new animtest::FakeDrawableData("face")));
  return data;
}

// A data folder made the current directory for its lifetime.
class DataFolder {
 public:
  DataFolder() { EXPECT_TRUE(cwd_.enter(folder_.path())); }
  ~DataFolder() { EXPECT_TRUE(cwd_.leave()); }
  // A picture of that size in PNG form, whatever the extension says.
  void Picture(const std::string& name, int width, int height) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFF808080u);
    std::string png;
    ASSERT_TRUE(tools::EncodePng(pixels.data(), width, height, png));
    ASSERT_TRUE(folder_.write(name, png));
  }
  // "Sound/<name>.ogg": a short tone.
  void Sound(const std::string& name) {
    ASSERT_TRUE(
        folder_.write("Sound/" + name + ".ogg", testsupport::makeSineOgg(440.0, 0.2, 1, 22050)));
  }

 private:
  testsupport::TempDir folder_;
  testsupport::CurrentFolder cwd_;
};

// Every unit is 10 pixels wide, control characters have no glyph; a line
// ends at backslash and "n".
class FakeFont : public testsupport::NullFont {
 public:
  float GetLineWidth(const char16_t* text) const override {
    float width = 0.0f;
    for (const char16_t* p = text; p && *p && !(p[0] == u'\\' && p[1] == u'n'); ++p) {
      if (*p >= u' ') width += 10.0f;
    }
    return width;
  }
  float GetHeight() const override { return 20.0f; }
};

// A drawable data whose object has a fixed bounding rectangle.
class RectDrawableData : public animtest::FakeDrawableData {
 public:
  RectDrawableData(const std::string& name, CRect r) : FakeDrawableData(name), rect(r) {}
  THolder<IObjectAnimation> CreateObject() override {
    THolder<animtest::TestDrawable> object(new animtest::TestDrawable());
    object->Init(THolder<IObjectData>(this));
    object->rect = rect;
    return THolder<IObjectAnimation>(object.Get());
  }
  CRect rect;
};

// A drawable that also takes texts.
class TextDrawable : public animtest::TestDrawable, public ITextSprite {
 public:
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_ITextSprite) return Answer<ITextSprite>(result);
    return TestDrawable::QueryInterface(id, result);
  }
  const std::u16string& GetText() const override { return text; }
  void SetText(const std::u16string& t) override { text = t; }
  void SetTextW(const char16_t* t) override { text = t ? t : u""; }
  void SetNumber(int) override {}
  DWORD GetColor() override { return 0; }
  void SetColor(DWORD) override {}
  THolder<ITextDescrition> GetTextDescription() const override { return {}; }
  THolder<IFont> GetFont() const override { return font; }

  std::u16string text;
  THolder<IFont> font;
};

class TextDrawableData : public animtest::FakeDrawableData {
 public:
  explicit TextDrawableData(const std::string& name, THolder<IFont> f = {})
      : FakeDrawableData(name), font(std::move(f)) {}
  THolder<IObjectAnimation> CreateObject() override {
    THolder<TextDrawable> object(new TextDrawable());
    object->font = font;
    object->Init(THolder<IObjectData>(this));
    return THolder<IObjectAnimation>(static_cast<animtest::TestDrawable*>(object.Get()));
  }
  THolder<IFont> font;
};

// The visual of a button: its looks, a caption and a clickable rectangle.
inline THolder<animtest::FakeAnimationData> MakeButtonVisual(const std::string& name, CRect rect,
                                                             THolder<IFont> font = {}) {
  THolder<animtest::FakeAnimationData> data(new animtest::FakeAnimationData(name));
  for (const char* part : {"_up", "_over", "_leave", "_down", "_disabled", "_enabled"}) {
    data->AddPart(part, 0.0f, 50.0f, 1);
  }
  data->AddObject(THolder<IObjectData>(new RectDrawableData("_button_rect", rect)));
  data->AddObject(THolder<IObjectData>(new TextDrawableData("_text", font)));
  return data;
}

// The text of an element of an animation; "(none)" without a text sprite.
inline std::string TextOf(const IAnimationPtr& animation, const std::string& element) {
  const char16_t* text = animation ? animation->GetText(element) : nullptr;
  if (!text) return "(none)";
  std::string narrow;
  for (const char16_t* p = text; *p; ++p) narrow += static_cast<char>(*p);
  return narrow;
}

// Stands in for "confirm_screen": records its parameter and, in its first
// idle frame, ends with the answer it was given.
class DialogScreen : public HGENS::CScreenAbstract {
 public:
  static inline std::string answer = "yes";
  static inline Journal parameters;

  void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) override {
    parameters.push_back(parameter ? parameter : "(null)");
    CScreenAbstract::Init(layout, scene, parameter);
  }
  bool UpdateIdle(const float&) override {
    m_pendingCommand = m_exitCommand = answer;
    return false;
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    manager = HGENS::GetGameManager();
    keyset = HGENS::GetKeyset();
    for (auto& flag : keyset->Pressed) flag = 0;
    properties = HGENS::GetGameProperties();
    properties->ScreenWidth = 800;
    properties->ScreenHeight = 600;
    DialogScreen::parameters.clear();
    source.Add("test", THolder<IAnimationData>(MakeLayout("layout").Get()));
    commandHandler.fn = [this](THolder<IScreen> s) {
      commands.push_back(s->GetName() + ":" + s->GetExitCommand());
    };
    AddDelegate(manager->GetScreenCommandEvent(), commandHandler.Delegate());
  }
  void TearDown() override {
    if (resource && !hadResource) resource->Shutdown();
    resource.Reset();
    // A layout and its scene hold each other until the screen is destroyed.
    for (const auto& screen : owned) screen->Destroy();
    owned.clear();
    RemoveDelegate(manager->GetScreenCommandEvent(), commandHandler.Delegate());
    manager->Shutdown();
    manager.Reset();
  }

  // Registers a screen class under `name`; `made` sees every new one.
  template <class S>
  void Register(const std::string& name, std::function<void(S*)> made = {}) {
    manager->RegisterScreen(name, [made] {
      S* screen = new S();
      if (made) made(screen);
      return THolder<IScreen>(screen);
    });
  }

  void Press(int key) { keyset->SetPressed(key, true); }

  // A layout "test.<name>" with the three phases, a button "_item_" + b for
  // each entry (its visual "test.button_" + b with that rectangle), the
  // hint element and three phrase elements.
  void AddMenuLayout(const std::string& name,
                     const std::vector<std::pair<std::string, CRect>>& buttons,
                     const std::string& module = "test") {
    THolder<animtest::FakeAnimationData> layout = MakeLayout(name);
    for (const auto& [button, rect] : buttons) {
      source.Add("test",
                 THolder<IAnimationData>(MakeButtonVisual("button_" + button, rect, font).Get()));
      THolder<animtest::FakeDrawableData> item(new animtest::FakeDrawableData("_item_" + button));
      item->AddChild("test", "button_" + button);
      layout->AddObject(THolder<IObjectData>(item.Get()));
    }
    for (const char* text : {"_hint", "_phrase_1", "_phrase_2", "_phrase_3"}) {
      layout->AddObject(THolder<IObjectData>(new TextDrawableData(text)));
    }
    source.Add(module, THolder<IAnimationData>(layout.Get()));
  }

  // Sound files for the dialogs' hover and click sounds, in a data folder
  // made current; the resource system that loads them is kept from taking
  // over the layouts.
  void UseSounds() {
    data = std::make_unique<DataFolder>();
    data->Sound("mouse_over");
    data->Sound("click_menu");
    hadResource = static_cast<bool>(SingletonHolder<HGENS::CResource>());
    resource = HGENS::CResource::GetInstance();
    HGENS::SetAnimationDataSource(&source);
    HGENS::CGameSound::GetInstance()->StopAll();
  }
  int SoundCount(const std::string& name) {
    return HGENS::CGameSound::GetInstance()->GetInstanceCount(name);
  }

  class CharInputHook final : public hgeWindowHook {
   public:
    void onChar(char16_t unit) override { HGENS::GetGameManager()->FireCharInput(unit); }
  };

  // Runs engine frames with scripted input ("<frame> <event> <args>" lines,
  // frames counted from 1): each frame moves the mouse, turns key and
  // button events into game keys, lets typed text through and updates the
  // top screen with the fixed step. `each` runs after every frame.
  void Run(const std::string& script, long frames, const std::function<void(long)>& each = {}) {
    ASSERT_TRUE(engine.addScript(script));
    HGENS::CVirtualKeyMap map{};
    HGENS::FillVirtualKeyMap(map);
    HGE* hge = engine.hge();
    // Typed text reaches the game manager as the shell's window hook passes it.
    static CharInputHook hook;
    hge->System_SetWindowHook(&hook);
    engine.start([&](long frame) {
      float x = 0.0f, y = 0.0f;
      if (engine::GetCursorClientPos(x, y)) HGENS::GetMouse()->Set(x, y);
      hge->Input_GetChar();
      hgeInputEvent event{};
      while (hge->Input_GetEvent(&event)) {
        const int key = map[static_cast<size_t>(event.key & 0xFF)];
        const bool down = event.type == INPUT_KEYDOWN || event.type == INPUT_MBUTTONDOWN;
        const bool up = event.type == INPUT_KEYUP || event.type == INPUT_MBUTTONUP;
        if (down && !(event.flags & HGEINP_REPEAT)) keyset->SetPressed(key, true);
        if (up) keyset->SetPressed(key, false);
        event = hgeInputEvent{};
      }
      manager->UpdateTopScreen(static_cast<float>(hge->Timer_GetDelta() * 1000.0f));
      if (each) each(frame);
      return frame >= frames;
    });
  }

  // Frames through the manager, which updates only the top screen.
  void Frames(int count, float dt = 50.0f) {
    for (int i = 0; i < count; ++i) manager->UpdateTopScreen(dt);
  }

  testsupport::HeadlessEngine engine;
  animtest::FakeDataSource source;
  THolder<IFont> font{new FakeFont()};  // the font of every caption
  std::unique_ptr<DataFolder> data;
  THolder<HGENS::CResource> resource;
  bool hadResource = false;
  THolder<IGameManager> manager;
  THolder<CKeyset> keyset;
  THolder<CGameProperties> properties;
  Handler<THolder<IScreen>> commandHandler;
  Journal commands;                     // "screen:exit command" at every command event
  std::vector<THolder<IScreen>> owned;  // made by a test, destroyed after it
};

}  // namespace screentest
