// The music playlist against a music spy: which track plays and fades on a
// screen switch and as time passes, and that pauses never reach the music.
#include "game/core/flow/music_playlist.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/services/audio/music.h"

namespace {

// Records "Play <name> <fade ms>" and "Stop <name> <fade ms>".
class MusicSpy : public ZQ::IMusic {
 public:
  void ApplyVolume() override {}
  void Play(const std::string& name, bool fade, float fadeMs) override {
    Record("Play", name, fade, fadeMs);
  }
  void Resume(const std::string&) override {}
  void Stop(const std::string& name, bool fade, float fadeMs) override {
    Record("Stop", name, fade, fadeMs);
  }
  void Pause(const std::string&) override {}
  void Update(const float&) override {}

  // The calls since the last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;

 private:
  void Record(const char* what, const std::string& name, bool fade, float fadeMs) {
    calls.push_back(std::string(what) + " " + name + " " +
                    std::to_string(static_cast<int>(fadeMs)) + (fade ? "" : " (no fade)"));
  }
};

using Calls = std::vector<std::string>;

class PlaylistTest : public testing::Test {
 protected:
  // Advances by `totalMs` in steps of `stepMs`; the calls with the time
  // (since this call began) at which they happened.
  Calls Run(float totalMs, float stepMs = 100.0f) {
    Calls timed;
    for (float t = stepMs; t <= totalMs; t += stepMs) {
      playlist.Update(stepMs);
      for (const std::string& call : music.Take()) {
        timed.push_back(std::to_string(static_cast<int>(t)) + ": " + call);
      }
    }
    return timed;
  }

  MusicSpy music;
  CMusicPlaylist playlist{&music};
};

TEST_F(PlaylistTest, SwitchesFadeBetweenDifferentListsAndKeepEqualOnes) {
  playlist.FadeOut(2000.0f);  // no list yet
  playlist.OnScreenChanged("");
  EXPECT_EQ(music.Take(), Calls{});

  // Each list starts at its last entry, so the first switch plays the first.
  playlist.OnScreenChanged("MainMenuScreen");
  EXPECT_EQ(music.Take(), Calls{"Play floorplan 2000"});
  playlist.OnScreenChanged("MainMenuScreen");
  // Another screen with the same list: the music plays on.
  playlist.OnScreenChanged("ComicsScreen");
  EXPECT_EQ(music.Take(), Calls{});
  EXPECT_EQ(playlist.GetCurrentScreen(), "MainMenuScreen");

  // A screen without a list changes nothing.
  playlist.OnScreenChanged("PauseScreen");
  EXPECT_EQ(music.Take(), Calls{});
  EXPECT_EQ(playlist.GetCurrentScreen(), "MainMenuScreen");

  playlist.OnScreenChanged("SortScreen");
  EXPECT_EQ(music.Take(), (Calls{"Stop floorplan 2000", "Play sort_0 2000"}));

  // A single pause fades out quickly and plays nothing.
  playlist.OnScreenChanged("NewspaperScreen");
  EXPECT_EQ(music.Take(), Calls{"Stop sort_0 200"});
  playlist.OnScreenChanged("MiniScreen");
  EXPECT_EQ(music.Take(), Calls{"Play minig 2000"});  // nothing plays to stop
  EXPECT_EQ(playlist.GetCurrentScreen(), "MiniScreen");

  playlist.FadeOut(2000.0f);
  EXPECT_EQ(music.Take(), Calls{"Stop minig 2000"});
}

TEST_F(PlaylistTest, TracksFadeBeforeTheirEndAndPausesAreSilent) {
  playlist.OnScreenChanged("SortScreen");
  music.Take();
  // The fade-out starts about 2000 ms before "sort_0" ends at 335937 ms:
  // in the frame whose step reaches that moment and in the one before it.
  // The 5000 ms pause starts at 336000 ms and passes without a call.
  EXPECT_EQ(Run(342000.0f), (Calls{"333900: Stop sort_0 2000", "334000: Stop sort_0 2000",
                                   "341000: Play sort_1 2000"}));
}

TEST_F(PlaylistTest, ASingleTrackLoopsWithoutBeingStartedAgain) {
  playlist.OnScreenChanged("MiniScreen");
  EXPECT_EQ(music.Take(), Calls{"Play minig 2000"});
  EXPECT_EQ(Run(31200.0f), Calls{});
  EXPECT_FLOAT_EQ(playlist.GetElapsed(), 0.0f);  // restarted at 31200 ms
  Run(100.0f);
  EXPECT_FLOAT_EQ(playlist.GetElapsed(), 100.0f);
}

TEST_F(PlaylistTest, ReturningToAListGoesOnAfterTheEntryLeftSkippingAPause) {
  playlist.OnScreenChanged("SortScreen");
  playlist.OnScreenChanged("MainMenuScreen");
  music.Take();
  playlist.OnScreenChanged("SortScreen");
  // "sort_0" was playing; the pause after it is skipped.
  EXPECT_EQ(music.Take(), (Calls{"Stop floorplan 2000", "Play sort_1 2000"}));
  EXPECT_EQ(playlist.FindPlaylist("SortScreen")->index, 2);
  EXPECT_EQ(playlist.FindPlaylist("PauseScreen"), nullptr);
}

TEST_F(PlaylistTest, TheFloorPlanListAlternatesItsTwoTracks) {
  playlist.OnScreenChanged("TableScreen");
  music.Take();
  const Calls calls = Run(886400.0f, 50.0f);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "884300: Stop floorplan 2000");
  EXPECT_EQ(calls.back(), "886350: Play floorplan_1 2000");
  playlist.Reset();
  EXPECT_EQ(playlist.GetCurrentScreen(), "");
  EXPECT_EQ(playlist.FindPlaylist("TableScreen")->index, 1);
}

}  // namespace
