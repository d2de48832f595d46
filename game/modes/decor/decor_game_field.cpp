/*
 * Sets up one decoration room, restores it from the player's record or the level data, and writes
 * it back. InitRoom comes first: it sets the stage key, layout and room that the other steps read.
 * StartLevel then goes through RestoreRoom, which empties the room, fills the placed list and the
 * two coverings again, and rates the result. WriteResults turns that same state into the stage
 * record that LoadPlacedItems reads next time, so the two must agree on what each entry field
 * holds.
 */
#include "game/modes/decor/decor_game_field.h"

#include <algorithm>
#include <cmath>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/log.h"
#include "framework/core/truncate.h"
#include "framework/services/controls/button_control.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"

namespace {

constexpr char kFloorPrefix[] = "floor_";
constexpr char kWallPrefix[] = "wall_";
constexpr char kMoneyObject[] = "_item_money";
constexpr char kMoneyText[] = "_text";
constexpr char kMoneySecondText[] = "_text_2";
constexpr char16_t kMoneyPrefix[] = u"$ ";
// The level's names: the floor's texture number, then the walls'.
constexpr std::size_t kFloorName = 0;
constexpr std::size_t kWallName = 1;
constexpr std::size_t kTextureNames = 2;

}  // namespace

// Releases the holders in this order; left to the members' own destructors, they would go in
// reverse order of declaration.
CDecorGameField::~CDecorGameField() {
  m_itemMenu.Reset();
  m_floorCovering.Reset();
  m_wallCovering.Reset();
  m_room.Reset();
  m_heldItem.Reset();
  m_layout.Reset();
  m_gridManager.Reset();
  m_placedItems.clear();
  m_goalCard.Reset();
}

// Reads leading digits and stops at the first other character: "12" gives 1, then 1 * 10 + 2 = 12.
// Text without a leading digit gives 0, which callers treat as no chapter.
int CDecorGameField::ChapterOf(const std::string& stageKey) {
  // At most two characters: no overflow.
  const std::string text = StageKeyToText(stageKey);
  int chapter = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    chapter = chapter * 10 + (c - '0');
  }
  return chapter;
}

void CDecorGameField::InitRoom(const ZQ::IAnimationPtr& layout, const std::string& stageKey) {
  m_stageKey = stageKey;
  m_layout = layout;
  m_tutorialDelay = kTutorialDelayMs;

  const CLevelRecord& level = GetLevelData().GetLevel(m_stageKey);
  // Only the first string group becomes the goal. The card keeps a pointer to it, so the level
  // data must outlive the card.
  if (!level.stringGroups.empty()) m_goalCard = CDecorGoalCard::Create(level.stringGroups.front());

  // The scene has to be set before this call; without one there is no level animation, though the
  // rest of the set-up goes on.
  if (m_scene) {
    m_levelAnimation = m_scene->CreateAnimation(level.levelAnimation);
    if (m_levelAnimation) {
      const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
      m_levelAnimation->SetPositionXY(static_cast<float>(properties->ScreenWidth) * 0.5f,
                                      static_cast<float>(properties->ScreenHeight) * 0.5f);
    }
  }

  CPlayerRecord& player = GetCurrentPlayer();
  const CPlayerStageRecord& saved = player.GetStageRecord(m_stageKey);
  if (level.names.size() < kTextureNames) {
    ZQ::HGENS::Log("Decoration level \"%s\": %d texture names", m_stageKey.c_str(),
                   static_cast<int>(level.names.size()));
  }
  // A missing name leaves the bare prefix, which the room draws plain.
  const auto levelName = [&](std::size_t index) {
    return index < level.names.size() ? level.names[index] : std::string();
  };
  // The saved text is a full texture name and is used as it is, while the level gives only the
  // part after the prefix: "3" becomes "floor_3".
  const std::string floor =
      saved.firstText.empty() ? kFloorPrefix + levelName(kFloorName) : saved.firstText;
  const std::string wall =
      saved.secondText.empty() ? kWallPrefix + levelName(kWallName) : saved.secondText;
  m_room = CDecorRoom::Create(floor, wall);

  // The sum starts at zero, so this one call sets it to the player's money. A second InitRoom on
  // the same field would add it again.
  AddMoney(player.GetNumVar(PNV_MONEY));

  m_itemMenu = CDecorItemMenu::Create(m_scene, CDecorItemHolder());
  ZQ::AddDelegate(m_itemMenu->GetRotateEvent(),
                  ZQ::CreateDelegate(this, &CDecorGameField::RotateItem));
  ZQ::AddDelegate(m_itemMenu->GetDeleteEvent(),
                  ZQ::CreateDelegate(this, &CDecorGameField::OnDeleteClicked));

  const int chapter = ChapterOf(m_stageKey);
  if (HasCompletionFlag(chapter)) {
    const std::vector<int32_t>& flags = player.chapterFiveStarFlags;
    // Chapters count from 1 and the flags from 0: chapter 5 needs at least five flags and reads
    // flags[4]. The size test must come first, as the list may be shorter.
    m_roomComplete = flags.size() >= static_cast<std::size_t>(chapter) && flags[chapter - 1] != 0;
    // A room done before keeps its full rating.
    if (m_roomComplete) SaveRating();
  }
}

