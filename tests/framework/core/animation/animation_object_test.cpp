/*
 * Drives a CAnimationObject through playback, delays, finishing, object lookup and host-relative
 * transforms, using the recording doubles in place of real drawables and sounds. The fixture
 * builds data with three parts and one drawable, creates the animation from it and discards it
 * after the test. Tests start a range with Play, step the clock with Update and then read the
 * getters, the update counters or the journal. Composed transforms are read only after Refresh or
 * Update, since the setters under a host merely store values relative to it.
 */
#include "framework/core/animation/animation_object.h"

#include <gtest/gtest.h>

#include "framework/core/animation/sprite.h"
#include "tests/framework/core/animation/animation_doubles.h"

namespace {

using namespace ZQ;
using namespace animtest;

class AnimationObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    data = THolder<FakeAnimationData>(new FakeAnimationData("button"));
    // "run" and "twice" share a range whose last frame is 199 and differ only in their loop count.
    // "repeat" has a count of 0, for endless play.
    data->AddPart("run", 100.0f, 200.0f, 1)
        .AddPart("twice", 100.0f, 200.0f, 2)
        .AddPart("repeat", 0.0f, 50.0f, 0);
    drawableData = THolder<FakeDrawableData>(new FakeDrawableData("face"));
    // Added before CreateAnimation, which builds the animation's objects from the data. A test
    // that adds another object later has to call SetAnimationData again.
    data->AddObject(THolder<IObjectData>(drawableData.Get()));
    animation = IAnimationPtr(data->CreateAnimation());
  }
  void TearDown() override {
    // Drawables hold their animation until it lets them go.
    if (animation) animation->Discard();
  }

  // Counts finish-delegate calls.
  struct Listener {
    int calls = 0;
    void OnFinish(IAnimationPtr) { ++calls; }
  };

  THolder<FakeAnimationData> data;
  THolder<FakeDrawableData> drawableData;
  IAnimationPtr animation;
};

// The end frame is 200 - 1 = 199, and it is held until the following update. That next update
// stops the animation and calls the delegates, so reaching the end and finishing are two separate
// steps.
TEST_F(AnimationObjectTest, APassRunsToTheEndFrameThenStopsAndFiresOnce) {
  Listener listener;
  animation->GetFinishDelegates().Add(CreateDelegate(&listener, &Listener::OnFinish));
  ASSERT_TRUE(animation->Play("run", 1, false));
  EXPECT_FALSE(animation->IsStopped());
  EXPECT_FLOAT_EQ(animation->GetTime(), 100.0f);
  EXPECT_FLOAT_EQ(animation->GetEndTime(), 199.0f);

  const float step = 40.0f;
  // From 100, steps of 40 give 140 and 180. The third would give 220 and is cut to 199.
  const float expected[] = {140.0f, 180.0f, 199.0f};
  for (float t : expected) {
    animation->Update(step);
    EXPECT_FLOAT_EQ(animation->GetTime(), t);
    EXPECT_EQ(listener.calls, 0);
  }
  animation->Update(step);
  EXPECT_TRUE(animation->IsStopped());
  EXPECT_EQ(listener.calls, 1);
  EXPECT_FALSE(animation->IsFinished()) << "finish-when-done was not asked for";
  // An update after the stop must neither fire the delegate again nor move the time.
  animation->Update(step);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_FLOAT_EQ(animation->GetTime(), 199.0f);
}

TEST_F(AnimationObjectTest, LoopsJumpBackAfterTheEndFrame) {
  ASSERT_TRUE(animation->Play("twice", 0, true));  // 0 takes the part's count
  // 100 + 150 = 250 is cut to the end frame 199. The next update spends its whole step on the jump
  // back to 100.
  animation->Update(150.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 199.0f);
  animation->Update(10.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 100.0f) << "no step is added in the jump";
  animation->Update(150.0f);
  animation->Update(10.0f);
  // The second pass uses up the count of 2. As Play was asked to finish when done, the animation
  // is now finished as well as stopped, and Update returns false from then on.
  EXPECT_TRUE(animation->IsStopped());
  EXPECT_TRUE(animation->IsFinished());
  EXPECT_FALSE(animation->Update(10.0f));
}

