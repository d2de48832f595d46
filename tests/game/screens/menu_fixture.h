// The menus' tests on the screens' fixture, with what menus need besides:
//
// - players in the profile store, saved to the settings file of the
//   engine's own per-user folder through the game's profile handlers (as
//   the application hooks them), and that file read back;
// - the texts the menus show (one text per key for the whole program, so
//   every test gives a key the same text);
// - controls beyond buttons, bound to the layout by the framework's naming:
//   a name field whose font has a glyph for every character tried, a list
//   box with four rows, check boxes and sliders;
// - typing through the game manager's char-input event;
// - music over the engine spy, beside the sound effects (UseSoundsAndMusic).
#pragma once

#include <string>
#include <vector>

#include "framework/core/start_settings.h"
#include "framework/services/audio/music.h"
#include "framework/services/controls/check_box_control.h"
#include "framework/services/controls/edit_control.h"
#include "framework/services/controls/list_box_control.h"
#include "framework/services/controls/slider_control.h"
#include "framework/services/screens/menu_screen.h"
#include "game/core/profiles.h"
#include "tests/game/screens/screens_fixture.h"

namespace menutest {

using namespace screenstest;
using HGENS::CCheckBoxControl;
using HGENS::CEditControl;
using HGENS::CListBoxControl;
using HGENS::CSliderControl;
using Names = std::vector<std::u16string>;

// The texts of the menus' keys in every test of the program.
inline const std::vector<std::pair<std::string, std::u16string>>& MenuTexts() {
  static const std::vector<std::pair<std::string, std::u16string>> texts = {
      {"Welcome_player", u"Hello %s!"},
      {"Remove_player", u"Remove %s?"},
      {"warning", u"Taken"},
      {"money_lost", u"Money lost?"},
      {"sale_exit_confirm", u"Leave the sale?"},
  };
  return texts;
}

// A click on the control whose top-left corner is (x, y): the pointer 10
// pixels inside it in frame n, the left button down in n + 1, up in n + 2.
inline std::string Click(int frame, float x, float y) {
  const std::string at =
      std::to_string(static_cast<int>(x) + 10) + " " + std::to_string(static_cast<int>(y) + 10);
  return std::to_string(frame) + " mouse " + at + "\n" + std::to_string(frame + 1) +
         " button down 1\n" + std::to_string(frame + 2) + " button up 1\n";
}

class MenuTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    savedTitle_ = HGENS::g_Title;
    HGENS::g_Title = "Trovella";
    AddTableTexts(MenuTexts());
    engine.hge()->System_SetStateBool(HGE_WINDOWED, true);
  }
  void TearDown() override {
    if (manager) {
      RemoveDelegate(manager->GetSaveEvent(), onSave_.Delegate());
      RemoveDelegate(manager->GetLoadEvent(), onLoad_.Delegate());
    }
    ReleaseSingleton<HGENS::CMusic>();
    ScreensTest::TearDown();
    HGENS::g_Title = savedTitle_;
  }

  // ---- players ----

  // The store: the defaults record with `defaults`, then each named player
  // with the variables given, `current` current; written to the settings
  // file once, as a start leaves it.
  struct SPlayer {
    std::u16string name;
    std::vector<std::pair<int, float>> variables;
  };
  void Players(const std::vector<SPlayer>& players, const std::u16string& current) {
    HookProfiles();
    CProfileStore& store = GetGameData().GetProfileStore();
    store = CProfileStore();
    for (const SPlayer& player : players) {
      CPlayerRecord& record = store.players[player.name];
      record.name = player.name;
      for (const auto& [id, value] : player.variables) record.GetNumVar(id) = value;
    }
    store.currentPlayer = current;
    SaveSettingsNow();
  }
  Names PlayerNames() const {
    Names names;
    GetPlayerNames(names);
    return names;
  }
  static const std::u16string& Current() { return GetGameData().GetProfileStore().currentPlayer; }
  // The settings file as it stands; empty when there is none.
  std::string SettingFile() const { return engine.folder().read("Trovella/Setting"); }
  int saves = 0;

  // ---- controls ----

  // The name field "edit": 200 x 30 with its top-left corner at (x, y),
  // every character 10 pixels wide in its font.
  void AddNameField(Layout& layout, float x, float y) {
    THolder<HGENS::CAnimationData> visual = DefineAt("test.name_field");
    THolder<controltest::BoxData> face(new controltest::BoxData("_face", 200.0f, 30.0f));
    visual->AddObjectData(THolder<IObjectData>(face.Get()));
    THolder<controltest::FakeFont> font(new controltest::FakeFont());
    for (char16_t c = 0x20; c < 0x7F; ++c) font->widths[c] = 10;
    for (const char16_t c : std::u16string(u"\t\u00E9")) font->widths[c] = 10;
    THolder<controltest::BoxData> text(new controltest::BoxData("_text", 0.0f, 0.0f));
    text->text = true;
    text->font = THolder<IFont>(font.Get());
    visual->AddObjectData(THolder<IObjectData>(text.Get()));
    AddHost(*layout.objects, "_item_edit", x - CentreX(), y - CentreY(), "test.name_field");
  }
  // The list box "listbox": four rows of 200 x 20 from (x, y) down.
  void AddListBox(Layout& layout, float x, float y) {
    THolder<HGENS::CAnimationData> row = DefineAt("test.list_row");
    AddText(*row, "_text");
    THolder<HGENS::CAnimationData> visual = DefineAt("test.list_box");
    THolder<controltest::BoxData> face(new controltest::BoxData("_face", 200.0f, 80.0f));
    visual->AddObjectData(THolder<IObjectData>(face.Get()));
    for (int n = 1; n <= 4; ++n) {
      AddHost(*visual, "_text_" + std::to_string(n), 0.0f, 20.0f * static_cast<float>(n - 1),
              "test.list_row");
    }
    AddHost(*layout.objects, "_item_listbox", x - CentreX(), y - CentreY(), "test.list_box");
  }
  // A check box or a slider of the layout: a visual of its own at (x, y).
  void AddControl(Layout& layout, const std::string& name, float x, float y) {
    AddButton(layout, "test", name, x, y, 40, 20);
  }

  template <class C>
  C* ControlOf(const std::string& screen, const std::string& name) {
    const THolder<IScreen> s = Screen(screen);
    return s ? dynamic_cast<C*>(s->GetControl(name).Get()) : nullptr;
  }
  static void Type(const std::u16string& text) {
    for (const char16_t unit : text) HGENS::GetGameManager()->FireCharInput(unit);
  }

  // ---- sound ----

  // Sound effects and music through the engine spy; each name a short tone.
  // Before the first screen.
  void UseSoundsAndMusic(const std::vector<std::string>& sounds) {
    UseSounds(sounds, 2.0);
    if (HasFatalFailure()) return;
    SingletonHolder<HGENS::CMusic>() = new HGENS::CMusic(spy.get());
  }
  // The volume a channel was last given, at its start or since; -1 for none.
  int LastVolume(HCHANNEL channel) const {
    int volume = -1;
    for (const soundtest::SoundCall& call : spy->calls) {
      if (call.channel != channel) continue;
      if (call.op == "play" || call.op == "volume") volume = call.volume;
    }
    return volume;
  }

 private:
  void HookProfiles() {
    if (hooked_) return;
    hooked_ = true;
    onSave_.fn = [this](THolder<IDataOutputStream> out) {
      ++saves;
      WriteProfilePart(*out);
    };
    onLoad_.fn = [](THolder<IDataInputStream> in) { ReadProfilePart(*in); };
    AddDelegate(Manager().GetSaveEvent(), onSave_.Delegate());
    AddDelegate(Manager().GetLoadEvent(), onLoad_.Delegate());
    Manager().DefaultSettings();
  }

  testsupport::Handler<THolder<IDataOutputStream>> onSave_;
  testsupport::Handler<THolder<IDataInputStream>> onLoad_;
  bool hooked_ = false;
  std::string savedTitle_;
};

}  // namespace menutest
