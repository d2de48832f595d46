/*
 * Converts numbers, times and stage keys to text, looks up animations, and places, scales and
 * moves display objects. The functions are mostly independent; where two do related work, one
 * builds on the other, as SecondsToWString does on SecondsToText and MoveTowardsPoint on
 * MoveTowards. Bad input is answered quietly, with an empty text, an empty rectangle or no action,
 * so callers have to check results where the difference matters. IsNewTutorial alone reads the
 * player's profile.
 */
#include "game/core/utilities.h"

#include <cmath>
#include <cstdio>

#include "framework/core/animation/object_animation.h"
#include "framework/core/truncate.h"
#include "framework/core/animation/resource_lookup.h"
#include "game/core/game_random.h"
#include "game/core/profiles.h"

namespace {

// WideToNarrow's result, like the game's conversion buffer, holds at most
// this many bytes.
constexpr std::size_t kMaxNarrowBytes = 255;
constexpr char16_t kLatin1Last = 0xFF;
constexpr char kSmileFormat[] = "interface.smile_%d";
// A substitution placeholder covers 100 x 100 units at scale 1.
constexpr float kPlaceholderHalf = 50.0f;
// Doubling this value once more would overflow an int.
constexpr int kLargestPowerOfTwo = 1 << 30;

std::u16string Digits(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

using CContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

// The shared end of SetChildText and SetObjectText, which differ only in finding the child by name
// or by position.
void SetHostedText(const ZQ::THolder<ZQ::IDrawable>& child, const std::u16string& text, int index,
                   const std::string& objectName) {
  const CContainerPtr container(child);
  if (!container) return;
  const ZQ::IAnimationPtr hosted = container->GetSubstAnimation(index);
  if (hosted) hosted->SetObjectText(objectName, text);
}

}  // namespace

std::u16string FloatToText(float value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  // snprintf returns the length the full text would need, so a value of the buffer size or more
  // means that it was cut. The sign is kept when rounding to zero: -0.4 gives "-0".
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return u"";
  return std::u16string(buffer, buffer + length);
}

void FloatToWString(std::u16string& out, float value) { out = FloatToText(value); }

void SecondsToText(std::u16string& out, int seconds) {
  // Hours are not split off: 3725 seconds give 62 minutes and a rest of 5, so "62:05".
  const int minutes = seconds / 60;
  const int rest = seconds - 60 * minutes;
  out.clear();
  if (minutes < 10) out += u'0';
  out += Digits(minutes);
  out += u':';
  if (rest < 10) out += u'0';
  out += Digits(rest);
}

std::u16string SecondsToWString(int seconds) {
  std::u16string text;
  SecondsToText(text, seconds);
  return text;
}

std::u16string NarrowToWide(const std::string& text) {
  std::u16string wide;
  wide.reserve(text.size());
  // The step through unsigned char matters where char is signed: byte 0xE9 would otherwise widen
  // to 0xFFE9 instead of 0x00E9.
  for (const char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

std::string WideToNarrow(const std::u16string& text) {
  // Empty, overlong and unconvertible texts all give the same empty result, so a caller cannot
  // tell them apart.
  if (text.size() > kMaxNarrowBytes) return std::string();
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t unit : text) {
    if (unit > kLatin1Last) return std::string();
    narrow.push_back(static_cast<char>(unit));
  }
  return narrow;
}

std::string EraseFirst(const std::string& pattern, const std::string& text) {
  std::string result = text;
  const std::size_t at = result.find(pattern);
  // Taking "ab" from "xabab" leaves "xab". An empty pattern is found at 0 and erases nothing.
  if (at != std::string::npos) result.erase(at, pattern.size());
  return result;
}

bool TrimSpaces(std::u16string& text) {
  const std::size_t before = text.size();
  const std::size_t last = text.find_last_not_of(u' ');
  if (last == std::u16string::npos) {
    text.clear();
  } else {
    text.erase(last + 1);
    // This branch has at least one other character, so the search cannot fail. Text is only ever
    // removed, which is why comparing lengths is enough below.
    text.erase(0, text.find_first_not_of(u' '));
  }
  return text.size() != before;
}

std::string StageKeyToText(const std::string& stageKey) {
  constexpr std::size_t kChapterAt = 5;  // just after "Stage"
  if (stageKey.size() <= kChapterAt) return std::string();
  std::string chapter(1, stageKey[kChapterAt]);
  // At most two characters are taken, and neither they nor the prefix are checked: "Stage123_1"
  // gives "12".
  if (stageKey.size() > kChapterAt + 1 && stageKey[kChapterAt + 1] != '_') {
    chapter += stageKey[kChapterAt + 1];
  }
  return chapter;
}

int NextPowerOfTwo(int n) {
  // Larger values must leave here, since the loop could reach them only by overflowing. For 5 it
  // goes through 1, 2 and 4 to 8.
  if (n > kLargestPowerOfTwo) return kLargestPowerOfTwo;
  int power = 1;
  while (power < n) power *= 2;
  return power;
}

bool ResourceExists(const char* path) {
  if (!path) return false;
  // The registry answers through the lookup that scenes create animations by.
  return static_cast<bool>(ZQ::HGENS::FindAnimationDataByPath(path));
}

std::string PickRandomSmile() {
  const auto name = [](int index) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, kSmileFormat, index);
    return std::string(buffer);
  };
  // Counting stops at the first gap: with indices 0, 1 and 3 present the count is 2, and 3 is
  // never picked. The check after the loop keeps RandomBelow from being called with 0.
  int count = 0;
  while (ResourceExists(name(count).c_str())) ++count;
  if (count < 1) return std::string();
  return name(RandomBelow(count));
}

