// Integer screen rectangles and the functions that unite and intersect them.
#pragma once

#include <cstdint>

namespace ZQ {

// Left, top, right, bottom; empty when right <= left or bottom <= top.
struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const CRect&) const = default;
};

// Both non-empty: their union and true; one non-empty: that one and true;
// both empty: all zeros and false.
bool MergeRect(const CRect& a, const CRect& b, CRect& out);

// The overlap of two non-empty rectangles through CopyRectIfNotEmpty;
// otherwise all zeros and false. Touching edges do not overlap.
bool IntersectRects(const CRect& a, const CRect& b, CRect& out);

// Copies a rectangle of positive width and height and gives true; otherwise
// `out` becomes all zeros and the result is false.
bool CopyRectIfNotEmpty(const CRect& source, CRect& out);

}  // namespace ZQ

// The game's code calls the rectangle functions without the namespace.
using ZQ::CopyRectIfNotEmpty;
using ZQ::IntersectRects;
