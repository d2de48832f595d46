// The decoration screen's tests: the decoration screens' set-up with the
// real goal and completion cards, stubs of "TutorialScreen" and
// "WarningScreen", the mode's sounds, and a room written by the data tool.
//
// The room "Stage1_5" (chapter 1) has, by index: 0 a lamp (kind 0), 1 a
// cupboard (kind 4), then the catalogue: 2 sofa (category 0, 150), 3 table
// (0, 60), 4 vase (1, 15), 5 picture (2, 25), 6 floor_red (kind 7,
// category 3, 30), 7 wall_blue (kind 6, category 4, 50); two text groups
// ("Furniture" with the sofa's icon, "Small things" with the vase's) and a
// goal of two tasks, the sofa and the table (50 % each). The basement
// rooms "Stage10_5/6/7" hold the same objects.
//
// The layout "decorate.screen", by drawable index: 0 the side panel
// (0, 0)-(150, 600); 1 "_item_money"; 2 "_progress"; 3 "_pt_next" (700,
// 500); 4 "_pt_prev" (100, 500); 5 "_pt_list" (250, 520, 45 wide); 6 the
// category panel, whose drawables host the category buttons (100 x 24 at
// (20, 100 + 30 i)); 7 "_item_pig"; 8 "selected_categories"; 9 "_mask";
// then the buttons "menu" (20, 540), "done" (20, 500), "goal" and
// "goal_ok" (both at (20, 460)) and "pause"; fillers; and 17 "_star".
// Each part can be left out to build a broken layout.
#pragma once

#include <string>
#include <vector>

#include "framework/services/resources/resource_cache.h"
#include "game/core/utilities.h"
#include "game/modes/decor/decor_item.h"
#include "game/screens/decor_cards.h"
#include "game/screens/decor_screen.h"
#include "tests/game/screens/decor_screens_fixture.h"
#include "tools/writers/png_writer.h"

namespace screenstest {

constexpr char kDecorStage[] = "Stage1_5";
constexpr char kDecorLayout[] = "decorate.screen";
constexpr char kGoalKey[] = "decor_goal_test";

enum DecorObject : size_t { kLamp, kCupboard, kSofa, kTable, kVase, kPicture, kFloor, kWall };

// The parts of the screen's layout a test can leave out.
struct SDecorLayout {
  bool panel = true;      // drawable 0
  int categorySlots = 5;  // the panel's drawables; -1: no drawable 6 at all
  bool pig = true;
  bool marker = true;
  bool done = true;
};

class DecorScreenTest : public DecorScreensTest {
 protected:
  inline static const std::vector<std::string> kSounds = {
      CDecorScreen::kBuySound, CDecorScreen::kNoMoneySound, CDecorScreen::kGoalSound};

  void SetUp() override {
    DecorScreensTest::SetUp();
    UseSounds(kSounds);
    Register("DecorScreen", &CDecorScreen::Create);
    Register("DecorGoalScreen", &CDecorGoalScreen::Create);
    Register("DecorCompleteScreen", &CDecorCompleteScreen::Create);
    for (const char* stub : {"TutorialScreen", "WarningScreen", "Next"}) UseStub(stub);
    AllowSaves();
    DefinePieces();
    DefineCard();
    LoadLevels({Room(kDecorStage), Room("Stage10_5"), Room("Stage10_6"), Room("Stage10_7")});
    LoadLibrary(Library());
    AddTableTexts({{kGoalKey, u"A sofa and a table"}});
    Player().GetNumVar(PNV_CHAPTER) = 1.0f;
    Player().GetNumVar(PNV_TUTORIALS) = 0.0f;
    Player().GetNumVar(PNV_MONEY) = 500.0f;
    Player().GetStrVar(PSV_DECOR_ROOM) = kDecorStage;
  }
  void TearDown() override {
    for (const char* property :
         {CDecorGoalScreen::kGoalTextProperty, CDecorGoalScreen::kRoomNameProperty,
          CDecorGoalScreen::kCompleteProperty, "ShowArrowInDecor"}) {
      properties->Value(property).clear();
    }
    DecorScreensTest::TearDown();
  }

  // --- The room ---

