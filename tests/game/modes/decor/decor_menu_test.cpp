/*
 * Drives the pair of rotate and delete buttons at an item's corner, and the row of category
 * buttons, in a headless scene with scripted mouse input. The fixture loads one level with three
 * items and routes both menu events into a sink that writes them down as text. The usual course is
 * to show the menu for an item, run a frame so that the moves take effect, then place or script
 * the pointer and run more frames. The category buttons are tested apart from the menu, with a
 * sink of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/game_properties.h"
#include "game/modes/decor/decor_item_menu.h"
#include "game/modes/decor/decor_menu_buttons.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

using playtest::kStep;

// Writes what the menu's events carried: "rotate <view>", "delete <view>".
struct ItemSink {
  std::vector<std::string> lines;
  // Runs before the line is written, so a test can detach the menu in the middle of the event. The
  // name is read after that, from the same reference, and still has to be there.
  std::function<void(const CDecorItemHolder&)> onDelete;
  void Rotate(const CDecorItemHolder& item) { lines.push_back("rotate " + Name(item)); }
  void Delete(const CDecorItemHolder& item) {
    if (onDelete) onDelete(item);
    lines.push_back("delete " + Name(item));
  }
  static std::string Name(const CDecorItemHolder& item) {
    if (!item) return "(none)";
    const char* name = item->GetAnimation() ? item->GetAnimation()->GetName() : nullptr;
    return name ? name : "(no animation)";
  }
};

class DecorMenuTest : public DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    HGENS::GetGameProperties()->ScreenWidth = 800;
    // Width and height differ on both buttons, so a position worked out from the wrong one of them
    // misses the expected numbers.
    DefineSprite("bt_rotate", 30, 20);
    DefineSprite("bt_delete", 20, 30);
    for (const char* name : {"chair", "picture", "rock"}) DefineSprite(name, 40, 20);
    // The picture differs from the chair in its piece's value, 5 instead of 1, and the rock in its
    // object's value, 0 instead of 5. Each thus lacks one single condition for turning.
    LoadLevel(Room({Object("chair", 5, 100.0f, 100.0f), Object("picture", 5, 100.0f, 100.0f),
                    Object("rock", 0, 100.0f, 100.0f)}));
    LoadPieces({{"chair", 1}, {"picture", 5}, {"rock", 1}});
    menu = CDecorItemMenu::Create(scene, CDecorItemHolder());
    AddDelegate(menu->GetRotateEvent(), CreateDelegate(&sink, &ItemSink::Rotate));
    AddDelegate(menu->GetDeleteEvent(), CreateDelegate(&sink, &ItemSink::Delete));
  }
  void TearDown() override {
    // The delegates are bound to the address of the sink, which is declared after the menu and so
    // destroyed before it. Letting the menu go here keeps it from outliving its listener.
    menu.Reset();
    DecorTest::TearDown();
  }
  // A floor item, as the field marks placement types 1 to 4.
  CDecorItemHolder Floor(size_t index) {
    CDecorItemHolder item = Item(index);
    item->SetFloorItem(true);
    return item;
  }
  static TPoint<float> At(const CCustomButtonHolder& button) {
    return button->GetVisual()->GetPosition();
  }
  // What a frame does: the menu, then the scene applies the moves.
  bool Frame() {
    const bool over = menu->Update(kStep);
    scene->Update(kStep);
    return over;
  }

  CDecorItemMenuHolder menu;
  ItemSink sink;
};

TEST_F(DecorMenuTest, AWallItemOrAStandingOneOnlyGetsDeleteAndTheRightButtonTurnsTheRest) {
  EXPECT_FALSE(menu->IsShown());
  EXPECT_FALSE(menu->GetDeleteButton()->IsVisible());
  EXPECT_EQ(menu->GetRotateButton()->GetVisual()->GetLayer(), CDecorItemMenu::kButtonLayer);
  struct Case {
    size_t item;
    bool turns;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    const CDecorItemHolder item = Floor(c.item);
    menu->ShowFor(item);
    SCOPED_TRACE(ItemSink::Name(item));
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->GetRotateButton()->IsVisible(), c.turns);
    EXPECT_EQ(menu->GetRotateButton()->IsEnabled(), c.turns);
    EXPECT_TRUE(menu->GetDeleteButton()->IsVisible());
    EXPECT_TRUE(menu->GetDeleteButton()->IsEnabled());
    sink.lines.clear();
    // The press is used up even when the item cannot turn, in which case no event is sent.
    keyset->SetPressed(GK_RBUTTON, true);
    Frame();
    EXPECT_FALSE(keyset->IsPressed(GK_RBUTTON));
    EXPECT_EQ(sink.lines, c.turns ? std::vector<std::string>{"rotate " + ItemSink::Name(item)}
                                  : std::vector<std::string>{});
  }
  // A furniture item the field does not mark as floor item never turns.
  menu->ShowFor(Item(0));
  EXPECT_FALSE(menu->GetRotateButton()->IsVisible());
}

// The chair covers (100, 100)-(140, 120). Delete starts at its right edge, 140, and rotate, 30
// wide, ends there and so starts at 110.
TEST_F(DecorMenuTest, ThePairSitsAtTheTopRightCornerAndStaysOnTheScreen) {
  const CDecorItemHolder chair = Floor(0);
  menu->ShowFor(chair);
  EXPECT_EQ(At(menu->GetRotateButton()), (TPoint<float>(110.0f, 100.0f)));
  EXPECT_EQ(At(menu->GetDeleteButton()), (TPoint<float>(140.0f, 100.0f)));
  struct Case {
    TPoint<int> item;
    TPoint<float> rotate, remove;
  };
  // Unshifted, the first case gives 780 and 810 on a screen 800 wide, and 20 less is 760 and 790.
  // In the second, y goes from 10 to 10 + 30 = 40.
  const std::vector<Case> cases = {
      // (770, 100)-(810, 120): left by the delete button's width.
      {{770, 100}, {760.0f, 100.0f}, {790.0f, 100.0f}},
      // (100, 10)-(140, 30): down by its height.
      {{100, 10}, {110.0f, 40.0f}, {140.0f, 40.0f}},
  };
  for (const Case& c : cases) {
    chair->SetPosition(c.item.x, c.item.y);
    // Lets the item take over its new position with no time passing, before the menu reads it.
    chair->Update(0.0f);
    // The menu follows its item.
    Frame();
    EXPECT_EQ(At(menu->GetRotateButton()), c.rotate) << c.item.x << "," << c.item.y;
    EXPECT_EQ(At(menu->GetDeleteButton()), c.remove) << c.item.x << "," << c.item.y;
  }
  // The item under the menu is highlighted until the menu moves on.
  EXPECT_EQ(chair->GetDisplayState(), CDecorItem::DisplayHighlighted);
  menu->ShowFor(Floor(1));
  EXPECT_EQ(chair->GetDisplayState(), CDecorItem::DisplayNormal);
}

// The edges belong to the button: (160, 130) is the delete button's far corner and still counts,
// one pixel further does not.
TEST_F(DecorMenuTest, ThePointerOnAShownButtonsEdgeKeepsItFromTheField) {
  menu->ShowFor(Floor(0));
  Frame();
  // Rotate (110, 100)-(140, 120), delete (140, 100)-(160, 130).
  struct Case {
    TPoint<float> pointer;
    bool over;
  };
  for (const Case& c : {Case{{160, 130}, true}, Case{{161, 130}, false}, Case{{110, 100}, true},
                        Case{{109, 100}, false}}) {
    mouse->Set(c.pointer.x, c.pointer.y);
    EXPECT_EQ(Frame(), c.over) << c.pointer.x << "," << c.pointer.y;
  }
  // A wall item's rotate button is hidden, and so no longer in the way.
  menu->ShowFor(Floor(1));
  Frame();
  // Inside the rectangle that the rotate button would take, so only its being hidden can explain
  // the answer.
  mouse->Set(120.0f, 110.0f);
  EXPECT_FALSE(Frame());
  menu->SetShown(false);
  mouse->Set(150.0f, 110.0f);
  EXPECT_FALSE(Frame());
}

// The handler empties the menu while the event is still running, so from then on the item lives
// only through a reference other than the menu's. The count read at that point shows that there is
// one.
TEST_F(DecorMenuTest, DeletingFiresWithALiveItemAndLeavesTheMenuEmptyAndHidden) {
  // The menu holds the only reference, and the handler detaches the menu,
  // as the field's remove handler does.
  menu->ShowFor(Floor(0));
  std::string seen;
  sink.onDelete = [&](const CDecorItemHolder& item) {
    menu->ShowFor(CDecorItemHolder());
    seen = ItemSink::Name(item) + (item->GetRefCount() > 0 ? " alive" : " gone");
  };
  Frame();
  Run("1 mouse 150 110\n2 button down 1\n3 button up 1\n", 4, [&](long) { Frame(); });
  EXPECT_EQ(seen, "chair alive");
  EXPECT_EQ(sink.lines, std::vector<std::string>{"delete chair"});
  EXPECT_FALSE(menu->GetItem());
  EXPECT_FALSE(menu->IsShown());
  for (const CCustomButtonHolder& button : {menu->GetRotateButton(), menu->GetDeleteButton()}) {
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(button->IsEnabled());
  }
}

// Unlike deleting, turning leaves the item in the menu, so it can be turned again.
TEST_F(DecorMenuTest, TheRotateButtonFiresTheRotateEventWithTheItem) {
  const CDecorItemHolder chair = Floor(0);
  menu->ShowFor(chair);
  Frame();
  Run("1 mouse 120 110\n2 button down 1\n3 button up 1\n", 4, [&](long) { Frame(); });
  EXPECT_EQ(sink.lines, std::vector<std::string>{"rotate chair"});
  EXPECT_EQ(menu->GetItem(), chair);
}

struct IndexSink {
  std::vector<int> indices;
  void OnClick(int index) { indices.push_back(index); }
};

TEST_F(DecorMenuTest, EachCategoryButtonFiresItsOwnIndex) {
  DefineSprite("tab", 30, 20);
  const CDecorMenuButtonsHolder buttons = CDecorMenuButtons::Create();
  IndexSink clicks;
  AddDelegate(buttons->GetClickEvent(), CreateDelegate(&clicks, &IndexSink::OnClick));
  std::vector<IAnimationPtr> tabs;
  for (int i = 0; i < 3; ++i) {
    tabs.push_back(scene->CreateAnimation(Path("tab")));
    // Tabs are 30 wide and 40 apart, so they cover 0-30, 40-70 and 80-110. The click at x 90 falls
    // on the third, index 2.
    tabs.back()->SetPositionXY(40.0f * static_cast<float>(i), 0.0f);
    tabs.back()->Refresh();
    buttons->AddButton(tabs.back());
  }
  ASSERT_EQ(buttons->GetButtons().size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(buttons->GetButtons()[static_cast<size_t>(i)]->GetIndex(), i);
  Run("1 mouse 90 10\n2 button down 1\n3 button up 1\n", 4, [&](long) {
    for (const CCustomButtonHolder& button : buttons->GetButtons()) button->Update(kStep);
  });
  EXPECT_EQ(clicks.indices, std::vector<int>{2});
}

}  // namespace
}  // namespace decortest
