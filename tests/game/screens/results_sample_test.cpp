// The assembled sample holds what the result screens ask for by name: each
// layout's first object hosts a card with a text object and a part for each
// row and the texts the screens write; the counting tick, the coin, the
// replay question, the burst, the sounds and the messages. Read with the
// real resource system from a copy of the build's sample folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "game/screens/sell_statistic_screen.h"
#include "game/screens/sort_result_screens.h"
#include "tests/support/engine/data_folder_test.h"

namespace {

namespace fs = std::filesystem;
using namespace ZQ;
using Names = std::vector<std::string>;

class ResultsSample : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path sample = self.parent_path().parent_path() / "data" / "sample";
    ASSERT_TRUE(fs::exists(sample / "Animation" / "effects.as"))
        << "build the sampledata target first";
    fs::copy(sample, data_.path(), fs::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    registry = THolder<HGENS::CResource>(new HGENS::CResource());
    ASSERT_TRUE(registry->Load());
    previousSource = HGENS::GetAnimationDataSource();
    HGENS::SetAnimationDataSource(registry.Get());
  }
  void TearDown() override {
    scene->Clear();
    HGENS::SetAnimationDataSource(previousSource);
    registry.Reset();
    HGENS::CResourceCache::GetInstance()->Shutdown();
    DataFolderTest::TearDown();
  }

  THolder<IAnimationData> Data(const std::string& path) {
    const size_t dot = path.find('.');
    return registry->GetAnimationData(path.substr(0, dot), path.substr(dot + 1));
  }
  // What the animation at `path` lacks of these parts and objects.
  Names Missing(const std::string& path, const Names& parts, const Names& objects) {
    const THolder<IAnimationData> data = Data(path);
    if (!data) return {path};
    return Missing(path, *data, scene->CreateAnimation(path), parts, objects);
  }
  static Names Missing(const std::string& what, const IAnimationData& data,
                       const IAnimationPtr& animation, const Names& parts, const Names& objects) {
    Names missing;
    for (const std::string& part : parts) {
      if (!data.FindNamedPart(part.c_str())) missing.push_back(what + " part " + part);
    }
    for (const std::string& object : objects) {
      if (!animation || !animation->FindObject(object)) {
        missing.push_back(what + " object " + object);
      }
    }
    return missing;
  }

  THolder<HGENS::CResource> registry;
  HGENS::IAnimationDataSource* previousSource = nullptr;
  THolder<HGENS::CScene> scene{new HGENS::CScene()};
};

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
      {"game_menu.sort_congratulation", sortRows,
       {"_text_room", "_text_room2", "_text_message", "_text_message2"}},
      {"game_menu.sort_fail", sortRows, {"_text_room", "_text_room2"}},
      {"game_menu.sell_statistic", sellRows,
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
