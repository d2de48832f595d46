// The player functions over the profile store: creating, selecting,
// deleting and listing players, the current player, the defaults a new
// player gets, and the options a player's variables apply to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/custom_cursor.h"
#include "framework/core/game_properties.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/resources/resource.h"
#include "game/core/data/level_data.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/game/core/profile_fixture.h"
#include "tests/support/ogg_writer.h"

namespace {

using profiletest::ProfileTest;
using Names = std::vector<std::u16string>;

// Starts each test with no settings file and a save count of zero, and builds small stores by
// hand. The count matters because the player functions save by themselves when they change
// something.
class Profiles : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    if (HasFatalFailure()) return;
    manager->LoadSettings();  // no file yet: saves are allowed from here on
    // Drops whatever the load may have counted, so a test sees only the saves it causes.
    saves = 0;
  }

  // A store of these players (each named in its record); the record under
  // the empty name, when listed, holds the defaults.
  void MakeStore(const Names& names, const std::u16string& current) {
    // Starting from an empty store keeps records of an earlier case out of the next one. The
    // current name is set as given, even if no record has it.
    Store() = CProfileStore();
    for (const std::u16string& name : names) {
      CPlayerRecord& player = Store().players[name];
      player.name = name;
      if (name.empty()) {
        player.GetNumVar(PNV_HINTS) = 5;
        player.GetNumVar(PNV_AMBIENT_VOLUME) = 100;
        player.GetStrVar(PSV_LAST_STAGE) = "Stage1_1";
      }
    }
    Store().currentPlayer = current;
  }
  // Includes the empty name, which sorts first. Sorting makes the result independent of the order
  // in which the store is walked.
  Names StoredNames() {
    Names names;
    for (const auto& entry : Store().players) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The result tells whether the request itself was carried out, not whether the store changed:
// creating an existing name returns false, yet selects that player and saves. A successful delete
// also moves the selection, even when another player was current: with Anna, Bob and Carl stored
// and Carl current, deleting Bob selects Anna. The empty name is chosen only when no named player
// is left, and its record is made if it is missing. Requests that change nothing do not save.
TEST_F(Profiles, CreateSelectAndDeleteFollowTheStore) {
  const struct {
    const char* name;
    Names players;
    std::u16string current;
    std::function<bool()> run;
    bool result;
    std::u16string currentAfter;
    Names playersAfter;
    int saves;
  } cases[] = {
      {"create Anna",
       {u"", u"Bob"},
       u"Bob",
       [] { return CreatePlayer(u"Anna"); },
       true,
       u"Anna",
       {u"", u"Anna", u"Bob"},
       1},
      {"create an existing name selects it",
       {u"", u"Anna", u"Bob"},
       u"Anna",
       [] { return CreatePlayer(u"Bob"); },
       false,
       u"Bob",
       {u"", u"Anna", u"Bob"},
       1},
      {"create the empty name",
       {u"Anna"},
       u"Anna",
       [] { return CreatePlayer(u""); },
       false,
       u"Anna",
       {u"Anna"},
       0},
      {"select the current player",
       {u"", u"Anna"},
       u"Anna",
       [] { return SelectPlayer(u"Anna", false); },
       false,
       u"Anna",
       {u"", u"Anna"},
       0},
      {"select a missing player",
       {u"", u"Anna"},
       u"Anna",
       [] { return SelectPlayer(u"Zed", false); },
       false,
       u"Anna",
       {u"", u"Anna"},
       0},
      {"select another player",
       {u"", u"Anna", u"Bob"},
       u"Anna",
       [] { return SelectPlayer(u"Bob", false); },
       true,
       u"Bob",
       {u"", u"Anna", u"Bob"},
       1},
      {"delete Bob, Carl current",
       {u"", u"Anna", u"Bob", u"Carl"},
       u"Carl",
       [] { return DeletePlayer(u"Bob"); },
       true,
       u"Anna",
       {u"", u"Anna", u"Carl"},
       1},
      {"delete the current player",
       {u"Anna", u"Bob"},
       u"Anna",
       [] { return DeletePlayer(u"Anna"); },
       true,
       u"Bob",
       {u"Bob"},
       1},
      {"delete a missing player",
       {u"", u"Anna"},
       u"Anna",
       [] { return DeletePlayer(u"Bob"); },
       false,
       u"Anna",
       {u"", u"Anna"},
       0},
      {"delete the defaults",
       {u"", u"Anna"},
       u"Anna",
       [] { return DeletePlayer(u""); },
       false,
       u"Anna",
       {u"", u"Anna"},
       0},
      {"delete the last player",
       {u"", u"Anna"},
       u"Anna",
       [] { return DeletePlayer(u"Anna"); },
       true,
       u"",
       {u""},
       1},
      {"delete the last player without defaults",
       {u"Anna"},
       u"Anna",
       [] { return DeletePlayer(u"Anna"); },
       true,
       u"",
       {u""},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeStore(c.players, c.current);
    // The count runs on from the previous case, so it is cleared right before the call under test.
    saves = 0;
    EXPECT_EQ(c.run(), c.result);
    EXPECT_EQ(Store().currentPlayer, c.currentAfter);
    EXPECT_EQ(StoredNames(), c.playersAfter);
    // An exact count catches both a forgotten save and a second, needless one.
    EXPECT_EQ(saves, c.saves);
    // Every record carries its own key, so a save and load keeps each player.
    for (const auto& entry : Store().players) EXPECT_EQ(entry.second.name, entry.first);
  }
}

// The variables come from the record under the empty name, but the carried text comes from the
// player who was current before. It is moved, not copied: Anna ends with "carried" and Bob with an
// empty text.
TEST_F(Profiles, NewPlayerGetsTheDefaultsVariablesAndTheCarriedText) {
  MakeStore({u"", u"Bob"}, u"Bob");
  Store().players[u"Bob"].GetStrVar(PSV_CARRIED_TEXT) = "carried";
  Store().players[u""].shownComics = {"not copied"};
  // Has to stop the test on failure, because the next line dereferences what Find returns, which
  // is null for a missing player.
  ASSERT_TRUE(CreatePlayer(u"Anna"));
  CPlayerRecord& anna = *Store().players.Find(u"Anna");
  // Comparing addresses shows that the current player is the stored record itself, so changes made
  // through it reach the store.
  EXPECT_EQ(&GetCurrentPlayer(), &anna);
  EXPECT_EQ(anna.name, u"Anna");
  EXPECT_EQ(anna.GetNumVar(PNV_HINTS), 5);
  EXPECT_EQ(anna.GetNumVar(PNV_AMBIENT_VOLUME), 100);
  EXPECT_EQ(anna.GetStrVar(PSV_LAST_STAGE), "Stage1_1");
  EXPECT_TRUE(anna.shownComics.empty()) << "only the variables are copied";
  EXPECT_EQ(anna.GetStrVar(PSV_CARRIED_TEXT), "carried");
  EXPECT_EQ(Store().players.Find(u"Bob")->GetStrVar(PSV_CARRIED_TEXT), "");
}

// GetCurrentPlayer repairs the store as it reads it, and the repair depends on what is left. With
// no records at all, the current name "Gone" is given up for the empty name; with other records
// present, the missing name is kept and gets a new record.
TEST_F(Profiles, EmptyStoreGivesTheEmptyNameOneRecord) {
  Store() = CProfileStore();
  Store().currentPlayer = u"Gone";
  CPlayerRecord& first = GetCurrentPlayer();
  EXPECT_EQ(Store().currentPlayer, u"");
  // A second call must find the record made by the first instead of adding another.
  EXPECT_EQ(&GetCurrentPlayer(), &first);
  EXPECT_EQ(StoredNames(), Names{u""});

  // A current name that lost its record gets a fresh one under its name.
  Store().players[u"Anna"].name = u"Anna";
  Store().currentPlayer = u"Zed";
  EXPECT_EQ(GetCurrentPlayer().name, u"Zed");
  EXPECT_TRUE(PlayerExists(u"Zed"));
  EXPECT_FALSE(PlayerExists(u"Nobody"));
  EXPECT_FALSE(PlayerExists(u"Nobody")) << "looking does not create";
}

// The names are added to what the list already holds and the whole list is sorted, so "kept" lands
// between "carl" and the accented name. By code unit, capitals come before small letters (B is
// 0x42, c is 0x63) and the accented capital, 0xC9, comes last.
TEST_F(Profiles, NamesAreSortedByCodeUnitWithoutTheDefaults) {
  MakeStore({u"carl", u"", u"Bob", u"\u00c9mile", u"Anna"}, u"Anna");
  Names names{u"kept"};
  GetPlayerNames(names);
  EXPECT_EQ(names, (Names{u"Anna", u"Bob", u"carl", u"kept", u"\u00c9mile"}));
}

TEST_F(Profiles, DeletedPlayerIsGoneFromTheSavedFile) {
  MakeStore({u"", u"Anna", u"Bob", u"Carl"}, u"Anna");
  // No save is requested here: the delete writes the file itself, which is what StoreInFile then
  // reads back.
  ASSERT_TRUE(DeletePlayer(u"Bob"));
  CProfileStore saved;
  ASSERT_TRUE(StoreInFile(saved));
  EXPECT_EQ(saved.players.Find(u"Bob"), nullptr);
  EXPECT_NE(saved.players.Find(u"Carl"), nullptr);
  EXPECT_EQ(saved.currentPlayer, u"Anna");
}

TEST_F(Profiles, DeletingTheLastPlayerLeavesTheDefaultsCurrent) {
  for (const bool withDefaults : {true, false}) {
    SCOPED_TRACE(withDefaults);
    // The second pass has no defaults record, so the delete must create the one that becomes
    // current.
    MakeStore(withDefaults ? Names{u"", u"Anna"} : Names{u"Anna"}, u"Anna");
    ASSERT_TRUE(DeletePlayer(u"Anna"));
    CProfileStore saved;
    ASSERT_TRUE(StoreInFile(saved));
    EXPECT_EQ(saved.currentPlayer, u"");
    EXPECT_EQ(saved.players.Find(u"Anna"), nullptr) << "Anna does not come back";
    ASSERT_NE(saved.players.Find(u""), nullptr);
    // Find is used because GetNumVar hands out a writable reference even for a variable that was
    // never set, which would hide the difference. A record made by the delete has no hints entry,
    // while the one from MakeStore has 5.
    EXPECT_EQ(saved.players.Find(u"")->numericVariables.Find(PNV_HINTS) != nullptr, withDefaults);
  }
}

// Callers may hold references to records, variables and stage records while more are added. A
// container that moves its elements as it grows would leave those references dangling.
TEST_F(Profiles, RecordsStayWhereTheyAreWhilePlayersAreAdded) {
  MakeStore({u"", u"Anna"}, u"Anna");
  CPlayerRecord& anna = GetCurrentPlayer();
  float& hints = anna.GetNumVar(PNV_HINTS);
  hints = 7;
  CPlayerStageRecord& stage = anna.GetStageRecord("Stage1_1");
  stage.value3 = 4;
  for (int i = 0; i < 50; ++i) {
    // The letter repeats after 26 rounds, so the run of x grows by one to keep the names distinct:
    // round 0 gives "Pax" and round 26 gives "Paxx". Each call also makes the new player current,
    // while the additions below still go to Anna through the held reference.
    CreatePlayer(u"P" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                 std::u16string(i / 26 + 1, u'x'));
    anna.GetNumVar(1000 + i);
    anna.GetStageRecord("Stage" + std::to_string(i));
  }
  // The addresses are compared as well as the values, since a moved record could still hold equal
  // values.
  EXPECT_EQ(Store().players.Find(u"Anna"), &anna);
  EXPECT_EQ(&anna.GetNumVar(PNV_HINTS), &hints);
  EXPECT_EQ(hints, 7);
  EXPECT_EQ(&anna.GetStageRecord("Stage1_1"), &stage);
  EXPECT_EQ(stage.value3, 4);
}

// The lookup goes from the player's last stage to that level's record, then to the group it names,
// and returns the group's first entry.
TEST_F(Profiles, StageEntryComesFromTheLastLevelsGroup) {
  MakeStore({u"Anna"}, u"Anna");
  GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE) = "Stage2_3";
  CLevelData& levels = GetLevelData();
  // The level data is shared by the whole program, so it is copied here and put back at the end.
  // The checks between are EXPECT, which do not leave the function early and skip the restoring.
  const CLevelData saved = levels;
  levels = CLevelData();
  levels.GetLevel("Stage2_3").groupName = "decor";
  levels.GetGroup("decor").first = 'D';
  EXPECT_EQ(GetCurrentStageEntry(), 'D');
  GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE) = "Stage9_9";
  EXPECT_EQ(GetCurrentStageEntry(), 0) << "a stage without a record";
  levels = saved;
}

