// Three small screens whose content lies in their layouts:
//
// - CCreditsScreen, "CreditsScreen": left with "ok";
// - CHelpScreen, "HelpScreen": one page with "next", "previous" (which
//   gives "back") and "close" (which gives "ok"); the flow's data decide
//   which page follows;
// - CFlyPlanScreen, "FlyPlanScreen": once its layout has stopped it plays
//   the progress map's move and then leaves with "ok" by itself.
//
// No key leaves any of them.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/services/screens/menu_screen.h"
#include "game/core/actions/action_worker.h"

class CCreditsScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();
  void OnInitialized() override;
};

class CHelpScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();
  void OnInitialized() override;
};

// Shows the progress map's move at the screen centre and is finished once
// that animation has stopped, or at once when the resources lack it. The
// scene removes the animation when its part has played.
class CFlyPlanMoveAction : public CActionBase {
 public:
  static constexpr const char* kAnimation = "progress_map.back_move";
  static constexpr const char* kPart = "_show";
  static constexpr int kLayer = 100;

  static ZQ::THolder<CFlyPlanMoveAction> Create(const ZQ::THolder<ZQ::IScene>& scene);
  void Start() override;
  void Update(const float& dt) override;

  const ZQ::IAnimationPtr& GetMove() const { return m_move; }

 private:
  explicit CFlyPlanMoveAction(const ZQ::THolder<ZQ::IScene>& scene) : m_scene(scene) {}

  ZQ::THolder<ZQ::IScene> m_scene;
  ZQ::IAnimationPtr m_move;
};

class CFlyPlanScreen : public ZQ::HGENS::CMenuScreenAbstract, public CActionWorker {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  // The screen's own set-up (which waits for the layout to stop), then the
  // map's move behind it.
  void Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  void OnInitialized() override;
  // The actions advance only here, so the move never starts during the
  // show part; "ok" once both are done.
  bool UpdateIdle(const float& dt) override;
};