  static CLevelObjectRecord Object(const std::string& name, int kind) {
    CLevelObjectRecord object;
    object.name = "decorate." + name;
    object.kind = kind;
    object.scaleX = 1.0f;
    object.scaleY = 1.0f;
    object.opacity = 1.0f;
    object.layer = 10;
    return object;
  }
  static CLevelRecord Room(const std::string& stageKey) {
    CLevelRecord level;
    level.stageKey = stageKey;
    level.levelAnimation = "decorate.room";
    level.title = u"The attic";
    level.names = {"1", "1"};
    // Cells of 10 x 5 pixels from (400, 100); the floor spans cells 25-45.
    level.gridCorners = {CTaggedPoint{0, {400.0f, 100.0f}}, CTaggedPoint{0, {900.0f, 350.0f}}};
    level.gridCodes.assign(2500, 0);
    level.gridCodes[24 * 50 + 24] = 1;
    level.gridCodes[44 * 50 + 44] = 1;
    level.objects = {Object("lamp", 0),
                     Object("cupboard", 4),
                     Object("sofa", 5),
                     Object("table", 5),
                     Object("vase", 5),
                     Object("picture", 5),
                     Object("floor_red", CDecorItem::KindFloorCovering),
                     Object("wall_blue", CDecorItem::KindWallCovering)};
    level.objects[kLamp].x = 400.0f;
    level.objects[kLamp].y = 455.0f;
    level.objects[kFloor].objectId = 2;
    level.objects[kWall].objectId = 3;
    CLevelStringGroup goal;
    goal.text = kGoalKey;
    goal.lists = {{"seat", {"decorate.sofa"}}, {"table", {"decorate.table"}}};
    level.stringGroups = {goal};
    level.textGroups = {Group("decorate.sofa", {u"Furniture"}),
                        Group("decorate.vase", {u"Small things"})};
    return level;
  }
  static CLevelTextGroup Group(const std::string& icon, const std::vector<std::u16string>& texts) {
    CLevelTextGroup group;
    group.name = icon;
    for (const std::u16string& text : texts) {
      CLevelTextEntry entry;
      entry.text = text;
      group.entries.push_back(entry);
    }
    return group;
  }
  static CLibRecord Record(const std::string& name, float price, int category, int placement = 1) {
    CLibRecord record;
    record.name = "decorate." + name;
    record.price = price;
    record.valueA = category;
    record.placementType = placement;
    record.footprintExtent1 = 1;
    record.footprintExtent2 = 1;
    return record;
  }
  static std::vector<CLibRecord> Library() {
    return {Record("lamp", 0.0f, 0),       Record("cupboard", 40.0f, 0),
            Record("sofa", 150.0f, 0),     Record("table", 60.0f, 0),
            Record("vase", 15.0f, 1, 3),   Record("picture", 25.0f, 2, 5),
            Record("floor_red", 30.0f, 3), Record("wall_blue", 50.0f, 4, 5)};
  }
  // Replaces the room of the stage with `level`.
  static void LoadRoom(const CLevelRecord& level) { LoadLevels({level}); }

  void DefinePieces() {
    for (const char* piece :
         {"lamp", "cupboard", "sofa", "table", "vase", "picture", "floor_red", "wall_blue"}) {
      DefineSpriteAt(std::string("decorate.") + piece, 40, 20);
    }
    DefineAt("decorate.room");
    DefineSpriteAt("decorate.red_sign", 10, 10);
    DefineSpriteAt("decorate.bt_rotate", 20, 20);
    DefineSpriteAt("decorate.bt_delete", 20, 20);
    AddText(*DefineSpriteAt(CDecorScreen::kItemButton, 40, 20), "_text");
    DefineSpriteAt(CDecorScreen::kArrow, 20, 20);
    DefineSpriteAt("zorbe_attic_level_5.5_coin_cener", 10, 10);
    for (const char* texture : {"floor_1", "wall_1"}) AddTexture(texture);
  }
  // A white 64 x 64 texture under `name` in the resource cache.
  void AddTexture(const std::string& name) {
    constexpr int kSide = 64;
    const int number = HGENS::CResourceCache::GetInstance()->AddTexture(name);
    const std::vector<uint32_t> white(static_cast<size_t>(kSide * kSide), 0xFFFFFFFFu);
    ASSERT_TRUE(tools::SavePng(data.file("Texture/" + std::to_string(number) + ".png"),
                               white.data(), kSide, kSide));
  }
  void DefineCard() {
    Layout& card = DefineLayout(CDecorScreen::kCardLayout);
    THolder<HGENS::CAnimationData> texts = DefineAt("game_menu.decor_card");
    for (const char* text : {"_text_goal", "_text_room", "_text_room2", "_text_complete"}) {
      AddText(*texts, text);
    }
    AddHost(*card.objects, "_card", 0.0f, 0.0f, "game_menu.decor_card");
    AddButton(card, "game_menu", "continue", 350.0f, 450.0f);
  }

  // --- The screen's layout ---

