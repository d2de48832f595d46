// The one queue of tutorial steps. The play modes and some screens put a
// message on it (a text key, optionally an arrow and the points it points
// at); the tutorial screen alone shows the front message, records its key as
// shown for the current player and pops it, and empties the queue when it
// closes. Whoever queues a message opens the tutorial screen.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/core/point.h"

// The arrow animation of the messages that point somewhere.
constexpr char kTutorialArrow[] = "Tutorial.arrow";

struct CTutorialMessage {
  // The point is kept only when an arrow is named.
  CTutorialMessage(const std::string& key, const std::string& arrow,
                   const ZQ::TPoint<float>& point);

  std::string key;    // the texts are looked up through it
  std::string arrow;  // kTutorialArrow or empty
  // One point with an arrow, none without; the sort field may append a
  // second one to a message it has just queued.
  std::vector<ZQ::TPoint<float>> points;
};

// Front: the message shown next.
extern std::deque<CTutorialMessage> g_TutorialQueue;

// The sell helpers' form: an urgent message goes to the front.
void QueueSellTutorialMessage(const std::string& key, bool withArrow, const ZQ::TPoint<int>& point,
                              bool urgent);
// At the back; used by the sort and decoration helpers.
void QueueTutorialMessage(const std::string& key, bool withArrow, const ZQ::TPoint<int>& point);
// At the back, without an arrow, so the point is not kept; used by the mini
// game and by screens.
void QueueTextTutorialMessage(const std::string& key, const ZQ::TPoint<int>& point);

// A message of that key waits in the queue.
bool IsTutorialQueued(const std::string& key);
