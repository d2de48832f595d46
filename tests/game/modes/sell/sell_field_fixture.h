// The host of the sell field: it plays the sell screen's part until that
// screen exists. On the sell yard's fixture (headless engine, real
// animation model and registry, the modes' shared set-up with the sound
// spy, game manager and saved player) it builds
// - a level, an object library and a player profile described here and
//   written by the data tool's writers, then read by the game's readers;
// - the animations the field looks up: the level's picture, the screen's
//   layout with the panel and its objects, the order card, the tutorial
//   panel and arrow, the money sign and coin, the hint coin;
// - a tutorial screen's stand-in that also notes the messages waiting when it
//   opens; while it is on top the host does not update the field, and
//   closing it (as the player moving through its pages would) marks them
//   shown and empties the queue;
// - the mouse and the left button set by the test before each frame.
//
// The default yard: cells x 1..10, y 1..8 are free, row 9 is the entry
// (code 5), rows 10..12 the road (code 4), everything else blocked. Its
// screen part lies left of x = 600, where the panel begins.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/game_manager.h"
#include "game/core/actions/play_hint_action.h"
#include "game/core/data/game_data.h"
#include "game/core/data/profile_store.h"
#include "game/core/profiles.h"
#include "game/modes/sell/sell_game_field.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "tests/game/modes/mode_fixture.h"
#include "tests/game/modes/sell/sell_fixture.h"
#include "tests/support/framework/event_handler.h"
#include "tests/support/game/game_data_fixtures.h"
#include "tools/lib/game_data_files.h"

namespace selltest {

// How the tutorial screen was opened: with which layout, in which scene,
// and which messages waited then, front first.
struct TutorialOpening {
  std::string layout;
  IScene* scene = nullptr;
  std::vector<std::string> queued;
};

// The modes' stand-in for the tutorial screen, noting also the messages
// waiting when it opens; closing it (as the player moving through its pages
// would) marks them shown and empties the queue.
class TutorialPagesStub : public playtest::TutorialStub {
 public:
  static inline std::vector<std::vector<std::string>> queued;

  void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) override {
    TutorialStub::Init(layout, scene, parameter);
    std::vector<std::string> keys;
    for (const CTutorialMessage& message : g_TutorialQueue) keys.push_back(message.key);
    queued.push_back(keys);
  }
  void Destroy() override {
    for (const CTutorialMessage& message : g_TutorialQueue) {
      GetCurrentPlayer().shownTutorials.push_back(message.key);
    }
    g_TutorialQueue.clear();
  }
};

class SellFieldTest : public SellTest {
 protected:
  static constexpr const char* kSellStage = "Stage1_3";
  // A step of the frame loop, in ms.
  static constexpr float kDt = 100.0f;
  // The frames of the start delay: the column comes in the 36th.
  static constexpr int kDelayFrames = 36;

  SellFieldTest() : SellTest({"01 AMBIENT", "18 Hint", "22 Money (new)", "27 sale start"}) {}

  void SetUp() override {
    SellTest::SetUp();
    if (HasFatalFailure()) return;
    TutorialPagesStub::queued.clear();
    manager->RegisterScreen(playtest::kTutorialScreenName,
                            [] { return THolder<IScreen>(new TutorialPagesStub()); });
    DefineLooks();

    // The level, the player and the library the tests change before Start.
    stage.stageKey = kSellStage;
    stage.levelAnimation = "test.yard";
    DrawYard(stage, DefaultYard());
    player.name = u"Tester";
    player.GetNumVar(PNV_CHAPTER) = 1.0f;
    player.GetNumVar(PNV_LEVEL) = 3.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
    player.GetNumVar(PNV_TUTORIALS) = 0.0f;
    player.GetNumVar(PNV_HINTS) = 3.0f;
    player.GetNumVar(PNV_AMBIENT_VOLUME) = 40.0f;
    libRecords.push_back(PanelRecord());
  }
  void TearDown() override {
    EndRun();
    SellTest::TearDown();
  }

  static std::vector<std::string> DefaultYard() {
    std::vector<std::string> rows;
    rows.push_back(std::string(12, '#'));
    for (int y = 1; y <= 8; ++y) rows.push_back("#" + std::string(10, '.') + "#");
    rows.push_back("#" + std::string(10, '5') + "#");
    for (int y = 10; y <= 12; ++y) rows.push_back(std::string(12, '4'));
    return rows;
  }

