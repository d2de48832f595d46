// The sell yard on the headless engine, for the tests of the yard objects
// and of the field that combines them: the play kit's layout fixture (real
// registry and animation model, a scene, the data stores, data under any
// module) with
// - a walk grid drawn as text rows in the level record "Stage1_1",
// - characters of their own name, library record and poses,
// - the animations the yard objects look up ("yard_sale.man_shadow", the
//   mood icons, the order card "interface.card_1" with its count and bar),
// - the modes' shared set-up (the sound engine spy with the sounds started
//   written down by name, the game manager, the tutorial screen's stand-in,
//   the cheat number, the saved player),
// - a frame that runs characters, the scene and the sounds with a fixed dt.
//
// Random draws come from a scripted source (game_random.h) in each test, or
// from the seeded one below for runs that want many draws. The grid refers to
// the level record, which TearDown empties: a test fixture that keeps
// characters or a grid of its own releases them in its TearDown first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/game_properties.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/game_random.h"
#include "game/core/play/grid.h"
#include "game/modes/sell/pers.h"
#include "game/modes/sell/sell_card.h"
#include "game/modes/sell/sell_stuff.h"
#include "tests/game/core/layout_fixture.h"
#include "tests/game/modes/mode_fixture.h"

namespace selltest {

using namespace ZQ;
using Cell = CGrid::CCell;
using Point = TPoint<float>;

// A uniform source of its own seed, the same on every platform.
class CSeededRandom final : public IGameRandom {
 public:
  explicit CSeededRandom(unsigned seed) : m_engine(seed), m_previous(SetGameRandom(this)) {}
  ~CSeededRandom() override { SetGameRandom(m_previous); }
  CSeededRandom(const CSeededRandom&) = delete;
  CSeededRandom& operator=(const CSeededRandom&) = delete;

  int Rand() override { return std::uniform_int_distribution<int>(0, RAND_MAX)(m_engine); }
  int RandomInt(int min, int max) override {
    return std::uniform_int_distribution<int>(min, max)(m_engine);
  }

