/*
 * Play only queues: it appends an instance whose clock starts at minus the delay, and no stream
 * starts until Update sees that clock pass zero. Update then starts the streams, counts the
 * repeats down and erases an instance once its last play has ended. Stopping, pausing and volume
 * changes act through the channel numbers that Update stores in the instances. A name's list and
 * its slot in the index stay for the object's lifetime, even when the list is empty.
 */
#include "framework/services/audio/game_sound.h"

#include <algorithm>

#include "framework/core/game_properties.h"
#include "framework/core/singleton.h"
#include "framework/services/resources/resource.h"

namespace ZQ::HGENS {

CGameSound::CGameSound(HGE* engine) : m_hge(engine) {}

CGameSound::~CGameSound() { StopAll(); }

THolder<CGameSound> CGameSound::GetInstance() {
  return THolder<CGameSound>(SingletonInstance<CGameSound>());
}

void CGameSound::ReleaseInstance() { ReleaseSingleton<CGameSound>(); }

void CGameSound::Play(const std::string& name, int repeat, float delay, float minimumGap,
                      float pitch, int volume) {
  if (repeat == 0) return;
  delay = std::max(delay, 0.0f);
  minimumGap = std::max(minimumGap, 0.0f);

  CSoundList& list = ListOf(name);
  // The stored clock and the new delay together give the distance between the two starts. With a
  // gap of 100 and no delay, an instance 60 ms past its start refuses the request, while one at
  // 101 lets it through. Even a gap of 0 refuses a second undelayed request made before the next
  // Update.
  for (const SoundData& instance : list.data) {
    // Too close to an instance of the same sound that is waiting or has
    // only just started.
    if (!(instance.time > minimumGap - delay)) return;
  }

  THolder<ISnd> effect = GetEffect(name);
  // A missing file gives stream 0; the resource system has logged it.
  if (!effect || effect->GetHandle() == 0) return;

  SoundData instance;
  instance.effect = std::move(effect);
  instance.repeat = repeat;
  instance.time = -delay;
  instance.pitch = pitch;
  instance.volume = volume;
  list.data.push_back(std::move(instance));
}

void CGameSound::Stop(const std::string& name) {
  const auto it = m_index.find(name);
  if (it == m_index.end()) return;
  StopList(*m_sounds[it->second].second);
}

void CGameSound::StopAll() {
  for (auto& entry : m_sounds) StopList(*entry.second);
}

// Waiting instances are flagged too, which freezes their delay, because Update skips a paused
// instance before it advances the clock.
void CGameSound::PauseAll() {
  for (auto& entry : m_sounds) {
    for (SoundData& instance : entry.second->data) {
      if (instance.paused) continue;
      // A waiting instance has channel 0, which the engine ignores.
      m_hge->Channel_Pause(instance.channel);
      instance.paused = true;
    }
  }
}

void CGameSound::ResumeAll() {
  for (auto& entry : m_sounds) {
    for (SoundData& instance : entry.second->data) {
      if (!instance.paused) continue;
      m_hge->Channel_Resume(instance.channel);
      instance.paused = false;
    }
  }
}

void CGameSound::SetVolume(const std::string& name, int volume) {
  const auto it = m_index.find(name);
  if (it == m_index.end()) return;
  for (const SoundData& instance : m_sounds[it->second].second->data) {
    m_hge->Channel_SetVolume(instance.channel, volume);
  }
}

void CGameSound::Update(const float& dt) {
  const int soundVolume = CGameProperties::GetInstance()->GetInt("SoundVolume");
  for (auto& entry : m_sounds) {
    std::list<SoundData>& instances = entry.second->data;
    for (auto it = instances.begin(); it != instances.end();) {
      SoundData& instance = *it;
      if (instance.paused) {
        ++it;
        continue;
      }
      instance.time += dt;
      if (!(instance.time > 0.0f) || m_hge->Channel_IsPlaying(instance.channel)) {
        ++it;
        continue;
      }
      // Reached once the channel has stopped playing. A repeat of 2 starts a play and becomes 1,
      // starts another and becomes 0, and is erased here when that one ends.
      if (instance.repeat == 0) {
        it = instances.erase(it);  // its last play has ended
        continue;
      }
      // Chosen anew at each start, so a repeat follows a changed property and not a volume set
      // through SetVolume.
      const int volume = instance.volume < 0 ? soundVolume : instance.volume;
      const HSTREAM stream = instance.effect->GetHandle();
      if (instance.repeat > 0) {
        --instance.repeat;
        instance.channel = m_hge->Stream_Play(stream, false, volume);
      } else {
        instance.channel = m_hge->Stream_Play(stream, true, volume);
        m_hge->Channel_SetPitch(instance.channel, 2.0f);
      }
      if (instance.pitch != 0.0f) m_hge->Channel_SetPitch(instance.channel, instance.pitch);
      ++it;
    }
  }
}

THolder<ISnd> CGameSound::GetEffect(const std::string& name) const {
  return THolder<ISnd>(CResource::GetInstance()->LoadSoundByName(name));
}

int CGameSound::GetInstanceCount(const std::string& name) const {
  const CSoundList* list = FindList(name);
  return list ? static_cast<int>(list->data.size()) : 0;
}

std::vector<HCHANNEL> CGameSound::GetChannels(const std::string& name) const {
  std::vector<HCHANNEL> channels;
  if (const CSoundList* list = FindList(name)) {
    for (const SoundData& instance : list->data) channels.push_back(instance.channel);
  }
  return channels;
}

CGameSound::CSoundList& CGameSound::ListOf(const std::string& name) {
  const auto it = m_index.find(name);
  if (it != m_index.end()) return *m_sounds[it->second].second;
  // The size is read before the append, so it is the new entry's slot: 0 for the first name.
  m_index.emplace(name, m_sounds.size());
  m_sounds.emplace_back(name, THolder<CSoundList>(new CSoundList()));
  return *m_sounds.back().second;
}

const CGameSound::CSoundList* CGameSound::FindList(const std::string& name) const {
  const auto it = m_index.find(name);
  return it == m_index.end() ? nullptr : m_sounds[it->second].second.Get();
}

// Clearing the list also drops repeats and delayed starts still to come, so Update cannot start
// them later.
void CGameSound::StopList(CSoundList& list) {
  for (const SoundData& instance : list.data) m_hge->Channel_Stop(instance.channel);
  list.data.clear();
}

}  // namespace ZQ::HGENS
