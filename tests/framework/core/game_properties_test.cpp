/*
 * Pins how property text turns into integers and back, when a lookup inserts a name, what a fresh
 * properties object holds and how mouse floats become integers. The conversion cases store text
 * through Value and read it with GetInt, while the way back goes through SetInt and is read as a
 * number and as text.
 */
#include "framework/core/game_properties.h"

#include <gtest/gtest.h>

#include "framework/core/mouse.h"

namespace {

TEST(GameProperties, IntConversions) {
  struct Case {
    std::u16string text;
    int value;
  };
  const Case cases[] = {
      {u"12ab", 12},
      {u"  \t-42", -42},
      {u"+7", 7},
      {u"abc", 0},
      {u"", 0},
      {u"- 5", 0},
      {u"007x9", 7},
      {u"2147483647", 2147483647},
      {u"99999999999", 2147483647},
      {u"-99999999999", -2147483647 - 1},
  };
  ZQ::CGameProperties props;
  for (const Case& c : cases) {
    props.Value("n") = c.text;
    EXPECT_EQ(props.GetInt("n"), c.value) << std::string(c.text.begin(), c.text.end());
  }

  for (int v : {-5, 0, 123456, -2147483647 - 1}) {
    props.SetInt("v", v);
    EXPECT_EQ(props.GetInt("v"), v);
  }
  props.SetInt("v", -5);
  EXPECT_EQ(props.GetString("v"), u"-5");
}

TEST(GameProperties, ReadingAnAbsentNameInsertsOnlyThroughValue) {
  ZQ::CGameProperties props;
  // The getters and Has must come before Value, because Value inserts the absent name and Has
  // answers true from then on.
  EXPECT_EQ(props.GetInt("missing"), 0);
  EXPECT_EQ(props.GetString("missing"), u"");
  EXPECT_FALSE(props.Has("missing"));
  EXPECT_EQ(props.Value("missing"), u"");
  EXPECT_TRUE(props.Has("missing"));

  props.Value("Text") = u"h\u00e9llo";
  EXPECT_EQ(props.GetString("Text"), u"h\u00e9llo");
}

TEST(GameProperties, ScreenSizeBeforeAnyModeIs640x480) {
  const ZQ::CGameProperties props;
  EXPECT_EQ(props.ScreenWidth, 640);
  EXPECT_EQ(props.ScreenHeight, 480);
  EXPECT_FALSE(props.Demo);
}

TEST(Mouse, IntegersAreTheFloatsTruncatedTowardZero) {
  ZQ::CMouse mouse;
  mouse.Set(399.9f, -0.5f);
  EXPECT_EQ(mouse.x, 399);
  EXPECT_EQ(mouse.y, 0);
  EXPECT_FLOAT_EQ(mouse.fx, 399.9f);
  // Saturates like the text conversion: 1e20 gives 2147483647.
  mouse.Set(-3.7f, 1e20f);  // out of range stays defined
  EXPECT_EQ(mouse.x, -3);
  EXPECT_EQ(mouse.y, 2147483647);
}

}  // namespace
