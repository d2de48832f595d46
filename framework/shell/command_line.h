// The command line as one writable 8-bit text and the arguments split out of
// it in place.
#pragma once

#include <string>
#include <vector>

namespace ZQ::HGENS {

class CCommandLine {
 public:
  // Copies the whole text (program name first).
  explicit CCommandLine(const std::string& text);
  CCommandLine(const CCommandLine&) = delete;
  CCommandLine& operator=(const CCommandLine&) = delete;

  // Splits the copy: white space separates arguments; an argument that
  // starts with a double quote runs to the next double quote followed by
  // white space or the end (or to the end when there is none).
  void Split();
  void Clear();

  int Count() const { return static_cast<int>(m_args.size()); }
  // The argument at `index`; empty when there is none.
  std::string Arg(int index) const;
  const std::vector<const char*>& Args() const { return m_args; }

 private:
  std::string m_text;
  std::vector<const char*> m_args;  // into m_text
};

}  // namespace ZQ::HGENS
