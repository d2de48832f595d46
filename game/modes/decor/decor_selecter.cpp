/*
 * Keeps a sliding row of items and their price buttons, and turns clicks on it into events or
 * movement. AddItem grows m_items and m_buttons together, so one index names an item, its button
 * and the index stored in that button. An item click goes out as the item-chosen event; an arrow
 * click starts a slide state and moves m_first. The states, run by UpdateState, then call back
 * into LayoutPage, PlaceItem and the visibility, opacity and enabling methods. m_first and
 * m_rowOrigin together say which page stands in view.
 */
#include "game/modes/decor/decor_selecter.h"

#include <algorithm>

#include "framework/core/format.h"
#include "framework/core/log.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/controls/button_control.h"
#include "game/core/data/object_library.h"
#include "game/modes/decor/decor_game_field.h"
#include "game/modes/decor/decor_selecter_states.h"

namespace {

// The arrows at 200 lie above the whole row: an item is at 100 + 22 = 122, its red sign at 123.
constexpr int kButtonLayer = 100;
constexpr int kArrowLayer = 200;
// Items lie above their buttons, a red sign one layer higher still.
constexpr int kItemAboveButtonLayer = 22;
// Where a new button waits, hidden, until the page is laid out.
constexpr float kParkedX = 300.0f;
constexpr float kParkedY = 400.0f;
// The larger side of an item in its slot, in pixels.
constexpr float kSlotFit = 50.0f;

constexpr char kPressSound[] = "02 Button click";
constexpr char kOverSound[] = "23 Mouse over";

void PlayOnce(const char* sound) {
  ZQ::HGENS::CGameSound::GetInstance()->Play(sound, 1, 0.0f, 0.0f, 0.0f, -1);
}

ZQ::TPoint<int> Truncated(const ZQ::TPoint<float>& point) {
  return ZQ::TPoint<int>(ZQ::TruncateToInt(point.x), ZQ::TruncateToInt(point.y));
}

// The position of the layout's point `name`; (0, 0), logged, without it.
ZQ::IAnimationPtr FindLayoutPoint(const ZQ::IAnimationPtr& layout, const char* name,
                                  ZQ::TPoint<int>& point) {
  // The point is written only when the name is found, so otherwise the caller's (0, 0) stays. The
  // hosted animation is returned too, since the constructor takes the slot width from its bounds.
  const ZQ::IAnimationPtr hosted = ZQ::HGENS::FindHostedAnimation(layout, name);
  if (hosted) {
    point = Truncated(hosted->GetPosition());
  } else {
    ZQ::HGENS::Log("Decoration carousel: the layout has no \"%s\"", name);
  }
  return hosted;
}

// The holder of a visual's button, for the handlers.
const CCustomButton* AsButton(const ZQ::CControlHolder& control) {
  return dynamic_cast<const CCustomButton*>(control.Get());
}

}  // namespace

ZQ::THolder<CDecorSelecter> CDecorSelecter::Create(const std::string& buttonPath,
                                                   const std::string& arrowPath,
                                                   const ZQ::IAnimationPtr& layout) {
  return ZQ::THolder<CDecorSelecter>(new CDecorSelecter(buttonPath, arrowPath, layout));
}

CDecorSelecter::CDecorSelecter(const std::string& buttonPath, const std::string& arrowPath,
                               const ZQ::IAnimationPtr& layout)
    : m_buttonPath(buttonPath), m_arrowPath(arrowPath) {
  FindLayoutPoint(layout, "_pt_next", m_nextPoint);
  FindLayoutPoint(layout, "_pt_prev", m_prevPoint);
  // Without the list point m_slotWidth stays 0 and the pitch shrinks to the gap of 5.
  if (const ZQ::IAnimationPtr list = FindLayoutPoint(layout, "_pt_list", m_rowOrigin)) {
    const ZQ::CRect bounds = list->GetBoundingRect();
    m_slotWidth = bounds.right - bounds.left;
  }
  SetState(CDecorSelecterStateHolder(new CDecorSelecterIdleState()));
}

CDecorSelecter::~CDecorSelecter() {
  m_state.Reset();
  for (const CCustomButtonHolder& button : m_buttons) button->Destroy();
  if (m_nextArrow) m_nextArrow->Destroy();
  if (m_prevArrow) m_prevArrow->Destroy();
}

// --- Items ---

