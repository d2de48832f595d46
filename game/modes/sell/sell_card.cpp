/*
 * Counts sell orders down as animated cards and keeps up to four of them in a column. The list
 * deals a queued card with Deal, ticks it through Update and reads its state and animation to
 * decide when it leaves. NextItem turns a card to its next item or completes it; running out of
 * phases loses it. Both endings only start a closing part, so the list waits until the animation
 * has stopped before it removes the card and deals another. Slots below m_shown are in use, and
 * queue entries before m_next have been dealt.
 */
#include "game/modes/sell/sell_card.h"

#include <algorithm>
#include <cmath>

#include "framework/core/animation/object_animation.h"
#include "game/core/data/level_data.h"
#include "game/core/game_random.h"
#include "game/core/play/base_game_field.h"
#include "game/core/utilities.h"
#include "game/modes/sell/sell_animation.h"

namespace {

constexpr char kFlyPart[] = "fly";
constexpr char kRotatePart[] = "rotate";
constexpr char kCompletePart[] = "complete";
constexpr char kNotCompletePart[] = "not_complete";
constexpr char kBarPart[] = "all";
constexpr char kTextObject[] = "_text";
constexpr char kFormerTextObject[] = "_text2";
constexpr char kCountObject[] = "_card";
constexpr char kProgressObject[] = "progress";
constexpr char kLostSound[] = "05 Card Lost";
constexpr char kNewCardSound[] = "24 New Card";
constexpr int kPlayOnce = 1;
constexpr int kPartOwnLoops = 0;
constexpr int32_t kMatchPasserBy = 3;

const CLevelTextEntry& NoEntry() {
  static const CLevelTextEntry none;
  return none;
}

}  // namespace

// --- CSellCard ---

ZQ::THolder<CSellCard> CSellCard::Create(const std::string& animationPath,
                                         const ZQ::THolder<ZQ::IScene>& scene,
                                         const CLevelTextGroup& order) {
  const ZQ::THolder<CSellCard> card(new CSellCard(order));
  if (scene) card->m_animation = scene->CreateAnimation(animationPath);
  card->ShowItemCount(card->EntryCount());
  if (card->m_animation) {
    card->m_animation->SetObjectText(kTextObject, card->GetWantedItem().text);
    // The fly-in runs once the card is dealt.
    card->m_animation->Play(kFlyPart, kPlayOnce, false);
    card->m_animation->SetEnabled(false);
    card->m_animation->SetVisible(false);
  }
  card->UpdateProgress();
  return card;
}

CSellCard::~CSellCard() {
  if (m_animation) m_animation->Destroy();
}

int CSellCard::EntryCount() const { return static_cast<int>(m_order->entries.size()); }

// The test runs on the product, so a finite time that overflows to infinity in milliseconds also
// gives 0. A time of 70 gives 70000 ms, or 10000 ms for each of the seven phases.
float CSellCard::OrderTime() const {
  const float ms = m_order->time * 1000.0f;
  return std::isfinite(ms) && ms > 0.0f ? ms : 0.0f;
}

const CLevelTextEntry& CSellCard::GetWantedItem() const {
  if (m_wantedIndex < 0 || m_wantedIndex >= EntryCount()) return NoEntry();
  return m_order->entries[static_cast<size_t>(m_wantedIndex)];
}

void CSellCard::Play(const char* part) {
  if (m_animation) m_animation->Play(part, kPlayOnce, false);
}

void CSellCard::Update(const float& dt) {
  // After the turn the part of the current phase starts again but m_phaseTimer keeps its value: a
  // card turned in phase 3 with 4000 ms left goes on from there. This tick's dt already counts.
  if (m_state == CardTurning && HasStopped(m_animation)) {
    m_state = CardActive;
    if (m_animation) {
      m_animation->SetVisible(true);
      m_animation->SetEnabled(true);
    }
    Play(std::to_string(m_phase).c_str());
  }
  if (m_state == CardActive) {
    bool advance = false;
    // Phase 0 has no timer and ends with its animation, so a missing animation moves on at the
    // first tick. In later phases a timer that was never set stays at 0 and must not count as run
    // out.
    if (m_phase == 0 && HasStopped(m_animation)) {
      advance = true;
    } else if (m_phaseTimer > 0.0f) {
      m_phaseTimer -= dt;
      advance = m_phaseTimer <= 0.0f;
    }
    if (advance) {
      Advance();
    } else {
      Glide(dt);
    }
    UpdateProgress();
  }
  if (m_state == CardComplete && HasStopped(m_animation) && m_animation) {
    m_animation->SetEnabled(false);
    m_animation->SetVisible(false);
  }
}

