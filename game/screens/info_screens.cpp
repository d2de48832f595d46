/*
 * Sets up three small menu screens. Two only tie their buttons to commands, while the fly-plan
 * screen has no buttons and is run by a queue of actions: a wait for its layout, then the map's
 * move. UpdateIdle advances that queue and leaves once it is empty.
 */
#include "game/screens/info_screens.h"

#include "framework/core/game_properties.h"
#include "game/core/actions/generic_actions.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;

}  // namespace

// ---- CCreditsScreen ----

ZQ::THolder<ZQ::IScreen> CCreditsScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CCreditsScreen());
}

void CCreditsScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("ok", "ok", false, KC_FLOW_EXIT);
}

// ---- CHelpScreen ----

ZQ::THolder<ZQ::IScreen> CHelpScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CHelpScreen());
}

void CHelpScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("next", "next", false, KC_FLOW_EXIT);
  AddMenuItem("previous", "back", false, KC_FLOW_EXIT);
  AddMenuItem("close", "ok", false, KC_FLOW_EXIT);
}

// ---- CFlyPlanMoveAction ----

ZQ::THolder<CFlyPlanMoveAction> CFlyPlanMoveAction::Create(const ZQ::THolder<ZQ::IScene>& scene) {
  return ZQ::THolder<CFlyPlanMoveAction>(new CFlyPlanMoveAction(scene));
}

void CFlyPlanMoveAction::Start() {
  if (m_scene) {
    const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::CGameProperties::GetInstance();
    // Half the screen each way: 1024 by 768 gives 512, 384.
    const ZQ::TPoint<float> centre(static_cast<float>(properties->ScreenWidth) * 0.5f,
                                   static_cast<float>(properties->ScreenHeight) * 0.5f);
    m_move = m_scene->CreateAnimationAt(kAnimation, centre, kPart, 1, 0.0f);
  }
  if (m_move) {
    m_move->SetLayer(kLayer);
  } else {
    // Without a scene or the animation there is nothing to wait for, so the action ends at once
    // and the screen can still leave.
    m_finished = true;
  }
}

void CFlyPlanMoveAction::Update(const float& /*dt*/) {
  if (!m_move || m_move->IsStopped()) m_finished = true;
}

// ---- CFlyPlanScreen ----

ZQ::THolder<ZQ::IScreen> CFlyPlanScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CFlyPlanScreen());
}

void CFlyPlanScreen::Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
                          const char* parameter) {
  CMenuScreenAbstract::Init(layout, scene, parameter);
  // Order matters: the base's Init comes first, so the wait added in OnInitialized stands ahead of
  // the move.
  AddAction(CFlyPlanMoveAction::Create(m_scene));
}

void CFlyPlanScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  // Plays nothing: finished once the layout has stopped.
  AddAction(CAnimationWaitAction::Create(m_layout, "", 0, false));
}

bool CFlyPlanScreen::UpdateIdle(const float& dt) {
  CActionWorker::Update(dt);
  // Tested after the actions have advanced, so "ok" can go out in the same update that ends the
  // last one.
  if (!GetLastAction()) ExitWithCommand("ok", KC_FLOW_EXIT);
  return CMenuScreenAbstract::UpdateIdle(dt);
}
