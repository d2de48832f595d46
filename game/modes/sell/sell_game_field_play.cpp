// The sell field's running level: the frame, the dealing of the cards, the
// yard's refill, picking and dropping characters, the hand-over and the
// sale, the hint, the tutorial steps, the developer's numbers and the end.
#include <cstdlib>
#include <string>

#include "framework/core/game_properties.h"
#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/core/truncate.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/game_manager.h"
#include "game/core/actions/generic_actions.h"
#include "game/core/actions/play_hint_action.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "game/core/flow/cheat.h"
#include "game/core/flow/hints.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sell/pers_states.h"
#include "game/modes/sell/sell_animation.h"
#include "game/modes/sell/sell_game_field.h"

namespace {

constexpr char kTutorialScreen[] = "TutorialScreen";
constexpr char kTutorialLayout[] = "Tutorial.tutorial_sell";

// The sale's feedback.
constexpr char kMoneyBank[] = "_money_bank";
constexpr char kItemMoney[] = "_item_money";
constexpr char kItemSold[] = "_item_sold";
constexpr char kMoneyText[] = "_text";
constexpr char kMoneyShadowText[] = "_text2";
constexpr char kSalesText[] = "_text_1";
constexpr char kSalesShadowText[] = "_text_1_s";
constexpr char kMoneySignPath[] = "yard_sale.money_fly";
constexpr char kMoneySignText[] = "New object";
constexpr char kCoinPath[] = "interface.meney_fly_yard";
constexpr char kCoinPart[] = "_fly";
constexpr char kCoinSound[] = "22 Money (new)";
constexpr char kWholePart[] = "all";
constexpr float kFirstSalePulseMs = 1000.0f;
constexpr int kFirstSalePulses = 3;
constexpr float kPulseScale = 1.3f;
constexpr float kCoinDelay = 1000.0f;  // ms after the sale
constexpr int kCoinLayer = 0;

// The hint's feedback.
constexpr float kCardPulseMs = 1800.0f;
constexpr int kCardPulses = 4;
constexpr char kCardHintParticle[] = "Particle\\card_hint.vzp";
constexpr int kCardHintLayer = 3300;
constexpr float kCardHintSeconds = 0.9f;
constexpr float kHintLeastX = 0.0f;
constexpr char kHintSound[] = "18 Hint";

constexpr int kPlayOnce = 1;
// The sampling step of IsOverTarget, in pixels.
constexpr long long kOverlapStep = 5;

// The developer's numbers.
constexpr int16_t kCheatDeliver = 1;
constexpr int16_t kCheatHint = 2;
constexpr int16_t kCheatMoods = 3;

// Compares the raw pointers, so an object held through a base type is found in a list of its
// derived type and comes back as that type without a cast. Empty when the object is not in the
// list.
template <class T, class U>
ZQ::THolder<T> FindSame(const std::vector<ZQ::THolder<T>>& list, const ZQ::THolder<U>& object) {
  for (const ZQ::THolder<T>& entry : list) {
    if (entry.Get() == object.Get()) return entry;
  }
  return {};
}

// Removes the first entry that holds the same object and stops there, as the erase has invalidated
// the iterator. A list without the object is left as it is.
template <class T, class U>
void EraseSame(std::vector<ZQ::THolder<T>>& list, const ZQ::THolder<U>& object) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->Get() == object.Get()) {
      list.erase(it);
      return;
    }
  }
}

void ZoomHosted(CActionWorker& worker, const ZQ::IAnimationPtr& panel, const char* object) {
  if (const ZQ::IAnimationPtr hosted = HostedBy(panel, object)) {
    worker.StartAction(
        CZoomAction::Create(hosted, kFirstSalePulseMs, kFirstSalePulses, kPulseScale));
  }
}

}  // namespace

// --- the frame ---

