/*
 * Guards the pressed table against codes outside its range and fills the map from Windows
 * virtual-key codes to game keys. The mapped values run from 0 to 47, so each is a valid index
 * into Pressed.
 */
#include "framework/services/keyset.h"

#include "framework/core/singleton.h"

namespace ZQ {

THolder<CKeyset> CKeyset::GetInstance() { return THolder<CKeyset>(SingletonInstance<CKeyset>()); }

bool CKeyset::IsPressed(int key) const { return key >= 0 && key < kKeyCount && Pressed[key] != 0; }

bool CKeyset::ReadAndClear(int key) {
  if (key < 0 || key >= kKeyCount) return false;
  const bool was = Pressed[key] != 0;
  Pressed[key] = 0;
  return was;
}

void CKeyset::SetPressed(int key, bool pressed) {
  if (key >= 0 && key < kKeyCount) Pressed[key] = pressed ? 1 : 0;
}

namespace HGENS {

void FillVirtualKeyMap(CVirtualKeyMap& map) {
  // Filled first, so codes not listed below give GK_NONE.
  map.fill(GK_NONE);
  map[0x26] = GK_UP;
  map[0x28] = GK_DOWN;
  map[0x25] = GK_LEFT;
  map[0x27] = GK_RIGHT;
  // Both ranges are consecutive: digit 7 puts 5 + 7 = 12 at 0x37.
  for (int digit = 0; digit <= 9; ++digit) map[0x30 + digit] = GK_0 + digit;
  map[0x1B] = GK_ESCAPE;
  map[0x01] = GK_LBUTTON;
  map[0x0D] = GK_ENTER;
  map[0x20] = GK_SPACE;
  map[0x02] = GK_RBUTTON;
}

}  // namespace HGENS
}  // namespace ZQ
