// The decoration field's tests: the kit's fixture with the modes' shared
// set-up (the mode's sounds behind the engine spy, the game manager with the
// profile writer and the "TutorialScreen" stand-in, the cheat number, the
// player read back from the settings file), a room whose level and library
// come from the data tool's writers and the decoration screen's layout built
// in code. The fixture is the screen's stand-in too: it implements the goal
// host, opens the field as the screen does (SetScene, InitRoom, StartLevel,
// the active area), ticks it each frame, buys a catalogue item by CanAfford
// then Buy, and answers the five-stars event by switching its goal buttons
// with the animated action.
//
// The room is the kit's (cells of 10 x 5 pixels, floor (25, 25)-(45, 45),
// the screen point of cell (cx, cy) is ((cx - cy) x 10 + 400, (cx + cy) x 5
// + 100)). Its objects, by index:
//   0 lamp         kind 0, standing at cell (35, 35), 1 x 1
//   1 cupboard_01  kind 4, fixed, price 40
//   2 sofa_01      furniture 3 x 1, price 150, with its three other views
//   3 table        furniture 2 x 2, a surface 20 px high, price 60
//   4 vase         on a surface, 1 x 1, lift 10, price 15
//   5 picture      wall item, price 25, with its "_F" view
//   6 cupboard_02  furniture replacing cupboard_01, price 70
//   7 floor_red    floor covering "floor_2", price 30
//   8 wall_blue    wall covering "wall_3", price 50
//   9 wall_green   wall covering "wall_4", price 80
//  10 chair        furniture 1 x 1 that no task wants, price 20; bought, its
//                  anchor lies 30 px below the pointer
// The goal has five tasks: the sofa, the table, the vase, the picture and
// the red floor, 20 % each.
//
// The layout "decorate.screen": "_item_money" (texts "_text", "_text_2"),
// "_progress" (a bar), "_pt_next" at (700, 500), "_pt_prev" at (100, 500),
// "_item_pig" (40 x 40 at (740, 60)), fillers, and as drawable 17 the star
// group at (600, 40): five 20-pixel slots from x -50 to 50 and the parts
// "rating_0" to "rating_5".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/animation/resource_lookup.h"
#include "framework/core/render/particle_object.h"
#include "framework/services/controls/button_control.h"
#include "game/core/profiles.h"
#include "game/modes/decor/decor_actions.h"
#include "game/modes/decor/decor_game_field.h"
#include "game/modes/decor/decor_goal_host.h"
#include "tests/game/modes/decor/decor_fixture.h"
#include "tests/game/modes/mode_fixture.h"
#include "tests/support/framework/event_handler.h"

namespace decortest {

// The objects of the room, by their index in the level.
enum RoomObject : size_t {
  kLamp,
  kCupboard,
  kSofa,
  kTable,
  kVase,
  kPicture,
  kCupboardReplacement,
  kRedFloor,
  kBlueWall,
  kGreenWall,
  kChair,
};

// Where the goal-complete action of the host flies: from "done" past the
// from-button to the end point.
constexpr TPoint<int> kDoneButton{700, 560};
constexpr TPoint<int> kGoalButton{640, 560};
constexpr TPoint<int> kGoalEnd{250, 50};

class DecorFieldTest : public playtest::TModeTest<DecorTest>, public IDecorGoalHost {
 protected:
  DecorFieldTest()
      : TModeTest({"10 decor item put", "11 decor item remove", "12 decor item rotate",
                   "2 Star_half", "Star"}) {}

  void SetUp() override {
    TModeTest::SetUp();
    if (HasFatalFailure()) return;
    // The registry is the animation source even when an earlier test of
    // this process installed and restored another one.
    if (!HGENS::GetAnimationDataSource()) HGENS::SetAnimationDataSource(resource.Get());
    DefinePieces();
    DefineLayout();
    DefineAt("zorbe_attic_level_5.5_coin_cener", 10, 10);
    for (const char* texture : {"floor_1", "wall_1", "floor_2", "wall_3", "wall_4"}) {
      AddTexture(texture, 64, 64);
    }
    LoadLevels({Level(kStage)});
    LoadLibrary(Library());
    Player().GetNumVar(PNV_TUTORIALS) = 0.0f;
  }
  void TearDown() override {
    CloseField();  // its results are saved while the game manager lives
    goalActions.reset();
    m_modules.clear();
    TModeTest::TearDown();
  }

  // --- The room's data ---