// Adds a data source with a "cursor" animation, so that the custom cursor option has something to
// load, and a store with Anna alone.
class PlayerOptions : public Profiles {
 protected:
  void SetUp() override {
    Profiles::SetUp();
    if (HasFatalFailure()) return;
    ZQ::THolder<animtest::FakeAnimationData> cursor(new animtest::FakeAnimationData("custom"));
    cursor->AddPart("all", 0.0f, 1000.0f);
    source_.Add("cursor", ZQ::THolder<ZQ::IAnimationData>(cursor.Get()));
    MakeStore({u"Anna"}, u"Anna");
  }
  void TearDown() override {
    // The cursor object is shared beyond this test, so it must drop its animation before the
    // engine and the data source go.
    ZQ::HGENS::CCustomCursor::GetInstance()->Reset();
    Profiles::TearDown();
  }

  // The registry exists before the test's own source, which gives it back
  // the lookup when it goes.
  ZQ::THolder<ZQ::HGENS::CResource> registry_ = ZQ::HGENS::CResource::GetInstance();
  // Members are destroyed in reverse order, so the source goes while the registry is still held.
  animtest::FakeDataSource source_;
};

// The rows run in one engine, so the second also shows that the options can be switched back. A
// value of 0.5 leaves the custom cursor off but still gives full screen, so the two are not read
// alike. Volumes are passed on without a lower limit, as -2.5 becoming -2 shows.
TEST_F(PlayerOptions, VariablesSetCursorVolumesAndWindow) {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  CPlayerRecord& anna = GetCurrentPlayer();
  const struct {
    float cursor, fullScreen, music, sound;
    bool customCursor, windowed;
    int musicVolume, soundVolume;
  } cases[] = {
      {1, 1, 20, 80, true, false, 20, 80},
      {0, 0, 100, 0, false, true, 100, 0},
      {0.5f, 0.5f, 33.9f, -2.5f, false, false, 33, -2},  // truncated toward zero
  };
  for (const auto& c : cases) {
    anna.GetNumVar(PNV_CUSTOM_CURSOR) = c.cursor;
    anna.GetNumVar(PNV_FULL_SCREEN) = c.fullScreen;
    anna.GetNumVar(PNV_MUSIC_VOLUME) = c.music;
    anna.GetNumVar(PNV_SOUND_VOLUME) = c.sound;
    ApplyPlayerOptions();
    EXPECT_EQ(static_cast<bool>(ZQ::HGENS::CCustomCursor::GetInstance()->GetAnimation()),
              c.customCursor)
        << c.cursor;
    EXPECT_EQ(engine_.hge()->System_GetStateBool(HGE_WINDOWED), c.windowed) << c.fullScreen;
    EXPECT_EQ(properties->GetInt("MusicVolume"), c.musicVolume);
    EXPECT_EQ(properties->GetInt("SoundVolume"), c.soundVolume);
  }
  EXPECT_EQ(saves, 0) << "applying saves nothing";
}

