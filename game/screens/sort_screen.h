// The sort mode's play screen and the reset of a chapter's sort results,
// which the sort floor plan shares.
#pragma once

// A fresh start of the current chapter: for each of its stages played so
// far (numeric variable 19, at most CSortStageStatistic::kMaxStages), the
// stage record loses its items found, money, chapter time, found objects
// and items in play, and the hints are 5 again; then the settings are
// saved. Helpers found and the money goal stay.
void ResetSortChapterResults();
