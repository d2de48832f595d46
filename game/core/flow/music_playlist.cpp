#include "game/core/flow/music_playlist.h"

#include <initializer_list>

#include "framework/services/accessors.h"
#include "framework/services/audio/music.h"

namespace {

// The music never starts or stops without a fade.
constexpr bool kFade = true;

SPlaylistTrack Pause(float length) { return {"", length}; }

// Each list starts at its last entry, so that the first switch to it
// advances to its first track.
SPlaylist List(std::initializer_list<SPlaylistTrack> entries) {
  SPlaylist list;
  list.entries = entries;
  list.index = static_cast<int>(list.entries.size()) - 1;
  return list;
}

std::map<std::string, SPlaylist> BuiltInTable() {
  std::map<std::string, SPlaylist> table;
  table["NewspaperScreen"] = List({Pause(2000.0f)});
  const SPlaylist floorPlan = List({{"floorplan", 886350.0f}, {"floorplan_1", 936620.0f}});
  for (const char* screen : {"TableScreen", "ComicsScreen", "LoadingScreen", "MainMenuScreen",
                             "SortBluePrintScreen", "DecorBluePrintScreen"}) {
    table[screen] = floorPlan;
  }
  table["SortScreen"] = List({{"sort_0", 335937.0f},
                              Pause(5000.0f),
                              {"sort_1", 516894.0f},
                              Pause(5000.0f),
                              {"sort_2", 519141.0f},
                              Pause(5000.0f)});
  table["SellScreen"] = List({{"sale_0", 319975.0f},
                              Pause(30000.0f),
                              {"sale_1", 309650.0f},
                              Pause(30000.0f),
                              {"sale_2", 312085.0f},
                              Pause(30000.0f)});
  table["MiniScreen"] = List({{"minig", 31137.0f}});
  table["DecorScreen"] = List({{"decor_0", 56575.0f}});
  return table;
}

int Next(int index, size_t size) { return static_cast<size_t>(index + 1) >= size ? 0 : index + 1; }

}  // namespace

CMusicPlaylist::CMusicPlaylist(ZQ::IMusic* music) : m_music(music) { Reset(); }

void CMusicPlaylist::Reset() {
  m_playlists = BuiltInTable();
  m_currentScreen.clear();
  m_elapsed = 0.0f;
}

const SPlaylist* CMusicPlaylist::FindPlaylist(const std::string& screen) const {
  const auto it = m_playlists.find(screen);
  return it == m_playlists.end() ? nullptr : &it->second;
}

SPlaylist* CMusicPlaylist::Current() {
  const auto it = m_playlists.find(m_currentScreen);
  if (it == m_playlists.end() || it->second.entries.empty()) return nullptr;
  return &it->second;
}

void CMusicPlaylist::OnScreenChanged(const std::string& name) {
  if (name.empty() || name == m_currentScreen) return;
  const auto it = m_playlists.find(name);
  if (it == m_playlists.end() || it->second.entries.empty()) return;
  SPlaylist& next = it->second;

  if (const SPlaylist* playing = Current()) {
    // The same music under another screen plays on.
    if (playing->entries == next.entries) return;
    const bool silence = next.entries.size() == 1 && next.entries[0].IsPause();
    FadeOut(silence ? kShortFadeMs : kFadeMs);
  }
  m_currentScreen = name;

  if (next.entries.size() > 1) {
    next.index = Next(next.index, next.entries.size());
    if (next.entries[next.index].IsPause()) next.index = Next(next.index, next.entries.size());
  } else {
    next.index = 0;
  }
  // A pause starts too: its silence is timed from the switch.
  StartTrack(kFadeMs);
}

void CMusicPlaylist::FadeOut(float fadeMs) {
  if (const SPlaylist* list = Current()) Stop(list->entries[list->index].name, fadeMs);
}

void CMusicPlaylist::StartTrack(float fadeMs) {
  m_elapsed = 0.0f;
  if (const SPlaylist* list = Current()) Play(list->entries[list->index].name, fadeMs);
}

void CMusicPlaylist::Update(const float& dt) {
  SPlaylist* list = Current();
  if (!list) return;
  m_elapsed += dt;
  const float length = list->entries[list->index].length;
  const bool several = list->entries.size() > 1;
  // The fade-out starts about 2000 ms before the entry's end.
  const float fadeStart = length - kFadeMs;
  if (several && m_elapsed - dt < fadeStart && fadeStart <= m_elapsed + dt) FadeOut(kFadeMs);
  if (m_elapsed >= length) {
    m_elapsed = 0.0f;
    // A single track loops in the music service by itself.
    if (several) {
      list->index = Next(list->index, list->entries.size());
      StartTrack(kFadeMs);
    }
  }
}

ZQ::IMusic& CMusicPlaylist::Music() const {
  // The framework's service lives as its singleton.
  return m_music ? *m_music : *ZQ::HGENS::GetMusic();
}

// A pause never reaches the music service, which would log its empty name
// as a missing sound.
void CMusicPlaylist::Play(const std::string& name, float fadeMs) {
  if (!name.empty()) Music().Play(name, kFade, fadeMs);
}

void CMusicPlaylist::Stop(const std::string& name, float fadeMs) {
  if (!name.empty()) Music().Stop(name, kFade, fadeMs);
}

CMusicPlaylist& GetMusicPlaylist() {
  static CMusicPlaylist playlist;
  return playlist;
}
