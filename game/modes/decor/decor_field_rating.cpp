// The decoration field's goal percentage, star rating and completion, and
// its tutorial script.
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/core/animation/object_animation.h"
#include "framework/core/render/particle_object.h"
#include "framework/core/truncate.h"
#include "framework/services/game_manager.h"
#include "game/core/data/object_library.h"
#include "game/core/flow/hints.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/decor/decor_game_field.h"
#include "game/modes/decor/decor_tutorial_helpers.h"
#include "game/modes/tutorial/tutorial_queue.h"

namespace {

constexpr char kProgressObject[] = "_progress";
constexpr char kNextArrowObject[] = "_pt_next";
constexpr char kPrevArrowObject[] = "_pt_prev";
constexpr char kPiggyBankObject[] = "_item_pig";
constexpr char kRatingPart[] = "rating_";
constexpr char kHalfStarSound[] = "2 Star_half";
constexpr char kStarSound[] = "Star";
constexpr char kStarsParticle[] = "Particle\\decor_stars.vzp";
constexpr float kStarsSeconds = 0.3f;
constexpr bool kDetachWhenDone = true;
constexpr int kStarsLayer = 39;
constexpr int kOnce = 1;
constexpr int kPartsOwnLoops = 0;

constexpr char kWelcome[] = "decor_welcome_1";
constexpr char kCatalogueArrows[] = "decor_welcome_2";
constexpr char kPiggyBank[] = "decor_welcome_21";
constexpr char kFiveBought[] = "decor_welcome_3";
constexpr char kUnhelpfulPurchase[] = "decor_welcome_5";
constexpr int kBoughtForHint = 5;

using CContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

// Halves of ints in 64 bits: a sum of two extreme positions stays defined.
int Half(int64_t a, int64_t b) { return static_cast<int>((a + b) / 2); }

int Width(const ZQ::CRect& rect) { return static_cast<int>(int64_t{rect.right} - rect.left); }

// A step is made, shown once and let go.
void ShowStep(const ZQ::THolder<CDecorTutorialHelper>& step) { step->Show(false); }

}  // namespace

float CDecorGameField::GetPercent() const { return m_goalCard ? m_goalCard->GetPercent() : 0.0f; }

int CDecorGameField::StarsOfPercent(float percent) {
  const float stars = percent / 100.0f * static_cast<float>(kMaxStars);
  return ZQ::TruncateToInt(std::floor(stars));
}

int CDecorGameField::GetStarCount() const {
  return m_goalCard ? StarsOfPercent(m_goalCard->GetPercent()) : 0;
}

// Empty when the layout, the container at kStarGroupIndex or its first animation is missing;
// UpdateRating then leaves the star count alone.
ZQ::IAnimationPtr CDecorGameField::StarGroup() const {
  if (!m_layout) return {};
  const CContainerPtr group(m_layout->GetObject(kStarGroupIndex));
  return group ? group->GetSubstAnimation(0) : ZQ::IAnimationPtr();
}

// Rechecks the goal's tasks, then compares the result with m_lastPercent and m_starCount, so
// sounds, particles and events come only on a change. Call it after any change to the placed items
// or the coverings.
void CDecorGameField::UpdateRating() {
  if (m_goalCard) {
    // The coverings are not in m_placedItems, so they join a copy for the tasks to see them.
    CDecorItemList candidates = m_placedItems;
    if (m_wallCovering) candidates.push_back(m_wallCovering);
    if (m_floorCovering) candidates.push_back(m_floorCovering);
    const CDecorGoalTaskList& tasks = m_goalCard->GetTasks();
    m_goalCard->ResetTasks(tasks.begin(), tasks.end(), candidates);
  }
  const ZQ::IAnimationPtr progress = LayoutHosted(kProgressObject);
  const ZQ::IAnimationPtr stars = StarGroup();

  const float percent = GetPercent();
  // m_starCount still holds the old count here. With five stars, going from 50 to 55 percent keeps
  // 2 stars and plays the half-star sound; going on to 60 gives the third star and plays only the
  // star sound below.
  if (percent != m_lastPercent) {
    // Progress without a new star.
    if (GetStarCount() == m_starCount && percent > m_lastPercent) PlaySound(kHalfStarSound, kOnce);
    if (progress) progress->SetScale(percent / 100.0f, 1.0f);
    m_lastPercent = percent;
  }

  const int count = GetStarCount();
  // Without the star group the old count stays, so a later call that finds the group still handles
  // the change.
  if (count == m_starCount || !stars) return;
  if (m_starCount < count) {
    // The particle rises from the middle of the new star.
    const ZQ::THolder<ZQ::IDrawable> slot = stars->GetObject(0);
    const int width = slot ? Width(slot->GetBoundingRect()) : 0;
    // Measured from the group's left edge: with stars 40 wide, the third gives 3 * 40 - 20 = 100,
    // the middle of 80 to 120. When several stars are gained at once, only the last one gets the
    // particle.
    const int offset = static_cast<int>(int64_t{count} * width - width / 2);
    const ZQ::THolder<ZQ::HGENS::CVZParticle> particle =
        ZQ::HGENS::CVZParticle::Create(kStarsParticle, kStarsSeconds, kDetachWhenDone);
    if (particle) {
      particle->SetScene(m_scene);
      particle->layer = kStarsLayer;
      const int groupWidth = Width(stars->GetBoundingRect());
      // The group's x is taken as its centre, so half its width is subtracted to reach the left
      // edge: at x 500 and 200 wide, offset 100 lands on 500.
      particle->MoveTo(
          static_cast<float>(offset) + stars->GetPosition().x - static_cast<float>(groupWidth / 2),
          stars->GetPosition().y);
    }
    if (count == kMaxStars) {
      ZQ::InvokeValueDelegates(m_fiveStarsEvent, true);
      // Win saves the results: the five stars and the completion first.
      m_starCount = count;
      CompleteRoom();
      Win();
    }
    PlaySound(kStarSound, kOnce);
  } else if (m_starCount == kMaxStars) {
    // Only a fall from the maximum is announced; other losses just change the picture.
    ZQ::InvokeValueDelegates(m_fiveStarsEvent, false);
  }
  m_starCount = count;
  // Gains and losses both end here; a count of 3 plays the part "rating_3".
  stars->Play((kRatingPart + std::to_string(count)).c_str(), kPartsOwnLoops, false);
}

