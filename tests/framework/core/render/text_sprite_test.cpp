// Text sprite objects: the description and font named by IDResource, the
// layout of the text into its box for every alignment, line counting, code
// texts and colours, and the font state handed over for every draw.
#include "framework/core/render/text_sprite_object.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/drawable_resources_stub.h"

namespace {

using namespace ZQ;
using namespace animtest;
using HGENS::CTextSpriteObject;

class FakeDescription : public ITextDescrition {
 public:
  FakeDescription(int font, int flags, std::u16string text)
      : font(font), flags(flags), text(std::move(text)) {}
  // One flags value carries both alignments: the low four bits are the horizontal one and the next
  // four the vertical one. 1 | 32 = 33 splits into 1 and 32.
  int GetHorizontalAlign() const override { return flags & 15; }
  int GetVerticalAlign() const override { return flags & 240; }
  int GetFontId() const override { return font; }
  int GetTracking() const override { return tracking; }
  int GetLineSpacing() const override { return spacing; }
  const char* GetName() const override { return "caption"; }
  // Points into the description's own string, so it is valid as long as the description lives and
  // its text is unchanged.
  const char16_t* GetDefaultText() const override { return text.c_str(); }

  int font;
  int flags;
  std::u16string text;
  int tracking = 3;
  int spacing = 4;
};

// Every unit is `unit` pixels wide; the font keeps what it was told last.
class FakeFont : public IFont {
 public:
  void RenderAligned(const CTransform* transform, const char16_t* text, int horizontal,
                     int vertical, int lineCount) override {
    // A snapshot of the call together with the state set before it. The initialisers are
    // positional and must keep the order of the fields of Drawn. Transform and text are copied, so
    // later changes to the text object do not alter what was recorded.
    Drawn d{*transform, text,    horizontal, vertical, lineCount, tracking,
            spacing,    opacity, color,      scale,    blend,     angle};
    drawn.push_back(d);
  }
  void Render(const float&, const float&, const char16_t*, int) override {}
  void PrintfArgs(float, float, std::u16string_view,
                  std::initializer_list<HGENS::CFormatArg>) override {}
  // Measures up to the first backslash and n pair, two characters and not a newline:
  // "ab\\nabcdefgh" is 2 x 10 = 20 wide. Scale and tracking are left out, so any scaling in the
  // expected boxes comes from the text object.
  float GetLineWidth(const char16_t* text) const override {
    const std::u16string s(text);
    const size_t end = s.find(u"\\n");
    return unit * static_cast<float>(end == std::u16string::npos ? s.size() : end);
  }
  float GetTextWidth(const char16_t* text) const override { return GetLineWidth(text); }
  float GetHeight() const override { return 20.0f; }
  int GetBaseOffset() const override { return 5; }
  void SetTracking(int value) override { tracking = value; }
  void SetLineSpacing(int value) override { spacing = value; }
  void SetOpacity(const float& value) override { opacity = value; }
  float GetOpacity() const override { return opacity; }
  bool Load(int) override { return true; }
  void SetColors(const hgeColor& value) override { color = value; }
  const hgeColor* GetColors() const override { return &color; }
  void SetScale(const TPoint<float>& value) override { scale = value; }
  void SetBlendMode(int value) override { blend = value; }
  void SetRotation(float value) override { angle = value; }
  float GetRotation() const override { return angle; }
  int GetTracking() const override { return tracking; }
  int GetLineSpacing() const override { return spacing; }

  struct Drawn {
    CTransform transform;
    std::u16string text;
    int horizontal, vertical, lines, tracking, spacing;
    float opacity;
    hgeColor color;
    TPoint<float> scale;
    int blend;
    float angle;
  };
  std::vector<Drawn> drawn;
  float unit = 10.0f;
  // The starting values are ones that no test expects, so a setter that was not called shows up as
  // a mismatch.
  int tracking = 0, spacing = 0, blend = -1;
  float opacity = -1.0f, angle = -1.0f;
  hgeColor color;
  TPoint<float> scale{0.0f, 0.0f};
};

class FakeTexts : public testsupport::DrawableResourcesStub {
 public:
  THolder<ITextDescrition> GetTextDescription(int number) override {
    // Numbers are noted before the lookup, so requests for missing descriptions are on the list
    // too.
    asked.push_back(number);
    const auto it = descriptions.find(number);
    return it == descriptions.end() ? THolder<ITextDescrition>() : it->second;
  }
  THolder<IFont> GetFont(int id) override {
    const auto it = fonts.find(id);
    return it == fonts.end() ? THolder<IFont>() : it->second;
  }

