// Message boxes where none can be shown: the text goes to stderr and the
// answers come from the script, in order.
#include <gtest/gtest.h>

#include "engine/config.h"
#include "engine/message_box.h"
#include "tests/support/engine/headless_engine.h"

namespace {

TEST(MessageBoxHeadless, DefaultAnswersAreOkOrCancel) {
  testsupport::HeadlessEngine run({.initiate = false});  // works before Initiate
  testing::internal::CaptureStderr();
  EXPECT_EQ(engine::MessageBox("Please change color depth to 16 or 32 bit", "Trovella", 0x1030),
            engine::IDOK);
  EXPECT_EQ(engine::MessageBox("The game must restart", "Trovella", 0x1021), engine::IDCANCEL);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Trovella: Please change color depth to 16 or 32 bit\n"), std::string::npos);
  EXPECT_NE(err.find("Trovella: The game must restart\n"), std::string::npos);
}

TEST(MessageBoxHeadless, ScriptedAnswersComeInOrder) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  engine::config().msgboxAnswers = {"ok", "cancel", "cancel"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(engine::MessageBox("a", "T", 0x1021), engine::IDOK);
  EXPECT_EQ(engine::MessageBox("b", "T", 0x1021), engine::IDCANCEL);
  EXPECT_EQ(engine::MessageBox("c", "T", 0x1030), engine::IDOK);      // an OK box has no Cancel
  EXPECT_EQ(engine::MessageBox("d", "T", 0x1021), engine::IDCANCEL);  // answers used up
  testing::internal::GetCapturedStderr();

  const auto boxes = run.recorder().callsOf("MessageBox");
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, "T: a style=0x1021 answer=ok");
  EXPECT_EQ(boxes[1].text, "T: b style=0x1021 answer=cancel");
  EXPECT_EQ(boxes[2].text, "T: c style=0x1030 answer=ok");
}

}  // namespace
