// The resource-script writer: literals that read back as given, and a
// script the reader's library compiles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/writers/script_writer.h"

namespace {

// Quotes, backslashes and newlines get their short escapes, while the tab comes out as \x09. The h
// after it is no hex digit, so the escape ends there.
TEST(ScriptWriter, StringsAreQuotedAndEscaped) {
  struct Case {
    std::string text;
    std::string literal;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines", "\"two\\nlines\""},
      {std::string("tab\there", 8), "\"tab\\x09here\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(tools::ScriptString(c.text), c.literal) << c.text;
}

TEST(ScriptWriter, FloatsReadBackExactly) {
  // 16777217 is 2^24 + 1, which a float can't hold, so the value tested is 16777216.
  for (const float value : {0.0f, 1.0f, -2.5f, 0.1f, 1e-7f, 16777217.0f, 3.14159274f}) {
    const std::string literal = tools::ScriptFloat(value);
    ASSERT_EQ(literal.back(), 'f') << literal;
    // Digits with an f but no point or exponent, such as 1f, are no float literal.
    EXPECT_NE(literal.find_first_of(".e"), std::string::npos) << literal;
    // strtof stops at the f suffix, so the literal can go in whole.
    EXPECT_EQ(std::strtof(literal.c_str(), nullptr), value) << literal;
  }
}

// Calls and Line go into the body, indented and in the order made; Extra's text lands after the
// closing brace.
TEST(ScriptWriter, CallsGoIntoTheEntryFunctionInOrder) {
  tools::ScriptWriter script;
  script.CreateModule("menu").AddHGESpriteInfo("icon", 2, 1.5f, 0.0f, 16.0f, 8.0f);
  script.AddOpaque(255, 0, -100).Line("// note").Extra("void Helper() {}");
  EXPECT_EQ(script.Text(),
            "void FillResource(CResourceReader@ r)\n{\n"
            "  r.CreateModule(\"menu\");\n"
            "  r.AddHGESpriteInfo(\"icon\", 2, 1.5f, 0.0f, 16.0f, 8.0f);\n"
            "  r.AddOpaque(255, 0, -100);\n"
            "  // note\n"
            "}\n"
            "void Helper() {}\n");
}

}  // namespace
