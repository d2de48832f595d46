/*
 * Manages the player records in the profile store and carries the current player's options over to
 * the cursor, sound and window. The store's currentPlayer name decides which record
 * GetCurrentPlayer returns, so the order of steps around a change of that name matters. Creating
 * and deleting both go through Select, which moves the carried text to the next player before it
 * switches the name. Changes reach the settings file through SaveSettingsNow, called once a
 * creation, selection or deletion is complete.
 */
#include "game/core/profiles.h"

#include <algorithm>

#include "framework/core/engine_ref.h"
#include "framework/core/custom_cursor.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/game_manager.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/utilities.h"

namespace {

constexpr char kCustomCursor[] = "cursor.custom";
constexpr char kAmbientSoundProperty[] = "AmbientSound";
constexpr int kAmbientRepeats = 999;

CProfileStore& Store() { return GetGameData().GetProfileStore(); }

// The record under `name`, made with that name when missing.
CPlayerRecord& RecordOf(const std::u16string& name) {
  CProfileStore& store = Store();
  if (CPlayerRecord* found = store.players.Find(name)) return *found;
  CPlayerRecord& made = store.players[name];
  made.name = name;
  return made;
}

// Switches to an existing record; a missing name or the one already current changes nothing and
// gives false. DeletePlayer passes save as false because it still has a record to erase before the
// file is written.
bool Select(const std::u16string& name, bool applyOptions, bool save) {
  CProfileStore& store = Store();
  CPlayerRecord* next = store.players.Find(name);
  if (!next || name == store.currentPlayer) return false;
  // This must come before the name changes: GetCurrentPlayer finds the source by that name, and
  // afterwards source and target would be the same record.
  CopyPlayerString(GetCurrentPlayer(), *next);
  store.currentPlayer = name;
  if (applyOptions) ApplyPlayerOptions();
  if (save) SaveSettingsNow();
  return true;
}

}  // namespace

CPlayerRecord& GetCurrentPlayer() {
  CProfileStore& store = Store();
  if (store.players.Empty()) {
    store.currentPlayer.clear();
    return RecordOf(store.currentPlayer);
  }
  return RecordOf(store.currentPlayer);
}

bool PlayerExists(const std::u16string& name) { return Store().players.Contains(name); }

void GetPlayerNames(std::vector<std::u16string>& names) {
  for (const auto& entry : Store().players) {
    if (!entry.first.empty()) names.push_back(entry.first);
  }
  std::sort(names.begin(), names.end());
}

bool CreatePlayer(const std::u16string& name) {
  if (name.empty() || PlayerExists(name)) {
    SelectPlayer(name, false);
    return false;
  }
  RecordOf(name);
  // The defaults go in before the selection, because SelectPlayer moves the carried text into the
  // new record and saves. Copied later, they would replace the string variables and miss that
  // save.
  InitPlayerDefaults(name);
  SelectPlayer(name, false);
  return true;
}

bool SelectPlayer(const std::u16string& name, bool applyOptions) {
  return Select(name, applyOptions, true);
}

bool DeletePlayer(const std::u16string& name) {
  if (name.empty() || !PlayerExists(name)) return false;
  std::vector<std::u16string> names;
  GetPlayerNames(names);
  // The checks above ensure that the name is in the list, so find cannot give end() here.
  names.erase(std::find(names.begin(), names.end(), name));
  // The list is sorted: deleting "Bob" from "Ann", "Bob" and "Cid" picks "Ann", and deleting "Ann"
  // picks "Bob".
  const std::u16string next = names.empty() ? std::u16string() : names.front();
  // Without a defaults record the empty name gets a fresh one, so that the
  // deleted name does not stay current and come back as an empty profile.
  RecordOf(next);
  // Selecting comes before erasing, so that a deleted player who was current can still hand over
  // the carried text.
  Select(next, false, false);
  Store().players.Erase(name);
  SaveSettingsNow();
  return true;
}

void CopyPlayerString(CPlayerRecord& source, CPlayerRecord& target) {
  // For one and the same record the clear below would wipe the text.
  if (&source == &target) return;
  target.GetStrVar(PSV_CARRIED_TEXT) = source.GetStrVar(PSV_CARRIED_TEXT);
  source.GetStrVar(PSV_CARRIED_TEXT).clear();
}

void InitPlayerDefaults(const std::u16string& name) {
  const CPlayerRecord& defaults = RecordOf(std::u16string());
  CPlayerRecord& player = RecordOf(name);
  if (&player == &defaults) return;
  // Only the two variable sets are copied; other fields, such as shownTutorials, stay as they are
  // in the player's record.
  player.stringVariables = defaults.stringVariables;
  player.numericVariables = defaults.numericVariables;
}

void ApplyPlayerOptions() {
  CPlayerRecord& player = GetCurrentPlayer();
  const ZQ::THolder<ZQ::HGENS::CCustomCursor> cursor = ZQ::HGENS::CCustomCursor::GetInstance();
  // The option is truncated first, so 0.5 counts as off here, while the window mode below compares
  // with exactly 0 and takes 0.5 as full screen.
  if (ZQ::TruncateToInt(player.GetNumVar(PNV_CUSTOM_CURSOR)) != 0) {
    cursor->SetCursor(kCustomCursor);
  } else {
    cursor->Reset();
  }

  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  // ApplyVolume takes no argument, so the property has to be set before that call.
  properties->SetInt("MusicVolume", ZQ::TruncateToInt(player.GetNumVar(PNV_MUSIC_VOLUME)));
  ZQ::HGENS::CMusic::GetInstance()->ApplyVolume();
  properties->SetInt("SoundVolume", ZQ::TruncateToInt(player.GetNumVar(PNV_SOUND_VOLUME)));

  // Without a name there is nothing to stop or play.
  const std::string ambient = WideToNarrow(properties->GetString(kAmbientSoundProperty));
  if (!ambient.empty()) {
    const ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::GetInstance();
    sound->Stop(ambient);
    sound->Play(ambient, kAmbientRepeats, 0.0f, 0.0f, 0.0f,
                ZQ::TruncateToInt(player.GetNumVar(PNV_AMBIENT_VOLUME)));
  }

  const ZQ::CEngineRef hge;
  if (hge) hge->System_SetStateBool(HGE_WINDOWED, player.GetNumVar(PNV_FULL_SCREEN) == 0.0f);
}

int GetCurrentStageEntry() {
  // The stage key leads to its level, the level to its group name, and the group to the number
  // returned.
  const std::string key = GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE);
  CLevelData& levels = GetLevelData();
  const std::string group = levels.GetLevel(key).groupName;
  return levels.GetGroup(group).first;
}

void SaveSettingsNow() { ZQ::HGENS::GetGameManager()->SaveSettings(); }
