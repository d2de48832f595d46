// The video player on files of the data tool's video writer: the texture and
// sprite it makes, decoding against its clock, the end of the file, the
// files it refuses and those it plays through, and its messages.
#include "game/screens/video_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/screens/video_fixture.h"

namespace videotest {
namespace {

using tools::VideoDamage;

constexpr char kSound[] = "movie_sound";

class VideoPlayerTest : public VideoScreensTest {
 protected:
  void SetUp() override {
    VideoScreensTest::SetUp();
    WriteSound(kSound);
  }

  // The log lines since the last call that come from the player.
  Lines VideoMessages() {
    Lines found;
    const std::string text = engine.logText();
    for (size_t at = text.find("VIDEO", m_logRead); at != std::string::npos;
         at = text.find("VIDEO", at + 1)) {
      found.push_back(text.substr(at, text.find('\n', at) - at + 1));
    }
    m_logRead = text.size();
    return found;
  }

  // The texture's pixel, read back from the engine.
  uint32_t Pixel(const CFVideoPlayer& player, int x, int y) {
    HGE* hge = engine.hge();
    const DWORD* pixels = hge->Texture_Lock(player.GetTexture(), true, 0, 0, 0, 0);
    if (!pixels) return 0xDEADBEEF;
    const uint32_t pixel = pixels[static_cast<size_t>(y) * player.GetTextureWidth() + x];
    hge->Texture_Unlock(player.GetTexture());
    return pixel;
  }
  // The grey of a pixel (its green channel).
  int Grey(const CFVideoPlayer& player, int x, int y) {
    return static_cast<int>((Pixel(player, x, y) >> 8) & 0xFF);
  }

 private:
  size_t m_logRead = 0;
};

TEST_F(VideoPlayerTest, APowerOfTwoTextureHoldsTheFrameThatTheSpriteDrawsCentred) {
  WriteVideo("Movie.ogv", Frames(320, 240, 10));
  const CFVideoPlayerHolder player(new CFVideoPlayer());
  // Names are found whatever their case, as every game file.
  ASSERT_TRUE(player->Open("movie.OGV", kSound, 60));
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetTextureWidth(), 512);
  EXPECT_EQ(player->GetTextureHeight(), 256);
  EXPECT_EQ(engine.hge()->Texture_GetWidth(player->GetTexture(), false), 512);
  ASSERT_TRUE(player->GetSprite());
  EXPECT_EQ(player->GetSprite()->GetWidth(), 320.0f);
  EXPECT_EQ(player->GetSprite()->GetHeight(), 240.0f);
  EXPECT_EQ(SoundCount(kSound), 1);

  // Only IBase and IDrawable are answered.
  for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 13}) {
    void* answer = nullptr;
    EXPECT_EQ(player->QueryInterface(id, &answer), id == IID_IBase || id == IID_IDrawable) << id;
    if (answer) player->Release();
  }

  // A step of 0 decodes nothing; the first positive one decodes frame 0.
  player->Update(0.0f);
  EXPECT_EQ(player->GetDecodedTime(), 0.0);
  EXPECT_EQ(Pixel(*player, 0, 0), 0u);
  player->Update(1.0f);
  EXPECT_NEAR(player->GetDecodedTime(), 0.04, 1e-9);
  EXPECT_NEAR(Grey(*player, 0, 0), GreyOfFrame(0), 3);
  EXPECT_NEAR(Grey(*player, 319, 239), GreyOfFrame(0), 3);
  // Right of and below the frame the texture stays as it was made.
  EXPECT_EQ(Pixel(*player, 320, 0), 0u);
  EXPECT_EQ(Pixel(*player, 0, 240), 0u);

  // The rectangle starts at the position; the picture is centred on it.
  player->SetPosition(400.0f, 300.0f);
  player->UpdateRect();
  EXPECT_EQ(player->GetBoundingRect(), (CRect{400, 300, 720, 540}));
  player->SetScale({1.5f, 2.0f});
  engine::headless::Recorder::instance().clear();
  ASSERT_TRUE(engine.hge()->Gfx_BeginScene(0));
  player->Render();
  player->SetVisible(false);
  player->Render();
  engine.hge()->Gfx_EndScene();
  const std::vector<hgeQuad> quads = QuadsFrom(0, "movie.OGV");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].v[0].x, 400.0f - 240.0f);
  EXPECT_FLOAT_EQ(quads[0].v[0].y, 300.0f - 240.0f);
  EXPECT_FLOAT_EQ(quads[0].v[2].x, 400.0f + 240.0f);
  EXPECT_FLOAT_EQ(quads[0].v[2].y, 300.0f + 240.0f);
  EXPECT_NEAR(quads[0].v[2].tx, 320.0f / 512.0f, 1e-6);
  EXPECT_NEAR(quads[0].v[2].ty, 240.0f / 256.0f, 1e-6);
}

