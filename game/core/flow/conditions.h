// The conditions of a flow step: the six comparisons of a plain condition
// (the player's value a against the item's value b) and the walk over a
// step's condition list, whose items between two "or" items form an AND
// group and whose groups are ORed.
#pragma once

#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/core/data/profile_store.h"

// Operators 0 to 5 (equal, not equal, less, greater, less or equal, greater
// or equal); anything else is false. NaN makes all but "not equal" false.
bool CompareNumbers(int op, float a, float b);
// The same relations on byte-wise order (bytes as unsigned values; a prefix
// is smaller).
bool CompareStrings(int op, const std::string& a, const std::string& b);

// Whether a step with these conditions fires for the player. Plain items
// read their variable (creating it) even in a group already false; an
// expression is not evaluated then. An empty group counts as true.
bool FlowConditionsHold(CPlayerRecord& player, const std::vector<CGameFlowItem>& conditions);