bool CDecorGameField::StartLevel() {
  Reset();
  RestoreRoom();
  return true;
}

void CDecorGameField::RestoreRoom() {
  // The grid manager outlives a restore, so the old items must give up their cells while the list
  // still names them; ClearRoom only drops the holders.
  if (m_gridManager) {
    for (const CDecorItemHolder& item : m_placedItems) m_gridManager->Release(*item, false);
  }
  // Built before the items load, because the first load asks the room for the floor rectangle that
  // the grid is made from.
  if (m_room) m_room->Build(m_stageKey, m_scene, kDecorWallHeight);
  ClearRoom();
  LoadPlacedItems(true);
  UpdateRating();
}

void CDecorGameField::ClearRoom() {
  m_placedItems.clear();
  m_heldItem.Reset();
  m_floorCovering.Reset();
  m_wallCovering.Reset();
}

void CDecorGameField::LoadPlacedItems(bool) {
  const CLevelRecord& level = GetLevelData().GetLevel(m_stageKey);
  if (!m_gridManager) {
    const ZQ::CRect floor = m_room ? m_room->GetFloorRect() : ZQ::CRect();
    m_gridManager = CDecorGridManagerHolder(new CDecorGridManager(level, floor));
  }
  const CPlayerStageRecord& saved = GetCurrentPlayer().GetStageRecord(m_stageKey);

  // An empty list is the only sign of a first visit, so a room saved with no items and no
  // coverings also starts from the level's own set.
  if (saved.objects.empty()) {
    // A first visit: what stands in the room from the start. Items of
    // other kinds are not made at all.
    for (const CLevelObjectRecord& record : level.objects) {
      if (record.kind == KindStanding) PlaceLoadedItem(CDecorItem::Create(record, m_scene));
      if (record.kind == KindFixed) m_placedItems.push_back(CDecorItem::Create(record, m_scene));
    }
    return;
  }

  // Fixed items come from the level data, not from their saved entries, which fall through to the
  // default case below and so add no second copy. They go in first so that a saved replacement
  // finds them.
  for (const CLevelObjectRecord& record : level.objects) {
    if (record.kind == KindFixed) m_placedItems.push_back(CDecorItem::Create(record, m_scene));
  }
  for (const CStageObjectEntry& entry : saved.objects) {
    for (const CLevelObjectRecord& record : level.objects) {
      // An entry holds only a name and placement; kind and library data come from the level object
      // of that name. An entry matching none is dropped.
      if (record.name != entry.name) continue;
      const CDecorItemHolder item = CDecorItem::Create(record, m_scene);
      const CLibRecord& library = item->GetLibrary();
      switch (record.kind) {
        case KindStanding: PlaceLoadedItem(item); break;
        case CDecorItem::KindFloorCovering:
          m_floorCovering = item;
          item->SetMode(CDecorItem::ModePlaced);
          break;
        case CDecorItem::KindWallCovering:
          m_wallCovering = item;
          item->SetMode(CDecorItem::ModePlaced);
          break;
        case CDecorItem::KindFurniture:
          // A replacement is not placed as a piece of its own; the ReplaceItem call after the
          // switch changes the matching items instead.
          if (library.replaces) break;
          item->SetFloorItem(entry.flagA);
          item->SetPosition(entry.valueA, entry.valueB);
          item->SetFlipped(entry.flagB);
          // An orientation of 3 is replayed as three quarter turns. This must precede Occupy,
          // since turning changes the footprint.
          if (library.placementType != kWallPlacement) Turn(*item, entry.valueC);
          item->SetMode(CDecorItem::ModePlaced);
          m_gridManager->Occupy(*item);
          m_gridManager->SnapToGrid(*item);
          item->Update(0.0f);
          m_placedItems.push_back(item);
          // The carrier is sought among the items already placed, so a surface must be restored
          // before the piece standing on it.
          PutOnCarrier(item);
          break;
        default: break;
      }
      // No refund here, since the player's saved money already reflects the purchase.
      if (item->GetLibrary().replaces && record.kind != KindStanding) ReplaceItem(item, false);
    }
  }
}

