#include "game/modes/sort/sort_tutorial.h"

#include <cstdint>

#include "framework/core/animation/drawable.h"
#include "framework/core/truncate.h"
#include "framework/services/game_manager.h"
#include "framework/services/screens/screen.h"
#include "game/core/data/profile_store.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sort/sort_game_field.h"
#include "game/modes/tutorial/tutorial_queue.h"

namespace {

constexpr float kWelcome5AfterSeconds = 9.0f;   // of the chapter's time used
constexpr float kWelcome4AfterSeconds = 14.0f;  // and nothing found yet
constexpr int kWelcome6AtHint = 3;              // of the level
// Where the second arrow of the complex-item step points: the helper list.
const ZQ::TPoint<float> kHelperListArrow(120.0f, 420.0f);

ZQ::TPoint<int> Truncated(const ZQ::TPoint<float>& point) {
  return ZQ::TPoint<int>(ZQ::TruncateToInt(point.x), ZQ::TruncateToInt(point.y));
}

// A once-per-player step is due while its key is new; a copy that waits in
// the queue already counts as shown, or each frame before an opening step
// would queue another.
bool IsDue(const char* key) { return IsNewTutorial(key) && !IsTutorialQueued(key); }

void ShowStep(CSortGameField* field, const char* key) {
  const ZQ::THolder<CSortTutorialHelper> step(new CSortWithoutArrowTutorialHelper(field, key));
  step->Show(false);
}

void ShowArrowStep(CSortGameField* field, const char* key, const ZQ::TPoint<float>& point) {
  const ZQ::THolder<CSortWithArrowTutorialHelper> step(
      new CSortWithArrowTutorialHelper(field, key));
  step->SetArrowPoint(point);
  step->Show(false);
}

// The middle of the drawable's bounding rectangle, halves cut toward zero;
// (0, 0) when it is missing.
ZQ::TPoint<float> CentreOf(const ZQ::IAnimationPtr& animation, const std::string& object) {
  if (!animation) return {};
  const ZQ::THolder<ZQ::IDrawable> drawable = animation->FindObject(object);
  if (!drawable) return {};
  const ZQ::CRect rect = drawable->GetBoundingRect();
  return ZQ::TPoint<float>(static_cast<float>((int64_t{rect.left} + rect.right) / 2),
                           static_cast<float>((int64_t{rect.top} + rect.bottom) / 2));
}

}  // namespace

void OpenSortTutorialScreen(CBaseGameField* field) {
  const ZQ::THolder<ZQ::IGameManager> manager = ZQ::HGENS::GetGameManager();
  const ZQ::THolder<ZQ::IScene> scene = field ? field->GetScene() : ZQ::THolder<ZQ::IScene>();
  manager->CreateScreenInScene(kTutorialScreen, kSortTutorialLayout, scene, nullptr);
  if (const ZQ::THolder<ZQ::IScreen> sort = manager->GetScreen(kSortScreen)) sort->OnClosed();
}

void CSortWithoutArrowTutorialHelper::Show(bool openScreen) {
  QueueTutorialMessage(m_key, false, ZQ::TPoint<int>());
  if (openScreen) OpenSortTutorialScreen(m_field);
}

void CSortWithArrowTutorialHelper::Show(bool openScreen) {
  QueueTutorialMessage(m_key, true, Truncated(m_arrowPoint));
  if (openScreen) OpenSortTutorialScreen(m_field);
}

void CSortGameField::UpdateTutorial() {
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) == 0.0f) return;
  const float chapterTimeUsed = GetChapterTimeBudget() - m_levelTime;
  bool opened = false;
  // The first two wait in the queue for the next step that opens the screen.
  if (IsDue(kSortWelcome1)) ShowStep(this, kSortWelcome1);
  if (IsDue(kSortWelcome2)) ShowStep(this, kSortWelcome2);
  if (IsDue(kSortWelcome3)) {
    ShowArrowStep(this, kSortWelcome3, CentreOf(GetPanelAnimation(), kArrowThemeObject));
    opened = true;
  }
  if (IsDue(kSortWelcome5) && chapterTimeUsed >= kWelcome5AfterSeconds) {
    ShowStep(this, kSortWelcome5);
    opened = true;
  }
  if (m_earlyHelperSignal) {
    ShowStep(this, kSortHelper);
    m_earlyHelperSignal = false;
    opened = true;
  }
  if (IsDue(kSortWelcome4) && chapterTimeUsed >= kWelcome4AfterSeconds && m_foundItems.empty()) {
    ShowStep(this, kSortWelcome4);
    opened = true;
  }
  if (m_complexItemSignal) {
    ShowArrowStep(this, kSortComplex,
                  ZQ::TPoint<float>(static_cast<float>(m_complexItemPoint.x),
                                    static_cast<float>(m_complexItemPoint.y)));
    g_TutorialQueue.back().points.push_back(kHelperListArrow);
    m_complexItemSignal = false;
    opened = true;
  }
  if (IsDue(kSortWelcome6) && m_hintsUsed == kWelcome6AtHint) {
    ShowStep(this, kSortWelcome6);
    opened = true;
  }
  if (opened) OpenSortTutorialScreen(this);
}
