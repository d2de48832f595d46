/*
 * Runs the hint as a chain of flights handed to the field, where the arrival of one launches the
 * next: Start sends the coin, OnCoinArrived the growth and the coin's circle, OnGrowFinished the
 * shrink, and OnFinished ends the action. Update moves nothing; it steps the coin's animation and
 * drops sparks where the coin is. The handlers are bound to this object by plain pointer, so it
 * must live until the last of them has run, which the worker sees to by holding it until
 * m_finished is set.
 */
#include "game/core/actions/play_hint_action.h"

#include "framework/core/render/particle_object.h"
#include "framework/core/truncate.h"
#include "game/core/actions/arrival_delegate.h"
#include "game/core/play/base_game_field.h"
#include "game/core/play/fly_motion.h"

namespace {

constexpr float kNoTime = 0.0f;
constexpr int kArcHeight = 100;  // the arc's middle lies this far above the midpoint
constexpr float kGrowFactor = 1.5f;
constexpr float kCircleRadius = 30.0f;
constexpr float kCircleFromAngle = 1.0f;  // radians
constexpr float kCircleToAngle = 10.0f;
constexpr float kSparkSeconds = 0.5f;
constexpr bool kDetachWhenDone = true;
// 4999, against the 5000 the target is given on landing.
constexpr int kUnderTargetLayer = CPlayHintAction::kTopLayer - 1;

ZQ::TPoint<float> ToFloat(int x, int y) {
  return ZQ::TPoint<float>(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

ZQ::THolder<CPlayHintAction> CPlayHintAction::Create(const ZQ::IAnimationPtr& target,
                                                     CBaseGameField* field, float minimumX,
                                                     int startX, int startY) {
  return ZQ::THolder<CPlayHintAction>(new CPlayHintAction(target, field, minimumX, startX, startY));
}

CPlayHintAction::CPlayHintAction(const ZQ::IAnimationPtr& target, CBaseGameField* field,
                                 float minimumX, int startX, int startY)
    : m_target(target), m_startX(startX), m_startY(startY), m_field(field), m_minimumX(minimumX) {
  // Taken at creation, before the effect raises the target, for OnFinished to put back; a layer
  // set by others in between is overwritten.
  if (m_target) m_targetLayer = m_target->GetLayer();
}

CPlayHintAction::~CPlayHintAction() {
  m_coin.Reset();
  m_trailParticle.Reset();
  m_target.Reset();
}

void CPlayHintAction::Start() {
  if (!m_field) {
    // The worker still takes the action into its list and finishes it off when it reaches it, so
    // follow-ups are not lost.
    m_finished = true;  // nothing could ever fly
    return;
  }
  if (m_field->GetScene()) m_coin = m_field->GetScene()->CreateAnimation(kCoinPath);
  if (m_coin) m_coin->SetLayer(kTopLayer);

  int targetX = 0;
  int targetY = 0;
  if (m_target) {
    targetX = ZQ::TruncateToInt(m_target->GetPosition().x);
    targetY = ZQ::TruncateToInt(m_target->GetPosition().y);
  }
  // With a minimum of 100 and a target at x = 40 the coin flies to x = 100 but keeps the target's
  // y; the target itself stays put.
  if (static_cast<float>(targetX) < m_minimumX) targetX = ZQ::TruncateToInt(m_minimumX);

  const CFlyObjectHolder fly = NewFlight(m_coin, kFlightMs);
  // Halves of ints in 64 bits: a sum of two extreme positions stays defined.
  const auto half = [](int a, int b) { return static_cast<int>((int64_t{a} + b) / 2); };
  // A start at y = 500 and a target at 300 have their midpoint at 400, so the arc's middle point
  // is at 300.
  const int viaY = static_cast<int>(int64_t{half(m_startY, targetY)} - kArcHeight);
  SetParabolaMotion(*fly, ToFloat(m_startX, m_startY), ToFloat(half(m_startX, targetX), viaY),
                    ToFloat(targetX, targetY));
  // Subscribed before Launch, so the handler is in place when the flight gets its first update.
  ZQ::AddDelegate(fly->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CPlayHintAction::OnCoinArrived));
  Launch(fly);
}

void CPlayHintAction::Update(const float& dt) {
  if (m_coin) m_coin->Update(dt);
  m_trailTimer += dt;
  if (m_trailTimer >= kSparkIntervalMs && m_coinActive) {
    EmitSpark();
    // Restarts from 0 and drops the excess: frames of 16 ms give a spark at each second frame,
    // after 32 ms, and a long frame still gives just one.
    m_trailTimer = 0.0f;
  }
}

void CPlayHintAction::EmitSpark() {
  // Sparks mark where the coin is; without a coin there is nowhere.
  if (!m_coin) return;
  // The member holds the newest spark; assigning it lets go of this action's reference to the one
  // before.
  m_trailParticle = ZQ::HGENS::CVZParticle::Create(kSparkFile, kSparkSeconds, kDetachWhenDone);
  if (!m_trailParticle) return;
  m_trailParticle->SetScene(m_field->GetScene());
  m_trailParticle->layer = m_trailLayer;
  m_trailParticle->MoveTo(m_coin->GetPosition().x, m_coin->GetPosition().y);
}

void CPlayHintAction::OnCoinArrived(CFlyObjectHolder) {
  if (m_target) {
    // Read on landing, so the growth starts from the size the target has now and the shrink
    // returns to it: 0.8 grows to 1.2 and goes back to 0.8.
    m_targetScale = m_target->GetScale();
    m_target->SetLayer(kTopLayer);
  }
  m_trailLayer = kUnderTargetLayer;

  const CFlyObjectHolder grow = NewFlight(m_target, kGrowMs);
  SetScaleMotion(*grow, m_targetScale, m_targetScale * kGrowFactor);
  ZQ::AddDelegate(grow->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CPlayHintAction::OnGrowFinished));
  Launch(grow);

  // Needs no arrival handler: it is given the same time as the growth, and OnGrowFinished is what
  // removes the coin.
  const CFlyObjectHolder circle = NewFlight(m_coin, kGrowMs);
  const ZQ::TPoint<float> centre = m_coin ? m_coin->GetPosition() : ZQ::TPoint<float>();
  SetCircleMotion(*circle, centre, kCircleRadius, kCircleFromAngle, kCircleToAngle);
  Launch(circle);
}

void CPlayHintAction::OnGrowFinished(CFlyObjectHolder) {
  const CFlyObjectHolder shrink = NewFlight(m_target, kShrinkMs);
  const ZQ::TPoint<float> current = m_target ? m_target->GetScale() : ZQ::TPoint<float>();
  SetScaleMotion(*shrink, current, m_targetScale);
  ZQ::AddDelegate(shrink->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CPlayHintAction::OnFinished));
  Launch(shrink);

  // Ends the sparks, as Update goes on running through the shrink with no coin left.
  m_coinActive = false;
  if (m_coin) {
    m_coin->Destroy();
    m_coin.Reset();
  }
}

void CPlayHintAction::OnFinished(CFlyObjectHolder) {
  if (m_target) m_target->SetLayer(m_targetLayer);
  m_finished = true;
}

CFlyObjectHolder CPlayHintAction::NewFlight(const ZQ::IAnimationPtr& animation, float duration) {
  const CFlyObjectHolder fly = CFlyObject::Create();
  // An empty animation adds nothing, but the flight is still made, because its arrival drives the
  // next stage.
  if (animation) fly->AddAnimation(animation.ToHolder());
  fly->SetDuration(duration);
  return fly;
}

void CPlayHintAction::Launch(const CFlyObjectHolder& fly) {
  // A step of no time runs the motion once before the field takes over, so motion and handler must
  // be set up before this call.
  fly->Update(kNoTime);
  m_field->AddFlyObject(fly);
}
