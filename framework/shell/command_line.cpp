/*
 * Cuts a command line into arguments without copying them: Split writes zeros over the separators
 * and keeps pointers into the text, so the pointers last only as long as that text is unchanged.
 */
#include "framework/shell/command_line.h"

namespace ZQ::HGENS {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

CCommandLine::CCommandLine(const std::string& text) : m_text(text) {}

void CCommandLine::Split() {
  m_args.clear();
  char* const text = m_text.data();
  const size_t n = m_text.size();
  size_t i = 0;
  for (;;) {
    while (i < n && IsSpace(text[i])) ++i;
    if (i >= n) break;
    if (text[i] == '"') {
      const size_t start = i + 1;
      // A quote inside a word does not close the argument: "a"b" c gives a"b and then c.
      size_t j = start;
      while (j < n && !(text[j] == '"' && (j + 1 == n || IsSpace(text[j + 1])))) ++j;
      m_args.push_back(text + start);
      if (j >= n) break;  // no closing quote: the argument runs to the end
      text[j] = '\0';
      i = j + 1;
    } else {
      const size_t start = i;
      while (i < n && !IsSpace(text[i])) ++i;
      m_args.push_back(text + start);
      if (i >= n) break;
      // The last argument needs no zero written, as the string's own terminator ends it.
      text[i++] = '\0';
    }
  }
}

void CCommandLine::Clear() {
  m_args.clear();
  m_text.clear();
}

std::string CCommandLine::Arg(int index) const {
  if (index < 0 || index >= Count()) return std::string();
  return std::string(m_args[static_cast<size_t>(index)]);
}

}  // namespace ZQ::HGENS
