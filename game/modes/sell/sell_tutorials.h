// The sell mode's tutorial steps. Each helper knows its field by plain
// pointer (the field owns its helpers) and its key; the field asks the
// waiting ones whether they are due and shows the due ones, which queue
// their message on the tutorial queue (the field opens the tutorial screen
// for them). Two are different: the shopper-exit step is made and shown by
// the mouse when the player presses on a leaving shopper, and opens the
// tutorial screen itself; the drag-and-drop step draws its own panel and
// arrows over the field and never goes through the tutorial screen.
#pragma once

#include <string>
#include <utility>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "game/modes/sell/pers.h"
#include "game/modes/sell/sell_card.h"
#include "game/modes/sell/sell_stuff.h"

class CSellGameField;

class CTutorialHelper : public ZQ::CRefCount {
 public:
  CTutorialHelper(CSellGameField* field, std::string key) : m_field(field), m_key(std::move(key)) {}

  virtual bool IsReady() = 0;
  virtual void Show() = 0;

  CSellGameField* GetField() const { return m_field; }
  const std::string& GetKey() const { return m_key; }

 protected:
  CSellGameField* m_field;  // not counted
  std::string m_key;
};

using CTutorialHelperHolder = ZQ::THolder<CTutorialHelper>;

// The tutorial keys of the sell mode.
namespace selltutorial {
constexpr char kWelcome[] = "sell_welcome";
constexpr char kCards[] = "sell_cards";
constexpr char kTime[] = "sell_time";
constexpr char kHint[] = "sell_hint";
constexpr char kTwoStep[] = "sell_two_step";
constexpr char kShopperExit[] = "sell_shopper_exit";
constexpr char kDragAndDrop[] = "sell_dnd";
}  // namespace selltutorial

// Due at once; no arrow.
class CSellWelcomeTutorialHelper : public CTutorialHelper {
 public:
  explicit CSellWelcomeTutorialHelper(CSellGameField* field)
      : CTutorialHelper(field, selltutorial::kWelcome) {}
  bool IsReady() override { return true; }
  void Show() override;
};

// Due once no dealt card is flying in any more; points at the card column.
class CSellCardsTutorialHelper : public CTutorialHelper {
 public:
  explicit CSellCardsTutorialHelper(CSellGameField* field)
      : CTutorialHelper(field, selltutorial::kCards) {}
  bool IsReady() override;
  void Show() override;
};

// Due after the start delay, once 60 s have passed without a delivery or a
// shopper was lost; no arrow.
class CSellTimeTutorialHelper : public CTutorialHelper {
 public:
  static constexpr float kWithoutDelivery = 60000.0f;  // ms

  explicit CSellTimeTutorialHelper(CSellGameField* field)
      : CTutorialHelper(field, selltutorial::kTime) {}
  bool IsReady() override;
  void Show() override;
};

// The same after 15 s; points at the panel's hint button.
class CSellHintTutorialHelper : public CTutorialHelper {
 public:
  static constexpr float kWithoutDelivery = 15000.0f;  // ms

  explicit CSellHintTutorialHelper(CSellGameField* field)
      : CTutorialHelper(field, selltutorial::kHint) {}
  bool IsReady() override;
  void Show() override;
};

// Due once its card (an order of several items) is dealt and has landed;
// points at the card.
class CSellTwoStepTutorialHelper : public CTutorialHelper {
 public:
  CSellTwoStepTutorialHelper(CSellGameField* field, const CSellCardHolder& card)
      : CTutorialHelper(field, selltutorial::kTwoStep), m_card(card) {}
  bool IsReady() override;
  void Show() override;

  const CSellCardHolder& GetCard() const { return m_card; }

 private:
  CSellCardHolder m_card;
};

// Tells the player that a leaving shopper cannot be served: an urgent
// message, the field paused and the tutorial screen opened at once.
class CShopperExitTutorialHelper : public CTutorialHelper {
 public:
  CShopperExitTutorialHelper(CSellGameField* field, const CPersHolder& shopper)
      : CTutorialHelper(field, selltutorial::kShopperExit), m_shopper(shopper) {}
  // After the start delay, while its shopper is walking off; a shopper that
  // is gone is forgotten.
  bool IsReady() override;
  void Show() override;

  const CPersHolder& GetShopper() const { return m_shopper; }

 private:
  CPersHolder m_shopper;
};

// The first lesson of the first sell level: a panel in the top right corner
// with one arrow at the customer of the first card and one at the good it
// wants, following them while the card runs. It ends when the card is no
// longer active (the field also ends it at the first sale), records itself
// as shown and hides its panel; the field drops it once the panel is hidden.
class CDndTutorial : public CTutorialHelper {
 public:
  static constexpr char kPanelPath[] = "Tutorial.tutorial_sell_dnd";
  // The panel sticks out this far beyond the right and the top screen edge.
  static constexpr float kRightOverhang = 14.0f;
  static constexpr float kTopOverhang = 11.0f;

  // Any of the three may be empty: the step is then never due.
  CDndTutorial(CSellGameField* field, const CSellCardHolder& card, const CPersHolder& customer,
               const CSellStuffHolder& item);
  // Its panel and arrows leave the scene.
  ~CDndTutorial() override;

  bool IsReady() override;
  void Show() override;
  // Keeps the arrows on their targets while the card is active, finishing
  // once it is not; false once its panel has hidden after the end.
  bool Update(const float& dt);
  void Finish();
  // The good was sold: its arrow stays where it was.
  void ForgetItem(const CSellStuffHolder& object);

  bool IsShowing() const { return m_shown; }
  const CSellCardHolder& GetCard() const { return m_card; }
  const CPersHolder& GetCustomer() const { return m_customer; }
  const CSellStuffHolder& GetItem() const { return m_item; }
  const ZQ::IAnimationPtr& GetPanel() const { return m_panel; }
  const ZQ::IAnimationPtr& GetFirstArrow() const { return m_firstArrow; }
  const ZQ::IAnimationPtr& GetSecondArrow() const { return m_secondArrow; }

 private:
  void AimArrows();

  CSellCardHolder m_card;
  CPersHolder m_customer;
  CSellStuffHolder m_item;
  ZQ::IAnimationPtr m_panel;
  ZQ::IAnimationPtr m_firstArrow;
  ZQ::IAnimationPtr m_secondArrow;
  bool m_shown = false;
};

using CDndTutorialHolder = ZQ::THolder<CDndTutorial>;