  // The feet point of a cell of the level's grid.
  Point FeetAt(Cell cell) const {
    const Point p0 = stage.gridCorners[0].point;
    const Point p1 = stage.gridCorners[1].point;
    const float w = (p1.x - p0.x) / CGrid::kSize;
    const float h = (p1.y - p0.y) / CGrid::kSize;
    return Point(static_cast<float>(cell.x - cell.y) * w + p0.x,
                 static_cast<float>(cell.x + cell.y) * h + p0.y + h);
  }

  // --- what the level holds ---

  // A mask of object pixels over a width x height picture whose top-left
  // corner lies at (left, top) of the animation; a record with it asks for
  // pixel-precise clicks.
  static CClickMask FullMask(int left, int top, int width, int height) {
    CClickMask mask;
    mask.originX = left;
    mask.originY = top;
    mask.rowLength = width;
    // The hit test reads rows up to the last but one.
    mask.rows = height + 1;
    mask.bytes.assign(static_cast<size_t>(width) * static_cast<size_t>(height + 1), 0);
    return mask;
  }
  static CLibRecord Record(const std::string& path, const CClickMask& mask, int xExtent = 1,
                           int yExtent = 1) {
    CLibRecord record;
    record.name = path;
    record.pixelPrecise = true;
    record.mask = mask;
    record.footprintExtent2 = xExtent;
    record.footprintExtent1 = yExtent;
    return record;
  }
  // The panel's mask: the layout's strip right of x = 600.
  static CLibRecord PanelRecord() {
    return Record(CSellPanel::kName, FullMask(600, 0, 200, 600), 0, 0);
  }

  // A character "test.<name>" (poses of 20 x 40 standing on its position),
  // with a pixel-precise record of a 1 x 1 footprint unless told otherwise.
  void AddCharacter(const std::string& name, const Looks& looks = {1, 1, 2.0f, true}) {
    DefinePoses(name);
    if (!looks.record) return;
    CLibRecord record =
        Record(Path(name), FullMask(-10, -40, 20, 40), looks.xExtent, looks.yExtent);
    record.walkingSpeed = looks.speed;
    libRecords.push_back(record);
  }
  void AddPasserBy(const std::string& name, const Looks& looks = {1, 1, 2.0f, true}) {
    AddCharacter(name, looks);
    stage.names.push_back(Path(name));
  }

  // A level object "test.<name>" standing at the cell: a 30 x 30 picture
  // centred 10 pixels above its point, a pixel-precise record of that
  // footprint and prices.
  CLevelObjectRecord& AddObject(const std::string& name, Cell cell, int kind, int xExtent = 1,
                                int yExtent = 1, float price = 0.0f, float repairedPrice = 0.0f) {
    if (!module->data.Find(name)) {
      THolder<HGENS::CAnimationData> data = Define(name);
      AddSprite(*data, "body", -15.0f, -25.0f, 30, 30);
      THolder<HGENS::CAnimationData> repaired = Define(name + "_repaired");
      AddSprite(*repaired, "body", -15.0f, -25.0f, 30, 30);
    }
    CLibRecord record = Record(Path(name), FullMask(-15, -25, 30, 30), xExtent, yExtent);
    record.price = price;
    record.repairedPrice = repairedPrice;
    libRecords.push_back(record);
    CLevelObjectRecord& object = stage.objects.emplace_back();
    object.name = Path(name);
    object.kind = kind;
    const Point at = FeetAt(cell);
    object.x = at.x;
    object.y = at.y;
    object.layer = static_cast<int>(at.y);
    object.scaleX = object.scaleY = 1.0f;
    object.opacity = 1.0f;
    return object;
  }
  // A good the player found in the chapter's first sort stage.
  CLevelObjectRecord& AddGood(const std::string& name, Cell cell, float price = 10.0f) {
    Link(1, Path(name));
    return AddObject(name, cell, MatchGood, 1, 1, price);
  }
  void AddTable(const std::string& name, Cell cell, int xExtent = 1, int yExtent = 1) {
    AddObject(name, cell, MatchTable, xExtent, yExtent);
  }
  // A link in the player's record of the chapter's stage.
  CStageLinkEntry& Link(int sortStage, const std::string& name, bool repaired = false) {
    CStageLinkEntry& link =
        player.GetStageRecord("Stage1_" + std::to_string(sortStage)).links.emplace_back();
    link.name = name;
    link.flag = repaired;
    return link;
  }
  // An order of the customer "test.<customer>" (made when new) for the
  // wanted objects "test.<name>".
  void AddOrder(const std::string& customer, const std::vector<std::string>& wanted,
                int32_t kind = MatchGood, float time = 60.0f) {
    if (!module->data.Find(customer + "_idle_1b")) AddCharacter(customer);
    std::vector<std::string> paths;
    for (const std::string& name : wanted) paths.push_back(Path(name));
    stage.textGroups.push_back(Order(Path(customer), time, paths, kind));
  }

