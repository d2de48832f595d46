// The list box: wide-string items shown numbered in the visual's rows
// "_text_1", "_text_2", ..., one selected item, and an optional vertical
// scroll slider name + "_slider" created through the screen.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/services/controls/slider_control.h"

namespace ZQ::HGENS {

class CListBoxControl : public CButtonControl {
 public:
  CListBoxControl() = default;
  ~CListBoxControl() override;

  void Init(const std::string& name, CScreenHolder screen) override;
  void OnOver(CControlHolder control) override;
  void OnLeave(CControlHolder control) override;
  void OnDown(CControlHolder control, const TPoint<int>& point, int buttons) override;
  // Selects the clicked row's item, then the click event.
  void OnClick(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void OnVisibleChanged(CControlHolder control) override;
  void OnEnabledChanged(CControlHolder control) override;
  // The button's rectangle, then the row height from it.
  void UpdateHitRect() override;
  // "_enabled" when enabled, "_disabled" when not.
  void UpdateLook() override;
  virtual void OnSelectionChanged(CControlHolder control);
  // The slider's value-changed handler.
  virtual void OnScroll(CControlHolder control);
  virtual void OnItemsChanged(CControlHolder control);

  void AddItem(const std::u16string& text);
  // Ignored outside the items.
  void RemoveItem(int index);
  void Clear();
  // Ignored unless it names another item.
  void SetSelectedIndex(int index);
  // Null when the selection is no item's.
  const char16_t* GetSelectedText() const;
  int IndexOf(const std::u16string& text) const;
  // The first item index the slider's value stands for.
  int GetScrollIndex() const;
  void SetScrollEnabled(bool enabled, CScreenHolder screen);

  int GetSelectedIndex() const { return m_selected; }
  int GetFirstVisible() const { return m_firstVisible; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const IAnimationPtr& GetRow(int row) const { return m_rows.at(static_cast<size_t>(row)); }
  const std::deque<std::u16string>& GetItems() const { return m_items; }
  const THolder<CSliderControl>& GetSlider() const { return m_slider; }
  CControlEvent& GetSelectionChangedEvent() { return m_selectionChangedEvent; }
  CControlEvent& GetScrollEvent() { return m_scrollEvent; }
  CControlEvent& GetItemsChangedEvent() { return m_itemsChangedEvent; }

  // New items go to the front while set.
  bool m_prepend = false;

 private:
  int ItemCount() const { return static_cast<int>(m_items.size()); }
  void ShowRows(int first);
  void SelectRow(int index);
  int SliderValueFor(int first) const;
  void SyncSlider();
  void ShowOrHideSlider();
  void DropSlider();

  THolder<CSliderControl> m_slider;
  int m_firstVisible = 0;
  std::deque<std::u16string> m_items;
  std::vector<IAnimationPtr> m_rows;
  int m_rowHeight = 0;
  int m_selected = 0;
  CControlEvent m_selectionChangedEvent;
  CControlEvent m_scrollEvent;
  CControlEvent m_itemsChangedEvent;
  bool m_syncing = false;
  int m_selectedRow = 0;
};

}  // namespace ZQ::HGENS
