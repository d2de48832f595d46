// The set-up of the video, intro and loading screens' tests: the play kit's layout fixture (the
// headless engine, a data folder made current, the resource registry with
// animations built in code) on an 800 x 600 screen, a fresh game data store,
// the game manager with screens created by name, and a frame runner that
// fires key presses as the frame function does before the manager's frame,
// keeping a per-frame log of the commands the screens issue; a screen that
// finishes is destroyed, as the flow replaces it. Videos and sounds are
// written into the data folder by the data tool's writers.
//
//   class MyTest : public videotest::VideoScreensTest {};
//   TEST_F(MyTest, Something) {
//     Register("LoadingScreen", &CLoadingScreen::Create);
//     DefineSpriteAt("loading.layout", 200, 100);
//     Open("LoadingScreen", "loading.layout");
//     RunFrames(60);
//     EXPECT_EQ(commands.front(), "52 LoadingScreen:new_player");
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/headless/recorder.h"
#include "framework/core/game_properties.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "game/core/data/game_data.h"
#include "tests/game/core/layout_fixture.h"
#include "tests/support/framework/event_handler.h"
#include "tests/support/ogg_writer.h"
#include "tools/writers/theora_writer.h"

namespace videotest {

using namespace ZQ;
using Lines = std::vector<std::string>;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The frame step of the screens' tests.
constexpr float kFrameMs = 20.0f;

// `count` frames at `fps`; frame k has luma 20 + 8 (k mod 25) and the given
// chroma, so a decoded picture tells roughly which frame it is.
inline tools::VideoDescription Frames(int width, int height, int count, uint32_t fps = 25,
                                      uint8_t cb = 128, uint8_t cr = 128) {
  tools::VideoDescription video;
  video.width = width;
  video.height = height;
  video.fpsNumerator = fps;
  for (int k = 0; k < count; ++k) {
    video.frames.push_back({static_cast<uint8_t>(20 + 8 * (k % 25)), cb, cr});
  }
  return video;
}

// The grey a decoded frame of Frames() shows, roughly (luma k, chroma 128).
inline int GreyOfFrame(int k) { return static_cast<int>(1.164f * (4 + 8 * (k % 25))); }

class VideoScreensTest : public playtest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    properties = HGENS::GetGameProperties();
    m_savedWidth = properties->ScreenWidth;
    m_savedHeight = properties->ScreenHeight;
    properties->ScreenWidth = kScreenWidth;
    properties->ScreenHeight = kScreenHeight;
    GetGameData() = CGameData();
    manager = HGENS::GetGameManager();
    m_commands.fn = [this](THolder<IScreen> screen) {
      commands.push_back(std::to_string(frame) + " " + screen->GetName() + ":" +
                         screen->GetExitCommand());
    };
    AddDelegate(manager->GetScreenCommandEvent(), m_commands.Delegate());
    // As the flow does when a screen has finished: it goes.
    m_finished.fn = [this](THolder<IScreen> screen) {
      commands.push_back(std::to_string(frame) + " " + screen->GetName() + " finished");
      manager->DestroyScreen(screen->GetName());
    };
    AddDelegate(manager->GetScreenFinishedEvent(), m_finished.Delegate());
    engine::headless::Recorder::instance().setFrame(frame);
  }
  void TearDown() override {
    manager->DestroyAllScreens();
    RemoveDelegate(manager->GetScreenCommandEvent(), m_commands.Delegate());
    RemoveDelegate(manager->GetScreenFinishedEvent(), m_finished.Delegate());
    manager->Shutdown();
    manager.Reset();
    GetGameData() = CGameData();
    properties->ScreenWidth = m_savedWidth;
    properties->ScreenHeight = m_savedHeight;
    properties.Reset();
    LayoutTest::TearDown();
  }

  // A file in the data folder.
  void WriteVideo(const std::string& name, const tools::VideoDescription& video) {
    std::string bytes, error;
    ASSERT_TRUE(tools::EncodeTheora(video, bytes, error)) << error;
    ASSERT_TRUE(data.write(name, bytes));
  }
  // "Sound/<name>.ogg", a short tone.
  void WriteSound(const std::string& name) {
    ASSERT_TRUE(
        data.write("Sound/" + name + ".ogg", testsupport::makeSineOgg(440.0, 0.2, 1, 22050)));
  }
  static int SoundCount(const std::string& name) {
    return HGENS::CGameSound::GetInstance()->GetInstanceCount(name);
  }

  void Register(const std::string& name, THolder<IScreen> (*create)()) {
    manager->RegisterScreen(name, create);
  }
  // As the flow shows a screen: created by name, then activated.
  void Open(const std::string& name, const std::string& layout = "") {
    manager->CreateScreen(name, layout, {}, nullptr);
    const THolder<IScreen> top = manager->GetTopScreen();
    ASSERT_TRUE(top) << name;
    top->Activate();
  }
  std::string TopName() {
    const THolder<IScreen> top = manager->GetTopScreen();
    return top ? top->GetName() : "(none)";
  }

  // One frame of kFrameMs: the presses of `keys` first (flag and key-down
  // event, as the frame function fires them), then music, sounds, the top
  // screen and its drawing. False once no screen is left.
  bool Frame(const std::vector<int>& keys = {}) {
    ++frame;
    engine::headless::Recorder::instance().setFrame(frame);
    const THolder<CKeyset> keys_ = HGENS::GetKeyset();
    for (const int key : keys) {
      keys_->SetPressed(key, true);
      InvokeValueDelegates(keys_->KeyDownEvent, key);
    }
    const bool running = manager->Frame(kFrameMs);
    for (const int key : keys) keys_->SetPressed(key, false);
    return running;
  }
  // Frames until `count` have run or no screen is left.
  void RunFrames(int count) {
    for (int i = 0; i < count && Frame(); ++i) {
    }
  }

  // The quads drawn in a frame from a texture of that source.
  static std::vector<hgeQuad> QuadsFrom(long inFrame, const std::string& source) {
    std::vector<hgeQuad> quads;
    for (const auto& call : engine::headless::Recorder::instance().callsOf("Quad")) {
      if (call.frame == inFrame && call.textureSource == source) quads.push_back(call.quad);
    }
    return quads;
  }

  THolder<CGameProperties> properties;
  THolder<IGameManager> manager;
  long frame = 0;
  // "<frame> <screen>:<command>" at every screen command, "<frame> <screen>
  // finished" when a screen has finished (it is destroyed then).
  Lines commands;

 private:
  testsupport::Handler<THolder<IScreen>> m_commands;
  testsupport::Handler<THolder<IScreen>> m_finished;
  int m_savedWidth = 0;
  int m_savedHeight = 0;
};

}  // namespace videotest
