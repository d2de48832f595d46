/*
 * Moves sort-game objects by chaining timed flights through arrival delegates. For a clicked
 * object, Start launches the swelling, whose arrival calls OnZoomArrived to set up the arc to the
 * panel; that arrival calls OnSlotArrived and then Finish, which credits the money and passes the
 * object to the field. Update meanwhile advances the name message and drops sparks. The box action
 * counts down a random delay in Update, launches one flight and ends in OnArrived. The free
 * functions that build flights and effects also serve the repair action.
 */
#include "game/modes/sort/collect_actions.h"

#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/delegates.h"
#include "framework/core/game_properties.h"
#include "framework/core/render/particle_object.h"
#include "framework/core/truncate.h"
#include "game/core/actions/arrival_delegate.h"
#include "game/core/actions/generic_actions.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "game/core/game_random.h"
#include "game/core/play/fly_motion.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sort/sort_game_field.h"
#include "game/modes/sort/sort_tutorial.h"

namespace {

// Passed to Update to apply the current state without letting time pass.
constexpr float kNoTime = 0.0f;
constexpr bool kDetachWhenDone = true;
// Multiplies the scale the object has at that moment: 0.4 grows to 0.6.
constexpr float kZoomFactor = 1.5f;
constexpr int kArcHeight = 100;  // the via point lies this far off the midpoint
constexpr float kTrailSeconds = 0.5f;
constexpr float kBurstSeconds = 0.3f;
// Above the panel's item list: the collected object while it swells, its
// burst and its place in the slot.
constexpr int kZoomLayerRaise = 20;
constexpr int kBurstLayerRaise = 1;
// One above the burst, so the object settles over its own burst.
constexpr int kSettledLayerRaise = 2;
constexpr int kHelperSlot = 1;           // every helper flies to the helper list's first place
// Fitting size when the field has no panel whose list could be asked.
constexpr float kPanelSlotSize = 30.0f;  // what the panel's lists are made with
constexpr float kSlotPulseMs = 500.0f;
constexpr int kSlotPulses = 1;
constexpr float kSlotPulseAmplitude = 1.3f;

using ZQ::TPoint;

TPoint<float> ToFloat(int x, int y) {
  return TPoint<float>(static_cast<float>(x), static_cast<float>(y));
}

// The arcs are computed in whole coordinates; ToFloat turns the results back for the motions.
TPoint<int> Truncated(const TPoint<float>& point) {
  return TPoint<int>(ZQ::TruncateToInt(point.x), ZQ::TruncateToInt(point.y));
}

// The middle of two whole coordinates, cut toward zero; in 64 bits, so that
// two extreme positions stay defined.
int Middle(int a, int b) { return static_cast<int>((int64_t{a} + b) / 2); }

// Adds in 64 bits, so the sum itself cannot overflow for two extreme ints.
int Shifted(int value, int by) { return static_cast<int>(int64_t{value} + by); }

// The object itself must not be empty, but its animation may be; a default point then stands in.
TPoint<float> PositionOf(const CSortObjectHolder& object) {
  const ZQ::IAnimationPtr& animation = object->GetAnimation();
  return animation ? animation->GetPosition() : TPoint<float>();
}

// Without an animation the scale counts as 1, so code that multiplies it still gets a usable
// number.
TPoint<float> ScaleOf(const ZQ::IAnimationPtr& animation) {
  return animation ? animation->GetScale() : TPoint<float>(1.0f, 1.0f);
}

}  // namespace

// Motions and arrival delegates are left to the caller, who adds them before handing the flight to
// the field.
CFlyObjectHolder MakeSortFlight(const ZQ::IAnimationPtr& animation, float duration) {
  const CFlyObjectHolder fly = CFlyObject::Create();
  if (animation) fly->AddAnimation(animation.ToHolder());
  fly->SetDuration(duration);
  return fly;
}

// Set the motions first: the zero-length update puts their starting values into effect before the
// field's worker takes over.
void LaunchSortFlight(CSortGameField& field, const CFlyObjectHolder& fly) {
  fly->Update(kNoTime);
  field.AddFlyObject(fly);
}

