// The item carousel of the decoration screen: one row of the buyable items
// of one category, seven at a time, with a previous and a next arrow. Each
// item stands 4 pixels above a button showing its price; a click on the
// button fires the item-chosen event with the item.
//
// A small state machine runs it (decor_selecter_states.h): Idle, Open (the
// items rise into the row one after another, fading in the first time),
// Close (they sink away), MovePrev and MoveNext (the row slides by one
// pitch, slot width + 5 pixels). The screen calls each frame, in order:
// UpdateAffordability, the arrows' Update, UpdateState, UpdateItems.
//
// The layout gives the row ("_pt_list", whose width is the slot width) and
// the arrows' places ("_pt_prev", "_pt_next"), each the position of the
// drawable's hosted animation 0. A carousel without items has no arrows.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/controls/base_state.h"
#include "game/core/play/custom_button.h"
#include "game/modes/decor/decor_item.h"

class CDecorGameField;
class CDecorSelecter;
using CDecorSelecterState = ZQ::CBaseState<CDecorSelecter>;
using CDecorSelecterStateHolder = ZQ::THolder<CDecorSelecterState>;

class CDecorSelecter : public ZQ::CRefCount {
 public:
  // Delegates taking the chosen item.
  using CItemChosenEvent = ZQ::TEvent1<CDecorItemHolder>;

  // Items shown at a time.
  static constexpr int kPageSize = 7;
  // Between one slot and the next.
  static constexpr int kSlotGap = 5;
  // An item's anchor stands this far above its button.
  static constexpr int kItemAboveButton = 4;
  // The number of carousels and categories.
  static constexpr int kCategoryCount = 5;

  // Paths "module.name" of the item buttons and of both arrows.
  static ZQ::THolder<CDecorSelecter> Create(const std::string& buttonPath,
                                            const std::string& arrowPath,
                                            const ZQ::IAnimationPtr& layout);
  // Drops the state first (a moving state still finds the row), then takes
  // the buttons and arrows out of the scene.
  ~CDecorSelecter() override;

  // Appends an item with its button, hidden and disabled; the first item
  // makes the arrows.
  void AddItem(const CDecorItemHolder& item);
  // A new Open state; the open flag is set.
  void Open();
  // A new Close state; the open flag is cleared.
  void Close();
  // Keeps the new state only when its Enter accepts.
  bool SetState(const CDecorSelecterStateHolder& state);
  // The current state's Update, holding the state while it runs (states
  // replace themselves).
  void UpdateState(const float& dt);
  // Every item's Update, in order.
  void UpdateItems(const float& dt);
  // What the field cannot afford is dimmed, the rest looks normal.
  void UpdateAffordability(const CDecorGameField& field);

  CItemChosenEvent& GetItemChosenEvent() { return m_itemChosenEvent; }
  // Empty while the carousel has no items.
  const CCustomButtonHolder& GetNextArrow() const { return m_nextArrow; }
  const CCustomButtonHolder& GetPrevArrow() const { return m_prevArrow; }
  const std::vector<CDecorItemHolder>& GetItems() const { return m_items; }
  const std::vector<CCustomButtonHolder>& GetButtons() const { return m_buttons; }
  const CDecorSelecterStateHolder& GetState() const { return m_state; }
  bool IsOpen() const { return m_open; }
  void SetOpen(bool open) { m_open = open; }

  // --- Used by the states ---
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  int GetFirst() const { return m_first; }
  int GetPitch() const { return m_slotWidth + kSlotGap; }
  const ZQ::TPoint<int>& GetRowOrigin() const { return m_rowOrigin; }
  // Moves the row's x while it slides.
  void ShiftRow(int dx) { m_rowOrigin.x += dx; }
  float GetOpacity() const { return m_opacity; }
  void SetOpacity(float opacity) { m_opacity = opacity; }
  // The y of button i's visual.
  int GetButtonY(int index) const;
  // Exactly the buttons of the page (first .. first + 6) enabled.
  void EnableVisibleItems();
  // Buttons from .. to (to cut to the last) switched to `enable`.
  void SetItemsEnabled(int from, bool enable, int to);
  // Buttons, items and (only with more than a page) the arrows.
  void SetItemsVisible(bool show);
  // On buttons, arrows and every item not dimmed.
  void SetItemsOpacity(const float& opacity);
  // Every button and item along the row: centred between the arrows while
  // the items are fewer than a page, else from the row's origin.
  void LayoutPage();
  // Button i at height y, its item above it.
  void PlaceItem(int index, int y);
  // The origin of the item's first drawable lands on the point.
  void PlaceItemAt(const CDecorItemHolder& item, const ZQ::TPoint<int>& point);
  // The previous arrow enabled unless the page is the first, the next one
  // unless it is the last (the screen runs the arrows themselves).
  void EnableArrows();
  // The item buttons' state machines (Idle, while open).
  void UpdateButtons(const float& dt);

  // Handlers of the buttons' events.
  void OnItemClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);
  void OnPrevClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);
  void OnNextClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);
  // "02 Button click" on every press.
  void OnButtonClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);
  // "23 Mouse over".
  void OnMouseOver(ZQ::CControlHolder control);

 private:
  CDecorSelecter(const std::string& buttonPath, const std::string& arrowPath,
                 const ZQ::IAnimationPtr& layout);

  // A disabled button with the press and hover sounds.
  CCustomButtonHolder MakeButton(const ZQ::IAnimationPtr& visual);
  void MakeArrows(const ZQ::THolder<ZQ::IScene>& scene);

  CItemChosenEvent m_itemChosenEvent;
  CDecorSelecterStateHolder m_state;
  int m_first = 0;
  std::string m_buttonPath;
  std::string m_arrowPath;
  CCustomButtonHolder m_nextArrow;
  CCustomButtonHolder m_prevArrow;
  std::vector<CCustomButtonHolder> m_buttons;
  std::vector<CDecorItemHolder> m_items;
  bool m_open = false;
  ZQ::TPoint<int> m_rowOrigin;
  ZQ::TPoint<int> m_prevPoint;
  ZQ::TPoint<int> m_nextPoint;
  int m_slotWidth = 0;
  float m_opacity = 0.0f;
};

using CDecorSelecterHolder = ZQ::THolder<CDecorSelecter>;

// The carousel (0 to 4) of a catalogue item of the stage: its library
// record's category. -1 for an item without a record, and for a category
// out of range, which is logged.
int GetCatalogueCategory(const std::string& stageKey, const CDecorItem& item);
