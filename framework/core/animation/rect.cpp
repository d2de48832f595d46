/*
 * Every path writes `out`, so a call that returns false leaves zeros there and not an old
 * rectangle.
 */
#include "framework/core/animation/rect.h"

#include <algorithm>

namespace ZQ {

bool MergeRect(const CRect& a, const CRect& b, CRect& out) {
  const bool aEmpty = a.IsEmpty();
  const bool bEmpty = b.IsEmpty();
  if (!aEmpty && !bEmpty) {
    // The new rectangle is complete before it is assigned, so `out` may be the same object as `a`
    // or `b`.
    out = CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    return true;
  }
  if (!aEmpty) {
    out = a;
    return true;
  }
  if (!bEmpty) {
    out = b;
    return true;
  }
  out = CRect{};
  return false;
}

bool IntersectRects(const CRect& a, const CRect& b, CRect& out) {
  if (a.IsEmpty() || b.IsEmpty()) {
    out = CRect{};
    return false;
  }
  // Spans 0..5 and 8..12 give left 8 and right 5; the inverted candidate is then refused by the
  // copy.
  const CRect candidate{std::max(a.left, b.left), std::max(a.top, b.top),
                        std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return CopyRectIfNotEmpty(candidate, out);
}

bool CopyRectIfNotEmpty(const CRect& source, CRect& out) {
  // Compared without subtracting, so extreme coordinates cannot overflow.
  if (source.right > source.left && source.bottom > source.top) {
    out = source;
    return true;
  }
  out = CRect{};
  return false;
}

}  // namespace ZQ
