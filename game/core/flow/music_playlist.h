// The background music follows the top screen: each screen with a playlist
// plays its tracks in order with silent pauses between them, looping; a
// switch to a screen with another playlist fades the playing track out and
// starts the next entry of the new list. Screens without a playlist leave
// the music as it is.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ZQ {
class IMusic;
}

struct SPlaylistTrack {
  std::string name;     // the music name; empty for a silent pause
  float length = 0.0f;  // ms

  bool IsPause() const { return name.empty(); }
  bool operator==(const SPlaylistTrack&) const = default;
};

struct SPlaylist {
  int index = 0;                        // the current entry
  std::vector<SPlaylistTrack> entries;  // in play order
};

class CMusicPlaylist {
 public:
  // The fade of a switch and of a track's end.
  static constexpr float kFadeMs = 2000.0f;
  // The fade-out when the new list is a single pause.
  static constexpr float kShortFadeMs = 200.0f;

  // Plays through `music` (not owned); null plays through the framework's
  // music service. Starts with the built-in table and no current screen.
  explicit CMusicPlaylist(ZQ::IMusic* music = nullptr);

  // After every screen switch, with the new top screen's name.
  void OnScreenChanged(const std::string& name);
  // Fades the current entry out; nothing while no list is current.
  void FadeOut(float fadeMs);
  // Starts the current entry with a fade-in and restarts its time.
  void StartTrack(float fadeMs);
  // Once per frame, with the frame time as measured (before the time scale).
  void Update(const float& dt);

  // Back to the built-in table, no current screen, nothing played.
  void Reset();

  // The screen whose list plays; empty before the first switch to one.
  const std::string& GetCurrentScreen() const { return m_currentScreen; }
  // The screen's list; null for a screen without one.
  const SPlaylist* FindPlaylist(const std::string& screen) const;
  float GetElapsed() const { return m_elapsed; }

 private:
  SPlaylist* Current();
  ZQ::IMusic& Music() const;
  void Play(const std::string& name, float fadeMs);
  void Stop(const std::string& name, float fadeMs);

  ZQ::IMusic* m_music;
  std::map<std::string, SPlaylist> m_playlists;
  std::string m_currentScreen;
  float m_elapsed = 0.0f;
};

// The game's one playlist.
CMusicPlaylist& GetMusicPlaylist();
