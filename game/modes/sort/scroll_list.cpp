/*
 * Lays out the side panel's slots for found objects and writes the list of helpers the player
 * needs. CScrollList keeps three parallel lists of signs, unknown, red and green, where the same
 * index means the same slot. ShowSlots creates them and sets two request flags; the next FillSlots
 * places the found items, picks the signs and clears both flags, so a new layout needs a new
 * ShowSlots. CHelperScrollList loads the level's helpers once and rebuilds its text rows from what
 * has been found and what is still on the field.
 */
#include "game/modes/sort/scroll_list.h"

#include <algorithm>
#include <string>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/log.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"

namespace {

constexpr int kOnce = 1;
constexpr bool kDontFinish = false;
constexpr char kHelperTextPrefix[] = "_helper_text_";
// Written to unused rows to replace text left there by an earlier build.
constexpr char16_t kBlankRow[] = u" ";

void Hide(const ZQ::IAnimationPtr& animation) {
  if (animation) animation->SetVisible(false);
}

void SetVisible(const ZQ::IAnimationPtr& animation, bool visible) {
  if (animation) animation->SetVisible(visible);
}

bool IsShowing(const ZQ::IAnimationPtr& animation) { return animation && animation->IsVisible(); }

}  // namespace

// --- CScrollList ---

ZQ::THolder<CScrollList> CScrollList::Create(float rowHeight, float secondSize, float slotSize) {
  return ZQ::THolder<CScrollList>(new CScrollList(rowHeight, secondSize, slotSize));
}

CScrollList::CScrollList(float rowHeight, float secondSize, float slotSize)
    : m_rowHeight(rowHeight), m_secondSize(secondSize), m_slotSize(slotSize) {}

CScrollList::~CScrollList() {
  // The signs stay in their scene until it is cleared.
  m_unknownSigns.clear();
  m_redSigns.clear();
  m_greenSigns.clear();
}

// Unlike the destructor, this destroys the signs themselves. Afterwards ShowSlots can create a
// fresh set, perhaps of another size.
void CScrollList::ClearSlots() {
  for (const auto* signs : {&m_unknownSigns, &m_redSigns, &m_greenSigns}) {
    for (const ZQ::IAnimationPtr& sign : *signs) {
      if (sign) sign->Destroy();
    }
  }
  m_unknownSigns.clear();
  m_redSigns.clear();
  m_greenSigns.clear();
}

void CScrollList::ShowSlots(bool show, const ZQ::THolder<ZQ::IScene>& scene, int count) {
  // Set even when show is false: FillSlots then still places the items but leaves the signs alone.
  m_slotsRequested = true;
  m_slotCount = count;
  m_showSlots = show;
  // Signs are created once. Later calls just renew the flags, so another count changes the number
  // of signs only after ClearSlots.
  if (!show || !m_unknownSigns.empty() || count <= 0 || !scene) return;
  if (count > kMaxSlots) {
    ZQ::HGENS::Log("The level asks for %d items; the panel shows %d", count, kMaxSlots);
    // Limits the signs created below; m_slotCount keeps the number asked for.
    count = kMaxSlots;
  }
  for (int i = 0; i < count; ++i) {
    const ZQ::IAnimationPtr unknown = scene->CreateAnimation(kUnknownPath);
    if (unknown) unknown->Play("_show", kOnce, kDontFinish);
    const ZQ::IAnimationPtr red = scene->CreateAnimation(kRedPath);
    Hide(red);
    const ZQ::IAnimationPtr green = scene->CreateAnimation(kGreenPath);
    Hide(green);
    // Kept even when empty, so that entry i of each list is slot i.
    m_unknownSigns.push_back(unknown);
    m_redSigns.push_back(red);
    m_greenSigns.push_back(green);
  }
}