  // The room of the header under a stage key.
  static CLevelRecord Level(const std::string& stageKey) {
    std::vector<CLevelObjectRecord> objects = {
        Object("lamp", CDecorGameField::KindStanding, 400.0f, 455.0f),
        Object("cupboard_01", CDecorGameField::KindFixed, 300.0f, 300.0f),
        Object("sofa_01"),
        Object("table"),
        Object("vase"),
        Object("picture"),
        Object("cupboard_02"),
        Object("floor_red", CDecorItem::KindFloorCovering),
        Object("wall_blue", CDecorItem::KindWallCovering),
        Object("wall_green", CDecorItem::KindWallCovering),
        Object("chair")};
    for (CLevelObjectRecord& object : objects) object.layer = 10;
    objects[kTable].surfaceHeight = 20;
    objects[kVase].purchaseOffset = 10;
    objects[kRedFloor].objectId = 2;
    objects[kBlueWall].objectId = 3;
    objects[kGreenWall].objectId = 4;
    objects[kChair].purchaseOffset = 30;
    CLevelRecord level = Room(objects);
    level.stageKey = stageKey;
    level.levelAnimation = Path("room");
    level.names = {"1", "1"};
    level.title = u"The attic";
    CLevelStringGroup goal;
    goal.text = "decor_goal_attic";
    goal.lists = {{"seat", {Path("sofa_01")}},
                  {"table", {Path("table")}},
                  {"flowers", {Path("vase")}},
                  {"art", {Path("picture")}},
                  {"floor", {Path("floor_red")}}};
    level.stringGroups = {goal};
    return level;
  }
  static std::vector<CLibRecord> Library() {
    const std::vector<Piece> pieces = {{"lamp", 1, 1, 1},
                                       {"cupboard_01", 1, 2, 1, false, false, 40.0f},
                                       {"sofa_01", 1, 3, 1, false, false, 150.0f},
                                       {"sofa_01_back", 1, 1, 3, false, false, 150.0f},
                                       {"sofa_01_back_F", 1, 3, 1, false, false, 150.0f},
                                       {"sofa_01_F", 1, 1, 3, false, false, 150.0f},
                                       {"table", 1, 2, 2, true, false, 60.0f},
                                       {"vase", 3, 1, 1, false, false, 15.0f},
                                       {"picture", 5, 1, 1, false, false, 25.0f},
                                       {"picture_F", 5, 1, 1, false, false, 25.0f},
                                       {"cupboard_02", 1, 2, 1, false, true, 70.0f},
                                       {"floor_red", 2, 1, 1, false, false, 30.0f},
                                       {"wall_blue", 5, 1, 1, false, false, 50.0f},
                                       {"wall_green", 5, 1, 1, false, false, 80.0f},
                                       {"chair", 1, 1, 1, false, false, 20.0f}};
    std::vector<CLibRecord> records;
    for (const Piece& piece : pieces) records.push_back(Record(piece));
    return records;
  }
  void DefinePieces() {
    DefineSprite("lamp", 20, 20);
    DefineSprite("cupboard_01", 40, 30);
    DefineSprite("cupboard_02", 40, 30);
    for (const char* view : {"sofa_01", "sofa_01_back", "sofa_01_back_F", "sofa_01_F"}) {
      DefineSprite(view, 60, 20);
    }
    DefineSprite("table", 40, 20);
    DefineSprite("vase", 10, 20);
    DefineSprite("picture", 20, 20);
    DefineSprite("picture_F", 20, 20);
    DefineSprite("chair", 20, 20);
    for (const char* covering : {"floor_red", "wall_blue", "wall_green"}) {
      DefineSprite(covering, 20, 20);
    }
  }
  static void LoadLevels(const std::vector<CLevelRecord>& levels) {
    tools::LevelDataFile file;
    file.levels = levels;
    ASSERT_TRUE(testsupport::LoadBytes(GetLevelData(), tools::LevelDataBytes(file)));
  }

  // --- The screen's layout ---

