// Buying, replacing, turning and selling on the decoration field.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/core/truncate.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/modes/decor/decor_game_field.h"

namespace {

constexpr char kRemoveSound[] = "11 decor item remove";
constexpr char kRotateSound[] = "12 decor item rotate";
constexpr int kOnce = 1;
// The variants of an object differ in this many last characters.
constexpr std::size_t kVariantSuffix = 3;

float PriceOf(const CDecorItem& item) { return item.GetLibrary().price; }

// A cell coordinate worked out from a file's footprint, kept in range.
int ClampedSum(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::string CDecorGameField::GetVariantBase(const CDecorItem& item) {
  const std::string& name = item.GetLibrary().name;
  if (name.size() < kVariantSuffix) return std::string();
  return name.substr(0, name.size() - kVariantSuffix);
}

bool CDecorGameField::CanAfford(const CDecorItemHolder& item) const {
  if (!item) return false;
  if (item->GetLibrary().replaces) {
    if (const CDecorItemHolder replaced = FindReplacedItem(item)) {
      return m_roomMoney + PriceOf(*replaced) >= PriceOf(*item);
    }
  }
  return m_roomMoney >= PriceOf(*item);
}

void CDecorGameField::Buy(const CDecorItemHolder& item) {
  if (m_heldItem) RemoveItem(m_heldItem);
  // Only what took effect costs money.
  bool charged = false;
  if (item) {
    switch (item->GetKind()) {
      case CDecorItem::KindFurniture: charged = PlaceBoughtItem(item); break;
      case CDecorItem::KindWallCovering:
        if (m_wallCovering) AddMoney(PriceOf(*m_wallCovering));
        SetWallItem(item);
        charged = true;
        break;
      case CDecorItem::KindFloorCovering:
        if (m_floorCovering) AddMoney(PriceOf(*m_floorCovering));
        SetFloorItem(item);
        charged = true;
        break;
      default: break;
    }
  }
  if (charged) AddMoney(-PriceOf(*item));
  UpdateRating();
}

bool CDecorGameField::PlaceBoughtItem(const CDecorItemHolder& item) {
  if (item->GetLibrary().replaces) return ReplaceItem(item, true);
  // The catalogue item stays in the catalogue; the hand gets one of its own.
  const CDecorItemHolder bought = CDecorItem::Create(*item->GetDescription(), m_scene);
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  int width = 0;
  if (const ZQ::IAnimationPtr& animation = bought->GetAnimation()) {
    const ZQ::CRect bounds = animation->GetBoundingRect();
    width = ClampedSum(int64_t{bounds.right} - bounds.left);
  }
  bought->SetPosition(ClampedSum(int64_t{mouse->x} - width / 2),
                      ClampedSum(int64_t{mouse->y} + item->GetDescription()->purchaseOffset));
  if (bought->GetMode() != CDecorItem::ModeHeld) bought->BeginDrag();
  if (bought->GetMode() == CDecorItem::ModeCatalogue && bought->GetAnimation()) {
    bought->GetAnimation()->SetScale(1.0f, 1.0f);
    bought->SetFitted(false);
  }
  bought->SetMode(CDecorItem::ModeHeld);
  // The new item is snapped, never the catalogue's: a wall view of that one
  // would flip in the carousel.
  m_gridManager->SnapToGrid(*bought);

  m_heldItem = bought;
  m_placedItems.push_back(bought);
  m_itemMenu->ShowFor(bought);
  m_itemMenu->SetShown(false);
  m_dragging = true;
  m_newItem = true;
  // The click that bought the item does not drop it.
  ZQ::HGENS::GetKeyset()->SetPressed(GK_LBUTTON, false);
  return true;
}

CDecorItemHolder CDecorGameField::FindReplacedItem(const CDecorItemHolder& item) const {
  if (!item) return {};
  if (item->GetKind() == CDecorItem::KindFloorCovering && m_floorCovering) return m_floorCovering;
  if (item->GetKind() == CDecorItem::KindWallCovering && m_wallCovering) return m_wallCovering;
  const std::string base = GetVariantBase(*item);
  if (base.empty()) return {};
  for (const CDecorItemHolder& placed : m_placedItems) {
    if (GetVariantBase(*placed) == base) return placed;
  }
  return {};
}

bool CDecorGameField::ReplaceItem(const CDecorItemHolder& item, bool refund) {
  const std::string base = GetVariantBase(*item);
  if (base.empty()) return false;
  bool matched = false;
  for (const CDecorItemHolder& placed : m_placedItems) {
    if (GetVariantBase(*placed) != base) continue;
    // Only the first variant's price comes back.
    if (refund && !matched) AddMoney(PriceOf(*placed));
    matched = true;
    placed->ChangeObject(item->GetLibrary().name);
    placed->SetMode(CDecorItem::ModePlaced);
  }
  return matched;
}

void CDecorGameField::SetFloorItem(const CDecorItemHolder& item) {
  m_room->SetFloorTexture(item->GetTextureName(), true);
  m_floorCovering = CDecorItem::Create(*item->GetDescription(), m_scene);
  m_floorCovering->SetMode(CDecorItem::ModePlaced);
}

void CDecorGameField::SetWallItem(const CDecorItemHolder& item) {
  m_room->SetWallTexture(item->GetTextureName(), true);
  m_wallCovering = CDecorItem::Create(*item->GetDescription(), m_scene);
  m_wallCovering->SetMode(CDecorItem::ModePlaced);
}

void CDecorGameField::RemoveItem(CDecorItemHolder& item) {
  if (!item) return;
  // The holder may be the field's own held item, emptied below.
  const CDecorItemHolder sold = item;
  AddMoney(PriceOf(*sold));
  PlaySound(kRemoveSound, kOnce);
  if (!m_newItem) m_gridManager->Release(*sold, false);
  LeaveCarrier(sold, true);
  EraseFromPlaced(sold);
  ZQ::HGENS::GetKeyset()->SetPressed(GK_LBUTTON, false);
  m_itemMenu->ShowFor(CDecorItemHolder());
  // Selling what is in the hand empties the hand.
  if (sold == m_heldItem) {
    m_heldItem.Reset();
    m_dragging = false;
    m_newItem = false;
  }
  item.Reset();
  UpdateRating();
  OccupyAllItems();
}

void CDecorGameField::OnDeleteClicked(const CDecorItemHolder& item) {
  CDecorItemHolder sold = item;
  RemoveItem(sold);
}

void CDecorGameField::RotateItem(const CDecorItemHolder& item) {
  if (!item || m_heldItem || item->GetKind() != CDecorItem::KindFurniture) return;
  CDecorItem& turned = *item;
  m_gridManager->Release(turned, false);
  // The footprint as a quarter turn would leave it.
  turned.SetFootprintSwapped(true);
  if (m_gridManager->CanPlace(turned)) {
    turned.SetFootprintSwapped(false);
    Turn(turned, 1);
    PlaySound(kRotateSound, kOnce);
    m_gridManager->Occupy(turned);
    return;
  }
  const CLibRecord& library = turned.GetLibrary();
  if (library.footprintExtent1 > library.footprintExtent2) {
    // A long item may fit turned one step aside.
    const ZQ::TPoint<int> kept = turned.GetPosition();
    const ZQ::TPoint<int>& cell = turned.GetSnappedCell();
    const ZQ::TPoint<float> point = m_gridManager->CellToScreen(
        ClampedSum(int64_t{cell.x} + 1),
        ClampedSum(int64_t{cell.y} + library.footprintExtent1 - library.footprintExtent2 + 1));
    turned.SetPosition(ZQ::TruncateToInt(point.x - 1.0f), ZQ::TruncateToInt(point.y - 1.0f));
    if (m_gridManager->CanPlace(turned)) {
      turned.SetFootprintSwapped(false);
      Turn(turned, 1);
      m_gridManager->SnapToGrid(turned);
      turned.Update(0.0f);
      m_gridManager->Occupy(turned);
      return;
    }
    turned.SetPosition(kept.x, kept.y);
  }
  // Fits nowhere tried: half a turn keeps the footprint.
  turned.SetFootprintSwapped(false);
  Turn(turned, 2);
  PlaySound(kRotateSound, kOnce);
  m_gridManager->Occupy(turned);
}

void CDecorGameField::Turn(CDecorItem& item, int times) {
  // A saved count of any size turns at most three times; a negative none.
  if (times <= 0) return;
  for (int i = 0; i < times % 4; ++i) item.Rotate();
  // The view's record brings its own footprint.
  item.RefreshFootprint();
}
