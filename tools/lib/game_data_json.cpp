/*
 * Converts the file descriptions to JSON and back, with the same field lists serving both
 * directions. FromJson resets a description and calls Read, whose overloads descend by the type of
 * the target: a record walks its Fields with a FieldReader, lists and maps recurse into their
 * items, and plain values check their kind and range. The JSON path grows on the way down, and the
 * first failure fills the shared `error` string. ToJson runs the matching Write overloads with a
 * FieldWriter, so whatever form Write gives a type, its Read must accept. ParseJson and FormatJson
 * stand at the text ends of the two paths.
 */
#include "tools/lib/game_data_json.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/core/utf.h"
#include "tools/lib/game_data_fields.h"

namespace tools {

// These words are part of the JSON form: Read compares them exactly, case included, so changing
// one makes existing JSON that uses it unreadable. An operator left out of the table still passes
// both ways, as its number.
const std::vector<NamedValue::Name>& ExpressionOpNames() {
  static const std::vector<NamedValue::Name> names = {
      {EO_FIRST, "first"},
      {EO_LITERAL, "literal"},
      {EO_VARIABLE, "variable"},
      {EO_ADD, "add"},
      {EO_SUBTRACT, "subtract"},
      {EO_MULTIPLY, "multiply"},
      {EO_DIVIDE, "divide"},
      {EO_ABS, "abs"},
      {EO_MODULO, "modulo"},
      {EO_MIN, "min"},
      {EO_MAX, "max"},
      {EO_EQUAL, "equal"},
      {EO_NOT, "not"},
      {EO_OR, "or"},
      {EO_AND, "and"},
      {EO_IF, "if"},
      {EO_ASSIGN, "assign"},
      {EO_NOT_EQUAL, "notEqual"},
      {EO_LESS, "less"},
      {EO_GREATER, "greater"},
      {EO_LESS_EQUAL, "lessEqual"},
      {EO_GREATER_EQUAL, "greaterEqual"},
      {EO_CHOOSE, "choose"},
  };
  return names;
}

const std::vector<NamedValue::Name>& ValueTypeNames() {
  static const std::vector<NamedValue::Name> names = {{VT_STRING, "string"}, {VT_NUMBER, "number"}};
  return names;
}

// Shares words with the expression table but not constants: "equal" is FO_EQUAL here and EO_EQUAL
// there. A field must therefore be paired with the table of its own enum.
const std::vector<NamedValue::Name>& FlowOperatorNames() {
  static const std::vector<NamedValue::Name> names = {
      {FO_EQUAL, "equal"},
      {FO_NOT_EQUAL, "notEqual"},
      {FO_LESS, "less"},
      {FO_GREATER, "greater"},
      {FO_LESS_EQUAL, "lessEqual"},
      {FO_GREATER_EQUAL, "greaterEqual"},
      {FO_ADD, "add"},
      {FO_OR, "or"},
  };
  return names;
}

// Variable kinds use the value types' table, so a name added there is accepted for both.
const std::vector<NamedValue::Name>& VariableKindNames() { return ValueTypeNames(); }

namespace {

// Floats that JSON numbers cannot hold are written as these texts.
constexpr char kNaN[] = "nan";
constexpr char kInfinity[] = "inf";
constexpr char kMinusInfinity[] = "-inf";

// At the top level the path is empty and the key stands alone, without a leading dot: "" and
// "levels" give "levels", while "levels[1]" and "name" give "levels[1].name".
std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Keeps the first problem, which is the one at the deepest place reached; later calls cannot
// overwrite it. Returns false in every case, so that a reader can report and leave in one
// statement.
bool Fail(std::string& error, const std::string& path, const std::string& problem) {
  if (error.empty()) error = (path.empty() ? std::string("the top level") : path) + ": " + problem;
  return false;
}

// ---------------------------------------------------------------- reading

bool Read(const Json& j, int32_t& out, const std::string& path, std::string& error);
bool Read(const Json& j, uint32_t& out, const std::string& path, std::string& error);
bool Read(const Json& j, uint8_t& out, const std::string& path, std::string& error);
bool Read(const Json& j, float& out, const std::string& path, std::string& error);
bool Read(const Json& j, bool& out, const std::string& path, std::string& error);
bool Read(const Json& j, std::string& out, const std::string& path, std::string& error);
bool Read(const Json& j, std::u16string& out, const std::string& path, std::string& error);
bool Read(const Json& j, NamedValue out, const std::string& path, std::string& error);
bool Read(const Json& j, Operands out, const std::string& path, std::string& error);
bool Read(const Json& j, CTaggedPoint& out, const std::string& path, std::string& error);
template <std::size_t N>
bool Read(const Json& j, std::array<float, N>& out, const std::string& path, std::string& error);
template <class T>
bool Read(const Json& j, std::vector<T>& out, const std::string& path, std::string& error);
template <class V>
bool Read(const Json& j, TRecordMap<std::string, V>& out, const std::string& path,
          std::string& error);
template <class V>
bool Read(const Json& j, TRecordMap<int32_t, V>& out, const std::string& path, std::string& error);
template <class T>
bool Read(const Json& j, std::optional<T>& out, const std::string& path, std::string& error);
template <FieldRecord R>
bool Read(const Json& j, R& out, const std::string& path, std::string& error);

// Reads the fields a record's list names and notes them, so that any other
// key can be refused.
struct FieldReader {
  const Json& object;
  const std::string& path;
  std::string& error;
  std::set<std::string> known;