void CSellGameField::Update(const float& dt) {
  // The level has ended: its results are stored once.
  if (m_won || m_lost) return;
  // The steps below take the scaled time, so a speed factor of 2 would halve every delay and timer
  // of the field alike.
  const float t = dt * m_speedFactor;
  // The base runs before the early returns, so it goes on during the start delay and the hint
  // pause.
  CBaseGameField::Update(t);
  // The frame that uses up the delay deals the first card and goes on with play. From 3550 in
  // steps of 16 ms, 14 are left after 221 frames and each of those returns; the 222nd reaches -2
  // and makes the card list.
  if (m_startDelay > 0.0f) {
    m_startDelay -= t;
    if (m_startDelay > 0.0f) return;
    CreateCardsList();
  }
  // Cards, characters, mouse and the reminder timer all stand still here. The frame that brings
  // the pause to zero returns as well: 1800 ms in steps of 100 hold 18 frames, and play resumes in
  // the 19th.
  if (m_hintPause > 0.0f) {
    m_hintPause -= t;
    return;
  }
  if (UpdateTutorials(t)) return;
  // The other half of Pause: the first frame that gets past the hint pause and the tutorials sets
  // the characters going again. Placed above those returns, it would undo the freeze while a hint
  // is still running.
  if (!m_active) {
    m_active = true;
    SetActive(true);
  }
  const int cheat = GetCheat()->TakePendingNumber();
  if (cheat >= 0) CheatSellNext(static_cast<int16_t>(cheat));
  m_timeSinceHandOver += t;
  // The event fires in a frame that finds the timer already used up, not in the one that used it
  // up. HandOver also refills the timer on a delivery, which puts the reminder off by a full
  // interval.
  if (m_noSaleTimer > 0.0f) {
    CountDown(m_noSaleTimer, t);
  } else {
    ZQ::InvokeDelegates0(m_reminder);
    m_noSaleTimer = kReminderInterval;
  }
  if (m_cardsList) m_cardsList->Update(t);
  UpdateShoppers(t, m_customers);
  UpdateShoppers(t, m_passersBy);
  UpdateMouse(t);
  // Checked after the cards, characters and mouse have run, so a last hand-over of this frame
  // counts towards the earnings that decide between Win and Lose. The frame that ends the level is
  // not added to the level time.
  if (AllCardsDone()) {
    if (m_earnings != 0.0f) {
      Win();
    } else {
      Lose();
    }
    return;
  }
  AdvanceTime(t);
  FillYard();
}

// Frame times come in milliseconds but the level time is kept in seconds: a frame of 16 adds
// 0.016. WriteResults stores it in that unit.
void CSellGameField::AdvanceTime(const float& dt) { m_levelTime += dt / 1000.0f; }

// False until the card list exists, so the level cannot end during the start delay. Both
// conditions are needed: the last card may have been dealt and still be on the panel, or the panel
// may be empty for a moment with cards left to deal.
bool CSellGameField::AllCardsDone() const {
  return m_cardsList && m_cardsList->GetNextIndex() >= static_cast<int>(m_cards.size()) &&
         m_cardsList->GetShownCount() == 0;
}

void CSellGameField::UpdateMouse(const float& dt) {
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  const ZQ::TPoint<int> at(mouse->x, mouse->y);
  // With the pointer over the panel or outside the screen the mouse state gets no update in this
  // frame; the state itself is kept and goes on once the pointer is back over the field.
  if (m_panel && m_panel->HitTest(at, true)) return;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  if (at.x < 0 || at.y < 0 || at.x >= properties->ScreenWidth || at.y >= properties->ScreenHeight) {
    return;
  }
  // The state may hand over to another one, which releases it.
  const CMouseStateHolder state = m_mouseState;
  if (state) state->Update(dt);
}

bool CSellGameField::SetMouseState(const CMouseStateHolder& state) {
  return ZQ::SwitchState(this, m_mouseState, state);
}

// Leaves m_active alone; Update and Pause set the flag themselves before they call this, and the
// two must stay in step.
void CSellGameField::SetActive(bool active) {
  for (const CPersHolder& pers : m_customers) pers->SetPlaying(active);
  for (const CPersHolder& pers : m_passersBy) pers->SetPlaying(active);
}

