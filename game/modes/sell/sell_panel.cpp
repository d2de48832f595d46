#include "game/modes/sell/sell_panel.h"

#include "game/core/utilities.h"

namespace {

constexpr int kPanelKind = 0;

}  // namespace

CSellPanel::CSellPanel(const ZQ::THolder<ZQ::IScene>& scene, const ZQ::IAnimationPtr& layout)
    : CBaseClickObject(kName, layout, kPanelKind, scene) {}

CSellPanel::~CSellPanel() {
  // The layout is the screen's: the base would take it out of the scene.
  m_animation.Reset();
}

ZQ::CRect CSellPanel::GetItemPlace() const { return GetChildRect(m_animation, kItemPlace); }