  // Called by Fields once for each field in a record's list. An absent key leaves the field as it
  // was, which after the reset in ReadFile means its default.
  template <class T>
  void operator()(const char* key, T&& field) {
    // Noted even when the object lacks the key, since the set stands for what the record allows
    // and not for what was found.
    known.insert(key);
    // The visitor has no way to end the walk through Fields, so after a failure the remaining
    // calls pass without reading.
    if (!error.empty()) return;
    const auto it = object.find(key);
    // The result of Read is dropped: `error` is the signal here, so every failing Read has to
    // leave a text in it. The overloads are declared ahead of this template because
    // argument-dependent lookup would not find later ones for types such as float or std::string.
    if (it != object.end()) Read(*it, field, Join(path, key), error);
  }
};

// Reads a whole number within min and max, both included. A number written with a fraction, such
// as 3.0, is held as a float by the library and refused.
bool ReadInteger(const Json& j, long long min, long long max, long long& out,
                 const std::string& path, std::string& error) {
  if (!j.is_number_integer()) return Fail(error, path, "is not a whole number");
  // The parser holds non-negative numbers as unsigned, and they are compared as unsigned before
  // any cast. Cast first, 18446744073709551615 would become -1 and pass as an int32_t. The test
  // for a negative max keeps that bound from turning into a huge unsigned one.
  if (j.is_number_unsigned()) {
    const auto value = j.get<unsigned long long>();
    if (max < 0 || value > static_cast<unsigned long long>(max)) {
      return Fail(error, path,
                  "is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    }
    out = static_cast<long long>(value);
    return true;
  }
  // What is left is a number held as signed, so it fits a long long and can be compared directly.
  const auto value = j.get<long long>();
  if (value < min || value > max) {
    return Fail(error, path,
                "is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  }
  out = value;
  return true;
}

bool Read(const Json& j, int32_t& out, const std::string& path, std::string& error) {
  long long value = 0;
  if (!ReadInteger(j, INT32_MIN, INT32_MAX, value, path, error)) return false;
  out = static_cast<int32_t>(value);
  return true;
}

bool Read(const Json& j, uint32_t& out, const std::string& path, std::string& error) {
  long long value = 0;
  if (!ReadInteger(j, 0, UINT32_MAX, value, path, error)) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

bool Read(const Json& j, uint8_t& out, const std::string& path, std::string& error) {
  long long value = 0;
  if (!ReadInteger(j, 0, UINT8_MAX, value, path, error)) return false;
  out = static_cast<uint8_t>(value);
  return true;
}

// Takes a JSON number or one of the three texts that Write uses for values a JSON number cannot
// hold. Any other text is refused, even one that spells a number, such as "1.5".
bool Read(const Json& j, float& out, const std::string& path, std::string& error) {
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    if (text == kNaN) {
      out = std::numeric_limits<float>::quiet_NaN();
    } else if (text == kInfinity) {
      out = std::numeric_limits<float>::infinity();
    } else if (text == kMinusInfinity) {
      out = -std::numeric_limits<float>::infinity();
    } else {
      return Fail(error, path, "is not a number");
    }
    return true;
  }
  if (!j.is_number()) return Fail(error, path, "is not a number");
  const double value = j.get<double>();
  // Checked while still a double, because narrowing a value beyond FLT_MAX would not give a usable
  // float. 1e39 is refused here; a value between two floats, such as 0.1, is rounded by the cast.
  if (std::fabs(value) > FLT_MAX) return Fail(error, path, "is out of the float range");
  out = static_cast<float>(value);
  return true;
}

bool Read(const Json& j, bool& out, const std::string& path, std::string& error) {
  if (!j.is_boolean()) return Fail(error, path, "is not true or false");
  out = j.get<bool>();
  return true;
}

bool Read(const Json& j, std::string& out, const std::string& path, std::string& error) {
  if (!j.is_string()) return Fail(error, path, "is not a text");
  out = j.get<std::string>();
  return true;
}

bool Read(const Json& j, std::u16string& out, const std::string& path, std::string& error) {
  std::string text;
  if (!Read(j, text, path, error)) return false;
  out = ZQ::Utf8ToUtf16(text);
  return true;
}

// Takes a name from the table or a plain number. The number is checked against the range of the
// field's type, not against the table, so values without a name can be read back.
bool Read(const Json& j, NamedValue out, const std::string& path, std::string& error) {
  if (j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
    for (const NamedValue::Name& entry : out.names) {
      if (name == entry.name) {
        out.value = entry.value;
        return true;
      }
    }
    // An unknown name is answered with the full list of accepted ones, in table order.
    std::string known;
    for (const NamedValue::Name& entry : out.names)
      known += std::string(known.empty() ? "" : ", ") + entry.name;
    return Fail(error, path, "\"" + name + "\" is not one of " + known + " or a number");
  }
  return Read(j, out.value, path, error);
}

// Reads operands in the order a person writes them and stores them reversed: for a subtract, [a,
// b] becomes the children b, a. Write for Operands walks the children backwards to undo this, so
// the two must change together.
bool Read(const Json& j, Operands out, const std::string& path, std::string& error) {
  // The game refuses deeper trees, so the tool does not write them. `depth`
  // counts the operand lists being read: the root's operands are level 2.
  static int depth = 0;
  // With a limit of 3, the root's list is read at depth 0 (level 2) and a list inside it at depth
  // 1 (level 3); a further one at depth 2 would be level 4 and is refused. An empty list adds no
  // level and passes at any depth.
  if (j.is_array() && !j.empty() && depth + 2 > kMaxTreeDepth) {
    return Fail(error, path, "nests deeper than " + std::to_string(kMaxTreeDepth) + " levels");
  }
  // Each operand is a record that may hold operands of its own, so the Read below comes back into
  // this function with the raised count.
  ++depth;
  std::vector<CExprNode> operands;
  const bool ok = Read(j, operands, path, error);
  // Lowered before the result is looked at; otherwise a failed read would leave the count raised,
  // and the next tree would be refused too early.
  --depth;
  if (!ok) return false;
  out.children.assign(operands.rbegin(), operands.rend());
  return true;
}

// Accepts both forms that Write produces: the pair, which cannot carry a tag and leaves it at its
// default, and the object, in which any of the fields may be absent.
bool Read(const Json& j, CTaggedPoint& out, const std::string& path, std::string& error) {
  out = CTaggedPoint();
  if (j.is_array()) {
    if (j.size() != 2) return Fail(error, path, "is not a point [x, y]");
    return Read(j[0], out.point.x, Index(path, 0), error) &&
           Read(j[1], out.point.y, Index(path, 1), error);
  }
  if (!j.is_object()) return Fail(error, path, "is not a point [x, y] or {\"x\", \"y\", \"tag\"}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool ok = false;
    if (key == "x") {
      ok = Read(*it, out.point.x, Join(path, key), error);
    } else if (key == "y") {
      ok = Read(*it, out.point.y, Join(path, key), error);
    } else if (key == "tag") {
      ok = Read(*it, out.tag, Join(path, key), error);
    } else {
      ok = Fail(error, Join(path, key), "is not a field here");
    }
    if (!ok) return false;
  }
  return true;
}

// The length must match exactly: a short list is refused and not filled up with defaults.
template <std::size_t N>
bool Read(const Json& j, std::array<float, N>& out, const std::string& path, std::string& error) {
  if (!j.is_array() || j.size() != N) {
    return Fail(error, path, "is not a list of " + std::to_string(N) + " numbers");
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (!Read(j[i], out[i], Index(path, i), error)) return false;
  }
  return true;
}

// Replaces the old contents. On a failure the list keeps the items read so far, with the failing
// one, partly read, at its end.
template <class T>
bool Read(const Json& j, std::vector<T>& out, const std::string& path, std::string& error) {
  if (!j.is_array()) return Fail(error, path, "is not a list");
  out.clear();
  out.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    out.emplace_back();
    if (!Read(j[i], out.back(), Index(path, i), error)) return false;
  }
  return true;
}

template <class V>
bool Read(const Json& j, TRecordMap<std::string, V>& out, const std::string& path,
          std::string& error) {
  if (!j.is_object()) return Fail(error, path, "is not an object");
  out.Clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Indexing creates the entry before its value is read, so a failing value leaves its key in
    // the map.
    if (!Read(*it, out[it.key()], Join(path, it.key()), error)) return false;
  }
  return true;
}

// JSON keys are texts, so the ids arrive as text and are turned back into numbers here; Write
// forms them with std::to_string.
template <class V>
bool Read(const Json& j, TRecordMap<int32_t, V>& out, const std::string& path, std::string& error) {
  if (!j.is_object()) return Fail(error, path, "is not an object");
  out.Clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string keyPath = Join(path, key);
    int32_t id = 0;
    const auto [end, fault] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key must be the number: "12a" stops before the end, "+5" and " 5" do not start as
    // a number for from_chars, and an id beyond int32_t comes back as an error code.
    if (fault != std::errc() || end != key.data() + key.size() || key.empty()) {
      return Fail(error, keyPath, "is not a variable id (a whole number)");
    }
    if (!Read(*it, out[id], keyPath, error)) return false;
  }
  return true;
}

// Reached when the key is present, so the value is set before it is read and stays set even if
// every field in it is a default. An absent key leaves it empty, which is how the two cases stay
// apart.
template <class T>
bool Read(const Json& j, std::optional<T>& out, const std::string& path, std::string& error) {
  out.emplace();
  return Read(j, *out, path, error);
}

// Values are read before stray keys are looked for, so a bad value is reported ahead of an unknown
// key, whatever their order in the JSON.
template <FieldRecord R>
bool Read(const Json& j, R& out, const std::string& path, std::string& error) {
  if (!j.is_object()) return Fail(error, path, "is not an object");
  FieldReader reader{j, path, error, {}};
  Fields(out, reader);
  if (!error.empty()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!reader.known.count(it.key()))
      return Fail(error, Join(path, it.key()), "is not a field here");
  }
  return true;
}

// Clearing `error` is required and not just tidy: FieldReader skips every field while it holds
// text, so an old message would make the read fail at once. After a failure `file` keeps what was
// read up to that point.
template <class F>
bool ReadFile(const Json& json, F& file, std::string& error) {
  error.clear();
  file = F();
  return Read(json, file, "", error);
}

// ---------------------------------------------------------------- writing

Json Write(int32_t value) { return value; }
Json Write(uint32_t value) { return value; }
Json Write(uint8_t value) { return value; }
Json Write(bool value) { return value; }
// NaN and the infinities become texts because the library prints them as null, which Read for a
// float refuses.
Json Write(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // The double nearest the float's shortest decimal, which prints as that
  // decimal ("0.1", not 0.10000000149011612) and reads back as the float.
  char digits[32];
  // One byte is held back for the closing zero that strtod needs, since to_chars does not write
  // one.
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits - 1, value);
  *end.ptr = '\0';
  return std::strtod(digits, nullptr);
}
Json Write(const std::string& text) { return text; }
Json Write(const std::u16string& text) { return ZQ::Utf16ToUtf8(text); }
Json Write(const NamedValue& named);
Json Write(const Operands& operands);
Json Write(const CTaggedPoint& point);
template <std::size_t N>
Json Write(std::array<float, N>& values);
template <class T>
Json Write(std::vector<T>& list);
template <class V>
Json Write(TRecordMap<std::string, V>& map);
template <class V>
Json Write(TRecordMap<int32_t, V>& map);
template <FieldRecord R>
Json Write(R& record);

// Writes every field of a record, defaults included, in the order of its field list, which the
// ordered JSON type keeps.
struct FieldWriter {
  Json& object;