// Calling it again while paused does nothing. The pause lasts until Update next gets as far as its
// m_active check, so a caller that wants it to last must also keep Update from getting there, as
// UseHint does with m_hintPause.
void CSellGameField::Pause() {
  if (!m_active) return;
  m_active = false;
  SetActive(false);
}

void CSellGameField::OpenTutorialScreen() {
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(kTutorialScreen, kTutorialLayout, m_scene,
                                                   nullptr);
}

// --- cards ---

void CSellGameField::CreateCardsList() {
  m_cardsList = CSellCardsListHolder(new CSellCardsList(m_cards));
  if (m_panel) m_cardsList->SetPlace(m_panel->GetItemPlace());
  ZQ::AddDelegate(m_cardsList->GetCardLostEvent(),
                  ZQ::CreateDelegate(this, &CSellGameField::OnCardLost));
  ZQ::AddDelegate(m_cardsList->GetCardAddedEvent(),
                  ZQ::CreateDelegate(this, &CSellGameField::OnCardShown));
  // Dealt after both handlers are attached, so that OnCardShown hears of the first card too and
  // brings its customer in.
  m_cardsList->AddCard();
}

// FillYard sends characters in by their place in the list, not by the cards, so the customer of a
// new card may still be on the road. It is called in here whatever the number in the yard,
// together with the passers-by its order names.
void CSellGameField::OnCardShown(CSellCardHolder card) {
  if (!card) return;
  if (const CPersHolder customer = FindCustomer(card->GetOrder().name)) SendToYard(customer);
  for (const CLevelTextEntry& entry : card->GetOrder().entries) {
    if (entry.matchKind != MatchPasserBy) continue;
    if (const CPersHolder passerBy = FindPasserBy(entry.key)) SendToYard(passerBy);
  }
}

void CSellGameField::OnCardLost(CSellCardHolder card) {
  if (!card) return;
  if (const CPersHolder customer = FindCustomer(card->GetOrder().name)) {
    customer->SetLeaving(true);
  }
  // Counts lost cards, also when no customer of that name is left on the field. The number goes
  // into the stage record, the game property and IsPoorResult.
  ++m_shoppersLost;
}

// A card that is missing or not active wants nothing. HandOver, UseHint and the developer's
// delivery all ask here, so an empty result covers those cases for them as well as an object that
// is not on the field.
CSellStuffHolder CSellGameField::GetWantedTarget(const CSellCardHolder& card) const {
  if (!card || card->GetState() != CardActive) return {};
  return FindOrderTarget(card->GetWantedItem());
}

// --- characters ---

void CSellGameField::FillYard() {
  // The limit is tested once per call, not per customer: with 6 in the yard three more may be
  // sent, which makes 9, and the next frame stops. Passers-by do not count towards the limit, but
  // they too wait while it is reached.
  if (CountYardShoppers(m_customers) >= kYardCustomers) return;
  const auto sendIn = [this](const CPersList& list, int most) {
    int sent = 0;
    for (const CPersHolder& pers : list) {
      if (sent >= most) break;
      if (pers->GetStateId() != PersStateRoad) continue;
      SendToYard(pers);
      ++sent;
    }
  };
  sendIn(m_customers, kCustomersPerFill);
  sendIn(m_passersBy, kPassersByPerFill);
}

int CSellGameField::CountYardShoppers(const CPersList& list) {
  int count = 0;
  for (const CPersHolder& pers : list) {
    switch (pers->GetStateId()) {
      case PersStateIdle:
      case PersStateYard:
      case PersStateDrag:
      case PersStateDrop:
      case PersStateDog: ++count; break;
      default: break;
    }
  }
  return count;
}

void CSellGameField::UpdateShoppers(const float& dt, CPersList& list) {
  for (size_t i = 0; i < list.size();) {
    // The character may release others while it runs; it lives meanwhile.
    const CPersHolder pers = list[i];
    pers->Update(dt);
    // After an erase the next character has moved to index i, so i must stay. With A, B, C and B
    // gone, C is at index 1 and still gets its update in this frame.
    if (pers->IsGone()) {
      EraseSame(list, pers);
    } else {
      ++i;
    }
  }
}

