// The check box: a button with a checked flag that a click toggles, shown
// by the parts "_" / "_over_" / "_disabled_" followed by "checked" or
// "unchecked". The radio group: no visual of its own; it creates one check
// box per "_item_" + name + "_radio_" + n drawable of the layout and keeps
// at most one of them checked.
#pragma once

#include <string>
#include <vector>

#include "framework/services/controls/button_control.h"

namespace ZQ::HGENS {

class CCheckBoxControl : public CButtonControl {
 public:
  CCheckBoxControl() = default;
  ~CCheckBoxControl() override;

  // The base events only: no "_over" part and no over-event suppression.
  void OnOver(CControlHolder control) override;
  void OnLeave(CControlHolder control) override;
  void OnDown(CControlHolder control, const TPoint<int>& point, int buttons) override;
  // Toggles, shows it, fires check-changed, then the click event.
  void OnClick(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void UpdateLook() override;
  virtual void OnCheckChanged(CControlHolder control);

  // A change is shown and notified; an equal value does nothing.
  void SetChecked(bool checked);
  bool IsChecked() const { return m_checked; }
  CControlEvent& GetCheckChangedEvent() { return m_checkChangedEvent; }

 protected:
  bool m_checked = true;
  CControlEvent m_checkChangedEvent;
};

class CRadioGroupControl : public CBaseControl {
 public:
  CRadioGroupControl() = default;
  ~CRadioGroupControl() override;

  void Init(const std::string& name, CScreenHolder screen) override;
  void OnVisibleChanged(CControlHolder control) override;
  void OnEnabledChanged(CControlHolder control) override;
  // The union of the items' rectangles, each updated first.
  void UpdateHitRect() override;
  virtual void OnSelectionChanged(CControlHolder control);

  // -1 unchecks the selected item; an index that is no item's is ignored.
  void SetSelectedIndex(int index);
  int GetSelectedIndex() const { return m_selected; }
  const std::vector<THolder<CCheckBoxControl>>& GetItems() const { return m_items; }
  CControlEvent& GetSelectionChangedEvent() { return m_selectionChangedEvent; }

 private:
  void OnItemClick(CControlHolder control, const TPoint<int>& point, int buttons);
  CCheckBoxControl* ItemAt(int index) const;

  std::vector<THolder<CCheckBoxControl>> m_items;
  int m_selected = -1;
  CControlEvent m_selectionChangedEvent;
};

}  // namespace ZQ::HGENS
