#pragma once
// Angles are whole degrees looked up in tables of 360 entries built once at
// start-up: no sine or cosine is computed during play.

#include <cstdint>

#include "qzllib/QZLVector2.h"

// The single-precision value of pi, which every degree conversion uses.
inline constexpr float kPiF = 3.1415927f;

void initSinCosTables();
float sinTable(int degree);
float cosTable(int degree);

float normalizeAngle(float degrees);  // into [0, 360)
// (cos, sin) of the angle's whole degree; returns that degree.
int unitVector(float degrees, QZLVector2& out);
float angleOf(const QZLVector2& v);  // atan2 in degrees, [-180, 180]
QZLVector2 tileCenter(std::int32_t column, std::int32_t row, std::int32_t tileSize);
// Rises from 0 to 1 over the first half of the period and falls back.
float pingPongRatio(std::int32_t period, std::int32_t step);
