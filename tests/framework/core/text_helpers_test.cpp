// The text formatter and the UTF conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/format.h"
#include "framework/core/utf.h"

namespace {

using ZQ::HGENS::FormatString;

TEST(FormatString, ConversionsTheTextsUse) {
  EXPECT_EQ(FormatString(u"%02d:%02d", 5, 7), u"05:07");
  EXPECT_EQ(FormatString(u"$%d", -3), u"$-3");
  EXPECT_EQ(FormatString(u"sale_msg_%d", 12), u"sale_msg_12");
  EXPECT_EQ(FormatString(u"%s and %s", std::u16string(u"w\u00e9de"), "na\xc3\xafve"),
            u"w\u00e9de and na\u00efve");
  EXPECT_EQ(FormatString(u"%C|%c", char16_t(0x263A), 65), u"\u263A|A");
  EXPECT_EQ(FormatString(u"100%%"), u"100%");
  EXPECT_EQ(FormatString(u"%5.1f|%-4s|%.2s|%x|%X|%u", 3.14159, "ab", "xyz", 255, 255, 7u),
            u"  3.1|ab  |xy|ff|FF|7");
  EXPECT_EQ(FormatString(u"%*d|%-*d|", 4, 1, 3, 2), u"   1|2  |");
  EXPECT_EQ(FormatString(u"%ld %lld %hd %ls", 1L, 2LL, 3, u"w"), u"1 2 3 w");
}

TEST(FormatString, StaysSafeOnBadFormatsAndData) {
  // Data is never a format.
  EXPECT_EQ(FormatString(u"[%s]", u"%d%n%s"), u"[%d%n%s]");
  // A conversion without its argument prints nothing; %n writes nothing.
  EXPECT_EQ(FormatString(u"%d-%d-%s", 1), u"1--");
  EXPECT_EQ(FormatString(u"a%nb", 5), u"ab");
  // Unknown conversions and a lone % at the end stay as written.
  EXPECT_EQ(FormatString(u"%y %", 1), u"%y %");
  // Mismatched kinds convert or print nothing.
  EXPECT_EQ(FormatString(u"%d|%s|%f", "text", 5, 2), u"0||2.000000");
  // "#" is dropped where the C library leaves it undefined.
  EXPECT_EQ(FormatString(u"%#d %#x", 8, 8), u"8 0x8");
  // Huge fields are cut instead of allocating without bound.
  EXPECT_EQ(FormatString(u"%99999999d", 1).size(), 4096u);
  EXPECT_EQ(FormatString(u"%.99999999f", 1.0).size(), 4098u);
}

TEST(Utf, RoundTripsAndReplacesBadSequences) {
  const std::u16string wide = u"a\u00e9\u20ac\U0001F600";
  EXPECT_EQ(ZQ::Utf8ToUtf16(ZQ::Utf16ToUtf8(wide)), wide);
  EXPECT_EQ(ZQ::Utf16ToUtf8(wide), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_EQ(ZQ::Utf8ToUtf16("x\xff"
                            "y"),
            u"x\uFFFDy");
  EXPECT_EQ(ZQ::Utf8ToUtf16("\xe2\x82"), u"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(ZQ::Utf8ToUtf16("\xc0\xaf"), u"\uFFFD");        // overlong
  EXPECT_EQ(ZQ::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
}

}  // namespace
