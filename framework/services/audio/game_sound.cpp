#include "framework/services/audio/game_sound.h"

#include "framework/core/singleton.h"

namespace ZQ::HGENS {

THolder<CGameSound> CGameSound::GetInstance() {
  return THolder<CGameSound>(SingletonInstance<CGameSound>());
}

void CGameSound::Play(const std::string& name, int repeat, float delay, float minimumGap,
                      float pitch, int volume) {}

void CGameSound::Stop(const std::string& name) {}

void CGameSound::StopAll() {}

void CGameSound::PauseAll() { m_paused = true; }

void CGameSound::ResumeAll() { m_paused = false; }

void CGameSound::SetVolume(const std::string& name, int volume) {}

void CGameSound::Update(const float& dt) {}

}  // namespace ZQ::HGENS