CPersHolder CSellGameField::PickShopperAt(const CPersList& list, const ZQ::TPoint<int>& point) {
  CPersHolder picked;
  int pickedLayer = 0;
  for (const CPersHolder& pers : list) {
    // A character on the hidden road cannot be clicked.
    if (!pers->IsEnabled() || !pers->HitTest(point, true)) continue;
    const int layer = pers->GetAnimation() ? pers->GetAnimation()->GetLayer() : 0;
    // On equal layers the earlier one in the list stays picked. The test for an empty pick lets
    // the first hit through whatever its layer, so a character on layer 0 or below can be picked
    // too.
    if (!picked || layer > pickedLayer) {
      picked = pers;
      pickedLayer = layer;
    }
  }
  return picked;
}

CPersHolder CSellGameField::PickStuffAt(const ZQ::TPoint<int>& point) {
  const CPersHolder customer = PickShopperAt(m_customers, point);
  const CPersHolder passerBy = PickShopperAt(m_passersBy, point);
  if (!customer || !passerBy) return customer ? customer : passerBy;
  const auto layerOf = [](const CPersHolder& pers) {
    return pers->GetAnimation() ? pers->GetAnimation()->GetLayer() : 0;
  };
  return layerOf(passerBy) > layerOf(customer) ? passerBy : customer;
}

// Walks the character's bounding rectangle in steps of 5 and stops at the first point that hits
// both. For x from 100 to 112 it tries 100, 105 and 110, so an overlap narrower than the step can
// be missed. The counters are wider than int so that adding the step near the int limit cannot
// overflow.
bool CSellGameField::IsOverTarget(CPers& character, CSellStuff& target) {
  if (!character.GetAnimation()) return false;
  const ZQ::CRect rect = character.GetAnimation()->GetBoundingRect();
  for (long long x = rect.left; x <= rect.right; x += kOverlapStep) {
    for (long long y = rect.top; y <= rect.bottom; y += kOverlapStep) {
      const ZQ::TPoint<int> point(static_cast<int>(x), static_cast<int>(y));
      if (character.HitTest(point, false) && target.HitTest(point, false)) return true;
    }
  }
  return false;
}

// --- drops ---

void CSellGameField::HandOver(const CPersHolder& customer) {
  if (!customer) return;
  // A customer without a card gets an empty card, hence an empty target, and is simply set down.
  const CSellCardHolder card =
      m_cardsList ? m_cardsList->FindCardOfShopper(customer->GetName()) : CSellCardHolder();
  const CSellStuffHolder target = GetWantedTarget(card);
  bool delivered = false;
  if (target) {
    // The overlap is measured on the picture, so it is refreshed first; CheatSellNext, for one,
    // sets its position right before it calls this.
    if (customer->GetAnimation()) customer->GetAnimation()->Refresh();
    delivered = IsOverTarget(*customer, *target);
  }
  if (delivered) {
    m_timeSinceHandOver = 0.0f;
    m_noSaleTimer = kReminderInterval;
    // Deliver has to come before NextItem, which moves the card on from the entry being delivered.
    // When NextItem returns true the order is taken as finished and the customer leaves.
    Deliver(customer, card->GetWantedItem(), target);
    if (card->NextItem()) customer->SetLeaving(true);
  }
  customer->SetState(CPers::CStateHolder(new CPersDropState(delivered, CPersHolder())));
}

void CSellGameField::Deliver(const CPersHolder& customer, const CLevelTextEntry& wanted,
                             const CSellStuffHolder& target) {
  switch (wanted.matchKind) {
    case MatchGood:
      // The target is known only as a general object; looking it up in m_items gives the good with
      // its price. The local holder keeps it alive after it is erased from the list.
      if (const CSellItemHolder good = FindSame(m_items, target)) {
        Sell(good);
        RestoreFootprint(*good);
        // The lesson is told before the good leaves the field, so that it does not go on pointing
        // at something that has been sold.
        if (m_dndTutorial) m_dndTutorial->ForgetItem(target);
        EraseSame(m_items, good);
      }
      break;
    case MatchPasserBy:
      // It follows the customer; nothing is sold.
      if (const CPersHolder passerBy = FindSame(m_passersBy, target)) {
        passerBy->SetState(CPers::CStateHolder(new CPersDogState(customer)));
      }
      break;
    default:
      // A table is taken away; nothing is sold.
      RestoreFootprint(*target);
      EraseSame(m_tables, target);
      break;
  }
}