  void DefineLayout() {
    THolder<HGENS::CAnimationData> money = Define("money");
    AddText(*money, "_text");
    AddText(*money, "_text_2");
    DefineSprite("bar", 100, 10);
    DefineSprite("point", 10, 10);
    Define("room");
    DefineSprite("pig", 40, 40);
    THolder<HGENS::CAnimationData> stars = Define("stars");
    for (int slot = 0; slot < 5; ++slot) {
      AddSprite(*stars, "slot", static_cast<float>(-50 + 20 * slot), 0.0f, 20, 20);
    }
    for (int count = 0; count <= CDecorGameField::kMaxStars; ++count) {
      const float start = RatingPartStart(count);
      stars->AddNamedPart(THolder<INamedPart>(
          new HGENS::CNamedPart("rating_" + std::to_string(count), start, start + 50.0f, 1)));
    }
    THolder<HGENS::CAnimationData> layout = Define("screen");
    AddPoint(*layout, "_item_money", 700.0f, 20.0f, "money");
    AddPoint(*layout, "_progress", 500.0f, 20.0f, "bar");
    AddPoint(*layout, "_pt_next", 700.0f, 500.0f, "point");
    AddPoint(*layout, "_pt_prev", 100.0f, 500.0f, "point");
    AddPoint(*layout, "_item_pig", 740.0f, 60.0f, "pig");
    for (int filler = 5; filler < CDecorGameField::kStarGroupIndex; ++filler) {
      AddSprite(*layout, "filler", 0.0f, 0.0f, 1, 1);
    }
    AddPoint(*layout, "_star", 600.0f, 40.0f, "stars");
  }
  static float RatingPartStart(int count) { return 5000.0f + 100.0f * static_cast<float>(count); }
  // A text object without a font.
  static void AddText(HGENS::CAnimationData& data, const std::string& name) {
    THolder<controltest::BoxData> text(new controltest::BoxData(name, 0.0f, 0.0f));
    text->text = true;
    data.AddObjectData(THolder<IObjectData>(text.Get()));
  }
  // A sprite animation at "module.name", the module made when missing.
  void DefineAt(const std::string& path, int width, int height) {
    const size_t dot = path.find('.');
    const std::string name = path.substr(dot + 1);
    THolder<HGENS::CAnimationModule>& target = m_modules[path.substr(0, dot)];
    if (!target) target = resource->CreateModule(path.substr(0, dot));
    THolder<HGENS::CAnimationData> data = DefineSprite(name, width, height);
    target->data.Set(name, THolder<IAnimationData>(data.Get()));
  }

  // --- The screen's part ---

  // What the decoration screen does when it starts a room.
  void OpenField(const std::string& stageKey = kStage) {
    CloseField();
    layout = scene->CreateAnimation(Path("screen"));
    ASSERT_TRUE(layout);
    layout->Refresh();
    field = CDecorGameFieldHolder(new CDecorGameField());
    field->SetScene(THolder<IScene>(scene.Get()));
    AddDelegate(field->GetFiveStarsEvent(), onFiveStars.Delegate());
    AddDelegate(field->GetPickedUpEvent(), onPickedUp.Delegate());
    onFiveStars.fn = [this](bool reached) {
      fiveStars.push_back(reached);
      // The screen's OnGoalChanged (reached, true).
      if (reached) {
        SwitchGoalButtons("goal", "goal_ok", true);
      } else {
        SwitchGoalButtons("goal_ok", "goal", true);
      }
    };
    onPickedUp.fn = [this] { ++pickedUp; };
    field->InitRoom(layout, stageKey);
    field->StartLevel();
    field->SetActiveArea(150, 0, 800, 600);
  }
  // What the screen's destruction does: results, then the field cleared.
  void CloseField() {
    if (!field) return;
    field->WriteResults();
    field->Clear();
    field.Reset();
    if (layout) layout->Destroy();
    layout.Reset();
  }
  // One idle frame of the screen.
  void Frame(float dt = playtest::kStep) {
    field->Tick(dt, false);
    goalFlights.Update(dt);
    goalActions->Update(dt);
    spy->frame = ++m_soundFrame;
    UpdateSounds(dt);
  }
  // Engine frames with scripted input (offsets from the next frame), each
  // an idle frame of the screen.
  void Play(const std::vector<std::pair<long, std::string>>& lines, long frames,
            const std::function<void(long)>& each = {}) {
    std::string script;
    for (const auto& [offset, line] : lines) {
      script += std::to_string(m_frame + 1 + offset) + " " + line + "\n";
    }
    Run(script, m_frame + frames, [&](long frame) {
      m_frame = frame;
      Frame();
      if (each) each(frame);
    });
  }
  // A catalogue click on a new catalogue item of the object.
  bool Choose(size_t object) {
    const CDecorItemHolder item = CDecorItem::Create(ObjectOf(object), scene);
    if (!field->CanAfford(item)) return false;
    field->Buy(item);
    return true;
  }

  // IDecorGoalHost
  THolder<IScene> GetGoalScene() override { return THolder<IScene>(scene.Get()); }
  CFlyObjectWorker& GetGoalFlyObjects() override { return goalFlights; }
  void SwitchGoalButtons(const std::string& from, const std::string& to, bool animate) override {
    switches.push_back(from + ">" + to + (animate ? " animated" : ""));
    if (animate) {
      goalActions->AddAction(CDecorGoalCompleteAction::Create(this, kDoneButton.x, kDoneButton.y,
                                                              kGoalButton.x, kGoalButton.y,
                                                              kGoalEnd.x, kGoalEnd.y, from, to));
    }
  }

