/*
 * Checks how a drawable combines its key tracks, modifiers and owning animation into one
 * transform, and how it hosts and commands other animations. Keys, children and commands go into
 * the fake data first; creating an animation from that data then builds the drawables that the
 * tests inspect. An update passes from the animation to its drawables and from a drawable on to
 * the animations it hosts, so one step on the outer animation is enough to move them all.
 */
#include "framework/core/animation/drawable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/animation/scene_impl.h"
#include "tests/framework/core/animation/animation_doubles.h"

namespace {

using namespace ZQ;
using namespace animtest;

class DrawableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared between tests, so entries from an earlier one have to go first.
    Journal().clear();
    layout = THolder<FakeAnimationData>(new FakeAnimationData("layout"));
    // The end of a part is exclusive: a part from 0 to 1001 plays up to 1000, just as "open"
    // below, from 0 to 300, reports 299 as its end time.
    layout->AddPart("all", 0.0f, 2001.0f)
        .AddPart("first", 0.0f, 1001.0f)
        .AddPart("late", 1000.0f, 2001.0f);
    face = THolder<FakeDrawableData>(new FakeDrawableData("face"));
    layout->AddObject(THolder<IObjectData>(face.Get()));

    star = THolder<FakeAnimationData>(new FakeAnimationData("star"));
    star->AddPart("all", 0.0f, 100.0f).AddPart("open", 0.0f, 300.0f);
    spark = THolder<FakeDrawableData>(new FakeDrawableData("spark"));
    star->AddObject(THolder<IObjectData>(spark.Get()));
    // Registered under "fx", the source name that the tests pass to AddChild together with "star".
    source.Add("fx", THolder<IAnimationData>(star.Get()));
  }
  void TearDown() override {
    // Some tests have already destroyed or discarded their animations, so Discard must accept
    // being called again.
    for (auto& animation : made) animation->Discard();
  }

  IAnimationPtr Make() {
    made.push_back(IAnimationPtr(layout->CreateAnimation()));
    return made.back();
  }

  FakeDataSource source;
  THolder<FakeAnimationData> layout;
  THolder<FakeDrawableData> face;
  THolder<FakeAnimationData> star;
  THolder<FakeDrawableData> spark;
  std::vector<IAnimationPtr> made;
};

TEST_F(DrawableTest, TransformComposesTracksModifiersAndTheAnimation) {
  AddKey(face->offset, TPoint<float>(10.0f, 20.0f), 0.0f);
  AddKey(face->layer, 3, 0.0f);
  AddKey(face->opaque, 0.5f, 0.0f);
  AddKey(face->rotate, 0.0f, 0.0f);
  AddKey(face->scale, TPoint<float>(2.0f, 0.5f), 0.0f);
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  ASSERT_TRUE(drawable);
  EXPECT_TRUE(drawable->IsActive());
  EXPECT_TRUE(drawable->IsVisible());
  drawable->modifierOffset = {1.0f, -1.0f};

  animation->SetPositionXY(100.0f, 200.0f);
  animation->SetScale(3.0f);
  animation->SetLayer(10);
  animation->SetOpacity(0.5f);
  ASSERT_TRUE(animation->Play("all", 1, false));
  // A step of zero still evaluates the drawables, so the values belong to time 0.
  animation->Update(0.0f);

  // The offset is multiplied by the animation's scale of 3 alone; the drawable's own scale (2,
  // 0.5) has no effect on its position.
  const CTransform& t = drawable->GetTransform();
  EXPECT_FLOAT_EQ(t.position.x, 133.0f);  // 100 + 3 x (10 + 1)
  EXPECT_FLOAT_EQ(t.position.y, 257.0f);  // 200 + 3 x (20 - 1)
  // Layers add up, 10 + 3, while opacities and scales multiply: 0.5 x 0.5 = 0.25 and 3 x (2, 0.5)
  // = (6, 1.5).
  EXPECT_EQ(t.layer, 13);
  EXPECT_EQ(drawable->GetLayer(), 13);
  EXPECT_FLOAT_EQ(t.opacity, 0.25f);
  EXPECT_FLOAT_EQ(t.scale.x, 6.0f);
  EXPECT_FLOAT_EQ(t.scale.y, 1.5f);
  // The mask leaves out the other dirty bits, about which this test says nothing.
  EXPECT_EQ(t.dirty & (CTransform::DirtyPosition | CTransform::DirtyLayer |
                       CTransform::DirtyOpacity | CTransform::DirtyScale),
            CTransform::DirtyPosition | CTransform::DirtyLayer | CTransform::DirtyOpacity |
                CTransform::DirtyScale);
}

