// The sound backend behind Stream_* and Channel_*: OpenAL Soft with
// libvorbisfile, on a real device, the loopback device (rendered in step with
// the frame clock), the null device, or off. Handles are never reused and
// 0 or stale handles do nothing.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/config.h"
#include "engine/hge.h"

namespace engine {

class Audio {
 public:
  static std::unique_ptr<Audio> create(AudioMode mode);
  virtual ~Audio() = default;

  // False when the device asked for could not be opened (or the mode is
  // Off): sound is then off, yet streams load and channels play their length
  // in silence, so the game sees its sounds as it would with a device. That
  // is not a start-up failure.
  virtual bool init() = 0;
  virtual void shutdown() = 0;

  // Copies the bytes; Ogg Vorbis or RIFF WAVE PCM, recognised by content.
  virtual HSTREAM streamLoad(const void* data, size_t size) = 0;
  virtual void streamFree(HSTREAM stream) = 0;
  virtual HCHANNEL streamPlay(HSTREAM stream, bool loop, int volume) = 0;
  virtual void channelSetVolume(HCHANNEL channel, int volume) = 0;
  virtual void channelSetPitch(HCHANNEL channel, float pitch) = 0;
  virtual void channelPause(HCHANNEL channel) = 0;
  virtual void channelResume(HCHANNEL channel) = 0;
  virtual void channelStop(HCHANNEL channel) = 0;
  virtual void channelStopAll() = 0;
  virtual bool channelIsPlaying(HCHANNEL channel) = 0;

  // Called once per frame with the frame's seconds: the loopback device
  // renders that much sound, so channel ends follow the frame clock.
  virtual void advance(double seconds) = 0;
};

}  // namespace engine
