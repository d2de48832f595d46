// Shared set-up of the screen tests: the headless engine, layouts built in
// code behind the registry seam, the game manager's singleton, a cleared key
// set, and handlers that record what screens publish.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "framework/services/screens/screen_abstract.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/headless_engine.h"

namespace screentest {

using namespace ZQ;
using Journal = std::vector<std::string>;

// A handler of any event form, as a delegate over a std::function.
template <class... A>
struct Handler {
  std::function<void(A...)> fn;
  void Call(A... args) { fn(args...); }
  auto Delegate() { return CreateDelegate(this, &Handler::Call); }
};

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
    source.Add("test", THolder<IAnimationData>(MakeLayout("layout").Get()));
    commandHandler.fn = [this](THolder<IScreen> s) {
      commands.push_back(s->GetName() + ":" + s->GetExitCommand());
    };
    AddDelegate(manager->GetScreenCommandEvent(), commandHandler.Delegate());
  }
  void TearDown() override {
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

  // Frames through the manager, which updates only the top screen.
  void Frames(int count, float dt = 50.0f) {
    for (int i = 0; i < count; ++i) manager->UpdateTopScreen(dt);
  }

  testsupport::HeadlessEngine engine;
  animtest::FakeDataSource source;
  THolder<IGameManager> manager;
  THolder<CKeyset> keyset;
  THolder<CGameProperties> properties;
  Handler<THolder<IScreen>> commandHandler;
  Journal commands;  // "screen:exit command" at every command event
  std::vector<THolder<IScreen>> owned;  // made by a test, destroyed after it
};

}  // namespace screentest
