// The tutorial pages: the one reader of the tutorial queue. Whoever queues
// messages opens "TutorialScreen" over its own scene with a layout of the
// module "Tutorial"; the screen shows the front message (title, text and
// extra line, arrows turned from the screen centre to their points), offers
// "next" while more messages wait and "ok" on the last, records each
// message the player leaves as shown, and empties the queue when it goes.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/services/screens/menu_screen.h"

class CTutorialScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kScreenName = "TutorialScreen";
  // The layout of the pages that belong to no mode.
  static constexpr const char* kPlainLayout = "Tutorial.tutorial_none";

  static ZQ::THolder<ZQ::IScreen> Create();

  CTutorialScreen() = default;
  ~CTutorialScreen() override;

  void OnInitialized() override;
  void OnDestroyed() override;
  void OnCommand(const std::string& command) override;
  // Without a layout nothing can be shown: every queued message counts as
  // shown, the queue is emptied and the screen ends with "back" at once, so
  // that an opener does not queue and open it again in every frame.
  bool UpdateIdle(const float& dt) override;

  // Fills the page from the front message; an empty queue leaves the page.
  void ShowCurrentMessage();
  // The text of "tutorial_" + key + suffix into the layout's text object
  // named `suffix`; a key missing from the text table shows a single space.
  void SetPageText(const std::string& key, const std::string& suffix);
  void ClearArrows();
  // The front message is recorded as shown for the current player and
  // removed.
  void PopMessage();

  const std::vector<ZQ::IAnimationPtr>& GetArrows() const { return m_arrows; }

 private:
  ZQ::CControlHolder m_nextButton;
  ZQ::CControlHolder m_okButton;
  std::vector<ZQ::IAnimationPtr> m_arrows;
};