 private:
  std::mt19937 m_engine;
  IGameRandom* m_previous;
};

// A named range of an animation built here.
struct PartSpan {
  std::string name;
  float start;
  float end;
};

// The length of every character pose: the play-kit parts' "all".
constexpr float kPoseMs = 1000.0f;
// The order card's parts, each at its own time after the play-kit parts;
// "fly" and the three that end a card run 300 ms, the phase parts 50.
inline const std::vector<PartSpan>& CardParts() {
  static const std::vector<PartSpan> parts = [] {
    std::vector<PartSpan> list = {{"fly", 5000.0f, 5300.0f}};
    for (int phase = 0; phase <= CSellCard::kPhases; ++phase) {
      const float start = 5400.0f + 100.0f * phase;
      list.push_back({std::to_string(phase), start, start + 50.0f});
    }
    list.push_back({"rotate", 6400.0f, 6700.0f});
    list.push_back({"complete", 6800.0f, 7100.0f});
    list.push_back({"not_complete", 7200.0f, 7500.0f});
    return list;
  }();
  return parts;
}
// The count's parts "1" to "9".
inline std::vector<PartSpan> CountParts() {
  std::vector<PartSpan> list;
  for (int n = 1; n <= 9; ++n)
    list.push_back({std::to_string(n), 5000.0f + 100.0f * n, 5050.0f + 100.0f * n});
  return list;
}
// The part whose start the animation shows; "?" when none, "(none)"
// without an animation.
inline std::string PartOf(const IAnimationPtr& animation, const std::vector<PartSpan>& parts) {
  if (!animation) return "(none)";
  for (const PartSpan& part : parts) {
    if (animation->GetStartTime() == part.start) return part.name;
  }
  return "?";
}

// The sounds the yard objects play.
inline const std::vector<std::string>& YardSounds() {
  static const std::vector<std::string> names = {"03 buyer_satisf", "04 buyer_unsatisf 1",
                                                 "05 Card Lost",    "24 New Card",
                                                 "25 npc_drop",     "26 npc_take"};
  return names;
}

// A character's library record and looks.
struct Looks {
  int xExtent = 2;
  int yExtent = 2;
  float speed = 2.0f;  // the record's walking speed (x 35 px/s)
  bool record = true;  // false: the library has no record of it
};

// The yard's sounds, then those a derived fixture adds.
inline std::vector<std::string> WithYardSounds(std::vector<std::string> more) {
  std::vector<std::string> names = YardSounds();
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

class SellTest : public playtest::TModeTest<playtest::LayoutTest> {
 protected:
  static constexpr const char* kStage = "Stage1_1";
  // The grid's top corner and the default cell size.
  static Point Origin() { return Point(400.0f, 100.0f); }
  static Point DefaultCell() { return Point(20.0f, 10.0f); }

  explicit SellTest(std::vector<std::string> moreSounds = {})
      : TModeTest(WithYardSounds(std::move(moreSounds))) {}

  void SetUp() override {
    TModeTest::SetUp();
    if (HasFatalFailure()) return;
    AddSprite(*DefineAt("yard_sale.man_shadow"), "body", -10.0f, -4.0f, 20, 8);
    for (const char* smile : {"smile_0", "smile_1", "smile_2", "smile_7"}) {
      AddSprite(*DefineAt(std::string("interface.") + smile), "body", -8.0f, -70.0f, 16, 16);
    }
    DefineCard();
    CGameProperties::GetInstance()->SetInt("SoundVolume", 100);
  }
  void TearDown() override {
    grid.Reset();
    TModeTest::TearDown();
  }

  // The named parts added to animation data.
  static void AddParts(HGENS::CAnimationData& data, const std::vector<PartSpan>& parts) {
    for (const PartSpan& part : parts) {
      data.AddNamedPart(
          THolder<INamedPart>(new HGENS::CNamedPart(part.name, part.start, part.end, 1)));
    }
  }

  // The walk grid of the level record: text rows from cell (0, 0), '.' is
  // 0, '#' 1, a digit its code (2 waypoint, 4 road, 5 entry, 6 place);
  // cells not drawn hold 1. The grid's top corner is Origin().
  CGridHolder MakeYard(const std::vector<std::string>& rows, Point cell = DefaultCell()) {
    level = &GetLevelData().GetLevel(kStage);
    DrawYard(*level, rows, cell);
    grid = CGridHolder(new CGrid(*level));
    return grid;
  }
  // The same drawing into a level record's grid corners and codes.
  static void DrawYard(CLevelRecord& into, const std::vector<std::string>& rows,
                       Point cell = DefaultCell()) {
    into.gridCorners.assign(2, CTaggedPoint{});
    into.gridCorners[0].point = Origin();
    into.gridCorners[1].point =
        Point(Origin().x + cell.x * CGrid::kSize, Origin().y + cell.y * CGrid::kSize);
    into.gridCodes.assign(CGrid::kSize * CGrid::kSize, CGrid::kBlocked);
    for (size_t y = 0; y < rows.size() && y < CGrid::kSize; ++y) {
      for (size_t x = 0; x < rows[y].size() && x < CGrid::kSize; ++x) {
        const char c = rows[y][x];
        into.gridCodes[y * CGrid::kSize + x] = c == '.' ? 0 : c == '#' ? 1 : c - '0';
      }
    }
  }
  // The grid's codes over a rectangle as rows, drawn as MakeYard reads them.
  std::vector<std::string> Codes(Cell origin, int width, int height) const {
    std::vector<std::string> rows;
    for (int y = origin.y; y < origin.y + height; ++y) {
      std::string row;
      for (int x = origin.x; x < origin.x + width; ++x) {
        const int32_t code = grid->GetCell(Cell(x, y));
        row += code == 0 ? '.' : code == 1 ? '#' : static_cast<char>('0' + code);
      }
      rows.push_back(row);
    }
    return rows;
  }
  // Every cell holds its level code again.
  bool GridAtLevelCodes() const {
    for (int y = 0; y < CGrid::kSize; ++y) {
      for (int x = 0; x < CGrid::kSize; ++x) {
        if (grid->GetCell(Cell(x, y)) != level->gridCodes[y * CGrid::kSize + x]) return false;
      }
    }
    return true;
  }

  // The poses of a character "test.<name>": each a 20 x 40 sprite standing
  // on the animation's position.
  void DefinePoses(const std::string& name) {
    for (const char* suffix : {"", "_idle_1a", "_idle_1b", "_walking_a", "_walking_b", "_pat_1a",
                               "_pat_1b", "_negation_1a", "_negation_1b"}) {
      AddSprite(*Define(name + suffix), "body", -10.0f, -40.0f, 20, 40);
    }
  }
  // A character "test.<name>" with its poses and, unless told otherwise, a
  // library record of the looks; not yet on a cell.
  CPersHolder MakePers(const std::string& name, int kind = CPers::kKindCustomer,
                       const Looks& looks = {}) {
    DefinePoses(name);
    if (looks.record) {
      CLibRecord& record = AddLibRecord(Path(name), false);
      record.footprintExtent1 = looks.yExtent;
      record.footprintExtent2 = looks.xExtent;
      record.walkingSpeed = looks.speed;
    }
    return CPersHolder(new CPers(Path(name), kind, THolder<IScene>(scene.Get()), grid));
  }
  // The same, standing on the cell.
  CPersHolder MakePersAt(const std::string& name, Cell cell, int kind = CPers::kKindCustomer,
                         const Looks& looks = {}) {
    CPersHolder pers = MakePers(name, kind, looks);
    pers->RefreshCell(cell);
    return pers;
  }
  // The name of the pose a character shows ("girl_walking_a").
  static std::string PoseOf(const CPers& pers) {
    const IAnimationPtr& animation = pers.GetAnimation();
    return animation && animation->GetName() ? animation->GetName() : "(none)";
  }
  // The feet point of a cell.
  Point FeetOf(Cell cell) const {
    const Point corner = CPers::CellToScreen(*grid, cell);
    return Point(corner.x, corner.y + grid->GetCellSize().y);
  }

  // "interface.card_1": the card's parts, a 100 x 60 picture, the texts
  // "_text" and "_text2", "_card" hosting "interface.card_count" and
  // "progress" hosting "interface.card_progress" (its "all" 0 to 1000 ms).
  void DefineCard() {
    THolder<HGENS::CAnimationData> card = DefineAt("interface.card_1");
    AddParts(*card, CardParts());
    AddSprite(*card, "body", -50.0f, -30.0f, 100, 60);
    AddText(*card, "_text");
    AddText(*card, "_text2");
    AddParts(*DefineAt("interface.card_count"), CountParts());
    DefineAt("interface.card_progress");
    AddHost(*card, "_card", 0.0f, 0.0f, "interface.card_count");
    AddHost(*card, "progress", 0.0f, 0.0f, "interface.card_progress");
  }
  // The level's orders (replacing any), each wanting its entries in order
  // within `time` seconds. Cards keep pointers to them: set them before
  // making cards.
  std::vector<CLevelTextGroup>& SetOrders(std::vector<CLevelTextGroup> orders) {
    if (!level) level = &GetLevelData().GetLevel(kStage);
    level->textGroups = std::move(orders);
    return level->textGroups;
  }
  static CLevelTextGroup Order(const std::string& customer, float time,
                               const std::vector<std::string>& wanted, int32_t matchKind = 2) {
    CLevelTextGroup order;
    order.name = customer;
    order.time = time;
    for (const std::string& key : wanted) {
      order.entries.push_back(
          CLevelTextEntry{key, matchKind, std::u16string(key.begin(), key.end())});
    }
    return order;
  }
  // A card of each of the level's orders, in order.
  std::vector<CSellCardHolder> MakeCards() {
    std::vector<CSellCardHolder> cards;
    for (const CLevelTextGroup& order : level->textGroups) {
      cards.push_back(CSellCard::Create("interface.card_1", THolder<IScene>(scene.Get()), order));
    }
    return cards;
  }
  // The animation the card's "_card" or "progress" object hosts.
  static IAnimationPtr Hosted(const CSellCard& card, const char* object) {
    if (!card.GetAnimation()) return {};
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> host(
        card.GetAnimation()->FindObject(object));
    return host ? host->GetSubstAnimation(0) : IAnimationPtr();
  }

  // The sound service's part of a frame of its own: the sounds it starts
  // are written down under that frame.
  void UpdateSounds(float dt) {
    spy->frame = ++m_soundFrames;
    TModeTest::UpdateSounds(dt);
  }
  // The names of the sounds started since the last ForgetPlayed, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    const std::vector<std::string>& lines = Sounds();
    for (size_t i = m_forgotten; i < lines.size(); ++i) {
      names.push_back(lines[i].substr(lines[i].find(' ') + 1));
    }
    return names;
  }
  void ForgetPlayed() { m_forgotten = Sounds().size(); }
  // How often a sound was started.
  int PlayedCount(const std::string& name) const { return static_cast<int>(CountSound(name)); }
  // A frame of the yard: the characters in order, the scene, the sounds.
  void Frame(float dt, const std::vector<CPersHolder>& characters) {
    for (const CPersHolder& pers : characters) pers->Update(dt);
    scene->Update(dt);
    UpdateSounds(dt);
  }

  CLevelRecord* level = nullptr;
  CGridHolder grid;

 private:
  long m_soundFrames = 0;
  size_t m_forgotten = 0;
};

}  // namespace selltest
