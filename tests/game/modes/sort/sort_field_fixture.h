// The sort field's harness: what the sort screen does for its field, on the
// headless engine with the real animation model and layouts built in code.
//
// - the screen layout "test.screen": the side panel (its first drawable,
//   200 px wide, so the field rectangle starts at x = 200), the money
//   displays (hosts in hosts), the goal, the clock, the helper rows and
//   "_arrow_theme" (its centre at (50, 65));
// - the animations the field and its actions make by name: black hole,
//   tooltip corners, message, slot signs, lines, box, hint coin;
// - a small level "Stage2_1" of 20 x 20 objects whose library records ask
//   for pixel-precise clicks with masks covering them: four plain items,
//   two repairable ones with their helpers, two shadows, scenery and an
//   inert object; the repaired variants have animations and records;
// - what the modes' field tests share (the game sounds by name, the game
//   manager with its "TutorialScreen" stand-in, the cheat, the saved
//   player), and a "SortScreen" that counts its closed-hook calls;
// - a frame as the sort screen runs it: Update while neither won nor lost,
//   the box button's TryFinishLevel once idle, then the scene and sounds.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/render/particle_object.h"
#include "game/modes/sort/sort_game_field.h"
#include "game/modes/sort/sort_panel.h"
#include "tests/game/modes/mode_fixture.h"
#include "tests/game/modes/sort/sort_fixture.h"

namespace sorttest {

constexpr char kStage[] = "Stage2_1";
constexpr int kPanelWidth = 200;  // the field rectangle starts here
constexpr float kBudget = 300.0f;

inline const std::vector<std::string>& FieldSounds() {
  static const std::vector<std::string> names = {"17 Helper Found", "18 Hint", "19 Item Found",
                                                 "20 Item upgrade", "21 Lost", "28 Time Lost",
                                                 "29 Time Tick",    "30 Win",  "31 Wrong click"};
  return names;
}

using playtest::Narrow;
using playtest::TutorialStub;

// Stands in for the sort screen: counts the closed-hook calls.
class SortScreenStub : public testsupport::NullScreen {
 public:
  static inline int closedCalls = 0;
  void OnClosed() override { ++closedCalls; }
  const std::string& GetName() override { return m_name; }
  void SetName(const std::string& name) override { m_name = name; }

 private:
  std::string m_name;
};

class SortFieldTest : public playtest::TModeTest<SortTest> {
 protected:
  SortFieldTest() : TModeTest(FieldSounds()) {}

  void SetUp() override {
    TModeTest::SetUp();
    if (HasFatalFailure()) return;
    SortScreenStub::closedCalls = 0;
    manager->RegisterScreen("SortScreen", [] { return THolder<IScreen>(new SortScreenStub()); });
    manager->CreateScreen("SortScreen", "", THolder<IScene>(scene.Get()), nullptr);
    DefineLayouts();
    DefineLevel();
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetNumVar(PNV_CHAPTER) = 2.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1.0f;
  }
  void TearDown() override {
    field.Reset();
    panel.Reset();
    layout.Reset();
    TModeTest::TearDown();
  }

  // --- The layouts ---

  void DefineLayouts() {
    for (const char* money : {"money_inner", "max_money", "clock"}) {
      THolder<HGENS::CAnimationData> display = Define(money);
      AddText(*display, "_text");
      AddText(*display, "_text2");
    }
    THolder<HGENS::CAnimationData> outer = Define("money_outer");
    AddHost(*outer, "_item_money", 0.0f, 0.0f, "test.money_inner");
    THolder<HGENS::CAnimationData> screen = Define("screen");
    AddSprite(*screen, "panel", 0.0f, 0.0f, kPanelWidth, kScreenHeight);
    AddHost(*screen, "_item_money", 20.0f, 20.0f, "test.money_outer");
    AddHost(*screen, "_item_max_money", 20.0f, 40.0f, "test.max_money");
    AddHost(*screen, "_item_time", 20.0f, 60.0f, "test.clock");
    for (const char* row : {"_helper_text_1", "_helper_text_2", "_helper_text_3"}) {
      AddText(*screen, row);
    }
    AddSprite(*screen, "_arrow_theme", 40.0f, 60.0f, 20, 10);

    DefineSpriteAt(CSortGameField::kBlackHolePath, 50, 50);
    DefineSprite("frame", 60, 20);
    for (const char* corner : {"interface.tooltip_left_top", "interface.tooltip_right_top",
                               "interface.tooltip_left_bottom", "interface.tooltip_right_bottom"}) {
      THolder<HGENS::CAnimationData> tip = DefineSpriteAt(corner, 120, 40);
      for (const char* text : {"_text_name", "_text_price", "_text_message"}) AddText(*tip, text);
      AddHost(*tip, "_ramka", 0.0f, 0.0f, "test.frame");
    }
    THolder<HGENS::CAnimationData> message = DefineSpriteAt("interface.screen_mesage", 60, 20);
    AddText(*message, "_text");
    AddText(*message, "_text2");
    for (const char* sign :
         {"interface.unknown", "interface.unknown_red", "interface.unknown_green"}) {
      DefineSpriteAt(sign, 30, 30);
    }
    for (const char* line : {"interface.line_1", "interface.line_2", "interface.line_3"}) {
      DefineSpriteAt(line, 100, 2);
    }
    if (defineBox) DefineSpriteAt(CSortGameField::kBoxPath, 100, 100);
    DefineSpriteAt("zorbe_attic_level_5.5_coin_cener", 10, 10);
  }