  std::map<int, THolder<ITextDescrition>> descriptions;
  std::map<int, THolder<IFont>> fonts;
  std::vector<int> asked;
};

class TextData : public FakeDrawableData {
 public:
  TextData() : FakeDrawableData("caption") {}
  THolder<IObjectAnimation> CreateObject() override {
    // As with the sprite data, this object must already be held by a THolder when the layout asks
    // for its object.
    return CTextSpriteObject::Create(THolder<IObjectData>(this));
  }
};

class TextSpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.ok());
    // Descriptions made by Describe name font 2, so this entry has to exist for a text to get its
    // font.
    texts_.fonts[2] = font_;
    Describe(0, 0, u"Play");
    layout_->AddPart("all", 0.0f, 1000.0f);
    layout_->AddObject(THolder<IObjectData>(data_.Get()));
    // Each test starts with a position key. A test that wants other positions clears the track
    // first, since an added key would only follow this one.
    AddKey(data_->offset, TPoint<float>(100.0f, 200.0f), 0.0f);
  }
  void TearDown() override {
    if (animation_) animation_->Discard();
  }

  // Replaces the registry entry under that number. A text object looks its description up when it
  // reads its IDResource key, so call this before Play for the new text to be used.
  THolder<FakeDescription> Describe(int number, int flags, const std::u16string& text) {
    THolder<FakeDescription> description(new FakeDescription(2, flags, text));
    texts_.descriptions[number] = THolder<ITextDescrition>(description.Get());
    return description;
  }
  THolder<CTextSpriteObject> Play(int description = 0) {
    // Adds a key just when the track is empty. Keys that a test added itself win over the
    // argument, and in a loop the key of the first round stays while Describe changes what number
    // 0 means.
    if (data_->idResource->data.empty()) AddKey(data_->idResource, description, 0.0f);
    animation_ = IAnimationPtr(layout_->CreateAnimation());
    EXPECT_TRUE(animation_->Play("all", 1, false));
    animation_->Update(0.0f);
    const THolder<IDrawable> drawable = animation_->GetObject(0);
    return THolder<CTextSpriteObject>(dynamic_cast<CTextSpriteObject*>(drawable.Get()));
  }

  testsupport::HeadlessEngine engine_;
  FakeTexts texts_;
  THolder<FakeFont> font_{new FakeFont()};
  THolder<FakeAnimationData> layout_{new FakeAnimationData("layout")};
  THolder<TextData> data_{new TextData()};
  IAnimationPtr animation_;
};

TEST_F(TextSpriteTest, AnswersItsInterfaces) {
  const THolder<CTextSpriteObject> text = Play();
  ASSERT_TRUE(text);
  // Indexed by interface id, as for the sprite: here 6 is answered and 5 refused.
  const bool expected[] = {true, true, false, true, true, false, true, false};
  for (int id = 0; id < 8; ++id) {
    void* found = nullptr;
    EXPECT_EQ(text->QueryInterface(id, &found), expected[id]) << "id " << id;
    // Gives back the reference that the successful query added.
    if (found) static_cast<IBase*>(text.Get())->Release();
  }
}

TEST_F(TextSpriteTest, CountsLinesAtEveryBackslashNPair) {
  struct Case {
    std::u16string text;
    int lines;
  };
  // In C++ source "\\n" is a backslash followed by the letter n. There is no escaping of the
  // backslash: in "\\\\n" the second one still pairs with the n, giving 2 lines. A pair at the
  // very end opens an empty last line, and a lone backslash at the end must not be read past.
  const Case cases[] = {
      {u"", 1},        {u"one", 1},   {u"a\\nb\\nc", 3},
      {u"ends\\n", 2}, {u"\\\\n", 2}, {u"a\nb", 1},  // a newline is no break
      {u"\\", 1},      {u"n\\", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HGENS::CountTextLines(c.text), c.lines) << std::string(c.text.begin(), c.text.end());
  }
}

