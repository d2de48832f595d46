// Scripted play kept as one readable file per stretch of the game (a menu
// visit, a comic, a mode), so a change to one screen's layout changes one
// file. Each stretch counts its frames from its own start; joined in order,
// the stretches give the engine's input script, the screens the log must
// show created and destroyed, and the named frames a test looks at.
//
// A stretch file ("<name>.play"), one entry a line, '#' starting a comment:
//   <frame> key <code>           a key pressed, released two frames later
//   <frame> click <x> <y>        the pointer there, the left button pressed
//                                five frames later and released two after
//   <frame> drag <x> <y> <x2> <y2>  the left button pressed at (x, y) a frame
//                                after the pointer, the pointer carried to
//                                (x2, y2) in six frames, released two later
//   <frame> type <text>          typed text, UTF-8, blanks included
//   <frame> mark <name>          a frame the test looks at, "<stretch>.<name>"
//   <frame> <event ...>          any other line of the engine's input script
//                                (mouse, keydown, button, focus, close, ...)
//   create <screen>              the next screen the log shows created
//   destroy <screen>             ... or destroyed
//   end <frame>                  the stretch's length; the next one starts there
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/sample_run.h"

namespace e2e {

struct Play {
  std::string input;                   // the engine's input script
  std::vector<std::string> screens;    // "Create screen \"X\"" / "Destroy screen \"X\""
  std::map<std::string, long> frames;  // "<stretch>.<mark>" and "<stretch>" (its start)
  long end = 0;                        // the frame after the last stretch
  std::vector<std::string> errors;     // faults of the stretch files, "<file>:<line>: ..."

  // The absolute frame of a stretch's start or of a named mark in it, plus
  // `after`; -1 when there is no such name (a test then fails on it).
  long At(const std::string& name, long after = 0) const {
    const auto found = frames.find(name);
    return found == frames.end() ? -1 : found->second + after;
  }
};

namespace play_detail {

// Keys go down and up, buttons are pressed after the pointer settles: the
// delays every script of the sample's runs has used.
constexpr long kKeyHold = 2;
constexpr long kClickSettle = 5;
constexpr long kButtonHold = 2;
constexpr long kDragSteps = 6;

inline std::string Event(long frame, const std::string& rest) {
  return std::to_string(frame) + " " + rest + "\n";
}

inline std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

inline bool ParseFrame(const std::string& word, long& frame) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
  frame = std::stol(word);
  return true;
}

// Adds one stretch at `start`; returns its length, or -1 when it has none.
inline long AddStretch(Play& play, const std::string& name, const std::string& text, long start) {
  long length = -1;
  long last = 0;
  int number = 0;
  int endLine = 0;
  std::istringstream in(text);
  const auto fault = [&](const std::string& what) {
    play.errors.push_back(name + ".play:" + std::to_string(number) + ": " + what);
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string head, verb;
    words >> head;
    if (head == "create" || head == "destroy") {
      std::string screen;
      words >> screen;
      if (screen.empty()) fault("a screen name is missing");
      play.screens.push_back(std::string(head == "create" ? "Create" : "Destroy") + " screen \"" +
                             screen + "\"");
      continue;
    }
    if (head == "end") {
      std::string word;
      words >> word;
      if (!ParseFrame(word, length)) fault("bad end frame");
      endLine = number;
      continue;
    }
    long at = 0;
    if (!ParseFrame(head, at)) {
      fault("expected a frame, create, destroy or end");
      continue;
    }
    if (length >= 0) fault("an event after the end");
    words >> verb;
    const long frame = start + at;
    if (frame < 1) fault("the first frame is 1");
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (verb == "key") {
      play.input += Event(frame, "keydown " + rest) + Event(frame + kKeyHold, "keyup " + rest);
      last = std::max(last, at + kKeyHold);
    } else if (verb == "click") {
      play.input += Event(frame, "mouse " + rest) + Event(frame + kClickSettle, "button down 1") +
                    Event(frame + kClickSettle + kButtonHold, "button up 1");
      last = std::max(last, at + kClickSettle + kButtonHold);
    } else if (verb == "drag") {
      std::istringstream points(rest);
      float from[2] = {}, to[2] = {};
      if (!(points >> from[0] >> from[1] >> to[0] >> to[1])) fault("expected: drag x y x2 y2");
      play.input += Event(frame, "mouse " + Number(from[0]) + " " + Number(from[1])) +
                    Event(frame + 1, "button down 1");
      for (long step = 1; step <= kDragSteps; ++step) {
        const float share = static_cast<float>(step) / kDragSteps;
        play.input +=
            Event(frame + 1 + step, "mouse " + Number(from[0] + (to[0] - from[0]) * share) + " " +
                                        Number(from[1] + (to[1] - from[1]) * share));
      }
      play.input += Event(frame + kDragSteps + 3, "button up 1");
      last = std::max(last, at + kDragSteps + 3);
    } else if (verb == "type") {
      play.input += Event(frame, "text " + rest);
      last = std::max(last, at);
    } else if (verb == "mark") {
      if (play.frames.count(name + "." + rest)) fault("mark " + rest + " twice");
      play.frames[name + "." + rest] = frame;
      last = std::max(last, at);
    } else if (!verb.empty()) {
      play.input += Event(frame, verb + (rest.empty() ? "" : " " + rest));
      last = std::max(last, at);
    } else {
      fault("an event is missing");
    }
  }
  if (length < 0) {
    ++number;
    fault("no end");
  } else if (last >= length) {
    number = endLine;
    fault("events run past the end " + std::to_string(length));
  }
  return length;
}

}  // namespace play_detail

// The stretches joined in order: `texts` holds each stretch's name and file
// content.
inline Play JoinStretches(const std::vector<std::pair<std::string, std::string>>& texts) {
  Play play;
  for (const auto& [name, text] : texts) {
    if (play.frames.count(name)) play.errors.push_back(name + ": played twice");
    play.frames[name] = play.end;
    const long length = play_detail::AddStretch(play, name, text, play.end);
    if (length > 0) play.end += length;
  }
  return play;
}

// The stretches "<folder>/<name>.play", in order.
inline Play LoadPlay(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name + ".play";
    texts.emplace_back(name, ReadAll(path));
  }
  Play play = JoinStretches(texts);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name + ".play";
    if (!std::filesystem::exists(path)) play.errors.push_back(path + ": missing");
  }
  return play;
}

}  // namespace e2e