TEST_F(AnimationObjectTest, EndlessLoopsStopOnlyAfterStopLooping) {
  ASSERT_TRUE(animation->Play("run", -1, false));
  // A pass takes three updates of 60: to 160, to 199 and the jump back to 100. Twenty updates
  // therefore cover more than six passes.
  for (int i = 0; i < 20; ++i) animation->Update(60.0f);
  EXPECT_FALSE(animation->IsStopped());
  animation->StopLooping();
  // StopLooping lets the current pass run out instead of stopping at once. Four updates are more
  // than one full pass needs.
  for (int i = 0; i < 4; ++i) animation->Update(60.0f);
  EXPECT_TRUE(animation->IsStopped());
}

TEST_F(AnimationObjectTest, APartCountOfZeroRepeatsWithoutEnd) {
  // The 0 passed here takes the part's own count, which is 0 too and means no end. At 30 a step a
  // pass takes three updates (30, 49, back to 0), so the loop below runs ten of them.
  ASSERT_TRUE(animation->Play("repeat", 0, false));
  for (int i = 0; i < 30; ++i) animation->Update(30.0f);
  EXPECT_FALSE(animation->IsStopped());
}

TEST_F(AnimationObjectTest, AnUnknownPartShowsTheEndFrameAndFinishesALastFinishingPlay) {
  ASSERT_TRUE(animation->Play("run", 1, true));
  animation->Update(30.0f);
  animation->SetEnabled(false);
  // Play returns false but still has effects: it enables the animation, stops it and moves both
  // the time and the start time to 199, the end frame of the range played before.
  EXPECT_FALSE(animation->Play("missing", 1, false));
  EXPECT_TRUE(animation->IsEnabled());
  EXPECT_TRUE(animation->IsStopped());
  EXPECT_FLOAT_EQ(animation->GetTime(), 199.0f);
  EXPECT_FLOAT_EQ(animation->GetStartTime(), 199.0f);
  EXPECT_TRUE(animation->IsFinished()) << "the previous play asked to finish";
}

TEST_F(AnimationObjectTest, PlayWithoutDataBehavesAsAMissingPart) {
  const THolder<CAnimationObject> bare(new CAnimationObject());
  EXPECT_FALSE(bare->Play("all", 1, false));
  EXPECT_TRUE(bare->IsStopped());
  EXPECT_EQ(bare->GetName(), nullptr);
  EXPECT_FALSE(bare->GetObject(0));
  EXPECT_FALSE(bare->GetObject(-1));
  EXPECT_EQ(bare->GetBoundingRect(), CRect{});
}

TEST_F(AnimationObjectTest, SpeedScalesTheTimeButNotTheObjectsStep) {
  // The copied holder refers to the same key list as the data, so the keys added here reach the
  // drawable.
  auto keys = drawableData->offset;
  AddKey(keys, TPoint<float>(0.0f, 0.0f), 1000.0f, KK_Linear);
  AddKey(keys, TPoint<float>(1000.0f, 0.0f), 0.0f);
  animation->SetAnimationData(THolder<IAnimationData>(data.Get()));
  animation->SetSpeed(2.0f);
  ASSERT_TRUE(animation->Play("run", 1, false));
  animation->Update(10.0f);
  // The clock moves by 10 * 2 = 20, from 100 to 120. The linear offset runs from 0 to 1000 over
  // 1000 units of time, so at 120 the drawable stands at x = 120.
  EXPECT_FLOAT_EQ(animation->GetTime(), 120.0f);
  const THolder<TestDrawable> face = DrawableOf(animation, 0);
  ASSERT_TRUE(face);
  EXPECT_FLOAT_EQ(face->GetTransform().position.x, 120.0f);
}

