#pragma once
// A position, velocity or direction in the playfield, in single precision.

struct QZLVector2 {
  float x = 0.0f;
  float y = 0.0f;
};