CCustomButtonHolder CDecorSelecter::MakeButton(const ZQ::IAnimationPtr& visual) {
  const CCustomButtonHolder button = CCustomButton::Create(visual, true);
  ZQ::AddDelegate(button->GetDownEvent(), ZQ::CreateDelegate(this, &CDecorSelecter::OnButtonClick));
  ZQ::AddDelegate(button->GetOverEvent(), ZQ::CreateDelegate(this, &CDecorSelecter::OnMouseOver));
  button->SetEnabled(false);
  return button;
}

void CDecorSelecter::AddItem(const CDecorItemHolder& item) {
  if (!item) return;
  const ZQ::IAnimationPtr& animation = item->GetAnimation();
  // An item without an animation still gets a button, made in the scene the item itself gives.
  // With no scene either, the visual stays empty and the item is left out.
  const ZQ::THolder<ZQ::IScene> scene = animation ? animation->GetScene() : item->GetItemScene();
  const ZQ::IAnimationPtr visual =
      scene ? scene->CreateAnimation(m_buttonPath) : ZQ::IAnimationPtr();
  if (!visual) {
    ZQ::HGENS::Log("Decoration carousel: no button \"%s\" for \"%s\"", m_buttonPath.c_str(),
                   item->GetName().c_str());
    // Leaving before both pushes keeps m_items and m_buttons equally long, which LayoutPage,
    // PlaceItem and OnItemClick rely on.
    return;
  }
  visual->SetLayer(kButtonLayer);
  visual->SetVisible(false);
  visual->SetPositionXY(kParkedX, kParkedY);
  visual->Update(0.0f);

  item->SetVisible(false);
  if (animation) item->FitToSize(kSlotFit);
  item->SetLayer(visual->GetLayer() + kItemAboveButtonLayer);
  m_items.push_back(item);

  const CCustomButtonHolder button = MakeButton(visual);
  ZQ::AddDelegate(button->GetClickEvent(), ZQ::CreateDelegate(this, &CDecorSelecter::OnItemClick));
  // The size before the push is the button's own place: the third one gets index 2, which
  // OnItemClick looks up in m_items.
  button->SetIndex(static_cast<int>(m_buttons.size()));
  m_buttons.push_back(button);

  // The price as a stream writes a float: six significant digits.
  const double price = item->GetLibrary().price;
  // %g drops trailing zeros, so 250 shows as $250 and 12.5 as $12.5; from a million up it switches
  // to an exponent, $1e+06.
  visual->SetObjectText("_text", ZQ::HGENS::FormatString(u"$%g", price));

  // Tested after the push and true only once, as m_buttons never shrinks: both arrows are made in
  // the scene of the first accepted item.
  if (m_buttons.size() == 1) MakeArrows(scene);
}

void CDecorSelecter::MakeArrows(const ZQ::THolder<ZQ::IScene>& scene) {
  const auto make =
      [&](const ZQ::TPoint<int>& at, float scaleX,
          void (CDecorSelecter::*onClick)(ZQ::CControlHolder, const ZQ::TPoint<int>&, int)) {
        const ZQ::IAnimationPtr visual = scene->CreateAnimation(m_arrowPath);
        if (!visual) {
          ZQ::HGENS::Log("Decoration carousel: no arrow \"%s\"", m_arrowPath.c_str());
          // The arrow's member then stays empty, which is why the methods using the arrows test
          // each holder first.
          return CCustomButtonHolder();
        }
        visual->SetLayer(kArrowLayer);
        visual->SetVisible(false);
        visual->SetPositionXY(static_cast<float>(at.x), static_cast<float>(at.y));
        visual->SetScale(scaleX, 1.0f);
        visual->Update(0.0f);
        const CCustomButtonHolder arrow = MakeButton(visual);
        ZQ::AddDelegate(arrow->GetClickEvent(), ZQ::CreateDelegate(this, onClick));
        return arrow;
      };
  m_nextArrow = make(m_nextPoint, 1.0f, &CDecorSelecter::OnNextClick);
  // The previous arrow is the next one mirrored.
  m_prevArrow = make(m_prevPoint, -1.0f, &CDecorSelecter::OnPrevClick);
}

// --- States ---

void CDecorSelecter::Open() {
  SetState(CDecorSelecterStateHolder(new CDecorSelecterOpenState()));
  m_open = true;
}

