// The animated value counter and its linear strategy: the step per second,
// at least one unit per update, the clamp at the target from either side,
// the text object shown only while active, and the counting animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/animation/animation_object.h"
#include "framework/services/screens/value_statistic.h"
#include "tests/framework/core/animation/animation_doubles.h"

namespace {

using namespace ZQ;

// A text object that keeps what it is given.
class FakeText : public CBaseObject, public ITextSprite, public IDrawable {
 public:
  // Both interfaces are answered by the same object, so text written through ITextSprite and
  // visibility set through IDrawable end up in one fake. Other ids fall through to CBaseObject.
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_ITextSprite) return Answer<ITextSprite>(result);
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  const std::u16string& GetText() const override { return text; }
  void SetText(const std::u16string& t) override { text = t; }
  // Unlike SetText, this overload raises writes. Run relies on that count to notice an update that
  // showed nothing.
  void SetTextW(const char16_t* t) override {
    text = t;
    ++writes;
  }
  void SetNumber(int) override {}
  DWORD GetColor() override { return 0; }
  void SetColor(DWORD) override {}
  THolder<ITextDescrition> GetTextDescription() const override { return {}; }
  THolder<IFont> GetFont() const override { return {}; }
  void Detach() override {}
  void Render() override {}
  int GetLayer() const override { return 0; }
  CRect GetBoundingRect() override { return {}; }
  THolder<IScene> GetScene() const override { return {}; }
  bool IsVisible() const override { return visible; }
  void SetScene(const THolder<IScene>&) override {}
  void SetVisible(bool v) override { visible = v; }

  std::u16string text;
  bool visible = true;
  int writes = 0;
};

// Copies unit by unit into char, which is right only for ASCII. The digits, the minus sign and the
// dollar sign used here fit.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class ValueCounter : public ::testing::Test {
 protected:
  // Activation comes last, so the start value is written into a text that is already attached.
  // That write happens before Run takes its first count, so the start value is not part of Run's
  // result.
  void Start(int start, int target, float seconds) {
    counter->SetTarget(target);
    counter->SetCountTime(seconds);
    counter->SetStart(start);
    counter->SetTextSprite(THolder<IBase>(static_cast<ITextSprite*>(text.Get())));
    counter->SetActive(true);
  }
  // The values shown after each update, until the text stops changing.
  std::vector<int> Run(float frameMs, int limit = 1000) {
    std::vector<int> shown;
    // The limit ends the loop even if a counter never settles; the size checks in the tests then
    // fail instead of hanging.
    for (int i = 0; i < limit; ++i) {
      // Comparing the number of writes, not the text, tells an idle update from one that wrote the
      // same value again.
      const int writes = text->writes;
      counter->Update(frameMs);
      if (text->writes == writes) break;
      shown.push_back(std::stoi(Narrow(text->text)));
    }
    return shown;
  }

  THolder<CValueStatistic> counter{new CValueStatistic()};
  THolder<FakeText> text{new FakeText()};
};

TEST_F(ValueCounter, CountsByTheWholeStepPerSecondAndAtLeastOnePerUpdate) {
  // step is the expected change per second, negative when counting down, and updates is the number
  // of writes until the target shows. For 0 to 1000 in 1 s with 100 ms frames, 1000 x 100 / 1000
  // gives 100 per update, so 10 updates. For 100 down to 40, -40 x 16 / 1000 rounds to 0 and
  // becomes one unit down, so 60 updates.
  struct Case {
    int start, target;
    float seconds, frameMs;
    int step;
    size_t updates;
  };
  // 0 to 100 in 1.5 s: 66 per second, 66 x 16 / 1000 rounds to 0, so 1 per
  // frame. 0 to 5 in 10 s: step 0 becomes 1. 100 down to 40: -40 per second.
  // 0 to 10 in 0.1 s and 0 to 7 in 0.07 s: 100 per second in single
  // precision (99 in double), so 1 per 10 ms frame.
  for (const Case& c :
       {Case{0, 100, 1.5f, 16.0f, 66, 100}, Case{0, 5, 10.0f, 16.0f, 1, 5},
        Case{100, 40, 1.5f, 16.0f, -40, 60}, Case{0, 1000, 1.0f, 100.0f, 1000, 10},
        Case{0, 10, 0.1f, 10.0f, 100, 10}, Case{0, 7, 0.07f, 10.0f, 100, 7}}) {
    SCOPED_TRACE(c.target);
    // A new counter per case starts without the previous step or value. The text is shared, which
    // does no harm because Run compares writes only across a single update.
    counter = new CValueStatistic();
    Start(c.start, c.target, c.seconds);
    auto* strategy = dynamic_cast<CLinerUpdateStrategy*>(counter->m_strategy.Get());
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->GetStep(), c.step);
    const std::vector<int> shown = Run(c.frameMs);
    ASSERT_EQ(shown.size(), c.updates);
    EXPECT_EQ(shown.back(), c.target);
    // Multiplying by the direction lets one check demand strict progress both upwards and
    // downwards.
    const int direction = c.target > c.start ? 1 : -1;
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_EQ((shown[i] - shown[i - 1]) * direction > 0, true);
    EXPECT_EQ(counter->m_current, c.target);
  }
}

