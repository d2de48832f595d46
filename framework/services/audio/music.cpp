#include "framework/services/audio/music.h"

#include <algorithm>

#include "framework/core/game_properties.h"
#include "framework/core/singleton.h"

namespace ZQ::HGENS {

namespace {

int MusicVolume() { return CGameProperties::GetInstance()->GetInt("MusicVolume"); }

}  // namespace

CMusic::CMusic() : m_hge(hgeCreate(HGE_VERSION)) {}

CMusic::~CMusic() {
  for (Piece& piece : m_pieces) StopPiece(piece);
  m_hge->Release();
}

THolder<CMusic> CMusic::GetInstance() { return THolder<CMusic>(SingletonInstance<CMusic>()); }

void CMusic::ApplyVolume() {
  const int volume = MusicVolume();
  for (const Piece& piece : m_pieces) {
    if (m_hge->Channel_IsPlaying(piece.channel)) m_hge->Channel_SetVolume(piece.channel, volume);
  }
}

void CMusic::Play(const std::string& name, bool fade, float fadeMs) {
  for (const Piece& piece : m_pieces) {
    if (piece.name == name) return;
  }
  const HSTREAM stream = m_hge->Stream_Load(("Sound\\" + name + ".ogg").c_str());
  if (!stream) return;
  const HCHANNEL channel = m_hge->Stream_Play(stream, true, MusicVolume());
  m_pieces.push_back(Piece{name, stream, channel});
}

void CMusic::Resume(const std::string& name) {
  for (const Piece& piece : m_pieces) {
    if (name.empty() || piece.name == name) m_hge->Channel_Resume(piece.channel);
  }
}

void CMusic::Stop(const std::string& name, bool fade, float fadeMs) {
  const auto it = std::find_if(m_pieces.begin(), m_pieces.end(),
                               [&](const Piece& p) { return p.name == name; });
  if (it == m_pieces.end()) return;
  StopPiece(*it);
  m_pieces.erase(it);
}

void CMusic::Pause(const std::string& name) {
  for (const Piece& piece : m_pieces) {
    if (name.empty() || piece.name == name) m_hge->Channel_Pause(piece.channel);
  }
}

void CMusic::Update(const float& dt) {}

HCHANNEL CMusic::GetChannel(const std::string& name) const {
  for (const Piece& piece : m_pieces) {
    if (piece.name == name) return piece.channel;
  }
  return 0;
}

void CMusic::StopPiece(Piece& piece) {
  m_hge->Channel_Stop(piece.channel);
  m_hge->Stream_Free(piece.stream);
  piece.channel = 0;
  piece.stream = 0;
}

}  // namespace ZQ::HGENS
