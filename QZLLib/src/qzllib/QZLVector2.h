#pragma once
// A position, velocity or direction in the playfield, in single precision,
// and the vector helpers that all object code shares.

#include <bit>
#include <cstdint>

struct QZLVector2 {
  float x = 0.0f;
  float y = 0.0f;
};

// The classic bit-trick estimate refined by one Newton step. Lengths on the
// frequent paths use it instead of a square root, and the game's distances
// carry its small error, so it must stay bit-exact in single precision.
inline float fastInverseSqrt(float n) {
  const std::int32_t bits = std::bit_cast<std::int32_t>(n);
  const float r0 = std::bit_cast<float>(0x5f3759df - (bits >> 1));
  return r0 * (1.5f - 0.5f * n * r0 * r0);
}

// n * (1 / sqrt(n)); a zero vector gives exactly 0 because n is 0.
inline float vectorLength(const QZLVector2& v) {
  const float n = v.x * v.x + v.y * v.y;
  return n * fastInverseSqrt(n);
}

// A zero vector has no direction and comes back unchanged.
inline QZLVector2 normalizeVector(const QZLVector2& v) {
  const float length = vectorLength(v);
  if (length == 0.0f) return v;
  return QZLVector2{v.x / length, v.y / length};
}

inline QZLVector2 subtractVector(const QZLVector2& a, const QZLVector2& b) {
  return QZLVector2{a.x - b.x, a.y - b.y};
}

inline QZLVector2 setVectorLength(const QZLVector2& v, float length) {
  const QZLVector2 unit = normalizeVector(v);
  return QZLVector2{unit.x * length, unit.y * length};
}