// Options may be applied repeatedly, so the old ambient sound has to stop first or the copies
// would pile up. With an empty name the step is skipped whole, including the stop, so the count
// stays at 1.
TEST_F(PlayerOptions, AmbientLoopRestartsOnceAndAnEmptyNamePlaysNothing) {
  ASSERT_TRUE(data_.write("Sound/birds.ogg", testsupport::makeSineOgg(440.0, 0.2, 1, 22050)));
  const ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::GetInstance();
  ZQ::CGameProperties::GetInstance()->Value("AmbientSound") = u"birds";
  GetCurrentPlayer().GetNumVar(PNV_AMBIENT_VOLUME) = 70;
  ApplyPlayerOptions();
  ApplyPlayerOptions();
  EXPECT_EQ(sound->GetInstanceCount("birds"), 1) << "stopped before it plays again";

  ZQ::CGameProperties::GetInstance()->Value("AmbientSound").clear();
  // Discards the lines logged so far, so that the later check covers only the next call.
  NewLogLines();
  ApplyPlayerOptions();
  EXPECT_EQ(sound->GetInstanceCount("birds"), 1) << "nothing stopped";
  EXPECT_TRUE(NewLogLines().empty()) << "nothing looked up";
  // The sound object is shared and an instance still counts as playing, so it is stopped before
  // the fixture goes.
  sound->StopAll();
}

}  // namespace
