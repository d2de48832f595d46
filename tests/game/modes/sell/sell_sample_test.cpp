// The assembled sample holds what the yard sale looks up by name: its
// animations with the parts and objects the code plays and fills, its
// particle effects, its sounds and its tutorial texts. Read with the real
// resource system from a copy of the build's sample folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/data/checked_reading.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "tests/support/framework/sample_resources_test.h"

namespace selltest {
namespace {

namespace fs = std::filesystem;
using namespace ZQ;

class SellSample : public testsupport::SampleResourcesTest {
 protected:
  // A data file of the sample copy read with the game's own reader.
  template <class Data>
  bool Read(const std::string& name, Data& data) {
    std::ifstream in(data_.file("Binary/" + name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    CMemoryInputStream stream(text);
    return data.Load(stream);
  }
};

// The name of a thing without its module ("yard_sale.cup" gives "cup").
std::string Bare(const std::string& name) { return name.substr(name.find('.') + 1); }

TEST_F(SellSample, TheYardSalesAnimationsHaveTheirPartsAndObjects) {
  std::vector<std::string> cardParts = {"fly", "rotate", "complete", "not_complete"};
  for (int phase = 0; phase <= 7; ++phase) cardParts.push_back(std::to_string(phase));
  struct Expect {
    std::string path;
    std::vector<std::string> parts;
    std::vector<std::string> objects;
  };
  const std::vector<Expect> expected = {
      {"yard_sale.man_shadow", {}, {}},
      {"yard_sale.table_1", {}, {}},
      {"yard_sale.money_fly", {"all"}, {"New object"}},
      {"yard_sale.sell_screen",
       {"_show", "_idle", "_hide"},
       {"_item_place", "_item_sold", "_item_money", "_money_bank", "_item_hint"}},
      {"yard_sale.sold_counter", {}, {"_text_1", "_text_1_s", "_text_2", "_text_2_s"}},
      {"yard_sale.money_counter", {}, {"_text", "_text2"}},
      {"interface.card_1", cardParts, {"_text", "_text2", "_card", "progress"}},
      {"interface.card_count", {"1", "2", "3", "4"}, {}},
      {"interface.card_progress", {"all"}, {}},
      {"interface.smile_0", {"all"}, {}},
      {"interface.smile_7", {"all"}, {}},
      {"interface.meney_fly_yard", {"_fly"}, {}},
      {"Tutorial.arrow", {"all"}, {}},
      {"Tutorial.tutorial_sell", {"_show", "_idle", "_hide"}, {"_title", "_text", "_extra"}},
      {"Tutorial.tutorial_sell_dnd", {"_show", "_idle", "_hide"}, {}},
  };
  std::vector<std::string> missing;
  for (const Expect& each : expected) {
    for (const std::string& what : Missing(each.path, each.parts, each.objects)) {
      missing.push_back(what);
    }
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(SellSample, TheYardSalesEffectsSoundsAndTextsArePresent) {
  for (const char* effect : {"sparkles", "hint_2", "obj_repair", "card_hint"}) {
    EXPECT_TRUE(fs::exists(data_.file(std::string("Particle/") + effect + ".vzp"))) << effect;
  }
  for (const char* sound :
       {"01 AMBIENT", "03 buyer_satisf", "04 buyer_unsatisf 1", "05 Card Lost", "18 Hint",
        "22 Money (new)", "24 New Card", "25 npc_drop", "26 npc_take", "27 sale start"}) {
    EXPECT_TRUE(fs::exists(data_.file(std::string("Sound/") + sound + ".ogg"))) << sound;
  }
  for (const char* key : {"sell_welcome", "sell_cards", "sell_time", "sell_hint", "sell_two_step",
                          "sell_shopper_exit"}) {
    for (const char* suffix : {"_title", "_text"}) {
      const std::string entry = std::string("tutorial_") + key + suffix;
      const char16_t* text = registry->GetText(entry);
      EXPECT_TRUE(text && *text) << entry;
    }
  }
}

// The chapter's yard sale holds what its play needs: a road and entries in
// its grid, a record and every pose for each character it names, a record
// for each thing, goods that are things found in the chapter's sort stages,
// and orders of each match kind that gets a card whose wanted things are
// all there.
TEST_F(SellSample, TheChaptersYardSaleIsWhole) {
  CLevelData levels;
  CObjectLibrary library;
  ASSERT_TRUE(Read("levelsdata.bin", levels));
  ASSERT_TRUE(Read("libdata.bin", library));
  const CLevelRecord* sale = levels.FindLevel("Stage1_4");
  ASSERT_NE(sale, nullptr);
  ASSERT_EQ(sale->gridCodes.size(), 2500u);
  std::multiset<int32_t> codes(sale->gridCodes.begin(), sale->gridCodes.end());
  EXPECT_GE(codes.count(4), 2u) << "road cells";
  EXPECT_GE(codes.count(5), 1u) << "entry cells";

  // The things the chapter's sort stages can find, by their bare names.
  std::set<std::string> found;
  for (const char* stage : {"Stage1_1", "Stage1_2"}) {
    const CLevelRecord* sort = levels.FindLevel(stage);
    ASSERT_NE(sort, nullptr) << stage;
    for (const CLevelObjectRecord& object : sort->objects) {
      if (object.kind == 2) found.insert(Bare(object.name));
    }
  }
  std::set<std::string> tables, goods;
  for (const CLevelObjectRecord& object : sale->objects) {
    EXPECT_NE(library.Find(object.name), nullptr) << object.name;
    EXPECT_EQ(Missing(object.name, {"all"}), Names{});
    if (object.kind == 0) {
      tables.insert(object.name);
    } else {
      goods.insert(object.name);
      EXPECT_TRUE(found.count(Bare(object.name))) << object.name << " is found nowhere";
    }
  }
  const std::set<std::string> passersBy(sale->names.begin(), sale->names.end());
  EXPECT_EQ(passersBy.size(), sale->names.size());

  std::vector<std::string> characters(sale->names.begin(), sale->names.end());
  std::set<int32_t> kinds;
  for (const CLevelTextGroup& order : sale->textGroups) {
    characters.push_back(order.name);
    EXPECT_GT(order.time, 0.0f) << order.name;
    for (const CLevelTextEntry& entry : order.entries) {
      kinds.insert(entry.matchKind);
      const std::set<std::string>& place =
          entry.matchKind == 0 ? tables : entry.matchKind == 2 ? goods : passersBy;
      EXPECT_TRUE(place.count(entry.key)) << order.name << " wants " << entry.key;
    }
  }
  EXPECT_EQ(kinds, (std::set<int32_t>{0, 2, 3}));
  for (const std::string& name : characters) {
    const CLibRecord* record = library.Find(name);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_TRUE(record->pixelPrecise) << name;
    EXPECT_GT(record->walkingSpeed, 0.0f) << name;
    for (const char* pose : {"", "_idle_1a", "_idle_1b", "_walking_a", "_walking_b", "_pat_1a",
                             "_pat_1b", "_negation_1a", "_negation_1b"}) {
      EXPECT_EQ(Missing(name + pose, {"all"}), Names{});
    }
  }
}

}  // namespace
}  // namespace selltest
