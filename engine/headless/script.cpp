/*
 * Parses scripted input lines into events and queues them by frame. addFile hands a file's content
 * to addText, which runs parseScriptLine on each line and passes good events to add. The queue
 * stays sorted by frame, which both add and take rely on for their binary searches. Bad lines
 * become messages and do not stop the lines after them.
 */
#include "engine/headless/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/text_units.h"

namespace engine::headless {
namespace {

// Runs of whitespace count as one separator, so no word is empty.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream stream(text);
  std::string word;
  while (stream >> word) out.push_back(word);
  return out;
}

// Accepts a word only if all of it is a number, and leaves out untouched otherwise. errno is
// cleared first because strtol sets it on overflow but does not reset it on success.
bool parseLong(const std::string& word, int base, long& out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, base);
  if (errno != 0 || end == word.c_str() || *end != '\0') return false;
  out = value;
  return true;
}

bool parseFloat(const std::string& word, float& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  // Overflow gives an infinity, so the finite test rejects it along with a written "inf" or "nan".
  if (end == word.c_str() || *end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool parseCode(const std::string& word, int& out) {
  long value = 0;
  // Base 0 lets the prefix choose the notation: 0x0D and 13 both give 13, while 010 is octal and
  // gives 8.
  if (!parseLong(word, 0, value) || value < 1 || value > 255) return false;
  out = static_cast<int>(value);
  return true;
}

bool validButton(int code) { return code == 1 || code == 2 || code == 4 || code == 5 || code == 6; }

}  // namespace

// Builds the event in a local, so the caller's event changes only on success. A false result needs
// a look at error to tell a bad line from a skipped one.
bool parseScriptLine(const std::string& rawLine, ScriptEvent& event, std::string& error) {
  error.clear();
  std::string line = rawLine;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return false;

  const std::vector<std::string> w = words(line);
  ScriptEvent e;
  long frame = 0;
  // Base 10 is fixed here, unlike for codes, so frame 010 means 10.
  if (!parseLong(w[0], 10, frame) || frame < 1) {
    error = "bad frame number";
    return false;
  }
  e.frame = frame;
  if (w.size() < 2) {
    error = "missing event";
    return false;
  }
  const std::string& name = w[1];
  // Counts the words after the frame and the event name, so the first argument is w[2].
  const size_t args = w.size() - 2;
  if (name == "keydown" || name == "keyup") {
    const bool down = name == "keydown";
    // For "3 keydown 0x0D repeat" args is 2 and w[3] is the flag. keyup never sets this, so a
    // second argument there is an error.
    const bool repeat = down && args == 2 && w[3] == "repeat";
    if (args != 1 && !repeat) {
      error = down ? "expected: keydown <code> [repeat]" : "expected: keyup <code>";
      return false;
    }
    if (!parseCode(w[2], e.code)) {
      error = "bad key code";
      return false;
    }
    e.kind = down ? ScriptEventKind::KeyDown : ScriptEventKind::KeyUp;
    e.repeat = repeat;
  } else if (name == "button") {
    if (args != 2 || (w[2] != "down" && w[2] != "up")) {
      error = "expected: button down|up <code>";
      return false;
    }
    if (!parseCode(w[3], e.code) || !validButton(e.code)) {
      error = "bad button code";
      return false;
    }
    e.kind = w[2] == "down" ? ScriptEventKind::ButtonDown : ScriptEventKind::ButtonUp;
  } else if (name == "mouse") {
    if (args != 2 || !parseFloat(w[2], e.x) || !parseFloat(w[3], e.y)) {
      error = "expected: mouse <x> <y>";
      return false;
    }
    e.kind = ScriptEventKind::Mouse;
  } else if (name == "text") {
    // The text is everything after one blank following the word, blanks included.
    const auto at = line.find("text", line.find(w[0]) + w[0].size());
    std::string text = line.substr(at + 4);
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
    std::u16string units;
    if (text.empty()) {
      error = "empty text";
      return false;
    }
    // The conversion serves as a check: the units are discarded and the event keeps the UTF-8
    // text.
    if (!input::utf8ToUtf16(text, units)) {
      error = "text is not UTF-8";
      return false;
    }
    e.kind = ScriptEventKind::Text;
    e.text = text;
  } else if (name == "focus") {
    if (args != 1 || (w[2] != "lost" && w[2] != "gain")) {
      error = "expected: focus lost|gain";
      return false;
    }
    e.kind = w[2] == "lost" ? ScriptEventKind::FocusLost : ScriptEventKind::FocusGain;
  } else if (name == "desktop") {
    if (args != 1 || !parseDesktopMode(w[2], e.desktop)) {
      error = "expected: desktop WxHxBPP";
      return false;
    }
    e.kind = ScriptEventKind::Desktop;
  } else if (name == "close") {
    if (args != 0) {
      error = "close takes no arguments";
      return false;
    }
    e.kind = ScriptEventKind::Close;
  } else {
    error = "unknown event";
    return false;
  }
  event = std::move(e);
  return true;
}

std::vector<std::string> ScriptPlayer::addText(const std::string& text) {
  std::vector<std::string> errors;
  std::istringstream stream(text);
  std::string line;
  int number = 0;
  while (std::getline(stream, line)) {
    // Blank and comment lines count too, so the number in a message matches the line in the text.
    ++number;
    ScriptEvent event;
    std::string error;
    if (parseScriptLine(line, event, error)) {
      add(event);
    } else if (!error.empty()) {
      // Drops the carriage return of a CRLF line so that it does not end up in the message.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      errors.push_back("line " + std::to_string(number) + ": " + error + ": " + line);
    }
  }
  return errors;
}

bool ScriptPlayer::addFile(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  // Replaces whatever errors held before; it is left alone when the file cannot be opened.
  errors = addText(content.str());
  return true;
}

// upper_bound finds the place after events of the same frame, so they keep the order they were
// added in: with frames 1, 3, 3, 5 a new 3 goes just before the 5.
void ScriptPlayer::add(const ScriptEvent& event) {
  const auto at =
      std::upper_bound(events_.begin(), events_.end(), event.frame,
                       [](long frame, const ScriptEvent& other) { return frame < other.frame; });
  events_.insert(at, event);
}

std::vector<ScriptEvent> ScriptPlayer::take(long frame) {
  // Finds the first event later than frame: with frames 1, 3, 3, 5, take(3) gives the first three
  // and leaves the 5.
  const auto end =
      std::upper_bound(events_.begin(), events_.end(), frame,
                       [](long f, const ScriptEvent& other) { return f < other.frame; });
  // Copied before the erase, which invalidates these iterators.
  std::vector<ScriptEvent> due(events_.begin(), end);
  events_.erase(events_.begin(), end);
  return due;
}

ScriptPlayer& scriptedInput() {
  static ScriptPlayer player;
  return player;
}

}  // namespace engine::headless