void CSellGameField::RestoreFootprint(const CSellStuff& object) {
  if (!m_grid) return;
  const ZQ::TPoint<int> footprint = object.GetFootprint();
  // Gives the cells under the object their level codes again; otherwise the grid would go on
  // treating the place as taken after the table or good has gone.
  m_grid->LoadCells(object.GetCell(), footprint.x, footprint.y);
}

void CSellGameField::DropShopper(const CPersHolder& character) {
  if (!character) return;
  // The cases go in order: a character some card wants is offered to that card's customer; one
  // that only has a card of its own is treated as a customer by HandOver; any other is just set
  // down.
  const CSellCardHolder card =
      m_cardsList ? m_cardsList->FindCardWanting(character->GetName()) : CSellCardHolder();
  if (!card) {
    if (m_cardsList && m_cardsList->FindCardOfShopper(character->GetName())) {
      HandOver(character);
      if (character->IsLeaving()) {
        // The lookup goes by name and may find another object than the one dropped. When the order
        // is finished, that customer has to leave as well.
        if (const CPersHolder namesake = FindCustomer(character->GetName())) {
          namesake->SetLeaving(true);
        }
      }
      return;
    }
    character->SetState(CPers::CStateHolder(new CPersDropState(false, CPersHolder())));
    return;
  }
  // Being named on a card is not enough: as in GetWantedTarget, a card that is not active accepts
  // nothing.
  if (card->GetState() != CardActive) {
    character->SetState(CPers::CStateHolder(new CPersDropState(false, CPersHolder())));
    return;
  }
  const CPersHolder owner = FindCustomer(card->GetOrder().name);
  const bool over = owner && IsOverTarget(*character, *owner);
  if (over) {
    // The card moves on without Deliver, so a passer-by brought to its customer changes neither
    // the sales nor the earnings.
    if (card->NextItem()) owner->SetLeaving(true);
    owner->SetState(CPers::CStateHolder(new CPersDropState(true, CPersHolder())));
  }
  // Dropped on its owner, it follows it from now on.
  character->SetState(CPers::CStateHolder(new CPersDropState(over, owner)));
}

// --- the sale ---

void CSellGameField::Sell(const CSellItemHolder& good) {
  const ZQ::IAnimationPtr panel = m_panel ? m_panel->GetAnimation() : ZQ::IAnimationPtr();
  // Tested before the count goes up, so the bank and the money display pulse for the first sale of
  // the level only.
  if (m_sales == 0) {
    ZoomHosted(*this, panel, kMoneyBank);
    ZoomHosted(*this, panel, kItemMoney);
  }
  ++m_sales;
  m_earnings += good->GetPrice();

  if (m_scene) {
    // The sign appears at the good's x and at the top edge of its hit rectangle, and plays once.
    const ZQ::IAnimationPtr sign = m_scene->CreateAnimationAtXY(
        kMoneySignPath, good->GetPosition().x, static_cast<float>(good->GetHitRect().top),
        kWholePart, kPlayOnce, 0.0f);
    if (sign) sign->SetObjectText(kMoneySignText, u"+ $" + FloatToText(good->GetPrice()));
  }
  // The coin flies to the bank a second later; its sound as it sets off.
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  const ZQ::TPoint<float> centre(static_cast<float>(properties->ScreenWidth) * 0.5f,
                                 static_cast<float>(properties->ScreenHeight) * 0.5f);
  const CActionHolder wait = CWaitAction::Create(kCoinDelay);
  wait->AddFollowUp(CTempAnimationAction::Create(kCoinPath, centre, kCoinLayer, m_scene, kPlayOnce,
                                                 kCoinPart))
      ->AddFollowUp(CPlaySoundAction::Create(kCoinSound));
  StartAction(wait);
  // Deliver takes the good off the field as soon as this method returns, so whatever needs its
  // price, place or picture has to happen here.
  good->StartBurst(m_scene);
  UpdateMoneyTexts();
}

