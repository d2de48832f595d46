// A 2D point of integers or floats.
#pragma once

namespace ZQ {

// Arithmetic goes coordinate by coordinate and yields new points; only += and -= change the left
// operand, and they return it for chaining.
template <class T>
struct TPoint {
  T x{};
  T y{};

  constexpr TPoint() = default;
  constexpr TPoint(T px, T py) : x(px), y(py) {}

  constexpr TPoint operator+(const TPoint& o) const { return TPoint(x + o.x, y + o.y); }
  constexpr TPoint operator-(const TPoint& o) const { return TPoint(x - o.x, y - o.y); }
  // The factor has the type of the coordinates: for TPoint<int> an argument of 0.5f is truncated
  // to 0 first, which gives (0, 0).
  constexpr TPoint operator*(T f) const { return TPoint(x * f, y * f); }
  constexpr TPoint& operator+=(const TPoint& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr TPoint& operator-=(const TPoint& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const TPoint& o) const = default;
};

using CPointI = TPoint<int>;
using CPointF = TPoint<float>;

}  // namespace ZQ
