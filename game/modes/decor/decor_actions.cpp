/*
 * Plays the mode's two short effects: dust under a put-down item and a coin flying between goal
 * buttons. The dust action does all its work in Start and is finished at once. The coin action is
 * driven by arrivals: Start launches the first flight, OnCoinAtTurn switches the buttons and
 * either launches the second flight or ends directly, and OnCoinAtEnd drops the coin and finishes.
 * Flights are handed to the host's fly objects, while the action's own Update only animates the
 * coin and leaves the trail.
 */
#include "game/modes/decor/decor_actions.h"

#include <cstdint>

#include "framework/core/render/particle_object.h"
#include "game/core/actions/arrival_delegate.h"
#include "game/core/actions/play_hint_action.h"
#include "game/core/play/base_game_field.h"
#include "game/core/play/fly_motion.h"
#include "game/modes/decor/decor_goal_host.h"

namespace {

constexpr bool kDetachWhenDone = true;
constexpr float kNoTime = 0.0f;
// The first arc of the coin sags this far below the midpoint.
constexpr int kArcSag = 50;
constexpr float kStarsSeconds = 0.5f;
constexpr float kTrailSeconds = 0.5f;
constexpr int kTrailLayer = CDecorGoalCompleteAction::kCoinLayer - 1;

// Halves of ints in 64 bits: a sum of two extreme positions stays defined.
int Half(int a, int b) { return static_cast<int>((int64_t{a} + b) / 2); }

ZQ::TPoint<float> ToFloat(const ZQ::TPoint<int>& point) {
  return ZQ::TPoint<float>(static_cast<float>(point.x), static_cast<float>(point.y));
}

}  // namespace

// --- The dust of a put-down item ---

ZQ::THolder<CPutDecorItemAction> CPutDecorItemAction::Create(const CDecorItemHolder* item,
                                                             CBaseGameField* field) {
  return ZQ::THolder<CPutDecorItemAction>(new CPutDecorItemAction(item, field));
}

CPutDecorItemAction::~CPutDecorItemAction() {
  m_rightDust.Reset();
  m_leftDust.Reset();
}

void CPutDecorItemAction::Start() {
  // Both the pointer to the holder and the holder itself may be empty; the field empties the
  // holder soon after adding this action.
  const ZQ::IAnimationPtr animation =
      (m_item && *m_item) ? (*m_item)->GetAnimation() : ZQ::IAnimationPtr();
  if (animation && m_field) {
    m_leftDust = RaiseDust(kLeftDustFile, animation);
    m_rightDust = RaiseDust(kRightDustFile, animation);
  }
  // Set even without dust: the field's Tick handles no input while an action is pending.
  m_finished = true;
}

ZQ::THolder<ZQ::HGENS::CVZParticle> CPutDecorItemAction::RaiseDust(const char* file,
                                                                   const ZQ::IAnimationPtr& item) {
  ZQ::THolder<ZQ::HGENS::CVZParticle> dust =
      ZQ::HGENS::CVZParticle::Create(file, kDustSeconds, kDetachWhenDone);
  if (!dust) return dust;
  dust->SetScene(m_field->GetScene());
  dust->layer = item->GetLayer() - 1;
  const ZQ::CRect bounds = item->GetBoundingRect();
  dust->MoveTo(static_cast<float>(Half(bounds.left, bounds.right)),
               static_cast<float>(Half(bounds.top, bounds.bottom)));
  return dust;
}

// --- The coin of a met or lost goal ---

ZQ::THolder<CDecorGoalCompleteAction> CDecorGoalCompleteAction::Create(
    IDecorGoalHost* host, int startX, int startY, int turnX, int turnY, int endX, int endY,
    const std::string& from, const std::string& to) {
  return ZQ::THolder<CDecorGoalCompleteAction>(new CDecorGoalCompleteAction(
      host, ZQ::TPoint<int>(startX, startY), ZQ::TPoint<int>(turnX, turnY),
      ZQ::TPoint<int>(endX, endY), from, to));
}

CDecorGoalCompleteAction::~CDecorGoalCompleteAction() {
  m_coin.Reset();
  m_trail.Reset();
}

