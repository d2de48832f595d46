// The real program on the sample data, headless, through the menus: the
// first start's new player, greeted by the main menu; on the profile screen
// a player made, a taken name refused with the warning and a player removed
// after the question; and on a start with that player, the options changing
// the volumes and the window mode, help turned forth and back, and the
// credits leading to the makers' splash pictures, the first cut short by a
// click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;
using Lines = std::vector<std::string>;

// Cuts the intro movie short, as the sample flow's input does: the new-player
// screen or the main menu is idle from frame 300.
const char* const kIntro = "50 keydown 0x20\n51 keyup 0x20\n200 keydown 0x20\n201 keyup 0x20\n";

// A click at (x, y) from frame n: the pointer there, then the button.
std::string Click(int n, int x, int y) {
  return std::to_string(n) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(n + 5) + " button down 1\n" + std::to_string(n + 7) + " button up 1\n";
}
std::string Enter(int n) {
  return std::to_string(n) + " keydown 0x0D\n" + std::to_string(n + 2) + " keyup 0x0D\n";
}
std::string Text(int n, const std::string& text) {
  return std::to_string(n) + " text " + text + "\n";
}

Lines Screens(const std::vector<const char*>& names, const std::string& last) {
  Lines lines = {
      "Create screen \"PublisherScreen\"", "Destroy screen \"PublisherScreen\"",
      "Create screen \"NewspaperScreen\"", "Destroy screen \"NewspaperScreen\"",
      "Create screen \"LoadingScreen\"",   "Destroy screen \"LoadingScreen\"",
  };
  for (const char* name : names) {
    const std::string line = name;
    lines.push_back(line[0] == '-' ? "Destroy screen \"" + line.substr(1) + "\""
                                   : "Create screen \"" + line + "\"");
  }
  lines.push_back("Create screen \"confirm_exit_screen\"");
  lines.push_back("Destroy screen \"confirm_exit_screen\"");
  lines.push_back("Destroy screen \"" + last + "\"");
  return lines;
}

void ExpectNoFailures(const SampleRun& run) {
  const std::string log = run.Log();
  for (const char* text : {"Can't find screen", "Can't load", "NOT FOUND", "has no layout",
                           "placeholder", "Can't save"}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text << " in\n" << log;
  }
}

CPlayerRecord* Player(e2e::SettingParts& parts, const std::u16string& name) {
  return parts.profiles.players.Find(name);
}

class MenusRun : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage(); }
  SampleRun run_;
};

TEST_F(MenusRun, PlayersAreMadeRefusedAndRemovedAndTheMenuGreetsTheOneChosen) {
  const std::string input = std::string(kIntro) +
                            // The first start's new player, then the main menu.
                            Text(340, "Anna") + Enter(350) +
                            // The profile screen: "Bob" made, "Anna" refused (the warning's OK,
                            // then the field's cancel), Bob removed after "yes", Anna chosen.
                            Click(420, 400, 290) + Click(480, 220, 360) + Text(520, "Bob") +
                            Enter(525) + Click(580, 220, 360) + Text(620, "Anna") + Enter(625) +
                            Click(660, 400, 335) + Click(700, 490, 350) + Click(760, 580, 360) +
                            Click(800, 310, 330) + Click(860, 400, 360) +
                            // The exit question, answered with Enter.
                            "940 close\n" + Enter(980);
  ASSERT_EQ(run_.Run(input, 1100), 0);

  EXPECT_EQ(run_.ScreenLines(),
            Screens({"NewPlayerScreen", "-NewPlayerScreen", "MainMenuScreen", "-MainMenuScreen",
                     "ProfileScreen", "NewPlayerScreen", "-NewPlayerScreen", "NewPlayerScreen",
                     "WarningScreen", "-WarningScreen", "-NewPlayerScreen", "ConfirmScreen",
                     "-ConfirmScreen", "-ProfileScreen", "MainMenuScreen"},
                    "MainMenuScreen"));
  ExpectNoFailures(run_);
  // "Welcome, Anna!" after the first start and after choosing her again.
  EXPECT_EQ(e2e::GreetingGlyphs(run_, 410), 14u);
  EXPECT_EQ(e2e::GreetingGlyphs(run_, 900), 14u);

  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  EXPECT_EQ(parts.profiles.players.Size(), 2u) << "the defaults and Anna";
  ASSERT_NE(Player(parts, u"Anna"), nullptr);
  EXPECT_EQ(Player(parts, u"Bob"), nullptr);
  EXPECT_EQ(parts.profiles.currentPlayer, u"Anna");
  EXPECT_EQ(Player(parts, u"Anna")->GetNumVar(PNV_CHAPTER), 0.0f);
}

