#include "qzllib/QZLAngle.h"

#include <algorithm>
#include <cmath>

namespace {
float g_afSin[360];
float g_afCos[360];

// A degree outside the tables (360 from a tiny negative angle, or from NaN
// and infinity) means 0 degrees.
int tableIndex(int degree) { return degree >= 0 && degree < 360 ? degree : 0; }
}  // namespace

void initSinCosTables() {
  for (int i = 0; i < 360; ++i) {
    const double radians = static_cast<double>(i) * static_cast<double>(kPiF) / 180.0;
    g_afSin[i] = static_cast<float>(std::sin(radians));
    g_afCos[i] = static_cast<float>(std::cos(radians));
  }
}

float sinTable(int degree) { return g_afSin[tableIndex(degree)]; }
float cosTable(int degree) { return g_afCos[tableIndex(degree)]; }

float normalizeAngle(float degrees) {
  // Truncated in floating point: an int cast would overflow on huge angles.
  const float n = std::trunc(degrees / 360.0f);
  float result = degrees - 360.0f * n;
  if (result < 0.0f) result += 360.0f;
  // Beyond about 2^24 degrees the product 360 n is itself rounded and the
  // step above can leave the turn by a long way; only there, take the exact
  // remainder instead. Every ordinary angle keeps the result of the step.
  if (!(result >= 0.0f && result <= 360.0f) && std::isfinite(degrees)) {
    result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) result += 360.0f;
  }
  return result;
}

int unitVector(float degrees, QZLVector2& out) {
  const float a = normalizeAngle(degrees);
  const int degree = (a >= 0.0f && a < 360.0f) ? tableIndex(static_cast<int>(a)) : 0;
  out.x = g_afCos[degree];
  out.y = g_afSin[degree];
  return degree;
}

float angleOf(const QZLVector2& v) {
  // Worked out in double and rounded to a float once, so the result does
  // not hang on the float atan2 of the C library; the exact diagonals come
  // out as whole degrees (45, 135, -45, -135), which the direction rules
  // rely on.
  const double radians = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x));
  return static_cast<float>(radians * 180.0 / static_cast<double>(kPiF));
}

QZLVector2 tileCenter(std::int32_t column, std::int32_t row, std::int32_t tileSize) {
  const float size = static_cast<float>(tileSize);
  return QZLVector2{static_cast<float>((column + 0.5) * size), static_cast<float>((row + 0.5) * size)};
}

float pingPongRatio(std::int32_t period, std::int32_t step) {
  const std::int32_t half = period / 2;
  if (half == 0) return 0.0f;  // a period below 2 has no half
  const std::int32_t rise = step < half ? step : period - step;
  return std::min(static_cast<float>(rise) / static_cast<float>(half), 1.0f);
}
