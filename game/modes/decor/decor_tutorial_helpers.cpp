/*
 * Queues the helper's key as a tutorial message; without an arrow the point passed along is just
 * (0, 0).
 */
#include "game/modes/decor/decor_tutorial_helpers.h"

#include "framework/core/truncate.h"
#include "game/modes/tutorial/tutorial_queue.h"

void CDecorWithoutArrowTutorialHelper::Show(bool) {
  QueueTutorialMessage(m_key, false, ZQ::TPoint<int>(0, 0));
}

void CDecorWithArrowTutorialHelper::Show(bool) {
  QueueTutorialMessage(m_key, true,
                       ZQ::TPoint<int>(ZQ::TruncateToInt(m_arrow.x), ZQ::TruncateToInt(m_arrow.y)));
}
