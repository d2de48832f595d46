/*
 * Runs a two-button pop-up that follows a placed item and turns clicks into rotate and delete
 * events. ShowFor attaches an item and opens the menu; from then on Update, called with the frame
 * time, moves the buttons, highlights the item and reads the right mouse button. The handlers work
 * on a copy of the item holder, because a listener may detach the menu in the middle of the event.
 * Whether turning is allowed is kept in one flag, which must be worked out before the buttons are
 * shown.
 */
#include "game/modes/decor/decor_item_menu.h"

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"

namespace {

constexpr char kRotatePath[] = "decorate.bt_rotate";
constexpr char kDeletePath[] = "decorate.bt_delete";
constexpr int kWallItem = 5;
// Items of kind 0 stand in the room from the start.
constexpr int kStandingKind = 0;

// A button without a visual gives a default rectangle, so the layout needs no special case for it.
ZQ::CRect VisualRect(const CCustomButtonHolder& button) {
  const ZQ::IAnimationPtr visual = button->GetVisual();
  return visual ? visual->GetBoundingRect() : ZQ::CRect{};
}

void SetButtonShown(const CCustomButtonHolder& button, bool shown) {
  button->SetVisible(shown);
  button->SetEnabled(shown);
}

}  // namespace

ZQ::THolder<CDecorItemMenu> CDecorItemMenu::Create(const ZQ::THolder<ZQ::IScene>& scene,
                                                   const CDecorItemHolder& item) {
  return ZQ::THolder<CDecorItemMenu>(new CDecorItemMenu(scene, item));
}

CDecorItemMenu::CDecorItemMenu(const ZQ::THolder<ZQ::IScene>& scene, const CDecorItemHolder& item)
    : m_item(item), m_scene(scene) {
  if (m_item) m_itemRect = m_item->GetBoundingRect();
  m_rotateButton = MakeButton(kRotatePath, &CDecorItemMenu::OnRotateClick);
  m_deleteButton = MakeButton(kDeletePath, &CDecorItemMenu::OnDeleteClick);
  // Has to follow both MakeButton calls, since it switches the buttons. It also clears m_active,
  // which starts as true, so Update does nothing until ShowFor.
  SetShown(false);
}

CDecorItemMenu::~CDecorItemMenu() {
  m_rotateButton->Destroy();
  m_deleteButton->Destroy();
}

CCustomButtonHolder CDecorItemMenu::MakeButton(
    const char* path,
    void (CDecorItemMenu::*onClick)(ZQ::CControlHolder, const ZQ::TPoint<int>&, int)) {
  // Without a scene the button is still created, only with no visual. The other methods use both
  // buttons unchecked and test just the visual.
  const ZQ::IAnimationPtr visual = m_scene ? m_scene->CreateAnimation(path) : ZQ::IAnimationPtr();
  const CCustomButtonHolder button = CCustomButton::Create(visual, true);
  // A new button has no state until it is switched.
  button->SetEnabled(false);
  button->SetEnabled(true);
  ZQ::AddDelegate(button->GetClickEvent(), ZQ::CreateDelegate(this, onClick));
  if (visual) visual->SetLayer(kButtonLayer);
  return button;
}

// The two exclusions win over the floor test: a floor item of kind 0 still does not turn.
bool CDecorItemMenu::IsTurnable(const CDecorItem& item) const {
  if (item.GetLibrary().placementType == kWallItem || item.GetKind() == kStandingKind) return false;
  return item.IsFloorItem();
}

void CDecorItemMenu::SetShown(bool shown) {
  // Reads m_rotatable as last worked out, so the caller sets that first. With it false,
  // SetShown(true) shows the delete button alone.
  SetButtonShown(m_rotateButton, m_rotatable && shown);
  SetButtonShown(m_deleteButton, shown);
  m_shown = shown;
  m_active = shown;
}