  Layout& DefineScreen(const SDecorLayout& parts = {}) {
    Layout& layout = DefineLayout(kDecorLayout);
    layout.Part("_show1", 0.0f, kShowEnd);
    HGENS::CAnimationData& objects = *layout.objects;
    if (parts.panel) {
      AddSprite(objects, "_panel", -CentreX(), -CentreY(), 150, 600);
    } else {
      AddText(objects, "_not_a_panel");
    }
    THolder<HGENS::CAnimationData> money = DefineAt("decorate.money");
    AddText(*money, "_text");
    AddText(*money, "_text_2");
    AddHostAt(layout, "_item_money", 700.0f, 20.0f, "decorate.money");
    DefineSpriteAt("decorate.bar", 100, 10);
    AddHostAt(layout, "_progress", 500.0f, 20.0f, "decorate.bar");
    DefineSpriteAt("decorate.point", 10, 10);
    DefineSpriteAt("decorate.slot", 45, 10);
    AddHostAt(layout, "_pt_next", 700.0f, 500.0f, "decorate.point");
    AddHostAt(layout, "_pt_prev", 100.0f, 500.0f, "decorate.point");
    AddHostAt(layout, "_pt_list", 250.0f, 520.0f, "decorate.slot");
    if (parts.categorySlots >= 0) {
      THolder<HGENS::CAnimationData> panel = DefineAt("decorate.categories");
      THolder<HGENS::CAnimationData> button = DefineSpriteAt("decorate.bt_category", 100, 24);
      AddText(*button, "_text");
      for (int slot = 0; slot < parts.categorySlots; ++slot) {
        AddHost(*panel, "category_" + std::to_string(slot + 1), 20.0f,
                100.0f + 30.0f * static_cast<float>(slot), "decorate.bt_category");
      }
      // The panel stands at the screen's top-left corner.
      AddHostAt(layout, "_categories", 0.0f, 0.0f, "decorate.categories");
    } else {
      AddText(objects, "_no_categories");
    }
    if (parts.pig) {
      Layout& pig = DefineLayout("decorate.pig", false)
                        .Part("_idle", 0.0f, 1000.0f)
                        .Part("_blink", 1000.0f, 1250.0f);
      AddSprite(*pig.objects, "body", 0.0f, 0.0f, 40, 40);
      AddHostAt(layout, "_item_pig", 740.0f, 60.0f, "decorate.pig");
    } else {
      AddText(objects, "_no_pig");
    }
    if (parts.marker) {
      Layout& marks = DefineLayout("decorate.category_marks", false);
      for (int mark = 1; mark <= 5; ++mark) {
        const float start = 100.0f * static_cast<float>(mark);
        marks.Part("_select_" + std::to_string(mark), start, start + 50.0f);
      }
      AddHostAt(layout, "selected_categories", 0.0f, 0.0f, "decorate.category_marks");
    } else {
      AddText(objects, "_no_marker");
    }
    AddSprite(objects, "_mask", 100.0f, -280.0f, 100, 10);
    AddButton(layout, "decorate", "menu", 20.0f, 540.0f);
    if (parts.done) {
      AddButton(layout, "decorate", "done", 20.0f, 500.0f);
    } else {
      AddText(objects, "_no_done");
    }
    AddButton(layout, "decorate", "goal", 20.0f, 460.0f);
    AddButton(layout, "decorate", "goal_ok", 20.0f, 460.0f);
    AddButton(layout, "decorate", "pause", 740.0f, 10.0f, 40, 30);
    while (objects.GetObjectDataCount() < CDecorGameField::kStarGroupIndex) {
      AddText(objects, "_filler");
    }
    Layout& stars = DefineLayout("decorate.stars", false);
    for (int count = 0; count <= 5; ++count) {
      const float start = 100.0f * static_cast<float>(count);
      stars.Part("rating_" + std::to_string(count), start, start + 50.0f);
    }
    AddSprite(*stars.objects, "slot", 0.0f, 0.0f, 20, 20);
    AddHostAt(layout, "_star", 600.0f, 40.0f, "decorate.stars");
    return layout;
  }
  // A host at (x, y) on the screen.
  void AddHostAt(Layout& layout, const std::string& name, float x, float y,
                 const std::string& hosted) {
    AddHost(*layout.objects, name, x - CentreX(), y - CentreY(), hosted);
  }

  // --- The screen ---

  void OpenDecor(const SDecorLayout& parts = {}) {
    DefineScreen(parts);
    Open("DecorScreen", kDecorLayout);
  }
  // Opened on a room entered before, with the welcome page seen: play
  // begins at the first idle update.
  void OpenEntered(const SDecorLayout& parts = {}) {
    Player().decoratedRooms.push_back(StageKeyToText(Player().GetStrVar(PSV_DECOR_ROOM)));
    OpenDecor(parts);
  }
  CDecorScreen* Decor() { return ScreenAs<CDecorScreen>("DecorScreen"); }
  CDecorGameField& Field() { return *Decor()->GetField(); }
  CControlHolder Control(const std::string& name) { return Decor()->GetControl(name); }
  // The control is shown: its button's visual is visible.
  bool Shown(const std::string& name) {
    auto* button = dynamic_cast<HGENS::CButtonControl*>(Control(name).Get());
    return button && button->GetVisual() && button->GetVisual()->IsVisible();
  }
  bool Enabled(const std::string& name) {
    const CControlHolder control = Control(name);
    return control && control->IsEnabled();
  }
  // The catalogue item of a level object, as its carousel holds it.
  CDecorItemHolder Offered(size_t object) {
    const std::string name = GetLevelData().GetLevel(Field().GetStageKey()).objects.at(object).name;
    for (const CDecorSelecterHolder& carousel : Decor()->GetCarousels()) {
      for (const CDecorItemHolder& item : carousel->GetItems()) {
        if (item->GetName() == name) return item;
      }
    }
    return {};
  }
};

// The first idle update of a screen opened before a run.
constexpr long kDecorFirstIdle = 5;

}  // namespace screenstest
