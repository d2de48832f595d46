// Hints: the counters of the current player, the play screens' hint button
// (caption, enabled flag, colour pulse) on a layout built in code, and the
// particle over it.
#include "game/core/flow/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/animation/particle.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/render/particle_object.h"
#include "game/core/data/game_data.h"
#include "game/core/profiles.h"
#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace ZQ;
using namespace ZQ::HGENS;
using controltest::As;

// Both helpers return references into the current player's record, so tests can read and set the
// counters through them. They look the player up on each call, because the fixtures replace the
// whole game data.
float& Hints() { return GetCurrentPlayer().GetNumVar(PNV_HINTS); }
float& BonusHints() { return GetCurrentPlayer().GetNumVar(PNV_BONUS_HINTS); }

// The game data is shared by the whole test program. It is reset before and after each test, so
// that counters neither leak in from an earlier test nor out to a later one.
class HintCountTest : public testing::Test {
 protected:
  void SetUp() override { GetGameData() = CGameData(); }
  void TearDown() override { GetGameData() = CGameData(); }
};

// Only whole hints can be spent: a bonus of 0.9 counts as 0 and UseHint leaves it alone. In the
// first row, three uses take the two bonus hints and then one ordinary hint, from 5 to 4.
TEST_F(HintCountTest, BonusHintsAreCountedAndSpentFirst) {
  const struct {
    float hints, bonus;
    int count;
    bool has;
    int uses;  // UseHint calls made
    bool lastUse;
    float hintsAfter, bonusAfter;
  } cases[] = {
      {5, 2, 7, true, 3, true, 4, 0},
      {0, 0, 0, false, 1, false, 0, 0},
      {2.7f, 0, 2, true, 1, true, 1.7f, 0},
      {0, 0.9f, 0, false, 1, false, 0, 0.9f},
      // A negative count still leaves the bonus hint to spend.
      {-1, 1, 0, true, 1, true, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hints << " + " << c.bonus);
    Hints() = c.hints;
    BonusHints() = c.bonus;
    EXPECT_EQ(GetHintCount(), c.count);
    EXPECT_EQ(HasHint(), c.has);
    bool used = false;
    // Only the result of the last call is kept, which is what lastUse states.
    for (int i = 0; i < c.uses; ++i) used = UseHint();
    EXPECT_EQ(used, c.lastUse);
    EXPECT_FLOAT_EQ(Hints(), c.hintsAfter);
    EXPECT_FLOAT_EQ(BonusHints(), c.bonusAfter);
  }
}

TEST_F(HintCountTest, CountersKeptAtASellLevelComeBackAfterSpending) {
  EXPECT_EQ(GetHintCount(), 0);  // read as 0 and created
  EXPECT_NE(GetCurrentPlayer().numericVariables.Find(PNV_BONUS_HINTS), nullptr);
  Hints() = 5.6f;
  // The counters are kept as 5 and 0. The bonus hint then makes the count 6, and two uses spend it
  // and one ordinary hint. Restoring overwrites both counters, so neither the added bonus nor the
  // spending remains.
  SaveHintCounters();
  AddBonusHints(1);
  EXPECT_EQ(GetHintCount(), 6);
  UseHint();
  UseHint();
  RestoreHintCounters();
  EXPECT_FLOAT_EQ(Hints(), 5.0f);  // kept truncated
  EXPECT_FLOAT_EQ(BonusHints(), 0.0f);
}

// A drawable with a colour, as a sprite answers it.
class ColorSprite : public CDrawableAbstract, public ISprite, public CBaseObject {
 public:
  // Answers the interfaces a sprite is asked for and leaves other ids to the base object.
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    if (id == IID_ISprite) return Answer<ISprite>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  void Render() override {}
  void ApplyModifiers() override {}
  CRect GetBoundingRect() override { return {}; }
  DWORD GetColor() override { return color; }
  void SetColor(DWORD argb, int mode) override {
    color = argb;
    blend = mode;
  }
  // An alpha of 0x80, neither empty nor full, lets the pulse test see that the alpha survives a
  // change of colour.
  DWORD color = 0x80123456;
  // Stays -1 until SetColor is called, which shows whether the button code touched the sprite at
  // all.
  int blend = -1;
};

class ColorSpriteData : public animtest::FakeDrawableData {
 public:
  using FakeDrawableData::FakeDrawableData;
  // Makes a new sprite for each request and ties it to this data before handing it out.
  THolder<IObjectAnimation> CreateObject() override {
    THolder<ColorSprite> object(new ColorSprite());
    object->Init(THolder<IObjectData>(this));
    return THolder<IObjectAnimation>(object.Get());
  }
};

// Opens a screen with one button, "hint", whose visual can carry the "_color" sprite.
class HintButtonTest : public controltest::LayoutControlTest {
 protected:
  void SetUp() override {
    LayoutControlTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this one has to stop
    // by itself before it uses the layout.
    if (HasFatalFailure()) return;
    GetGameData() = CGameData();
    const THolder<animtest::FakeAnimationData> visual =
        builder.Button(*layoutData, "hint", 300.0f, 200.0f, 40.0f, 40.0f);
    // The sprite data must join the visual before the screen is opened and the button created from
    // the layout.
    if (withColor_) visual->AddObject(THolder<IObjectData>(new ColorSpriteData("_color")));
    OpenScreen();
    button = screen->CreateButton("hint");
    ASSERT_TRUE(button);
  }
  void TearDown() override {
    // The particle list is global, so it is emptied here rather than left for the next test.
    ClearParticleList(g_ParticleList);
    LayoutControlTest::TearDown();
    GetGameData() = CGameData();
  }

