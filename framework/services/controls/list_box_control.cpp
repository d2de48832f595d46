/*
 * Shows a window of a longer item list in a fixed set of row animations and keeps it in step with
 * an optional slider. The first visible item ties the parts together: ShowRows fills the rows from
 * it, SelectRow derives the highlighted row from it, and the slider's value is a percentage of its
 * possible range. Scrolling goes from the slider through OnScroll to the rows, and paging by
 * selection goes back through SyncSlider. The first visible item has to be updated before
 * SelectRow runs, or the highlight lands on the wrong row.
 */
#include "framework/services/controls/list_box_control.h"

#include <algorithm>

namespace ZQ::HGENS {

namespace {

// The item number as "%2d. ": right-aligned in two places.
std::u16string RowPrefix(int number) {
  // Gives " 7. " for 7, "12. " for 12 and "100. " for 100, which is not cut. The characters are
  // plain ASCII, so they can be widened one by one.
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), ' ');
  digits += ". ";
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

CListBoxControl::~CListBoxControl() {
  m_selectionChangedEvent.Clear();
  m_scrollEvent.Clear();
  m_itemsChangedEvent.Clear();
  m_rows.clear();
  m_items.clear();
  DropSlider();
}

void CListBoxControl::DropSlider() {
  if (!m_slider) return;
  // The slider also belongs to the screen and can outlive this list, so the handler bound to this
  // object is taken off before the holder lets go.
  RemoveDelegate(m_slider->GetValueChangedEvent(),
                 CreateDelegate(this, &CListBoxControl::OnScroll));
  m_slider.Reset();
}

void CListBoxControl::Init(const std::string& name, CScreenHolder screen) {
  CButtonControl::Init(name, screen);
  m_rows.clear();
  for (int n = 1; m_visual; ++n) {
    const IAnimationPtr row = FindHostedAnimation(m_visual, "_text_" + std::to_string(n));
    // Rows are numbered without gaps: the first missing number ends the search, and later rows are
    // not used.
    if (!row) break;
    row->Play("_unselected", 0, false);
    row->SetVisible(false);
    m_rows.push_back(row);
  }
  m_firstVisible = 0;
  m_selected = 0;
  m_selectedRow = 0;
  if (!m_rows.empty()) m_rows[0]->Play("_selected", 0, false);
}

void CListBoxControl::ShowRows(int first) {
  for (int r = 0; r < GetRowCount(); ++r) {
    const IAnimationPtr& row = m_rows[static_cast<size_t>(r)];
    const int item = first + r;
    if (item >= 0 && item < ItemCount()) {
      // Items count from 0 but are numbered from 1 on screen.
      row->SetObjectText("_text", RowPrefix(item + 1) + m_items[static_cast<size_t>(item)]);
      row->SetVisible(true);
    } else {
      row->SetVisible(false);
    }
  }
}

void CListBoxControl::SelectRow(int index) {
  // Either row can be off the page, because scrolling leaves the selected item behind. The row
  // number is stored even then, and both ranges are checked before a row is touched.
  if (m_selectedRow >= 0 && m_selectedRow < GetRowCount()) {
    m_rows[static_cast<size_t>(m_selectedRow)]->Play("_unselected", 0, false);
  }
  m_selected = index;
  const int row = index - m_firstVisible;
  if (row >= 0 && row < GetRowCount())
    m_rows[static_cast<size_t>(row)]->Play("_selected", 0, false);
  m_selectedRow = row;
}

int CListBoxControl::SliderValueFor(int first) const {
  const int spare = ItemCount() - GetRowCount();
  // With 25 items in 10 rows, 15 positions are spare, so first item 5 gives 500 / 15 = 33. When
  // everything fits there is nothing to divide by and the value is 0.
  return spare > 0 ? first * 100 / spare : 0;
}

int CListBoxControl::GetScrollIndex() const {
  if (!m_slider || !m_slider->IsVisible() || m_items.empty()) return 0;
  const int spare = ItemCount() - GetRowCount();
  // The inverse of SliderValueFor, rounded down: with 15 spare, value 33 gives 4.95 and so item 4,
  // not the 5 it came from.
  const int index = static_cast<int>(spare * m_slider->GetValue() / 100.0);
  return index < 0 ? 0 : index;
}

void CListBoxControl::SyncSlider() {
  if (!m_slider) return;
  // SetValue can call OnScroll before it returns. The flag makes OnScroll ignore that call;
  // without it the rounding in GetScrollIndex could pull the page back by one item.
  m_syncing = true;
  m_slider->SetValue(SliderValueFor(m_firstVisible), false);
  m_syncing = false;
}

void CListBoxControl::ShowOrHideSlider() {
  if (!m_slider) return;
  if (m_visible && ItemCount() > GetRowCount()) {
    m_slider->SetVisible(true);
    SyncSlider();
  } else {
    m_slider->SetVisible(false);
  }
}

void CListBoxControl::SetScrollEnabled(bool enabled, CScreenHolder screen) {
  // Asking for the state already held does nothing, and neither does enabling without a screen.
  if (enabled && !m_slider && screen) {
    const int value = SliderValueFor(m_firstVisible);
    const CControlHolder created = screen->CreateSlider(m_name + "_slider", value, 0, 100, false);
    // If the created control is not a slider the cast gives null, and the list carries on without
    // scrolling.
    m_slider = THolder<CSliderControl>(dynamic_cast<CSliderControl*>(created.Get()));
    if (!m_slider) return;
    m_slider->GetValueChangedEvent().Add(CreateDelegate(this, &CListBoxControl::OnScroll));
    ShowOrHideSlider();
  } else if (!enabled && m_slider) {
    m_slider->Destroy();
    DropSlider();
  }
}

void CListBoxControl::AddItem(const std::u16string& text) {
  if (m_prepend) {
    m_items.push_front(text);
  } else {
    m_items.push_back(text);
  }
  // Rows are redrawn while the end of the list is on the page. With 10 rows starting at item 0, an
  // appended 8th item is drawn at once, while an 11th lies below the page.
  if (ItemCount() <= m_firstVisible + GetRowCount()) {
    ShowRows(std::max(ItemCount() - GetRowCount(), 0));
  }
  ShowOrHideSlider();
  OnItemsChanged(Self());
}

void CListBoxControl::RemoveItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  m_items.erase(m_items.begin() + index);
  // Read after the erase, so the slider's percentage is applied to the shortened list. Without a
  // visible slider this is 0.
  m_firstVisible = GetScrollIndex();
  ShowRows(m_firstVisible);
  ShowOrHideSlider();
  // Removing the selected item selects the one before it. For item 0 the call gets -1 and is
  // ignored, so index 0 stays selected and no selection event is raised.
  if (index == m_selected) SetSelectedIndex(index - 1);
  OnItemsChanged(Self());
}

