/*
 * Expands a UTF-16 format in one pass from left to right: plain units are copied, and a conversion
 * is parsed into a Directive and then takes the next argument of the list. Numbers go through
 * snprintf under a format rebuilt from the parsed parts, while characters and texts are cut and
 * padded here. The CFormatArg readers turn whatever kind the caller passed into the type the
 * conversion wants, so a mismatch gives a converted value, zero or empty text.
 */
#include "framework/core/format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/core/utf.h"

namespace ZQ::HGENS {

namespace {

// Widths and precisions beyond this are cut, so a text cannot ask for
// unbounded memory.
constexpr int kMaxField = 4096;

struct Directive {
  std::string flags;
  // -1 means not given, which differs from 0: "%.0f" asks for no decimals, "%f" for the default
  // number.
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

// Turns each byte into one unit, which is right for ASCII only.
std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Formats one number with the C library under a format that we build.
template <class T>
std::u16string FormatNumber(const Directive& directive, const char* length, T value) {
  // `length` must fit T: "ll" for the long long types, empty for double. "%05d" with 42 becomes
  // "%05lld" and prints 00042.
  std::string format = "%" + directive.flags;
  if (directive.width >= 0) format += std::to_string(directive.width);
  if (directive.precision >= 0) format += "." + std::to_string(directive.precision);
  format += length;
  format += directive.conversion;
  // The first call only measures. Zero is a valid length: "%.0d" prints nothing for the value 0.
  const int n = std::snprintf(nullptr, 0, format.c_str(), value);
  if (n <= 0) return std::u16string();
  std::vector<char> buffer(static_cast<size_t>(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
  return Widen(std::string(buffer.data(), static_cast<size_t>(n)));
}

// Counts UTF-16 units and fills with spaces only; the "0" flag has no effect here. Text already as
// long as the width is returned whole.
std::u16string Pad(std::u16string text, const Directive& directive) {
  if (directive.width > 0 && text.size() < static_cast<size_t>(directive.width)) {
    const std::u16string fill(static_cast<size_t>(directive.width) - text.size(), u' ');
    text = directive.flags.find('-') != std::string::npos ? text + fill : fill + text;
  }
  return text;
}

}  // namespace

long long CFormatArg::AsSigned() const {
  switch (m_kind) {
    case Kind::Signed: return m_signed;
    case Kind::Unsigned: return static_cast<long long>(m_unsigned);
    case Kind::Float:
      // Casting a double outside the target range is undefined, so NaN, infinities and magnitudes
      // from 9.2e18 (just below 2^63) give 0.
      if (!std::isfinite(m_float) || std::fabs(m_float) >= 9.2e18) return 0;
      return static_cast<long long>(m_float);
    default: return 0;
  }
}

unsigned long long CFormatArg::AsUnsigned() const {
  switch (m_kind) {
    case Kind::Signed: return static_cast<unsigned long long>(m_signed);
    case Kind::Unsigned: return m_unsigned;
    // Goes through the signed reading because casting a negative double straight to unsigned is
    // undefined.
    case Kind::Float: return static_cast<unsigned long long>(AsSigned());
    default: return 0;
  }
}

double CFormatArg::AsFloat() const {
  switch (m_kind) {
    case Kind::Signed: return static_cast<double>(m_signed);
    case Kind::Unsigned: return static_cast<double>(m_unsigned);
    case Kind::Float: return m_float;
    default: return 0.0;
  }
}

// Numbers have no text form here, so "%s" given a number prints only its padding.
std::u16string CFormatArg::AsText() const {
  switch (m_kind) {
    case Kind::Text: return std::u16string(m_text);
    case Kind::Narrow: return Utf8ToUtf16(m_narrow);
    default: return std::u16string();
  }
}

std::u16string FormatStringArgs(std::u16string_view format,
                                std::initializer_list<CFormatArg> args) {
  std::u16string out;
  const CFormatArg* next = args.begin();
  const CFormatArg* const end = args.end();
  // Hands out the arguments in order, then null once they are used up; the cases below print
  // nothing on null.
  auto take = [&]() -> const CFormatArg* { return next != end ? next++ : nullptr; };

  size_t i = 0;
  while (i < format.size()) {
    const char16_t c = format[i];
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    // Remembers the "%" so that an unfinished or unknown conversion can be copied as written.
    const size_t start = i++;
    Directive directive;
    while (i < format.size() &&
           std::u16string_view(u"-+ #0").find(format[i]) != std::u16string_view::npos) {
      // A repeated flag is kept once, so the rebuilt format stays short whatever the text holds.
      if (directive.flags.find(static_cast<char>(format[i])) == std::string::npos)
        directive.flags += static_cast<char>(format[i]);
      ++i;
    }
    auto readField = [&](int& field) {
      if (i < format.size() && format[i] == u'*') {
        ++i;
        // A "*" takes its argument before the converted value does, so "%*d" uses two. A missing
        // one counts as 0.
        const CFormatArg* a = take();
        long long v = a ? a->AsSigned() : 0;
        // A negative width means left alignment: -6 becomes the "-" flag and width 6. A negative
        // precision falls through and counts as not given.
        if (v < 0 && &field == &directive.width) {
          if (directive.flags.find('-') == std::string::npos) directive.flags += '-';
          v = -v;
        }
        field = v < 0 ? -1 : static_cast<int>(v > kMaxField ? kMaxField : v);
        return;
      }
      if (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        long long v = 0;
        while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
          v = v * 10 + (format[i] - u'0');
          // Cutting after each digit keeps `v` from overflowing while the remaining digits are
          // still consumed.
          if (v > kMaxField) v = kMaxField;
          ++i;
        }
        field = static_cast<int>(v);
      }
    };
    readField(directive.width);
    if (i < format.size() && format[i] == u'.') {
      ++i;
      // A "." without digits means precision 0.
      directive.precision = 0;
      readField(directive.precision);
    }
    // Length modifiers change nothing: the arguments carry their own types.
    while (i < format.size() &&
           std::u16string_view(u"hlLqjzt").find(format[i]) != std::u16string_view::npos) {
      ++i;
    }
    if (i >= format.size()) {
      out.append(format.substr(start));  // a lone conversion at the end stays as it is
      break;
    }
    const char16_t conv = format[i++];
    directive.conversion = static_cast<char>(conv);
    // "#" means nothing to the decimal conversions (and the C library leaves
    // it undefined there).
    if (std::u16string_view(u"oxXaAeEfFgG").find(conv) == std::u16string_view::npos) {
      const size_t hash = directive.flags.find('#');
      if (hash != std::string::npos) directive.flags.erase(hash, 1);
    }
    switch (conv) {
      case u'%': out += u'%'; break;
      case u'd':
      case u'i':
        if (const CFormatArg* a = take()) out += FormatNumber(directive, "ll", a->AsSigned());
        break;
      case u'u':
      case u'x':
      case u'X':
      case u'o':
        if (const CFormatArg* a = take()) out += FormatNumber(directive, "ll", a->AsUnsigned());
        break;
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        if (const CFormatArg* a = take()) out += FormatNumber(directive, "", a->AsFloat());
        break;
      case u'c':
      case u'C':
        if (const CFormatArg* a = take()) {
          // One UTF-16 unit is printed, taken from the low 16 bits of the number.
          const std::u16string unit(1, static_cast<char16_t>(a->AsUnsigned() & 0xFFFF));
          out += Pad(unit, directive);
        }
        break;
      case u's':
      case u'S':
        if (const CFormatArg* a = take()) {
          std::u16string text = a->AsText();
          // The cut comes before the padding: "%5.2s" with "abc" gives three spaces and "ab".
          if (directive.precision >= 0 && text.size() > static_cast<size_t>(directive.precision))
            text.resize(static_cast<size_t>(directive.precision));
          out += Pad(std::move(text), directive);
        }
        break;
      case u'n':
        // The argument is still consumed, so later conversions stay matched with theirs.
        take();  // never writes anywhere
        break;
      case u'p':
        if (const CFormatArg* a = take()) {
          directive.conversion = 'x';
          out += u"0x" + FormatNumber(directive, "ll", a->AsUnsigned());
        }
        break;
      default:
        // No value is taken here, so the next conversion gets the argument this one might have
        // meant.
        out.append(format.substr(start, i - start));  // unknown: printed as written
        break;
    }
  }
  return out;
}

}  // namespace ZQ::HGENS
