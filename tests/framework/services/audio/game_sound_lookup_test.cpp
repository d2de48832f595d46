// How effects and music are found: "Sound\<name>.ogg" first, else the
// declared sound's numbered file "Sound\<number>", and stream 0 (with the
// resource system's warning naming the file that is missing) when neither
// exists.
#include <gtest/gtest.h>

#include <string>

#include "framework/services/resources/resource.h"
#include "tests/support/engine/game_sound_engine_spy.h"

namespace soundtest {
namespace {

using ZQ::THolder;
using ZQ::HGENS::CResource;
using ZQ::HGENS::CSnd;

class SoundLookup : public SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    resource = THolder<CResource>(new CResource());
    for (const char* name : {"ogg-only", "missing", "numbered"}) resource->AddSoundInfo(name);
    writeTone("ogg-only.ogg", 0.2);
    writeTone("2", 0.2);  // numbered files have no extension
    writeTone("3", 0.2);
  }

  size_t warnings(const std::string& path) const {
    const std::string text = log();
    const std::string line = "[W] SOUND " + path + " NOT FOUND";
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++count;
    return count;
  }

  THolder<CResource> resource;
};

TEST_F(SoundLookup, ByNameTakesTheOggFileFirstThenTheDeclaredNumber) {
  struct Case {
    const char* name;
    bool found;
    const char* warned;  // the numbered path warned about, or null
  };
  const Case cases[] = {
      {"ogg-only", true, nullptr},    // declared as 0, yet "Sound\0" is never tried
      {"numbered", true, nullptr},    // the third entry opens "Sound\2"
      {"undeclared", false, "Sound\\undeclared.ogg"},  // no number: never "Sound\3"
      {"missing", false, "Sound\\1"},
  };
  for (const Case& c : cases) {
    const THolder<CSnd> snd = resource->LoadSoundByName(c.name);
    ASSERT_TRUE(snd) << c.name;  // a missing file still gives a sound
    EXPECT_EQ(snd->GetHandle() != 0, c.found) << c.name;
    if (c.warned) {
      EXPECT_EQ(warnings(c.warned), 1u) << c.name;
    }
  }
  EXPECT_EQ(warnings("Sound\\0"), 0u);
  EXPECT_EQ(warnings("Sound\\2"), 0u);
  EXPECT_EQ(warnings("Sound\\3"), 0u);
}

TEST_F(SoundLookup, ByNumberOpensANewStreamEachTimeAndWarnsOnlyForNumbersFromZero) {
  const THolder<CSnd> first = resource->LoadSound(2);
  const THolder<CSnd> second = resource->LoadSound(2);
  ASSERT_NE(first->GetHandle(), 0u);
  EXPECT_NE(first->GetHandle(), second->GetHandle());

  EXPECT_EQ(resource->LoadSound(-1)->GetHandle(), 0u);
  EXPECT_EQ(resource->LoadSound(7)->GetHandle(), 0u);
  EXPECT_EQ(warnings("Sound\\-1"), 0u);
  EXPECT_EQ(warnings("Sound\\7"), 1u);
}

TEST_F(SoundLookup, ReleasingTheLastHolderFreesTheStreamAndEndsItsChannels) {
  THolder<CSnd> snd = resource->LoadSound(3);
  const HCHANNEL channel = real()->Stream_Play(snd->GetHandle(), true, 100);
  ASSERT_TRUE(real()->Channel_IsPlaying(channel));
  THolder<CSnd> other = snd;
  snd.Reset();
  EXPECT_TRUE(real()->Channel_IsPlaying(channel));
  other.Reset();
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));
}

}  // namespace
}  // namespace soundtest
