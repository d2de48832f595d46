// The assembled sample holds what the result screens ask for by name: each
// layout's first object hosts a card with a text object and a part for each
// row and the texts the screens write; the counting tick, the coin, the
// replay question, the burst, the sounds and the messages. Read with the
// real resource system from a copy of the build's sample folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/animation/object_animation.h"
#include "game/screens/sell_statistic_screen.h"
#include "game/screens/sort_result_screens.h"
#include "tests/support/framework/sample_resources_test.h"

namespace {

namespace fs = std::filesystem;
using namespace ZQ;

class ResultsSample : public testsupport::SampleResourcesTest {};

TEST_F(ResultsSample, EachLayoutHostsACardWithItsRowsAndTexts) {
  const Names sortRows = {CSortResultScreen::kItemsRow, CSortResultScreen::kMoneyRow,
                          CSortResultScreen::kTimeRow};
  const Names sellRows = {"1_level_time",    "2_items_sold",  "3_items_price",
                          "4_possible_cash", "5_total_money", "6_shoppers_lost"};
  const struct {
    const char* layout;
    Names rows;
    Names texts;
  } cases[] = {
      {"game_menu.sort_congratulation",
       sortRows,
       {"_text_room", "_text_room2", "_text_message", "_text_message2"}},
      {"game_menu.sort_fail", sortRows, {"_text_room", "_text_room2"}},
      {"game_menu.sell_statistic",
       sellRows,
       {"_text_theme", "_text_themes", "_text_message", "_text_messages"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(Missing(c.layout, {"_show", "_idle", "_hide"}, {"_item_continue"}), Names{});
    const IAnimationPtr layout = scene->CreateAnimation(c.layout);
    ASSERT_TRUE(layout);
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> host(layout->GetObject(0));
    const IAnimationPtr card = host ? host->GetSubstAnimation(0) : IAnimationPtr();
    ASSERT_TRUE(card) << "the first object hosts no card";
    Names parts = c.rows;
    parts.push_back("_show");
    Names objects = c.rows;
    objects.insert(objects.end(), c.texts.begin(), c.texts.end());
    EXPECT_EQ(Missing("card", *card->GetAnimationData(), card, parts, objects), Names{});
  }
}

TEST_F(ResultsSample, HoldsTheTickTheCoinTheQuestionTheBurstAndTheSounds) {
  EXPECT_EQ(Missing(CBaseStatistic::kCountingAnimation, {"all"}, {}), Names{});
  EXPECT_EQ(Missing(CSellStatisticScreen::kCoinAnimation, {CSellStatisticScreen::kCoinPart}, {}),
            Names{});
  EXPECT_EQ(Missing(CSellStatisticScreen::kQuestionLayout, {"_show", "_idle", "_hide"},
                    {"_item_yes", "_item_no", "_item_text"}),
            Names{});
  // The tick plays a numbered sound.
  EXPECT_TRUE(fs::exists(data_.file("Sound/0")));
  EXPECT_TRUE(fs::exists(data_.file("Particle/statistics.vzp")));
  for (const char* sound : {CBaseStatistic::kArrivalSound, CSellStatisticScreen::kWinSound,
                            CSellStatisticScreen::kCoinSound}) {
    EXPECT_TRUE(fs::exists(data_.file(std::string("Sound/") + sound + ".ogg"))) << sound;
  }
  for (const std::string prefix :
       {CSortCongratulationScreen::kMessagePrefix, CSellStatisticScreen::kMessagePrefix}) {
    for (const char* n : {"0", "1", "2"}) {
      const char16_t* text = registry->GetText(prefix + n);
      EXPECT_TRUE(text && *text) << prefix << n;
    }
  }
}

}  // namespace
