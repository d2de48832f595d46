/*
 * Counts a result screen's numbers up one row at a time. AddStatistic stores each counter switched
 * off in a map sorted by name; every idle frame UpdateStatistics walks that map from the start and
 * works on the first unfinished row, and a finished one sets off its panel part, burst and sound.
 * The panel is looked up anew on each use, and without it the rows still count.
 */
#include "game/screens/statistic_screen.h"

#include <algorithm>

#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/render/particle_object.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "framework/services/resources/text_table.h"
#include "game/core/game_random.h"
#include "game/screens/screen_helpers.h"

namespace {

using CContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

constexpr int kPanelObject = 0;
constexpr int kPanelAnimation = 0;
constexpr bool kDetachWhenDone = true;
// The burst is drawn just under the number.
constexpr int kBurstLayerOffset = -1;

}  // namespace

ZQ::IAnimationPtr CBaseStatistic::GetStatisticPanel() {
  if (!m_layout) return {};
  const CContainerPtr host(m_layout->GetObject(kPanelObject));
  return host ? host->GetSubstAnimation(kPanelAnimation) : ZQ::IAnimationPtr();
}

void CBaseStatistic::ShowPanel() {
  if (const ZQ::IAnimationPtr panel = GetStatisticPanel()) panel->Play("_show", 0, false);
}

void CBaseStatistic::SetPanelText(const std::string& object, const std::u16string& text) {
  if (const ZQ::IAnimationPtr panel = GetStatisticPanel()) panel->SetObjectText(object, text);
}

std::u16string CBaseStatistic::PickMessage(const std::string& prefix) {
  return ZQ::HGENS::GetTextTable().GetText(prefix + std::to_string(RandomBelow(kMessageCount)));
}

// The cleared active flag is what marks the row as not yet started for UpdateStatistics, so a
// counter must not be switched on before its turn.
void CBaseStatistic::AddStatistic(int start, const ZQ::THolder<ZQ::CValueStatistic>& counter,
                                  const std::string& name, int target,
                                  const std::u16string& format) {
  if (!counter) return;
  counter->SetActive(false);
  counter->SetStart(start);
  counter->SetTarget(target);
  counter->SetCountTime(kCountTime);
  counter->SetFormat(format);
  if (const ZQ::IAnimationPtr panel = GetStatisticPanel()) {
    const ZQ::CTextSpritePtr text(panel->FindObject(name));
    if (text)
      counter->SetTextSprite(ZQ::THolder<ZQ::IBase>(static_cast<ZQ::ITextSprite*>(text.Get())));
  }
  // Missing from the resources: the row counts without its tick.
  if (m_scene) counter->SetAnimation(m_scene->CreateAnimation(kCountingAnimation));
  m_rows[name] = counter;
}

void CBaseStatistic::UpdateStatistics(const float& dt) {
  for (const auto& [name, counter] : m_rows) {
    // A waiting row may already stand at its target, for example a count from 0 to 0. It is still
    // started and updated once, so that it can arrive with its effects instead of being passed
    // over as finished.
    const bool startsNow = !counter->m_active;
    if (startsNow) counter->SetActive(true);
    if (!startsNow && counter->m_current == counter->m_target) continue;
    counter->Update(dt);
    if (counter->m_current == counter->m_target) OnRowArrived(name);
    // Leaving after one row keeps the later ones waiting: with the first at its target and the
    // second moving, the third is not reached.
    return;
  }
}

void CBaseStatistic::OnRowArrived(const std::string& name) {
  if (const ZQ::IAnimationPtr panel = GetStatisticPanel()) {
    panel->Play(name.c_str(), 0, false);
    // A row without a text object has nowhere to burst.
    if (const ZQ::THolder<ZQ::IDrawable> text = panel->FindObject(name)) {
      const ZQ::THolder<ZQ::HGENS::CVZParticle> burst =
          ZQ::HGENS::CVZParticle::Create(kBurstFile, kBurstSeconds, kDetachWhenDone);
      burst->SetScene(m_scene);
      const ZQ::CRect rect = text->GetBoundingRect();
      burst->MoveTo(static_cast<float>((rect.left + rect.right) / 2),
                    static_cast<float>((rect.top + rect.bottom) / 2));
      burst->layer = text->GetLayer() + kBurstLayerOffset;
    }
  }
  PlayScreenSound(kArrivalSound);
}

void CBaseStatistic::SpeedUpStatistics() {
  for (const auto& [name, counter] : m_rows) {
    // The first click takes 1.5 s to 0.015 s; the second would give 0.00015 s and stops at 0.001
    // s.
    counter->SetCountTime(std::max(counter->m_countTime / kSpeedUpDivisor, kShortestCountTime));
  }
}

bool CBaseStatistic::UpdateIdle(const float& dt) {
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  // The click is read before the rows move, so it already shortens this frame's step.
  if (ZQ::HGENS::GetKeyset()->ReadAndClear(GK_LBUTTON)) SpeedUpStatistics();
  UpdateStatistics(dt);
  return true;
}