// Runs only while signs are requested. It hides red and green in every slot, so FillSlots can turn
// on the right one, but leaves the unknown sign's visibility alone: a slot once filled does not go
// back to unknown.
void CScrollList::LayoutSlots(const float& dt) {
  if (m_unknownSigns.empty() || !m_showSlots) return;
  for (size_t i = 0; i < m_unknownSigns.size(); ++i) {
    // The lists count from 0 and slot positions from 1.
    const ZQ::TPoint<float> at = GetSlotPosition(static_cast<int>(i) + 1);
    if (const ZQ::IAnimationPtr& unknown = m_unknownSigns[i]) {
      unknown->SetPositionXY(at.x, at.y);
      unknown->SetLayer(m_layer);
      unknown->Update(dt);
    }
    for (const ZQ::IAnimationPtr& sign : {m_redSigns[i], m_greenSigns[i]}) {
      if (!sign) continue;
      sign->SetPositionXY(at.x, at.y);
      sign->SetLayer(m_layer);
      sign->SetVisible(false);
    }
  }
}

void CScrollList::FillSlots(const float& dt, const CSortObjectList& found,
                            const ZQ::IAnimationPtr& panel) {
  (void)panel;
  LayoutSlots(dt);
  // Newest first in the list: from its back, the first found takes slot 0.
  int slot = 0;
  // With found holding C, B, A, item A goes to slot 0, B to 1 and C to 2, so items keep their
  // places as newer ones are added at the front.
  for (auto it = found.rbegin(); it != found.rend(); ++it, ++slot) {
    CSortClickObject& item = **it;
    if (m_slotsRequested) {
      const ZQ::TPoint<float> at = GetSlotPosition(slot + 1);
      item.PlaceInSlot(at.x, at.y, m_slotSize);
      const int layer = item.GetAnimation() ? item.GetAnimation()->GetLayer() : 0;
      // An item already at or above the list's layer keeps its own, so one that has been lifted
      // higher is not pulled down.
      if (layer < m_layer) item.SetLayer(m_layer + kItemLayerRaise);
    }
    // More items than signs are possible, since the signs are capped; the extra items are placed
    // but get no sign.
    if (m_showSlots && slot < static_cast<int>(m_unknownSigns.size())) {
      const size_t i = static_cast<size_t>(slot);
      Hide(m_unknownSigns[i]);
      const CLibRecord& record = item.GetLibValues();
      // An item worth 100, or 150 once repaired, shows red until it is repaired and green after.
      // One that gains nothing shows green from the start.
      const bool needsRepair = record.repairedPrice - record.price > 0.0f && !item.IsRepaired();
      SetVisible(m_redSigns[i], needsRepair);
      SetVisible(m_greenSigns[i], !needsRepair);
    }
  }
  // Both requests are used up. Until ShowSlots is called again, FillSlots moves no item and
  // changes no sign.
  m_slotsRequested = false;
  m_showSlots = false;
}

// Slots count from 1, row by row: n = 1 is the list's own position, n = kColumns ends the first
// row and kColumns + 1 starts the second. Zero or less gives a place one step left of the first
// slot.
ZQ::TPoint<float> CScrollList::GetSlotPosition(int n) const {
  const float step = kColumnStep * m_slotSize;
  const float left = static_cast<float>(m_position.x);
  const float top = static_cast<float>(m_position.y);
  if (n <= 0) return ZQ::TPoint<float>(left - step, top);
  const int index = n - 1;
  return ZQ::TPoint<float>(left + static_cast<float>(index % kColumns) * step,
                           top + static_cast<float>(index / kColumns) * m_rowHeight);
}

// The index counts from 0 here. The result is empty when it is out of range or when the slot shows
// neither red nor green, so callers must test it.
ZQ::IAnimationPtr CScrollList::GetVisibleSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(m_unknownSigns.size())) return {};
  const size_t i = static_cast<size_t>(index);
  if (IsShowing(m_redSigns[i])) return m_redSigns[i];
  if (IsShowing(m_greenSigns[i])) return m_greenSigns[i];
  return {};
}

// --- CHelperScrollList ---

