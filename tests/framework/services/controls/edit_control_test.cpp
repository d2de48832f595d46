// The edit control: typed UTF-16 characters from the game manager's
// char-input event, the allowed-character rules, the fit test, the caret
// by alignment and the editing keys from the engine.
#include <gtest/gtest.h>

#include "framework/services/game_manager.h"
#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace controltest;

// The layout item's (100, 100) plus the caret box's (5, 3). The fields placed lower by dy keep
// this x and add dy to the y.
constexpr float kHomeX = 105.0f;  // the caret's place in an empty field
constexpr float kHomeY = 103.0f;

// Three fields that differ only in alignment and height share one fake font with hand-set glyph
// widths, so each caret place can be worked out by adding pixels.
class Edit : public LayoutControlTest {
 protected:
  void SetUp() override {
    LayoutControlTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this one has to stop
    // by itself before it uses the builder.
    if (HasFatalFailure()) return;
    font = THolder<FakeFont>(new FakeFont());
    for (char16_t c = u'a'; c <= u'z'; ++c) font->widths[c] = 10;
    // Lower-case q loses its glyph while Q has one, the pair the upper-case fallback test needs.
    font->widths.erase(u'q');
    font->widths[u'Q'] = 10;
    font->widths[u'W'] = 10;
    // An odd width makes centring round: "Wi" is 17 wide and 17 / 2 gives 8.
    font->widths[u'i'] = 7;
    font->widths[u'0'] = 10;
    builder.Animation("caret");
    Field("left", 0, 0.0f);
    Field("centre", 1, 100.0f);
    Field("right", 2, 200.0f);
    OpenScreen();
  }

  // A field 100 pixels wide at (100, 100 + dy) with its caret at (5, 3).
  void Field(const std::string& name, int align, float dy) {
    const THolder<animtest::FakeAnimationData> visual = builder.Animation(name + "_visual");
    builder.Box(*visual, "_face", 0.0f, 0.0f, 100.0f, 20.0f);
    builder.Text(*visual, "_text", THolder<IFont>(font.Get()), align);
    builder.Box(*visual, "_item_cursor", 5.0f, 3.0f, 0.0f, 0.0f, "caret");
    builder.Box(*layoutData, "_item_" + name, 100.0f, 100.0f + dy, 0.0f, 0.0f, name + "_visual");
  }
  // With the default of -1 the nine characters of the width test all go in, so there only the
  // width stops the text.
  THolder<CEditControl> Make(const std::string& name, int maxLength = -1) {
    return As<CEditControl>(screen->CreateEdit(name, maxLength));
  }
  // The characters go to the game manager and not to a given field, so with two focused fields
  // both receive them.
  static void Type(const std::u16string& text) {
    for (const char16_t c : text) GetGameManager()->FireCharInput(c);
  }
  // Reads what the visual displays, which differs from GetText for an empty field. Null gets its
  // own text because a string must not be built from a null pointer.
  static std::u16string Shown(const THolder<CEditControl>& edit) {
    const char16_t* text = edit->GetVisual()->GetText("_text");
    return text ? text : u"(null)";
  }

  THolder<FakeFont> font;
};

// Creation alone gives the focus, which the later tests rely on when they type straight after
// Make.
TEST_F(Edit, ANewFieldIsFocusedWithItsCaretAtTheStart) {
  const THolder<CEditControl> edit = Make("left");
  EXPECT_TRUE(edit->IsFocused());
  EXPECT_TRUE(edit->IsCaretUsable());
  EXPECT_EQ(edit->GetCaretIndex(), 0);
  ASSERT_TRUE(edit->GetCaret());
  EXPECT_TRUE(edit->GetCaret()->IsVisible());
  EXPECT_EQ(PartOf(edit->GetCaret()), "all");
  EXPECT_EQ(edit->GetCaretHome(), (TPoint<int>(105, 103)));
  EXPECT_EQ(edit->GetCaretPosition(), edit->GetCaretHome());
  EXPECT_EQ(std::u16string(edit->GetText()), u"");
  EXPECT_EQ(Shown(edit), u" ") << "an empty text is shown as one space";
  EXPECT_EQ(PartOf(edit->GetVisual()), "_up") << "the button's reset";
}

