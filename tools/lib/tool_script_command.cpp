// script: the resource-description script from a list of the reader's calls,
// one a line: the method's name, then its arguments separated by spaces:
//   CreateModule "main_menu"
//   AddHGESpriteInfo "button_up" 0 0 0 128 32
//   AddRotate 45.5 0 100
// Strings are in double quotes (\" and \\ inside them); blank lines and lines
// starting with "#" are skipped. Each call is checked against the reader's
// methods and the kinds of their arguments.
#include <charconv>
#include <climits>
#include <string_view>
#include <vector>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/writers/script_writer.h"

namespace tools {
namespace {

// Argument kinds: s a string, i an int, f a float.
struct Method {
  // The name is compared exactly, case included. The arguments hold one letter per argument, so
  // their length is also the number of arguments a call must have.
  std::string_view name;
  std::string_view arguments;
};

// Both the check and the error text come from this table, so a new method needs only a row here as
// long as it has one to seven arguments, the sizes Call has cases for.
constexpr Method kMethods[] = {
    {"AddFont", "s"},
    {"AddHGESpriteInfo", "siffff"},
    {"AddNamedPart", "siii"},
    {"AddSoundInfo", "s"},
    {"AddSubstAnimation", "ss"},
    {"AddTextFile", "s"},
    {"AddTextInfo", "siiiii"},
    {"AddTexture", "s"},
    {"CreateAnimationData", "s"},
    {"CreateClippingObjectData", "s"},
    {"CreateModule", "s"},
    {"CreateParticleSystem", "s"},
    {"CreateSoundObjectData", "s"},
    {"CreateSpriteObjectData", "s"},
    {"CreateTextSpriteObjectData", "s"},
    {"AddActionSound", "ii"},
    {"AddColor", "iiiiii"},
    {"AddBlendMode", "ii"},
    {"AddCommandSubstAnimation", "si"},
    {"AddFlip", "ii"},
    {"AddHotspot", "iiii"},
    {"AddSpriteIDResource", "ii"},
    {"AddTextSpriteIDResource", "ii"},
    {"AddSndIDResource", "ii"},
    {"AddLayer", "ii"},
    {"AddOffset", "iiii"},
    {"AddOpaque", "iii"},
    {"AddParamSound", "iii"},
    {"AddParticleCommand", "ii"},
    {"AddParticleID", "ii"},
    {"AddParticleIDSprite", "ii"},
    {"AddRotate", "fii"},
    {"AddSkew", "iiii"},
    {"AddZoom", "iiii"},
    {"AddParamModifier", "iiiffff"},
};

// The quoted flag keeps "12" in quotes apart from a bare 12 once the quotes are gone: Argument
// takes the first only as a string and the second only as a number.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and quoted strings; false for an unclosed string
// or an unknown escape.
bool Tokens(std::string_view line, std::vector<Token>& out) {
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    Token token;
    if (line[at] == '"') {
      token.quoted = true;
      ++at;
      for (;; ++at) {
        if (at >= line.size()) return false;
        if (line[at] == '"') break;
        if (line[at] == '\\') {
          // Steps over the backslash, so the character after it is stored as it stands and an
          // escaped quote does not end the string.
          if (++at >= line.size() || (line[at] != '"' && line[at] != '\\')) return false;
        }
        token.text.push_back(line[at]);
      }
      ++at;
      // A closing quote must be followed by a blank or the end of the line, so "a"b is refused
      // instead of being split in two.
      if (at < line.size() && line[at] != ' ' && line[at] != '\t') return false;
    } else {
      // A bare word also ends at a quote, so AddFont"x" gives two tokens. The word is never empty,
      // because its first character is neither a blank nor a quote.
      const size_t stop = std::min(line.find_first_of(" \t\"", at), line.size());
      token.text = std::string(line.substr(at, stop - at));
      at = stop;
    }
    out.push_back(std::move(token));
  }
  return true;
}

// Checks one token against one kind letter and converts it. When it returns false, out may already
// have been set, so the caller must not use it.
bool Argument(const Token& token, char kind, ScriptArg& out) {
  if (kind == 's') {
    out = token.text;
    return token.quoted;
  }
  if (token.quoted) return false;
  if (kind == 'i') {
    long value = 0;
    // The int limits make the cast below exact where long is wider than int.
    if (!ParseInt(token.text, INT_MIN, INT_MAX, value)) return false;
    out = static_cast<int>(value);
    return true;
  }
  std::string_view word = token.text;
  // Allows numbers written as in C++, so "45.5f" is read as 45.5. A lone "f" is left whole, not
  // cut to an empty word.
  if (word.size() > 1 && word.back() == 'f') word.remove_suffix(1);
  float value = 0;
  if (!ParseFloat(word, value)) return false;
  out = value;
  return true;
}

// The writer takes a braced list; the reader's methods take at most seven.
void Call(ScriptWriter& writer, const std::string& method, const std::vector<ScriptArg>& a) {
  // The length of a braced list is fixed when compiling, so each size needs its own case. A method
  // with eight arguments would need another one, since the default writes the call with no
  // arguments.
  switch (a.size()) {
    case 1: writer.Call(method, {a[0]}); break;
    case 2: writer.Call(method, {a[0], a[1]}); break;
    case 3: writer.Call(method, {a[0], a[1], a[2]}); break;
    case 4: writer.Call(method, {a[0], a[1], a[2], a[3]}); break;
    case 5: writer.Call(method, {a[0], a[1], a[2], a[3], a[4]}); break;
    case 6: writer.Call(method, {a[0], a[1], a[2], a[3], a[4], a[5]}); break;
    case 7: writer.Call(method, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]}); break;
    default: writer.Call(method, {}); break;
  }
}

