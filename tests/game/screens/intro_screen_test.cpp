// The intro screen by name through the game manager: which video plays, the
// prompt and the key that cut the movie short, "ok" when the video is over,
// and the video stretched over the screen.
#include "game/screens/intro_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/screens/video_fixture.h"

namespace videotest {
namespace {

constexpr char kPublisher[] = "PublisherScreen";
constexpr char kNewspaper[] = "NewspaperScreen";

class IntroTest : public VideoScreensTest {
 protected:
  void SetUp() override {
    VideoScreensTest::SetUp();
    Register(kPublisher, &CIntroScreen::Create);
    Register(kNewspaper, &CIntroScreen::Create);
    DefineSpriteAt(CIntroScreen::kPromptAnimation, 100, 20);
    // Every run starts with the publisher's video.
    properties->Value(CIntroScreen::kSplashShownProperty) = u"";
    properties->SetInt(CIntroScreen::kVolumeProperty, 35);
    keyDelegates = HGENS::GetKeyset()->KeyDownEvent.Size();
  }
  void TearDown() override {
    properties->Value(CIntroScreen::kSplashShownProperty) = u"";
    VideoScreensTest::TearDown();
  }

  // Both videos, 1 s and 3 s long, with their sounds.
  void WriteVideos() {
    WriteVideo(CIntroScreen::kSplashVideo, Frames(320, 240, 25));
    WriteVideo(CIntroScreen::kMovie, Frames(400, 300, 75));
    WriteSound(CIntroScreen::kSplashSound);
    WriteSound(CIntroScreen::kMovieSound);
  }

  CIntroScreen* Intro() { return dynamic_cast<CIntroScreen*>(manager->GetTopScreen().Get()); }
  HGENS::CScene& TopScene() {
    return *dynamic_cast<HGENS::CScene*>(manager->GetTopScreen()->GetScene().Get());
  }
  // The prompts in the top screen's scene.
  size_t Prompts() {
    size_t count = 0;
    for (const auto& animation : TopScene().GetAnimations()) {
      count += animation->GetName() && std::string(animation->GetName()) == "bt_any_key" ? 1 : 0;
    }
    return count;
  }
  // Frames with `keys` pressed in each until the prompt is there; the
  // player's clock then (the idle time, in seconds), or -1 when it never
  // came.
  float RunUntilPrompt(const std::vector<int>& keys = {}) {
    for (int i = 0; i < 100; ++i) {
      Frame(keys);
      if (Prompts() > 0) return Intro()->GetPlayer()->GetClock();
    }
    return -1.0f;
  }
  // The top screen's end from frame `at`: "ok" in that frame and again in
  // the next, whose menu update starts the hide phase; without a layout it
  // finishes in the frame after.
  Lines Ending(long at) {
    const std::string name = TopName();
    return {std::to_string(at) + " " + name + ":ok", std::to_string(at + 1) + " " + name + ":ok",
            std::to_string(at + 2) + " " + name + " finished"};
  }

