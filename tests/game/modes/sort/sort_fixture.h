// The sort-mode tests' set-up: the play-kit fixture on an 800 x 600 screen,
// a fresh game data store (so the current player starts empty), the
// description layout every sort object makes, and level objects with their
// library records built in code. An object "name" is the animation
// "test.name" (a sprite of the given size whose top-left corner is the
// object's position) and the library record of that key.
#pragma once

#include <deque>
#include <set>
#include <string>

#include "framework/core/accessors.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/modes/sort/sort_click_object.h"
#include "tests/game/core/layout_fixture.h"

namespace sorttest {

using namespace ZQ;
using playtest::kStep;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kObjectLayer = 10;

inline std::u16string Wide(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

class SortTest : public playtest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    SetScreenSize(kScreenWidth, kScreenHeight);
    GetGameData() = CGameData();
    THolder<HGENS::CAnimationData> description = DefineAt(CSortClickObject::kDescriptionPath);
    for (const char* text : {"_text_name", "_text_price", "_text_message"}) {
      AddText(*description, text);
    }
  }
  void TearDown() override {
    GetGameData() = CGameData();
    LayoutTest::TearDown();
  }

  static std::string Key(const std::string& name) { return Path(name); }

  // The library record of the object, with its display name the object's
  // name and the description "about <name>".
  CLibRecord& Library(const std::string& name, float price, float repaired = 0.0f,
                      const std::string& helper = "", bool pixelPrecise = true) {
    CLibRecord& record = AddLibRecord(Key(name), pixelPrecise);
    record.displayName = Wide(name);
    record.description = u"about " + Wide(name);
    record.price = price;
    record.repairedPrice = repaired;
    record.repairingHelper = helper.empty() ? "" : Key(helper);
    return record;
  }

  // A level object of "test.<name>" at (x, y), its sprite defined on first
  // use. The record stays with the fixture, as the level data keeps it.
  CLevelObjectRecord& Record(const std::string& name, int kind, float x, float y, int width = 20,
                             int height = 20) {
    if (m_defined.insert(name).second) DefineSprite(name, width, height);
    return m_records.emplace_back(LevelObject(Key(name), kind, x, y, kObjectLayer));
  }

  CSortObjectHolder Object(const std::string& name, int kind, float x, float y, int width = 20,
                           int height = 20) {
    return CSortClickObject::Create(Record(name, kind, x, y, width, height),
                                    THolder<IScene>(scene.Get()));
  }
  CSortObjectHolder Item(const std::string& name, float x = 100.0f, float y = 100.0f) {
    return Object(name, CSortClickObject::kItemKind, x, y);
  }

 private:
  std::deque<CLevelObjectRecord> m_records;
  std::set<std::string> m_defined;
};

}  // namespace sorttest
