// The named players over the one profile store: creating, selecting,
// deleting and listing them, the current player's record, the defaults a new
// player starts with, applying a player's options to the running game, and
// saving. Names are UTF-16 texts compared unit by unit; the record under the
// empty name holds the defaults and is never shown as a player.
#pragma once

#include <string>
#include <vector>

#include "game/core/data/profile_store.h"

// The current player's record; never fails. An empty store first gets the
// empty-name record, made current; a current name without a record gets a
// fresh one carrying that name. The reference is not kept across a settings
// load or a game-data reload.
CPlayerRecord& GetCurrentPlayer();
// Looks without creating.
bool PlayerExists(const std::u16string& name);
// Appends every stored name but the empty one, then sorts the whole list.
void GetPlayerNames(std::vector<std::u16string>& names);
// True when a new player was made (with the defaults' variables) and
// selected. An empty or existing name is refused, and an existing one
// becomes current all the same.
bool CreatePlayer(const std::u16string& name);
// True when the current player changed (then the settings are saved).
bool SelectPlayer(const std::u16string& name, bool applyOptions);
// True when the player was removed. The first remaining name in order
// becomes current, or the empty name (the defaults record, made when
// missing); the settings are saved after the removal.
bool DeletePlayer(const std::u16string& name);
// The carried text (string variable 16) moves from source to target.
void CopyPlayerString(CPlayerRecord& source, CPlayerRecord& target);
// The named record's string and numeric variables become copies of the
// defaults record's.
void InitPlayerDefaults(const std::u16string& name);
// Cursor, music and sound volumes, the ambient loop and the window mode
// from the current player's variables. Saves nothing.
void ApplyPlayerOptions();
// The first number of the level group of the stage last played.
int GetCurrentStageEntry();
// Writes the settings file with every profile.
void SaveSettingsNow();
