/*
 * Runs the shared course of a level: the per-frame update, the win or lose ending and the reset,
 * with empty hooks that derived fields fill in. Win and Lose set their flag and go through
 * EndLevel, and Reset undoes this. Both paths test m_active, so SetActive is called from them only
 * when the state changes. Update hands the same dt to the mouse-rest detection, the flights and
 * the actions.
 */
#include "game/core/play/base_game_field.h"

#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/services/audio/game_sound.h"

namespace {

constexpr float kNoDelay = 0.0f;
constexpr float kNoGap = 0.0f;
constexpr float kNormalPitch = 0.0f;
constexpr int kSoundVolume = -1;

}  // namespace

CBaseGameField::~CBaseGameField() {
  // The scene holder is let go here, before the worker bases are destroyed and drop their
  // remaining flights.
  m_stageKey.clear();
  m_levelAnimation.Reset();
  m_scene.Reset();
}

void CBaseGameField::AddMoney(float amount) { m_money += amount; }

void CBaseGameField::Clear() { Reset(); }

bool CBaseGameField::InitLevel(const std::string& stageKey) {
  (void)stageKey;
  return true;
}

void CBaseGameField::SetMaxMoney(float money) { (void)money; }

void CBaseGameField::Update(const float& dt) {
  UpdateHover(dt);
  CFlyObjectWorker::Update(dt);
  CActionWorker::Update(dt);
}

void CBaseGameField::AdvanceTime(const float& dt) { (void)dt; }

void CBaseGameField::OnReset() {}

void CBaseGameField::Win() {
  m_won = true;
  EndLevel();
}

void CBaseGameField::Lose() {
  m_lost = true;
  EndLevel();
}

void CBaseGameField::EndLevel() {
  WriteResults();
  // A second Win or Lose writes the results again but does not deactivate twice.
  if (m_active) {
    m_active = false;
    SetActive(false);
  }
}

void CBaseGameField::WriteResults() {}

void CBaseGameField::Reset() {
  m_won = false;
  m_lost = false;
  m_levelTime = 0.0f;
  m_money = 0.0f;
  OnReset();
  // A field reset in mid-level is still active, so it gets no SetActive(true) call.
  if (!m_active) {
    m_active = true;
    SetActive(true);
  }
}

void CBaseGameField::OnHoverStart(const ZQ::TPoint<float>& mouse) { (void)mouse; }

void CBaseGameField::OnHoverEnd(const ZQ::TPoint<float>& mouse) { (void)mouse; }

void CBaseGameField::SetActive(bool active) { (void)active; }

void CBaseGameField::UpdateHover(const float& dt) {
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  const ZQ::TPoint<float> position(static_cast<float>(mouse->x), static_cast<float>(mouse->y));
  if (position == m_lastMouse) {
    m_restTime += dt;
    // With 500 ms frames the rest is reported at 1500 ms, and m_hoverReported then blocks repeats
    // until the mouse moves.
    if (m_restTime > kHoverRestMs && !m_hoverReported) {
      m_hoverReported = true;
      OnHoverStart(position);
    }
    return;
  }
  if (m_hoverReported) {
    m_hoverReported = false;
    OnHoverEnd(position);
  }
  m_lastMouse = position;
  m_restTime = 0.0f;
}

void CBaseGameField::PlaySound(const std::string& name, int repeat) {
  ZQ::HGENS::CGameSound::GetInstance()->Play(name, repeat, kNoDelay, kNoGap, kNormalPitch,
                                             kSoundVolume);
}