TEST_F(VideoPlayerTest, AtTheEndOfTheFileThePlayerClosesItselfAndFreesWhatItHeld) {
  WriteVideo("short.ogg", Frames(64, 48, 5));
  const CFVideoPlayerHolder player(new CFVideoPlayer());
  ASSERT_TRUE(player->Open("short.ogg", kSound, 60));
  const HTEXTURE texture = player->GetTexture();
  // One frame of 40 ms each update.
  for (int k = 0; k < 5; ++k) {
    player->Update(40.0f);
    ASSERT_TRUE(player->IsPlaying()) << k;
    EXPECT_NEAR(Grey(*player, 10, 10), GreyOfFrame(k), 3) << k;
  }
  EXPECT_EQ(SoundCount(kSound), 1);
  // The next update finds no more data.
  player->Update(40.0f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->GetTexture(), 0u);
  EXPECT_EQ(engine.hge()->Texture_GetWidth(texture, false), 0);
  EXPECT_FALSE(player->GetSprite());
  EXPECT_EQ(SoundCount(kSound), 0);
  engine::headless::Recorder::instance().clear();
  player->SetScale({1.0f, 1.0f});
  ASSERT_TRUE(engine.hge()->Gfx_BeginScene(0));
  player->Render();
  engine.hge()->Gfx_EndScene();
  EXPECT_TRUE(engine::headless::Recorder::instance().callsOf("Quad").empty());
  player->Update(40.0f);
  player->Close();
  EXPECT_TRUE(VideoMessages().empty());
}