  // --- the run ---

  // Writes and loads the level, the library and the profile, then does
  // what the sell screen does up to the first frame.
  void Start(const std::string& stageKey = kSellStage) {
    stage.stageKey = stageKey;
    tools::LevelDataFile levels;
    levels.levels = {stage};
    ASSERT_TRUE(testsupport::LoadBytes(GetLevelData(), tools::LevelDataBytes(levels)));
    tools::ObjectLibraryFile library;
    library.records = libRecords;
    ASSERT_TRUE(testsupport::LoadBytes(GetObjectLibrary(), tools::ObjectLibraryBytes(library)));
    tools::GameDataFile game;
    game.profiles.players = {player};
    game.profiles.currentPlayer = player.name;
    ASSERT_TRUE(testsupport::LoadBytes(GetGameData(), tools::GameDataBytes(game)));
    level = &GetLevelData().GetLevel(stageKey);

    field = CSellGameFieldHolder(new CSellGameField());
    field->SetScene(THolder<IScene>(scene.Get()));
    field->OnScreenReady();
    layout = scene->CreateAnimation("test.sell_ui");
    ASSERT_TRUE(layout);
    layout->Refresh();
    field->CreatePanel(layout);
    EXPECT_TRUE(field->InitLevel(stageKey));
    grid = field->GetGrid();
    onReminder.fn = [this] { ++reminders; };
    AddDelegate(field->GetReminderEvent(), onReminder.Delegate());
  }

  // The field and what it made go, for a table of runs in one test.
  void EndRun() {
    grid.Reset();
    field.Reset();
    layout.Reset();
    scene->Clear();
    HGENS::ClearParticleList(HGENS::g_ParticleList);
  }

  bool TutorialOnTop() const {
    const THolder<IScreen> top = manager->GetTopScreen();
    return top && top->GetName() == playtest::kTutorialScreenName;
  }
  void CloseTutorial() { manager->DestroyScreen(playtest::kTutorialScreenName); }
  // Every opening of the tutorial screen so far.
  static std::vector<TutorialOpening> Openings() {
    std::vector<TutorialOpening> openings;
    for (size_t i = 0; i < playtest::TutorialStub::openings.size(); ++i) {
      const playtest::TutorialStub::Opening& opening = playtest::TutorialStub::openings[i];
      openings.push_back({opening.layout, opening.scene,
                          i < TutorialPagesStub::queued.size() ? TutorialPagesStub::queued[i]
                                                               : std::vector<std::string>()});
    }
    return openings;
  }

