// The decoration field's frame: items taken into the hand, dragged, snapped
// and put down (on a table too), the hand of a bought item, and the
// isometric depth order.
#include <algorithm>
#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/flow/cheat.h"
#include "game/modes/decor/decor_actions.h"
#include "game/modes/decor/decor_game_field.h"
#include "game/modes/decor/decor_tutorial_helpers.h"

namespace {

constexpr char kPutSound[] = "10 decor item put";
constexpr char kInvalidDrop[] = "decor_welcome_4";
constexpr int kOnce = 1;
constexpr int kCheatMoney = 1;
constexpr float kCheatAmount = 1000.0f;

// An item's cells on the grid: x from cx to cx + width, y from cy to
// cy + depth (64-bit: a file's footprint cannot overflow them).
struct CCellSpan {
  int64_t left, top, right, bottom;
};

CCellSpan SpanOf(const CDecorItem& item) {
  const ZQ::TPoint<int>& cell = item.GetSnappedCell();
  return {cell.x, cell.y, int64_t{cell.x} + item.GetFootprintWidth(),
          int64_t{cell.y} + item.GetFootprintDepth()};
}

bool Intersect(const CCellSpan& a, const CCellSpan& b) {
  if (a.right <= a.left || a.bottom <= a.top || b.right <= b.left || b.bottom <= b.top) {
    return false;
  }
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// Whether the open ranges (aFrom, aTo) and (bFrom, bTo) overlap as the
// depth order tests it: either end of one strictly inside the other. Ranges
// may be given backwards (a mirrored wall item's).
bool RangesOverlap(int64_t aFrom, int64_t aTo, int64_t bFrom, int64_t bTo) {
  return (aTo > bFrom && aTo < bTo) || (aFrom > bFrom && aFrom < bTo) ||
         (bTo > aFrom && bTo < aTo) || (bFrom > aFrom && bFrom < aTo);
}

// Moves each element in front of its predecessor while `before` says so;
// bounded for any comparison.
template <class Before>
void InsertionSort(CDecorItemList& items, Before before) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    for (std::size_t j = i; j > 0 && before(*items[j], *items[j - 1]); --j) {
      std::swap(items[j], items[j - 1]);
    }
  }
}

}  // namespace

bool CDecorGameField::IsFloorPlacement(const CDecorItem& item) {
  const int type = item.GetLibrary().placementType;
  return type >= 1 && type <= kFloorOrSurface;
}

bool CDecorGameField::IsPlaced(const CDecorItemHolder& item) const {
  return std::find(m_placedItems.begin(), m_placedItems.end(), item) != m_placedItems.end();
}

void CDecorGameField::EraseFromPlaced(const CDecorItemHolder& item) {
  m_placedItems.erase(std::remove(m_placedItems.begin(), m_placedItems.end(), item),
                      m_placedItems.end());
}

void CDecorGameField::Tick(const float& dt, bool blocked) {
  UpdateHover(dt);
  CFlyObjectWorker::Update(dt);
  CActionWorker::Update(dt);
  if (m_tutorialDelay > 0.0f) m_tutorialDelay -= dt;

  // Nothing to handle before the room is loaded.
  if (blocked || !m_gridManager || !m_itemMenu) return;
  if (m_itemMenu->Update(dt)) return;
  if (GetLastAction()) return;

  if (GetCheat()->TakePendingNumber() == kCheatMoney) AddMoney(kCheatAmount);

  const ZQ::THolder<ZQ::CKeyset> keyset = ZQ::HGENS::GetKeyset();
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  const bool pressed = keyset->IsPressed(GK_LBUTTON);
  const ZQ::TPoint<int> pointer(mouse->x, mouse->y);
  const bool inside = pointer.x >= m_activeArea.left && pointer.x <= m_activeArea.right &&
                      pointer.y >= m_activeArea.top && pointer.y <= m_activeArea.bottom;

  // The top-most first, over a copy: a drop re-sorts the list, a sale
  // shortens it; an item that left is passed over.
  const CDecorItemList scan = m_placedItems;
  for (auto it = scan.rbegin(); it != scan.rend(); ++it) {
    const CDecorItemHolder& item = *it;
    if (!IsPlaced(item)) continue;
    if (!pressed) {
      // A dragged item drops where the button is let go.
      if (m_heldItem && m_dragging && !m_newItem) PutItem(m_heldItem);
    } else if (item->GetMode() == CDecorItem::ModePlaced && !m_dragging &&
               item->ContainsPoint(pointer)) {
      if (inside) PickUpItem(item);
    } else if (m_newItem && m_heldItem) {
      // A click drops a bought item, and nothing else happens this frame.
      PutItem(m_heldItem);
      return;
    }
    if (m_heldItem) {
      if (!m_newItem) m_gridManager->Release(*m_heldItem, true);
      if (m_gridManager->CanPlace(*m_heldItem)) {
        m_heldItem->SetNormal();
      } else {
        m_heldItem->ShowRedSign();
      }
    }
    item->SetPointerPosition(pointer);
    m_gridManager->SnapToGrid(*item);
    item->Update(dt);
  }

  CDecorItemHolder under;
  if (!FindItemAt(under, pointer.x, pointer.y) && keyset->IsPressed(GK_LBUTTON)) {
    m_itemMenu->ShowFor(CDecorItemHolder());
    m_itemMenu->SetShown(false);
  }
  SortItemsByDepth();
  if (m_tutorialDelay <= 0.0f) UpdateTutorial();
}

