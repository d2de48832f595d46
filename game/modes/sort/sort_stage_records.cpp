// The sort field's side of the player's stage records: which items of a
// level are in play (picked once per stage and player, so that a replay
// shows the same picture), the chapter's shared clock kept in its first
// stage, the results written at the end of a level and the found objects
// put back into the panel when a stage is replayed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/core/log.h"
#include "framework/core/truncate.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "game/core/game_random.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sort/sort_game_field.h"

namespace {

constexpr char kGeneratedLog[] = "#%d Generated: %d(%d), %d(%d)\n";

using CRecordList = std::vector<const CLevelObjectRecord*>;

// What an object of that name counts for; a name the library lacks is a
// plain item worth nothing.
const CLibRecord& LibValuesOf(const std::string& name) {
  static const CLibRecord kNoRecord;
  const CLibRecord* record = GetObjectLibrary().Find(name);
  return record ? *record : kNoRecord;
}

float ValueOf(const CLibRecord& record) { return std::max(record.price, record.repairedPrice); }

// The first n entries stay; a negative n keeps none and a cut never adds
// entries.
void CutTo(CRecordList& list, int64_t n) {
  list.resize(static_cast<size_t>(std::clamp<int64_t>(n, 0, static_cast<int64_t>(list.size()))));
}

int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::string SortFirstStageKey(const std::string& stageKey) {
  const size_t underscore = stageKey.rfind('_');
  if (underscore != std::string::npos) return stageKey.substr(0, underscore + 1) + "1";
  if (stageKey.empty()) return stageKey;
  return stageKey.substr(0, stageKey.size() - 1) + "1";
}

CPlayerStageRecord& CSortGameField::StageRecord() const {
  return GetCurrentPlayer().GetStageRecord(m_stageKey);
}

float CSortGameField::GetChapterTimeBudget() const {
  return GetLevelData().GetLevel(SortFirstStageKey(m_stageKey)).timeBudget;
}

float CSortGameField::SumItemValues(const CSortObjectList& list) {
  float sum = 0.0f;
  for (const CSortObjectHolder& object : list) {
    if (object->GetKind() == CSortClickObject::kItemKind) sum += ValueOf(object->GetLibValues());
  }
  return sum;
}

void CSortGameField::GenerateLevel() {
  const CLevelRecord& level = GetLevelData().GetLevel(m_stageKey);
  const int target = ZQ::TruncateToInt(level.valueTarget);
  const int floor = ZQ::TruncateToInt(level.priceFloor);
  if (!StageRecord().textListB.empty() || floor <= 0) return;

  // By the kind and library record each object would get; no click object
  // (and no animation) is made for an attempt.
  CRecordList plain;
  CRecordList repairable;
  for (const CLevelObjectRecord& record : level.objects) {
    if (record.kind != CSortClickObject::kItemKind) continue;
    CRecordList& list = LibValuesOf(record.name).repairingHelper.empty() ? plain : repairable;
    list.push_back(&record);
  }
  m_requiredCount = level.requiredCount;
  const int64_t plainCount = int64_t{level.requiredCount} - level.helperCount;

  int priceSum = 0;
  for (int attempt = 0; attempt <= kLastAttempt && (attempt == 0 || priceSum < floor); ++attempt) {
    CRecordList plainPick = plain;
    RandomShuffle(plainPick.begin(), plainPick.end());
    CutTo(plainPick, plainCount);
    CRecordList repairablePick = repairable;
    RandomShuffle(repairablePick.begin(), repairablePick.end());
    CutTo(repairablePick, level.helperCount);

    std::vector<std::string>& selection = StageRecord().textListB;
    selection.clear();
    float prices = 0.0f;
    float values = 0.0f;
    for (const CRecordList* picked : {&plainPick, &repairablePick}) {
      for (const CLevelObjectRecord* record : *picked) {
        selection.push_back(record->name);
        prices += LibValuesOf(record->name).price;
        values += ValueOf(LibValuesOf(record->name));
      }
    }
    priceSum = ZQ::TruncateToInt(prices);
    // The profile keeps the selection; every attempt is saved and logged.
    SaveSettingsNow();
    ZQ::HGENS::Log(kGeneratedLog, attempt, priceSum, floor, ZQ::TruncateToInt(values), target);
  }
}

void CSortGameField::RemoveUnselectedItems() {
  const std::vector<std::string>& selection = StageRecord().textListB;
  if (selection.empty()) return;
  CSortObjectList removal;
  for (const CSortObjectHolder& object : m_fieldObjects) {
    if (object->GetKind() != CSortClickObject::kItemKind) continue;
    if (std::find(selection.begin(), selection.end(), object->GetName()) != selection.end()) {
      continue;
    }
    if (const CSortObjectHolder helper = FindLinkedObject(object)) removal.push_back(helper);
    removal.push_back(object);
  }
  // An object already taken out (a helper of two unselected items) is
  // skipped.
  for (const CSortObjectHolder& object : removal) {
    if (std::find(m_fieldObjects.begin(), m_fieldObjects.end(), object) == m_fieldObjects.end()) {
      continue;
    }
    RemoveFromField(object);
    RemoveShadow(object);
  }
}

void CSortGameField::LoadChapterTime() {
  const std::string first = SortFirstStageKey(m_stageKey);
  m_levelTime =
      GetLevelData().GetLevel(first).timeBudget - GetCurrentPlayer().GetStageRecord(first).value4;
}

void CSortGameField::SaveChapterTime() {
  const std::string first = SortFirstStageKey(m_stageKey);
  GetCurrentPlayer().GetStageRecord(first).value4 =
      GetLevelData().GetLevel(first).timeBudget - m_levelTime;
}

void CSortGameField::WriteResults() {
  SaveChapterTime();
  CPlayerStageRecord& stage = StageRecord();
  stage.value3 = static_cast<int32_t>(
      std::min<size_t>(m_foundItems.size(), std::numeric_limits<int32_t>::max()));
  stage.value2 = m_money;
  stage.links.clear();
  // Items in the order of finding, then the helpers newest first.
  for (auto it = m_foundItems.rbegin(); it != m_foundItems.rend(); ++it) {
    stage.links.push_back({(*it)->IsRepaired(), (*it)->GetObjectId(), (*it)->GetName()});
  }
  for (auto it = m_foundHelpers.rbegin(); it != m_foundHelpers.rend(); ++it) {
    stage.links.push_back({(*it)->IsRepaired(), (*it)->GetObjectId(), (*it)->GetName()});
  }
  const auto helpersLeft = std::count_if(
      m_fieldObjects.begin(), m_fieldObjects.end(),
      [](const CSortObjectHolder& o) { return o->GetKind() == CSortClickObject::kHelperKind; });
  stage.value1 = ClampToInt(int64_t{GetLevelData().GetLevel(m_stageKey).helperCount} - helpersLeft);
  GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE) = m_stageKey;
  SaveSettingsNow();
}

