// The framework's log function: the formatted line reaches the engine's log
// whole, whatever its length or the data it carries.
#include "framework/core/log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine/headless_engine.h"

namespace {

TEST(FrameworkLog, FormattedLinesReachTheEngineLogWhole) {
  testsupport::HeadlessEngine engine;
  ASSERT_TRUE(engine.ok());
  const std::string longName(3000, 'n');
  ZQ::HGENS::Log("Texture %d now loading", 12);
  ZQ::HGENS::Log("Can't find font %s", longName.c_str());
  ZQ::HGENS::Log("%s", "100% sure: %s %d");  // data with conversions stays data
  const std::string expected =
      "Texture 12 now loading\nCan't find font " + longName + "\n100% sure: %s %d\n";
  EXPECT_NE(engine.logText().find(expected), std::string::npos) << engine.logText();
}

}  // namespace
