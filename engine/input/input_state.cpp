/*
 * Turns key, button and text calls into a queue of events and a table of held codes. The key and
 * button methods follow one path: check the range, let holdBack decide whether the event must
 * wait, update the table, then push an event whose modifier flags come from the updated table.
 * endFrame drops what was not read and sends the waiting events down the same path, so they can be
 * held back again.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/input/text_units.h"

namespace engine::input {

void InputState::reset() {
  keys_.fill(false);
  changedThisFrame_.fill(false);
  queue_.clear();
  held_.clear();
  lastKey_ = 0;
  lastChar_ = 0;
  mouseX_ = 0.0f;
  mouseY_ = 0.0f;
}

void InputState::setMouse(float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
}

int InputState::modifierFlags() const {
  int flags = 0;
  if (keys_[HGEK_SHIFT]) flags |= HGEINP_SHIFT;
  if (keys_[HGEK_CTRL]) flags |= HGEINP_CTRL;
  if (keys_[HGEK_ALT]) flags |= HGEINP_ALT;
  return flags;
}

void InputState::push(int type, int vk, int flags, float cx, float cy) {
  hgeInputEvent event{};
  event.type = type;
  event.key = vk;
  event.flags = flags;
  event.chr = 0;
  event.x = cx;
  event.y = cy;
  queue_.push_back(event);
}

void InputState::deliver(char16_t unit) {
  // Kept even without a hook; when several units arrive in a frame, the last one stays.
  lastChar_ = unit;
  if (hook_) hook_->onChar(unit);
}

// Press, release, press of one key in a single frame: the first press is applied and the other two
// wait. At endFrame the release is applied and marks the key changed, so the second press waits
// one more frame.
bool InputState::holdBack(const HeldEvent& event, bool changesState) {
  const int vk = event.key.vk;
  const bool waiting = std::any_of(held_.begin(), held_.end(),
                                   [vk](const HeldEvent& other) { return other.key.vk == vk; });
  // Indexes the table directly, so callers must have limited vk to 1..255 first.
  bool& changed = changedThisFrame_[static_cast<size_t>(vk)];
  if (waiting || (changesState && changed)) {
    held_.push_back(event);
    return true;
  }
  if (changesState) changed = true;
  return false;
}

void InputState::replay(const HeldEvent& event) {
  switch (event.type) {
    case INPUT_KEYDOWN:
      keyDown(event.key, event.repeat, event.lockFlags, event.cx, event.cy);
      break;
    case INPUT_KEYUP: keyUp(event.key, event.lockFlags, event.cx, event.cy); break;
    case INPUT_MBUTTONDOWN: buttonDown(event.key.vk, event.lockFlags, event.cx, event.cy); break;
    case INPUT_MBUTTONUP: buttonUp(event.key.vk, event.lockFlags, event.cx, event.cy); break;
    default: break;
  }
}

void InputState::keyDown(const KeyCode& key, bool repeat, int lockFlags, float cx, float cy) {
  if (key.vk <= 0 || key.vk > 255) return;
  // An auto-repeat changes no state, so it waits only behind an earlier held event of the same
  // key.
  if (holdBack({INPUT_KEYDOWN, key, repeat, lockFlags, cx, cy}, !repeat)) return;
  if (!repeat) {
    keys_[key.vk] = true;
    if (key.side) keys_[key.side] = true;
  }
  lastKey_ = key.vk;
  // Read after the table update, so a Shift press already carries HGEINP_SHIFT.
  const int flags = modifierFlags() | lockFlags | (repeat ? HGEINP_REPEAT : 0);
  push(INPUT_KEYDOWN, key.vk, flags, cx, cy);
  const char16_t unit = controlUnit(key.vk, keys_[HGEK_CTRL], keys_[HGEK_ALT]);
  if (unit != 0) deliver(unit);
}

void InputState::keyUp(const KeyCode& key, int lockFlags, float cx, float cy) {
  if (key.vk <= 0 || key.vk > 255) return;
  if (holdBack({INPUT_KEYUP, key, false, lockFlags, cx, cy}, true)) return;
  if (key.side) {
    keys_[key.side] = false;
    // The common code stays held while the other side is down.
    int other = key.side ^ 1;
    // The two sides of a modifier differ only in the lowest bit: 0xA0 ^ 1 is 0xA1, and back.
    keys_[key.vk] = keys_[other];
  } else {
    keys_[key.vk] = false;
  }
  push(INPUT_KEYUP, key.vk, modifierFlags() | lockFlags, cx, cy);
}

void InputState::buttonDown(int vk, int lockFlags, float cx, float cy) {
  if (vk <= 0 || vk > 255) return;
  if (holdBack({INPUT_MBUTTONDOWN, KeyCode{vk, 0}, false, lockFlags, cx, cy}, true)) return;
  keys_[vk] = true;
  push(INPUT_MBUTTONDOWN, vk, modifierFlags() | lockFlags, cx, cy);
}

void InputState::buttonUp(int vk, int lockFlags, float cx, float cy) {
  if (vk <= 0 || vk > 255) return;
  if (holdBack({INPUT_MBUTTONUP, KeyCode{vk, 0}, false, lockFlags, cx, cy}, true)) return;
  keys_[vk] = false;
  push(INPUT_MBUTTONUP, vk, modifierFlags() | lockFlags, cx, cy);
}

void InputState::text(const std::u16string& units) {
  for (const char16_t unit : units) deliver(unit);
}

void InputState::clearKeys() {
  keys_.fill(false);
  // A held press would come back after the window did.
  held_.clear();
  changedThisFrame_.fill(false);
}

void InputState::endFrame() {
  queue_.clear();
  lastKey_ = 0;
  lastChar_ = 0;
  // Cleared before the replay, or every held change would be held again.
  changedThisFrame_.fill(false);
  std::deque<HeldEvent> next;
  // Swapped out first because replay may append to held_ while the loop runs.
  next.swap(held_);
  for (const HeldEvent& event : next) replay(event);
}

bool InputState::keyState(int vk) const {
  if (vk < 0 || vk > 255) return false;
  return keys_[vk];
}

bool InputState::nextEvent(hgeInputEvent* event) {
  if (queue_.empty()) return false;
  // A null pointer still removes the front event.
  if (event) *event = queue_.front();
  queue_.pop_front();
  return true;
}

}  // namespace engine::input