ZQ::THolder<ZQ::HGENS::CVZParticle> FireSortEffect(const char* file, float seconds, int layer,
                                                   CSortGameField& field, const TPoint<float>& at) {
  ZQ::THolder<ZQ::HGENS::CVZParticle> effect =
      ZQ::HGENS::CVZParticle::Create(file, seconds, kDetachWhenDone);
  // A failed creation is passed on as an empty holder, so a caller that keeps the result has to
  // test it before use.
  if (!effect) return effect;
  effect->SetScene(field.GetScene());
  effect->layer = layer;
  effect->MoveTo(at.x, at.y);
  return effect;
}

// --- CCollectItemAction ---

ZQ::THolder<CCollectItemAction> CCollectItemAction::Create(const CSortObjectHolder& object,
                                                           CSortGameField* field) {
  return ZQ::THolder<CCollectItemAction>(new CCollectItemAction(object, field));
}

CCollectItemAction::CCollectItemAction(const CSortObjectHolder& object, CSortGameField* field)
    : m_object(object), m_field(field) {
  // The mark is set on creation, before Start runs, and is taken back in Finish.
  if (m_object) m_object->SetBeingCollected(true);
}

CCollectItemAction::~CCollectItemAction() {
  m_trailParticle.Reset();
  m_message.Reset();
  m_object.Reset();
}

// Dereferences the field, so it may be called only once Start has checked it. Without a panel a
// fixed layer stands in.
int CCollectItemAction::ListLayer() const {
  const ZQ::THolder<CSortPanel>& panel = m_field->GetPanel();
  return panel ? panel->GetItemList()->GetLayer() : CScrollList::kSignLayer;
}

void CCollectItemAction::Start() {
  if (!m_object || !m_field) {
    m_finished = true;  // nothing to carry, or nowhere to
    return;
  }
  const TPoint<float> position = PositionOf(m_object);
  // The message belongs to this action, not to the field's workers, so it moves only while Update
  // passes time on to it.
  m_message = CAnimMessage::Create(kMessagePath, m_field->GetScene());
  m_message->SetText(m_object->GetLibValues().displayName);
  m_message->SetPosition(position.x, position.y);
  m_message->Show();

  const ZQ::IAnimationPtr& animation = m_object->GetAnimation();
  // The layer is set through the object, while the flight below works on its animation.
  m_object->SetLayer(ListLayer() + kZoomLayerRaise);
  const CFlyObjectHolder zoom = MakeSortFlight(animation, kZoomMs);
  const TPoint<float> scale = ScaleOf(animation);
  SetScaleMotion(*zoom, scale, scale * kZoomFactor);
  // The delegate is attached before the launch, so the arrival cannot come before there is someone
  // to hear it.
  ZQ::AddDelegate(zoom->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CCollectItemAction::OnZoomArrived));
  LaunchSortFlight(*m_field, zoom);
}

void CCollectItemAction::Update(const float& dt) {
  if (m_message) m_message->Update(dt);
  // The timer also runs during the swelling. After 400 ms of it the 50 ms interval is long over,
  // so the first spark comes with the first update after m_trailOn is set.
  m_trailTimer += dt;
  if (m_trailOn && m_trailTimer >= kTrailIntervalMs) {
    // The previous spark goes on in the scene until it leaves by itself.
    m_trailParticle =
        FireSortEffect(kTrailFile, kTrailSeconds, kTrailLayer, *m_field, PositionOf(m_object));
    // Reset to zero rather than reduced by the interval: a long frame of 120 ms gives one spark,
    // not two.
    m_trailTimer = 0.0f;
  }
}