void CDecorSelecter::Close() {
  SetState(CDecorSelecterStateHolder(new CDecorSelecterCloseState()));
  m_open = false;
}

bool CDecorSelecter::SetState(const CDecorSelecterStateHolder& state) {
  return ZQ::SwitchState(this, m_state, state);
}

void CDecorSelecter::UpdateState(const float& dt) {
  const CDecorSelecterStateHolder running = m_state;
  if (running) running->Update(dt);
}

void CDecorSelecter::UpdateItems(const float& dt) {
  for (const CDecorItemHolder& item : m_items) item->Update(dt);
}

void CDecorSelecter::UpdateAffordability(const CDecorGameField& field) {
  for (const CDecorItemHolder& item : m_items) {
    if (field.CanAfford(item)) {
      item->SetNormal();
    } else {
      item->SetDimmed();
    }
  }
}

void CDecorSelecter::UpdateButtons(const float& dt) {
  // A click may close the carousel meanwhile; the buttons stay.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const CCustomButtonHolder button = m_buttons[i];
    button->Update(dt);
  }
}

void CDecorSelecter::EnableArrows() {
  // With 9 buttons m_first runs from 0 to 2: at 0 only the next arrow is enabled, at 1 both, at 2
  // only the previous one, because 2 + 7 = 9.
  if (m_prevArrow) m_prevArrow->SetEnabled(m_first != 0);
  if (m_nextArrow) m_nextArrow->SetEnabled(m_first + kPageSize != GetButtonCount());
}

// --- Page ---

int CDecorSelecter::GetButtonY(int index) const {
  const ZQ::IAnimationPtr visual = m_buttons[static_cast<std::size_t>(index)]->GetVisual();
  return ZQ::TruncateToInt(visual->GetPosition().y);
}

void CDecorSelecter::SetItemsEnabled(int from, bool enable, int to) {
  // Both ends are cut to existing buttons: of 9 buttons, 2 to 12 becomes 2 to 8. Without buttons
  // the last index is -1 and the loop does nothing.
  to = std::min(to, GetButtonCount() - 1);
  for (int i = std::max(from, 0); i <= to; ++i) {
    m_buttons[static_cast<std::size_t>(i)]->SetEnabled(enable);
  }
}

void CDecorSelecter::EnableVisibleItems() {
  for (int i = 0; i < GetButtonCount(); ++i) {
    // Each button is set one way or the other, so one that a slide enabled beyond the page goes
    // off again.
    m_buttons[static_cast<std::size_t>(i)]->SetEnabled(m_first <= i && i < m_first + kPageSize);
  }
}

void CDecorSelecter::SetItemsVisible(bool show) {
  for (const CCustomButtonHolder& button : m_buttons) {
    button->GetVisual()->SetVisible(show);
    // Switched off and on again, so the button enters its state anew.
    button->SetEnabled(!show);
    // Buttons outside the page are enabled here too, so the Open state calls EnableVisibleItems
    // afterwards.
    button->SetEnabled(show);
  }
  for (const CDecorItemHolder& item : m_items) {
    if (item->GetAnimation()) item->GetAnimation()->SetVisible(show);
  }
  // A carousel of one page needs no arrows.
  const bool arrows = show && GetButtonCount() > kPageSize;
  for (const CCustomButtonHolder* arrow : {&m_nextArrow, &m_prevArrow}) {
    if (*arrow) (*arrow)->GetVisual()->SetVisible(arrows);
  }
}

void CDecorSelecter::SetItemsOpacity(const float& opacity) {
  const float o = opacity;
  for (const CCustomButtonHolder& button : m_buttons) button->GetVisual()->SetOpacity(o);
  for (const CDecorItemHolder& item : m_items) {
    // A dimmed item keeps its own opacity.
    if (item->GetAnimation() && item->GetDisplayState() != CDecorItem::DisplayDimmed) {
      item->GetAnimation()->SetOpacity(o);
    }
  }
  for (const CCustomButtonHolder* arrow : {&m_nextArrow, &m_prevArrow}) {
    if (*arrow) (*arrow)->GetVisual()->SetOpacity(o);
  }
}

