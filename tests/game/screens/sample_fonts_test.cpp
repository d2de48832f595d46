// The assembled sample's fonts, read with the real resource system: each
// one draws every character a player's name may hold (a name field refuses
// a letter its font cannot draw, so a font short of one would drop it from
// a typed name), every printable ASCII character, the accented letters of
// Latin-1 and Latin Extended-A (a name kept in a settings file or a text
// may hold them), and lines tall enough to read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/core/render/font.h"
#include "game/screens/player_screens.h"
#include "tests/support/framework/sample_resources_test.h"

namespace {

using namespace ZQ;

class SampleFonts : public testsupport::SampleResourcesTest {};

// Rendered faces are at least this many pixels a line; the old 5 x 7
// typeface, doubled, was 18.
constexpr float kMinLineHeight = 18.0f;
// The accented letters: U+00C0 to U+017F.
constexpr char16_t kFirstAccented = 0x00C0, kLastAccented = 0x017F;

TEST_F(SampleFonts, EveryFontDrawsTheLettersOfANameAndTheAsciiCharacters) {
  std::u16string characters = CNewPlayerScreen::kAllowedCharacters;
  for (char16_t c = 0x21; c <= 0x7E; ++c) characters.push_back(c);
  for (char16_t c = kFirstAccented; c <= kLastAccented; ++c) characters.push_back(c);
  ASSERT_FALSE(registry->GetFontNames().empty());
  for (const auto& [id, name] : registry->GetFontNames()) {
    SCOPED_TRACE(name);
    const THolder<IFont> font = registry->GetFont(id);
    ASSERT_TRUE(font);
    EXPECT_GE(font->GetHeight(), kMinLineHeight);
    std::string missing;
    for (const char16_t c : characters) {
      const char16_t one[2] = {c, 0};
      if (font->GetLineWidth(one) <= 0.0f) {
        char code[12];
        std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
        missing += code;
      }
    }
    EXPECT_EQ(missing, "") << "characters without a glyph";
  }
}

}  // namespace