// Second leg: from where the swelling left the object to its slot. The scale is read again here,
// so the object shrinks from its swollen size to the size that fits the slot.
void CCollectItemAction::OnZoomArrived(CFlyObjectHolder) {
  m_trailOn = true;
  const ZQ::IAnimationPtr& animation = m_object->GetAnimation();
  const CFlyObjectHolder flight = MakeSortFlight(animation, kFlightMs);
  m_object->SetLayer(kFlightLayer);

  const TPoint<int> start = Truncated(PositionOf(m_object));
  // Without a panel the target stays the start, and the arc leads 100 pixels away and back.
  TPoint<int> target = start;
  float slotSize = kPanelSlotSize;
  if (const ZQ::THolder<CSortPanel>& panel = m_field->GetPanel()) {
    const bool helper = m_object->GetKind() == CSortClickObject::kHelperKind;
    const CScrollList& list = helper ? *panel->GetHelperList() : *panel->GetItemList();
    // Slot positions count from 1, as does the found order used here.
    target = Truncated(list.GetSlotPosition(helper ? kHelperSlot : m_object->GetFoundOrder()));
    slotSize = list.GetSlotSize();
  }
  SetScaleMotion(*flight, ScaleOf(animation), m_object->GetScaleToFit(slotSize));

  // The arc always bends toward the screen's horizontal middle.
  const int halfHeight = ZQ::HGENS::GetGameProperties()->ScreenHeight / 2;
  const TPoint<int> middle(Middle(start.x, target.x), Middle(start.y, target.y));
  // On a screen 600 high, a flight from y 500 to y 400 has its middle at 450, below 300, so the
  // via point is 350. With the middle at 200 it would be 300.
  const int viaY = Shifted(middle.y, middle.y > halfHeight ? -kArcHeight : kArcHeight);
  SetParabolaMotion(*flight, ToFloat(start.x, start.y), ToFloat(middle.x, viaY),
                    ToFloat(target.x, target.y));
  ZQ::AddDelegate(flight->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CCollectItemAction::OnSlotArrived));
  // The worker reaches it in the pass that is running.
  m_field->AddFlyObject(flight);
}

// Last leg done: settles the look, fires the burst and raises the tutorial signal while the object
// is still in this action's hands, then lets Finish hand it over.
void CCollectItemAction::OnSlotArrived(CFlyObjectHolder) {
  if (const ZQ::IAnimationPtr& animation = m_object->GetAnimation()) {
    animation->Update(kNoTime);
    animation->SetOpacity(1.0f);
  }
  const CLibRecord& record = m_object->GetLibValues();
  // A helper can raise the value of an item that gains from a repair.
  const bool gainsFromRepair = record.repairedPrice - record.price > 0.0f;
  if (m_object->GetKind() != CSortClickObject::kHelperKind) {
    FireSortEffect(gainsFromRepair ? kRedBurstFile : kGreenBurstFile, kBurstSeconds,
                   ListLayer() + kBurstLayerRaise, *m_field, PositionOf(m_object));
  }
  // The tutorial is looked up only when the player's tutorial variable is not zero.
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) != 0.0f && IsNewTutorial(kSortComplex) &&
      gainsFromRepair) {
    m_field->RaiseComplexItemSignal(Truncated(PositionOf(m_object)));
  }
  Finish();
}

