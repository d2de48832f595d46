// What the goal-complete action needs of the screen that runs it: the scene
// the coin and its stars go into, the fly-object worker that flies the coin
// and the switch between the two goal buttons. The decoration screen is the
// host; the action keeps it by plain pointer, since the screen's own worker
// runs the action.
#pragma once

#include <string>

#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "game/core/play/fly_object.h"

class IDecorGoalHost {
 public:
  virtual ~IDecorGoalHost() = default;

  virtual ZQ::THolder<ZQ::IScene> GetGoalScene() = 0;
  virtual CFlyObjectWorker& GetGoalFlyObjects() = 0;
  // Hides the from-button and shows the to-button; animated, the switch
  // waits for a goal-complete action of its own.
  virtual void SwitchGoalButtons(const std::string& from, const std::string& to, bool animate) = 0;
};