  // --- The level ---

  CLevelRecord& Level(const std::string& stage = kStage) { return GetLevelData().GetLevel(stage); }

  // A level object of "test.<name>" in the stage's level record, its sprite
  // and a masked, pixel-precise library record made on first use. Objects
  // are placed before the level starts: the field keeps pointers to them.
  CLevelObjectRecord& Place(const std::string& name, int kind, float x, float y,
                            const std::string& stage = kStage, int layer = kObjectLayer) {
    if (std::find(m_placed.begin(), m_placed.end(), name) == m_placed.end()) {
      m_placed.push_back(name);
      DefineSprite(name, 20, 20);
      if (!GetObjectLibrary().Find(Key(name))) Masked(name, 0.0f);
    }
    CLevelObjectRecord& record =
        Level(stage).objects.emplace_back(LevelObject(Key(name), kind, x, y, layer));
    record.objectId = static_cast<int32_t>(Level(stage).objects.size());
    return record;
  }
  // A library record asking for pixel precision whose mask covers the
  // whole 20 x 20 sprite (the hit test reads the rows before the last).
  CLibRecord& Masked(const std::string& name, float price, float repaired = 0.0f,
                     const std::string& helper = "") {
    CLibRecord& record = Library(name, price, repaired, helper);
    record.mask.rows = 21;
    record.mask.rowLength = 20;
    record.mask.bytes.assign(20 * 21, 0);
    return record;
  }
  // An item that a helper repairs, with the animation and record of its
  // repaired variant (which names the helper as well, so that its row in
  // the panel stays, crossed out).
  void Repairable(const std::string& name, float price, float repaired, const std::string& helper) {
    Masked(name, price, repaired, helper);
    DefineSprite(name + "_repaired", 20, 20);
    Masked(name + "_repaired", price, repaired, helper);
  }

  // Plain: cup 5, jug 10, pot 15, bowl 20 in a row at y = 100; repairable:
  // vase 5 (20 repaired, by glue) and clock 10 (30, by key) at y = 200;
  // helpers glue and key at y = 300; the shadows of vase and glue; a wall
  // (scenery) and a lamp (inert). Six items required, two helpers, five
  // minutes for the chapter, no price floor.
  void DefineLevel() {
    Masked("cup", 5.0f);
    Masked("jug", 10.0f);
    Masked("pot", 15.0f);
    Masked("bowl", 20.0f);
    Repairable("vase", 5.0f, 20.0f, "glue");
    Repairable("clock", 10.0f, 30.0f, "key");
    CLevelRecord& level = Level();
    level.requiredCount = 6;
    level.helperCount = 2;
    level.timeBudget = kBudget;
  }
  void PlaceSmallLevel() {
    Place("cup", kItem, 300, 100);
    Place("jug", kItem, 350, 100);
    Place("pot", kItem, 400, 100);
    Place("bowl", kItem, 450, 100);
    Place("vase", kItem, 300, 200);
    Place("clock", kItem, 350, 200);
    Place("glue", kHelper, 500, 300);
    Place("key", kHelper, 550, 300);
    Place("vase_sh", kScenery, 300, 230);
    Place("glue_sh", kScenery, 500, 330);
    Place("wall", kScenery, 600, 400);
    Place("lamp", CSortGameField::kInertKind, 650, 400);
  }

  static constexpr int kItem = CSortClickObject::kItemKind;
  static constexpr int kHelper = CSortClickObject::kHelperKind;
  static constexpr int kScenery = 0;

  // --- The screen's part ---