// The order matters: layer, money and visibility are settled first, then the field files the
// object, and the panel is refreshed before the slot's sign is looked up.
void CCollectItemAction::Finish() {
  m_object->SetLayer(ListLayer() + kSettledLayerRaise);
  const CLibRecord& record = m_object->GetLibValues();
  // Pays the full price once; a later repair adds just the difference. An item of 100 that is
  // repaired to 150 brings 100 here and 50 then.
  m_field->AddMoney(m_object->IsRepaired() ? record.repairedPrice : record.price);
  // An item stays visible and animated in its slot; a helper disappears.
  const bool item = m_object->GetKind() == CSortClickObject::kItemKind;
  const bool stays = m_object->GetKind() != CSortClickObject::kHelperKind;
  m_object->SetEnabled(stays);
  if (const ZQ::IAnimationPtr& animation = m_object->GetAnimation()) {
    animation->SetVisible(stays);
    animation->SetEnabled(stays);
  }
  // Cleared before the field is called, so its handlers see an object that is no longer being
  // collected.
  m_object->SetBeingCollected(false);

  const CSortObjectHolder object = m_object;  // the field's lists may hold the last other copy
  m_field->OnObjectCollected(object);
  m_field->RemoveFromField(object);
  m_field->PulseMoneyDisplay();
  m_field->RefreshPanelLists();
  ZQ::InvokeDelegates0(m_field->GetObjectCollectedEvent());

  const ZQ::THolder<CSortPanel>& panel = m_field->GetPanel();
  if (item && panel) {
    // GetVisibleSlot counts from 0 and the found order from 1, hence the minus one. It returns a
    // sign only if a red or green one is showing; otherwise there is no pulse.
    const ZQ::IAnimationPtr sign =
        panel->GetItemList()->GetVisibleSlot(object->GetFoundOrder() - 1);
    if (sign) {
      m_field->StartAction(
          CZoomAction::Create(sign, kSlotPulseMs, kSlotPulses, kSlotPulseAmplitude));
    }
  }
  m_finished = true;
}

// --- CFlyToBoxItemAction ---

ZQ::THolder<CFlyToBoxItemAction> CFlyToBoxItemAction::Create(const CSortObjectHolder& object,
                                                             CSortGameField* field) {
  return ZQ::THolder<CFlyToBoxItemAction>(new CFlyToBoxItemAction(object, field));
}

CFlyToBoxItemAction::~CFlyToBoxItemAction() {
  m_trailParticle.Reset();
  m_object.Reset();
}

void CFlyToBoxItemAction::Start() {
  if (!m_object || !m_field) {
    m_finished = true;
    return;
  }
  // Items sent off together leave at different moments, up to 1.2 seconds apart.
  m_startDelay = static_cast<float>(Random_Int(0, kMaxStartDelayMs));
}

void CFlyToBoxItemAction::Update(const float& dt) {
  m_trailTimer += dt;
  // As in the collect action, the timer runs before the flight, so a long wait makes the first
  // spark come at once.
  if (m_flying && m_trailTimer >= kTrailIntervalMs) {
    m_trailParticle =
        FireSortEffect(kTrailFile, kTrailSeconds, kFlightLayer, *m_field, PositionOf(m_object));
    m_trailTimer = 0.0f;
  }
  // The launch falls in the update after the delay has run out. With 30 ms left and frames of 16
  // ms, the value goes to 14, then to -2, and the third update launches. Once m_flying is set,
  // this branch also prevents a second launch.
  if (m_startDelay > 0.0f || m_flying) {
    m_startDelay -= dt;
    return;
  }
  const ZQ::IAnimationPtr& animation = m_object->GetAnimation();
  if (animation) animation->SetLayer(kFlightLayer);
  const CFlyObjectHolder flight =
      MakeSortFlight(animation, static_cast<float>(Random_Int(kMinFlightMs, kMaxFlightMs)));
  const TPoint<int> start = Truncated(PositionOf(m_object));
  // The via point lies above the middle whatever the start: from y 550 the middle is 450 and the
  // via point 350.
  const int viaY = Shifted(Middle(start.y, kBoxY), -kArcHeight);
  SetParabolaMotion(*flight, ToFloat(start.x, start.y), ToFloat(Middle(start.x, kBoxX), viaY),
                    ToFloat(kBoxX, kBoxY));
  const TPoint<float> scale = ScaleOf(animation);
  SetScaleMotion(*flight, scale, scale * kZoomFactor);
  ZQ::AddDelegate(flight->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CFlyToBoxItemAction::OnArrived));
  LaunchSortFlight(*m_field, flight);
  m_flying = true;
}

// The item is only hidden; the field is not told to remove it.
void CFlyToBoxItemAction::OnArrived(CFlyObjectHolder) {
  m_finished = true;
  if (const ZQ::IAnimationPtr& animation = m_object->GetAnimation()) animation->SetVisible(false);
}
