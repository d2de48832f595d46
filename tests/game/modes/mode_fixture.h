// What the play modes' field tests share on top of a play-kit fixture: an
// 800 x 600 screen and a fresh game data store, the mode's sounds by name
// behind the sound engine spy, the game manager with the profile writer on
// its save event and a stand-in registered as "TutorialScreen", the cheat
// mode's pending number and the player read back from the saved settings.
//
//   class MyModeTest : public playtest::TModeTest<playtest::LayoutTest> {
//    protected:
//     MyModeTest() : TModeTest({"1 Drop 1", "8 Wrong drop"}) {}
//   };
//   // in each frame: spy->frame = ++frame; ...; UpdateSounds(dt);
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/core/start_settings.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/game_manager.h"
#include "game/core/data/checked_reading.h"
#include "game/core/data/game_data.h"
#include "game/core/data/profile_store.h"
#include "game/core/flow/cheat.h"
#include "game/core/profiles.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "tests/game/core/layout_fixture.h"
#include "tests/support/engine/game_sound_engine_spy.h"
#include "tests/support/framework/event_handler.h"
#include "tests/support/framework/null_screen.h"
#include "tests/support/ogg_writer.h"

namespace playtest {

constexpr int kModeScreenWidth = 800;
constexpr int kModeScreenHeight = 600;
// The window title, which names the per-user folder of the settings file.
constexpr char kModeTitle[] = "Trovella";
// Typed once, it switches the cheat mode on; a digit then becomes pending.
constexpr char16_t kCheatWord[] = u"plonkravestumbejoxy";
constexpr char kTutorialScreenName[] = "TutorialScreen";

inline std::string Narrow(const char16_t* text) {
  if (!text) return "(none)";
  std::string narrow;
  for (const char16_t* p = text; *p; ++p) narrow += static_cast<char>(*p);
  return narrow;
}

// Stands in for the tutorial screen: keeps the layout and scene it was
// opened with and does nothing else, so nothing is recorded as shown and the
// queue keeps what was queued.
class TutorialStub : public testsupport::NullScreen {
 public:
  struct Opening {
    std::string layout;
    IScene* scene;
  };
  static inline std::vector<Opening> openings;

  void Init(const std::string& layout, THolder<IScene> scene, const char*) override {
    openings.push_back({layout, scene.Get()});
  }
  const std::string& GetName() override { return m_name; }
  void SetName(const std::string& name) override { m_name = name; }

 private:
  std::string m_name;
};

template <class Base>
class TModeTest : public Base {
 protected:
  // The names of the sounds the mode plays; each becomes a short tone.
  explicit TModeTest(std::vector<std::string> sounds) : m_soundNames(std::move(sounds)) {}

  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    this->SetScreenSize(kModeScreenWidth, kModeScreenHeight);
    GetGameData() = CGameData();
    g_TutorialQueue.clear();
    GetCheat()->Reset();
    TutorialStub::openings.clear();

    for (const std::string& name : m_soundNames) {
      ASSERT_TRUE(this->data.write("Sound/" + name + ".ogg",
                                   testsupport::makeSineOgg(440.0, 0.1, 1, 22050)));
    }
    spy = std::make_unique<soundtest::EngineSpy>(this->engine.hge());
    SingletonHolder<HGENS::CGameSound>() = new HGENS::CGameSound(spy.get());
    sound = HGENS::CGameSound::GetInstance();

    m_savedTitle = HGENS::g_Title;
    HGENS::g_Title = kModeTitle;
    manager = HGENS::GetGameManager();
    manager->RegisterScreen(kTutorialScreenName,
                            [] { return THolder<IScreen>(new TutorialStub()); });
    onSave.fn = [this](THolder<IDataOutputStream> out) {
      ++saves;
      WriteProfilePart(*out);
    };
    AddDelegate(manager->GetSaveEvent(), onSave.Delegate());
    manager->LoadSettings();  // no file yet: saves are allowed from here on
  }
  // The derived fixture drops its field first: a field may still reach the
  // sound service as it goes.
  void TearDown() override {
    if (manager) {
      RemoveDelegate(manager->GetSaveEvent(), onSave.Delegate());
      manager->Shutdown();  // the screens, and the spy's sound service
      manager.Reset();
    }
    sound.Reset();
    HGENS::g_Title = m_savedTitle;
    g_TutorialQueue.clear();
    GetCheat()->Reset();
    GetGameData() = CGameData();
    Base::TearDown();
  }

  // The sound service's part of a frame (spy->frame set before): it runs
  // for dt, and the sounds it started are written down under the frame.
  void UpdateSounds(float dt) {
    sound->Update(dt);
    // The engine sees streams only; the service knows which of its names a
    // started channel plays.
    for (const soundtest::SoundCall& call : spy->callsOf("play")) {
      if (call.frame != spy->frame) continue;
      for (const std::string& name : m_soundNames) {
        const std::vector<HCHANNEL> channels = sound->GetChannels(name);
        if (std::find(channels.begin(), channels.end(), call.channel) != channels.end()) {
          m_played.push_back(std::to_string(spy->frame) + " " + name);
        }
      }
    }
  }
  // "<frame> <sound>" for every sound started so far.
  const std::vector<std::string>& Sounds() const { return m_played; }
  // The frames in which the sound started.
  std::vector<long> FramesOf(const std::string& name) const {
    std::vector<long> frames;
    for (const std::string& line : m_played) {
      const size_t blank = line.find(' ');
      if (line.substr(blank + 1) == name) frames.push_back(std::stol(line.substr(0, blank)));
    }
    return frames;
  }
  size_t CountSound(const std::string& name) const { return FramesOf(name).size(); }
  // The sounds started in one frame, in order.
  std::vector<std::string> SoundsIn(long frame) const {
    const std::string prefix = std::to_string(frame) + " ";
    std::vector<std::string> names;
    for (const std::string& line : m_played) {
      if (line.compare(0, prefix.size(), prefix) == 0) names.push_back(line.substr(prefix.size()));
    }
    return names;
  }

  // The cheat mode's pending number, as typing it would leave it.
  static void PendCheat(int digit) {
    if (!GetCheat()->IsActive()) {
      for (const char16_t* c = kCheatWord; *c; ++c) GetCheat()->OnChar(*c);
    }
    GetCheat()->OnChar(static_cast<char16_t>(u'0' + digit));
  }

  // The player the saved settings file holds, read with the game's reader
  // into a fresh store (the current one is replaced).
  CPlayerRecord& SavedPlayer() {
    const std::string bytes = this->engine.folder().read(std::string(kModeTitle) + "/Setting");
    constexpr size_t kFrameworkBytes = 16;
    EXPECT_GT(bytes.size(), kFrameworkBytes);
    GetGameData() = CGameData();
    CMemoryInputStream in(std::string_view(bytes).substr(std::min(bytes.size(), kFrameworkBytes)));
    EXPECT_EQ(ReadProfilePart(in), EProfilePartResult::Loaded);
    return GetCurrentPlayer();
  }

  std::unique_ptr<soundtest::EngineSpy> spy;
  THolder<HGENS::CGameSound> sound;
  THolder<IGameManager> manager;
  testsupport::Handler<THolder<IDataOutputStream>> onSave;
  int saves = 0;

 private:
  std::vector<std::string> m_soundNames;
  std::vector<std::string> m_played;
  std::string m_savedTitle;
};

}  // namespace playtest
