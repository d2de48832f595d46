// The expression trees of flow conditions and actions, computed over a
// player's variables: literals, variable reads, arithmetic, comparisons, a
// conditional, a selection and assignments that write variables.
//
// A node's children are stored in file order c[0] .. c[n-1]; they are
// evaluated from c[n-1] down to c[0], and c[n-1] is the first operand. A
// value is a number when its type is 1 (VT_NUMBER) and a text otherwise; a
// text counts as 0 in a numeric operation and a number as the empty text in
// a text operation. Evaluation never fails: malformed trees give 0.
#pragma once

#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/core/data/profile_store.h"

// Evaluates one tree; gives the result's type and writes its number (0 for
// a text) and its text (empty for a number). Reading a variable the player
// lacks creates it.
int EvaluateExpression(const CExprNode& node, CPlayerRecord& player, std::string& text,
                       float& number);

// The operators on numbers; `numbers[k]` is child k's number. `truth` is set
// to -1 when the operator gives a number, else to 0 or 1.
float ApplyNumericOperator(const CExprNode& node, const std::vector<float>& numbers, int& truth);
// The operators on texts, in the same form.
void ApplyStringOperator(std::string& out, const CExprNode& node,
                         const std::vector<std::string>& texts, int& truth);

// The item's tree gives a number other than 0 (NaN counts as other than 0).
bool EvaluateCondition(CPlayerRecord& player, const CGameFlowItem& item);