TEST_F(AnimationObjectTest, DelayHoldsTheStartFrameThenEnablesOnly) {
  ASSERT_TRUE(animation->Play("run", 1, false));
  // With true, the animation is disabled during the delay and enabled after it. The start frame is
  // shown once right away, which accounts for the single drawable update.
  animation->SetDelay(100.0f, true);
  const THolder<TestDrawable> face = DrawableOf(animation, 0);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->updates, 1) << "the start frame is shown through Refresh";
  EXPECT_FALSE(animation->IsEnabled());
  animation->Update(60.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 100.0f);
  // The two steps add up to 120 against a delay of 100. The 20 left over are dropped, and the
  // clock moves again only with the next update, to 160.
  animation->Update(60.0f);
  EXPECT_TRUE(animation->IsEnabled());
  EXPECT_FLOAT_EQ(animation->GetTime(), 100.0f) << "only the flag changes when the delay ends";
  EXPECT_EQ(face->updates, 1);
  animation->Update(60.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 160.0f);
}

TEST_F(AnimationObjectTest, DelayWithoutEnableAfterRunsThenDisables) {
  ASSERT_TRUE(animation->Play("run", 1, false));
  // With false, the animation runs during the delay and is disabled after it. The second step
  // brings the total to 60, past the 50, and that update does not move the clock, so the time
  // stays at 130.
  animation->SetDelay(50.0f, false);
  EXPECT_TRUE(animation->IsEnabled());
  animation->Update(30.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 130.0f);
  animation->Update(30.0f);
  EXPECT_FALSE(animation->IsEnabled());
  animation->Update(30.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 130.0f);
}

TEST_F(AnimationObjectTest, ObjectsAreSortedIntoDrawablesAndSounds) {
  const THolder<TestSound> sound(new TestSound("click"));
  // Setting the animation also adds the sound to it, which is why the lookups below can find it.
  sound->SetAnimation(THolder<IBase>(animation.Get()));
  EXPECT_EQ(animation->GetObjectCount(), 1) << "sounds are not counted";
  EXPECT_TRUE(animation->FindObject("face"));
  EXPECT_FALSE(animation->FindObject("click"));
  EXPECT_FALSE(animation->FindObject("Face"));
  // The cast picks the IObjectAnimation part of the sound, since an object with several bases can
  // have a different address for each of them.
  EXPECT_EQ(animation->FindObjectAnimation("click").Get(),
            static_cast<IObjectAnimation*>(sound.Get()));

  ASSERT_TRUE(animation->Play("run", 1, false));
  animation->Update(10.0f);
  EXPECT_EQ(sound->updates, 1);
  animation->Stop();
  // Read after Stop, so the check holds whether or not Stop itself updates the sound.
  const int afterStop = sound->updates;
  animation->Update(10.0f);
  EXPECT_EQ(sound->updates, afterStop) << "a stopped animation updates its drawables only";

  animation->PauseSounds();
  animation->ResumeSounds();
  // The whole journal is compared, so this also shows that Play on the animation did not call Play
  // on the sound.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"stop click", "pause click", "resume click"}));

  // Removal clears the sound's link to the animation. A second removal finds nothing and returns
  // false.
  EXPECT_TRUE(animation->RemoveObject(THolder<IObjectAnimation>(sound.Get())));
  EXPECT_FALSE(sound->GetAnimation());
  EXPECT_FALSE(animation->RemoveObject(THolder<IObjectAnimation>(sound.Get())));
}

TEST_F(AnimationObjectTest, DisableOnFinishAppendsOneDelegatePerCall) {
  animation->DisableOnFinish();
  animation->DisableOnFinish();
  EXPECT_EQ(animation->GetFinishDelegates().Size(), 2u);
  ASSERT_TRUE(animation->Play("run", 1, false));
  // The first update reaches 199 and the second one finishes and fires both delegates. Disabling
  // twice gives the same result as once.
  animation->Update(200.0f);
  animation->Update(1.0f);
  EXPECT_FALSE(animation->IsEnabled());
}

