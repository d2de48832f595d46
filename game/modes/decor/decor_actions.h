// The two actions of the decoration mode.
//
// CPutDecorItemAction raises two puffs of dust under the item just put down
// on a valid spot; the field adds it on a drop and it finishes in its Start.
//
// CDecorGoalCompleteAction flies a coin from one goal button to the other
// when the room's goal is met or lost: stars burst where it arrives, the
// buttons switch, and for the met goal ("goal_ok") the coin flies on to a
// third point and bursts stars there. The screen adds it to its own worker.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"
#include "game/modes/decor/decor_item.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

class CBaseGameField;
class IDecorGoalHost;

class CPutDecorItemAction : public CActionBase {
 public:
  static constexpr char kLeftDustFile[] = "Particle\\dust_left.vzp";
  static constexpr char kRightDustFile[] = "Particle\\dust_right.vzp";
  static constexpr float kDustSeconds = 0.5f;

  // `item` is the field's held-item holder, read when the action starts;
  // the dust goes into the field's scene. Both are kept by plain pointer
  // (the field owns the worker that runs the action).
  static ZQ::THolder<CPutDecorItemAction> Create(const CDecorItemHolder* item,
                                                 CBaseGameField* field);
  ~CPutDecorItemAction() override;

  // Dust at the centre of the item's animation, one layer below it; none
  // without an item or an animation. Finished in every case.
  void Start() override;

  const ZQ::THolder<ZQ::HGENS::CVZParticle>& GetLeftDust() const { return m_leftDust; }
  const ZQ::THolder<ZQ::HGENS::CVZParticle>& GetRightDust() const { return m_rightDust; }

 private:
  CPutDecorItemAction(const CDecorItemHolder* item, CBaseGameField* field)
      : m_item(item), m_field(field) {}

  ZQ::THolder<ZQ::HGENS::CVZParticle> RaiseDust(const char* file, const ZQ::IAnimationPtr& item);

  const CDecorItemHolder* m_item;
  CBaseGameField* m_field;
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_leftDust;
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_rightDust;
};

class CDecorGoalCompleteAction : public CActionBase {
 public:
  static constexpr char kMetButton[] = "goal_ok";
  static constexpr char kStarsFile[] = "Particle\\decor_stars.vzp";
  static constexpr char kTrailFile[] = "Particle\\hint_2.vzp";
  static constexpr float kToTurnMs = 400.0f;
  static constexpr float kToEndMs = 800.0f;
  static constexpr float kTrailIntervalMs = 25.0f;
  static constexpr int kCoinLayer = 5000;

  // Start = the "done" button, turn = the from-button, end = where the coin
  // of a met goal goes. The host must outlive the action.
  static ZQ::THolder<CDecorGoalCompleteAction> Create(IDecorGoalHost* host, int startX, int startY,
                                                      int turnX, int turnY, int endX, int endY,
                                                      const std::string& from,
                                                      const std::string& to);
  ~CDecorGoalCompleteAction() override;

  // The coin flies to the turn point on an arc 50 px below the midpoint.
  void Start() override;
  // The coin runs; a trail particle every 25 ms while there is a coin.
  void Update(const float& dt) override;

  // Stars, the buttons switched; on to the end for a met goal, else done.
  void OnCoinAtTurn(CFlyObjectHolder fly);
  // Stars for a met goal; the coin leaves and the action is finished.
  void OnCoinAtEnd(CFlyObjectHolder fly);
  void BurstStars(int x, int y);

  const ZQ::IAnimationPtr& GetCoin() const { return m_coin; }

 private:
  CDecorGoalCompleteAction(IDecorGoalHost* host, const ZQ::TPoint<int>& start,
                           const ZQ::TPoint<int>& turn, const ZQ::TPoint<int>& end,
                           const std::string& from, const std::string& to)
      : m_host(host), m_start(start), m_turn(turn), m_end(end), m_from(from), m_to(to) {}

  // A flight of the coin from `from` through `via` to `to`, placed at its
  // start and handed to the host's worker; its arrival calls `handler`.
  void Fly(const ZQ::TPoint<int>& from, const ZQ::TPoint<int>& via, const ZQ::TPoint<int>& to,
           float duration, void (CDecorGoalCompleteAction::*handler)(CFlyObjectHolder));

  IDecorGoalHost* m_host;  // not counted: the host's worker runs the action
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_trail;
  ZQ::IAnimationPtr m_coin;
  ZQ::TPoint<int> m_start;
  ZQ::TPoint<int> m_turn;
  ZQ::TPoint<int> m_end;
  float m_trailTimer = 0.0f;
  std::string m_from;
  std::string m_to;
};
