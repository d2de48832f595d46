// The mini game's tutorial step: a text-only message for the tutorial
// screen, which the field opens itself once the message is queued (so `open`
// is not looked at).
#pragma once

#include "game/modes/tutorial/tutorial_helper_bases.h"

class CMiniGameTutorialHelper : public CFieldTutorialHelper {
 public:
  using CFieldTutorialHelper::CFieldTutorialHelper;
};

class CTextMiniGameTutorialHelper : public CMiniGameTutorialHelper {
 public:
  using CMiniGameTutorialHelper::CMiniGameTutorialHelper;

  // The key's message, without an arrow, at the back of the queue.
  void Show(bool open) override;
};
