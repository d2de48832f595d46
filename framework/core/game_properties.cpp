/*
 * Keeps every value as UTF-16 text and converts at the edges: SetInt writes digits, and GetInt
 * parses them again on each call. Both go through the same table as Value, so a text stored there
 * can be read as a number.
 */
#include "framework/core/game_properties.h"

#include <climits>
#include <cstdio>

#include "framework/core/singleton.h"

namespace ZQ {

namespace {

bool IsWideSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

int WideToInt(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && IsWideSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // The cap is one above INT_MAX so that "-2147483648" still reaches INT_MIN after the sign is
    // applied; without a minus the same cap comes down to INT_MAX below. It also keeps long digit
    // runs from overflowing.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

THolder<CGameProperties> CGameProperties::GetInstance() {
  return THolder<CGameProperties>(SingletonInstance<CGameProperties>());
}

int CGameProperties::GetInt(const std::string& name) const {
  const auto it = m_table.find(name);
  return it == m_table.end() ? 0 : WideToInt(it->second);
}

std::u16string CGameProperties::GetString(const std::string& name) const {
  const auto it = m_table.find(name);
  return it == m_table.end() ? std::u16string() : it->second;
}

void CGameProperties::SetInt(const std::string& name, int value) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  m_table[name] = std::u16string(digits, digits + (n > 0 ? n : 0));
}

// The reference stays valid when other names are inserted, since unordered_map does not move its
// elements on a rehash.
std::u16string& CGameProperties::Value(const std::string& name) { return m_table[name]; }

}  // namespace ZQ