// From 0 to 250 in 1.5 s the step is 166 per second, and a frame of 100 s would move 16600 units.
// The clamp turns that into a single write of 250. The second pair does the same downwards, and
// Run stops at the following update because nothing is written.
TEST_F(ValueCounter, ALargeFrameLandsExactlyOnTheTargetFromEitherSide) {
  for (const auto& [start, target] : {std::pair{0, 250}, std::pair{250, 7}}) {
    counter = new CValueStatistic();
    Start(start, target, 1.5f);
    EXPECT_EQ(Run(100000.0f), std::vector<int>{target});
  }
  EXPECT_EQ(Narrow(text->text), "7") << "the default format is plain decimal";
}

// A zero, negative or tiny time must not lead to a division by zero or an overflowing step. One 16
// ms frame has to cover a million units here.
TEST_F(ValueCounter, ACountTimeOfZeroOrAlmostZeroReachesTheTargetAtTheNextUpdate) {
  for (const float seconds : {0.0f, -1.0f, 1e-9f}) {
    SCOPED_TRACE(seconds);
    counter = new CValueStatistic();
    Start(0, 1000000, seconds);
    EXPECT_EQ(Run(16.0f), std::vector<int>{1000000});
    // The whole int range takes a few updates but never overflows.
    counter = new CValueStatistic();
    // The distance is 4000000000, more than an int can hold, so a plain subtraction would wrap. A
    // wrapped step would move the value the wrong way, which the strictly falling check below
    // would catch.
    Start(2000000000, -2000000000, seconds);
    const std::vector<int> shown = Run(16.0f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), -2000000000);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
  }
}

// The text is attached without activating, so hiding it is the work of SetTextSprite or of the
// counter's initial state. The long update then proves that time passing while inactive is
// ignored, and activation writes the value without any update.
TEST_F(ValueCounter, WhileInactiveNothingCountsAndActivatingShowsTheCurrentValue) {
  counter->SetTarget(300);
  counter->SetStart(250);
  counter->SetTextSprite(THolder<IBase>(static_cast<ITextSprite*>(text.Get())));
  EXPECT_FALSE(text->visible) << "a new counter is inactive and hides its text";
  counter->Update(1000.0f);
  EXPECT_EQ(counter->m_current, 250);
  EXPECT_EQ(text->writes, 0);
  counter->SetActive(true);
  EXPECT_TRUE(text->visible);
  EXPECT_EQ(Narrow(text->text), "250");
  counter->SetActive(false);
  EXPECT_FALSE(text->visible);
}

TEST_F(ValueCounter, TheFormatShapesTheTextAndLongResultsAreCut) {
  counter->SetFormat(u"$%d");
  Start(0, 12, 1.0f);
  EXPECT_EQ(Narrow(text->text), "$0");
  // The 200 leading characters already exceed the 127 that are kept, so the number itself is cut
  // off too.
  counter->SetFormat(std::u16string(200, u'x') + u"%d");
  counter->RefreshText();
  EXPECT_EQ(text->text.size(), 127u);
}

TEST_F(ValueCounter, TheAnimationPlaysWhileCountingAndStopsAtTheTarget) {
  THolder<animtest::FakeAnimationData> data(new animtest::FakeAnimationData("counting"));
  data->AddPart("all", 0.0f, 40.0f, 1);
  THolder<CAnimationObject> animation(new CAnimationObject());
  animation->SetAnimationData(THolder<IAnimationData>(data.Get()));
  counter->SetAnimation(IAnimationPtr(THolder<IAnimation>(animation.Get())));
  Start(0, 10, 1.0f);  // 10 per second: 1 per 16 ms frame
  ASSERT_TRUE(animation->IsStopped());
  counter->Update(16.0f);
  EXPECT_FALSE(animation->IsStopped()) << "a stopped animation plays \"all\" again";
  // These frames advance the animation by 64 ms in total, past the part's end at 40, so it must
  // have been started again by the counter. The value is only 5 by then, so counting is still
  // going on.
  for (int i = 0; i < 4; ++i) {
    animation->Update(16.0f);
    counter->Update(16.0f);
  }
  EXPECT_FALSE(animation->IsStopped()) << "replayed whenever it ran out";
  // Five of these updates bring the value from 5 to 10. The remaining ones find nothing to count,
  // and the animation has to be stopped by then.
  for (int i = 0; i < 10; ++i) counter->Update(16.0f);
  EXPECT_EQ(counter->m_current, 10);
  EXPECT_TRUE(animation->IsStopped());
}

}  // namespace
