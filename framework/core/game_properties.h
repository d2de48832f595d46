// The table of named text properties with integer helpers: the settings,
// the screen size of the resolution mode, and values handed between screens.
#pragma once

#include <string>
#include <unordered_map>

#include "framework/core/object_model.h"

namespace ZQ {

class CGameProperties : public CRefCount {
 public:
  CGameProperties() = default;
  ~CGameProperties() override = default;

  // The singleton, created on the first call.
  static THolder<CGameProperties> GetInstance();

  // The value read as a decimal number (leading white space and a sign
  // allowed, reading stops at the first non-digit); 0 when there is no
  // number or no such name. Never inserts the name.
  int GetInt(const std::string& name) const;
  // A copy of the value; empty when absent.
  std::u16string GetString(const std::string& name) const;
  // Stores the number as "%d" would print it.
  void SetInt(const std::string& name, int value);
  // The value itself; an absent name is inserted with an empty value first.
  std::u16string& Value(const std::string& name);
  bool Has(const std::string& name) const { return m_table.count(name) != 0; }

  // Read and written directly; the resolution mode overwrites the size.
  int ScreenWidth = 640;
  int ScreenHeight = 480;
  // Screens show their "_demo" element while it is set.
  bool Demo = false;

 private:
  std::unordered_map<std::string, std::u16string> m_table;
};

// The wide-text-to-int reading that GetInt uses; saturates at the int range.
int WideToInt(const std::u16string& text);

}  // namespace ZQ
