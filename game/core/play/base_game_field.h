// The base of the play fields: the screen's scene, the level clock and
// money, the won and lost flags, the level animation, mouse-rest detection,
// an action worker and a fly-object worker, and the hooks through which the
// mode screens drive a level.
//
// A field owns its workers; an action that runs on a field's worker keeps a
// plain pointer to that field, never a holder, or the field would hold
// itself through its pending actions.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"

class CBaseGameField : public ZQ::CRefCount, public CActionWorker, public CFlyObjectWorker {
 public:
  // The mouse must rest longer than this before OnHoverStart.
  static constexpr float kHoverRestMs = 1400.0f;

  CBaseGameField() = default;
  ~CBaseGameField() override;

  virtual void AddMoney(float amount);
  // The same as Reset.
  virtual void Clear();
  // The level's set-up; the base has nothing to build.
  virtual bool InitLevel(const std::string& stageKey);
  virtual void SetMaxMoney(float money);
  // Mouse rest, then the fly objects, then the actions: an action finished
  // by an arrival is finished off in the same frame.
  virtual void Update(const float& dt);
  // The level clock step; only the modes that run a clock give it one.
  virtual void AdvanceTime(const float& dt);
  // Called at the end of Reset.
  virtual void OnReset();
  // Sets won, writes the results and deactivates the field.
  virtual void Win();
  // Sets lost, writes the results and deactivates the field.
  virtual void Lose();
  // The end-of-level hook for storing the results.
  virtual void WriteResults();
  // Clears won, lost, time and money, calls OnReset and reactivates.
  virtual void Reset();
  // Once per rest of the mouse, and when a reported rest ends.
  virtual void OnHoverStart(const ZQ::TPoint<float>& mouse);
  virtual void OnHoverEnd(const ZQ::TPoint<float>& mouse);
  // Pauses (false) or resumes (true) the level's objects.
  virtual void SetActive(bool active);

  // The screen's scene, in which the modes and actions create things.
  void SetScene(const ZQ::THolder<ZQ::IScene>& scene) { m_scene = scene; }
  const ZQ::THolder<ZQ::IScene>& GetScene() const { return m_scene; }
  void SetLevelAnimation(const ZQ::IAnimationPtr& animation) { m_levelAnimation = animation; }
  const ZQ::IAnimationPtr& GetLevelAnimation() const { return m_levelAnimation; }
  // Mouse-rest detection on whole application pixels.
  void UpdateHover(const float& dt);

  bool IsWon() const { return m_won; }
  bool IsLost() const { return m_lost; }
  bool IsActive() const { return m_active; }
  float GetLevelTime() const { return m_levelTime; }
  float GetMoney() const { return m_money; }
  float GetMoneyGoal() const { return m_moneyGoal; }
  const std::string& GetStageKey() const { return m_stageKey; }

  // Every game sound goes through here: no delay, at the sound volume.
  static void PlaySound(const std::string& name, int repeat);

 protected:
  // What Win and Lose do after setting their flag: WriteResults, then
  // SetActive(false) when the field was active.
  void EndLevel();

  ZQ::THolder<ZQ::IScene> m_scene;
  float m_levelTime = 0.0f;  // seconds
  float m_money = 0.0f;
  float m_moneyGoal = 0.0f;
  bool m_won = false;
  bool m_lost = false;
  ZQ::IAnimationPtr m_levelAnimation;
  bool m_hoverReported = false;
  ZQ::TPoint<float> m_lastMouse;
  float m_restTime = 0.0f;  // ms
  std::string m_stageKey;
  bool m_active = true;
};

using CGameFieldHolder = ZQ::THolder<CBaseGameField>;