TEST_F(DrawableTest, KeysFollowTheAnimationTimeFrameByFrame) {
  // A linear key blends toward the next one over its own span, so the second key needs no span:
  // 250 of 1000 gives (25, 12.5).
  AddKey(face->offset, TPoint<float>(0.0f, 0.0f), 1000.0f, KK_Linear);
  AddKey(face->offset, TPoint<float>(100.0f, 50.0f), 0.0f);
  AddKey(face->color, hgeColor(1.0f, 1.0f, 1.0f, 1.0f), 1000.0f, KK_Linear);
  AddKey(face->color, hgeColor(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  ASSERT_TRUE(animation->Play("first", 1, false));
  const float frames[] = {250.0f, 250.0f, 250.0f};
  const float expectedX[] = {25.0f, 50.0f, 75.0f};
  for (int i = 0; i < 3; ++i) {
    animation->Update(frames[i]);
    EXPECT_FLOAT_EQ(drawable->GetTransform().position.x, expectedX[i]);
    EXPECT_FLOAT_EQ(drawable->GetTransform().position.y, expectedX[i] / 2.0f);
    EXPECT_TRUE(drawable->GetColorTrack().changed);
  }
  // After 750 of 1000, red has fallen from 1 to 0.25.
  EXPECT_FLOAT_EQ(drawable->GetColorTrack().Value().r, 0.25f);
}

TEST_F(DrawableTest, AStoppedAnimationLeavesItsDrawablesQuietUntilItPlaysAgain) {
  AddKey(face->offset, TPoint<float>(0.0f, 0.0f), 100.0f, KK_Linear);
  AddKey(face->offset, TPoint<float>(100.0f, 0.0f), 0.0f);
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  ASSERT_TRUE(animation->Play("first", 1, false));
  animation->Update(10.0f);
  animation->Stop();  // the end frame, shown through a refresh
  // The part ends at 1000 but the keys already at 100, so the end frame shows the last key's
  // value.
  EXPECT_FLOAT_EQ(drawable->GetTransform().position.x, 100.0f);
  animation->Update(10.0f);  // evaluated in the frame it is stopped in, then inactive
  EXPECT_FALSE(drawable->IsActive());
  animation->Update(10.0f);
  // An inactive drawable does not evaluate its tracks: the change flag stays off and the last
  // transform remains.
  EXPECT_FALSE(drawable->GetOffsetTrack()->changed);
  EXPECT_FLOAT_EQ(drawable->GetTransform().position.x, 100.0f);

  ASSERT_TRUE(animation->Play("first", 1, false));
  animation->Update(10.0f);
  EXPECT_TRUE(drawable->IsActive()) << "the first frame after playing again only activates";
  EXPECT_FALSE(drawable->GetOffsetTrack()->changed);
  EXPECT_FLOAT_EQ(drawable->GetTransform().position.x, 100.0f);
  animation->Update(10.0f);
  EXPECT_TRUE(drawable->GetOffsetTrack()->changed);
  // The animation's time ran on during the frame that only activated the drawable. It is now 20,
  // and 20 of 100 gives an offset of 20.
  EXPECT_FLOAT_EQ(drawable->GetTransform().position.x, 20.0f);
}

TEST_F(DrawableTest, ALayerChangeResortsTheSceneInTheSameFrame) {
  // The moving drawable is on layer 1 until 500 and on layer 9 from then on, which takes it from
  // below to above the other one on layer 5.
  AddKey(face->layer, 1, 500.0f);
  AddKey(face->layer, 9, 500.0f);
  const THolder<HGENS::CScene> scene(new HGENS::CScene());
  const IAnimationPtr moving = Make();
  const THolder<FakeAnimationData> plain(new FakeAnimationData("plain"));
  plain->AddPart("first", 0.0f, 1001.0f);
  const THolder<FakeDrawableData> back(new FakeDrawableData("back"));
  plain->AddObject(THolder<IObjectData>(back.Get()));
  made.push_back(IAnimationPtr(plain->CreateAnimation()));
  const IAnimationPtr still = made.back();
  still->SetLayer(5);
  for (const auto& a : {moving, still}) {
    // The two calls do different work: the first puts the animation into the scene, which updates
    // it, and the second its drawables, which the scene sorts and draws.
    a->SetScene(THolder<IScene>(scene.Get()));
    a->SetObjectsScene(THolder<IScene>(scene.Get()));
  }
  ASSERT_TRUE(moving->Play("first", 1, false));
  ASSERT_TRUE(still->Play("first", 1, false));
  scene->Update(10.0f);
  EXPECT_EQ(scene->GetDrawables()[0].Get(), moving->GetObject(0).Get());
  scene->Update(500.0f);
  EXPECT_EQ(DrawableOf(moving, 0)->GetLayer(), 9);
  EXPECT_EQ(scene->GetDrawables()[0].Get(), still->GetObject(0).Get());
  // The scene is local to this test while the animations stay in the fixture, so they leave it
  // before it goes out of scope.
  for (const auto& a : {moving, still}) a->Destroy();
}

TEST_F(DrawableTest, SubstitutedAnimationsFollowTheirHostDrawable) {
  face->AddChild("fx", "star");
  AddKey(face->offset, TPoint<float>(0.0f, 0.0f), 1000.0f, KK_Linear);
  AddKey(face->offset, TPoint<float>(100.0f, 0.0f), 0.0f);
  AddKey(spark->offset, TPoint<float>(5.0f, 5.0f), 0.0f);
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  const IAnimationPtr hosted = drawable->GetSubstAnimation(0);
  ASSERT_TRUE(hosted);
  // An index outside the list, on either side, gives an empty holder.
  EXPECT_FALSE(drawable->GetSubstAnimation(1));
  EXPECT_FALSE(drawable->GetSubstAnimation(-1));
  EXPECT_EQ(drawable->GetSubstAnimationByName("star").Get(), hosted.Get());
  EXPECT_FALSE(drawable->GetSubstAnimationByName("Star"));
  EXPECT_FALSE(hosted->IsStopped()) << "a hosted animation plays its part \"all\"";
  EXPECT_FALSE(hosted->GetScene());

  animation->SetPositionXY(300.0f, 0.0f);
  ASSERT_TRUE(animation->Play("all", 1, false));
  // At half of the 1000 key the host's offset is 50, so the hosted animation stands at 300 + 50 =
  // 350. The spark adds its own 5 and reaches 355 in the same update.
  animation->Update(500.0f);
  // The host updates the hosted animation after its own transform is built.
  EXPECT_FLOAT_EQ(hosted->GetPosition().x, 350.0f);
  const THolder<TestDrawable> inner = DrawableOf(hosted, 0);
  EXPECT_FLOAT_EQ(inner->GetTransform().position.x, 355.0f);
  EXPECT_FLOAT_EQ(inner->GetTransform().position.y, 5.0f);
}

TEST_F(DrawableTest, CommandKeysPlayPartsOncePerPassInsideThePlayRange) {
  face->AddChild("fx", "star");
  // A command path names the child and, after the dot, the part to play. Without a part the child
  // plays "all".
  face->AddCommand(500.0f, "star.open");
  face->AddCommand(1500.0f, "star");
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  const IAnimationPtr target = drawable->GetSubstAnimation(0);
  ASSERT_TRUE(target);
  EXPECT_FALSE(target->IsEnabled()) << "a command target waits for its command";
  ASSERT_EQ(drawable->GetCommandSubstTrack().keys->data.size(), 2u);

  ASSERT_TRUE(animation->Play("all", 1, false));
  animation->Update(400.0f);
  EXPECT_FALSE(target->IsEnabled());
  animation->Update(200.0f);  // 600: the first key fires
  EXPECT_TRUE(target->IsEnabled());
  EXPECT_FLOAT_EQ(target->GetEndTime(), 299.0f) << "part \"open\"";
  // Stopping the target by hand makes any further start visible in the next check.
  target->Stop();
  animation->Update(200.0f);  // 800: same key, no second start
  EXPECT_TRUE(target->IsStopped());
  animation->Update(800.0f);  // 1600: the second key plays "all"
  EXPECT_FALSE(target->IsStopped());
  EXPECT_FLOAT_EQ(target->GetEndTime(), 99.0f);

  // Entering a key whose time lies outside the play range of the moment
  // starts nothing.
  ASSERT_TRUE(animation->Play("late", 1, false));  // 1000 .. 1999
  target->Stop();
  animation->Update(0.0f);  // back to the 500 ms key, outside the range
  EXPECT_TRUE(target->IsStopped());
  animation->Update(600.0f);  // 1600: the 1500 ms key, inside it
  EXPECT_FALSE(target->IsStopped());
}

TEST_F(DrawableTest, ACommandKeyFiresAgainInEveryPass) {
  face->AddChild("fx", "star");
  face->AddCommand(500.0f, "star.open");
  const IAnimationPtr animation = Make();
  const IAnimationPtr target = DrawableOf(animation, 0)->GetSubstAnimation(0);
  ASSERT_TRUE(animation->Play("first", 2, false));  // 0 .. 1000, two passes
  target->Stop();  // it was started on "all" (and disabled) when it was created
  int starts = 0;
  // 24 steps of 100 cover 2400, enough for both passes of 1000 and the updates in which a pass
  // ends.
  for (int frame = 0; frame < 24; ++frame) {
    animation->Update(100.0f);
    // The target is stopped as soon as it runs, so each start is counted once. The time falls back
    // below 500 in the second pass, which lets the key be entered anew.
    if (!target->IsStopped()) {
      ++starts;
      target->Stop();
    }
  }
  EXPECT_TRUE(animation->IsStopped());
  EXPECT_EQ(starts, 2);
}

TEST_F(DrawableTest, NestedCommandPathsAreDroppedWithALogLine) {
  face->AddChild("fx", "star");
  face->AddCommand(100.0f, "star.open#inner");
  face->AddCommand(200.0f, "nothing.open");
  // Command paths are resolved while the animation is being created, so the capture has to enclose
  // Make.
  testing::internal::CaptureStderr();
  const IAnimationPtr animation = Make();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Still No Implement Substituted Included"), std::string::npos);
  // Neither key survives: the first reaches one level deeper with "#inner", and the second names a
  // child that the drawable does not have.
  EXPECT_TRUE(DrawableOf(animation, 0)->GetCommandSubstTrack().keys->data.empty());
}

TEST_F(DrawableTest, RemovingASubstitutedAnimationRemovesItsCommandKeys) {
  face->AddChild("fx", "star");
  face->AddCommand(500.0f, "star.open");
  face->AddCommand(1500.0f, "star");
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  const IAnimationPtr target = drawable->GetSubstAnimation(0);
  EXPECT_TRUE(drawable->RemoveSubstAnimation("star"));
  // Both keys go with the child, the one that names a part and the one that does not.
  EXPECT_TRUE(drawable->GetCommandSubstTrack().keys->data.empty());
  EXPECT_FALSE(drawable->GetSubstAnimation(0));
  // The test still holds the target, so it exists, but its objects have been given up.
  EXPECT_EQ(target->GetObjectCount(), 0) << "discarded";
  EXPECT_FALSE(drawable->RemoveSubstAnimation("star"));
  ASSERT_TRUE(animation->Play("all", 1, false));
  // The time 1600 lies past both former keys, at 500 and 1500.
  animation->Update(1600.0f);  // no key left to fire
}

TEST_F(DrawableTest, SceneMembershipFollowsVisibility) {
  face->AddChild("fx", "star");
  const THolder<HGENS::CScene> scene(new HGENS::CScene());
  const THolder<IScene> asScene(scene.Get());
  const IAnimationPtr animation = Make();
  const THolder<TestDrawable> drawable = DrawableOf(animation, 0);
  const THolder<TestDrawable> inner = DrawableOf(drawable->GetSubstAnimation(0), 0);

  drawable->SetVisible(false);
  EXPECT_FALSE(inner->IsVisible()) << "visibility passes to the hosted animations";
  drawable->SetScene(asScene);
  // A hidden drawable remembers its scene without being listed in it, so showing it later needs no
  // second SetScene.
  EXPECT_EQ(drawable->GetScene().Get(), scene.Get());
  EXPECT_EQ(inner->GetScene().Get(), scene.Get());
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
  drawable->SetVisible(true);
  // The two entries are the host's drawable and the spark inside the hosted animation.
  EXPECT_EQ(scene->GetDrawableCount(), 2u);
  drawable->SetVisible(false);
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
  drawable->SetVisible(true);

  // Discarding the outer animation reaches the hosted one too, so the inner drawable loses its
  // scene as well.
  animation->Discard();
  EXPECT_EQ(scene->GetDrawableCount(), 0u) << "detached drawables leave the scene";
  EXPECT_FALSE(drawable->GetAnimation());
  EXPECT_EQ(inner->GetScene().Get(), nullptr);
}

}  // namespace