void CSellGameField::UpdateMoneyTexts() {
  const ZQ::IAnimationPtr panel = m_panel ? m_panel->GetAnimation() : ZQ::IAnimationPtr();
  const std::u16string money = u"$" + FloatToText(m_earnings);
  // Each number is drawn by two text parts, the face and its shadow; both must get the same string
  // or they would show different values.
  SetChildText(kItemMoney, panel, money, 0, kMoneyText);
  SetChildText(kItemMoney, panel, money, 0, kMoneyShadowText);
  const std::u16string sales = FloatToText(static_cast<float>(m_sales));
  SetChildText(kItemSold, panel, sales, 0, kSalesText);
  SetChildText(kItemSold, panel, sales, 0, kSalesShadowText);
}

// --- the hint ---

void CSellGameField::UseHint() {
  if (m_startDelay > 0.0f || m_hintPause > 0.0f) return;
  if (m_dndTutorial && m_dndTutorial->IsShowing()) return;
  if (!HasHint() || !m_cardsList) return;
  const CSellCardHolder card = m_cardsList->PickHintCard(kHintLeastTimeLeft);
  if (!card) return;
  const ZQ::IAnimationPtr& animation = card->GetAnimation();
  const ZQ::TPoint<float> at = animation ? animation->GetPosition() : ZQ::TPoint<float>();
  if (animation) {
    StartAction(CZoomAction::Create(animation, kCardPulseMs, kCardPulses, kPulseScale));
  }
  StartAction(CTempParticleAction::Create(kCardHintParticle, at, kCardHintLayer, m_scene,
                                          kCardHintSeconds));
  // The flight is added only when the wanted object is on the field; the card's pulse, the sound
  // and the pause do not depend on it.
  if (const CSellStuffHolder target = GetWantedTarget(card)) {
    AddAction(CPlayHintAction::Create(target->GetAnimation(), this, kHintLeastX,
                                      ZQ::TruncateToInt(at.x), ZQ::TruncateToInt(at.y)));
  }
  PlaySound(kHintSound, kPlayOnce);
  Pause();
  // While this is above zero, Update returns before it would wake the characters that Pause has
  // just frozen. The call after it needs its leading colons: a plain UseHint would be this method
  // again, which would return at its first check because the pause is now set, and no hint would
  // be spent.
  m_hintPause = kHintPause;
  ::UseHint();
}

// --- tutorials ---

bool CSellGameField::UpdateTutorials(const float& dt) {
  // Runs ahead of the gap check, so a lesson on show keeps going during the gap. The first sale
  // finishes it, and once its Update returns false it is dropped for good; the other methods
  // therefore test the holder before using it.
  if (m_dndTutorial) {
    if (m_sales > 0 && m_dndTutorial->IsShowing()) m_dndTutorial->Finish();
    if (!m_dndTutorial->Update(dt)) m_dndTutorial.Reset();
  }
  // Holds back new tutorials only, not play. It counts down only in frames that reach this method,
  // so the start delay and the hint pause do not use it up.
  if (m_tutorialGap > 0.0f) {
    m_tutorialGap -= dt;
    return false;
  }
  // A value of 0 turns off both the tutorial screen and the start of the lesson.
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) == 0.0f) return false;
  if (m_dndTutorial && m_dndTutorial->IsShowing()) return false;

  bool shown = false;
  // Every helper that is ready in this frame is shown, and one screen is opened for all of them
  // below. Each is erased once shown, so it does not come again; the index stays put after an
  // erase because the next helper has moved into its place.
  for (size_t i = 0; i < m_tutorialHelpers.size();) {
    const CTutorialHelperHolder helper = m_tutorialHelpers[i];
    if (!helper->IsReady()) {
      ++i;
      continue;
    }
    helper->Show();
    m_tutorialHelpers.erase(m_tutorialHelpers.begin() + static_cast<long>(i));
    shown = true;
  }
  if (shown) {
    Pause();
    OpenTutorialScreen();
    m_tutorialGap = kTutorialGap;
    return true;
  }
  // Reached only when no helper was ready in this frame, so the lesson never starts together with
  // the tutorial screen.
  if (m_dndTutorial && !m_dndTutorial->IsShowing() && m_dndTutorial->IsReady()) {
    m_dndTutorial->Show();
  }
  return false;
}

