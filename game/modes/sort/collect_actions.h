// The two flights of found objects in the sort game. CCollectItemAction
// takes an object the player has just clicked: its name pops up, the object
// swells, then flies on an arc into its place in the side panel trailing
// sparks, bursts there, pays its money and is handed over to the field.
// CFlyToBoxItemAction sends a found item from the panel into the box when a
// level closes. Both run on the sort field's action worker and keep the
// field by plain pointer; their flights go to the field's fly-object
// worker, their effects into its scene, where they stay after the action.
#pragma once

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"
#include "game/modes/sort/sort_click_object.h"
#include "game/modes/sort/tooltip.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

class CSortGameField;

// The flights and effects of the sort actions.
// A flight of the animation (none when empty) for the duration, its motions
// still to be set.
CFlyObjectHolder MakeSortFlight(const ZQ::IAnimationPtr& animation, float duration);
// Applies the flight's start at once and hands it to the field.
void LaunchSortFlight(CSortGameField& field, const CFlyObjectHolder& fly);
// A particle effect from the file, emitting for `seconds` and leaving the
// scene once done, drawn at the layer at the point; empty when none could
// be made.
ZQ::THolder<ZQ::HGENS::CVZParticle> FireSortEffect(const char* file, float seconds, int layer,
                                                   CSortGameField& field,
                                                   const ZQ::TPoint<float>& at);

class CCollectItemAction : public CActionBase {
 public:
  static constexpr char kMessagePath[] = "interface.screen_mesage";
  static constexpr char kTrailFile[] = "Particle\\sort_get_object.vzp";
  static constexpr char kRedBurstFile[] = "Particle\\item_blow_red.vzp";
  static constexpr char kGreenBurstFile[] = "Particle\\item_blow_green.vzp";
  static constexpr float kZoomMs = 400.0f;
  static constexpr float kFlightMs = 1000.0f;
  static constexpr float kTrailIntervalMs = 50.0f;
  static constexpr int kTrailLayer = 1000;
  static constexpr int kFlightLayer = 3500;

  // Marks the object as being collected. The field must outlive the action.
  static ZQ::THolder<CCollectItemAction> Create(const CSortObjectHolder& object,
                                                CSortGameField* field);
  ~CCollectItemAction() override;

  // The message and the swelling.
  void Start() override;
  // The message, and a trail spark every 50 ms once the object flies; the
  // action is finished by the arrival in the panel.
  void Update(const float& dt) override;

  void OnZoomArrived(CFlyObjectHolder fly);
  void OnSlotArrived(CFlyObjectHolder fly);
  // The arrival work: money, the object filed by the field, the panel
  // redrawn, the collected event, the slot's pulse.
  void Finish();

  const CSortObjectHolder& GetObject() const { return m_object; }
  const ZQ::THolder<CAnimMessage>& GetMessage() const { return m_message; }
  bool IsTrailOn() const { return m_trailOn; }

 private:
  CCollectItemAction(const CSortObjectHolder& object, CSortGameField* field);

  // The panel's item-list layer, where found items settle.
  int ListLayer() const;

  CSortObjectHolder m_object;
  CSortGameField* m_field;  // not counted: the field owns the worker running this
  bool m_trailOn = false;
  ZQ::THolder<CAnimMessage> m_message;
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_trailParticle;
  float m_trailTimer = 0.0f;
};

class CFlyToBoxItemAction : public CActionBase {
 public:
  static constexpr char kTrailFile[] = "Particle\\sort_get_object.vzp";
  static constexpr float kTrailIntervalMs = 100.0f;
  static constexpr int kFlightLayer = 5500;
  static constexpr int kMaxStartDelayMs = 1200;
  static constexpr int kMinFlightMs = 800;
  static constexpr int kMaxFlightMs = 1200;
  // Where the box takes the items, in application pixels.
  static constexpr int kBoxX = 400;
  static constexpr int kBoxY = 350;

  static ZQ::THolder<CFlyToBoxItemAction> Create(const CSortObjectHolder& object,
                                                 CSortGameField* field);
  ~CFlyToBoxItemAction() override;

  // Draws the start delay.
  void Start() override;
  void Update(const float& dt) override;
  // Finished; the item is hidden in the box.
  void OnArrived(CFlyObjectHolder fly);

  float GetStartDelay() const { return m_startDelay; }
  bool IsFlying() const { return m_flying; }

 private:
  CFlyToBoxItemAction(const CSortObjectHolder& object, CSortGameField* field)
      : m_object(object), m_field(field) {}

  CSortObjectHolder m_object;
  CSortGameField* m_field;  // not counted
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_trailParticle;
  float m_trailTimer = 0.0f;
  float m_startDelay = 0.0f;  // ms
  bool m_flying = false;
};