void CDecorGameField::PlaceLoadedItem(const CDecorItemHolder& item) {
  const CLevelObjectRecord& record = *item->GetDescription();
  item->SetPosition(ZQ::TruncateToInt(record.x), ZQ::TruncateToInt(record.y));
  item->SetFloorItem(false);
  // A replacing item takes no grid cells and is not set to placed mode here, but it still joins
  // the list.
  if (!item->GetLibrary().replaces) {
    CDecorGridManager::CCell cell;
    m_gridManager->PointToCell(cell, item->GetPosition().x, item->GetPosition().y);
    item->SetSnappedCell(cell);
    item->SetMode(CDecorItem::ModePlaced);
    m_gridManager->Occupy(*item);
    m_gridManager->SnapToGrid(*item);
    item->Update(0.0f);
  }
  m_placedItems.push_back(item);
}

void CDecorGameField::AddMoney(float amount) {
  m_roomMoney += amount;
  const std::u16string text = kMoneyPrefix + FloatToText(m_roomMoney);
  SetChildText(kMoneyObject, m_layout, text, 0, kMoneyText);
  SetChildText(kMoneyObject, m_layout, text, 0, kMoneySecondText);
}

void CDecorGameField::WriteResults() {
  CPlayerRecord& player = GetCurrentPlayer();
  CPlayerStageRecord& saved = player.GetStageRecord(m_stageKey);
  // A key without a chapter number keeps every star count as it is.
  const int chapter = ChapterOf(m_stageKey);
  if (chapter >= 1) {
    std::vector<int32_t>& stars = player.chapterStarCounts;
    // New places are filled with 0: with one entry and chapter 3, the list grows to three and
    // index 2 is then set.
    if (stars.size() < static_cast<std::size_t>(chapter)) stars.resize(chapter, 0);
    // The count is kNotRated (100) until a first rating, so results belong after StartLevel.
    stars[chapter - 1] = m_starCount;
  }
  // Without a covering the earlier saved name stays, and InitRoom will use it again.
  if (m_floorCovering) saved.firstText = m_floorCovering->GetTextureName();
  if (m_wallCovering) saved.secondText = m_wallCovering->GetTextureName();

  saved.objects.clear();
  for (const CDecorItemHolder& item : m_placedItems) {
    CStageObjectEntry entry;
    entry.name = item->GetName();
    entry.flagA = item->GetLibrary().placementType != kWallPlacement &&
                  item->GetKind() != KindStanding && item->IsFloorItem();
    entry.valueA = item->GetPosition().x;
    entry.valueB = item->GetPosition().y;
    entry.flagB = item->IsFlipped();
    entry.valueC = item->GetOrientation();
    saved.objects.push_back(entry);
    // A fixed item changed by a bought replacement remembers the
    // replacement under its library name.
    const ZQ::IAnimationPtr& animation = item->GetAnimation();
    if (item->GetKind() == KindFixed && item->GetLibrary().replaces && animation &&
        animation->GetScale().x == 1.0f) {
      // The second entry differs only in its name. On loading, that name finds the replacement's
      // level object, which leads to ReplaceItem.
      entry.name = item->GetLibrary().name;
      saved.objects.push_back(entry);
    }
  }
  // The coverings' entries: readers use only their names.
  for (const CDecorItemHolder* covering : {&m_floorCovering, &m_wallCovering}) {
    if (!*covering) continue;
    CStageObjectEntry entry = saved.objects.empty() ? CStageObjectEntry() : saved.objects.back();
    entry.name = (*covering)->GetName();
    saved.objects.push_back(entry);
  }

  player.GetStrVar(PSV_LAST_STAGE) = m_stageKey;
  // Overwrites rather than adds, because the room's sum began as the player's whole balance.
  player.GetNumVar(PNV_MONEY) = m_roomMoney;
  SaveSettingsNow();
}

std::u16string CDecorGameField::GetRoomName() const {
  const CLevelRecord* level = GetLevelData().FindLevel(m_stageKey);
  return level ? level->title : std::u16string();
}

void CDecorGameField::SetActiveArea(int left, int top, int right, int bottom) {
  m_activeArea = ZQ::CRect{left, top, right, bottom};
}

ZQ::IAnimationPtr CDecorGameField::LayoutHosted(const char* name) const {
  return ZQ::HGENS::FindHostedAnimation(m_layout, name);
}