TEST_F(TextSpriteTest, DefaultTextOfTheDescriptionIsShownAndLaidOut) {
  const THolder<CTextSpriteObject> text = Play();
  ASSERT_TRUE(text->GetTextDescription());
  EXPECT_EQ(text->GetFont().Get(), static_cast<IFont*>(font_.Get()));
  EXPECT_EQ(text->GetText(), u"Play");
  EXPECT_EQ(text->GetLineCount(), 1);
  // Left-aligned, no vertical flag: the box around the base line at y.
  EXPECT_EQ(text->GetBoundingRect(), (CRect{100, 185, 140, 205}));
  // No Render has run yet, so the layout itself already gave the font the description's tracking
  // and spacing.
  EXPECT_EQ(font_->tracking, 3);
  EXPECT_EQ(font_->spacing, 4);
}

TEST_F(TextSpriteTest, HorizontalAlignmentPlacesTheBoxAroundX) {
  struct Case {
    int flags;
    std::u16string text;
    float scale;
    int left, right;
    float unit = 10.0f;
  };
  // Flag 0 starts the box at x = 100, 2 ends it there and 1 centres it. Scaled widths are cut to
  // whole pixels before they are halved, and an odd pixel goes to the right.
  const Case cases[] = {
      {0, u"abcd", 1.0f, 100, 140},
      {2, u"abcd", 1.0f, 60, 100},
      {1, u"abcd", 1.0f, 80, 120},
      {1, u"abcd", 1.26f, 75, 125},  // width 50.4 -> 50
      // A width of 101 at scale 1: 50 to the left, 51 to the right.
      {1, std::u16string(101, u'x'), 1.0f, 50, 151, 1.0f},
      // Only the first line is measured.
      {0, u"ab\\nabcdefgh", 1.0f, 100, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " scale " << c.scale);
    Describe(0, c.flags, c.text);
    // The font is shared by all rounds, so the unit is set again each time; otherwise the 1 pixel
    // case would narrow the one after it.
    font_->unit = c.unit;
    data_->scale->data.clear();
    AddKey(data_->scale, TPoint<float>(c.scale, 1.0f), 0.0f);
    const THolder<CTextSpriteObject> text = Play();
    const CRect box = text->GetBoundingRect();
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.right, c.right);
    // The horizontal alignment moves the box but leaves the anchor at the object's x.
    EXPECT_FLOAT_EQ(text->GetAnchor().x, 100.0f);
    animation_->Discard();
  }
}

TEST_F(TextSpriteTest, VerticalAlignmentPlacesAnchorAndBox) {
  // Line height 20, base offset 5, two lines, at y 200.
  struct Case {
    int flags;
    float scaleY;
    float anchorY;
    int top, bottom;
  };
  // clang-format off
  const Case cases[] = {
      {16, 1.0f, 215.0f, 215, 255},
      {32, 1.0f, 195.0f, 195, 235},
      {64, 1.0f, 197.5f, 172, 212},
      {0, 1.0f, 200.0f, 185, 225},
      {48, 1.0f, 200.0f, 185, 225},  // not one of the three
      {16, 0.5f, 205.0f, 205, 225},
      {64, 0.5f, 197.5f, 187, 207},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " scale " << c.scaleY);
    Describe(0, c.flags, u"ab\\ncd");
    data_->scale->data.clear();
    AddKey(data_->scale, TPoint<float>(1.0f, c.scaleY), 0.0f);
    const THolder<CTextSpriteObject> text = Play();
    EXPECT_EQ(text->GetLineCount(), 2);
    EXPECT_FLOAT_EQ(text->GetAnchor().y, c.anchorY);
    EXPECT_EQ(text->GetBoundingRect().top, c.top);
    EXPECT_EQ(text->GetBoundingRect().bottom, c.bottom);
    animation_->Discard();
  }
}

TEST_F(TextSpriteTest, ANegativeScaleStillGivesAnOrderedBox) {
  data_->scale->data.clear();
  AddKey(data_->scale, TPoint<float>(-1.0f, -1.0f), 0.0f);
  const THolder<CTextSpriteObject> text = Play();
  const CRect box = text->GetBoundingRect();
  // Width -40 runs from 100 back to 60. Vertically the same sum as for an upright text gives 200 +
  // 20 + 5 = 225 and then 225 - 20 = 205. Both pairs have to be swapped to keep left below right
  // and top below bottom.
  EXPECT_EQ(box, (CRect{60, 205, 100, 225}));
}

