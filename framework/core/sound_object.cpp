/*
 * Plays sound effects from two key tracks read at the animation's time. Update changes the sound
 * first and runs the command second, so keys reached together act on the new sound. The last
 * command is kept as state, which decides whether Play resumes the channel or starts a stream, and
 * whether Update keeps a loop going.
 */
#include "framework/core/sound_object.h"

#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/render/drawable_resources.h"

namespace ZQ::HGENS {

CSoundObject::CSoundObject(HGE* engine) : m_hge(engine) {}

CSoundObject::~CSoundObject() = default;

bool CSoundObject::QueryInterface(const int& id, void** result) {
  if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
  if (id == IID_ISound) return Answer<ISound>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CSoundObject::Init(const THolder<IObjectData>& data) {
  // Cleared before the cast, so data of another kind leaves no old keys behind.
  m_soundTrack.Reset();
  m_commandTrack.Reset();
  m_objectData = THolder<ISoundObjectData>(dynamic_cast<ISoundObjectData*>(data.Get()));
  if (!m_objectData) return;
  m_soundTrack.SetKeys(m_objectData->GetIDResourceTrack());
  m_commandTrack.SetKeys(m_objectData->GetActionSoundTrack());
}

void CSoundObject::Detach() {
  // The animation may hold the last outside reference to us.
  const THolder<IBase> keep(static_cast<ISound*>(this));
  m_animation.Reset();
  m_soundTrack.Reset();
  m_commandTrack.Reset();
}

void CSoundObject::ReleaseAnimation() { m_animation.Reset(); }

bool CSoundObject::Update(const float&) {
  if (!m_active) return true;
  const IAnimationPtr animation = m_animation;
  if (!animation) return true;
  const float t = animation->GetTime();
  const bool soundChanged = m_soundTrack.Evaluate(t);
  const bool commandChanged = m_commandTrack.Evaluate(t);

  if (soundChanged) {
    Stop();
    const int16_t number = static_cast<int16_t>(m_soundTrack.Value());
    // Empty or stream 0 when the file is missing; the resource system logs it.
    m_sound = LoadSoundEffect(number);
    // State 0 ends a loop and makes the next Play start a stream instead of resuming the old
    // channel.
    m_state = 0;
  }
  if (commandChanged) {
    const int32_t command = m_commandTrack.Value();
    switch (command) {
      case Cmd_Play:
      case Cmd_Loop: Play(); break;
      case Cmd_Pause: Pause(); break;
      case Cmd_Stop: Stop(); break;
      default: break;
    }
    // Stored after the switch because Play must still see the previous command: pause (3) then
    // play (1) resumes the channel, while play after stop (4) starts a new stream.
    m_state = command;
  }
  // A looped sound starts again whenever its channel has ended or is paused.
  if (m_state == Cmd_Loop && !m_hge->Channel_IsPlaying(m_channel)) Play();
  return true;
}

void CSoundObject::Play() {
  if (!m_sound || m_sound->GetHandle() == 0) return;
  const int volume = GetGameProperties()->GetInt("SoundVolume");
  if (m_state == Cmd_Pause) {
    m_hge->Channel_Resume(m_channel);
  } else {
    // Not looped by the engine, since Update restarts loops. The volume is read for each new
    // stream; a resumed channel is not given it.
    m_channel = m_hge->Stream_Play(m_sound->GetHandle(), false, volume);
  }
}

void CSoundObject::Resume() { m_hge->Channel_Resume(m_channel); }

void CSoundObject::Stop() { m_hge->Channel_Stop(m_channel); }

void CSoundObject::Pause() { m_hge->Channel_Pause(m_channel); }

}  // namespace ZQ::HGENS
