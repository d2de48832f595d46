// The panel of the sell screen's layout as a click object: the field asks it
// whether the mouse is over the panel (where the yard is not played) and
// where the order cards are laid out. It holds the screen's layout
// animation but does not own it: the layout stays in the screen's scene
// when the panel goes.
#pragma once

#include "framework/core/animation/animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "game/core/play/base_click_object.h"

class CSellPanel : public CBaseClickObject {
 public:
  // Its library record (the mask of the panel) goes by this name.
  static constexpr char kName[] = "interface.yard_sale_ui";
  // The layout's object whose placeholder is the place of the card column.
  static constexpr char kItemPlace[] = "_item_place";

  CSellPanel(const ZQ::THolder<ZQ::IScene>& scene, const ZQ::IAnimationPtr& layout);
  ~CSellPanel() override;

  // The rectangle of the layout's "_item_place"; all zeros without it.
  ZQ::CRect GetItemPlace() const;
};

using CSellPanelHolder = ZQ::THolder<CSellPanel>;
