/*
 * Holds the engine states in one map per kind, with the icon pointer kept outside them. Getters
 * look up with find, so reading an unknown id adds no entry.
 */
#include "engine/core/state_table.h"

namespace engine::core {

void StateTable::reset() {
  bools_.clear();
  ints_.clear();
  funcs_.clear();
  strings_.clear();
  icon_ = nullptr;
  bools_[HGE_WINDOWED] = true;
  ints_[HGE_SCREENWIDTH] = 800;
  ints_[HGE_SCREENHEIGHT] = 600;
  strings_[HGE_TITLE] = "";
}

void StateTable::setString(int id, const char* value) {
  if (id == HGE_ICON) {
    icon_ = value;
    return;
  }
  // A null value removes the entry, so getString gives null afterwards, but the title falls back
  // to empty text and never reads as null.
  if (value) {
    strings_[id] = value;
  } else if (id == HGE_TITLE) {
    strings_[id].clear();
  } else {
    strings_.erase(id);
  }
}

bool StateTable::getBool(int id) const {
  const auto found = bools_.find(id);
  return found != bools_.end() && found->second;
}

int StateTable::getInt(int id) const {
  const auto found = ints_.find(id);
  return found == ints_.end() ? 0 : found->second;
}

hgeCallback StateTable::getFunc(int id) const {
  const auto found = funcs_.find(id);
  return found == funcs_.end() ? nullptr : found->second;
}

const char* StateTable::getString(int id) const {
  if (id == HGE_ICON) return icon_;
  const auto found = strings_.find(id);
  // The pointer belongs to the stored string: a later setString on the id or a reset can leave it
  // dangling.
  return found == strings_.end() ? nullptr : found->second.c_str();
}

}  // namespace engine::core
