/*
 * Holds the waiting tutorial messages in one global deque and builds them from a key, an arrow
 * flag and a whole-pixel point. The queueing functions differ only in the end they use and in
 * whether an arrow is possible.
 */
#include "game/modes/tutorial/tutorial_queue.h"

#include <algorithm>

namespace {

ZQ::TPoint<float> ToFloat(const ZQ::TPoint<int>& point) {
  return ZQ::TPoint<float>(static_cast<float>(point.x), static_cast<float>(point.y));
}

CTutorialMessage MakeMessage(const std::string& key, bool withArrow, const ZQ::TPoint<int>& point) {
  return CTutorialMessage(key, withArrow ? kTutorialArrow : "", ToFloat(point));
}

}  // namespace

std::deque<CTutorialMessage> g_TutorialQueue;

CTutorialMessage::CTutorialMessage(const std::string& key, const std::string& arrow,
                                   const ZQ::TPoint<float>& point)
    : key(key), arrow(arrow) {
  if (!arrow.empty()) points.push_back(point);
}

void QueueSellTutorialMessage(const std::string& key, bool withArrow, const ZQ::TPoint<int>& point,
                              bool urgent) {
  // Urgent messages overtake each other too: A and then B, both urgent, are shown as B, A.
  if (urgent) {
    g_TutorialQueue.push_front(MakeMessage(key, withArrow, point));
  } else {
    g_TutorialQueue.push_back(MakeMessage(key, withArrow, point));
  }
}

// Has to append: the sort field reaches the message it has just queued through back() to add a
// second point.
void QueueTutorialMessage(const std::string& key, bool withArrow, const ZQ::TPoint<int>& point) {
  g_TutorialQueue.push_back(MakeMessage(key, withArrow, point));
}

void QueueTextTutorialMessage(const std::string& key, const ZQ::TPoint<int>& point) {
  QueueTutorialMessage(key, false, point);
}

bool IsTutorialQueued(const std::string& key) {
  return std::any_of(g_TutorialQueue.begin(), g_TutorialQueue.end(),
                     [&](const CTutorialMessage& message) { return message.key == key; });
}