  template <class T>
  void operator()(const char* key, T&& field) {
    object[key] = Write(field);
  }
  // Chosen over the general overload for an optional field. An empty one gets no key at all, as a
  // null would be refused when read back.
  template <class T>
  void operator()(const char* key, std::optional<T>& field) {
    if (field) object[key] = Write(*field);
  }
};

// The first entry with the value gives the name; a value outside the table is written as its
// number, so nothing is lost on the way back.
Json Write(const NamedValue& named) {
  for (const NamedValue::Name& entry : named.names) {
    if (entry.value == named.value) return entry.name;
  }
  return named.value;
}

Json Write(const Operands& operands) {
  Json list = Json::array();
  for (auto it = operands.children.rbegin(); it != operands.children.rend(); ++it) {
    list.push_back(Write(*it));
  }
  return list;
}

Json Write(const CTaggedPoint& point) {
  // The short pair is possible just for a tag of 0, as it has no place for one: (3, 4) with tag 0
  // gives [3.0, 4.0], while tag 7 gives an object with all three fields.
  if (point.tag == 0) return Json::array({Write(point.point.x), Write(point.point.y)});
  Json object = Json::object();
  object["x"] = Write(point.point.x);
  object["y"] = Write(point.point.y);
  object["tag"] = Write(point.tag);
  return object;
}

template <std::size_t N>
Json Write(std::array<float, N>& values) {
  Json list = Json::array();
  for (const float value : values) list.push_back(Write(value));
  return list;
}

template <class T>
Json Write(std::vector<T>& list) {
  Json out = Json::array();
  for (T& item : list) out.push_back(Write(item));
  return out;
}

template <class V>
Json Write(TRecordMap<std::string, V>& map) {
  Json out = Json::object();
  for (auto& entry : map) out[entry.first] = Write(entry.second);
  return out;
}

template <class V>
Json Write(TRecordMap<int32_t, V>& map) {
  Json out = Json::object();
  for (auto& entry : map) out[std::to_string(entry.first)] = Write(entry.second);
  return out;
}

template <FieldRecord R>
Json Write(R& record) {
  Json object = Json::object();
  FieldWriter writer{object};
  Fields(record, writer);
  return object;
}

// Records a parse error's place; builds nothing.
class ParseChecker final : public nlohmann::json_sax<Json> {
 public:
  // Returning true tells the parser to go on, so the events let the text run to its end or to the
  // first error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // Without the library's "[json.exception.parse_error.101] " prefix.
    message = ex.what();
    const std::size_t prefixEnd = message.find("] ");
    // Matched on the general start of the prefix, so errors of other kinds and numbers, such as a
    // number overflow, are shortened too. A message without the closing "] " is kept whole.
    if (message.starts_with("[json.exception.") && prefixEnd != std::string::npos) {
      message.erase(0, prefixEnd + 2);
    }
    return false;
  }

