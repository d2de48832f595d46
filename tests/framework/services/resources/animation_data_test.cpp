// Animation data and object data as the resource script leaves them: the
// animation objects built from them, their shared key lists, named parts and
// the registry's small records.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/clipping.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/object_data.h"
#include "framework/services/resources/text_table.h"
#include "tests/support/engine/headless_engine.h"
#include "tools/writers/text_table_writer.h"

namespace {

using namespace ZQ;
using namespace ZQ::HGENS;

// The cast gives null for an object of another class, so callers check the result before using it.
CClipping* ClippingOf(const THolder<IAnimation>& animation, int index) {
  return dynamic_cast<CClipping*>(animation->GetObject(index).Get());
}

class AnimationDataTest : public testing::Test {
 protected:
  testsupport::HeadlessEngine engine_;  // sound objects take the engine
};

TEST_F(AnimationDataTest, AnimationsShareTheirObjectDataAndKeyListsInScriptOrder) {
  THolder<CAnimationData> data(new CAnimationData("layout"));
  THolder<CClippingObjectData> clips[3] = {THolder<CClippingObjectData>(new CClippingObjectData),
                                           THolder<CClippingObjectData>(new CClippingObjectData),
                                           THolder<CClippingObjectData>(new CClippingObjectData)};
  for (int i = 0; i < 3; ++i) {
    clips[i]->GetOffsetTrack()->data.push_back({TPoint<float>(10.0f * i, 0.0f), KK_Hold, 0.0f});
    // The data gets a second holder on the same object. The local one stays, so its address can be
    // compared with what the animations return.
    data->AddObjectData(THolder<IObjectData>(clips[i].Get()));
  }
  THolder<CSoundObjectData> bell(new CSoundObjectData("bell"));
  data->AddObjectData(THolder<IObjectData>(bell.Get()));

  // Two animations from one data object show what is shared (object data and key lists) and what
  // is separate (the animation itself).
  const THolder<IAnimation> first = data->CreateAnimation();
  const THolder<IAnimation> second = data->CreateAnimation();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(first->GetAnimationData().Get(), data.Get());

  for (const THolder<IAnimation>* animation : {&first, &second}) {
    ASSERT_EQ((*animation)->GetObjectCount(), 3);  // the sound is no drawable
    for (int i = 0; i < 3; ++i) {
      CClipping* clipping = ClippingOf(*animation, i);
      ASSERT_NE(clipping, nullptr);
      EXPECT_EQ(clipping->GetObjectData().Get(), clips[i].Get());
      // The track belongs to the drawable, but its keys pointer leads to the list in the object
      // data. A change to that list therefore reaches both animations.
      EXPECT_EQ(clipping->GetOffsetTrack()->keys.Get(), clips[i]->GetOffsetTrack().Get());
      EXPECT_EQ(clipping->GetScaleTrack()->keys.Get(), clips[i]->GetScaleTrack().Get());
    }
    // The sound is missing from the indexed objects, so it is looked up by name. The holder is
    // tested before the calls through it.
    const THolder<IObjectAnimation> sound = (*animation)->FindObjectAnimation("bell");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetObjectData().Get(), bell.Get());
    EXPECT_NE(dynamic_cast<CSoundObject*>(sound.Get()), nullptr);
  }
  // Objects and their animation hold each other until the animation goes.
  first->Destroy();
  second->Destroy();
}

TEST_F(AnimationDataTest, DataWithoutObjectsMakesAnEmptyAnimation) {
  THolder<CAnimationData> data(new CAnimationData("empty"));
  // Creation still succeeds with nothing to build: the result is an animation with zero objects
  // that carries the name of its data.
  const THolder<IAnimation> animation = data->CreateAnimation();
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->GetObjectCount(), 0);
  EXPECT_STREQ(animation->GetName(), "empty");
  animation->Destroy();
}

