#pragma once
// The looks of generated pictures. Each style paints a whole picture from a
// request; the request says what the picture stands for (the image set, the
// frame) so that every picture can be told apart in a screenshot.

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct PictureRequest {
  int width = 32;
  int height = 32;
  std::string style = "plain";
  std::vector<std::string> params;  // words after the style name
  std::string label;                // first label line (the base name)
  std::string detail;               // second label line (set.key.frame)
  std::uint32_t hash = 0;           // picks colour and shape
  int frame = 1;                    // 1-based frame of its sequence
  int frameCount = 1;
  Rgb key{255, 0, 255};             // background: the image set's colour key
};

// True for a style name that paintPicture knows.
bool isKnownStyle(const std::string& style);

// The smallest picture the style needs for its parameters (a tile sheet
// needs its cells); width and height are raised to at least this.
void growToStyle(PictureRequest& request);

Canvas paintPicture(const PictureRequest& request);

// A stable 32-bit hash (FNV-1a) of a text: same input, same picture.
std::uint32_t hashText(const std::string& text);

}  // namespace assetgen
