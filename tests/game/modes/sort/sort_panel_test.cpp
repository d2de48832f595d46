/*
 * Builds a sort panel directly, without a field, on an empty layout and reads back what its
 * constructor set up: the place and measures of the item and helper lists, and the helpers of the
 * stage.
 */
#include "game/modes/sort/sort_panel.h"

#include <gtest/gtest.h>

#include "tests/game/modes/sort/sort_fixture.h"

namespace {

using namespace sorttest;

class SortPanelTest : public SortTest {};

TEST_F(SortPanelTest, LaysOutItsTwoListsAndLoadsTheStagesHelpers) {
  CLevelObjectRecord helper;
  helper.name = Key("glue");
  helper.kind = CSortClickObject::kHelperKind;
  // The helper is put into the level before the panel exists, because the test makes no further
  // call to load it: the constructor alone must fill the helper list.
  GetLevelData().GetLevel("Stage2_4").objects.push_back(helper);
  Library("glue", 0.0f);
  Define("screen");
  const IAnimationPtr layout = Create("screen");
  const THolder<CSortPanel> panel(new CSortPanel(THolder<IScene>(scene.Get()), layout, "Stage2_4"));
  EXPECT_EQ(panel->GetAnimation(), layout);
  EXPECT_EQ(panel->GetScene().Get(), scene.Get());
  EXPECT_EQ(panel->GetRequiredCount(), 0);

  const CScrollList& items = *panel->GetItemList();
  EXPECT_EQ(items.GetPosition(), TPoint<int>(35, 215));
  EXPECT_FLOAT_EQ(items.GetRowHeight(), 45.0f);
  EXPECT_FLOAT_EQ(items.GetSlotSize(), 30.0f);
  EXPECT_EQ(items.GetLayer(), 3280);

  const CHelperScrollList& helpers = *panel->GetHelperList();
  EXPECT_EQ(helpers.GetPosition(), TPoint<int>(45, 455));
  EXPECT_FLOAT_EQ(helpers.GetRowHeight(), 25.0f);
  EXPECT_FLOAT_EQ(helpers.GetSlotSize(), 30.0f);
  ASSERT_EQ(helpers.GetHelpers().size(), 1u);
  EXPECT_EQ(helpers.GetHelpers().front().keyName, Key("glue"));
}

}  // namespace