TEST(AnimationDataLookups, NamedPartsMatchExactlyAndIndexesOutsideGiveEmptyHolders) {
  THolder<CAnimationData> data(new CAnimationData("menu"));
  data->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 0.0f, 900.0f, 1)));
  data->AddNamedPart(THolder<INamedPart>(new CNamedPart("_idle", 900.0f, 1500.0f, -1)));
  data->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 5.0f, 6.0f, 2)));  // shadowed
  data->AddObjectData(THolder<IObjectData>(new CClippingObjectData));

  // The first part added under a name wins, so this finds 0 to 900 with one loop and not 5 to 6
  // with two.
  const THolder<INamedPart> all = data->FindNamedPart("all");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->GetStart(), 0.0f);
  EXPECT_EQ(all->GetEnd(), 900.0f);
  EXPECT_EQ(all->GetLoops(), 1);
  EXPECT_EQ(data->FindNamedPart("_idle")->GetLoops(), -1);
  // A different case, a missing last letter, a trailing space and an empty name must each fail, so
  // neither prefixes nor case folding count as a match.
  for (const char* missing : {"All", "al", "all ", ""}) {
    EXPECT_FALSE(data->FindNamedPart(missing)) << missing;
  }
  EXPECT_FALSE(data->FindNamedPart(nullptr));

  EXPECT_EQ(data->GetObjectDataCount(), 1);
  EXPECT_TRUE(data->GetObjectData(0));
  EXPECT_FALSE(data->GetObjectData(1));
  EXPECT_FALSE(data->GetObjectData(-1));

  THolder<CSpriteObjectData> sprite(new CSpriteObjectData("button"));
  sprite->AddChild(THolder<ISubstAnimationDescription>(new CSubstAnimationDescription("m", "a")));
  EXPECT_EQ(sprite->GetChildCount(), 1);
  EXPECT_EQ(sprite->GetChild(0)->GetModuleName(), "m");
  EXPECT_EQ(sprite->GetChild(0)->GetAnimationName(), "a");
  EXPECT_FALSE(sprite->GetChild(1));
  EXPECT_FALSE(sprite->GetChild(-1));
  EXPECT_EQ(sprite->GetName(), "button");
}

TEST(AnimationDataLookups, TrackGettersHandOutTheSameListEachTime) {
  THolder<CSpriteObjectData> sprite(new CSpriteObjectData("s"));
  sprite->GetOpaqueTrack()->data.push_back({0.5f, KK_Linear, 100.0f});
  // Both calls must give one list, or the key added above would go into a copy and be lost.
  EXPECT_EQ(sprite->GetOpaqueTrack().Get(), sprite->GetOpaqueTrack().Get());
  EXPECT_EQ(sprite->GetOpaqueTrack()->data.size(), 1u);
  // Each property has a list of its own.
  EXPECT_NE(static_cast<void*>(sprite->GetOffsetTrack().Get()),
            static_cast<void*>(sprite->GetHotspotTrack().Get()));
  THolder<CParticleObjectData> particle(new CParticleObjectData);
  // Casting to void pointers lets lists of different element types be compared by address.
  EXPECT_NE(static_cast<void*>(particle->GetIDResourceTrack().Get()),
            static_cast<void*>(particle->GetSpriteIDTrack().Get()));
  EXPECT_TRUE(particle->GetName().empty());
}

TEST(TextDescription, AlignmentGroupsAndDefaultTextFromTheTextTable) {
  CTextTable& table = GetTextTable();
  // The text table is shared by the whole process and may already hold texts, so indexes are
  // counted from its present size.
  const int first = static_cast<int>(table.GetTextCount());
  tools::TextTableWriter writer;
  writer.Add("descr_a", u"Hello");
  writer.Add("descr_b", u"World");
  const std::string bytes = writer.Bytes();
  // Loading appends: descr_a lands at index first and descr_b at first + 1.
  table.LoadFromMemory(bytes.data(), bytes.size());
  ASSERT_EQ(static_cast<int>(table.GetTextCount()), first + 2);

  // The flags 0x21 split into 0x01 for the horizontal group and 0x20, or 32, for the vertical one.
  // 0x42 below splits into 2 and 64 in the same way.
  const CTextDescription second("title", 3, -1, 4, 0x21, first + 1);
  EXPECT_EQ(second.GetHorizontalAlign(), 1);
  EXPECT_EQ(second.GetVerticalAlign(), 32);
  EXPECT_EQ(second.GetFontId(), 3);
  EXPECT_EQ(second.GetTracking(), -1);
  EXPECT_EQ(second.GetLineSpacing(), 4);
  EXPECT_STREQ(second.GetName(), "title");
  EXPECT_EQ(std::u16string(second.GetDefaultText()), u"World");

  // One past the last text and a negative index both give an empty string instead of null, so
  // callers can read the text without a check.
  for (const int outside : {first + 2, -1}) {
    const CTextDescription none("none", 0, 0, 0, 0x42, outside);
    ASSERT_NE(none.GetDefaultText(), nullptr);
    EXPECT_EQ(std::u16string(none.GetDefaultText()), u"") << outside;
    EXPECT_EQ(none.GetHorizontalAlign(), 2);
    EXPECT_EQ(none.GetVerticalAlign(), 64);
  }
}

}  // namespace
