// Small helpers shared by the game's modes and screens: number and time
// texts, 8-bit and wide text, checks and picks among the registry's
// animations, texts inside hosted animations, fitting and moving display
// objects, and reading a stage key. None keeps state.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/point.h"

// The nearest whole number without a decimal point, halves to even as
// "%.0f" does (2.5 gives 2).
std::u16string FloatToText(float value);
void FloatToWString(std::u16string& out, float value);

// "MM:SS": minutes (any number of digits, at least two) and seconds.
void SecondsToText(std::u16string& out, int seconds);
std::u16string SecondsToWString(int seconds);

// Each byte widened to the unit of its value (Latin-1).
std::u16string NarrowToWide(const std::string& text);
// Latin-1: a unit above 0xFF, or a text of more than 255 units, gives the
// empty text.
std::string WideToNarrow(const std::u16string& text);

// A copy without the first occurrence of `pattern`.
std::string EraseFirst(const std::string& pattern, const std::string& text);
// Removes trailing, then leading blanks (U+0020 only); true when the length
// changed.
bool TrimSpaces(std::u16string& text);
// The chapter part of a stage key: "Stage12_1" gives "12", "Stage3_2" gives
// "3". Keys under six characters give the empty text.
std::string StageKeyToText(const std::string& stageKey);
// The smallest power of two at least n; 1 for n <= 1, and 2^30 (the largest
// int power) for anything above it.
int NextPowerOfTwo(int n);

// The registry has animation data of the path "module.name" (a missing one
// is logged by the registry).
bool ResourceExists(const char* path);
// One of "interface.smile_0" .. "interface.smile_<n-1>", where n is the
// first missing index, picked by RandomBelow(n); empty when there is none.
std::string PickRandomSmile();

// In `animation`, the drawable `childName` (a substitution container) hosts
// animations; the one at `index` gets `text` in its text object `objectName`.
// A missing link does nothing.
void SetChildText(const std::string& childName, const ZQ::IAnimationPtr& animation,
                  const std::u16string& text, int index, const std::string& objectName);
// The same with the drawable at position `childIndex`.
void SetObjectText(int childIndex, const ZQ::IAnimationPtr& animation, const std::u16string& text,
                   int index, const std::string& objectName);
// The 100 x 100 placeholder of the named drawable, by its host transform's
// position and scale, truncated toward zero. All zeros when missing.
ZQ::CRect GetChildRect(const ZQ::IAnimationPtr& animation, const std::string& childName);
// Scales the animation down so that its bounding rectangle fits in
// `maximum` each way; a fitting one is left alone.
void ScaleToFit(const ZQ::IAnimationPtr& animation, float maximum);
// Puts the arrow at `head`, turned along tail -> head.
void AimArrow(const ZQ::IAnimationPtr& arrow, const ZQ::CPointF& tail, const ZQ::CPointF& head);

// Moves `value` by `step` toward `target`, never past it; true when it is
// there.
bool MoveTowards(float& value, const float& target, float step);
// y first; x only in the calls after y got there. True when both are.
bool MoveTowardsPoint(ZQ::CPointF& point, const ZQ::CPointF& target, float step);

// The current player has not been shown the tutorial step `key`.
bool IsNewTutorial(const std::string& key);
