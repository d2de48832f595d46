// The set-up of the decoration kit's tests: the play kit's fixture with its
// animations registered in the module "decorate" (as the game's are), a
// room level and object-library records written by the data tool's writers
// and loaded by the game's readers, textures of chosen sizes, and the sound
// service over the engine spy.
//
// The room: reference points A = (400, 100) and B = (900, 350) (cells of
// 10 x 5 pixels), corner cells (24, 24) and (44, 44). The floor rectangle
// is (25, 25)-(45, 45); on screen P0 = (400, 350), P1 = (400, 550),
// P2 = (600, 450), P3 = (200, 450). Wall A stands on P0-P2, wall B on
// P0-P3; both bands are 186 pixels high.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/resources/animation_data_records.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/modes/decor/decor_item.h"
#include "game/modes/decor/decor_selecter.h"
#include "tests/game/core/play_fixture.h"
#include "tests/support/engine/game_sound_engine_spy.h"
#include "tests/support/game/game_data_fixtures.h"
#include "tests/support/ogg_writer.h"
#include "tools/lib/game_data_files.h"

namespace decortest {

using namespace ZQ;
using Cell = TPoint<int>;

constexpr char kStage[] = "Stage1_1";
constexpr char kModule[] = "decorate";
// The carousel's item buttons (40 x 20 with a caption) and arrows (20 x 20).
constexpr char kButtonPath[] = "decorate.bt_blue";
constexpr char kArrowPath[] = "decorate.bt_arrow";

// A library record of the decoration mode.
struct Piece {
  std::string name;  // without the module
  int placementType = 1;
  int width = 1;  // footprint along the grid's x axis
  int depth = 1;
  bool surface = false;
  bool replaces = false;
  float price = 0.0f;
  int category = 0;
};

class DecorTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Everything the tests define lands in the game's module.
    module = resource->CreateModule(kModule);
    DefineSprite("red_sign", 10, 10);
    GetGameData() = CGameData();
  }
  void TearDown() override {
    PlayTest::TearDown();
    if (spy) ReleaseSingleton<HGENS::CGameSound>();
    GetGameData() = CGameData();
  }

  static std::string Path(const std::string& name) { return std::string(kModule) + "." + name; }

  // The room level of the header with the given objects and corner cells.
  static CLevelRecord Room(const std::vector<CLevelObjectRecord>& objects = {},
                           const std::vector<Cell>& corners = {{24, 24}, {44, 44}}) {
    CLevelRecord level;
    level.stageKey = kStage;
    level.gridCorners = {CTaggedPoint{0, {400.0f, 100.0f}}, CTaggedPoint{0, {900.0f, 350.0f}}};
    level.gridCodes.assign(2500, 0);
    for (const Cell& cell : corners) level.gridCodes[static_cast<size_t>(cell.y * 50 + cell.x)] = 1;
    level.objects = objects;
    return level;
  }
  // An object of the level: an animation "decorate.<name>" at (x, y).
  static CLevelObjectRecord Object(const std::string& name, int kind = CDecorItem::KindFurniture,
                                   float x = 0.0f, float y = 0.0f) {
    CLevelObjectRecord object;
    object.name = Path(name);
    object.kind = kind;
    object.x = x;
    object.y = y;
    object.scaleX = 1.0f;
    object.scaleY = 1.0f;
    object.opacity = 1.0f;
    return object;
  }
  static CLibRecord Record(const Piece& piece) {
    CLibRecord record;
    record.name = Path(piece.name);
    record.placementType = piece.placementType;
    record.footprintExtent1 = piece.width;
    record.footprintExtent2 = piece.depth;
    record.surface = piece.surface;
    record.replaces = piece.replaces;
    record.price = piece.price;
    record.valueA = piece.category;
    return record;
  }

  // Through the data tool's writers and the game's readers.
  static void LoadLevel(const CLevelRecord& level) {
    tools::LevelDataFile file;
    file.levels = {level};
    ASSERT_TRUE(testsupport::LoadBytes(GetLevelData(), tools::LevelDataBytes(file)));
  }
  static void LoadLibrary(const std::vector<CLibRecord>& records) {
    tools::ObjectLibraryFile file;
    file.records = records;
    ASSERT_TRUE(testsupport::LoadBytes(GetObjectLibrary(), tools::ObjectLibraryBytes(file)));
  }
  static void LoadPieces(const std::vector<Piece>& pieces) {
    std::vector<CLibRecord> records;
    for (const Piece& piece : pieces) records.push_back(Record(piece));
    LoadLibrary(records);
  }
  // The loaded level's object of that index, which items keep.
  static const CLevelObjectRecord& LevelObject(size_t index) {
    return GetLevelData().GetLevel(kStage).objects.at(index);
  }
  CDecorItemHolder Item(size_t index) { return CDecorItem::Create(LevelObject(index), scene); }

  // A white texture of that size under `name` in the resource cache.
  void AddTexture(const std::string& name, int width, int height) {
    const int number = HGENS::CResourceCache::GetInstance()->AddTexture(name);
    const std::vector<uint32_t> white(static_cast<size_t>(width * height), 0xFFFFFFFFu);
    ASSERT_TRUE(tools::SavePng(data.file("Texture/" + std::to_string(number) + ".png"),
                               white.data(), width, height));
  }

  // The sound service plays through the spy; each named sound is a short
  // tone in "Sound/".
  void UseSoundSpy(const std::vector<std::string>& sounds) {
    for (const std::string& sound : sounds) {
      ASSERT_TRUE(
          data.write("Sound/" + sound + ".ogg", testsupport::makeSineOgg(440.0, 0.05, 1, 44100)));
    }
    spy = std::make_unique<soundtest::EngineSpy>(engine.hge());
    SingletonHolder<HGENS::CGameSound>() = new HGENS::CGameSound(spy.get());
  }
  // The sounds started so far (the service starts a requested sound in its
  // next update).
  size_t SoundsStarted() const { return spy->callsOf("play").size(); }

  // The layout of a carousel: "_pt_prev" at (100, 500), "_pt_next" at
  // (700, 500) and the row "_pt_list" at (150, 520), 45 pixels wide; with
  // the button and arrow animations.
  IAnimationPtr CarouselLayout() {
    DefineSprite("point", 10, 10);
    DefineSprite("slot", 45, 10);
    THolder<HGENS::CAnimationData> button = DefineSprite("bt_blue", 40, 20);
    AddCaption(*button);
    DefineSprite("bt_arrow", 20, 20);
    THolder<HGENS::CAnimationData> layout = Define("layout");
    AddPoint(*layout, "_pt_prev", 100.0f, 500.0f, "point");
    AddPoint(*layout, "_pt_next", 700.0f, 500.0f, "point");
    AddPoint(*layout, "_pt_list", 150.0f, 520.0f, "slot");
    IAnimationPtr animation = scene->CreateAnimation(Path("layout"));
    animation->Refresh();
    return animation;
  }
  // One frame of the screen's carousel: the arrows, the state, the items;
  // then the scene applies the moves and the sound service runs.
  void CarouselFrame(CDecorSelecter& carousel, float dt) {
    if (const CCustomButtonHolder& next = carousel.GetNextArrow()) next->Update(dt);
    if (const CCustomButtonHolder& prev = carousel.GetPrevArrow()) prev->Update(dt);
    carousel.UpdateState(dt);
    carousel.UpdateItems(dt);
    scene->Update(dt);
    HGENS::CGameSound::GetInstance()->Update(playtest::kStep);
  }
  // A drawable at (x, y) of the layout hosting `hosted`.
  void AddPoint(HGENS::CAnimationData& into, const std::string& name, float x, float y,
                const std::string& hosted) {
    const int info = resource->AddHGESpriteInfo(name, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    THolder<HGENS::CSpriteObjectData> point(new HGENS::CSpriteObjectData(name));
    point->GetIDResourceTrack()->data.push_back({info, KK_Hold, 0.0f});
    point->GetOffsetTrack()->data.push_back({TPoint<float>(x, y), KK_Hold, 0.0f});
    point->AddChild(THolder<ISubstAnimationDescription>(
        new HGENS::CSubstAnimationDescription(kModule, hosted)));
    into.AddObjectData(THolder<IObjectData>(point.Get()));
  }

  // The engine's log so far.
  std::string Log() const { return engine.logText(); }

  std::unique_ptr<soundtest::EngineSpy> spy;
};

}  // namespace decortest
