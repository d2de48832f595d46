// The engine's per-frame input: the event queue the shell drains, the
// 256-entry key-state table, the last key and unit of the frame, the cursor,
// and the window hook that receives typed UTF-16 units. Fed alike by SDL
// events and by the headless script.
//
// Presses are latched: a key or button changes its state at most once per
// frame, so one pressed and released between two frames reads as down in the
// next frame and up in the one after, and a frame that only polls still sees
// every quick click or tap. A second change (and anything later of the same
// key) is held back for the next frame.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/hge.h"
#include "engine/input/key_map.h"

namespace engine::input {

class InputState {
 public:
  // Forgets everything except the hook (start and end of a run).
  void reset();

  void setHook(hgeWindowHook* hook) { hook_ = hook; }
  hgeWindowHook* hook() const { return hook_; }

  // The cursor in window pixels, as the window system reports it.
  void setMouse(float x, float y);
  float mouseX() const { return mouseX_; }
  float mouseY() const { return mouseY_; }

  // (cx, cy) is the cursor in client units, carried by the event. `lockFlags`
  // holds the caps, scroll and num lock bits in force.
  void keyDown(const KeyCode& key, bool repeat, int lockFlags, float cx, float cy);
  void keyUp(const KeyCode& key, int lockFlags, float cx, float cy);
  void buttonDown(int vk, int lockFlags, float cx, float cy);
  void buttonUp(int vk, int lockFlags, float cx, float cy);
  // Each unit goes to the hook in order.
  void text(const std::u16string& units);

  // SDL releases held keys on focus loss; the table follows, so that no key
  // stays held after the window comes back.
  void clearKeys();

  // After the frame callback: unread events are dropped, GetKey and GetChar
  // reset, and the releases held back for this frame arrive for the next.
  void endFrame();

  bool keyState(int vk) const;
  int lastKey() const { return lastKey_; }
  int lastChar() const { return lastChar_; }
  bool nextEvent(hgeInputEvent* event);

 private:
  // A key or button event kept for the next frame, replayed as it came.
  struct HeldEvent {
    int type;
    KeyCode key;  // for buttons, vk only
    bool repeat;
    int lockFlags;
    float cx, cy;
  };

  void push(int type, int vk, int flags, float cx, float cy);
  // True (and the event kept) when the event must wait for the next frame:
  // a change of a key that changed in this frame already, or any event of a
  // key that has one waiting. Otherwise a change is noted for the frame.
  bool holdBack(const HeldEvent& event, bool changesState);
  void replay(const HeldEvent& event);
  int modifierFlags() const;
  void deliver(char16_t unit);

  std::array<bool, 256> keys_{};
  std::array<bool, 256> changedThisFrame_{};
  std::deque<hgeInputEvent> queue_;
  std::deque<HeldEvent> held_;
  int lastKey_ = 0;
  int lastChar_ = 0;
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
  hgeWindowHook* hook_ = nullptr;
};

}  // namespace engine::input