void CDecorGoalCompleteAction::Start() {
  // Everything later uses m_host unchecked. Ending here launches no flight, so no handler runs,
  // and Update stops at the empty coin.
  if (!m_host) {
    m_finished = true;  // nothing could ever fly
    return;
  }
  if (const ZQ::THolder<ZQ::IScene> scene = m_host->GetGoalScene()) {
    m_coin = scene->CreateAnimation(CPlayHintAction::kCoinPath);
  }
  if (m_coin) m_coin->SetLayer(kCoinLayer);
  // With start (100, 300) and turn (500, 200) the midpoint is (300, 250) and the arc passes
  // through (300, 300).
  const ZQ::TPoint<int> via(Half(m_start.x, m_turn.x),
                            static_cast<int>(int64_t{Half(m_start.y, m_turn.y)} + kArcSag));
  Fly(m_start, via, m_turn, kToTurnMs, &CDecorGoalCompleteAction::OnCoinAtTurn);
}

void CDecorGoalCompleteAction::Update(const float& dt) {
  if (m_coin) m_coin->Update(dt);
  m_trailTimer += dt;
  if (m_trailTimer < kTrailIntervalMs || !m_coin) return;
  // The former trail lets go; its particles live on in the scene.
  m_trail = ZQ::HGENS::CVZParticle::Create(kTrailFile, kTrailSeconds, kDetachWhenDone);
  if (m_trail) {
    m_trail->SetScene(m_host->GetGoalScene());
    m_trail->layer = kTrailLayer;
    m_trail->MoveTo(m_coin->GetPosition().x, m_coin->GetPosition().y);
  }
  // Reset to zero, not reduced by the interval: steps of 10 give 10, 20, 30, so a trail comes
  // every third update, and a long frame leaves one, not several.
  m_trailTimer = 0.0f;
}

void CDecorGoalCompleteAction::OnCoinAtTurn(CFlyObjectHolder) {
  BurstStars(m_turn.x, m_turn.y);
  m_host->SwitchGoalButtons(m_from, m_to, false);
  // A lost goal ends here. The end handler ignores its argument and tests m_to again, so no second
  // stars burst.
  if (m_to != kMetButton) {
    OnCoinAtEnd(CFlyObjectHolder());
    return;
  }
  const ZQ::TPoint<int> via(Half(m_turn.x, m_end.x), Half(m_turn.y, m_end.y));
  Fly(m_turn, via, m_end, kToEndMs, &CDecorGoalCompleteAction::OnCoinAtEnd);
}

void CDecorGoalCompleteAction::OnCoinAtEnd(CFlyObjectHolder) {
  if (m_to == kMetButton) BurstStars(m_end.x, m_end.y);
  if (m_coin) {
    // An empty m_coin also stops the trail in Update.
    m_coin->Destroy();
    m_coin.Reset();
  }
  m_finished = true;
}

void CDecorGoalCompleteAction::BurstStars(int x, int y) {
  const ZQ::THolder<ZQ::HGENS::CVZParticle> stars =
      ZQ::HGENS::CVZParticle::Create(kStarsFile, kStarsSeconds, kDetachWhenDone);
  if (!stars) return;
  stars->SetScene(m_host->GetGoalScene());
  stars->layer = kCoinLayer;
  stars->MoveTo(static_cast<float>(x), static_cast<float>(y));
}

void CDecorGoalCompleteAction::Fly(const ZQ::TPoint<int>& from, const ZQ::TPoint<int>& via,
                                   const ZQ::TPoint<int>& to, float duration,
                                   void (CDecorGoalCompleteAction::*handler)(CFlyObjectHolder)) {
  const CFlyObjectHolder fly = CFlyObject::Create();
  // Without a coin the flight still runs, since its arrival is what switches the buttons and
  // finishes the action.
  if (m_coin) fly->AddAnimation(m_coin.ToHolder());
  fly->SetDuration(duration);
  SetParabolaMotion(*fly, ToFloat(from), ToFloat(via), ToFloat(to));
  // A step of no time puts the coin at the start of the path before it is first drawn; the motion
  // must be set by then.
  fly->Update(kNoTime);
  ZQ::AddDelegate(fly->GetArrivalEvent(), MakeArrivalDelegate(this, handler));
  m_host->GetGoalFlyObjects().AddFlyObject(fly);
}
