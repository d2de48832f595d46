// The loading screen by name through the game manager: its second of idle
// time, where it leads, and the level group it notes for the flow.
#include "game/screens/loading_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/data/level_data.h"
#include "game/core/profiles.h"
#include "tests/game/screens/video_fixture.h"

namespace videotest {
namespace {

constexpr char kLoading[] = "LoadingScreen";
constexpr char kLayout[] = "loading.layout";

class LoadingTest : public VideoScreensTest {
 protected:
  void SetUp() override {
    VideoScreensTest::SetUp();
    Register(kLoading, &CLoadingScreen::Create);
    // Its show part lasts 50 ms.
    DefineSpriteAt(kLayout, 200, 100);
  }
};

TEST_F(LoadingTest, AfterASecondOfIdleTimeItLeadsToTheNewPlayerOrTheMainMenu) {
  struct Case {
    const char16_t* player;
    const char* command;
  };
  const Case cases[] = {{u"", "new_player"}, {u"Anna", "main_menu"}};
  for (const Case& c : cases) {
    GetGameData() = CGameData();
    if (*c.player) {
      ASSERT_TRUE(CreatePlayer(c.player));
    }
    commands.clear();
    Open(kLoading, kLayout);
    // The show part first, counted out of the second.
    long idleFrom = 0;
    for (int i = 0; i < 10 && !idleFrom; ++i) {
      Frame();
      const auto* screen = dynamic_cast<CLoadingScreen*>(manager->GetTopScreen().Get());
      ASSERT_TRUE(screen);
      if (screen->GetWait() < CLoadingScreen::kWait) idleFrom = frame;
    }
    ASSERT_GT(idleFrom, 2) << "the show part takes frames of its own";
    // 1000 ms of idle frames: the 50th ends the wait and leads on.
    RunFrames(48);
    EXPECT_TRUE(commands.empty()) << c.command;
    Frame();
    const std::string issued = " LoadingScreen:" + std::string(c.command);
    EXPECT_EQ(commands, Lines{std::to_string(idleFrom + 49) + issued});
    // Once more as the hide part starts; then it plays out.
    RunFrames(10);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1], std::to_string(idleFrom + 50) + issued);
    EXPECT_TRUE(commands[2].ends_with("LoadingScreen finished"));
  }
}

TEST_F(LoadingTest, TheLevelGroupBecomesAOneCharacterText) {
  struct Case {
    int entry;
    std::string text;
  };
  const Case cases[] = {
      {261, std::string(1, '\x05')},  // the low 8 bits
      {65, "A"},
      {0, std::string(1, '\0')},  // code 0 is a character too
      {-1, std::string(1, '\xFF')},
  };
  CLevelData& levels = GetLevelData();
  for (const Case& c : cases) {
    levels.GetLevel("Stage3_2").groupName = "attic";
    levels.GetGroup("attic").first = c.entry;
    GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE) = "Stage3_2";
    Open(kLoading, kLayout);
    EXPECT_EQ(GetCurrentPlayer().GetStrVar(PSV_STAGE_GROUP), c.text) << c.entry;
    manager->DestroyAllScreens();
  }
  // No stage played yet: the empty group's entry, 0.
  GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE).clear();
  Open(kLoading, kLayout);
  EXPECT_EQ(GetCurrentPlayer().GetStrVar(PSV_STAGE_GROUP), std::string(1, '\0'));
}

}  // namespace
}  // namespace videotest
