// Keys and mouse buttons seen as game keys: a pressed flag per game key
// (set on a key's first down, cleared on release or when a reader consumes
// it) and the key-down and key-up events, fired on every input event.
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/delegates.h"
#include "framework/core/object_model.h"

// The game-key codes; keys without a code arrive as GK_NONE.
enum EGameKey : int {
  GK_NONE = 0,
  GK_UP = 1,
  GK_DOWN = 2,
  GK_LEFT = 3,
  GK_RIGHT = 4,
  GK_0 = 5,  // the digits 0 to 9 are 5 to 14
  GK_1,
  GK_2,
  GK_3,
  GK_4,
  GK_5,
  GK_6,
  GK_7,
  GK_8,
  GK_9,
  GK_ESCAPE = 17,
  GK_LBUTTON = 18,
  GK_ENTER = 24,
  GK_SPACE = 41,
  GK_RBUTTON = 47,
};

namespace ZQ {

using CKeyEvent = TEvent1<int>;

class CKeyset : public CRefCount {
 public:
  // Game-key codes index the pressed table: 0 to 254.
  static constexpr int kKeyCount = 255;

  CKeyset() = default;
  ~CKeyset() override = default;

  static THolder<CKeyset> GetInstance();

  // Reading a code outside the table gives false; writing one does nothing.
  bool IsPressed(int key) const;
  // Reads the flag and clears it in the same step: one press acts once.
  bool ReadAndClear(int key);
  void SetPressed(int key, bool pressed);

  // Read and written directly by the frame function and the readers.
  uint8_t Pressed[kKeyCount] = {};
  CKeyEvent KeyDownEvent;
  CKeyEvent KeyUpEvent;
};

namespace HGENS {

// The map from Windows virtual-key code to game key; unmapped codes give 0.
using CVirtualKeyMap = std::array<int, 256>;
void FillVirtualKeyMap(CVirtualKeyMap& map);

}  // namespace HGENS
}  // namespace ZQ