TEST_F(AnimationObjectTest, SettersMarkOnlyChangesAndUpdateClearsTheMarks) {
  // A reference, so each check below sees the current marks.
  const CTransform& t = animation->GetTransform();
  // These four calls set the values the animation already has, so no mark may appear.
  animation->SetPositionXY(0.0f, 0.0f);
  animation->SetOpacity(1.0f);
  animation->SetScale(1.0f);
  animation->SetLayer(0);
  EXPECT_EQ(t.dirty, 0);
  animation->SetX(5.0f);
  animation->SetOpacity(0.5f);
  animation->SetScale(2.0f, 3.0f);
  animation->SetLayer(4);
  animation->SetAngle(1.0f);
  EXPECT_EQ(t.dirty, CTransform::DirtyPosition | CTransform::DirtyOpacity | CTransform::DirtyScale |
                         CTransform::DirtyLayer | CTransform::DirtyAngle);
  EXPECT_EQ(animation->GetScale(), (TPoint<float>(2.0f, 3.0f)));
  // A step of 0 is enough to clear the marks, though nothing is playing. SetEnabled(true) then
  // marks everything again.
  animation->Update(0.0f);
  EXPECT_EQ(t.dirty, 0);
  animation->SetEnabled(true);
  EXPECT_EQ(t.dirty, CTransform::DirtyAll);
}

// A drawable standing in for a host, with a transform set by the test.
class HostDrawable : public TestDrawable {
 public:
  // Copies the whole transform, dirty marks included. Later changes to the test's own CTransform
  // reach the host only through another call.
  void SetHostTransform(const CTransform& t) { m_transform = t; }
};

TEST_F(AnimationObjectTest, AHostedAnimationFollowsItsHostWithItsOffset) {
  const THolder<HostDrawable> host(new HostDrawable());
  CTransform ht;
  ht.position = {100.0f, 50.0f};
  ht.SetAngle(kPi / 2.0f);
  ht.scale = {2.0f, 2.0f};
  ht.layer = 10;
  ht.opacity = 0.5f;
  host->SetHostTransform(ht);

  animation->SetHost(THolder<IBase>(static_cast<IDrawable*>(host.Get())), false);
  EXPECT_TRUE(animation->GetHost());
  // Setters under a host store the offset without undoing rotation or scale.
  animation->SetPositionXY(110.0f, 50.0f);
  // Opacity and scale are stored divided by the host's values, 0.25 / 0.5 = 0.5 and 3 / 2 = 1.5,
  // and the layer as the difference 13 - 10 = 3. Composing with the host gives back the values
  // that were set.
  animation->SetOpacity(0.25f);
  animation->SetScaleX(3.0f);
  animation->SetLayer(13);
  animation->Refresh();
  EXPECT_NEAR(animation->GetPosition().x, 100.0f, 1e-4f);
  EXPECT_NEAR(animation->GetPosition().y, 70.0f, 1e-4f);
  EXPECT_FLOAT_EQ(animation->GetOpacity(), 0.25f);
  EXPECT_FLOAT_EQ(animation->GetScale().x, 3.0f);
  EXPECT_EQ(animation->GetLayer(), 13);

  ht.position = {200.0f, 0.0f};
  host->SetHostTransform(ht);
  // The stored offset is kept when the host moves: (200, 0) + (0, 20) = (200, 20).
  animation->Update(0.0f);
  EXPECT_NEAR(animation->GetPosition().x, 200.0f, 1e-4f);
  EXPECT_NEAR(animation->GetPosition().y, 20.0f, 1e-4f);
  animation->SetHost(THolder<IBase>(), false);
}