TEST_F(MenusRun, TheOptionsSetVolumesAndWindowAndLeadToHelpCreditsAndTheSplashPictures) {
  // A start with Anna chosen goes from the loading screen to the main menu.
  e2e::SettingParts start;
  start.values[0] = 80;
  start.values[1] = 20;
  CProfileStore& store = start.profiles;
  store.dataVersion = 1;
  store.players[u""].name = u"";
  CPlayerRecord& anna = store.players[u"Anna"];
  anna.name = u"Anna";
  anna.GetNumVar(PNV_MUSIC_VOLUME) = 20.0f;
  anna.GetNumVar(PNV_SOUND_VOLUME) = 80.0f;
  store.currentPlayer = u"Anna";
  const tools::SettingsFile file{start.values[0],      start.values[1], 0, 0,
                                 tools::ToFile(store), std::nullopt};
  ASSERT_TRUE(run_.WriteUserFile("Setting", tools::SettingBytes(file)));

  const std::string input =
      std::string(kIntro) +
      // Options; the music track pressed three quarters along, the sound's
      // a quarter along.
      Click(320, 400, 340) + Click(380, 470, 230) + Click(400, 370, 270) +
      // Help: on to the second page, back to the first, closed.
      Click(420, 400, 420) + Click(480, 490, 420) + Click(540, 490, 420) + Click(600, 310, 420) +
      // Credits, then the splash pictures: a click in the first one's hold.
      Click(660, 580, 420) + Click(720, 400, 420) + "850 button down 1\n852 button up 1\n" +
      // Full screen, then the window closed and the question answered.
      Click(1180, 220, 180) + "1220 close\n" + Enter(1260);
  ASSERT_EQ(run_.Run(input, 1400), 0);

  EXPECT_EQ(run_.ScreenLines(),
            Screens({"MainMenuScreen", "-MainMenuScreen", "OptionsScreen", "-OptionsScreen",
                     "HelpScreen", "-HelpScreen", "HelpScreen", "-HelpScreen", "HelpScreen",
                     "-HelpScreen", "OptionsScreen", "-OptionsScreen", "CreditsScreen",
                     "-CreditsScreen", "SplashScreen", "-SplashScreen", "OptionsScreen"},
                    "OptionsScreen"));
  ExpectNoFailures(run_);

  // The makers' pictures, 640 x 480 centred: the first held at full light
  // until the click cuts it short, then the second, held to its end.
  const auto picture = [&](long frame, const char* file, uint32_t colour) {
    return run_
        .Quads(
            frame,
            {.left = 80, .top = 60, .right = 720, .bottom = 540, .colour = colour, .source = file})
        .size();
  };
  EXPECT_EQ(picture(849, "maker_1.png", 0xFFFFFFFF), 1u);
  EXPECT_EQ(picture(880, "maker_1.png", 0xFF666666), 1u) << "fading out after the click";
  EXPECT_EQ(picture(960, "maker_2.png", 0xFFFFFFFF), 1u);
  EXPECT_TRUE(run_.Quads(1150, {.source = "maker_2.png"}).empty());

  // The window mode went full screen at the click.
  EXPECT_NE(run_.Record().find("1187 WindowMode fullscreen"), std::string::npos);

  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  CPlayerRecord* player = Player(parts, u"Anna");
  ASSERT_NE(player, nullptr);
  e2e::ExpectSavedOptions(parts, *player, 75, 25, true);
}

}  // namespace