void CDecorGameField::PickUpItem(const CDecorItemHolder& item) {
  if (!item) return;
  const int kind = item->GetKind();
  if (kind != CDecorItem::KindFurniture && kind != KindStanding) return;
  ZQ::InvokeDelegates0(m_pickedUpEvent);
  m_heldItem = item;
  if (item->GetMode() != CDecorItem::ModeHeld) item->BeginDrag();
  if (item->GetMode() == CDecorItem::ModeCatalogue && item->GetAnimation()) {
    item->GetAnimation()->SetScale(1.0f, 1.0f);
    item->SetFitted(false);
  }
  // Lifted off a table, it follows the pointer on its own again.
  LeaveCarrier(item, false);
  item->SetMode(CDecorItem::ModeHeld);
  m_dragging = true;
  m_itemMenu->ShowFor(item);
  m_itemMenu->SetShown(false);
  m_gridManager->Release(*item, false);
  item->SetFloorItem(IsFloorPlacement(*item));
  m_gridManager->Occupy(*item);
}

void CDecorGameField::PutItem(CDecorItemHolder item) {
  if (item) {
    if (!m_newItem) m_gridManager->Release(*item, true);
    if (m_gridManager->CanPlace(*item)) {
      PutOnCarrier(item);
      if (item->GetMode() == CDecorItem::ModeHeld) item->RefreshFootprint();
      item->SetMode(CDecorItem::ModeDropped);
      PlaySound(kPutSound, kOnce);
      item->Update(0.0f);
      m_itemMenu->ShowFor(item);
      OccupyAllItems();
      // No action is pending here (Tick tested it), so the dust rises at
      // once, while the held item is still set.
      AddAction(CPutDecorItemAction::Create(&m_heldItem, this));
      m_gridManager->Release(*item, false);
      item->SetFloorItem(IsFloorPlacement(*item));
      OccupyAllItems();
      m_itemMenu->ShowFor(item);
      if (m_heldItem) m_heldItem->SetNormal();
      // Without a goal nothing is unhelpful.
      if (m_newItem && m_goalCard && !m_goalCard->Check(m_heldItem)) m_unhelpfulPurchase = true;
      m_heldItem.Reset();
    } else {
      if (IsTutorialDue(kInvalidDrop)) {
        ZQ::THolder<CDecorTutorialHelper>(new CDecorWithoutArrowTutorialHelper(this, kInvalidDrop))
            ->Show(false);
        OpenTutorialScreen();
      }
      if (m_newItem) {
        // A new item is sold back for its full price.
        m_dragging = false;
        RemoveItem(item);
        m_heldItem.Reset();
        m_newItem = false;
      } else {
        // A moved item goes back where it came from.
        item->SetPosition(item->GetDragStart().x, item->GetDragStart().y);
        m_itemMenu->ShowFor(item);
        m_itemMenu->SetShown(true);
        m_gridManager->SnapToGrid(*item);
        OccupyAllItems();
        if (item->GetMode() == CDecorItem::ModeHeld) item->RefreshFootprint();
        item->SetMode(CDecorItem::ModeDropped);
        item->Update(0.0f);
        if (m_heldItem) m_heldItem->SetNormal();
        m_heldItem.Reset();
      }
    }
  }
  ZQ::HGENS::GetKeyset()->SetPressed(GK_LBUTTON, false);
  m_dragging = false;
  m_newItem = false;
  SortItemsByDepth();
  UpdateRating();
}