TEST_F(AnimationObjectTest, AttachingToAHostKeepsThePlaceOnScreen) {
  const THolder<HostDrawable> host(new HostDrawable());
  CTransform ht;
  ht.position = {40.0f, 30.0f};
  ht.SetAngle(0.7f);
  ht.scale = {0.5f, 2.0f};
  ht.opacity = 0.0f;  // opacity stays undivided
  host->SetHostTransform(ht);
  animation->SetPositionXY(300.0f, 200.0f);
  animation->SetOpacity(0.6f);
  // Unlike the setters under a host, attaching takes the position back through the host's angle
  // and scale, so composing it again ends at (300, 200). The round trip through floats is why the
  // tolerance is wider here.
  animation->SetHost(THolder<IBase>(static_cast<IDrawable*>(host.Get())), false);
  animation->Refresh();
  EXPECT_NEAR(animation->GetPosition().x, 300.0f, 1e-3f);
  EXPECT_NEAR(animation->GetPosition().y, 200.0f, 1e-3f);
  EXPECT_FLOAT_EQ(animation->GetOpacity(), 0.0f);
  animation->SetHost(THolder<IBase>(), false);
}

TEST_F(AnimationObjectTest, AZeroHostScaleOrOpacityLeavesTheValueUndivided) {
  const THolder<HostDrawable> host(new HostDrawable());
  CTransform ht;
  ht.scale = {0.0f, 2.0f};
  ht.opacity = 0.0f;
  host->SetHostTransform(ht);
  animation->SetHost(THolder<IBase>(static_cast<IDrawable*>(host.Get())), true);
  // The x scale of the host is 0, so 3 is stored as it is, while y becomes 3 / 2 = 1.5. The
  // opacity is stored undivided in the same way.
  animation->SetScale(3.0f);
  animation->SetOpacity(0.5f);
  // A host at 0 would hide the stored values behind a product of 0. Setting it to 1 makes them
  // readable after Refresh.
  ht.scale = {1.0f, 1.0f};
  ht.opacity = 1.0f;
  host->SetHostTransform(ht);
  animation->Refresh();
  EXPECT_EQ(animation->GetScale(), (TPoint<float>(3.0f, 1.5f)));
  EXPECT_FLOAT_EQ(animation->GetOpacity(), 0.5f);
  animation->SetHost(THolder<IBase>(), false);
}

TEST_F(AnimationObjectTest, BoundingRectUnitesDrawablesAndTheirHostedAnimations) {
  auto inner = THolder<FakeAnimationData>(new FakeAnimationData("star"));
  auto innerDrawable = THolder<FakeDrawableData>(new FakeDrawableData("spark"));
  inner->AddObject(THolder<IObjectData>(innerDrawable.Get())).AddPart("all", 0.0f, 10.0f);
  // The constructor installs the source, so it has to exist before CreateSubstAnimation looks up
  // "fx.star".
  FakeDataSource source;
  source.Add("fx", THolder<IAnimationData>(inner.Get()));

  const THolder<TestDrawable> face = DrawableOf(animation, 0);
  ASSERT_TRUE(face);
  face->rect = CRect{10, 10, 20, 20};
  const IAnimationPtr hosted = face->CreateSubstAnimation("fx", "star");
  ASSERT_TRUE(hosted);
  DrawableOf(hosted, 0)->rect = CRect{50, -5, 60, 15};
  // The smallest left and top are 10 and -5, the largest right and bottom 60 and 20.
  EXPECT_EQ(animation->GetBoundingRect(), (CRect{10, -5, 60, 20}));
}