void SetChildText(const std::string& childName, const ZQ::IAnimationPtr& animation,
                  const std::u16string& text, int index, const std::string& objectName) {
  if (!animation) return;
  SetHostedText(animation->FindObject(childName), text, index, objectName);
}

void SetObjectText(int childIndex, const ZQ::IAnimationPtr& animation, const std::u16string& text,
                   int index, const std::string& objectName) {
  if (!animation) return;
  SetHostedText(animation->GetObject(childIndex), text, index, objectName);
}

ZQ::CRect GetChildRect(const ZQ::IAnimationPtr& animation, const std::string& childName) {
  ZQ::CRect rect;
  if (!animation) return rect;
  const CContainerPtr container(animation->FindObject(childName));
  if (!container) return rect;
  const ZQ::CTransform& host = container->GetHostTransform();
  // At position (200, 100) and scale (1.5, 1) the halves are 75 and 50, which gives left 125, top
  // 50, right 275 and bottom 150.
  const float halfWidth = kPlaceholderHalf * host.scale.x;
  const float halfHeight = kPlaceholderHalf * host.scale.y;
  rect.left = ZQ::TruncateToInt(host.position.x - halfWidth);
  rect.top = ZQ::TruncateToInt(host.position.y - halfHeight);
  rect.right = ZQ::TruncateToInt(host.position.x + halfWidth);
  rect.bottom = ZQ::TruncateToInt(host.position.y + halfHeight);
  return rect;
}

void ScaleToFit(const ZQ::IAnimationPtr& animation, float maximum) {
  if (!animation) return;
  // A step of zero updates the animation before it is measured, without advancing its time.
  animation->Update(0.0f);
  const ZQ::CRect bounds = animation->GetBoundingRect();
  const float width = static_cast<float>(bounds.right) - static_cast<float>(bounds.left);
  const float height = static_cast<float>(bounds.bottom) - static_cast<float>(bounds.top);
  if (width <= maximum && height <= maximum) return;
  // The longer side sets one factor for both axes, which keeps the proportions: 400 x 200 with a
  // maximum of 100 gives 0.25, so 100 x 50.
  const float factor = maximum / (width > height ? width : height);
  const ZQ::CPointF scale = animation->GetScale();
  animation->SetScale(scale.x * factor, scale.y * factor);
}

void AimArrow(const ZQ::IAnimationPtr& arrow, const ZQ::CPointF& tail, const ZQ::CPointF& head) {
  if (!arrow) return;
  arrow->SetPosition(head);
  // The angle is in radians: a head straight along +x from the tail gives 0, one along +y gives
  // half of pi.
  arrow->SetAngle(std::atan2(head.y - tail.y, head.x - tail.x));
}

// The step must not be negative, or the value moves away from its target. From 5 toward 8 by 2 the
// calls give 7 and false, then 8 and true. The clamp assigns the target itself, so the exact
// comparison at the end holds.
bool MoveTowards(float& value, const float& target, float step) {
  if (target <= value) {
    value -= step;
    if (value < target) value = target;
  } else {
    value += step;
    if (value > target) value = target;
  }
  return value == target;
}

bool MoveTowardsPoint(ZQ::CPointF& point, const ZQ::CPointF& target, float step) {
  // A step that brings y to its target is that call's whole move.
  if (point.y != target.y) {
    // The result is dropped on purpose, as x may still be off. From (0, 3) to (4, 5) by 2, the
    // calls reach (0, 5), (2, 5) and (4, 5), and only the third gives true.
    MoveTowards(point.y, target.y, step);
    return false;
  }
  return MoveTowards(point.x, target.x, step);
}

bool IsNewTutorial(const std::string& key) {
  // This only looks the key up; marking a step as shown is left to the caller.
  const std::vector<std::string>& shown = GetCurrentPlayer().shownTutorials;
  for (const std::string& seen : shown) {
    if (seen == key) return false;
  }
  return true;
}
