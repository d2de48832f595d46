// The sort mode's tutorial steps. A step queues its message on the global
// tutorial queue and, when asked to, opens the tutorial screen over the sort
// screen, which shows the queued messages one after another. Steps are made
// for one call of Show and released; the field decides when a step is due
// (CSortGameField::UpdateTutorial, in sort_tutorial.cpp).
#pragma once

#include "framework/core/point.h"
#include "game/modes/tutorial/tutorial_helper_bases.h"

// The keys of the sort mode's steps.
constexpr char kSortWelcome1[] = "sort_welcome_1";
constexpr char kSortWelcome2[] = "sort_welcome_2";
constexpr char kSortWelcome3[] = "sort_welcome_3";
constexpr char kSortWelcome4[] = "sort_welcome_4";
constexpr char kSortWelcome5[] = "sort_welcome_5";
constexpr char kSortWelcome6[] = "sort_welcome_6";
constexpr char kSortHelper[] = "sort_helper";
constexpr char kSortComplex[] = "sort_complex";
constexpr char kSortTime[] = "sort_time";
constexpr char kSortExit[] = "sort_exit";

// The screens the sort steps reach.
constexpr char kTutorialScreen[] = "TutorialScreen";
constexpr char kSortTutorialLayout[] = "Tutorial.tutorial_sort";
constexpr char kSortScreen[] = "SortScreen";

// The tutorial screen over the field's scene; then the sort screen's closed
// hook, with which it disables its buttons while the tutorial covers it.
void OpenSortTutorialScreen(CBaseGameField* field);

class CSortWithoutArrowTutorialHelper : public CSortTutorialHelper {
 public:
  CSortWithoutArrowTutorialHelper(CBaseGameField* owner, const char* key)
      : CSortTutorialHelper(owner, key ? key : "") {}

  void Show(bool openScreen) override;
};

class CSortWithArrowTutorialHelper : public CSortTutorialHelper {
 public:
  // The caller sets the arrow point right after construction.
  CSortWithArrowTutorialHelper(CBaseGameField* owner, const char* key)
      : CSortTutorialHelper(owner, key ? key : "") {}

  // The message points at the arrow point, truncated to whole pixels.
  void Show(bool openScreen) override;

  void SetArrowPoint(const ZQ::TPoint<float>& point) { m_arrowPoint = point; }
  const ZQ::TPoint<float>& GetArrowPoint() const { return m_arrowPoint; }

 private:
  ZQ::TPoint<float> m_arrowPoint;  // application pixels
};
