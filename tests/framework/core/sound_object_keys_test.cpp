// Sound objects of animations through the loopback device: the keys choose
// the sound and play, loop, pause or stop it on the animation's timeline,
// and the animation pauses, resumes and stops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/core/sound_object.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/engine/game_sound_engine_spy.h"
#include "tests/support/framework/drawable_resources_stub.h"

namespace soundtest {
namespace {

using namespace ZQ;
using animtest::AddKey;
using animtest::FakeAnimationData;
using HGENS::CSoundObject;

// The registry's sound lookup: a new stream of "Sound\\<number>", freed with
// the last holder.
class StreamSound : public ISnd {
 public:
  explicit StreamSound(HSTREAM stream) : m_stream(stream) {}
  ~StreamSound() override { CEngineRef()->Stream_Free(m_stream); }
  HSTREAM GetHandle() const override { return m_stream; }

 private:
  const HSTREAM m_stream;
};

class FileSounds : public testsupport::DrawableResourcesStub {
 public:
  THolder<ISnd> LoadSound(int number) override {
    asked.push_back(number);
    const std::string path = "Sound\\" + std::to_string(number);
    return THolder<ISnd>(new StreamSound(CEngineRef()->Stream_Load(path.c_str(), 0)));
  }
  std::vector<int> asked;
};

// Sound object data whose keys the tests fill; its objects use the spy.
class FakeSoundData : public ISoundObjectData {
 public:
  explicit FakeSoundData(HGE* engine) : m_engine(engine) {}

  THolder<IObjectAnimation> CreateObject() override {
    THolder<CSoundObject> object(new CSoundObject(m_engine));
    object->Init(THolder<IObjectData>(this));
    created = object.Get();
    return THolder<IObjectAnimation>(object.Get());
  }
  const std::string& GetName() const override { return m_name; }
  THolder<CIDResourceKeys> GetIDResourceTrack() const override { return sounds; }
  THolder<CActionSoundKeys> GetActionSoundTrack() const override { return commands; }
  THolder<CParamSoundKeys> GetParamSoundTrack() const override { return params; }

  THolder<CIDResourceKeys> sounds = CreateIDResourceTrack();
  THolder<CActionSoundKeys> commands = CreateActionSoundTrack();
  THolder<CParamSoundKeys> params{new CParamSoundKeys()};
  CSoundObject* created = nullptr;  // the last object made; owned by its animation

 private:
  HGE* m_engine;
  std::string m_name = "voice";
};

class SoundObject : public SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    writeTone("5", 0.24);  // ends inside the 16th frame after its start
    writeTone("6", 3.0, 330.0);
    CGameProperties::GetInstance()->SetInt("SoundVolume", 70);
    data = THolder<FakeSoundData>(new FakeSoundData(spy.get()));
  }
  void TearDown() override {
    if (animation) animation->Destroy();
    animation.Reset();
    data.Reset();
    SoundRun::TearDown();
  }

  void sound(int number, float span) { AddKey(data->sounds, number, span); }
  void command(int value, float span) { AddKey(data->commands, value, span); }

  // Builds the animation from the keys given so far and plays it.
  void start() {
    THolder<FakeAnimationData> animationData(new FakeAnimationData("voice_anim"));
    animationData->AddPart("all", 0.0f, 100000.0f).AddObject(THolder<IObjectData>(data.Get()));
    animation = animationData->CreateAnimation();
    ASSERT_TRUE(animation->Play("all", 1, false));
  }
  void frames(int count) {
    runFrames(count, [&] { animation->Update(kStepMs); });
  }
  std::vector<SoundCall> plays() const { return spy->callsOf("play"); }

  FileSounds sounds_;
  THolder<FakeSoundData> data;
  THolder<IAnimation> animation;
};

TEST_F(SoundObject, APlayKeyStartsTheSoundOnceAtTheSoundVolume) {
  for (const int volume : {70, 0}) {
    spy->calls.clear();
    CGameProperties::GetInstance()->SetInt("SoundVolume", volume);
    data = THolder<FakeSoundData>(new FakeSoundData(spy.get()));
    sound(5, 10000.0f);
    command(CSoundObject::Cmd_Play, 10000.0f);
    start();
    frames(40);  // past the sound's end, within the same keys
    ASSERT_EQ(plays().size(), 1u) << volume;
    EXPECT_FALSE(plays()[0].loop);
    EXPECT_EQ(plays()[0].volume, volume);
    EXPECT_EQ(plays()[0].frame, spy->frame - 39);
    animation->Destroy();
  }
}

TEST_F(SoundObject, ALoopKeyRestartsTheSoundWheneverItEndsUntilTheNextCommand) {
  sound(5, 100000.0f);
  command(CSoundObject::Cmd_Loop, 1000.0f);
  command(7, 100000.0f);  // no such command: nothing, and no more restarts
  start();
  frames(100);
  std::vector<long> started;
  for (const SoundCall& c : plays()) started.push_back(c.frame);
  // Frame 64 reaches 1000 ms and the next key.
  EXPECT_EQ(started, (std::vector<long>{1, 17, 33, 49}));
}