void CDecorGameField::PutOnCarrier(const CDecorItemHolder& item) {
  const int type = item->GetLibrary().placementType;
  if (type != kOnSurface && type != kFloorOrSurface) return;
  CDecorItemHolder under;
  if (FindOverlappingItem(item, under)) under->AttachItem(item);
}

void CDecorGameField::LeaveCarrier(const CDecorItemHolder& item, bool setDown) {
  if (item->IsCarried()) {
    for (const CDecorItemHolder& carrier : m_placedItems) {
      if (carrier->GetCarriedItem() == item) carrier->SetCarriedItem(CDecorItemHolder());
    }
    item->SetCarried(false, 0.0f);
  }
  if (setDown && item->GetCarriedItem()) {
    item->GetCarriedItem()->SetCarried(false, 0.0f);
    item->SetCarriedItem(CDecorItemHolder());
  }
}

bool CDecorGameField::FindItemAt(CDecorItemHolder& found, int x, int y) const {
  for (const CDecorItemHolder& item : m_placedItems) {
    if (item->ContainsPoint(ZQ::TPoint<int>(x, y))) {
      found = item;
      return true;
    }
  }
  return false;
}

bool CDecorGameField::FindOverlappingItem(const CDecorItemHolder& item,
                                          CDecorItemHolder& found) const {
  const CCellSpan span = SpanOf(*item);
  for (const CDecorItemHolder& other : m_placedItems) {
    if (other == item || !Intersect(span, SpanOf(*other))) continue;
    found = other;
    return true;
  }
  return false;
}

void CDecorGameField::OccupyAllItems() {
  for (const CDecorItemHolder& item : m_placedItems) m_gridManager->Occupy(*item);
}

void CDecorGameField::SortItemsByDepth() {
  if (m_placedItems.empty()) return;
  // Replacements standing from the start keep their layers.
  CDecorItemList sorted;
  for (const CDecorItemHolder& item : m_placedItems) {
    if (item->GetKind() == KindStanding && item->GetLibrary().replaces) continue;
    sorted.push_back(item);
  }
  if (!sorted.empty()) {
    InsertionSort(sorted, &CDecorGameField::CompareDepth);
    int depth = 1;
    for (const CDecorItemHolder& item : sorted) {
      const int base = item->GetDescription() ? item->GetDescription()->layer : 0;
      item->SetLayer(
          static_cast<int>(std::clamp<int64_t>(int64_t{base} + depth, INT32_MIN, INT32_MAX)));
      ++depth;
    }
    InsertionSort(m_placedItems, &CDecorGameField::CompareLayer);
  }
  if (m_heldItem) m_heldItem->SetLayer(kHeldLayer);
}

bool CDecorGameField::CompareDepth(const CDecorItem& a, const CDecorItem& b) {
  // Cell, extents and back line of each; a mirrored wall item's back line
  // lies in front of its cell.
  struct CDepth {
    int64_t cx, cy, ex, yb;
  };
  const auto depthOf = [](const CDecorItem& item) {
    const ZQ::TPoint<int>& cell = item.GetSnappedCell();
    const int64_t depth = item.GetFootprintDepth();
    const bool forward = item.GetLibrary().placementType == kWallPlacement && item.IsFlipped();
    return CDepth{cell.x, cell.y, item.GetFootprintWidth(),
                  forward ? cell.y + depth : cell.y - depth};
  };
  const CDepth p = depthOf(a);
  const CDepth q = depthOf(b);
  const bool yOverlap = RangesOverlap(p.yb, p.cy, q.yb, q.cy);
  const bool xOverlap = RangesOverlap(p.cx, p.cx + p.ex, q.cx, q.cx + q.ex);
  // A table is drawn behind what stands on it.
  if (xOverlap && yOverlap) return a.GetLibrary().surface;
  if (xOverlap) return p.cy < q.cy;
  if (yOverlap) return p.cx < q.cx;
  return p.cx + p.cy < q.cx + q.cy;
}

bool CDecorGameField::CompareLayer(const CDecorItem& a, const CDecorItem& b) {
  return a.GetLayer() < b.GetLayer();
}
