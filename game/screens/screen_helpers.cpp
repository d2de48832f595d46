/*
 * Turns player numbers into stage keys, tests a clock for whole seconds left, and wraps the menu
 * sound and the lookup of hosted animations for the game screens.
 */
#include "game/screens/screen_helpers.h"

#include <cmath>
#include <cstdio>

#include "framework/core/animation/object_animation.h"
#include "framework/services/screens/confirm_screen.h"
#include "game/core/profiles.h"

float g_HintButtonClock = 0.0f;

void PlayScreenSound(const std::string& name) { ZQ::HGENS::PlayMenuSound(name.c_str()); }

std::string NumberToKeyText(float value) {
  // "%g" is the default stream formatting of a float; 32 bytes hold any.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Chapter 2 and level 3 give "Stage2_3". The text is a lookup key, so a change of number format
// would stop it matching stored keys.
std::string MakeStageKey(float chapter, float level) {
  return "Stage" + NumberToKeyText(chapter) + "_" + NumberToKeyText(level);
}

std::string CurrentStageKey() {
  CPlayerRecord& player = GetCurrentPlayer();
  return MakeStageKey(player.GetNumVar(PNV_CHAPTER), player.GetNumVar(PNV_LEVEL));
}

// With a budget of 60, 58.5 used leaves 1.5, cut to 1: true. 59.5 used leaves 0.5, cut to 0:
// false.
bool HasWholeSecondsLeft(float budgetSeconds, float usedSeconds) {
  // NaN fails the comparison: no time left.
  return std::trunc(budgetSeconds - usedSeconds) >= 1.0f;
}

ZQ::IAnimationPtr HostedAnimation(const ZQ::IAnimationPtr& animation, const std::string& object,
                                  int index) {
  if (!animation) return {};
  const ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer> host(
      animation->FindObject(object));
  return host ? host->GetSubstAnimation(index) : ZQ::IAnimationPtr();
}