// Builds the expected form for error messages: the entry for AddRotate, "fii", becomes AddRotate
// float int int.
std::string Signature(const Method& method) {
  std::string text = std::string(method.name);
  for (const char kind : method.arguments)
    text += kind == 's' ? " \"string\"" : kind == 'i' ? " int" : " float";
  return text;
}

}  // namespace

bool RunScriptCommand(const std::string& input, const std::string& output, OutputFiles& out,
                      std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(input, bytes, error)) return false;
  ScriptWriter writer;
  std::string_view text = bytes;
  int number = 0;
  std::string_view line;
  while (NextLine(text, line)) {
    ++number;
    const std::string where = input + ":" + std::to_string(number) + ": ";
    std::vector<Token> tokens;
    if (!Tokens(line, tokens)) {
      error = where + "a string is not closed or holds an escape other than \\\" and \\\\";
      return false;
    }
    // Quoted is tested first because a quoted token may be empty, and front() needs at least one
    // character.
    if (tokens.empty() || (!tokens[0].quoted && tokens[0].text.front() == '#')) continue;
    if (tokens[0].quoted) {
      error = where + "a call starts with the method's name, not a string";
      return false;
    }
    const Method* method = nullptr;
    for (const Method& m : kMethods) {
      if (m.name == tokens[0].text) method = &m;
    }
    if (method == nullptr) {
      error = where + "\"" + tokens[0].text + "\" is not a method of the resource reader";
      return false;
    }
    std::vector<ScriptArg> arguments(tokens.size() - 1);
    bool ok = arguments.size() == method->arguments.size();
    // A wrong number of arguments makes ok false before the loop starts, which keeps the index
    // inside the method's letters. Token i + 1 goes with letter i because token 0 is the method's
    // name.
    for (size_t i = 0; ok && i < arguments.size(); ++i) {
      ok = Argument(tokens[i + 1], method->arguments[i], arguments[i]);
    }
    if (!ok) {
      error = where + "expected " + Signature(*method);
      return false;
    }
    Call(writer, tokens[0].text, arguments);
  }
  // Reached only when every line has been accepted, so an error in any line leaves out without a
  // script.
  out.Add(output, writer.Text());
  return true;
}

}  // namespace tools
