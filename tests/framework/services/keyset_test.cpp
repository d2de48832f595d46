/*
 * Checks the table that turns Windows virtual key codes into game keys, and the pressed flags of a
 * key set, with codes outside its range.
 */
#include "framework/services/keyset.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualKeyMap, MapsTheGameKeysAndNothingElse) {
  ZQ::HGENS::CVirtualKeyMap map;
  // The 99 shows that filling also writes zeros: entries left alone would raise the count below.
  map.fill(99);
  ZQ::HGENS::FillVirtualKeyMap(map);
  struct Case {
    int vk, key;
  };
  const Case mapped[] = {{0x26, 1},  {0x28, 2},  {0x25, 3},  {0x27, 4},  {0x30, 5},  {0x37, 12},
                         {0x39, 14}, {0x1B, 17}, {0x01, 18}, {0x0D, 24}, {0x20, 41}, {0x02, 47}};
  int count = 0;
  for (const Case& c : mapped) EXPECT_EQ(map[c.vk], c.key) << std::hex << c.vk;
  for (int vk = 0; vk < 256; ++vk) count += map[vk] != 0;
  EXPECT_EQ(count, 19);     // four arrows, ten digits and five more keys
  EXPECT_EQ(map[0x04], 0);  // middle button
  EXPECT_EQ(map['A'], 0);
  EXPECT_EQ(map[0x60], 0);  // keypad 0
}

TEST(Keyset, ReadAndClearConsumesOnePressAndChecksTheCode) {
  ZQ::CKeyset keys;
  keys.SetPressed(GK_ENTER, true);
  EXPECT_TRUE(keys.IsPressed(GK_ENTER));
  EXPECT_TRUE(keys.ReadAndClear(GK_ENTER));
  EXPECT_FALSE(keys.ReadAndClear(GK_ENTER));
  // These codes are ignored when set and read as not pressed; 254 is the highest code tested that
  // works.
  for (int bad : {-1, 255, 1000}) {
    keys.SetPressed(bad, true);
    EXPECT_FALSE(keys.IsPressed(bad));
    EXPECT_FALSE(keys.ReadAndClear(bad));
  }
  keys.SetPressed(254, true);
  EXPECT_TRUE(keys.ReadAndClear(254));
}

}  // namespace
