/*
 * Runs a repair as a chain of steps. Start sends item and helper to the screen's centre, and
 * OnHelperArrived does the repair and sets m_waiting. Update then polls the burst and launches the
 * flight home, whose arrival in OnItemReturned restores the layer, resumes play and finishes the
 * action. Flights and the burst come from the helpers in collect_actions, and the action's own
 * holders keep item and helper alive throughout.
 */
#include "game/modes/sort/repair_item_action.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/render/particle_object.h"
#include "game/core/actions/arrival_delegate.h"
#include "game/core/data/object_library.h"
#include "game/core/play/fly_motion.h"
#include "game/modes/sort/collect_actions.h"
#include "game/modes/sort/sort_game_field.h"

namespace {

constexpr float kFullSize = 1.0f;
constexpr float kMsPerSecond = 1000.0f;
constexpr int kOnce = 1;

using ZQ::TPoint;

// The middle of the screen, in whole pixels.
TPoint<float> ScreenCentre() {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  return TPoint<float>(static_cast<float>(properties->ScreenWidth / 2),
                       static_cast<float>(properties->ScreenHeight / 2));
}

TPoint<float> PositionOf(const ZQ::IAnimationPtr& animation) {
  return animation ? animation->GetPosition() : TPoint<float>();
}

// The x scale stands for both axes, as the flights here scale uniformly.
float ScaleXOf(const ZQ::IAnimationPtr& animation) {
  return animation ? animation->GetScale().x : kFullSize;
}

// Switches object and animation together, the same flags that CCollectItemAction::Finish clears
// for a helper.
void SetShown(const CSortObjectHolder& object, bool shown) {
  object->SetEnabled(shown);
  if (const ZQ::IAnimationPtr& animation = object->GetAnimation()) {
    animation->SetVisible(shown);
    animation->SetEnabled(shown);
  }
}

}  // namespace

ZQ::THolder<CRepairItemAction> CRepairItemAction::Create(const CSortObjectHolder& item,
                                                         const CSortObjectHolder& helper,
                                                         CSortGameField* field) {
  return ZQ::THolder<CRepairItemAction>(new CRepairItemAction(item, helper, field));
}

CRepairItemAction::~CRepairItemAction() {
  m_repairEffect.Reset();
  m_helper.Reset();
  m_item.Reset();
}

void CRepairItemAction::Start() {
  if (!m_item || !m_helper || !m_field) {
    m_finished = true;
    return;
  }
  const TPoint<float> centre = ScreenCentre();
  const ZQ::IAnimationPtr& item = m_item->GetAnimation();
  // Position, scale and layer must be saved before the flight is launched, because it overwrites
  // them and the way home needs them.
  m_item->SetSavedPosition(PositionOf(item));
  m_item->SaveScale();
  m_savedLayer = item ? item->GetLayer() : 0;
  m_item->SetLayer(kRepairLayer);
  const CFlyObjectHolder itemFlight = MakeSortFlight(item, kFlightMs);
  SetLineMotion(*itemFlight, PositionOf(item), centre);
  SetUniformScaleMotion(*itemFlight, ScaleXOf(item), kFullSize);
  LaunchSortFlight(*m_field, itemFlight);

  // The helper was hidden and disabled when it was collected, so it has to be shown again before
  // it can be seen flying.
  SetShown(m_helper, true);
  const ZQ::IAnimationPtr& helper = m_helper->GetAnimation();
  const CFlyObjectHolder helperFlight = MakeSortFlight(helper, kFlightMs);
  SetLineMotion(*helperFlight, PositionOf(helper), centre);
  SetUniformScaleMotion(*helperFlight, ScaleXOf(helper), kFullSize);
  // Only the helper's flight reports its arrival. Both last kFlightMs, so one report serves for
  // the two.
  ZQ::AddDelegate(helperFlight->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CRepairItemAction::OnHelperArrived));
  LaunchSortFlight(*m_field, helperFlight);
}

void CRepairItemAction::OnHelperArrived(CFlyObjectHolder fly) {
  CSortObjectList& found = m_field->GetFoundHelpers();
  // Takes the helper off the found list, so it is used up; m_helper still holds it for the steps
  // below.
  found.erase(std::remove(found.begin(), found.end(), m_helper), found.end());
  fly->ClearAnimations(true);

  if (const ZQ::IAnimationPtr& item = m_item->GetAnimation()) {
    // The burst is centred on the item's drawn area: edges at 300 and 420 give x 360. The sum is
    // made in 64 bits so that it cannot overflow.
    const ZQ::CRect rect = item->GetBoundingRect();
    ShowRepairEffect(kEffectMs, static_cast<float>((int64_t{rect.left} + rect.right) / 2),
                     static_cast<float>((int64_t{rect.top} + rect.bottom) / 2));
  }
  // The extra value of the repair, read before the record changes; a
  // repair never costs money.
  const CLibRecord& record = m_item->GetLibValues();
  // The price itself was paid on collection. From 100 to 150 this adds 50; from 100 to 80 it adds
  // 0.
  m_field->AddMoney(std::max(record.repairedPrice - record.price, 0.0f));
  m_field->PulseMoneyDisplay();

  m_item->CreateAnimationVariant(CSortGameField::kRepairedSuffix);
  m_item->SelectLibraryRecord(CSortGameField::kRepairedSuffix);
  m_item->SetFitted(false);
  // From now on FillSlots gives the item the green sign instead of the red one.
  m_item->SetRepaired(true);
  m_item->UpdateDescription();
  // Lets Update start the way home, which must not happen before the item has its repaired
  // animation.
  m_waiting = true;

  SetShown(m_helper, false);
  CBaseGameField::PlaySound(kUpgradeSound, kOnce);
}

void CRepairItemAction::ShowRepairEffect(float durationMs, float x, float y) {
  // The duration comes in milliseconds and the effect wants seconds: 1000 becomes 1.
  m_repairEffect = FireSortEffect(kEffectFile, durationMs / kMsPerSecond, kEffectLayer, *m_field,
                                  TPoint<float>(x, y));
}

void CRepairItemAction::Update(const float&) {
  // If no burst could be made, m_repairEffect is empty and the item flies home on the next update.
  if (!m_waiting || (m_repairEffect && m_repairEffect->IsAlive())) return;
  // Fetched anew, since the repair has given the item another animation variant. The flight starts
  // from that one's position and from full size.
  const ZQ::IAnimationPtr& item = m_item->GetAnimation();
  const CFlyObjectHolder home = MakeSortFlight(item, kFlightMs);
  SetLineMotion(*home, PositionOf(item), m_item->GetSavedPosition());
  SetUniformScaleMotion(*home, kFullSize, m_item->GetSavedScale().x);
  ZQ::AddDelegate(home->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CRepairItemAction::OnItemReturned));
  LaunchSortFlight(*m_field, home);
  // Without this each further update would launch another flight home.
  m_waiting = false;
}

void CRepairItemAction::OnItemReturned(CFlyObjectHolder) {
  // The layer was raised in Start for the flight; this gives back the one saved there.
  m_item->SetLayer(m_savedLayer);
  m_field->RefreshPanelLists();
  m_field->SetPlaying(true);
  m_field->ShowBlackHole(false);
  m_finished = true;
}