// Marks the goal done whatever its percent, so the caller must know that the room is complete.
void CDecorGameField::SaveRating() {
  if (!m_goalCard) return;
  m_goalCard->SetSavedPercent(m_goalCard->GetPercent());
  m_goalCard->SetDone(true);
}

void CDecorGameField::CompleteRoom() {
  const int chapter = ChapterOf(m_stageKey);
  // Chapters count from 1 and the flags from 0, so the code below relies on this test to keep out
  // a chapter of 0.
  if (!HasCompletionFlag(chapter)) return;
  std::vector<int32_t>& flags = GetCurrentPlayer().chapterFiveStarFlags;
  // Older flags are kept and new ones start at 0: for chapter 3, a list of one grows to three and
  // flags[2] is used.
  if (flags.size() < static_cast<std::size_t>(chapter)) flags.resize(chapter, 0);
  // Reaching the maximum again, after selling and rebuying, pays no second hint and leaves
  // m_roomComplete and the saved percent untouched here.
  if (flags[chapter - 1] != 0) return;
  // Each chapter's room pays one bonus hint, once per player.
  AddBonusHints(1);
  flags[chapter - 1] = 1;
  m_roomComplete = true;
  SaveRating();
}

// Free items do not count, nor do furniture items in any mode but ModePlaced, such as one in the
// hand. A priced floor, a priced wall and three priced placed items make the five of the hint.
int CDecorGameField::CountBoughtItems() const {
  int count = 0;
  if (m_floorCovering && m_floorCovering->GetLibrary().price != 0.0f) ++count;
  if (m_wallCovering && m_wallCovering->GetLibrary().price != 0.0f) ++count;
  for (const CDecorItemHolder& item : m_placedItems) {
    if (item->GetMode() == CDecorItem::ModePlaced && item->GetLibrary().price != 0.0f) ++count;
  }
  return count;
}

bool CDecorGameField::IsTutorialDue(const std::string& key) {
  // A message waiting in the queue is not shown yet, but already asked for.
  return GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) != 0.0f && IsNewTutorial(key) &&
         !IsTutorialQueued(key);
}

void CDecorGameField::OpenTutorialScreen() const {
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(kTutorialScreen, kTutorialLayout, m_scene,
                                                   nullptr);
}

// Tick calls this on each frame that gets past its early returns once the delay has run out, so
// IsTutorialDue must keep a step from being shown twice.
void CDecorGameField::UpdateTutorial() {
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) == 0.0f) return;
  bool open = false;
  // This step and the next do not set open: when the piggy bank's step is due in the same call, it
  // opens one screen for all three.
  if (IsTutorialDue(kWelcome)) ShowStep(new CDecorWithoutArrowTutorialHelper(this, kWelcome));
  if (IsTutorialDue(kCatalogueArrows)) {
    // Between the catalogue's arrows; a missing one counts as (0, 0).
    const ZQ::IAnimationPtr next = LayoutHosted(kNextArrowObject);
    const ZQ::IAnimationPtr prev = LayoutHosted(kPrevArrowObject);
    const ZQ::TPoint<float> a = next ? next->GetPosition() : ZQ::TPoint<float>();
    const ZQ::TPoint<float> b = prev ? prev->GetPosition() : ZQ::TPoint<float>();
    // Arrows at (100, 500) and (300, 500) give (200, 500); with only the second one present, the
    // point is (150, 250).
    const ZQ::TPoint<float> middle((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    ShowStep(new CDecorWithArrowTutorialHelper(this, kCatalogueArrows, middle));
  }
  if (IsTutorialDue(kPiggyBank)) {
    const ZQ::IAnimationPtr pig = LayoutHosted(kPiggyBankObject);
    const ZQ::CRect bounds = pig ? pig->GetBoundingRect() : ZQ::CRect();
    const ZQ::TPoint<float> centre(static_cast<float>(Half(bounds.left, bounds.right)),
                                   static_cast<float>(Half(bounds.top, bounds.bottom)));
    ShowStep(new CDecorWithArrowTutorialHelper(this, kPiggyBank, centre));
    open = true;
  }
  // The cheap key test comes first, so items are counted only while the hint is still due.
  if (IsTutorialDue(kFiveBought) && CountBoughtItems() >= kBoughtForHint) {
    ShowStep(new CDecorWithoutArrowTutorialHelper(this, kFiveBought));
    open = true;
  }
  // PutItem sets the flag when a newly bought item fails the goal's check. It is not cleared here;
  // the key test prevents a repeat.
  if (IsTutorialDue(kUnhelpfulPurchase) && m_unhelpfulPurchase) {
    ShowStep(new CDecorWithoutArrowTutorialHelper(this, kUnhelpfulPurchase));
    open = true;
  }
  // Opened after all the steps, so several due at once share one screen.
  if (open) OpenTutorialScreen();
}
