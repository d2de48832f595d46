#include "game/screens/video_player.h"

#include "engine/engine_services.h"
#include "framework/core/log.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "game/core/utilities.h"
#include "game/screens/video_frame.h"

namespace {

using platform::ogg_theora::Take;

constexpr int kPlayOnce = 1;
// A frame this much earlier than the last one shown means the clock of the
// stream started again: it is shown whatever the playback clock says.
constexpr double kRestartGap = 1.0;
// Post-processing goes up while frames are decoded more than this share of
// a frame ahead of their time, and down below the second share.
constexpr double kRaiseAhead = 0.25;
constexpr double kLowerAhead = 0.05;

}  // namespace

CFVideoPlayer::CFVideoPlayer() = default;

CFVideoPlayer::~CFVideoPlayer() {
  Close();
  m_scene.Reset();
  m_sprite.Reset();
}

bool CFVideoPlayer::QueryInterface(const int& id, void** result) {
  if (id == ZQ::IID_IDrawable) return Answer<ZQ::IDrawable>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CFVideoPlayer::Detach() { m_scene.Reset(); }

void CFVideoPlayer::Render() {
  if (!m_playing || !m_sprite || !m_visible) return;
  m_sprite->RenderEx(m_x, m_y, 0.0f, m_scale.first, m_scale.second);
}

double CFVideoPlayer::GetDecodedTime() const {
  return m_decoder ? m_decoder->GranuleTime(m_decoder->GranulePosition()) : 0.0;
}

bool CFVideoPlayer::Open(const std::string& path, const std::string& soundName, int volume) {
  if (m_playing) Close();
  m_soundName = soundName;
  m_clock = 0.0f;
  m_lastShown = 0.0f;
  if (!OpenStream(path)) return false;

  // The whole coded frame is shown, padding included.
  m_headers->UseWholeFrame();
  const platform::ogg_theora::StreamInfo info = m_headers->Info();
  m_decoder = platform::ogg_theora::Decoder::Create(*m_headers);
  // The frame is as large as the decoder makes it; a size the engine cannot
  // give a texture for leaves nothing to show.
  const int textureWidth = NextPowerOfTwo(info.width);
  const int textureHeight = NextPowerOfTwo(info.height);
  const HTEXTURE texture =
      m_decoder && m_hge ? m_hge->Texture_Create(textureWidth, textureHeight) : 0;
  if (!texture) {
    ZQ::HGENS::Log("%s", kHeaderError);
    FreeStream();
    return false;
  }
  m_maxLevel = m_decoder->MaxPostProcessingLevel();
  m_level = m_maxLevel;
  m_decoder->SetPostProcessingLevel(m_level);
  m_levelChange = 0;
  m_frameWidth = info.width;
  m_frameHeight = info.height;
  m_frameDuration =
      info.fpsNumerator > 0 ? static_cast<double>(info.fpsDenominator) / info.fpsNumerator : 0.0;

  m_texture = texture;
  m_textureWidth = textureWidth;
  m_textureHeight = textureHeight;
  // The recording names the texture after the file it shows.
  engine::setTextureSource(m_texture, path);
  m_sprite = new ZQ::HGENS::CHGESprite(m_texture, 0.0f, 0.0f, static_cast<float>(m_frameWidth),
                                       static_cast<float>(m_frameHeight));
  m_sprite->SetFlip(false, false);
  m_sprite->SetHotSpot(static_cast<float>(m_frameWidth / 2), static_cast<float>(m_frameHeight / 2));

  ZQ::HGENS::CGameSound::GetInstance()->Play(m_soundName, kPlayOnce, 0.0f, 0.0f, 0.0f, volume);
  UpdateRect();
  m_playing = true;
  return true;
}

bool CFVideoPlayer::OpenStream(const std::string& path) {
  // The disk only, with the data folder's case-insensitive names.
  const std::string resolved = engine::resolvePath(path);
  if (!resolved.empty()) m_file.open(resolved, std::ios::binary);
  if (!m_file.is_open()) {
    ZQ::HGENS::Log("%s", kOpenError);
    return false;
  }
  m_sync = std::make_unique<platform::ogg_theora::SyncState>();
  m_page = std::make_unique<platform::ogg_theora::Page>();
  m_packet = std::make_unique<platform::ogg_theora::Packet>();
  m_headers = std::make_unique<platform::ogg_theora::Headers>();
  if (!ReadHeaders()) {
    ZQ::HGENS::Log("%s", kHeaderError);
    FreeStream();
    return false;
  }
  return true;
}

bool CFVideoPlayer::ReadHeaders() {
  int headers = 0;
  // The beginning-of-stream pages come first: find the Theora stream among
  // them. The first other page ends them.
  bool beginningPages = true;
  while (beginningPages) {
    if (!ReadChunk()) return false;
    Take taken = Take::None;
    while (beginningPages && (taken = m_sync->PageOut(*m_page)) != Take::None) {
      if (taken == Take::Hole) continue;
      if (!m_page->IsBeginningOfStream()) {
        // No Theora stream among them: no later page can start one.
        if (!m_video) return false;
        m_video->PageIn(*m_page);
        beginningPages = false;
      } else if (!m_video) {
        auto test = std::make_unique<platform::ogg_theora::StreamState>(m_page->SerialNumber());
        if (!test->PageIn(*m_page)) return false;
        const Take packet = test->PacketOut(*m_packet);
        if (packet == Take::Hole) return false;
        if (packet == Take::Got && m_headers->Decode(*m_packet)) {
          m_video = std::move(test);
          headers = 1;
        }
      }
    }
  }

  // The other two headers, from the video stream's next packets; pages of
  // other streams are dropped.
  while (headers < kHeaderPacketCount) {
    const Take packet = m_video->PacketOut(*m_packet);
    if (packet == Take::Hole) return false;
    if (packet == Take::Got) {
      if (!m_headers->Decode(*m_packet)) return false;
      ++headers;
      continue;
    }
    const Take page = m_sync->PageOut(*m_page);
    if (page == Take::Got) {
      m_video->PageIn(*m_page);
    } else if (page == Take::None && !ReadChunk()) {
      return false;
    }
  }
  return true;
}

bool CFVideoPlayer::ReadChunk() {
  char* buffer = m_sync->Buffer(kReadChunk);
  if (!buffer) return false;
  m_file.read(buffer, static_cast<std::streamsize>(kReadChunk));
  const std::streamsize bytes = m_file.gcount();
  if (bytes <= 0) return false;
  return m_sync->Wrote(static_cast<std::size_t>(bytes));
}

bool CFVideoPlayer::QueuePages() {
  bool queued = false;
  Take taken = Take::None;
  while ((taken = m_sync->PageOut(*m_page)) != Take::None) {
    if (taken == Take::Got) {
      // A page of another stream is refused by the video stream.
      m_video->PageIn(*m_page);
      queued = true;
    }
  }
  return queued;
}

bool CFVideoPlayer::NextPacket() {
  for (;;) {
    const Take packet = m_video->PacketOut(*m_packet);
    if (packet == Take::Got) return true;
    // A hole (a lost page) is passed over: the next packet follows it.
    if (packet == Take::Hole) continue;
    // Pages still buffered from earlier reads come before new bytes.
    if (!QueuePages() && !ReadChunk()) return false;
  }
}

bool CFVideoPlayer::Update(const float& dt) {
  if (!m_playing) return true;
  m_clock += dt / 1000.0f;
  // The frame on screen is still current.
  if (GetDecodedTime() >= m_clock) return true;

  for (int decoded = 1; decoded <= kMaxPacketsPerUpdate; ++decoded) {
    bool ended = false;
    if (!DecodeNextPacket(ended)) {
      if (ended) Close();
      return true;
    }
    const double frameTime = GetDecodedTime();
    const bool due = frameTime >= m_clock || frameTime <= m_lastShown - kRestartGap;
    AdaptPostProcessing(frameTime);
    // A late frame is passed over while the update may decode another.
    if (due || decoded == kMaxPacketsPerUpdate) {
      m_lastShown = static_cast<float>(frameTime);
      ConvertFrame();
      return true;
    }
  }
  return true;
}

bool CFVideoPlayer::DecodeNextPacket(bool& ended) {
  if (!NextPacket()) {
    ended = true;
    return false;
  }
  if (m_levelChange != 0) {
    m_level += m_levelChange;
    m_decoder->SetPostProcessingLevel(m_level);
    m_levelChange = 0;
  }
  const int64_t granule = m_packet->GranulePosition();
  if (granule >= 0) m_decoder->SetGranulePosition(granule);
  // A refused packet is skipped; the next update takes the following one.
  return m_decoder->DecodePacket(*m_packet);
}

void CFVideoPlayer::AdaptPostProcessing(double frameTime) {
  const double ahead = frameTime - m_clock;
  if (ahead > kRaiseAhead * m_frameDuration) {
    m_levelChange = m_level < m_maxLevel ? 1 : 0;
  } else if (ahead < kLowerAhead * m_frameDuration) {
    m_levelChange = m_level > 0 ? -1 : 0;
  }
}

bool CFVideoPlayer::TakePicture(platform::ogg_theora::Picture& picture) {
  return m_decoder && m_decoder->TakePicture(picture);
}

void CFVideoPlayer::ConvertFrame() {
  platform::ogg_theora::Picture picture;
  if (!TakePicture(picture)) {
    ZQ::HGENS::Log("%s", kPictureError);
    return;
  }
  DWORD* pixels = m_hge->Texture_Lock(m_texture, false, 0, 0, m_textureWidth, m_textureHeight);
  if (!pixels) return;
  ConvertVideoFrame(picture, m_frameWidth, m_frameHeight,
                    {pixels, m_textureWidth, m_textureHeight, m_textureWidth});
  m_hge->Texture_Unlock(m_texture);
}

void CFVideoPlayer::Close() {
  if (!m_playing) return;
  m_playing = false;
  if (m_texture && m_hge) m_hge->Texture_Free(m_texture);
  m_texture = 0;
  m_textureWidth = 0;
  m_textureHeight = 0;
  m_sprite.Reset();
  FreeStream();
  ZQ::HGENS::CGameSound::GetInstance()->Stop(m_soundName);
}

void CFVideoPlayer::FreeStream() {
  m_file.close();
  m_file.clear();
  m_decoder.reset();
  m_headers.reset();
  m_video.reset();
  m_packet.reset();
  m_page.reset();
  m_sync.reset();
  m_frameWidth = 0;
  m_frameHeight = 0;
  m_frameDuration = 0.0;
  m_maxLevel = 0;
  m_level = 0;
  m_levelChange = 0;
}

void CFVideoPlayer::UpdateRect() {
  m_rect.left = ZQ::TruncateToInt(m_x);
  m_rect.top = ZQ::TruncateToInt(m_y);
  m_rect.right = ZQ::TruncateToInt(static_cast<float>(m_frameWidth) + m_x);
  m_rect.bottom = ZQ::TruncateToInt(static_cast<float>(m_frameHeight) + m_y);
}
