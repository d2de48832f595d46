// Focus loss pauses the music and every sound effect; focus gain resumes
// both. Driven by scripted focus events through the shell's callbacks and
// the services' singletons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/window.h"
#include "framework/core/game_properties.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/shell/frame.h"
#include "framework/shell/shell_state.h"
#include "tests/support/engine/game_sound_engine_spy.h"

namespace soundtest {
namespace {

using ZQ::HGENS::CGameSound;
using ZQ::HGENS::CMusic;

// What was playing when each focus callback returned: music, then effect.
std::vector<std::vector<bool>> g_seen;
HGE* g_engine = nullptr;

void Note() {
  const HCHANNEL music = CMusic::GetInstance()->GetChannel("theme");
  const std::vector<HCHANNEL> effects = CGameSound::GetInstance()->GetChannels("rain");
  g_seen.push_back({g_engine->Channel_IsPlaying(music),
                    !effects.empty() && g_engine->Channel_IsPlaying(effects[0])});
}

bool LostThenNote() {
  const bool result = ZQ::HGENS::FocusLostFunc();
  Note();
  return result;
}

bool GainThenNote() {
  const bool result = ZQ::HGENS::FocusGainFunc();
  Note();
  return result;
}

class MusicFocus : public SoundRun {
 protected:
  void TearDown() override {
    CMusic::ReleaseInstance();
    CGameSound::ReleaseInstance();
    SoundRun::TearDown();
  }
};

TEST_F(MusicFocus, FocusLossPausesMusicAndEffectsAndFocusGainResumesThem) {
  writeTone("theme.ogg", 0.5);
  writeTone("rain.ogg", 0.5, 330.0);
  ZQ::CGameProperties::GetInstance()->SetInt("MusicVolume", 50);
  ZQ::CGameProperties::GetInstance()->SetInt("SoundVolume", 50);
  // No colour-depth change, so the focus gain offers no restart.
  ZQ::HGENS::Shell().desktopColorDepth = engine::DesktopColorDepth();
  g_engine = real();
  g_seen.clear();
  real()->System_SetStateFunc(HGE_FOCUSLOSTFUNC, LostThenNote);
  real()->System_SetStateFunc(HGE_FOCUSGAINFUNC, GainThenNote);
  ASSERT_TRUE(engineScript("3 focus lost\n6 focus gain\n"));

  CMusic::GetInstance()->Play("theme", false, 0.0f);
  CGameSound::GetInstance()->Play("rain", -1, 0.0f, 0.0f, 0.0f, -1);
  runFrames(10, [&] {
    CMusic::GetInstance()->Update(kStepMs);
    CGameSound::GetInstance()->Update(kStepMs);
  });

  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0], (std::vector<bool>{false, false}));
  EXPECT_EQ(g_seen[1], (std::vector<bool>{true, true}));
  // The paused effect was resumed, not started again.
  EXPECT_EQ(CGameSound::GetInstance()->GetChannels("rain").size(), 1u);
  EXPECT_TRUE(real()->Channel_IsPlaying(CGameSound::GetInstance()->GetChannels("rain")[0]));
}

}  // namespace
}  // namespace soundtest
