// Starting points of end-to-end runs, written with the data tool's writers
// into a run's copy of the sample: the sample's game data with further flow
// steps (in the override folder "Binary_2", so the sample's own file stays),
// settings files, windowed, with or without a chosen player, and the starts
// of the screen families' own runs, which the captures share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tests/support/game/flow_records.h"
#include "tools/lib/game_data_files.h"

namespace e2e {

// Scripted input at frame n: a click at (x, y) (the pointer there, then the
// left button), Enter, a typed text.
inline std::string Click(int n, int x, int y) {
  return std::to_string(n) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(n + 5) + " button down 1\n" + std::to_string(n + 7) + " button up 1\n";
}
inline std::string Enter(int n) {
  return std::to_string(n) + " keydown 0x0D\n" + std::to_string(n + 2) + " keyup 0x0D\n";
}
inline std::string Text(int n, const std::string& text) {
  return std::to_string(n) + " text " + text + "\n";
}
// A drag with the left button: pressed at (fromX, fromY) in frame n, the
// pointer moved in `steps` frames to (toX, toY), released two frames later.
inline std::string Drag(int n, float fromX, float fromY, float toX, float toY, int steps = 6) {
  std::string script = std::to_string(n) + " mouse " + std::to_string(fromX) + " " +
                       std::to_string(fromY) + "\n" + std::to_string(n + 1) + " button down 1\n";
  for (int i = 1; i <= steps; ++i) {
    const float x = fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps);
    const float y = fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps);
    script +=
        std::to_string(n + 1 + i) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  return script + std::to_string(n + steps + 3) + " button up 1\n";
}
// Cuts the publisher's video and the intro movie short, as the sample
// flow's input does: the screen after the loading screen is idle from frame
// 300.
inline const char* const kIntroInput =
    "50 keydown 0x20\n51 keyup 0x20\n200 keydown 0x20\n201 keyup 0x20\n";

// A flow step that shows `target` with `layout` when `screen` ("None": no
// screen) reports `event`.
inline CGameFlowStep Step(const std::string& event, const std::string& screen,
                          const std::string& target, const std::string& layout) {
  CGameFlowStep step = testsupport::Step(event, screen, target);
  step.screenParams.layoutName = layout;
  return step;
}

// The sample's game data, read with the game's reader, changed by `change`
// and written to "Binary_2/gamedata.bin". False when the sample's file does
// not read or the copy cannot be written.
inline bool WriteChangedGameData(const SampleRun& run,
                                 const std::function<void(CGameData&)>& change) {
  CGameData data;
  if (!run.ReadGameData(data)) return false;
  change(data);
  return run.WriteOverride("gamedata.bin", tools::GameDataBytes(tools::ToFile(data)));
}

// The sample's steps and `steps` after them: a later matching step wins, so
// a step for "show_publisher" starts the game elsewhere.
inline bool WriteGameDataWithSteps(const SampleRun& run, const std::vector<CGameFlowStep>& steps) {
  return WriteChangedGameData(run, [&](CGameData& data) {
    data.GetSteps().insert(data.GetSteps().end(), steps.begin(), steps.end());
  });
}

// Only the framework's four values, windowed: the profiles are the game
// data's, as on a first start, and the window is the game's 800 x 600.
inline std::string WindowedSettings() {
  return tools::SettingBytes({50, 50, 0, 0, std::nullopt, std::nullopt});
}

// Windowed settings with one player, chosen, on the sample's default
// profiles: a start leads from the loading screen to the main menu. The
// player starts with the defaults record's variables and the first start's
// options, as a player made on the new-player screen; `change` may give them
// more. Empty when the sample's game data does not read.
inline std::string SettingsWithPlayer(const SampleRun& run, const std::u16string& name,
                                      const std::function<void(CPlayerRecord&)>& change = {}) {
  CGameData data;
  if (!run.ReadGameData(data)) return {};
  CProfileStore store = data.GetProfileStore();
  const CPlayerRecord defaults = store.players[u""];
  CPlayerRecord& player = store.players[name];
  player = defaults;
  player.name = name;
  player.GetNumVar(PNV_FULL_SCREEN) = 0.0f;
  player.GetNumVar(PNV_TUTORIALS) = 1.0f;
  player.GetNumVar(PNV_MUSIC_VOLUME) = 50.0f;
  player.GetNumVar(PNV_SOUND_VOLUME) = 50.0f;
  player.GetNumVar(PNV_AMBIENT_VOLUME) = 100.0f;
  if (change) change(player);
  store.currentPlayer = name;
  return tools::SettingBytes({50, 50, 0, 0, tools::ToFile(store), std::nullopt});
}

// The player's variable the sample's flow reads at a test start to choose a
// mode, and its modes.
constexpr int kModeVariable = 40;
constexpr float kSortMode = 1.0f;
constexpr float kSellMode = 2.0f;
constexpr float kMiniMode = 3.0f;

