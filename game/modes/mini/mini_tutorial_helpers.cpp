/*
 * Queues the text message of the helper's key, with a default point as position.
 */
#include "game/modes/mini/mini_tutorial_helpers.h"

#include "framework/core/point.h"
#include "game/modes/tutorial/tutorial_queue.h"

void CTextMiniGameTutorialHelper::Show(bool open) {
  (void)open;
  QueueTextTutorialMessage(m_key, ZQ::TPoint<int>());
}
