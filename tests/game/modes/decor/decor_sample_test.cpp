// The assembled sample holds what the decoration mode names: its pieces and
// controls, the screen layout's parts the field reads, the coin, the tutorial
// page, the particle files, sounds, textures and texts; and its room can be
// furnished on its own data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/services/controls/button_control.h"
#include "game/core/profiles.h"
#include "game/modes/decor/decor_game_field.h"
#include "tests/game/core/play_fixture.h"
#include "tests/support/game/game_data_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace ZQ;

constexpr char kRoom[] = "Stage1_5";

// The build folder's assembled sample: the parent of the folder of this test
// program holds "data/sample".
std::string SampleFolder() {
  // Asks Linux for the path of the running program, so the result does not depend on the working
  // directory. An empty result ends in the failed check in SetUp, with its hint.
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path().parent_path() / "data" / "sample").string();
}

// A file that cannot be opened gives an empty string and no error of its own, which leaves it to
// the caller to check what it loads.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class DecorSampleTest : public playtest::PlayTest {
 protected:
  // Works on a copy of the sample in the test's own data folder. The order matters: the files must
  // be there before the script is loaded, and the texture cache must be reset before that too. A
  // failed assertion in here skips the test body, but TearDown still runs.
  void SetUp() override {
    PlayTest::SetUp();
    const std::string sample = SampleFolder();
    ASSERT_TRUE(fs::exists(sample + "/Animation/effects.as")) << "build the sampledata target";
    std::error_code error;
    fs::copy(sample, data.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();
    // The sample numbers its textures from 0, as the game's cache does.
    HGENS::CResourceCache::GetInstance()->Shutdown();
    ASSERT_TRUE(resource->Load());  // the script, then the text table
    // Relative paths like this one are looked up in the working directory, so they find the copied
    // files only while that is the data folder.
    ASSERT_TRUE(testsupport::LoadBytes(GetLevelData(), ReadFile("Binary/levelsdata.bin")));
    ASSERT_TRUE(testsupport::LoadBytes(GetObjectLibrary(), ReadFile("Binary/libdata.bin")));
    GetGameData() = CGameData();
  }
  void TearDown() override {
    // The field was set up with the layout and is let go before it.
    field.Reset();
    layout.Reset();
    GetGameData() = CGameData();
    PlayTest::TearDown();
  }
  bool HasAnimation(const std::string& path) const {
    return bool(resource->GetAnimationDataByPath(path));
  }

  CDecorGameFieldHolder field;
  IAnimationPtr layout;
};

// Checks with EXPECT throughout, so one run names all the entries that are lacking, not just the
// first.
TEST_F(DecorSampleTest, EveryResourceTheModeNamesIsThere) {
  for (const char* path :
       {"decorate.red_sign", "decorate.bt_rotate", "decorate.bt_delete", "decorate.bt_blue",
        "decorate.bt_arrow", "decorate.decor_screen", "zorbe_attic_level_5.5_coin_cener",
        "Tutorial.tutorial_decor", "Tutorial.arrow"}) {
    EXPECT_TRUE(HasAnimation(path)) << path;
  }
  for (const CLevelObjectRecord& object : GetLevelData().GetLevel(kRoom).objects) {
    EXPECT_TRUE(HasAnimation(object.name)) << object.name;
    EXPECT_TRUE(GetObjectLibrary().Find(object.name)) << object.name;
  }
  // Particles are only looked up on disk here, while sounds and textures must give a handle.
  for (const char* particle : {"dust_left", "dust_right", "decor_stars", "hint_2"}) {
    EXPECT_TRUE(fs::exists(std::string("Particle/") + particle + ".vzp")) << particle;
  }
  for (const char* sound : {"10 decor item put", "11 decor item remove", "12 decor item rotate",
                            "2 Star_half", "Star", "02 Button click", "23 Mouse over", "tick"}) {
    EXPECT_NE(HGENS::CGameSound::GetInstance()->GetEffect(sound)->GetHandle(), 0u) << sound;
  }
  for (const char* texture : {"floor_1", "floor_2", "wall_1", "wall_3"}) {
    EXPECT_NE(HGENS::CResourceCache::GetInstance()->GetTextureByName(texture), 0u) << texture;
  }
  // Six steps with three parts each make 18 keys, such as "tutorial_decor_welcome_21_extra".
  for (const char* step : {"1", "2", "21", "3", "4", "5"}) {
    for (const char* part : {"_title", "_text", "_extra"}) {
      const std::string key = std::string("tutorial_decor_welcome_") + step + part;
      EXPECT_NE(std::u16string(resource->GetText(key)), u"") << key;
    }
  }
  EXPECT_NE(std::u16string(resource->GetText("decor_goal_attic")), u"");
}

TEST_F(DecorSampleTest, TheSampleRoomIsFurnishedOnItsOwnLayout) {
  GetCurrentPlayer().GetNumVar(PNV_MONEY) = 500.0f;
  layout = scene->CreateAnimation("decorate.decor_screen");
  ASSERT_TRUE(layout);
  layout->Refresh();
  ASSERT_GT(layout->GetObjectCount(), CDecorGameField::kStarGroupIndex);
  field = CDecorGameFieldHolder(new CDecorGameField());
  field->SetScene(THolder<IScene>(scene.Get()));
  // The field has its scene before the room is set up from the layout, and the level starts last.
  field->InitRoom(layout, kRoom);
  field->StartLevel();
  EXPECT_EQ(field->GetRoomName(), u"The attic");
  ASSERT_TRUE(field->GetGoalCard());
  EXPECT_EQ(field->GetGoalCard()->GetTasks().size(), 5u);
  EXPECT_EQ(field->GetPlacedItems().size(), 2u) << "the lamp and the fixed cupboard";
  EXPECT_FALSE(field->GetRoom()->GetFloorRect().IsEmpty());
  const IAnimationPtr money = HGENS::FindHostedAnimation(layout, "_item_money");
  ASSERT_TRUE(money);
  EXPECT_EQ(std::u16string(money->GetText("_text")), u"$ 500");

  // Finds the level's object by name and buys a new item made from it. A name the level lacks buys
  // nothing, which shows only in the checks below.
  const auto buy = [&](const char* name) {
    for (const CLevelObjectRecord& object : GetLevelData().GetLevel(kRoom).objects) {
      if (object.name != name) continue;
      const CDecorItemHolder item = CDecorItem::Create(object, field->GetScene());
      ASSERT_TRUE(field->CanAfford(item)) << name;
      field->Buy(item);
    }
  };
  buy("decorate.floor_red");
  buy("decorate.cupboard_02");
  EXPECT_EQ(field->GetRoom()->GetFloorTexture(), "floor_2");
  EXPECT_EQ(field->GetStarCount(), 1);
  // Both purchases together cost 14: 500 - 14 = 486.
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 486.0f);
  // The cupboard bought takes the place of the fixed one, so a fixed item must carry the new
  // animation. Its name comes without the "decorate." in front.
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    if (item->GetKind() == CDecorGameField::KindFixed) {
      EXPECT_STREQ(item->GetAnimation()->GetName(), "cupboard_02");
    }
  }
}

}  // namespace