// Every button returns to the row's height, which undoes heights set by PlaceItem; the Open state
// therefore lowers its items only after this call.
void CDecorSelecter::LayoutPage() {
  const int count = GetButtonCount();
  if (count == 0) return;
  // Fewer items than a page stand centred between the arrows.
  int x = count < kPageSize ? (m_nextPoint.x + m_prevPoint.x) / 2 - ((count - 1) * GetPitch()) / 2
                            : m_rowOrigin.x;
  // x belongs to button 0, not to button m_first: each slide moves m_rowOrigin by one pitch, which
  // brings the page's first button to the place the layout gave. Centred example: arrows at 100
  // and 700, 3 items and a pitch of 65 give 400 - 130 / 2 = 335, then 400 and 465.
  for (int i = 0; i < count; ++i) {
    const float fx = static_cast<float>(x);
    m_buttons[static_cast<std::size_t>(i)]->GetVisual()->SetPosition(
        ZQ::TPoint<float>(fx, static_cast<float>(m_rowOrigin.y)));
    PlaceItemAt(m_items[static_cast<std::size_t>(i)],
                ZQ::TPoint<int>(x, m_rowOrigin.y - kItemAboveButton));
    x += GetPitch();
  }
}

void CDecorSelecter::PlaceItem(int index, int y) {
  const ZQ::IAnimationPtr visual = m_buttons[static_cast<std::size_t>(index)]->GetVisual();
  const float x = visual->GetPosition().x;
  visual->SetPositionXY(x, static_cast<float>(y));
  PlaceItemAt(m_items[static_cast<std::size_t>(index)],
              ZQ::TPoint<int>(ZQ::TruncateToInt(x), y - kItemAboveButton));
}

void CDecorSelecter::PlaceItemAt(const CDecorItemHolder& item, const ZQ::TPoint<int>& point) {
  // Placed at (0, 0) and updated first, so that the transform read below is the drawable's offset
  // within the item. With an offset of (12, -3) and the point (335, 496) the item ends at (323,
  // 499).
  item->SetPosition(0, 0);
  item->Update(0.0f);
  ZQ::TPoint<int> origin;
  if (const ZQ::IAnimationPtr& animation = item->GetAnimation()) {
    const ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer> first(
        animation->GetObject(0));
    if (first) origin = Truncated(first->GetHostTransform().position);
  }
  // Without an animation or a fitting object 0 the origin is still (0, 0), and the item's own
  // position lands on the point.
  item->SetPosition(point.x - origin.x, point.y - origin.y);
}

// --- Handlers ---

void CDecorSelecter::OnItemClick(ZQ::CControlHolder control, const ZQ::TPoint<int>&, int) {
  const CCustomButton* button = AsButton(control);
  if (!button) return;
  const int index = button->GetIndex();
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  ZQ::InvokeHolderDelegates(m_itemChosenEvent, m_items[static_cast<std::size_t>(index)]);
}

void CDecorSelecter::OnNextClick(ZQ::CControlHolder, const ZQ::TPoint<int>&, int) {
  // EnableArrows runs only in Idle, so an arrow may still take a click during a slide; this test
  // keeps m_first in range. With 9 buttons it stops at 2, with 7 or fewer it stays at 0.
  if (m_first >= GetButtonCount() - kPageSize) return;
  // Entered before m_first moves, because the state's Enter finds the incoming item by counting
  // from the old page.
  SetState(CDecorSelecterStateHolder(new CDecorSelecterMovePrevState()));
  ++m_first;
}

void CDecorSelecter::OnPrevClick(ZQ::CControlHolder, const ZQ::TPoint<int>&, int) {
  if (m_first <= 0) return;
  SetState(CDecorSelecterStateHolder(new CDecorSelecterMoveNextState()));
  --m_first;
}

void CDecorSelecter::OnButtonClick(ZQ::CControlHolder, const ZQ::TPoint<int>&, int) {
  PlayOnce(kPressSound);
}

void CDecorSelecter::OnMouseOver(ZQ::CControlHolder) { PlayOnce(kOverSound); }

// --- Catalogue ---

int GetCatalogueCategory(const std::string& stageKey, const CDecorItem& item) {
  // Its creation has logged an item without a record.
  if (!item.HasLibRecord()) return -1;
  const int category = item.GetLibrary().valueA;
  // Accepts 0 to 4; a category of 5 or -2 is logged and gives -1.
  if (category >= 0 && category < CDecorSelecter::kCategoryCount) return category;
  ZQ::HGENS::Log("Decoration level \"%s\": \"%s\" has category %d", stageKey.c_str(),
                 item.GetName().c_str(), category);
  return -1;
}