TEST_F(SoundObject, APlayKeyAfterAPauseKeyResumesTheSameChannel) {
  sound(6, 100000.0f);
  command(CSoundObject::Cmd_Play, 100.0f);
  command(CSoundObject::Cmd_Pause, 100.0f);
  command(CSoundObject::Cmd_Play, 100000.0f);
  start();
  frames(8);  // 125 ms: paused
  ASSERT_EQ(plays().size(), 1u);
  const HCHANNEL channel = plays()[0].channel;
  EXPECT_EQ(spy->callsOf("pause").size(), 1u);
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));
  frames(8);  // 250 ms
  EXPECT_EQ(plays().size(), 1u);
  ASSERT_EQ(spy->callsOf("resume").size(), 1u);
  EXPECT_EQ(spy->callsOf("resume")[0].channel, channel);
  EXPECT_TRUE(real()->Channel_IsPlaying(channel));
}

TEST_F(SoundObject, APlayKeyAfterAStopKeyStartsANewChannel) {
  sound(6, 100000.0f);
  command(CSoundObject::Cmd_Play, 100.0f);
  command(CSoundObject::Cmd_Stop, 100.0f);
  command(CSoundObject::Cmd_Play, 100000.0f);
  start();
  frames(16);
  const std::vector<SoundCall> started = plays();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_NE(started[0].channel, started[1].channel);
  EXPECT_FALSE(real()->Channel_IsPlaying(started[0].channel));
  EXPECT_TRUE(real()->Channel_IsPlaying(started[1].channel));
}

TEST_F(SoundObject, ANewSoundNumberStopsThePlayingSoundFirst) {
  sound(6, 100.0f);
  sound(5, 100000.0f);
  command(CSoundObject::Cmd_Play, 100.0f);
  command(CSoundObject::Cmd_Play, 100000.0f);
  start();
  frames(10);
  const std::vector<SoundCall> started = plays();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_NE(started[0].stream, started[1].stream);
  // The old channel was stopped, in the same frame, before the new start.
  const std::vector<SoundCall> stops = spy->callsOf("stop");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back().channel, started[0].channel);
  EXPECT_EQ(stops.back().frame, started[1].frame);
  EXPECT_FALSE(real()->Channel_IsPlaying(started[0].channel));
}

TEST_F(SoundObject, AMissingSoundLeavesTheObjectSilent) {
  sound(9, 100000.0f);
  command(CSoundObject::Cmd_Loop, 100000.0f);
  start();
  frames(5);
  EXPECT_TRUE(plays().empty());
  // Asked once; the registry's warning for the missing file is its own test's.
  EXPECT_EQ(sounds_.asked, std::vector<int>{9});
}

TEST_F(SoundObject, TheAnimationPausesResumesAndStopsItsSounds) {
  sound(5, 100000.0f);
  command(CSoundObject::Cmd_Loop, 100000.0f);
  start();
  frames(3);
  ASSERT_EQ(plays().size(), 1u);
  const HCHANNEL channel = plays()[0].channel;

  animation->PauseSounds();
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));
  animation->ResumeSounds();
  EXPECT_TRUE(real()->Channel_IsPlaying(channel));
  EXPECT_EQ(plays().size(), 1u);

  // Stopping shows the last frame: the sounds stop first, then the refresh
  // of that frame starts the looped sound once more.
  animation->Stop();
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));
  const size_t afterStop = plays().size();
  ASSERT_EQ(afterStop, 2u);
  // A stopped animation no longer updates its sounds: once that play has
  // ended, the loop key does not start it again.
  frames(40);
  EXPECT_EQ(plays().size(), afterStop);
  EXPECT_FALSE(real()->Channel_IsPlaying(plays().back().channel));

  // Playing again runs the loop key; showing a frame stops the sound first.
  ASSERT_TRUE(animation->Play("all", 1, false));
  frames(2);
  ASSERT_EQ(plays().size(), afterStop + 1);
  const HCHANNEL again = plays().back().channel;
  EXPECT_TRUE(real()->Channel_IsPlaying(again));
  animation->ShowFrame(500.0f);
  EXPECT_FALSE(real()->Channel_IsPlaying(again));
  bool stopped = false;
  for (const SoundCall& c : spy->callsOf("stop")) stopped = stopped || c.channel == again;
  EXPECT_TRUE(stopped);
}

TEST_F(SoundObject, ADetachedObjectDoesNothingAndLeavesItsChannelPlaying) {
  sound(6, 100000.0f);
  command(CSoundObject::Cmd_Play, 100000.0f);
  start();
  frames(2);
  const HCHANNEL channel = plays().at(0).channel;
  const THolder<CSoundObject> object(data->created);
  animation->Destroy();
  EXPECT_FALSE(object->GetAnimation());
  EXPECT_TRUE(object->Update(kStepMs));
  animation.Reset();
  EXPECT_TRUE(real()->Channel_IsPlaying(channel));
}

}  // namespace
}  // namespace soundtest
