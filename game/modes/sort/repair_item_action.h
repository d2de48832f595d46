// The repair of a found item by a found helper, as one action of the sort
// field's worker: item and helper fly to the middle of the screen, the
// helper vanishes in a particle burst, the item turns into its repaired
// variant and is credited with its extra value, and once the burst has died
// down the item flies back to where it came from. The field's playing flag
// stays clear from the moment the repair is decided until the item is back.
#pragma once

#include "framework/core/object_model.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"
#include "game/modes/sort/sort_click_object.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

class CSortGameField;

class CRepairItemAction : public CActionBase {
 public:
  static constexpr char kEffectFile[] = "Particle\\obj_repair2.vzp";
  static constexpr char kUpgradeSound[] = "20 Item upgrade";
  static constexpr float kFlightMs = 600.0f;
  static constexpr float kEffectMs = 1000.0f;
  static constexpr int kEffectLayer = 11000;
  static constexpr int kRepairLayer = 3500;

  // The field must outlive the action.
  static ZQ::THolder<CRepairItemAction> Create(const CSortObjectHolder& item,
                                               const CSortObjectHolder& helper,
                                               CSortGameField* field);
  ~CRepairItemAction() override;

  // Both fly to the middle of the screen.
  void Start() override;
  // Once the burst has no live particles left, the item flies home.
  void Update(const float& dt) override;

  // Both flights end together: the helper goes, the item is repaired.
  void OnHelperArrived(CFlyObjectHolder fly);
  // The item is back: its layer, the panel, play goes on; finished.
  void OnItemReturned(CFlyObjectHolder fly);
  // The burst at (x, y), emitting for the duration.
  void ShowRepairEffect(float durationMs, float x, float y);

  const ZQ::THolder<ZQ::HGENS::CVZParticle>& GetRepairEffect() const { return m_repairEffect; }
  bool IsWaiting() const { return m_waiting; }

 private:
  CRepairItemAction(const CSortObjectHolder& item, const CSortObjectHolder& helper,
                    CSortGameField* field)
      : m_item(item), m_helper(helper), m_field(field) {}

  CSortObjectHolder m_item;
  CSortObjectHolder m_helper;
  CSortGameField* m_field;  // not counted: the field owns the worker running this
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_repairEffect;
  bool m_waiting = false;
  int m_savedLayer = 0;
};
