/*
 * Decides when the tutorial steps of the sell mode are due and how they are shown. Most helpers
 * read the field or a card in IsReady and queue their key in Show, some with a point for an arrow.
 * CDndTutorial works apart from the queue: Show builds a panel and two arrows, Update aims them
 * again while the card is active, and Finish removes the arrows, starts hiding the panel and
 * records the key. Update has to keep running after Finish, because its false result is what
 * reports that the panel has stopped.
 */
#include "game/modes/sell/sell_tutorials.h"

#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "game/core/data/profile_store.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sell/sell_animation.h"
#include "game/modes/sell/sell_game_field.h"
#include "game/modes/tutorial/tutorial_queue.h"

namespace {

constexpr char kHintObject[] = "_item_hint";
constexpr char kIdlePart[] = "_idle";
constexpr char kShowPart[] = "_show";
constexpr char kHidePart[] = "_hide";
constexpr char kArrowPart[] = "all";
constexpr int kPartOwnLoops = 0;

void QueueMessage(const std::string& key) { QueueSellTutorialMessage(key, false, {}, false); }

void QueueArrowAt(const std::string& key, const ZQ::TPoint<int>& point) {
  QueueSellTutorialMessage(key, true, point, false);
}

ZQ::TPoint<int> CentreOf(const ZQ::CRect& rect) {
  return ZQ::TPoint<int>((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// After the start delay: a shopper was lost, or the time has passed since
// the last delivery.
bool WaitedTooLong(const CSellGameField& field, float ms) {
  // The start delay blocks both reasons. Once it is over, with ms = 15000, either 16 s without a
  // delivery or a single lost shopper is enough.
  return field.GetStartDelay() <= 0.0f &&
         (field.GetTimeSinceHandOver() > ms || field.GetShoppersLost() > 0);
}

}  // namespace

void CSellWelcomeTutorialHelper::Show() { QueueMessage(m_key); }

bool CSellCardsTutorialHelper::IsReady() {
  const CSellCardsListHolder& column = m_field->GetCardsList();
  return column && !column->HasShowingCard();
}

void CSellCardsTutorialHelper::Show() {
  const CSellCardsListHolder& column = m_field->GetCardsList();
  QueueArrowAt(m_key, column ? CentreOf(column->GetPlace()) : ZQ::TPoint<int>());
}

bool CSellTimeTutorialHelper::IsReady() { return WaitedTooLong(*m_field, kWithoutDelivery); }

void CSellTimeTutorialHelper::Show() { QueueMessage(m_key); }

bool CSellHintTutorialHelper::IsReady() { return WaitedTooLong(*m_field, kWithoutDelivery); }

void CSellHintTutorialHelper::Show() {
  // Stays (0, 0) when the panel or its hint object is not found; the message is queued all the
  // same.
  ZQ::TPoint<int> at;
  const CSellPanelHolder& panel = m_field->GetPanel();
  if (const CSubstContainerPtr host =
          FindHost(panel ? panel->GetAnimation() : ZQ::IAnimationPtr(), kHintObject)) {
    const ZQ::TPoint<float>& position = host->GetHostTransform().position;
    at = ZQ::TPoint<int>(ZQ::TruncateToInt(position.x), ZQ::TruncateToInt(position.y));
  }
  QueueArrowAt(m_key, at);
}

bool CSellTwoStepTutorialHelper::IsReady() {
  // An active card may still be moving. Waiting for its animation to stop means that Show measures
  // the card where it rests.
  return m_card && m_card->GetState() == CardActive && HasStopped(m_card->GetAnimation());
}

void CSellTwoStepTutorialHelper::Show() {
  const ZQ::IAnimationPtr& animation = m_card ? m_card->GetAnimation() : ZQ::IAnimationPtr();
  QueueArrowAt(m_key, animation ? CentreOf(animation->GetBoundingRect()) : ZQ::TPoint<int>());
}

bool CShopperExitTutorialHelper::IsReady() {
  // Dropping the holder ends this helper's share in the shopper. Nothing in the class sets it
  // again, so from then on the step is never due.
  if (m_shopper && m_shopper->IsGone()) m_shopper.Reset();
  return m_field->GetStartDelay() <= 0.0f && m_shopper && m_shopper->GetStateId() == PersStateExit;
}

void CShopperExitTutorialHelper::Show() {
  QueueSellTutorialMessage(m_key, false, {}, true);
  m_field->Pause();
  m_field->OpenTutorialScreen();
}

// --- CDndTutorial ---

CDndTutorial::CDndTutorial(CSellGameField* field, const CSellCardHolder& card,
                           const CPersHolder& customer, const CSellStuffHolder& item)
    : CTutorialHelper(field, selltutorial::kDragAndDrop),
      m_card(card),
      m_customer(customer),
      m_item(item) {}

CDndTutorial::~CDndTutorial() {
  for (const ZQ::IAnimationPtr& animation : {m_firstArrow, m_secondArrow, m_panel}) {
    // After Finish the arrow holders are empty and just the panel is left to destroy; if the
    // lesson is dropped while showing, all three go here.
    if (animation) animation->Destroy();
  }
}

bool CDndTutorial::IsReady() { return m_card && m_customer && m_item; }

void CDndTutorial::Show() {
  const ZQ::THolder<ZQ::IScene>& scene = m_field->GetScene();
  if (!scene) return;
  m_panel = scene->CreateAnimation(kPanelPath);
  int arrowLayer = 0;
  if (m_panel) {
    m_panel->Play(kIdlePart, kPartOwnLoops, false);
    m_panel->Refresh();
    // Measured in the idle part, before the show part replaces it, so the placement does not
    // depend on how the show animation begins.
    const ZQ::CRect bounds = m_panel->GetBoundingRect();
    m_panel->Play(kShowPart, kPartOwnLoops, false);
    const float width = static_cast<float>(ZQ::CGameProperties::GetInstance()->ScreenWidth);
    // With a screen 1024 wide and a panel measured at the origin with right = 300 and top = 20,
    // the position is (738, -31). The right edge then lies at 1038, 14 past the screen, and the
    // top edge at -11.
    m_panel->SetPositionXY(width - static_cast<float>(bounds.right) + kRightOverhang,
                           -kTopOverhang - static_cast<float>(bounds.top));
    // One layer above the panel, so that it does not cover the arrows; without a panel they use
    // layer 0.
    arrowLayer = m_panel->GetLayer() + 1;
  }
  for (ZQ::IAnimationPtr* arrow : {&m_firstArrow, &m_secondArrow}) {
    *arrow = scene->CreateAnimation(kTutorialArrow);
    if (!*arrow) continue;
    (*arrow)->SetLayer(arrowLayer);
    (*arrow)->Play(kArrowPart, kPartOwnLoops, false);
  }
  AimArrows();
  m_shown = true;
}

void CDndTutorial::AimArrows() {
  // Both arrows start at the panel's position, or at the origin without one. A missing target
  // skips its AimArrow call and leaves that arrow as it last was, which ForgetItem relies on.
  const ZQ::TPoint<float> tail = m_panel ? m_panel->GetPosition() : ZQ::TPoint<float>();
  if (m_customer && m_customer->GetAnimation()) {
    AimArrow(m_firstArrow, tail, m_customer->GetAnimation()->GetPosition());
  }
  if (m_item && m_item->GetAnimation()) {
    AimArrow(m_secondArrow, tail, m_item->GetAnimation()->GetPosition());
  }
}

bool CDndTutorial::Update(const float& dt) {
  (void)dt;
  if (m_shown) {
    // A missing card ends the lesson just as an inactive one does.
    m_shown = m_card && m_card->GetState() == CardActive;
    if (m_shown) {
      AimArrows();
    } else {
      Finish();
    }
    return true;
  }
  // Reached once Finish has run: the result stays true while the panel plays its hide part and
  // turns false when it has stopped.
  return !(m_panel && m_panel->IsStopped());
}

void CDndTutorial::Finish() {
  // Cleared here as well as in Update, because Finish is public and may be called while the lesson
  // is showing. The next Update then waits for the panel instead of finishing a second time.
  m_shown = false;
  for (ZQ::IAnimationPtr* arrow : {&m_firstArrow, &m_secondArrow}) {
    if (*arrow) (*arrow)->Destroy();
    // The emptied holder keeps the destructor from destroying the same arrow again.
    arrow->Reset();
  }
  if (m_panel) m_panel->Play(kHidePart, kPartOwnLoops, false);
  m_card.Reset();
  m_customer.Reset();
  m_item.Reset();
  // Its message never passes through the tutorial screen.
  GetCurrentPlayer().shownTutorials.push_back(m_key);
}

void CDndTutorial::ForgetItem(const CSellStuffHolder& object) {
  if (m_item && m_item == object) m_item.Reset();
}