  // One frame: the field (unless the tutorial screen covers it), then the
  // scene and the sounds.
  void Frame() {
    ++frame;
    if (!TutorialOnTop()) field->Update(kDt);
    scene->Update(kDt);
    UpdateSounds(kDt);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Through the start delay: the column is there.
  void PastStartDelay() { Frames(kDelayFrames); }

  // The mouse for the next frame.
  void MouseAt(Point at) { mouse->Set(at.x, at.y); }
  void ButtonDown() { keyset->SetPressed(GK_LBUTTON, true); }
  void ButtonUp() { keyset->SetPressed(GK_LBUTTON, false); }

  // A point on the character's picture, in whole pixels as the mouse has
  // them.
  static Point Grip(const CPers& pers) {
    const Point at = pers.GetAnimation()->GetPosition();
    return Point(std::floor(at.x), std::floor(at.y - 20.0f));
  }
  // Picks the character up and carries it so that its animation ends at
  // `to`, then lets go: four frames.
  void Drag(const CPersHolder& pers, Point to) {
    const Point grip = Grip(*pers);
    MouseAt(grip);
    ButtonDown();
    Frame();
    MouseAt(Point(grip.x + 5.0f, grip.y));
    Frame();
    // The drag state moves the animation by the mouse's way from the press.
    const Point now = pers->GetAnimation()->GetPosition();
    MouseAt(Point(grip.x + to.x - now.x, grip.y + to.y - now.y));
    Frame();
    ButtonUp();
    Frame();
  }
  // Places the customer's animation on the target's point and drops it
  // there, as the drag's end does.
  void HandOverAt(const CPersHolder& customer, Point at) {
    customer->GetAnimation()->SetPosition(at);
    field->HandOver(customer);
  }

  CPersHolder Customer(const std::string& name) const { return field->FindCustomer(Path(name)); }
  CPersHolder PasserBy(const std::string& name) const { return field->FindPasserBy(Path(name)); }
  CSellItemHolder Good(const std::string& name) const {
    for (const CSellItemHolder& item : field->GetItems()) {
      if (item->GetName() == Path(name)) return item;
    }
    return {};
  }
  // The shown card of the customer.
  CSellCardHolder CardOf(const std::string& customer) const {
    return field->GetCardsList() ? field->GetCardsList()->FindCardOfShopper(Path(customer))
                                 : CSellCardHolder();
  }
  // The order names of the cards in dealing order.
  std::vector<std::string> DealingOrder() const {
    std::vector<std::string> names;
    for (const CSellCardHolder& card : field->GetCards()) names.push_back(card->GetOrder().name);
    return names;
  }

  // The animation a drawable of the layout hosts.
  IAnimationPtr Hosted(const std::string& object) const {
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> host(
        layout->FindObject(object));
    return host ? host->GetSubstAnimation(0) : IAnimationPtr();
  }
  std::u16string HostedText(const std::string& object, const std::string& text) const {
    const IAnimationPtr hosted = Hosted(object);
    const char16_t* shown = hosted ? hosted->GetText(text) : nullptr;
    return shown ? shown : u"(none)";
  }

  // The engine log written so far.
  std::string Log() const { return engine.logText(); }

  CLevelRecord stage;
  CPlayerRecord player;
  std::vector<CLibRecord> libRecords;
  CSellGameFieldHolder field;
  IAnimationPtr layout;
  int reminders = 0;
  long frame = 0;

 private:
  // The animations the field and its objects look up by name.
  void DefineLooks() {
    Define("yard");
    // The layout: the panel strip and its objects.
    THolder<HGENS::CAnimationData> ui = Define("sell_ui");
    AddSprite(*ui, "panel", 600.0f, 0.0f, 200, 600);
    AddHost(*ui, CSellPanel::kItemPlace, 700.0f, 200.0f, "test.place");
    AddHost(*ui, "_item_sold", 700.0f, 40.0f, "test.sold");
    AddHost(*ui, "_item_money", 700.0f, 80.0f, "test.money");
    AddHost(*ui, "_money_bank", 650.0f, 80.0f, "test.bank");
    AddHost(*ui, "_item_hint", 700.0f, 550.0f, "test.hint_button");
    Define("place");
    THolder<HGENS::CAnimationData> sold = Define("sold");
    for (const char* text : {"_text_1", "_text_1_s", "_text_2", "_text_2_s"}) AddText(*sold, text);
    THolder<HGENS::CAnimationData> money = Define("money");
    for (const char* text : {"_text", "_text2"}) AddText(*money, text);
    DefineSprite("bank", 20, 20);
    DefineSprite("hint_button", 40, 40);

    THolder<HGENS::CAnimationData> dnd = DefineAt(CDndTutorial::kPanelPath);
    AddSprite(*dnd, "body", -100.0f, 20.0f, 200, 100);
    AddSprite(*DefineAt(kTutorialArrow), "body", -5.0f, -5.0f, 10, 10);
    AddText(*DefineAt("yard_sale.money_fly"), "New object");
    AddParts(*DefineAt("interface.meney_fly_yard"), {{"_fly", 5000.0f, 5500.0f}});
    AddSprite(*DefineAt(CPlayHintAction::kCoinPath), "body", -8.0f, -8.0f, 16, 16);
  }

  testsupport::Handler<> onReminder;
};

}  // namespace selltest
