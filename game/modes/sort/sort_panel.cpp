/*
 * Ties a finished layout to the two lists of found objects: each list is created with its row
 * height and slot size, then placed at a fixed position, the helper list after loading the stage's
 * helpers.
 */
#include "game/modes/sort/sort_panel.h"

namespace {

// The panel's geometry, in application pixels.
constexpr float kItemRowHeight = 45.0f;
constexpr float kHelperRowHeight = 25.0f;
constexpr float kSecondSize = 15.0f;
constexpr float kSlotSize = 30.0f;
constexpr int kItemListX = 35;
constexpr int kItemListY = 215;
constexpr int kHelperListX = 45;
constexpr int kHelperListY = 455;

}  // namespace

CSortPanel::CSortPanel(const ZQ::THolder<ZQ::IScene>& scene, const ZQ::IAnimationPtr& layout,
                       const std::string& stageKey)
    : m_animation(layout),
      m_scene(scene),
      m_itemList(CScrollList::Create(kItemRowHeight, kSecondSize, kSlotSize)),
      m_helperList(CHelperScrollList::Create(kHelperRowHeight, kSecondSize, kSlotSize)) {
  m_itemList->SetPosition(kItemListX, kItemListY);
  m_helperList->LoadHelpers(stageKey);
  m_helperList->SetPosition(kHelperListX, kHelperListY);
}

CSortPanel::~CSortPanel() {
  // Reverse order of the members, so the panel's scene and layout references last until both list
  // references are gone.
  m_helperList.Reset();
  m_itemList.Reset();
  m_scene.Reset();
  m_animation.Reset();
}
