/*
 * Plays sounds through OpenAL by giving each channel a source and feeding it decoded buffers.
 * streamPlay queues the first ones; after that refillAll tops up the channels, called by the
 * refill thread on a device or by renderLoopback when advance drives the rendering. A channel with
 * nothing queued and nothing left to decode is released, and its handle goes stale. One mutex
 * guards the state shared with the thread; the private helpers that touch channels expect it to be
 * held and the context to be bound. init has to come before loading or playing.
 */
#include "engine/audio/openal_audio.h"

#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::audio {
namespace {

// 10 ms between refills: the 400 ms queue only runs dry above a rate factor of 40.
constexpr size_t kChunkFrames = 441;
// Bounds the work and memory of one advance(): 60 s make 2,646,000 frames of two floats each.
constexpr double kMaxAdvanceSeconds = 60.0;
constexpr auto kRefillPeriod = std::chrono::milliseconds(10);

ALenum alFormat(const SoundInfo& info) {
  if (info.channels == 1) return info.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return info.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// Linear from 0..100 to 0.0..1.0; a volume of 150 gives 1.0 and one of -5 gives silence.
ALfloat gainOf(int volume) { return static_cast<ALfloat>(std::clamp(volume, 0, 100)) / 100.0f; }

}  // namespace

OpenAlAudio::OpenAlAudio(AudioMode mode) : mode_(mode) {}

OpenAlAudio::~OpenAlAudio() { shutdown(); }

void OpenAlAudio::bindContext() const {
  // Per-thread binding keeps the main thread and the refill thread on our
  // context without touching any other context the process may hold.
  if (threadLocalContext_) {
    alcSetThreadContext(context_);
  } else {
    alcMakeContextCurrent(context_);
  }
}

// On success both device_ and context_ are set; on failure both are null, so init() can go on to
// try another mode.
bool OpenAlAudio::openDevice(AudioMode mode) {
  // Float output is never dithered, so the loopback levels are exact
  // whatever the user's OpenAL configuration says; the limiter's look-ahead
  // would delay the output by 1 ms.
  // clang-format off
  const ALCint loopbackAttrs[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
      ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
      ALC_FREQUENCY,            kLoopbackRate,
      ALC_HRTF_SOFT,            ALC_FALSE,
      ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,
      0};
  // clang-format on
  const ALCint* attrs = nullptr;
  switch (mode) {
    case AudioMode::Off: return false;
    case AudioMode::Loopback:
      device_ = alcLoopbackOpenDeviceSOFT(nullptr);
      // renderLoopback() takes stereo floats at this rate, so a device that cannot render them is
      // closed and counts as missing.
      if (device_ != nullptr && !alcIsRenderFormatSupportedSOFT(device_, kLoopbackRate,
                                                                ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device_);
        device_ = nullptr;
      }
      attrs = loopbackAttrs;
      break;
    case AudioMode::Null:
      // OpenAL Soft reads its driver list once, at its first device open;
      // after an earlier open in this process the variable has to be set
      // from the start (as the test runner does).
      setenv("ALSOFT_DRIVERS", "null", 1);
      device_ = alcOpenDevice(nullptr);
      break;
    case AudioMode::Device: device_ = alcOpenDevice(nullptr); break;
  }
  if (device_ == nullptr) return false;
  context_ = alcCreateContext(device_, attrs);
  if (context_ == nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  // Has to be known before the first bindContext(), which chooses its call by this flag.
  threadLocalContext_ = alcIsExtensionPresent(device_, "ALC_EXT_thread_local_context") == ALC_TRUE;
  bindContext();
  // Every sound plays at the listener with no distance attenuation.
  alDistanceModel(AL_NONE);
  return true;
}

void OpenAlAudio::closeDevice() {
  if (context_ != nullptr) {
    // The context is unbound before it is destroyed, first from this thread and then from the
    // process if it is still the current one. The refill thread drops its own binding when it
    // ends.
    if (threadLocalContext_) alcSetThreadContext(nullptr);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_ != nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

bool OpenAlAudio::init() {
  {
    std::lock_guard lock(mutex_);
    // A repeated call opens nothing and reports the first outcome again.
    if (ready()) return !silent_;
    // The result of init() says whether the wanted device opened, not whether the object works:
    // after the fallback it returns false, yet sounds load and play.
    silent_ = !openDevice(mode_);
    // Without the device asked for, sound is off but still there: the
    // loopback device renders nothing anyone hears, so sounds load and
    // channels play their length.
    if (silent_ && !openDevice(AudioMode::Loopback)) return false;
    loopback_ = silent_ || mode_ == AudioMode::Loopback;
    pendingFrames_ = 0.0;
    stopping_ = false;
  }
  // Loopback channels are topped up by renderLoopback(), so only a real or null device needs the
  // thread.
  if (!loopback_) thread_ = std::thread([this] { threadMain(); });
  return !silent_;
}

void OpenAlAudio::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The join happens without the lock, because the thread must take the mutex again to leave its
  // wait; holding it here would deadlock.
  if (thread_.joinable()) thread_.join();

  std::lock_guard lock(mutex_);
  // A second call ends here, such as the destructor's after an explicit shutdown().
  if (!ready()) return;
  bindContext();
  // Sources and buffers live in the context, so they go before closeDevice() destroys it. The
  // handle counters are not reset, which keeps old handles stale after another init().
  releaseAll();
  streams_.clear();
  rendered_.clear();
  closeDevice();
}

void OpenAlAudio::threadMain() {
  std::unique_lock lock(mutex_);
  bindContext();
  while (!stopping_) {
    refillAll();
    // The wait is the only time this loop gives up the mutex, so calls from other threads get in
    // here. The predicate lets a stop end the wait before the 10 ms are over.
    wake_.wait_for(lock, kRefillPeriod, [this] { return stopping_; });
  }
  if (threadLocalContext_) alcSetThreadContext(nullptr);
}

HSTREAM OpenAlAudio::streamLoad(const void* data, size_t size) {
  std::lock_guard lock(mutex_);
  if (!ready() || data == nullptr || size == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  SoundInfo info;
  if (!probeSound(bytes, size, info)) return 0;
  Stream stream;
  // The caller's bytes are copied, so its buffer may go away after the call. Decoders share this
  // one copy.
  stream.bytes = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
  stream.info = info;
  // Handles start at 1, which leaves 0 to mean failure.
  const HSTREAM handle = nextStream_++;
  streams_.emplace(handle, std::move(stream));
  return handle;
}

void OpenAlAudio::streamFree(HSTREAM stream) {
  std::lock_guard lock(mutex_);
  const auto found = streams_.find(stream);
  if (found == streams_.end()) return;
  bindContext();
  // Channels of this stream are stopped along with it. erase() invalidates the iterator it gets,
  // so the walk goes on from the one it returns.
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (it->second.stream == stream) {
      release(it->second);
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
  streams_.erase(found);
}

HCHANNEL OpenAlAudio::streamPlay(HSTREAM stream, bool loop, int volume) {
  std::lock_guard lock(mutex_);
  const auto found = streams_.find(stream);
  if (found == streams_.end()) return 0;
  bindContext();

  Channel channel;
  channel.stream = stream;
  // Opened before any AL object exists, so a failure here leaves nothing to undo.
  channel.decoder = openDecoder(found->second.bytes, found->second.info);
  if (!channel.decoder) return 0;
  const SoundInfo& info = found->second.info;
  channel.frameBytes = info.frameBytes();
  // A tenth of a second: 4410 frames at 44100 Hz. A rate below 10 would round down to 0 frames,
  // hence the minimum of one.
  channel.bufferFrames = std::max<size_t>(1, static_cast<size_t>(info.rate) / 10);
  channel.format = alFormat(info);
  channel.rate = info.rate;
  channel.loop = loop;

  // Clears an error left by an earlier call, which would otherwise look like a failure of
  // alGenSources.
  alGetError();
  alGenSources(1, &channel.source);
  if (alGetError() != AL_NO_ERROR) return 0;
  alGenBuffers(kBuffers, channel.buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    // Channel does not delete its AL objects when destroyed, so the source has to go by hand.
    alDeleteSources(1, &channel.source);
    return 0;
  }
  channel.idle.assign(channel.buffers.begin(), channel.buffers.end());
  alSourcef(channel.source, AL_GAIN, gainOf(volume));
  alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(channel.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  // Stereo files go straight to the left and right outputs.
  alSourcei(channel.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);

  const HCHANNEL handle = nextChannel_++;
  auto& stored = channels_.emplace(handle, std::move(channel)).first->second;
  // A sound without samples ends at once; its handle is then simply stale.
  if (!refill(stored)) {
    release(stored);
    channels_.erase(handle);
  }
  return handle;
}

// Null for a handle that was never given out or whose channel has ended, which is why calls on
// stale handles do nothing. The pointer may be used only while the mutex is held, since the refill
// thread can erase the channel.
OpenAlAudio::Channel* OpenAlAudio::findChannel(HCHANNEL channel) {
  const auto found = channels_.find(channel);
  return found == channels_.end() ? nullptr : &found->second;
}

void OpenAlAudio::channelSetVolume(HCHANNEL channel, int volume) {
  std::lock_guard lock(mutex_);
  Channel* ch = findChannel(channel);
  if (ch == nullptr) return;
  bindContext();
  alSourcef(ch->source, AL_GAIN, gainOf(volume));
}

void OpenAlAudio::channelSetPitch(HCHANNEL channel, float pitch) {
  std::lock_guard lock(mutex_);
  Channel* ch = findChannel(channel);
  // A rate factor must be positive; anything else leaves the channel as it is.
  if (ch == nullptr || !(pitch > 0.0f) || !std::isfinite(pitch)) return;
  bindContext();
  alSourcef(ch->source, AL_PITCH, pitch);
}

void OpenAlAudio::channelPause(HCHANNEL channel) {
  std::lock_guard lock(mutex_);
  Channel* ch = findChannel(channel);
  if (ch == nullptr || ch->state != ChannelState::Playing) return;
  bindContext();
  alSourcePause(ch->source);
  // refill() starts any source that is not playing while the state says Playing. The state
  // therefore changes under the same lock as the source, or the next refill would undo the pause.
  ch->state = ChannelState::Paused;
}

void OpenAlAudio::channelResume(HCHANNEL channel) {
  std::lock_guard lock(mutex_);
  Channel* ch = findChannel(channel);
  if (ch == nullptr || ch->state != ChannelState::Paused) return;
  bindContext();
  // Set before refill(), which starts the source only for a Playing channel.
  ch->state = ChannelState::Playing;
  if (!refill(*ch)) {
    release(*ch);
    channels_.erase(channel);
  }
}

void OpenAlAudio::channelStop(HCHANNEL channel) {
  std::lock_guard lock(mutex_);
  Channel* ch = findChannel(channel);
  if (ch == nullptr) return;
  bindContext();
  release(*ch);
  channels_.erase(channel);
}

void OpenAlAudio::channelStopAll() {
  std::lock_guard lock(mutex_);
  if (!ready()) return;
  bindContext();
  releaseAll();
}

// Reports the channel's state, not the source's: a short underrun still counts as playing, and a
// finished channel does so until a refill removes it.
bool OpenAlAudio::channelIsPlaying(HCHANNEL channel) {
  std::lock_guard lock(mutex_);
  const Channel* ch = findChannel(channel);
  return ch != nullptr && ch->state == ChannelState::Playing;
}

void OpenAlAudio::advance(double seconds) {
  std::lock_guard lock(mutex_);
  if (!ready() || !loopback_) return;
  rendered_.clear();
  // The negated test also refuses NaN. The old samples are already cleared, so a zero step leaves
  // lastRendered() empty.
  if (!(seconds > 0.0)) return;
  bindContext();
  pendingFrames_ += std::min(seconds, kMaxAdvanceSeconds) * kLoopbackRate;
  // Only whole frames are rendered and the rest is carried over: a step of 15.625 ms is 689.0625
  // frames, so 689 are rendered and, from a carry of 0, the 16th such call renders 690.
  const auto frames = static_cast<size_t>(pendingFrames_);
  pendingFrames_ -= static_cast<double>(frames);
  renderLoopback(frames);
}

void OpenAlAudio::renderLoopback(size_t frames) {
  mixed_.assign(frames * kLoopbackChannels, 0.0f);
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(kChunkFrames, frames - done);
    // No thread feeds the queues here, so they are topped up before every slice of at most 441
    // frames. One long render would outlast the 400 ms queued and fall silent.
    refillAll();
    alcRenderSamplesSOFT(device_, mixed_.data() + done * kLoopbackChannels,
                         static_cast<ALCsizei>(n));
    done += n;
  }
  // Channels whose last sample was just rendered end within this frame.
  refillAll();

  if (silent_) return;  // nobody listens
  rendered_.resize(mixed_.size());
  for (size_t i = 0; i < mixed_.size(); ++i) {
    // 1.0 scales to 32768, one more than int16_t holds, and is cut to 32767; -1.0 fits exactly as
    // -32768.
    const float scaled = std::clamp(mixed_[i] * 32768.0f, -32768.0f, 32767.0f);
    rendered_[i] = static_cast<int16_t>(std::lrint(scaled));
  }
}

// Fills scratch_ with up to one buffer of frames and returns their number. A looping channel
// rewinds and goes on within the same buffer, so the seam has no gap: with 1000 of 4410 frames
// left, the other 3410 come from the start. A sound shorter than a buffer is repeated until the
// buffer is full.
size_t OpenAlAudio::decodeBuffer(Channel& channel) {
  const size_t bytes = channel.bufferFrames * channel.frameBytes;
  if (scratch_.size() < bytes) scratch_.resize(bytes);
  size_t done = channel.decoder->read(scratch_.data(), channel.bufferFrames);
  while (done < channel.bufferFrames && channel.loop) {
    if (!channel.decoder->rewind()) break;
    const size_t n = channel.decoder->read(scratch_.data() + done * channel.frameBytes,
                                           channel.bufferFrames - done);
    if (n == 0) break;  // nothing to loop over
    done += n;
  }
  return done;
}

bool OpenAlAudio::refill(Channel& channel) {
  ALint processed = 0;
  alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
  // Only played buffers can leave the queue, and a buffer takes new data only once it is out of
  // it, so each passes through idle first.
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(channel.source, 1, &buffer);
    channel.idle.push_back(buffer);
  }
  while (!channel.exhausted && !channel.idle.empty()) {
    const size_t frames = decodeBuffer(channel);
    // A short last buffer is still queued; the end shows as a read of 0 frames, and exhausted then
    // stops further decoding.
    if (frames == 0) {
      channel.exhausted = true;
      break;
    }
    const ALuint buffer = channel.idle.back();
    channel.idle.pop_back();
    // alBufferData copies the samples, so scratch_ is free for the next buffer or channel.
    alBufferData(buffer, channel.format, scratch_.data(),
                 static_cast<ALsizei>(frames * channel.frameBytes), channel.rate);
    alSourceQueueBuffers(channel.source, 1, &buffer);
  }
  ALint queued = 0;
  alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
  if (queued == 0) return false;
  if (channel.state == ChannelState::Playing) {
    // Also restarts a source that stopped on an underrun while data remains.
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    // Playing a source that already plays would start its queue over, hence the check.
    if (state != AL_PLAYING) alSourcePlay(channel.source);
  }
  return true;
}

void OpenAlAudio::refillAll() {
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (refill(it->second)) {
      ++it;
    } else {
      release(it->second);
      it = channels_.erase(it);
    }
  }
}

// Queued buffers cannot be deleted, so the source is stopped and its queue emptied first. The map
// entry remains, and the caller has to erase it.
void OpenAlAudio::release(Channel& channel) {
  alSourceStop(channel.source);
  alSourcei(channel.source, AL_BUFFER, 0);
  alDeleteSources(1, &channel.source);
  alDeleteBuffers(kBuffers, channel.buffers.data());
  channel.source = 0;
}

void OpenAlAudio::releaseAll() {
  for (auto& [handle, channel] : channels_) release(channel);
  channels_.clear();
}

}  // namespace engine::audio