  std::string message;
};

void Format(const Json& json, int indent, std::string& out);

// A plain value, or a key.
void FormatValue(const Json& json, std::string& out) {
  // Compact and with non-ASCII characters left as they are. The replace handler matters: the
  // default one throws on a text that is not UTF-8, and a dumped file may hold such texts.
  out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void FormatList(const Json& list, int indent, std::string& out) {
  // Empty lists and objects count as plain, since they take no lines of their own. An empty list
  // is plain as well and comes out as "[]".
  const bool plain = std::none_of(list.begin(), list.end(), [](const Json& item) {
    return item.is_structured() && !item.empty();
  });
  out += '[';
  bool first = true;
  for (const Json& item : list) {
    out += first ? "" : ",";
    first = false;
    if (plain) {
      // The separator has just been added, so the last character is '[' before the first item and
      // ',' before the others: 1, 2, 3 give "[1, 2, 3]".
      out += out.back() == '[' ? "" : " ";
      Format(item, indent, out);
    } else {
      out += '\n' + std::string(indent + 2, ' ');
      Format(item, indent + 2, out);
    }
  }
  if (!plain) out += '\n' + std::string(indent, ' ');
  out += ']';
}

void Format(const Json& json, int indent, std::string& out) {
  if (json.is_array()) return FormatList(json, indent, out);
  // An empty object goes to the library's own printing and gives "{}", without the line breaks
  // added below.
  if (!json.is_object() || json.empty()) return FormatValue(json, out);
  out += '{';
  bool first = true;
  for (auto it = json.begin(); it != json.end(); ++it) {
    out += first ? "\n" : ",\n";
    first = false;
    out += std::string(indent + 2, ' ');
    // Wrapped as a JSON text so that the key gets its quotes and escapes.
    FormatValue(Json(it.key()), out);
    out += ": ";
    Format(*it, indent + 2, out);
  }
  out += '\n' + std::string(indent, ' ') + '}';
}

}  // namespace