TEST_F(VideoPlayerTest, BrokenFilesAreRefusedWithTheirMessageAndTheNextFilePlays) {
  const std::string openError = CFVideoPlayer::kOpenError;
  const std::string headerError = CFVideoPlayer::kHeaderError;
  WriteVideo("good.ogg", Frames(32, 32, 3));
  struct Case {
    const char* name;
    VideoDamage damage;
    std::string message;
  };
  const Case cases[] = {
      {"empty", VideoDamage::kEmpty, headerError},
      {"no bos first", VideoDamage::kFirstPageNotBos, headerError},
      {"no theora", VideoDamage::kNoTheora, headerError},
      {"cut", VideoDamage::kCutAfterSecondHeader, headerError},
  };
  const CFVideoPlayerHolder player(new CFVideoPlayer());
  VideoMessages();
  EXPECT_FALSE(player->Open("missing.ogg", kSound, 60));
  EXPECT_EQ(VideoMessages(), Lines{openError});
  for (const Case& c : cases) {
    tools::VideoDescription video = Frames(32, 32, 3);
    video.toneHz = 440.0;
    video.damage = c.damage;
    WriteVideo(std::string(c.name) + ".ogg", video);
    EXPECT_FALSE(player->Open(std::string(c.name) + ".ogg", kSound, 60)) << c.name;
    EXPECT_FALSE(player->IsPlaying()) << c.name;
    EXPECT_EQ(player->GetTexture(), 0u) << c.name;
    EXPECT_EQ(SoundCount(kSound), 0) << c.name;
    EXPECT_EQ(VideoMessages(), Lines{c.message}) << c.name;
  }
  // A frame for which the engine has no texture.
  WriteVideo("wide.ogg", Frames(16400, 16, 1));
  EXPECT_FALSE(player->Open("wide.ogg", kSound, 60));
  EXPECT_EQ(VideoMessages(), Lines{headerError});
  // A sound-only link before a video link: the video stream is not among the
  // first beginning-of-stream pages, so none is looked for further on.
  tools::VideoDescription soundOnly = Frames(32, 32, 3);
  soundOnly.toneHz = 440.0;
  soundOnly.damage = VideoDamage::kNoTheora;
  std::string chained, error;
  ASSERT_TRUE(tools::EncodeTheora(soundOnly, chained, error));
  chained += data.read("good.ogg");
  ASSERT_TRUE(data.write("chained.ogg", chained));
  EXPECT_FALSE(player->Open("chained.ogg", kSound, 60));
  EXPECT_EQ(VideoMessages(), Lines{headerError});

  // Closed and reusable: the good file plays.
  ASSERT_TRUE(player->Open("good.ogg", kSound, 60));
  player->Update(40.0f);
  EXPECT_NEAR(Grey(*player, 0, 0), GreyOfFrame(0), 3);
  EXPECT_EQ(SoundCount(kSound), 1);
  EXPECT_TRUE(VideoMessages().empty());
}

// The frames a player shows when updated by `dt` until it closes: the decoded
// end time after each update.
std::vector<double> PlayThrough(CFVideoPlayer& player, float dt, int limit = 1000) {
  std::vector<double> decoded;
  while (player.IsPlaying() && static_cast<int>(decoded.size()) < limit) {
    player.Update(dt);
    decoded.push_back(player.IsPlaying() ? player.GetDecodedTime() : -1.0);
  }
  return decoded;
}

TEST_F(VideoPlayerTest, OtherStreamsAndALostPageArePassedOver) {
  struct Case {
    const char* name;
    VideoDamage damage;
    double tone;
    int frames;  // the frames that decode
  };
  const Case cases[] = {
      {"sound beside", VideoDamage::kNone, 440.0, 12},
      {"sound first", VideoDamage::kVorbisFirst, 440.0, 12},
      {"page missing", VideoDamage::kPageMissing, 0.0, 11},
  };
  for (const Case& c : cases) {
    tools::VideoDescription video = Frames(32, 32, 12);
    video.toneHz = c.tone;
    video.damage = c.damage;
    WriteVideo("video.ogg", video);
    const CFVideoPlayerHolder player(new CFVideoPlayer());
    ASSERT_TRUE(player->Open("video.ogg", kSound, 60)) << c.name;
    const std::vector<double> decoded = PlayThrough(*player, 40.0f);
    // A frame an update, the update after the last frame closes the player.
    // Where a page is missing, the update that meets the hole decodes the
    // frame after it: frame 6 is never seen, frame 7 stays for two updates.
    ASSERT_EQ(decoded.size(), 13u) << c.name;
    EXPECT_EQ(decoded.back(), -1.0) << c.name;
    const int hole = c.frames < 12 ? 6 : -1;
    for (int k = 0; k < 12; ++k) {
      const double expected = 0.04 * (k == hole ? k + 2 : k + 1);
      EXPECT_NEAR(decoded[static_cast<size_t>(k)], expected, 1e-9) << c.name << " " << k;
    }
  }
  EXPECT_TRUE(VideoMessages().empty());
}