// --- the developer's numbers ---

void CSellGameField::CheatSellNext(int16_t number) {
  switch (number) {
    case kCheatDeliver: {
      const CSellCardHolder card = m_cardsList ? m_cardsList->FirstActiveCard() : CSellCardHolder();
      const CSellStuffHolder target = GetWantedTarget(card);
      // A target also proves that there is a card, since GetWantedTarget returns nothing for an
      // empty one; the card is used below without another test.
      if (!target) return;
      const CPersHolder customer = FindCustomer(card->GetOrder().name);
      if (!customer) return;
      // Puts the customer on the wanted object and then takes the normal way through HandOver,
      // overlap test included, so sales, timers and footprints change as they do for a drop by the
      // player.
      if (customer->GetAnimation()) customer->GetAnimation()->SetPosition(target->GetPosition());
      HandOver(customer);
      break;
    }
    case kCheatHint: GetCurrentPlayer().GetNumVar(PNV_HINTS) += 1.0f; break;
    case kCheatMoods:
      for (const CPersHolder& pers : m_customers) pers->ShowMood();
      for (const CPersHolder& pers : m_passersBy) pers->ShowMood();
      break;
    default: break;
  }
}

// --- the end ---

void CSellGameField::Win() {
  // Set before the base ends the level, so the number is already there for anything that reads it
  // from then on.
  ZQ::CGameProperties::GetInstance()->SetInt(kShoppersLostProperty, m_shoppersLost);
  CBaseGameField::Win();
  StopAmbient();
}

void CSellGameField::Lose() {
  ZQ::CGameProperties::GetInstance()->SetInt(kShoppersLostProperty, m_shoppersLost);
  // The hints are given back before the base's Lose, so the restored counters are in place when
  // the results are saved.
  RestoreHintCounters();
  CBaseGameField::Lose();
  StopAmbient();
}

void CSellGameField::WriteResults() {
  CPlayerRecord& player = GetCurrentPlayer();
  CPlayerStageRecord& record = player.GetStageRecord(m_stageKey);
  // The values are overwritten, not added up or compared, so a replay of the stage leaves only its
  // latest figures. The save comes last so that it includes all of them.
  record.value2 = m_earnings;
  record.value3 = m_sales;
  record.value4 = m_levelTime;
  record.value7 = m_shoppersLost;
  record.links.clear();
  player.GetStrVar(PSV_LAST_STAGE) = m_stageKey;
  ZQ::HGENS::GetGameManager()->SaveSettings();
}

void CSellGameField::StopAmbient() {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
  // The property holds the name of the playing loop, so it has to be read before it is emptied.
  const std::string ambient = WideToNarrow(properties->GetString(kAmbientSoundProperty));
  ZQ::HGENS::CGameSound::GetInstance()->Stop(ambient);
  properties->Value(kAmbientSoundProperty).clear();
}

bool CSellGameField::IsPoorResult() const {
  // Both shares must be low. With sort earnings of 100, a level that earned 25 with 2 sales and 8
  // lost is poor, as 25 is below 30 and 2 below 3; with 4 sales and 6 lost it is not. With sort
  // earnings of 0, no result of 0 or more counts as poor.
  return m_earnings < kPoorShare * m_chapterSortEarnings &&
         static_cast<float>(m_sales) < kPoorShare * static_cast<float>(m_sales + m_shoppersLost);
}