std::string FormatJson(const Json& json) {
  std::string out;
  Format(json, 0, out);
  out += '\n';
  return out;
}

bool ParseJson(const std::string& text, Json& json, std::string& error) {
  error.clear();
  ParseChecker checker;
  // The first pass exists for its message: it reports a syntax error through the checker instead
  // of throwing. `json` is not touched until the text has passed.
  if (!Json::sax_parse(text, &checker)) {
    error = checker.message.empty() ? "is not JSON" : checker.message;
    return false;
  }
  // Parses again to build the tree, with exceptions switched off; a failure would show as a
  // discarded value.
  json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "is not JSON";
    return false;
  }
  return true;
}

bool FromJson(const Json& json, GameDataFile& file, std::string& error) {
  return ReadFile(json, file, error);
}
bool FromJson(const Json& json, LevelDataFile& file, std::string& error) {
  return ReadFile(json, file, error);
}
bool FromJson(const Json& json, ObjectLibraryFile& file, std::string& error) {
  return ReadFile(json, file, error);
}
bool FromJson(const Json& json, SettingsFile& file, std::string& error) {
  return ReadFile(json, file, error);
}

Json ToJson(const GameDataFile& file) {
  // Write and the field lists take records by non-const reference, as the same lists are used for
  // reading, so a copy is written and the caller's description stays const.
  GameDataFile copy = file;
  return Write(copy);
}
Json ToJson(const LevelDataFile& file) {
  LevelDataFile copy = file;
  return Write(copy);
}
Json ToJson(const ObjectLibraryFile& file) {
  ObjectLibraryFile copy = file;
  return Write(copy);
}
Json ToJson(const SettingsFile& file) {
  SettingsFile copy = file;
  return Write(copy);
}

}  // namespace tools