  // --- Reading what happened ---

  // The level object of that index in the open field's level.
  const CLevelObjectRecord& ObjectOf(size_t object) const {
    return GetLevelData().GetLevel(field->GetStageKey()).objects.at(object);
  }

  static CPlayerRecord& Player() { return GetCurrentPlayer(); }
  CPlayerStageRecord& Saved(const std::string& stageKey = kStage) {
    return Player().GetStageRecord(stageKey);
  }
  // The money texts of the layout.
  std::u16string MoneyText(const char* object = "_text") const {
    const IAnimationPtr money = HGENS::FindHostedAnimation(layout, "_item_money");
    const char16_t* text = money ? money->GetText(object) : nullptr;
    return text ? std::u16string(text) : std::u16string(u"(none)");
  }
  // The rating part the star group shows; -1 for none.
  int ShownRating() const {
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> group(
        layout->GetObject(CDecorGameField::kStarGroupIndex));
    const IAnimationPtr stars = group ? group->GetSubstAnimation(0) : IAnimationPtr();
    for (int count = 0; count <= CDecorGameField::kMaxStars && stars; ++count) {
      if (stars->GetStartTime() == RatingPartStart(count)) return count;
    }
    return -1;
  }
  // How often the named sound has started (in Frame).
  size_t Played(const std::string& name) const { return CountSound(name); }
  // The particle effects of the scene.
  std::vector<THolder<HGENS::CVZParticle>> Particles() const {
    std::vector<THolder<HGENS::CVZParticle>> particles;
    for (const auto& drawable : scene->GetDrawables()) {
      const TSmartIPtr<HGENS::IParticle, IID_IParticle> particle(drawable);
      if (!particle) continue;
      particles.emplace_back(dynamic_cast<HGENS::CVZParticle*>(drawable.Get()));
    }
    return particles;
  }
  // The placed item made from the level object, or empty.
  CDecorItemHolder Placed(size_t object) const {
    const std::string& name = ObjectOf(object).name;
    for (const CDecorItemHolder& item : field->GetPlacedItems()) {
      if (item->GetName() == name) return item;
    }
    return {};
  }
  // The screen point of a grid point, and a point inside cell (cx, cy).
  static TPoint<int> CellCorner(int cx, int cy) {
    return {(cx - cy) * 10 + 400, (cx + cy) * 5 + 100};
  }
  static TPoint<int> InCell(int cx, int cy) { return CellCorner(cx, cy) + TPoint<int>(0, 3); }
  // Where the pointer goes so that the held item's position lies in the
  // cell.
  TPoint<int> PointerFor(int cx, int cy) const {
    return InCell(cx, cy) + field->GetHeldItem()->GetDragOffset();
  }
  void MoveMouse(const TPoint<int>& at) {
    mouse->Set(static_cast<float>(at.x), static_cast<float>(at.y));
  }
  // Buys the object and drops it with a click where its position lies in
  // the cell. The item follows the pointer for two frames first: a frame
  // snaps the item where the frame before left it.
  void BuyAndDrop(size_t object, int cx, int cy) {
    ASSERT_TRUE(Choose(object));
    ASSERT_TRUE(field->GetHeldItem());
    MoveMouse(PointerFor(cx, cy));
    Frame();
    Frame();
    keyset->SetPressed(GK_LBUTTON, true);
    Frame();
  }
  // The animations of the scene showing a view of one of the room's
  // objects.
  size_t ItemAnimationsInScene() const {
    size_t count = 0;
    for (const auto& animation : scene->GetAnimations()) {
      const char* name = animation->GetName();
      if (!name) continue;
      for (const CLevelObjectRecord& object : GetLevelData().GetLevel(kStage).objects) {
        if (AnimationNameOfPath(object.name) == CDecorGoalTask::GetBaseName(name)) ++count;
      }
    }
    return count;
  }

  CDecorGameFieldHolder field;
  IAnimationPtr layout;
  testsupport::Handler<bool> onFiveStars;
  testsupport::Handler<> onPickedUp;
  int pickedUp = 0;
  std::vector<bool> fiveStars;
  std::vector<std::string> switches;
  // What the tutorial screen's stand-in was opened with.
  std::vector<playtest::TutorialStub::Opening>& openings = playtest::TutorialStub::openings;
  CFlyObjectWorker goalFlights;
  std::unique_ptr<CActionWorker> goalActions = std::make_unique<CActionWorker>();

 private:
  std::map<std::string, THolder<HGENS::CAnimationModule>> m_modules;
  long m_frame = 0;
  long m_soundFrame = 0;
};

}  // namespace decortest