void CSellCard::Advance() {
  ++m_phase;
  // Phase 7 running out makes m_phase 8, and the card is lost with its timer left at or below 0.
  if (m_phase > kPhases) {
    m_state = CardLost;
    Finish(false);
    return;
  }
  // An order time that is not positive and finite gives no phase time: the
  // card stays in phase 1.
  m_phaseTimer = OrderTime() / kPhases;
  Play(std::to_string(m_phase).c_str());
}

void CSellCard::Glide(const float& dt) {
  if (!m_animation) return;
  ZQ::TPoint<float> at = m_animation->GetPosition();
  if (!PositionDiffers(at, m_target)) return;
  MoveTowardsPoint(at, m_target, dt * kGlideSpeed / 1000.0f);
  m_animation->SetPosition(at);
}

bool CSellCard::NextItem() {
  if (m_state != CardActive) return false;
  ++m_wantedIndex;
  const int entries = EntryCount();
  if (m_wantedIndex >= entries) {
    m_state = CardComplete;
    Finish(true);
    return true;
  }
  if (m_animation) {
    // The old text has to move to the second object before the first is overwritten, or the turn
    // would have no former item to show.
    const char16_t* shown = m_animation->GetText(kTextObject);
    m_animation->SetObjectText(kFormerTextObject, shown ? std::u16string(shown) : u"");
    m_animation->SetObjectText(kTextObject, GetWantedItem().text);
  }
  ShowItemCount(entries - m_wantedIndex);
  m_state = CardTurning;
  Play(kRotatePart);
  return false;
}

void CSellCard::Finish(bool complete) {
  Play(complete ? kCompletePart : kNotCompletePart);
  if (!complete) CBaseGameField::PlaySound(kLostSound, kPlayOnce);
}

void CSellCard::ShowItemCount(int count) {
  if (const ZQ::IAnimationPtr counter = HostedBy(m_animation, kCountObject)) {
    counter->Play(std::to_string(count).c_str(), kPlayOnce, false);
  }
}

void CSellCard::UpdateProgress() {
  const ZQ::IAnimationPtr bar = HostedBy(m_animation, kProgressObject);
  if (!bar) return;
  // Play comes first so that the start and end times are those of the bar's part. With 70000 ms in
  // all, phase 3 and 4000 ms left, the fraction is 3/7 - 4000/70000, about 0.371, which is 26 of
  // 70 seconds.
  bar->Play(kBarPart, kPartOwnLoops, false);
  const float start = bar->GetStartTime();
  const float end = bar->GetEndTime();
  const float time = OrderTime();
  float fraction =
      static_cast<float>(m_phase) / kPhases - (time > 0.0f ? m_phaseTimer / time : 0.0f);
  // A lost card is in phase 8 with its timer run out: the bar stays full.
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  bar->ShowFrame(fraction * (end - start));
}

// With 70000 ms in all, phase 3 and 4000 ms on the timer this gives 4/7 * 70000 + 4000 = 44000. A
// lost card is in phase 8 and gives a negative value, so check the state before using it.
float CSellCard::GetRemainingTime() const {
  const float time = OrderTime();
  if (time <= 0.0f) return 0.0f;
  return (1.0f - static_cast<float>(m_phase) / kPhases) * time + m_phaseTimer;
}

bool CSellCard::PositionDiffers(const ZQ::TPoint<float>& a, const ZQ::TPoint<float>& b) {
  return a.x != b.x || a.y != b.y;
}

// Position and target are set to the same point, so a new card does not glide. Enabling it
// releases the fly-in that Create started and froze.
void CSellCard::Deal(const ZQ::TPoint<float>& slotPoint) {
  m_state = CardActive;
  m_target = slotPoint;
  if (!m_animation) return;
  m_animation->SetVisible(true);
  m_animation->SetEnabled(true);
  m_animation->SetPosition(slotPoint);
}

void CSellCard::Hide() {
  if (!m_animation) return;
  m_animation->SetEnabled(false);
  m_animation->SetVisible(false);
}

// --- CSellCardsList ---

ZQ::TPoint<float> CSellCardsList::SlotPoint(int slot) const {
  const int x = (m_place.left + m_place.right) / 2;
  // With top 100 and bottom 500 each row is 100 high, so slot 0 lies at y 150 and slot 3 at 450.
  const float height = static_cast<float>(m_place.bottom - m_place.top);
  return ZQ::TPoint<float>(
      static_cast<float>(x),
      static_cast<float>(m_place.top) + (static_cast<float>(slot) + 0.5f) * height * 0.25f);
}

CSellCardHolder CSellCardsList::GetSlot(int slot) const {
  if (slot < 0 || slot >= m_shown) return {};
  return m_slots[static_cast<size_t>(slot)];
}