// An empty rule or a "*" at any place accepts "%", "z" and the like. A leading "$" accepts "a" but
// refuses "0" even when "0" is listed, and "$#" refuses the "5" that "#" alone accepts. Without
// such a sign the string is a plain list. The font plays no part: "%" passes although it has no
// glyph.
TEST_F(Edit, AllowedCharacterRules) {
  const THolder<CEditControl> edit = Make("left");
  const struct {
    std::u16string allowed;
    char16_t c;
    bool expected;
  } cases[] = {
      {u"*", u'%', true},   {u"", u'%', true},        {u"ab*", u'z', true}, {u"$0", u'a', true},
      {u"$0", u'0', false}, {u"$", u'\u00E9', false}, {u"#", u'5', true},   {u"#x", u'x', false},
      {u"ab", u'b', true},  {u"ab", u'c', false},     {u"$#", u'5', false},
  };
  for (const auto& c : cases) {
    edit->m_allowed = c.allowed;
    // The rules are plain ASCII and can be narrowed for the message; the tested character may not
    // be, so it is printed as its code.
    EXPECT_EQ(edit->IsAllowed(c.c), c.expected)
        << std::string(c.allowed.begin(), c.allowed.end()) << " / " << int(c.c);
  }
}

TEST_F(Edit, TypedCharactersStopAtTheWidthAndTheMaximumLength) {
  const THolder<CEditControl> wide = Make("left");
  // The narrower "i" is left out, so each character adds 10: nine make 90, and the tenth would
  // make 100, which is not less than the field's width.
  Type(u"abcdefghjk");
  EXPECT_EQ(std::u16string(wide->GetText()), u"abcdefghj")
      << "the tenth would fill the whole 100 pixels";
  EXPECT_EQ(wide->GetCaretIndex(), 9);
  EXPECT_EQ(wide->GetCaretPosition().x, 105 + 90);

  wide->SetText(u"");
  wide->m_maxLength = 8;
  // All nine would fit, at 87 pixels, so here only the maximum length stops the "i".
  Type(u"abcdefghi");
  EXPECT_EQ(std::u16string(wide->GetText()), u"abcdefgh");
  // Filtering comes before cutting: cutting first would keep "a%b1cdef" and leave only six
  // letters.
  wide->SetText(u"a%b1cdefghijk");
  EXPECT_EQ(std::u16string(wide->GetText()), u"abcdefgh")
      << "characters without a glyph are skipped, then eight are kept";
  EXPECT_EQ(wide->GetCaretIndex(), 0);
}

TEST_F(Edit, TypingUpperCasesALetterWithoutGlyphButSetTextSkipsIt) {
  const THolder<CEditControl> edit = Make("left");
  int changes = 0;
  struct Counter {
    int* n;
    void On(CControlHolder) { ++*n; }
  } counter{&changes};
  edit->GetTextChangedEvent().Add(CreateDelegate(&counter, &Counter::On));
  // Each inserted character fires the event once, and "q" goes in as "Q".
  Type(u"aq");
  EXPECT_EQ(std::u16string(edit->GetText()), u"aQ");
  EXPECT_EQ(Shown(edit), u"aQ");
  EXPECT_EQ(changes, 2);
  // Backspace and return arriving as characters insert and erase nothing; erasing is done by the
  // key codes of the editing-keys test.
  Type(u"\u00E9\b\r");
  EXPECT_EQ(std::u16string(edit->GetText()), u"aQ") << "no glyph, no insert";
  edit->SetText(u"qa");
  EXPECT_EQ(std::u16string(edit->GetText()), u"a");
}

// The handler calls SetText while the typed character is still being handled. A caret moved on
// without regard to that would stand at 1 in an empty text.
TEST_F(Edit, AHandlerThatRewritesTheTypedTextKeepsTheCaretInsideIt) {
  const THolder<CEditControl> edit = Make("left");
  // A handler that drops a leading "a" the moment it is typed.
  struct Trimmer {
    CEditControl* edit;
    void On(CControlHolder) {
      const std::u16string text = edit->GetString();
      if (!text.empty() && text[0] == u'a') edit->SetText(text.substr(1));
    }
  } trimmer{edit.Get()};
  edit->GetTextChangedEvent().Add(CreateDelegate(&trimmer, &Trimmer::On));
  Type(u"a");
  EXPECT_EQ(edit->GetString(), u"");
  EXPECT_EQ(edit->GetCaretIndex(), 0) << "not past the end of the empty text";
  Type(u"bc");
  EXPECT_EQ(edit->GetString(), u"bc");
  EXPECT_EQ(edit->GetCaretIndex(), 2);
  EXPECT_EQ(edit->GetCaretPosition().x, 105 + 20);
}

// The caret stands at home plus the width before it, less half the text when centred and less the
// whole text when right-aligned. At the end of a right-aligned text the two widths cancel out.
TEST_F(Edit, TheCaretFollowsTheAlignment) {
  const THolder<CEditControl> centre = Make("centre");
  EXPECT_EQ(centre->GetHorizontalAlign(), 1);
  EXPECT_EQ(centre->GetCaretPosition(), centre->GetCaretHome()) << "an empty centred field";
  Type(u"Wi");
  EXPECT_EQ(centre->GetCaretPosition().x, centre->GetCaretHome().x + 9) << "17 - 17 / 2";
  EXPECT_FLOAT_EQ(centre->GetCaret()->GetPosition().x, kHomeX + 9.0f);

  const THolder<CEditControl> right = Make("right");
  Type(u"W");  // both focused fields take it
  EXPECT_EQ(right->GetCaretPosition().x, right->GetCaretHome().x) << "caret at the end, right";
  EXPECT_EQ(right->GetCaretHome().y, static_cast<int>(kHomeY) + 200);
  // The centred field now holds "WiW", 27 pixels wide, and 27 / 2 rounds down to 13.
  EXPECT_EQ(centre->GetCaretPosition().x, centre->GetCaretHome().x + 27 - 13);
}