TEST_F(TextSpriteTest, CodeTextReplacesTheDefaultUntilItIsEmptied) {
  const THolder<CTextSpriteObject> text = Play();
  text->SetText(u"Quit\\nnow");
  EXPECT_EQ(text->GetText(), u"Quit\\nnow");
  EXPECT_EQ(text->GetLineCount(), 2);
  // The right edge comes from the first line, "Quit", so it equals that of "Play".
  EXPECT_EQ(text->GetBoundingRect().right, 140);

  text->SetNumber(-1250);
  EXPECT_EQ(text->GetText(), u"-1250");
  text->SetTextW(u"abc");
  EXPECT_EQ(text->GetText(), u"abc");
  // Null counts as an empty text, and an empty text means falling back to the description's
  // default.
  text->SetTextW(nullptr);
  EXPECT_EQ(text->GetText(), u"Play");

  text->SetText(u"x");
  text->SetText(u"");
  EXPECT_EQ(text->GetText(), u"Play");
  EXPECT_EQ(text->GetLineCount(), 1);

  // Through the animation, by object name.
  EXPECT_TRUE(animation_->SetObjectNumber("caption", 7));
  EXPECT_EQ(text->GetText(), u"7");
}

TEST_F(TextSpriteTest, ADescriptionThatIsMissingLeavesNothingToDraw) {
  AddKey(data_->idResource, 0, 500.0f);
  AddKey(data_->idResource, 9, 0.0f);
  const THolder<CTextSpriteObject> text = Play();
  // Kept to show that losing the description does not lay the text out again: the last box stays
  // although nothing is drawn.
  const CRect laidOut = text->GetBoundingRect();
  ASSERT_TRUE(text->GetFont());

  animation_->Update(600.0f);
  EXPECT_FALSE(text->GetTextDescription());
  EXPECT_FALSE(text->GetFont());
  EXPECT_EQ(text->GetBoundingRect(), laidOut);
  text->Render();
  EXPECT_TRUE(font_->drawn.empty());
  // One lookup for each key: neither the repeated update nor Render asks again for the number that
  // failed.
  EXPECT_EQ(texts_.asked, (std::vector<int>{0, 9}));
}

TEST_F(TextSpriteTest, IDResourceIsTakenAsASigned16BitNumber) {
  // 0x10003 keeps its low 16 bits, 3. The key is added before Play, so the helper's default of 0
  // is not used.
  AddKey(data_->idResource, 0x10003, 0.0f);
  Describe(3, 0, u"low bits");
  const THolder<CTextSpriteObject> text = Play();
  EXPECT_EQ(text->GetText(), u"low bits");
  data_->idResource->data.clear();
  animation_->Discard();
  // All 16 bits set read as signed give -1, which is what the registry is asked for.
  AddKey(data_->idResource, 0xFFFF, 0.0f);
  Play();
  EXPECT_EQ(texts_.asked.back(), -1);
}

TEST_F(TextSpriteTest, RenderHandsTheFontItsStateEveryTime) {
  const THolder<FakeDescription> description = Describe(0, 1 | 32, u"a\\nb\\nc");
  AddKey(data_->blend, 4, 0.0f);
  AddKey(data_->color, hgeColor(1.0f, 0.0f, 0.5f, 1.0f), 0.0f);
  AddKey(data_->opaque, 0.75f, 0.0f);
  AddKey(data_->rotate, 0.5f, 0.0f);
  AddKey(data_->scale, TPoint<float>(2.0f, 3.0f), 0.0f);
  const THolder<CTextSpriteObject> text = Play();
  // Another text sharing the font changed its state meanwhile.
  font_->SetTracking(99);
  font_->SetBlendMode(0);
  text->Render();
  ASSERT_EQ(font_->drawn.size(), 1u);
  const FakeFont::Drawn& d = font_->drawn[0];
  EXPECT_EQ(d.text, u"a\\nb\\nc");
  EXPECT_EQ(d.horizontal, 1);
  EXPECT_EQ(d.vertical, 32);
  EXPECT_EQ(d.lines, 3);
  EXPECT_EQ(d.tracking, 3);
  EXPECT_EQ(d.spacing, 4);
  // The opacity travels to the font separately and is not mixed into the colour: GetColor below
  // still has alpha FF. A sprite puts it into the alpha instead.
  EXPECT_FLOAT_EQ(d.opacity, 0.75f);
  EXPECT_EQ(d.color, hgeColor(1.0f, 0.0f, 0.5f, 1.0f));
  // The Blend key is handed on as it is, without the table that turns a sprite's 4 into mode 0.
  EXPECT_EQ(d.blend, 4);
  EXPECT_FLOAT_EQ(d.scale.x, 2.0f);
  EXPECT_FLOAT_EQ(d.scale.y, 3.0f);
  EXPECT_FLOAT_EQ(d.angle, 0.5f);
  EXPECT_FLOAT_EQ(d.transform.position.x, 100.0f);
  // The font receives the object's own position and the alignment flags, not the anchor, which for
  // flag 32 lies at 200 - 5 = 195.
  EXPECT_FLOAT_EQ(d.transform.position.y, 200.0f);
  EXPECT_EQ(text->GetColor(), 0xFFFF007Fu);
}

