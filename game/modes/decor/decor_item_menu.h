// The pop-up over the placed item the player picked: a rotate and a delete
// (sell back) button at the item's top-right corner, and turning by the
// right mouse button. It only fires events with the item; the field turns
// or sells it.
#pragma once

#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_control.h"
#include "game/core/play/custom_button.h"
#include "game/modes/decor/decor_item.h"

// Delegates taking the menu's item.
using CDecorItemEvent = ZQ::TEvent1<const CDecorItemHolder&>;

class CDecorItemMenu : public ZQ::CRefCount {
 public:
  // The drawing layer of both buttons.
  static constexpr int kButtonLayer = 1000;

  // The buttons "decorate.bt_rotate" and "decorate.bt_delete" in the scene;
  // the menu starts hidden.
  static ZQ::THolder<CDecorItemMenu> Create(const ZQ::THolder<ZQ::IScene>& scene,
                                            const CDecorItemHolder& item);
  // Takes the buttons out of the scene.
  ~CDecorItemMenu() override;

  // Opens the menu for an item; the previous item looks normal again. An
  // empty holder only detaches the menu.
  void ShowFor(const CDecorItemHolder& item);
  // The rotate button only for a turnable item.
  void SetShown(bool shown);
  // The pair beside the item's top-right corner, kept on the screen.
  void Layout(const CDecorItemHolder& item);
  // While shown: follows and highlights the item, runs both buttons and a
  // right click; true while the pointer is over a button (edges included).
  bool Update(const float& dt);

  void OnRotateClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);
  void OnDeleteClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);

  CDecorItemEvent& GetRotateEvent() { return m_rotateEvent; }
  CDecorItemEvent& GetDeleteEvent() { return m_deleteEvent; }
  const CDecorItemHolder& GetItem() const { return m_item; }
  bool IsShown() const { return m_shown; }
  bool IsRotatable() const { return m_rotatable; }
  const CCustomButtonHolder& GetRotateButton() const { return m_rotateButton; }
  const CCustomButtonHolder& GetDeleteButton() const { return m_deleteButton; }

 private:
  CDecorItemMenu(const ZQ::THolder<ZQ::IScene>& scene, const CDecorItemHolder& item);

  CCustomButtonHolder MakeButton(const char* path,
                                 void (CDecorItemMenu::*onClick)(ZQ::CControlHolder,
                                                                 const ZQ::TPoint<int>&, int));
  // Wall items and items standing from the start never turn.
  bool IsTurnable(const CDecorItem& item) const;

  CDecorItemEvent m_rotateEvent;
  CDecorItemEvent m_deleteEvent;
  CDecorItemHolder m_item;
  ZQ::CRect m_itemRect;
  ZQ::THolder<ZQ::IScene> m_scene;
  bool m_shown = false;
  CCustomButtonHolder m_rotateButton;
  CCustomButtonHolder m_deleteButton;
  bool m_rotatable = true;
  bool m_active = true;
};

using CDecorItemMenuHolder = ZQ::THolder<CDecorItemMenu>;
