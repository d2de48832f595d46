/*
 * Keeps a list of known pieces and a separate list of fades, matched by name. Play starts a
 * piece's stream at volume 0 and then either sets the full volume or points a fade at its channel;
 * Update turns each fade's factor into a channel volume. A fade-out that completes also removes
 * its piece, while an immediate stop only halts the channel and leaves the piece for a later Play.
 */
#include "framework/services/audio/music.h"

#include <algorithm>

#include "framework/core/game_properties.h"
#include "framework/core/singleton.h"
#include "framework/services/resources/resource.h"

namespace ZQ::HGENS {

namespace {

int MusicVolume() { return CGameProperties::GetInstance()->GetInt("MusicVolume"); }

}  // namespace

void CChangeMusic::Restart(bool fadeIn, float fadeMs, HCHANNEL target) {
  duration = fadeMs;
  // Without a length the sign alone tells the direction; nothing divides by it.
  const float magnitude = fadeMs > 0.0f ? 1.0f / fadeMs : 1.0f;
  step = fadeIn ? magnitude : -magnitude;
  start = fadeIn ? 0.0f : 1.0f;
  ease = false;
  elapsed = 0.0f;
  channel = target;
}

float CChangeMusic::Advance(const float& dt) {
  elapsed += dt;
  // A fade without a length jumps to its end value, and IsDone already holds, so Update finishes
  // it in the same pass.
  if (!(duration > 0.0f)) {
    current = IsFadeOut() ? 0.0f : 1.0f;
    return current;
  }
  float factor = 0.0f;
  Calculate(factor, elapsed);
  return factor;
}

CMusic::CMusic(HGE* engine) : m_hge(engine) {}

CMusic::~CMusic() {
  m_hge->Channel_StopAll();
  m_fades.clear();
  m_pieces.clear();
}

THolder<CMusic> CMusic::GetInstance() { return THolder<CMusic>(SingletonInstance<CMusic>()); }

void CMusic::ReleaseInstance() { ReleaseSingleton<CMusic>(); }

void CMusic::ApplyVolume() {
  const int volume = MusicVolume();
  for (const Piece& piece : m_pieces) {
    if (m_hge->Channel_IsPlaying(piece.channel)) m_hge->Channel_SetVolume(piece.channel, volume);
  }
}

void CMusic::Play(const std::string& name, bool fade, float fadeMs) {
  HCHANNEL channel = 0;
  if (Piece* piece = FindPiece(name)) {
    if (!m_hge->Channel_IsPlaying(piece->channel)) {
      // Volume 0 keeps the restarted stream silent until the code below sets its volume or a fade
      // raises it.
      piece->channel = m_hge->Stream_Play(piece->effect->GetHandle(), true, 0);
    }
    channel = piece->channel;
  } else {
    THolder<ISnd> effect(CResource::GetInstance()->LoadSoundByName(name));
    // A missing file gives stream 0 (the resource system has logged it):
    // no piece is added, so the playlist's silent pauses add nothing.
    if (!effect || effect->GetHandle() == 0) return;
    channel = m_hge->Stream_Play(effect->GetHandle(), true, 0);
    m_pieces.push_back(Piece{name, channel, std::move(effect)});
  }
  if (channel == 0) return;

  if (!fade) {
    // A fade of this piece that is still running goes on.
    m_hge->Channel_SetVolume(channel, MusicVolume());
    return;
  }
  // A running fade-out of this name is turned round, so its end no longer removes the piece.
  FadeOf(name).Restart(true, fadeMs, channel);
}

void CMusic::Resume(const std::string& name) {
  if (!name.empty()) return;
  for (const Piece& piece : m_pieces) m_hge->Channel_Resume(piece.channel);
}

void CMusic::Stop(const std::string& name, bool fade, float fadeMs) {
  const Piece* piece = FindPiece(name);
  if (!piece) return;
  if (!fade) {
    // The piece stays known; a later Play starts its stream again.
    m_hge->Channel_Stop(piece->channel);
    return;
  }
  const HCHANNEL channel = piece->channel;
  FadeOf(name).Restart(false, fadeMs, channel);
}

void CMusic::Pause(const std::string& name) {
  if (!name.empty()) return;
  for (const Piece& piece : m_pieces) m_hge->Channel_Pause(piece.channel);
}

void CMusic::Update(const float& dt) {
  for (size_t i = 0; i < m_fades.size();) {
    // Held here: removing the piece below must not end the fade mid-step.
    const THolder<CChangeMusic> fade = m_fades[i];
    const float factor = fade->Advance(dt);
    // Set before the end check, so the last factor reaches the channel too. At a volume of 80 and
    // a factor of 0.75 the channel gets 60.
    m_hge->Channel_SetVolume(fade->channel, static_cast<int>(fade->musicVolume * factor));
    if (!fade->IsDone()) {
      ++i;
      continue;
    }
    if (fade->IsFadeOut()) RemovePiece(fade->name);
    // The next fade moves into slot i, so i is not advanced.
    m_fades.erase(m_fades.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

HCHANNEL CMusic::GetChannel(const std::string& name) const {
  const Piece* piece = FindPiece(name);
  return piece ? piece->channel : 0;
}

// The pointer goes into the vector and holds only until a piece is added or removed.
CMusic::Piece* CMusic::FindPiece(const std::string& name) {
  const auto it = std::find_if(m_pieces.begin(), m_pieces.end(),
                               [&](const Piece& p) { return p.name == name; });
  return it == m_pieces.end() ? nullptr : &*it;
}

const CMusic::Piece* CMusic::FindPiece(const std::string& name) const {
  return const_cast<CMusic*>(this)->FindPiece(name);
}

void CMusic::RemovePiece(const std::string& name) {
  const auto it = std::find_if(m_pieces.begin(), m_pieces.end(),
                               [&](const Piece& p) { return p.name == name; });
  if (it != m_pieces.end()) m_pieces.erase(it);  // frees its stream
}

// Keeps at most one fade per name, so a fade in and a fade out never compete for one piece.
CChangeMusic& CMusic::FadeOf(const std::string& name) {
  for (const THolder<CChangeMusic>& fade : m_fades) {
    if (fade->name == name) return *fade;
  }
  THolder<CChangeMusic> fade(new CChangeMusic());
  fade->musicVolume = MusicVolume();
  fade->name = name;
  m_fades.push_back(fade);
  return *fade;
}

}  // namespace ZQ::HGENS
