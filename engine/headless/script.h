// Scripted input for headless and fixed-step runs: the TROVELLA_INPUT file,
// one "<frame> <event> <args>" per line, or lines queued by tests in-process.
//
//   3 keydown 0x0D [repeat]   3 keyup 0x0D       (0xA0..0xA5: one side of Shift/Ctrl/Alt)
//   4 button down 1           4 button up 1      (1, 2, 4; 5, 6 the extra buttons)
//   5 mouse 400 300           6 text é😀         (window pixels; UTF-8 text)
//   7 focus lost              8 focus gain
//   9 desktop 1024x768x16     10 close
//
// Frames count from 1; a frame's events arrive before its frame callback, in
// file order. Blank lines and lines starting with '#' are ignored. As with a
// real window, "focus gain" acts only after a "focus lost", and a second
// "focus lost" only after a gain.
#pragma once

#include <string>
#include <vector>

#include "engine/config.h"

namespace engine::headless {

enum class ScriptEventKind {
  KeyDown,
  KeyUp,
  ButtonDown,
  ButtonUp,
  Mouse,
  Text,
  FocusLost,
  FocusGain,
  Desktop,
  Close,
};

struct ScriptEvent {
  long frame = 0;
  ScriptEventKind kind = ScriptEventKind::Close;
  int code = 0;         // key or button code
  bool repeat = false;  // KeyDown
  float x = 0, y = 0;   // Mouse
  std::string text;     // Text, UTF-8
  DesktopMode desktop;  // Desktop
};

// Parses one line. False with `error` set when the line is malformed; a blank
// or comment line gives false with an empty error.
bool parseScriptLine(const std::string& line, ScriptEvent& event, std::string& error);

class ScriptPlayer {
 public:
  // Adds every good line; gives one message per bad line ("line N: why: text").
  std::vector<std::string> addText(const std::string& text);
  // Reads a file; false when it cannot be opened.
  bool addFile(const std::string& path, std::vector<std::string>& errors);
  void add(const ScriptEvent& event);
  void clear() { events_.clear(); }

  // Removes and gives the events of `frame` and of any earlier frame not yet
  // taken, in order.
  std::vector<ScriptEvent> take(long frame);
  bool empty() const { return events_.empty(); }

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame, stable
};

// The script the engine plays. Tests queue lines here without a file, before
// or after System_Initiate; System_Shutdown empties it.
ScriptPlayer& scriptedInput();

}  // namespace engine::headless