TEST_F(AnimationObjectTest, ShowFramePlayFromAndPlayTo) {
  animation->ShowFrame(150.0f);
  EXPECT_TRUE(animation->IsStopped());
  EXPECT_FLOAT_EQ(animation->GetTime(), 150.0f);
  // Plays on from the current frame 150. The given end is shown itself, not the frame before it as
  // with a named part: 165, then 180 cut to 170.
  animation->PlayTo(170.0f);
  animation->Update(15.0f);
  animation->Update(15.0f);
  EXPECT_FLOAT_EQ(animation->GetTime(), 170.0f);
  animation->Update(15.0f);
  EXPECT_TRUE(animation->IsStopped());
  // Only the start is replaced. The end of 170 stays from the earlier PlayTo.
  animation->PlayFrom(20.0f);
  EXPECT_FLOAT_EQ(animation->GetStartTime(), 20.0f);
  EXPECT_FLOAT_EQ(animation->GetEndTime(), 170.0f);
  EXPECT_FALSE(animation->IsStopped());
}

// A text drawable: answers ITextSprite besides the drawable interfaces.
class TextDrawable : public TestDrawable, public ITextSprite {
 public:
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_ITextSprite) return Answer<ITextSprite>(result);
    return TestDrawable::QueryInterface(id, result);
  }
  const std::u16string& GetText() const override { return text; }
  void SetText(const std::u16string& value) override { text = value; }
  void SetTextW(const char16_t* value) override { text = value; }
  void SetNumber(int number) override {
    const std::string digits = std::to_string(number);
    // Digits and the minus sign are ASCII, so each char widens to one char16_t with the same
    // meaning.
    text.assign(digits.begin(), digits.end());
  }
  DWORD GetColor() override { return 0; }
  void SetColor(DWORD) override {}
  THolder<ITextDescrition> GetTextDescription() const override { return {}; }
  THolder<IFont> GetFont() const override { return {}; }

  std::u16string text;
};

class TextData : public FakeDrawableData {
 public:
  TextData() : FakeDrawableData("caption") {}
  // Same steps as the base class, repeated because the object must be a TextDrawable to answer
  // ITextSprite.
  THolder<IObjectAnimation> CreateObject() override {
    THolder<TextDrawable> object(new TextDrawable());
    object->Init(THolder<IObjectData>(this));
    return THolder<IObjectAnimation>(object.Get());
  }
};

TEST_F(AnimationObjectTest, TextsAndVisibilityByObjectName) {
  const THolder<TextData> caption(new TextData());
  data->AddObject(THolder<IObjectData>(caption.Get()));
  // Sets the data again so that the animation gets an object for the caption. The count of 2 shows
  // the objects are rebuilt, not appended to the old one.
  animation->SetAnimationData(THolder<IAnimationData>(data.Get()));
  ASSERT_EQ(animation->GetObjectCount(), 2);

  EXPECT_TRUE(animation->SetObjectText("caption", u"Hello"));
  EXPECT_EQ(std::u16string(animation->GetText("caption")), u"Hello");
  EXPECT_TRUE(animation->SetObjectNumber("caption", -42));
  EXPECT_EQ(std::u16string(animation->GetText("caption")), u"-42");
  EXPECT_FALSE(animation->SetObjectText("face", u"x")) << "not a text sprite";
  EXPECT_FALSE(animation->SetObjectNumber("nobody", 1));
  EXPECT_EQ(animation->GetText("face"), nullptr);

  animation->SetObjectVisible("caption", false);
  EXPECT_FALSE(animation->GetObject(1)->IsVisible());
  EXPECT_TRUE(animation->GetObject(0)->IsVisible());
  animation->SetObjectVisible("nobody", false);
  animation->SetVisible(false);
  EXPECT_FALSE(animation->GetObject(0)->IsVisible());
}

TEST_F(AnimationObjectTest, QueriesAnswerOnlyTheAnimationInterface) {
  // Starts as a non-null value, so the check below proves that a failed query writes null.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_FALSE(animation->QueryInterface(IID_IDrawable, &out));
  EXPECT_EQ(out, nullptr);
  ASSERT_TRUE(animation->QueryInterface(IID_IBase, &out));
  // A successful query adds a reference that the caller has to give back.
  static_cast<IBase*>(out)->Release();
}

}  // namespace