void CSortGameField::RestoreFoundObjects() {
  if (StageRecord().links.empty()) return;
  AddMoney(StageRecord().value2);
  // A copy: the entries are read while the field's lists change.
  const std::vector<CStageLinkEntry> entries = StageRecord().links;
  for (const CStageLinkEntry& entry : entries) RestoreEntry(entry.flag, entry.name);
  m_foundOrderCounter =
      static_cast<int>(std::min<size_t>(m_foundItems.size(), std::numeric_limits<int>::max()));
}

void CSortGameField::RestoreEntry(bool repaired, const std::string& name) {
  const std::string objectName = EraseFirst(kRepairedSuffix, name);
  const auto at =
      std::find_if(m_fieldObjects.begin(), m_fieldObjects.end(),
                   [&](const CSortObjectHolder& o) { return o->GetName() == objectName; });
  if (at == m_fieldObjects.end()) return;  // no longer in the level
  const CSortObjectHolder object = *at;
  if (object->GetKind() == CSortClickObject::kHelperKind) {
    m_foundHelpers.push_back(object);
  } else if (object->GetKind() != CSortClickObject::kItemKind) {
    return;
  } else if (repaired) {
    m_foundItems.push_front(object);
    if (const CSortObjectHolder helper = FindLinkedObject(object)) {
      RemoveShadow(helper);
      RemoveFromField(helper);
    }
    object->CreateAnimationVariant(kRepairedSuffix);
    object->SelectLibraryRecord(kRepairedSuffix);
    object->SetFitted(false);
    object->SetRepaired(true);
    object->UpdateDescription();
  } else {
    const int listLayer = m_panel ? m_panel->GetItemList()->GetLayer() : CScrollList::kSignLayer;
    object->SetLayer(listLayer + CScrollList::kItemLayerRaise);
    m_foundItems.push_front(object);
  }
  // Found objects leave their shadows behind in the picture no more than
  // when they were found by a click.
  RemoveShadow(object);
  RemoveFromField(object);
}