  size_t keyDelegates = 0;
};

TEST_F(IntroTest, ThePublisherVideoFirstThenTheMovieWhichAKeyCutsShortAsNewspaperScreen) {
  WriteVideos();

  // The first intro of the run: the publisher's video, which keys do not cut.
  Open(kPublisher);
  ASSERT_TRUE(Intro());
  EXPECT_EQ(properties->GetInt(CIntroScreen::kSplashShownProperty), 1);
  EXPECT_FALSE(Intro()->IsSkippable());
  EXPECT_TRUE(Intro()->GetPlayer()->IsPlaying());
  EXPECT_EQ(Intro()->GetPlayer()->GetFrameWidth(), 320);
  EXPECT_EQ(SoundCount(CIntroScreen::kSplashSound), 1);
  EXPECT_EQ(HGENS::GetKeyset()->KeyDownEvent.Size(), keyDelegates);
  long ended = 0;
  Lines expected;
  while (commands.empty() && frame < 200) {
    Frame({GK_SPACE, GK_LBUTTON});
    if (commands.empty()) {
      EXPECT_EQ(Prompts(), 0u);
    } else {
      ended = frame;
      expected = Ending(frame);
    }
  }
  // The video's second is over in the idle phase's 51st update.
  EXPECT_NEAR(ended, 52, 1);
  RunFrames(2);
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(SoundCount(CIntroScreen::kSplashSound), 0);
  EXPECT_EQ(TopName(), "(none)");

  // Every later intro plays the movie; under this name a key ends it.
  commands.clear();
  Open(kNewspaper);
  ASSERT_TRUE(Intro());
  EXPECT_TRUE(Intro()->IsSkippable());
  EXPECT_EQ(Intro()->GetPlayer()->GetFrameWidth(), 400);
  EXPECT_EQ(SoundCount(CIntroScreen::kMovieSound), 1);
  EXPECT_EQ(HGENS::GetKeyset()->KeyDownEvent.Size(), keyDelegates + 1);
  EXPECT_NEAR(RunUntilPrompt(), 1.0f, 0.001f);
  EXPECT_EQ(Prompts(), 1u);
  const auto prompt = TopScene().GetAnimations().back();
  EXPECT_EQ(prompt->GetPosition().x, 400.0f);
  EXPECT_EQ(prompt->GetPosition().y, 300.0f);
  Frame();
  EXPECT_TRUE(commands.empty());
  expected = Ending(frame + 1);
  Frame({GK_ENTER});
  EXPECT_FALSE(Intro() && Intro()->GetPlayer()->IsPlaying());
  EXPECT_EQ(SoundCount(CIntroScreen::kMovieSound), 0);
  RunFrames(2);
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(HGENS::GetKeyset()->KeyDownEvent.Size(), keyDelegates);

  // The movie under the publisher's name: the prompt, but keys do nothing.
  commands.clear();
  Open(kPublisher);
  EXPECT_TRUE(Intro()->IsSkippable());
  EXPECT_NEAR(RunUntilPrompt({GK_ESCAPE}), 1.0f, 0.001f);
  RunFrames(20);
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(Intro()->GetPlayer()->IsPlaying());
  EXPECT_EQ(Prompts(), 1u);
}

TEST_F(IntroTest, WithoutItsVideoTheScreenLeavesAtItsFirstIdleUpdate) {
  for (const char* name : {kPublisher, kNewspaper}) {
    commands.clear();
    Open(name);
    // The show phase passes to the idle phase in the first frame.
    const Lines expected = Ending(frame + 2);
    RunFrames(4);
    EXPECT_EQ(commands, expected);
  }
  EXPECT_NE(engine.logText().find(CFVideoPlayer::kOpenError), std::string::npos);
}

TEST_F(IntroTest, TheVideoIsStretchedOverTheScreenAxisByAxis) {
  struct Case {
    int videoWidth, videoHeight;
    int screenWidth, screenHeight;
    float scaleX, scaleY;
  };
  const Case cases[] = {
      {400, 300, 800, 600, 2.0f, 600.0f / 304.0f},  // coded as 400 x 304
      {320, 240, 640, 480, 2.0f, 2.0f},
      {640, 480, 800, 600, 1.25f, 1.25f},
      {400, 304, 800, 608, 2.0f, 2.0f},
  };
  WriteSound(CIntroScreen::kSplashSound);
  for (const Case& c : cases) {
    WriteVideo(CIntroScreen::kSplashVideo, Frames(c.videoWidth, c.videoHeight, 5));
    properties->Value(CIntroScreen::kSplashShownProperty) = u"";
    properties->ScreenWidth = c.screenWidth;
    properties->ScreenHeight = c.screenHeight;
    Open(kPublisher);
    const CFVideoPlayer& player = *Intro()->GetPlayer();
    EXPECT_EQ(player.GetScale().first, c.scaleX) << c.videoWidth << "x" << c.videoHeight;
    EXPECT_EQ(player.GetScale().second, c.scaleY) << c.videoWidth << "x" << c.videoHeight;
    EXPECT_EQ(player.GetLayer(), CIntroScreen::kVideoLayer);
    Frame();
    const std::vector<hgeQuad> quads = QuadsFrom(frame, CIntroScreen::kSplashVideo);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].v[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(quads[0].v[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(quads[0].v[2].x, static_cast<float>(c.screenWidth), 0.01f);
    EXPECT_NEAR(quads[0].v[2].y, static_cast<float>(c.screenHeight), 0.01f);
    manager->DestroyAllScreens();
  }
}

TEST_F(IntroTest, DestroyedWhilePlayingItStopsTheVideoAndLetsGoOfTheKeys) {
  WriteVideos();
  properties->SetInt(CIntroScreen::kSplashShownProperty, 1);
  Open(kNewspaper);
  RunFrames(5);
  ASSERT_TRUE(Intro()->GetPlayer()->IsPlaying());
  const CFVideoPlayerHolder player = Intro()->GetPlayer();
  manager->DestroyAllScreens();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->GetTexture(), 0u);
  EXPECT_EQ(SoundCount(CIntroScreen::kMovieSound), 0);
  EXPECT_EQ(HGENS::GetKeyset()->KeyDownEvent.Size(), keyDelegates);
  // A key now reaches no screen.
  InvokeValueDelegates(HGENS::GetKeyset()->KeyDownEvent, static_cast<int>(GK_SPACE));
}

}  // namespace
}  // namespace videotest
