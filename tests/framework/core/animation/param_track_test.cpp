/*
 * Checks how a track picks a value from its timed keys and when it reports a change. A test fills
 * a key list, attaches it to a track and evaluates the track at chosen times, looking at the
 * value, the key index and the returned flag. A key holds its value or blends linearly toward the
 * next one. Spans normally add up along the list, but command keys use them as absolute times.
 */
#include "framework/core/animation/param_track.h"

#include <gtest/gtest.h>

#include "framework/core/animation/command_subst.h"
#include "tests/framework/core/animation/animation_doubles.h"

namespace {

using namespace ZQ;
using animtest::AddKey;

// The track refers to the caller's list and does not copy it, so keys and track stay connected
// after the return.
template <class Track, class List>
Track TrackOf(const List& keys) {
  Track track;
  track.SetKeys(keys);
  return track;
}

TEST(ParamTrackTest, HoldKeysSwitchAtTheirBoundaryAndTheLastOneStays) {
  auto keys = CreateLayerTrack();
  AddKey(keys, 5, 100.0f);
  AddKey(keys, 9, 100.0f);
  CLayerTrack track = TrackOf<CLayerTrack>(keys);
  EXPECT_FLOAT_EQ(track.duration, 200.0f);

  struct Case {
    float t;
    int value;
    bool changed;
  };
  // The rows run on one track, so each flag is relative to the row before. A key begins exactly at
  // its boundary: 99.9 still shows 5 and 100 shows 9. The negative time goes back to the first
  // key, which is a change from 9 to 5.
  const Case cases[] = {{0.0f, 5, true},    {99.9f, 5, false},  {100.0f, 9, true},
                        {200.0f, 9, false}, {250.0f, 9, false}, {-5.0f, 5, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(track.Evaluate(c.t), c.changed) << "t = " << c.t;
    EXPECT_EQ(track.Value(), c.value) << "t = " << c.t;
  }
}

TEST(ParamTrackTest, LinearFloatBlendsTowardsTheNextKeyAndStaysThere) {
  auto keys = CreateOpaqueTrack();
  AddKey(keys, 0.0f, 200.0f, KK_Linear);
  AddKey(keys, 1.0f, 0.0f);
  COpaqueTrack track = TrackOf<COpaqueTrack>(keys);
  // 50 of 200 gives 0.25. From 200 on the last key applies, although its own span is zero.
  const std::pair<float, float> cases[] = {{50.0f, 0.25f}, {200.0f, 1.0f}, {300.0f, 1.0f}};
  for (const auto& [t, value] : cases) {
    track.Evaluate(t);
    EXPECT_FLOAT_EQ(track.Value(), value) << "t = " << t;
  }
}

TEST(ParamTrackTest, IntBlendsTruncateTowardZero) {
  const std::pair<int, int> ends[] = {{10, 2}, {-10, -2}};
  for (const auto& [to, expected] : ends) {
    auto keys = CreateIDResourceTrack();
    AddKey(keys, 0, 100.0f, KK_Linear);
    AddKey(keys, to, 100.0f);
    CIDResourceTrack track = TrackOf<CIDResourceTrack>(keys);
    // 25.9 of 100 toward 10 is 2.59, which becomes 2, and toward -10 it becomes -2. Rounding down
    // would give -3 there.
    track.Evaluate(25.9f);
    EXPECT_EQ(track.Value(), expected) << "towards " << to;
  }
}

TEST(ParamTrackTest, LinearKeyWithZeroSpanShowsTheNextValueAtOnce) {
  auto keys = CreateRotateTrack();
  AddKey(keys, 0.0f, 0.0f, KK_Linear);
  AddKey(keys, 2.0f, 100.0f);
  CRotateTrack track = TrackOf<CRotateTrack>(keys);
  // The first key covers no time at all, so time 0 already belongs to the second and nothing is
  // divided by the zero span.
  track.Evaluate(0.0f);
  EXPECT_FLOAT_EQ(track.Value(), 2.0f);
  EXPECT_EQ(track.index, 1);
}

TEST(ParamTrackTest, NegativeTimeExtrapolatesALinearFirstKey) {
  auto keys = CreateOpaqueTrack();
  AddKey(keys, 0.5f, 100.0f, KK_Linear);
  AddKey(keys, 1.0f, 100.0f);
  COpaqueTrack track = TrackOf<COpaqueTrack>(keys);
  track.Evaluate(-50.0f);
  EXPECT_EQ(track.index, 0);
  // The blend is not held at the key's start: 0.5 + (1 - 0.5) x (-50 / 100) = 0.25.
  EXPECT_FLOAT_EQ(track.Value(), 0.25f);
}

TEST(ParamTrackTest, ATimeOnTheTotalDurationSelectsTheLastKey) {
  auto keys = CreateOffsetTrack();
  AddKey(keys, TPoint<float>(0.0f, 0.0f), 100.0f, KK_Linear);
  AddKey(keys, TPoint<float>(10.0f, 20.0f), 50.0f, KK_Linear);
  AddKey(keys, TPoint<float>(30.0f, 60.0f), 50.0f);
  COffsetTrack track = TrackOf<COffsetTrack>(keys);
  track.Evaluate(50.0f);
  EXPECT_EQ(track.Value(), (TPoint<float>(5.0f, 10.0f)));
  // 125 lies 25 into the second key's span of 50, halfway between (10, 20) and (30, 60).
  track.Evaluate(125.0f);
  EXPECT_EQ(track.Value(), (TPoint<float>(20.0f, 40.0f)));
  track.Evaluate(200.0f);
  EXPECT_EQ(track.index, 2);
  EXPECT_FLOAT_EQ(track.time, 200.0f);
  EXPECT_EQ(track.Value(), (TPoint<float>(30.0f, 60.0f)));
}

TEST(ParamTrackTest, ColourChannelsBlendSeparately) {
  auto keys = CreateColorTrack();
  AddKey(keys, hgeColor(1.0f, 0.0f, 0.5f, 1.0f), 100.0f, KK_Linear);
  AddKey(keys, hgeColor(0.0f, 1.0f, 0.5f, 0.0f), 100.0f);
  CColorTrack track = TrackOf<CColorTrack>(keys);
  EXPECT_TRUE(track.Evaluate(25.0f));
  EXPECT_EQ(track.Value(), hgeColor(0.75f, 0.25f, 0.5f, 0.75f));
  // Each channel is cut to a byte, with alpha in the highest one: 0.75 x 255 = 191.25 gives BF,
  // 0.25 gives 3F and 0.5 gives 7F.
  EXPECT_EQ(hgeColorRGB::GetHWColor(track.Value()), 0xBFBF3F7Fu);
  EXPECT_FALSE(track.Evaluate(25.0f));
}

TEST(ParamTrackTest, TracksWithoutKeysKeepTheirDefaultsAndReportNothing) {
  CColorTrack color;
  CScaleTrack scale;
  CParticleCommandTrack command;
  CIDResourceTrack resource;
  EXPECT_FALSE(color.Evaluate(10.0f));
  EXPECT_FALSE(scale.Evaluate(10.0f));
  EXPECT_FALSE(command.Evaluate(10.0f));
  EXPECT_EQ(color.Value(), hgeColor(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(scale.Value(), (TPoint<float>(1.0f, 1.0f)));
  EXPECT_EQ(command.Value(), 2) << "particle effects emit only from a command key 1 on";
  EXPECT_EQ(resource.Value(), -1);
  // Reset goes back to the track's own default of 2 and not to zero.
  command.Reset();
  EXPECT_EQ(command.Value(), 2);
}

TEST(ParamTrackTest, SoundCommandsReportEveryNewKeyLayersOnlyNewValues) {
  auto sound = CreateActionSoundTrack();
  AddKey(sound, 3, 100.0f);
  AddKey(sound, 3, 100.0f);
  auto layers = CreateLayerTrack();
  AddKey(layers, 3, 100.0f);
  AddKey(layers, 3, 100.0f);
  CActionSoundTrack soundTrack = TrackOf<CActionSoundTrack>(sound);
  CLayerTrack layerTrack = TrackOf<CLayerTrack>(layers);
  EXPECT_TRUE(soundTrack.Evaluate(0.0f));
  EXPECT_TRUE(layerTrack.Evaluate(0.0f));
  // The second key repeats the value 3. The sound track reports it because the key is new, the
  // layer track stays silent because the value is not.
  EXPECT_TRUE(soundTrack.Evaluate(100.0f));
  EXPECT_FALSE(layerTrack.Evaluate(100.0f));
  EXPECT_FALSE(soundTrack.Evaluate(150.0f));
}

TEST(ParamTrackTest, CommandKeysUseAbsoluteTimes) {
  auto keys = CreateCommandSubstAnimationTrack();
  CCommandSubstKey first;
  first.value.part = "open";
  first.span = 500.0f;
  CCommandSubstKey second;
  second.value.part = "all";
  second.span = 1500.0f;
  keys->data = {first, second};
  CCommandSubstTrack track;
  // Keys and duration are assigned directly. As the spans are absolute times, the duration is that
  // of the last key, 1500, and not the sum of 2000.
  track.keys = keys;
  track.duration = 1500.0f;

  struct Case {
    float t;
    int index;
    bool changed;
  };
  // Before the first command key there is no current key, hence index -1, whereas an ordinary
  // track would already select its first key.
  const Case cases[] = {{0.0f, -1, false},   {499.0f, -1, false}, {500.0f, 0, true},
                        {1000.0f, 0, false}, {1500.0f, 1, true},  {9000.0f, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(track.Evaluate(c.t), c.changed) << "t = " << c.t;
    EXPECT_EQ(track.index, c.index) << "t = " << c.t;
  }
  EXPECT_EQ(track.current.value.part, "all");
}

TEST(ParamTrackTest, OtherKindsHoldTheirValue) {
  auto keys = CreateOpaqueTrack();
  // The kind 7 is not KK_Linear, so the value stays at 0.2 halfway through the span and the track
  // has no blending strategy.
  AddKey(keys, 0.2f, 100.0f, 7);
  AddKey(keys, 1.0f, 100.0f);
  COpaqueTrack track = TrackOf<COpaqueTrack>(keys);
  track.Evaluate(50.0f);
  EXPECT_FLOAT_EQ(track.Value(), 0.2f);
  EXPECT_FALSE(track.strategy);
}

TEST(ParamTrackTest, ObjectsShareOneKeyList) {
  auto keys = CreateScaleTrack();
  AddKey(keys, TPoint<float>(2.0f, 2.0f), 100.0f);
  CScaleTrack a = TrackOf<CScaleTrack>(keys);
  CScaleTrack b = TrackOf<CScaleTrack>(keys);
  EXPECT_EQ(a.keys.Get(), b.keys.Get());
  // The three references are the local holder and the two tracks.
  EXPECT_EQ(keys->GetRefCount(), 3);
  a.Reset();
  // Reset gives the track a new empty list of its own; clearing the shared one would also take the
  // keys from the other track.
  EXPECT_NE(a.keys.Get(), keys.Get());
  EXPECT_TRUE(a.keys->data.empty());
}

}  // namespace
