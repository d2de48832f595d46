// The assembled sample holds what the yard sale looks up by name: its
// animations with the parts and objects the code plays and fills, its
// particle effects, its sounds and its tutorial texts. Read with the real
// resource system from a copy of the build's sample folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/framework/sample_resources_test.h"

namespace selltest {
namespace {

namespace fs = std::filesystem;
using namespace ZQ;

class SellSample : public testsupport::SampleResourcesTest {};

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

}  // namespace
}  // namespace selltest
