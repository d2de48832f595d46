// Sound effects played by name: repeats or loops, a start delay, a minimum
// gap between instances of one sound, pitch and volume. Every requested
// instance is kept until it has played out; the game manager advances the
// service once per frame and focus changes pause and resume it as a whole.
#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/engine_ref.h"
#include "engine/hge.h"
#include "framework/core/animation/param_types.h"
#include "framework/core/object_model.h"
#include "framework/services/resources/snd.h"

namespace ZQ::HGENS {

class CGameSound : public CRefCount {
 public:
  // One requested play of an effect.
  struct SoundData {
    THolder<ISnd> effect;
    int repeat = 0;     // plays still to start; below 0 loops
    float time = 0.0f;  // ms; starts at -delay, may start once above 0
    HCHANNEL channel = 0;
    float pitch = 0.0f;  // 0 leaves the channel's rate alone
    int volume = -1;     // below 0: "SoundVolume" when it starts
    bool paused = false;
  };
  using CSoundList = CContainerRef<std::list<SoundData>>;

  // Null takes the engine from hgeCreate; a given engine's reference is
  // taken over and given back on destruction.
  explicit CGameSound(HGE* engine = nullptr);
  ~CGameSound() override;
  CGameSound(const CGameSound&) = delete;
  CGameSound& operator=(const CGameSound&) = delete;

  // A holder of the singleton, created on first use.
  static THolder<CGameSound> GetInstance();
  // Drops the global reference (at shut-down).
  static void ReleaseInstance();

  // A repeat count of 0 does nothing; below 0 the effect loops until
  // stopped. A negative delay or gap counts as 0; volume -1 takes
  // "SoundVolume" when the effect starts.
  void Play(const std::string& name, int repeat, float delay, float minimumGap, float pitch,
            int volume);
  void Stop(const std::string& name);
  void StopAll();
  void PauseAll();
  void ResumeAll();
  // Sets the volume of every channel of the name; the requested volume of
  // later starts stays.
  void SetVolume(const std::string& name, int volume);
  void Update(const float& dt);
  // The effect from the resource system; its stream is 0 when missing.
  THolder<ISnd> GetEffect(const std::string& name) const;

  // The instances of a name that are waiting or playing.
  int GetInstanceCount(const std::string& name) const;
  // Their channels in request order; 0 for one that has not started yet.
  std::vector<HCHANNEL> GetChannels(const std::string& name) const;

 private:
  // The list of a name, added empty when the name is new.
  CSoundList& ListOf(const std::string& name);
  const CSoundList* FindList(const std::string& name) const;
  void StopList(CSoundList& list);

  const CEngineRef m_hge;
  // Names in the order they were first asked for, so updates run in a
  // repeatable order; the index finds a name's slot.
  std::vector<std::pair<std::string, THolder<CSoundList>>> m_sounds;
  std::unordered_map<std::string, size_t> m_index;
};

}  // namespace ZQ::HGENS