ZQ::THolder<CHelperScrollList> CHelperScrollList::Create(float rowHeight, float secondSize,
                                                         float slotSize) {
  return ZQ::THolder<CHelperScrollList>(new CHelperScrollList(rowHeight, secondSize, slotSize));
}

CHelperScrollList::~CHelperScrollList() {
  m_lines.clear();
  m_helpers.clear();
}

// Adds to m_helpers without clearing it, so a second call would append to the first one's entries.
// Helpers the library doesn't know are left out. The display name is for the panel, the key name
// for matching.
void CHelperScrollList::LoadHelpers(const std::string& stageKey) {
  const CLevelRecord& level = GetLevelData().GetLevel(stageKey);
  for (const CLevelObjectRecord& object : level.objects) {
    if (object.kind != CSortClickObject::kHelperKind) continue;
    if (const CLibRecord* record = GetObjectLibrary().Find(object.name)) {
      m_helpers.push_back(CHelperEntry{record->displayName, record->name});
    }
  }
}

void CHelperScrollList::BuildHelperTexts(const CSortObjectList& found,
                                         const CSortObjectList& onField,
                                         const ZQ::IAnimationPtr& panel) {
  if (!panel) return;
  // Created on the first build with a panel. This must come before the loop, which indexes m_lines
  // by row.
  if (m_lines.empty()) CreateLines(panel);
  int row = 0;
  for (const CHelperEntry& entry : m_helpers) {
    if (row >= kRows) break;
    if (!IsHelperNeeded(entry, found)) continue;
    // Rows count from 1 and are used up only by needed helpers, so the texts close up without
    // gaps. The line of row r is entry r - 1.
    ++row;
    SetHelperText(panel, row, entry.displayName);
    SetVisible(m_lines[static_cast<size_t>(row - 1)], IsHelperOffField(entry, onField));
  }
  // Blanks the rest: after two needed helpers, row moves on to 3 and the loop clears rows 3 to
  // kRows. With all rows used it does nothing.
  for (++row; row <= kRows; ++row) SetHelperText(panel, row, kBlankRow);
}

void CHelperScrollList::CreateLines(const ZQ::IAnimationPtr& panel) {
  const ZQ::THolder<ZQ::IScene> scene = panel ? panel->GetScene() : ZQ::THolder<ZQ::IScene>();
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  const float middleX = static_cast<float>(properties->ScreenWidth) * 0.5f;
  const float middleY = static_cast<float>(properties->ScreenHeight) * 0.5f;
  for (int row = 1; row <= kRows; ++row) {
    ZQ::IAnimationPtr line;
    // The row number completes the path, so each row has a line animation of its own.
    if (scene) line = scene->CreateAnimation(kLinePath + std::to_string(row));
    if (line) {
      line->SetVisible(false);
      line->SetPositionXY(middleX, middleY);
    }
    // Kept even when empty, so that entry i is the line of row i + 1.
    m_lines.push_back(line);
  }
}

void CHelperScrollList::SetHelperText(const ZQ::IAnimationPtr& panel, int row,
                                      const std::u16string& text) {
  // Row 2 writes to the panel's object "_helper_text_2".
  if (panel) panel->SetObjectText(kHelperTextPrefix + std::to_string(row), text);
}

// Needed means that at least one found item names this helper as its repairer; with nothing found,
// no helper is needed.
bool CHelperScrollList::IsHelperNeeded(const CHelperEntry& entry,
                                       const CSortObjectList& found) const {
  return std::any_of(found.begin(), found.end(), [&](const CSortObjectHolder& item) {
    return item->GetLibValues().repairingHelper == entry.keyName;
  });
}

// True once no object on the field carries the helper's key name, and so also for an empty field.
// The row's line is then shown.
bool CHelperScrollList::IsHelperOffField(const CHelperEntry& entry,
                                         const CSortObjectList& onField) const {
  return std::none_of(onField.begin(), onField.end(), [&](const CSortObjectHolder& object) {
    return object->GetLibValues().name == entry.keyName;
  });
}
