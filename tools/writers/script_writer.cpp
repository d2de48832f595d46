/*
 * Builds a script in two buffers: Call formats its arguments into one statement and passes it to
 * Line, which collects the function body, while Extra collects what follows the function. Text
 * joins them without changing either, so it can be called at any point.
 */
#include "tools/writers/script_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/writers/file_bytes.h"

namespace tools {

std::string ScriptString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // As a signed char, bytes from 0x80 up would be negative and taken for control characters;
    // this way they pass through unchanged.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ScriptFloat(float value) {
  char text[64];
  // Nine significant digits give every float back exactly.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  std::string out = text;
  // A whole number prints without a point: 2 becomes 2.0f. An exponent is enough by itself, so
  // 1e+10 becomes 1e+10f.
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out + "f";
}

// Call("AddFlip", {1, 20}) adds the line r.AddFlip(1, 20); to the body.
ScriptWriter& ScriptWriter::Call(const std::string& method, std::initializer_list<ScriptArg> args) {
  std::string line = "r." + method + "(";
  bool first = true;
  for (const ScriptArg& arg : args) {
    if (!first) line += ", ";
    first = false;
    if (const std::string* s = std::get_if<std::string>(&arg)) {
      line += ScriptString(*s);
    } else if (const int* i = std::get_if<int>(&arg)) {
      line += std::to_string(*i);
    } else {
      line += ScriptFloat(std::get<float>(arg));
    }
  }
  return Line(line + ");");
}

ScriptWriter& ScriptWriter::Line(const std::string& text) {
  body_ += "  " + text + "\n";
  return *this;
}

ScriptWriter& ScriptWriter::Extra(const std::string& text) {
  extra_ += text + "\n";
  return *this;
}

std::string ScriptWriter::Text() const {
  return "void FillResource(CResourceReader@ r)\n{\n" + body_ + "}\n" + extra_;
}

bool ScriptWriter::Save(const std::string& path) const { return WriteBytes(path, Text()); }

}  // namespace tools
