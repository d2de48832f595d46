// The engine states as set before and after System_Initiate. Every id is
// kept per kind (bool, int, function, text), so unknown ids read back what
// was stored, or 0 when nothing was.
#pragma once

#include <map>
#include <string>

#include "engine/hge.h"

namespace engine::core {

class StateTable {
 public:
  StateTable() { reset(); }
  // Back to the defaults: windowed 800x600, no callbacks, empty title.
  void reset();

  void setBool(int id, bool value) { bools_[id] = value; }
  void setInt(int id, int value) { ints_[id] = value; }
  void setFunc(int id, hgeCallback value) { funcs_[id] = value; }
  // HGE_ICON keeps the pointer as it is: it is an integer in disguise.
  void setString(int id, const char* value);

  bool getBool(int id) const;
  int getInt(int id) const;
  hgeCallback getFunc(int id) const;
  const char* getString(int id) const;

 private:
  std::map<int, bool> bools_;
  std::map<int, int> ints_;
  std::map<int, hgeCallback> funcs_;
  std::map<int, std::string> strings_;
  const char* icon_ = nullptr;
};

}  // namespace engine::core