void CSellCardsList::AddCard() {
  while (m_shown < kSlots && m_next < static_cast<int>(m_source->size())) {
    const CSellCardHolder card = (*m_source)[static_cast<size_t>(m_next)];
    m_slots[static_cast<size_t>(m_shown)] = card;
    if (card) card->Deal(SlotPoint(m_shown));
    // The event fires before m_shown is raised, so a handler that asks GetShownCount or GetSlot
    // does not see the new card yet.
    FireCardEvent(m_cardAdded, card);
    ++m_next;
    ++m_shown;
    CBaseGameField::PlaySound(kNewCardSound, kPlayOnce);
  }
}

// With four cards shown, removing slot 1 moves 2 to 1 and 3 to 2, empties slot 3 and lets AddCard
// fill it. The leaving card is hidden first because the shift overwrites its holder.
void CSellCardsList::RemoveAt(int slot) {
  if (slot < 0 || slot >= m_shown) return;
  if (const CSellCardHolder& leaving = m_slots[static_cast<size_t>(slot)]) leaving->Hide();
  for (int i = slot + 1; i < m_shown; ++i) {
    CSellCardHolder& moved = m_slots[static_cast<size_t>(i - 1)];
    moved = m_slots[static_cast<size_t>(i)];
    if (moved) moved->SetTarget(SlotPoint(i - 1));
  }
  m_slots[static_cast<size_t>(m_shown - 1)].Reset();
  --m_shown;
  AddCard();
}

void CSellCardsList::Update(const float& dt) {
  std::array<bool, kSlots> leaving{};
  for (int i = 0; i < m_shown; ++i) {
    const CSellCardHolder card = m_slots[static_cast<size_t>(i)];
    if (!card) continue;
    card->Update(dt);
    if (!HasStopped(card->GetAnimation())) continue;
    if (card->GetState() == CardLost) {
      FireCardEvent(m_cardLost, card);
      leaving[static_cast<size_t>(i)] = true;
    } else if (card->GetState() == CardComplete) {
      leaving[static_cast<size_t>(i)] = true;
    }
  }
  // Removal waits for the end of the loop above and runs from the highest slot down, since
  // RemoveAt shifts the cards behind it: with 1 and 3 leaving, taking out 3 first keeps the other
  // card in slot 1.
  for (int i = kSlots - 1; i >= 0; --i) {
    if (leaving[static_cast<size_t>(i)]) RemoveAt(i);
  }
}

CSellCardHolder CSellCardsList::FindCardOfShopper(const std::string& name) const {
  for (int i = 0; i < m_shown; ++i) {
    const CSellCardHolder& card = m_slots[static_cast<size_t>(i)];
    if (card && card->GetOrder().name == name) return card;
  }
  return {};
}

CSellCardHolder CSellCardsList::FindCardWanting(const std::string& key) const {
  for (int i = 0; i < m_shown; ++i) {
    const CSellCardHolder& card = m_slots[static_cast<size_t>(i)];
    if (!card || card->GetState() != CardActive) continue;
    const CLevelTextEntry& wanted = card->GetWantedItem();
    if (wanted.key == key && wanted.matchKind == kMatchPasserBy) return card;
  }
  return {};
}

CSellCardHolder CSellCardsList::PickHintCard(float minimum) const {
  std::vector<CSellCardHolder> candidates;
  for (int i = 0; i < m_shown; ++i) {
    const CSellCardHolder& card = m_slots[static_cast<size_t>(i)];
    if (!card || card->GetState() != CardActive) continue;
    // The separate test for 0 lets in active cards whose remaining time is 0, which the comparison
    // alone would drop.
    if (minimum == 0.0f || card->GetRemainingTime() > minimum) candidates.push_back(card);
  }
  if (candidates.empty()) return {};
  return candidates[static_cast<size_t>(RandomBelow(static_cast<int>(candidates.size())))];
}

bool CSellCardsList::HasShowingCard() const {
  for (int i = 0; i < m_shown; ++i) {
    const CSellCardHolder& card = m_slots[static_cast<size_t>(i)];
    if (card && card->GetState() == CardActive && !HasStopped(card->GetAnimation())) return true;
  }
  return false;
}

CSellCardHolder CSellCardsList::FirstActiveCard() const {
  for (int i = 0; i < m_shown; ++i) {
    const CSellCardHolder& card = m_slots[static_cast<size_t>(i)];
    if (card && card->GetState() == CardActive) return card;
  }
  return {};
}

void CSellCardsList::FireCardEvent(CSellCardEvent& event, const CSellCardHolder& card) {
  ZQ::InvokeHolderDelegates(event, card);
}
