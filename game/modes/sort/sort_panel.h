// The sort screen's side panel: the screen's layout animation (with the
// panel's text objects "_item_money" and "_helper_text_1" to "_3") tied to
// the item list and the helper list. The sort screen makes it and hands it
// to the sort field, which refreshes the lists and writes the money texts;
// the collect action flies found objects to the lists.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "game/modes/sort/scroll_list.h"

class CSortPanel : public ZQ::CRefCount {
 public:
  // The item list's slots are made in the scene; the helper list reads the
  // stage's helpers.
  CSortPanel(const ZQ::THolder<ZQ::IScene>& scene, const ZQ::IAnimationPtr& layout,
             const std::string& stageKey);
  ~CSortPanel() override;
  CSortPanel(const CSortPanel&) = delete;
  CSortPanel& operator=(const CSortPanel&) = delete;

  // Empty when there is none.
  const ZQ::IAnimationPtr& GetAnimation() const { return m_animation; }
  const ZQ::THolder<ZQ::IScene>& GetScene() const { return m_scene; }
  const ZQ::THolder<CScrollList>& GetItemList() const { return m_itemList; }
  const ZQ::THolder<CHelperScrollList>& GetHelperList() const { return m_helperList; }
  // The level's required item count, set by the field before the lists
  // make their slots.
  int GetRequiredCount() const { return m_requiredCount; }
  void SetRequiredCount(int count) { m_requiredCount = count; }

 private:
  ZQ::IAnimationPtr m_animation;
  ZQ::THolder<ZQ::IScene> m_scene;
  ZQ::THolder<CScrollList> m_itemList;
  ZQ::THolder<CHelperScrollList> m_helperList;
  int m_requiredCount = 0;
};