TEST_F(TextSpriteTest, AColourSetByCodeOverridesColorKeysAndBlend) {
  AddKey(data_->blend, 4, 0.0f);
  AddKey(data_->color, hgeColor(1.0f, 0.0f, 0.0f, 1.0f), 500.0f);
  AddKey(data_->color, hgeColor(0.0f, 1.0f, 0.0f, 1.0f), 0.0f);
  const THolder<CTextSpriteObject> text = Play();
  EXPECT_EQ(text->GetColor(), 0xFFFF0000u);
  text->SetColor(0xFF0000FF);
  EXPECT_EQ(text->GetColor(), 0xFF0000FFu);
  animation_->Update(600.0f);  // the Color key changes
  EXPECT_EQ(text->GetColor(), 0xFF0000FFu);
  text->Render();
  ASSERT_EQ(font_->drawn.size(), 1u);
  // With a colour from code the Blend key of 4 no longer counts and the mode is 2. The Color keys
  // stay out of it too, even when the track moves on to green.
  EXPECT_EQ(font_->drawn[0].blend, 2);
  EXPECT_EQ(font_->drawn[0].color, hgeColor(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(TextSpriteTest, PositionAndScaleChangesLayTheTextOutAgain) {
  // Removes the key that SetUp added, so that the first 500 ms belong to the key below.
  data_->offset->data.clear();
  AddKey(data_->offset, TPoint<float>(100.0f, 200.0f), 500.0f);
  AddKey(data_->offset, TPoint<float>(300.0f, 200.0f), 0.0f);
  const THolder<CTextSpriteObject> text = Play();
  EXPECT_EQ(text->GetBoundingRect().left, 100);
  animation_->Update(600.0f);
  EXPECT_EQ(text->GetBoundingRect().left, 300);
  animation_->SetScale(2.0f);
  animation_->Update(10.0f);
  // Compares the width, 4 x 10 x 2 = 80, so the test does not depend on what the animation's scale
  // does to the position.
  EXPECT_EQ(text->GetBoundingRect().right - text->GetBoundingRect().left, 80);
}

TEST_F(TextSpriteTest, ModifiersMoveTheTextButDoNotTurnIt) {
  // Kind 3 adds to y, so the position becomes 200 - 6 = 194. The kind 1 entry would turn a sprite
  // by 0.25, but the text's angle has to stay 0.
  data_->modifiers->data.push_back({3, 1, 1, -6.0f, -6.0f, 1.0f, 1.0f});
  data_->modifiers->data.push_back({1, 1, 1, 0.25f, 0.25f, 1.0f, 1.0f});
  const THolder<CTextSpriteObject> text = Play();
  ASSERT_TRUE(text->GetParamModifier());
  engine_.start([&](long) {
    animation_->Update(16.0f);
    return true;
  });
  EXPECT_FLOAT_EQ(text->GetTransform().position.x, 100.0f);
  EXPECT_FLOAT_EQ(text->GetTransform().position.y, 194.0f);
  EXPECT_FLOAT_EQ(text->GetTransform().angle, 0.0f);
  // 194 - 20 + 5 = 179, the same sum that gives 185 at the unmoved y of 200.
  EXPECT_EQ(text->GetBoundingRect().top, 179);  // laid out again at the moved position
}

}  // namespace