void CDecorItemMenu::ShowFor(const CDecorItemHolder& item) {
  // Update highlights the item each frame, so the old one must be reset before its holder is
  // replaced.
  if (m_item) m_item->SetNormal();
  m_item = item;
  // Returns before SetShown, so an empty holder leaves the buttons and the shown flag as they
  // were.
  if (!m_item) return;
  m_rotatable = IsTurnable(*m_item);
  SetShown(true);
  m_itemRect = m_item->GetBoundingRect();
  Layout(m_item);
}

// With an empty holder the last known rectangle stays in use.
void CDecorItemMenu::Layout(const CDecorItemHolder& item) {
  m_item = item;
  if (m_item) m_itemRect = m_item->GetBoundingRect();
  const ZQ::CRect deleteRect = VisualRect(m_deleteButton);
  const ZQ::CRect rotateRect = VisualRect(m_rotateButton);
  const int deleteWidth = deleteRect.right - deleteRect.left;
  const int deleteHeight = deleteRect.bottom - deleteRect.top;
  const int rotateWidth = rotateRect.right - rotateRect.left;
  // This x is the border between the buttons: delete starts at it, rotate ends at it. With an item
  // edge at 500 and both buttons 40 wide, delete goes to 500 and rotate to 460. On a screen 520
  // wide, 540 would not fit, so they go to 460 and 420.
  int right = m_itemRect.right;
  int top = m_itemRect.top;
  // The delete button stays on the screen.
  if (right + deleteWidth > ZQ::HGENS::GetGameProperties()->ScreenWidth) right -= deleteWidth;
  if (top - deleteHeight < 0) top += deleteHeight;
  if (const ZQ::IAnimationPtr visual = m_rotateButton->GetVisual()) {
    visual->SetPosition(
        ZQ::TPoint<float>(static_cast<float>(right - rotateWidth), static_cast<float>(top)));
  }
  if (const ZQ::IAnimationPtr visual = m_deleteButton->GetVisual()) {
    visual->SetPosition(ZQ::TPoint<float>(static_cast<float>(right), static_cast<float>(top)));
  }
}

bool CDecorItemMenu::Update(const float& dt) {
  // A hidden menu leaves before the keyset is read, so it does not use up a right click.
  if (!m_active) return false;
  if (m_item) {
    m_rotatable = IsTurnable(*m_item);
    Layout(m_item);
    m_item->SetHighlighted();
  }
  m_rotateButton->Update(dt);
  m_deleteButton->Update(dt);
  // The press is cleared even when the item cannot turn, so it is used up either way.
  const bool rightClick = ZQ::HGENS::GetKeyset()->ReadAndClear(GK_RBUTTON);
  if (rightClick && m_rotatable && m_item) {
    const CDecorItemHolder item = m_item;  // the handlers may detach the menu
    ZQ::InvokeValueDelegates<const CDecorItemHolder&>(m_rotateEvent, item);
  }
  // Only a shown button keeps the pointer from the field.
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  // Tested after the events, so a menu hidden by a handler no longer claims the pointer.
  const auto over = [&](const CCustomButtonHolder& button) {
    if (!button->IsVisible()) return false;
    const ZQ::CRect r = VisualRect(button);
    return r.left <= mouse->x && mouse->x <= r.right && r.top <= mouse->y && mouse->y <= r.bottom;
  };
  return over(m_rotateButton) || over(m_deleteButton);
}

// Unlike deleting, turning leaves the menu open with its item attached.
void CDecorItemMenu::OnRotateClick(ZQ::CControlHolder, const ZQ::TPoint<int>&, int) {
  const CDecorItemHolder item = m_item;
  ZQ::InvokeValueDelegates<const CDecorItemHolder&>(m_rotateEvent, item);
}

void CDecorItemMenu::OnDeleteClick(ZQ::CControlHolder, const ZQ::TPoint<int>&, int) {
  // The field's handler detaches the menu; the copy keeps the item alive.
  const CDecorItemHolder item = m_item;
  ZQ::InvokeValueDelegates<const CDecorItemHolder&>(m_deleteEvent, item);
  // Comes after the event, so listeners can still get the item from the menu. The menu then lets
  // go of it even if no listener detached it.
  m_item.Reset();
  SetShown(false);
}