  // A null text reads as "(none)", which keeps it apart from an empty caption.
  std::u16string Caption() {
    const char16_t* text = As<CButtonControl>(button)->GetText();
    return text ? text : u"(none)";
  }
  ColorSprite* Sprite() {
    return dynamic_cast<ColorSprite*>(
        As<CButtonControl>(button)->GetVisual()->FindObject("_color").Get());
  }

  bool withColor_ = true;
  CControlHolder button;
};

TEST_F(HintButtonTest, TheCaptionShowsTheCountAndNoHintDisablesTheButton) {
  float blink = 0.0f;
  ShowHintButton(blink, button, 16.0f);
  EXPECT_EQ(Caption(), u"0");
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_EQ(Sprite()->blend, -1);  // a disabled button's sprite stays as it was
  EXPECT_FLOAT_EQ(blink, 16.0f);

  Hints() = 4.0f;
  BonusHints() = 1.0f;
  ShowHintButton(blink, button, 16.0f);
  EXPECT_EQ(Caption(), u"5");
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_EQ(Sprite()->blend, BLEND_COLORADD | BLEND_ALPHABLEND);

  // A negative count shows and enables as it is.
  Hints() = -3.0f;
  BonusHints() = 0.0f;
  ShowHintButton(blink, button, 16.0f);
  EXPECT_EQ(Caption(), u"-3");
  EXPECT_TRUE(button->IsEnabled());
}

TEST_F(HintButtonTest, TheColourPulsesOverItsPeriodAndKeepsTheAlpha) {
  Hints() = 1.0f;
  // The colours fit p = 1 + sin(2 * pi * t / 11600): p is 1 at the start (cyan), 2 after a quarter
  // at 2900 ms (magenta) and 0 after three quarters at 8700 ms (yellow).
  const struct {
    float blinkMs;
    DWORD color;
  } cases[] = {
      {0.0f, 0x8000FFFF},     // cyan
      {2900.0f, 0x80FF00FF},  // magenta
      {8700.0f, 0x80FFFF00},  // yellow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blinkMs);
    float blink = c.blinkMs;
    // A step of 0 shows the colour for exactly the clock value in the table.
    ShowHintButton(blink, button, 0.0f);
    EXPECT_EQ(Sprite()->color, c.color);
  }
  float blink = 0.0f;
  // The clock advances before the colour is computed, so this shows the colour for 1450 ms. It
  // lies 0.707 of the way from cyan to magenta: green falls from 255 to 74 (0x4A) and red rises to
  // 181 (0xB5).
  ShowHintButton(blink, button, 1450.0f);  // an eighth: p = 1.707
  EXPECT_EQ(Sprite()->color, 0x80B54AFFu);

  Hints() = 0.0f;
  ShowHintButton(blink, button, 2900.0f);
  EXPECT_EQ(Sprite()->color, 0x80B54AFFu);  // the last colour stays
}

TEST_F(HintButtonTest, NoButtonOnlyAdvancesTheClock) {
  float blink = 5.0f;
  ShowHintButton(blink, CControlHolder(), 10.0f);
  EXPECT_FLOAT_EQ(blink, 15.0f);
  const THolder<CScene> scene(new CScene());
  // With a hint available, the missing button is the only reason left for no particle to appear.
  Hints() = 2.0f;
  AddHintParticle(THolder<IScene>(scene.Get()), CControlHolder());
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
}

TEST_F(HintButtonTest, TheParticleStartsOverTheButtonOnlyWithAHint) {
  const THolder<CScene> scene(new CScene());
  AddHintParticle(THolder<IScene>(scene.Get()), button);
  EXPECT_EQ(scene->GetDrawableCount(), 0u);

  BonusHints() = 1.0f;
  AddHintParticle(THolder<IScene>(scene.Get()), button);
  // This has to be an ASSERT, since the next line reads element 0.
  ASSERT_EQ(scene->GetDrawableCount(), 1u);
  auto* effect = dynamic_cast<CVZParticle*>(scene->GetDrawables()[0].Get());
  ASSERT_NE(effect, nullptr);
  const IAnimationPtr visual = As<CButtonControl>(button)->GetVisual();
  // The effect's layer is 100 above that of the button's visual, so it is placed relative to the
  // button and not at a fixed depth.
  EXPECT_EQ(effect->GetLayer(), visual->GetLayer() + 100);
  EXPECT_FLOAT_EQ(effect->emitterX, visual->GetPosition().x);
  EXPECT_FLOAT_EQ(effect->emitterY, visual->GetPosition().y);
  EXPECT_FLOAT_EQ(effect->emissionTimeLeft, 1.3f);
  EXPECT_TRUE(effect->detachWhenDone);
}

class HintButtonWithoutColorTest : public HintButtonTest {
 protected:
  // Set in the constructor because SetUp, which runs later, reads the flag while it builds the
  // layout.
  HintButtonWithoutColorTest() { withColor_ = false; }
};

TEST_F(HintButtonWithoutColorTest, AVisualWithoutTheColourSpriteStillGetsItsCaption) {
  Hints() = 3.0f;
  float blink = 0.0f;
  ShowHintButton(blink, button, 16.0f);
  EXPECT_EQ(Caption(), u"3");
  EXPECT_TRUE(button->IsEnabled());
}

}  // namespace
