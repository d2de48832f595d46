// The assembled sample data holds what the mini game asks for by name: the
// light, the parts a target plays, the tutorial page with its texts, and the
// mode's sounds. The sample's script is run by the game's resource reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "game/modes/mini/flashlight.h"
#include "game/modes/mini/mini_game_field.h"
#include "game/modes/mini/mini_mouse_states.h"
#include "tests/support/engine/data_folder_test.h"

namespace {

namespace fs = std::filesystem;
using ZQ::THolder;

// The build folder: the parent of the tests/ folder this program lives in.
fs::path SampleFolder() {
  // The overload with an error code does not throw. If the link can't be read the path is empty,
  // and the result is the relative "data/sample".
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  // The first parent drops the program's name and the second the tests folder: build/tests/prog
  // leads to build/data/sample.
  return self.parent_path().parent_path() / "data" / "sample";
}

// Each test loads the sample from a copy in its own data folder, through the same resource
// registry the game reads with.
class MiniSample : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fs::exists(SampleFolder() / "Animation" / "effects.as"))
        << "build the sampledata target first";
    std::error_code error;
    // Without the recursive option the subfolders, such as Animation, would not be copied.
    fs::copy(SampleFolder(), data_.path(), fs::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    registry = THolder<ZQ::HGENS::CResource>(new ZQ::HGENS::CResource());
    ASSERT_TRUE(registry->Load());
  }
  // The registry is let go before the cache shuts down, and the base fixture ends last. GoogleTest
  // also runs this after a failed SetUp, when the registry may still be empty.
  void TearDown() override {
    registry.Reset();
    ZQ::HGENS::CResourceCache::GetInstance()->Shutdown();
    DataFolderTest::TearDown();
  }

  THolder<ZQ::IAnimationData> Data(const std::string& path) {
    return registry->GetAnimationDataByPath(path);
  }
  // Names come in index order and duplicates are kept; the tests only search the list.
  static std::vector<std::string> ObjectNames(const ZQ::IAnimationData& data) {
    std::vector<std::string> names;
    for (int i = 0; i < data.GetObjectDataCount(); ++i) {
      names.push_back(data.GetObjectData(i)->GetName());
    }
    return names;
  }

  THolder<ZQ::HGENS::CResource> registry;
};

TEST_F(MiniSample, HoldsTheLightAndAPlaceWithThePartsTheFieldPlays) {
  EXPECT_TRUE(Data(CMiniGameField::kLightPath));
  EXPECT_TRUE(Data("Minigame.cup"));
  const THolder<ZQ::IAnimationData> place = Data("Minigame.cup_place");
  // The lines below go through the holder, so an absent place has to end the test here.
  ASSERT_TRUE(place);
  EXPECT_TRUE(place->FindNamedPart(CMiniGameField::kTargetShowPart));
  EXPECT_TRUE(place->FindNamedPart(CMiniGameField::kTargetHitPart));
}

TEST_F(MiniSample, HoldsTheTutorialPageAndItsTexts) {
  const THolder<ZQ::IAnimationData> page = Data(CMiniGameField::kTutorialLayout);
  ASSERT_TRUE(page);
  for (const char* part : {"_show", "_idle", "_hide"}) EXPECT_TRUE(page->FindNamedPart(part));
  const std::vector<std::string> objects = ObjectNames(*page);
  // Each suffix serves twice: it is the name of an object on the page and the end of a text key,
  // "tutorial_", then the page's key, then "_title".
  for (const char* suffix : {"_title", "_text", "_extra"}) {
    EXPECT_NE(std::find(objects.begin(), objects.end(), suffix), objects.end()) << suffix;
    const std::string key = std::string("tutorial_") + CMiniGameField::kTutorialKey + suffix;
    EXPECT_NE(std::u16string(registry->GetText(key)), u"") << key;
  }
  for (const char* button : {"_item_next", "_item_ok"}) {
    EXPECT_NE(std::find(objects.begin(), objects.end(), button), objects.end()) << button;
  }
}

TEST_F(MiniSample, HoldsTheSoundsOfTheMode) {
  // The names come from the game's own constants, so a sound renamed there without its file fails
  // here.
  for (const char* name : {CMiniGameField::kPotLossSound, CMiniGameField::kRightDropSound,
                           CMiniGameField::kWrongDropSound, CMiniMouseIdleState::kSelectSound,
                           CFlashlight::kSwitchSound}) {
    // Only the file's presence is checked; nothing is decoded or played.
    EXPECT_TRUE(fs::exists(data_.file(std::string("Sound/") + name + ".ogg"))) << name;
  }
}

}  // namespace
