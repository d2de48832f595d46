// A hidden developer mode. Typing the code word anywhere switches it on (and
// typing it again off); while it is on, a typed digit becomes a pending
// number that the play fields and floor plans take in their next update, and
// the arrow keys change the game's time scale.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/delegates.h"

namespace ZQ::HGENS {
class CApplication;
}

class CCheatClass {
 public:
  using CCharDelegate = ZQ::IDelegate1<void, char16_t>;

  // The time-scale limits, each reached and then kept.
  static constexpr float kMaxTimeScale = 1000.0f;
  static constexpr float kMinTimeScale = 0.001f;
  // A frame run with Right held advances the game by this many ms.
  static constexpr float kFastForwardMs = 5000.0f;

  // The typed-character handler.
  void OnChar(char16_t c);
  // A new delegate of (object, OnChar); equal delegates remove each other.
  static ZQ::THolder<CCharDelegate> MakeCharDelegate(CCheatClass* object);

  // The pending number (0 to 9), or -1 when none; then none is pending.
  int TakePendingNumber();

  // One frame of the application: while the mode is on, Up, Down and Left
  // change the time scale (one step per press) and holding Right runs the
  // frame at kFastForwardMs; otherwise, and for a frame time of 0 or less,
  // the framework's frame runs as usual. Gives its result.
  bool RunFrame(ZQ::HGENS::CApplication& app, float ms);

  bool IsActive() const { return m_active; }
  int GetMatchPosition() const { return m_matchPosition; }
  // Off, nothing matched, nothing pending (a new run's state).
  void Reset();

 private:
  bool m_active = false;
  int m_matchPosition = 0;
  int16_t m_pendingNumber = -1;
};

// The game's one cheat mode.
CCheatClass* GetCheat();
