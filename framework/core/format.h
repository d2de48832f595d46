// The formatter of game texts: printf conversions over UTF-16 texts, with
// the arguments typed by the caller. Data never becomes a format, a
// conversion without its argument prints nothing, and "%n" writes nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ZQ::HGENS {

class CFormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Text, Narrow };

  CFormatArg(int v) : m_kind(Kind::Signed), m_signed(v) {}
  CFormatArg(long v) : m_kind(Kind::Signed), m_signed(v) {}
  CFormatArg(long long v) : m_kind(Kind::Signed), m_signed(v) {}
  CFormatArg(unsigned v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
  CFormatArg(unsigned long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
  CFormatArg(unsigned long long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
  CFormatArg(char16_t v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
  CFormatArg(double v) : m_kind(Kind::Float), m_float(v) {}
  CFormatArg(std::u16string_view v) : m_kind(Kind::Text), m_text(v) {}
  CFormatArg(const std::u16string& v) : m_kind(Kind::Text), m_text(v) {}
  CFormatArg(const char16_t* v) : m_kind(Kind::Text), m_text(v ? v : u"") {}
  // 8-bit texts are taken as UTF-8.
  CFormatArg(std::string_view v) : m_kind(Kind::Narrow), m_narrow(v) {}
  CFormatArg(const std::string& v) : m_kind(Kind::Narrow), m_narrow(v) {}
  CFormatArg(const char* v) : m_kind(Kind::Narrow), m_narrow(v ? v : "") {}

  Kind kind() const { return m_kind; }
  long long AsSigned() const;
  unsigned long long AsUnsigned() const;
  double AsFloat() const;
  std::u16string AsText() const;

 private:
  Kind m_kind;
  long long m_signed = 0;
  unsigned long long m_unsigned = 0;
  double m_float = 0.0;
  std::u16string_view m_text;
  std::string_view m_narrow;
};

std::u16string FormatStringArgs(std::u16string_view format, std::initializer_list<CFormatArg> args);

// FormatString(u"%02d:%02d", minutes, seconds)
template <class... A>
std::u16string FormatString(std::u16string_view format, const A&... args) {
  return FormatStringArgs(format, {CFormatArg(args)...});
}

}  // namespace ZQ::HGENS
