/*
 * Implements a check box that flips on a click and a group that keeps a single selection among
 * such boxes. The group creates its boxes in Init and listens to their click events; a box toggles
 * itself first, and the group then corrects the boxes around it. Changes made by the group go
 * through SetChecked, which fires check-changed but no click, so they do not come back to
 * OnItemClick. The link between a box and its place in the group is the box's m_tag.
 */
#include "framework/services/controls/check_box_control.h"

namespace ZQ::HGENS {

CCheckBoxControl::~CCheckBoxControl() { m_checkChangedEvent.Clear(); }

void CCheckBoxControl::OnOver(CControlHolder control) {
  // Sets m_hovered, which UpdateLook reads, so the order matters.
  CBaseControl::OnOver(control);
  UpdateLook();
}

void CCheckBoxControl::OnLeave(CControlHolder control) {
  CBaseControl::OnLeave(control);
  UpdateLook();
}

void CCheckBoxControl::OnDown(CControlHolder control, const TPoint<int>& point, int buttons) {
  CBaseControl::OnDown(control, point, buttons);
}

void CCheckBoxControl::OnClick(CControlHolder control, const TPoint<int>& point, int buttons) {
  // Flipped before any handler runs: check-changed and click handlers, the radio group's among
  // them, see the new value.
  m_checked = !m_checked;
  UpdateLook();
  OnCheckChanged(control);
  CBaseControl::OnClick(control, point, buttons);
}

void CCheckBoxControl::UpdateLook() {
  if (!m_visual) return;
  // Disabled wins over hovered. An enabled, hovered, checked box plays "_over_checked"; the same
  // box disabled plays "_disabled_checked".
  std::string part = !m_enabled ? "_disabled_" : m_hovered ? "_over_" : "_";
  part += m_checked ? "checked" : "unchecked";
  m_visual->Play(part.c_str(), 0, false);
}

void CCheckBoxControl::OnCheckChanged(CControlHolder control) {
  InvokeHolderDelegates(m_checkChangedEvent, control);
}

void CCheckBoxControl::SetChecked(bool checked) {
  if (checked == m_checked) return;
  m_checked = checked;
  UpdateLook();
  OnCheckChanged(Self());
}

CRadioGroupControl::~CRadioGroupControl() {
  m_selectionChangedEvent.Clear();
  // The items may outlive the group in the screen's control list.
  for (const auto& item : m_items) {
    // The delegate is built from the same object and method as the one added in Init. Left in
    // place, it would call a destroyed group on the next click.
    RemoveDelegate(item->GetClickEvent(), CreateDelegate(this, &CRadioGroupControl::OnItemClick));
  }
  m_items.clear();
}

void CRadioGroupControl::Init(const std::string& name, CScreenHolder screen) {
  CBaseControl::Init(name, screen);
  const IAnimationPtr layout = screen ? screen->GetAnimation() : IAnimationPtr();
  if (!layout) {
    m_selected = -1;
    return;
  }
  m_hitRect = CRect();
  // Numbers start at 1 and the first gap ends the search: with drawables for 1, 2 and 4, two items
  // are made.
  for (int n = 1;; ++n) {
    const std::string itemName = name + "_radio_" + std::to_string(n);
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> container(
        layout->FindObject("_item_" + itemName));
    if (!container) break;
    const CControlHolder created = screen->CreateCheckBox(itemName, false);
    const THolder<CCheckBoxControl> item(dynamic_cast<CCheckBoxControl*>(created.Get()));
    if (!item) break;
    // The tag is the item's index in m_items, so the first item, n = 1, gets 0. This relies on
    // m_items being empty when Init starts.
    item->m_tag = n - 1;
    item->GetClickEvent().Add(CreateDelegate(this, &CRadioGroupControl::OnItemClick));
    CRect merged;
    MergeRect(m_hitRect, item->m_hitRect, merged);
    m_hitRect = merged;
    m_items.push_back(item);
  }
  m_selected = -1;
}

CCheckBoxControl* CRadioGroupControl::ItemAt(int index) const {
  // Covers -1 as well, so callers can pass m_selected without checking for "nothing selected".
  if (index < 0 || index >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<size_t>(index)].Get();
}

void CRadioGroupControl::OnItemClick(CControlHolder control, const TPoint<int>& point,
                                     int buttons) {
  (void)point;
  (void)buttons;
  if (!control) return;
  const int index = control->m_tag;
  if (index == m_selected) {
    CCheckBoxControl* item = ItemAt(index);
    // The click has just unchecked the selected item, so it is checked again; the selection is
    // unchanged and its event does not fire.
    if (item && !item->IsChecked()) item->SetChecked(true);
    return;
  }
  // The clicked item has toggled itself already, so only the old one is changed here. With item 0
  // selected, a click on item 2 unchecks 0 and makes m_selected 2.
  CCheckBoxControl* old = ItemAt(m_selected);
  if (old && old->IsChecked()) old->SetChecked(false);
  m_selected = index;
  OnSelectionChanged(Self());
}

void CRadioGroupControl::SetSelectedIndex(int index) {
  if (index == m_selected) return;
  // With three items, 3 is ignored, while -1 passes and only unchecks the old item.
  if (index != -1 && !ItemAt(index)) return;
  CCheckBoxControl* old = ItemAt(m_selected);
  if (old && old->IsChecked()) old->SetChecked(false);
  CCheckBoxControl* item = ItemAt(index);
  if (item && !item->IsChecked()) item->SetChecked(true);
  // Stored after both boxes have changed, so their check-changed handlers still read the old
  // index, and before the selection event, whose handlers read the new one.
  m_selected = index;
  OnSelectionChanged(Self());
}

void CRadioGroupControl::OnVisibleChanged(CControlHolder control) {
  // Iterates over a copy, because the items' handlers run inside the loop and could change
  // m_items.
  const auto items = m_items;
  for (const auto& item : items) item->SetVisible(m_visible);
  CBaseControl::OnVisibleChanged(control);
}

void CRadioGroupControl::OnEnabledChanged(CControlHolder control) {
  const auto items = m_items;
  // The items switch, and fire their own events, before the group's handlers run. An item already
  // in the wanted state is left alone.
  for (const auto& item : items) item->SetEnabled(m_enabled);
  CBaseControl::OnEnabledChanged(control);
}

void CRadioGroupControl::UpdateHitRect() {
  // Starts from an empty rectangle; merging into the old one could only widen it, even after items
  // have moved.
  m_hitRect = CRect();
  for (const auto& item : m_items) {
    item->UpdateHitRect();
    CRect merged;
    MergeRect(m_hitRect, item->m_hitRect, merged);
    m_hitRect = merged;
  }
}

void CRadioGroupControl::OnSelectionChanged(CControlHolder control) {
  InvokeHolderDelegates(m_selectionChangedEvent, control);
}

}  // namespace ZQ::HGENS
