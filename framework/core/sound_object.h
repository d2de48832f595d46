// The audible member of an animation: its keys choose a sound effect and
// play, loop, pause or stop it on the animation's timeline. Each play is one
// engine stream on its own channel at the "SoundVolume" property.
#pragma once

#include <string>

#include "framework/core/engine_ref.h"
#include "engine/hge.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation_base.h"
#include "framework/core/animation/param_track.h"
#include "framework/core/animation/sound.h"
#include "framework/core/object_model.h"
#include "framework/core/snd.h"

namespace ZQ {

// The data a sound object is made from: its sound numbers (the IDResource
// keys) and its commands.
class ISoundObjectData : public IObjectData {
 public:
  // Commands: 1 play, 2 play looped, 3 pause, 4 stop.
  virtual THolder<CActionSoundKeys> GetActionSoundTrack() const = 0;
  // Carried by the data but not read by the sound object.
  virtual THolder<CParamSoundKeys> GetParamSoundTrack() const = 0;
};

namespace HGENS {

class CSoundObject : public CObjectAnimationAbstract<THolder<ISoundObjectData>>,
                     public ISound,
                     public CBaseObject {
 public:
  // The sound commands of the command keys.
  enum Command : int32_t { Cmd_Play = 1, Cmd_Loop = 2, Cmd_Pause = 3, Cmd_Stop = 4 };

  // Null takes the engine from hgeCreate; a given engine's reference is
  // taken over. Either is given back on destruction.
  explicit CSoundObject(HGE* engine = nullptr);
  // Leaves a playing channel playing.
  ~CSoundObject() override;
  CSoundObject(const CSoundObject&) = delete;
  CSoundObject& operator=(const CSoundObject&) = delete;

  bool QueryInterface(const int& id, void** result) override;

  // IObjectAnimation
  void Init(const THolder<IObjectData>& data) override;
  void Detach() override;
  // Runs the keys reached at the animation's time; the step is not used.
  bool Update(const float& dt) override;
  // Drops the animation link only.
  void ReleaseAnimation();

  // ISound: Resume, Stop and Pause act on the last channel and leave the
  // state alone.
  void Play() override;
  void Resume() override;
  void Stop() override;
  void Pause() override;

 private:
  CIDResourceTrack m_soundTrack;
  CActionSoundTrack m_commandTrack;
  THolder<ISnd> m_sound;
  int32_t m_state = 0;  // the last command carried out; 0 after a new sound
  HCHANNEL m_channel = 0;
  const CEngineRef m_hge;
};

}  // namespace HGENS
}  // namespace ZQ