// "Tester", of the first chapter with one sort stage played, tutorials off,
// three hints, whom a test start leads into `mode`.
inline CPlayerRecord TestPlayer(float mode) {
  CPlayerRecord player;
  player.name = u"Tester";
  player.GetNumVar(PNV_TUTORIALS) = 0.0f;
  player.GetNumVar(PNV_CHAPTER) = 1.0f;
  player.GetNumVar(PNV_LEVEL) = 1.0f;
  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1.0f;
  player.GetNumVar(PNV_HINTS) = 3.0f;
  player.GetNumVar(kModeVariable) = mode;
  return player;
}

// What the first chapter's sort stages leave for its yard sale, found in its
// first stage: the cup, the jug, the book, the clock mended by its key, the
// vase and the lamp, so that the sale offers all its goods.
inline void FindTheChaptersGoods(CPlayerRecord& player) {
  std::vector<CStageLinkEntry>& links = player.GetStageRecord("Stage1_1").links;
  for (const char* name : {"sort.cup", "sort.jug", "sort.book", "sort.clock", "sort.vase",
                           "sort.lamp"}) {
    CStageLinkEntry& link = links.emplace_back();
    link.name = name;
    link.flag = link.name == "sort.clock";
  }
}

// The garage's three things found (it asks for three) but only 60 of its
// 100 made, `timeUsed` seconds of the chapter's 300 taken: the floor plan
// offers going on, and going on asks first.
inline void GarageWithMoneyLeft(CPlayerRecord& player, float timeUsed) {
  CPlayerStageRecord& garage = player.GetStageRecord("Stage1_1");
  garage.value3 = 3;
  garage.value2 = 60.0f;
  garage.value8 = 100.0f;
  garage.value4 = timeUsed;
}

// A start by the flow's "test_starting": the sample's level data, read with
// the game's reader, naming `stage` as the level to start with, and a
// settings file (windowed) holding `player` alone, chosen, with the sample's
// data version. The sample's flow reads the player's variables to choose the
// screen.
inline bool StartAtTestLevel(const SampleRun& run, const std::string& stage,
                             const CPlayerRecord& player) {
  const std::string bytes = ReadAll(run.data("Binary/levelsdata.bin"));
  CMemoryInputStream in(bytes);
  CLevelData levels;
  CGameData data;
  if (!levels.Load(in) || !run.ReadGameData(data)) return false;
  levels.SetTestLevel(stage);
  tools::ProfileStoreFile store;
  store.players = {player};
  store.currentPlayer = player.name;
  store.dataVersion = data.GetProfileStore().dataVersion;
  return run.WriteOverride("levelsdata.bin", tools::LevelDataBytes(tools::ToFile(levels))) &&
         run.WriteUserFile("Setting", tools::SettingBytes({80, 20, 0, 0, store, std::nullopt}));
}

// A start at the sale's statistics of a player who has just sold in the
// first chapter (their records in the defaults profile, a level data file
// with the levels' titles): "continue" leads to the sort level's
// congratulation, whose "continue" leads to the fail screen.
inline bool StartAtTheSalesStatistics(const SampleRun& run) {
  bool player = false;
  const bool written = WriteChangedGameData(run, [&](CGameData& data) {
    std::vector<CGameFlowStep>& steps = data.GetSteps();
    steps.push_back(
        Step("show_publisher", "None", "SellStatisticScreen", "game_menu.sell_statistic"));
    CGameFlowStep congratulation = Step("next", "SellStatisticScreen", "SortCongratulationScreen",
                                        "game_menu.sort_congratulation");
    // The sort level of the chapter becomes the level last played.
    congratulation.actions.push_back(testsupport::StrItem(PSV_LAST_STAGE, "Stage1_2"));
    steps.push_back(congratulation);
    steps.push_back(
        Step("ok", "SortCongratulationScreen", "SortFailScreen", "game_menu.sort_fail"));

    // The player who has just sold in chapter 1, after two sort stages.
    CPlayerRecord* defaults = data.GetProfileStore().players.Find(u"");
    if (!defaults) return;
    player = true;
    defaults->GetNumVar(PNV_CHAPTER) = 1.0f;
    defaults->GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
    defaults->GetNumVar(PNV_MONEY) = 500.0f;
    defaults->GetStrVar(PSV_LAST_STAGE) = "Stage1_3";
    CPlayerStageRecord& first = defaults->GetStageRecord("Stage1_1");
    first.value2 = 120.0f;
    first.value4 = 200.0f;  // the chapter's time used
    CPlayerStageRecord& second = defaults->GetStageRecord("Stage1_2");
    second.value2 = 95.5f;
    second.value3 = 5;
    CPlayerStageRecord& sale = defaults->GetStageRecord("Stage1_3");
    sale.value2 = 75.5f;
    sale.value3 = 6;
    sale.value4 = 83.0f;
  });

  tools::LevelDataFile levels;
  CLevelRecord attic;
  attic.stageKey = "Stage1_2";
  attic.title = u"The attic";
  attic.requiredCount = 5;
  CLevelRecord yard;
  yard.stageKey = "Stage1_3";
  yard.title = u"The yard sale";
  levels.levels = {attic, yard};
  return written && player && run.WriteOverride("levelsdata.bin", tools::LevelDataBytes(levels));
}

}  // namespace e2e