void CListBoxControl::Clear() {
  m_items.clear();
  m_firstVisible = 0;
  ShowRows(0);
  ShowOrHideSlider();
  // The highlight follows to item 0, so a refilled list shows the item
  // that is selected.
  SelectRow(0);
  OnItemsChanged(Self());
}

void CListBoxControl::OnItemsChanged(CControlHolder control) {
  InvokeHolderDelegates(m_itemsChangedEvent, control);
  // One step is meant as a share of the spare items: 14 items in 10 rows give 25. The floor of 1
  // prevents a division by zero when everything fits.
  if (m_slider) m_slider->m_step = 100 / std::max(1, ItemCount() - GetRowCount());
}

void CListBoxControl::SetSelectedIndex(int index) {
  if (index == m_selected || index < 0 || index >= ItemCount()) return;
  const int rows = GetRowCount();
  // Without rows there is no page to turn to.
  int page = m_firstVisible;
  if (rows > 0) {
    // Turns to the page holding the item, held back so the last page is full. With 25 items and 10
    // rows, index 23 gives 20, then 15, and the item is highlighted in row 8.
    page = index - index % rows;
    if (ItemCount() >= rows && page > ItemCount() - rows) page = ItemCount() - rows;
  }
  if (page != m_firstVisible) {
    m_firstVisible = page;
    ShowRows(page);
    SyncSlider();
  }
  SelectRow(index);
  OnSelectionChanged(Self());
}

const char16_t* CListBoxControl::GetSelectedText() const {
  if (m_selected < 0 || m_selected >= ItemCount()) return nullptr;
  return m_items[static_cast<size_t>(m_selected)].c_str();
}

int CListBoxControl::IndexOf(const std::u16string& text) const {
  const auto it = std::find(m_items.begin(), m_items.end(), text);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void CListBoxControl::OnClick(CControlHolder control, const TPoint<int>& point, int buttons) {
  // A rectangle lower than its row count has rows of no height: no row can
  // be told apart, so a click selects nothing.
  if (m_rowHeight > 0) {
    // With rows 10 high and first visible item 15, a click 37 below the top gives row 3 and item
    // 18.
    const int item = (point.y - m_hitRect.top) / m_rowHeight + m_firstVisible;
    if (item < ItemCount() && item != m_selected) {
      SelectRow(item);
      OnSelectionChanged(Self());
    }
  }
  CBaseControl::OnClick(control, point, buttons);
}

void CListBoxControl::OnScroll(CControlHolder control) {
  if (m_syncing) return;
  const int index = GetScrollIndex();
  // Small slider moves often name the same first item, and then neither the rows nor the scroll
  // event are touched.
  if (index == m_firstVisible) return;
  m_firstVisible = index;
  ShowRows(index);
  // The selected item is unchanged, but its row moved with the page, so the highlight is worked
  // out again.
  SelectRow(m_selected);
  InvokeHolderDelegates(m_scrollEvent, control);
}

void CListBoxControl::UpdateHitRect() {
  CButtonControl::UpdateHitRect();
  // Whole-number division, so a few pixels at the bottom can be left over after the last row.
  m_rowHeight = m_rows.empty() ? 0 : (m_hitRect.bottom - m_hitRect.top) / GetRowCount();
}

void CListBoxControl::OnVisibleChanged(CControlHolder control) {
  ShowOrHideSlider();
  CButtonControl::OnVisibleChanged(control);
}

void CListBoxControl::OnEnabledChanged(CControlHolder control) {
  if (m_slider) m_slider->SetEnabled(m_enabled);
  CButtonControl::OnEnabledChanged(control);
}

void CListBoxControl::OnOver(CControlHolder control) { CBaseControl::OnOver(control); }

void CListBoxControl::OnLeave(CControlHolder control) { CBaseControl::OnLeave(control); }

void CListBoxControl::OnDown(CControlHolder control, const TPoint<int>& point, int buttons) {
  CBaseControl::OnDown(control, point, buttons);
}

void CListBoxControl::UpdateLook() { PlayPart(m_enabled ? "_enabled" : "_disabled"); }

void CListBoxControl::OnSelectionChanged(CControlHolder control) {
  InvokeHolderDelegates(m_selectionChangedEvent, control);
}

}  // namespace ZQ::HGENS
