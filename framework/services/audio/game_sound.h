// Sound effects played by name.
//
// This is the least service the frame loop needs: it keeps no instances yet
// and only remembers whether all sounds are paused.
#pragma once

#include <string>

#include "framework/core/object_model.h"

namespace ZQ::HGENS {

class CGameSound : public CRefCount {
 public:
  CGameSound() = default;
  ~CGameSound() override = default;

  // A holder of the singleton, created on first use.
  static THolder<CGameSound> GetInstance();

  // repeat < 1 loops; volume -1 takes the "SoundVolume" property.
  void Play(const std::string& name, int repeat, float delay, float minimumGap, float pitch,
            int volume);
  void Stop(const std::string& name);
  void StopAll();
  void PauseAll();
  void ResumeAll();
  void SetVolume(const std::string& name, int volume);
  void Update(const float& dt);

  // True between PauseAll and ResumeAll.
  bool IsPaused() const { return m_paused; }

 private:
  bool m_paused = false;
};

}  // namespace ZQ::HGENS
