// Message boxes where none can be shown: the text goes to stderr and the
// answers come from the script, in order.
#include <gtest/gtest.h>

#include "engine/config.h"
#include "platform/message_box.h"
#include "tests/support/headless_engine.h"

namespace {

TEST(MessageBoxHeadless, DefaultAnswersAreOkOrCancel) {
  testsupport::HeadlessEngine run({.initiate = false});  // works before Initiate
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::MessageBox("Please change color depth to 16 or 32 bit", "Trovella", 0x1030),
            platform::IDOK);
  EXPECT_EQ(platform::MessageBox("The game must restart", "Trovella", 0x1021), platform::IDCANCEL);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Trovella: Please change color depth to 16 or 32 bit\n"), std::string::npos);
  EXPECT_NE(err.find("Trovella: The game must restart\n"), std::string::npos);
}

TEST(MessageBoxHeadless, ScriptedAnswersComeInOrder) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  engine::config().msgboxAnswers = {"ok", "cancel", "cancel"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::MessageBox("a", "T", 0x1021), platform::IDOK);
  EXPECT_EQ(platform::MessageBox("b", "T", 0x1021), platform::IDCANCEL);
  EXPECT_EQ(platform::MessageBox("c", "T", 0x1030), platform::IDOK);  // an OK box has no Cancel
  EXPECT_EQ(platform::MessageBox("d", "T", 0x1021), platform::IDCANCEL);  // answers used up
  testing::internal::GetCapturedStderr();

  const auto boxes = run.recorder().callsOf("MessageBox");
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, "T: a style=0x1021 answer=ok");
  EXPECT_EQ(boxes[1].text, "T: b style=0x1021 answer=cancel");
  EXPECT_EQ(boxes[2].text, "T: c style=0x1030 answer=ok");
}

}  // namespace