  // A new field on the scene and the screen layout, its level started.
  void StartLevel(const std::string& stage = kStage, bool restore = false) {
    field = CSortGameFieldHolder(new CSortGameField());
    field->SetScene(THolder<IScene>(scene.Get()));
    layout = Create("screen");
    panel = THolder<CSortPanel>(new CSortPanel(THolder<IScene>(scene.Get()), layout, stage));
    field->Init(layout, panel);
    ASSERT_TRUE(field->StartLevel(stage, restore));
    onWrongClick.fn = [this] { ++wrongClicks; };
    onCollected.fn = [this] { ++collected; };
    onReminder.fn = [this] { reminders.push_back(frame); };
    AddDelegate(field->GetWrongClickEvent(), onWrongClick.Delegate());
    AddDelegate(field->GetObjectCollectedEvent(), onCollected.Delegate());
    AddDelegate(field->GetReminderEvent(), onReminder.Delegate());
  }

  // One frame as the sort screen runs it.
  void Frame(float dt = kStep) {
    spy->frame = ++frame;
    if (!field->IsWon() && !field->IsLost()) field->Update(dt);
    if (m_boxPressed && field->IsIdle()) {
      field->TryFinishLevel();
      m_boxPressed = false;
    }
    scene->Update(dt);
    UpdateSounds(dt);
  }
  void Frames(int count, float dt = kStep) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  // Frames until the field is idle again (at most `limit`).
  void UntilIdle(int limit = 100) {
    for (int i = 0; i < limit && !field->IsIdle(); ++i) Frame();
  }
  // The box button: the tick stops at once, the level ends once idle.
  void PressBox() {
    field->StopTimeTick();
    m_boxPressed = true;
  }
  void PressHint() {
    if (field->IsIdle()) field->UseHint();
  }

  // Moves the mouse and leaves a left click pending, as a frame does.
  void Click(int x, int y) {
    mouse->Set(static_cast<float>(x), static_cast<float>(y));
    keyset->SetPressed(GK_LBUTTON, true);
  }
  // A click on the middle of the object placed at (x, y), then one frame.
  void ClickObjectAt(int x, int y) {
    Click(x + 10, y + 10);
    Frame();
  }

  // --- What happened ---

  // The field's object of that name: on the field, among the found items
  // or the found helpers; empty when none.
  static CSortObjectHolder Named(const CSortObjectList& list, const std::string& name) {
    for (const CSortObjectHolder& object : list) {
      if (object->GetName() == Key(name)) return object;
    }
    return {};
  }
  CSortObjectHolder OnField(const std::string& name) const {
    return Named(field->GetFieldObjects(), name);
  }
  CSortObjectHolder Found(const std::string& name) const {
    return Named(field->GetFoundItems(), name);
  }
  std::vector<std::string> Names(const CSortObjectList& list) const {
    std::vector<std::string> names;
    for (const CSortObjectHolder& object : list) names.push_back(object->GetName().substr(5));
    return names;
  }

  std::string Text(const IAnimationPtr& animation, const std::string& object) const {
    return animation ? Narrow(animation->GetText(object)) : "(none)";
  }
  IAnimationPtr MoneyOuter() const {
    return CSortGameField::HostedAnimation(layout, CSortGameField::kMoneyObject);
  }
  IAnimationPtr MoneyInner() const {
    return CSortGameField::HostedAnimation(MoneyOuter(), CSortGameField::kMoneyObject);
  }
  std::string MoneyText() const { return Text(MoneyInner(), "_text"); }
  std::string ClockText() const {
    return Text(CSortGameField::HostedAnimation(layout, CSortGameField::kTimeObject), "_text");
  }

  // The particle effects in the scene at a layer.
  size_t EffectsAt(int layer) const {
    size_t count = 0;
    for (const auto& drawable : scene->GetDrawables()) {
      const TSmartIPtr<HGENS::IParticle, IID_IParticle> particle(drawable);
      if (particle && drawable->GetLayer() == layer) ++count;
    }
    return count;
  }

  std::vector<std::string> QueuedKeys() const {
    std::vector<std::string> keys;
    for (const CTutorialMessage& message : g_TutorialQueue) keys.push_back(message.key);
    return keys;
  }
  void MarkShown(const std::string& key) { GetCurrentPlayer().shownTutorials.push_back(key); }
  static void SetTutorials(bool on) {
    GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = on ? 1.0f : 0.0f;
  }

  testsupport::Handler<> onWrongClick;
  testsupport::Handler<> onCollected;
  testsupport::Handler<> onReminder;
  int wrongClicks = 0;
  int collected = 0;
  std::vector<long> reminders;
  IAnimationPtr layout;
  THolder<CSortPanel> panel;
  CSortGameFieldHolder field;
  long frame = 0;
  bool defineBox = true;

 private:
  std::vector<std::string> m_placed;
  bool m_boxPressed = false;
};

}  // namespace sorttest