// In order the keys are left, backspace, delete, home, backspace, end, delete, right and A.
// Backspace at the start and delete or right at the end change nothing, and the A key inserts
// nothing because text comes in only as character input.
TEST_F(Edit, EditingKeysMoveTheCaretAndErase) {
  const THolder<CEditControl> edit = Make("left");
  Type(u"abc");
  ASSERT_TRUE(
      run.Script("1 keydown 0x25\n2 keydown 0x08\n3 keydown 0x2E\n4 keydown 0x24\n"
                 "5 keydown 0x08\n6 keydown 0x23\n7 keydown 0x2E\n8 keydown 0x27\n"
                 "9 keydown 0x41\n"));
  std::vector<std::string> seen;
  // The callback samples text, caret index and caret offset once a frame, so each expected entry
  // matches the key of the same frame number.
  run.Run(*screen, 9, {{1, {10, 10}}}, [&](long) {
    const std::u16string text = edit->GetText();
    seen.push_back(std::string(text.begin(), text.end()) + " " +
                   std::to_string(edit->GetCaretIndex()) + " " +
                   std::to_string(edit->GetCaretPosition().x - 105));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"abc 2 20", "ac 1 10", "a 1 10", "a 0 0", "a 0 0",
                                            "a 1 10", "a 1 10", "a 1 10", "a 1 10"}));
}

// The index stays 0 when "W" is deleted, yet the remaining "i" is centred anew, so the caret must
// move from home - 8 to home - 3.
TEST_F(Edit, DeletePlacesACentredCaretAgain) {
  const THolder<CEditControl> edit = Make("centre");
  Type(u"Wi");
  ASSERT_TRUE(run.Script("1 keydown 0x24\n2 keydown 0x2E\n"));
  run.Run(*screen, 2, {{1, {10, 10}}});
  EXPECT_EQ(std::u16string(edit->GetText()), u"i");
  EXPECT_EQ(edit->GetCaretPosition().x, edit->GetCaretHome().x - 3) << "0 - 7 / 2";
}

// Both fields hold "ab" before the press at (10, 10), which hits neither of them.
TEST_F(Edit, APressElsewhereTakesTheFocusUnlessKeptAndAClickBringsItBack) {
  const THolder<CEditControl> edit = Make("left");
  const THolder<CEditControl> kept = Make("right");
  kept->m_keepFocus = true;
  Type(u"ab");
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  run.Run(*screen, 3, {{1, {10, 10}}});
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_FALSE(edit->GetCaret()->IsVisible());
  EXPECT_TRUE(kept->IsFocused());
  Type(u"c");
  EXPECT_EQ(std::u16string(edit->GetText()), u"ab") << "only focused fields take characters";
  EXPECT_EQ(std::u16string(kept->GetText()), u"abc");

  ASSERT_TRUE(run.Script("5 button down 1\n6 button up 1\n"));
  // Frames count on from the previous run. The click lands inside the left field and puts the
  // caret at index 0, not back at 2.
  run.Run(*screen, 6, {{4, {150, 110}}});
  EXPECT_TRUE(edit->IsFocused());
  EXPECT_TRUE(edit->GetCaret()->IsVisible());
  EXPECT_EQ(edit->GetCaretIndex(), 0);
  EXPECT_EQ(edit->GetCaretPosition(), edit->GetCaretHome());
}

// Enabling again does not give back the focus that disabling took.
TEST_F(Edit, EnableChangesDropTheFocusAndDestroyUnsubscribes) {
  const THolder<CEditControl> edit = Make("left");
  edit->SetEnabled(false);
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_EQ(PartOf(edit->GetVisual()), "_disabled");
  edit->SetEnabled(true);
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_EQ(PartOf(edit->GetVisual()), "_enabled");
  edit->SetVisible(false);
  EXPECT_FALSE(edit->GetCaret()->IsVisible());
  edit->SetVisible(true);

  const THolder<CEditControl> other = Make("centre");
  // The holder keeps the object alive after Destroy, so its text can still be read to show that
  // the character did not arrive.
  other->Destroy();
  Type(u"a");
  EXPECT_EQ(std::u16string(other->GetText()), u"");
}

}  // namespace
