// The entry of the test programs whose code may build a resource script: the
// reader tries a build in a fresh start of the program it runs in, so a test
// program must do that trial, as the game does, before it runs any test.
#include <gtest/gtest.h>

#include <optional>

#include "framework/services/resources/resource_script.h"

int main(int argc, char** argv) {
  if (const std::optional<int> trial = ZQ::HGENS::CResourceReader::RunTrialIfAsked()) return *trial;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