TEST_F(VideoPlayerTest, ThePictureFollowsTheClockAtAnyStep) {
  constexpr int kCount = 50;  // 2 s at 25 frames a second
  constexpr double kFrame = 0.04;
  WriteVideo("clock.ogg", Frames(32, 32, kCount));
  struct Case {
    float frames;  // the step in frame durations
    int packetsAtMost;
  };
  // At the video's own rate the float clock may run a little ahead of a
  // frame's end, and the next frame is taken with it.
  const Case cases[] = {{0.5f, 1}, {1.0f, 2}, {1.5f, 2}, {3.0f, 3}};
  for (const Case& c : cases) {
    const CFVideoPlayerHolder player(new CFVideoPlayer());
    ASSERT_TRUE(player->Open("clock.ogg", kSound, 60));
    const float dt = c.frames * static_cast<float>(kFrame) * 1000.0f;
    double previous = 0.0;
    int updates = 0;
    while (player->IsPlaying() && updates < 1000) {
      player->Update(dt);
      ++updates;
      EXPECT_GE(player->GetPostProcessingLevel(), 0);
      EXPECT_LE(player->GetPostProcessingLevel(), player->GetMaxPostProcessingLevel());
      if (!player->IsPlaying()) break;
      const double decoded = player->GetDecodedTime();
      const int packets = static_cast<int>(std::lround((decoded - previous) / kFrame));
      EXPECT_LE(packets, c.packetsAtMost) << c.frames << " update " << updates;
      previous = decoded;
      // The frame converted last is the one the clock is in, or the next.
      const double clock = player->GetClock();
      EXPECT_GE(player->GetLastShown() + 1e-4, clock) << c.frames << " update " << updates;
      EXPECT_LE(player->GetLastShown(), clock + kFrame + 1e-4) << c.frames << " update " << updates;
      const int shown = static_cast<int>(std::lround(player->GetLastShown() / kFrame)) - 1;
      EXPECT_NEAR(Grey(*player, 5, 5), GreyOfFrame(shown), 3) << c.frames << " update " << updates;
    }
    // It ends in the first update past the video's length, or the next one.
    const double length = kCount * kFrame;
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_GE(updates * dt / 1000.0, length - 1e-4) << c.frames;
    EXPECT_LE((updates - 1) * dt / 1000.0, length + 1e-4) << c.frames;
  }
}

TEST_F(VideoPlayerTest, ACallerFarTooSlowStillSeesThePictureMove) {
  WriteVideo("clock.ogg", Frames(32, 32, 50));
  const CFVideoPlayerHolder player(new CFVideoPlayer());
  ASSERT_TRUE(player->Open("clock.ogg", kSound, 60));
  // Six frames pass in each update; four packets are decoded and the last
  // one is shown.
  for (int update = 1; update <= 5; ++update) {
    player->Update(240.0f);
    EXPECT_NEAR(player->GetLastShown(), 0.04 * 4 * update, 1e-6) << update;
    EXPECT_NEAR(Grey(*player, 5, 5), GreyOfFrame(4 * update - 1), 3) << update;
  }
}

// A decoder that hands out no picture after the first.
class PictureFailingPlayer : public CFVideoPlayer {
 protected:
  bool TakePicture(platform::ogg_theora::Picture& picture) override {
    return ++m_taken == 1 && CFVideoPlayer::TakePicture(picture);
  }

 private:
  int m_taken = 0;
};

TEST_F(VideoPlayerTest, AFrameWithoutAPictureKeepsThePreviousOne) {
  WriteVideo("video.ogg", Frames(32, 32, 3));
  const CFVideoPlayerHolder player(new PictureFailingPlayer());
  ASSERT_TRUE(player->Open("video.ogg", kSound, 60));
  VideoMessages();
  player->Update(40.0f);
  EXPECT_TRUE(VideoMessages().empty());
  player->Update(40.0f);
  EXPECT_EQ(VideoMessages(), Lines{CFVideoPlayer::kPictureError});
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(Grey(*player, 0, 0), GreyOfFrame(0), 3);
}

}  // namespace
}  // namespace videotest
