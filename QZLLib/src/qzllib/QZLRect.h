#pragma once
// A rectangle by its top-left corner and its size, in single precision.

struct QZLRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};
