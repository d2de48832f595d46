// Small pieces several game screens share: a sound played once at the
// effects volume, the pulse phase of the play screens' hint buttons, the
// text of a player's chapter or level number and the stage key made of two,
// the floor plans' test for time left on a chapter's clock, and the way into
// what a layout's drawable hosts.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"

// Plays the sound effect once, at once, at the "SoundVolume" setting.
void PlayScreenSound(const std::string& name);

// The phase of the hint buttons' pulse, shared by the sort and sell screens
// so that it runs on across levels; 0 at start.
extern float g_HintButtonClock;

// A player's number (chapter, level) as a stream writes a float: whole
// numbers without decimals (3.0 gives "3"), others with up to six
// significant digits (2.5 gives "2.5").
std::string NumberToKeyText(float value);
// "Stage" + chapter + "_" + level, both written as NumberToKeyText does.
std::string MakeStageKey(float chapter, float level);
// The stage key of the current player's chapter and level (numeric
// variables 7 and 8).
std::string CurrentStageKey();

// A whole second or more is left of the budget: the integer part of
// (budget - used) is at least 1. Used seconds over the budget never count
// as time left, however far over they are.
bool HasWholeSecondsLeft(float budgetSeconds, float usedSeconds);

// The animation hosted at `index` by the drawable `object` of `animation`;
// empty when any link is missing.
ZQ::IAnimationPtr HostedAnimation(const ZQ::IAnimationPtr& animation, const std::string& object,
                                  int index = 0);
