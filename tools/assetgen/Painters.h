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
  int setIndex = -1;                // image set and key of a frame of the image
  int keyIndex = -1;                // sets; -1 for an extra picture
  std::vector<int> tileKinds;       // terrain: the TileKind of each chip id
  std::vector<int> tileLooks;       // terrain: the look of each chip id (0 where none is given)
  bool labelled = false;            // the debug look: names and numbers shown
};

// What a chip id of the terrain is, as the block files define it; the
// terrain style paints each tile of the sheet by its kind.
enum class TileKind : int {
  None,           // not defined, or never drawn (id 0): left transparent
  Floor,
  Wall,
  SlopeL,         // solid below a diagonal rising to the right
  SlopeR,         // solid below a diagonal falling to the right
  SlopeLHalfA,    // the lower half of a gentle rise to the right
  SlopeLHalfB,    // its upper half
  SlopeRHalfA,    // the lower half of a gentle fall to the right
  SlopeRHalfB,    // its upper half
  OneWay,         // passed going back, stops a move to the front
  Front,          // open, drawn in front of the objects
  BarrierPlayer,  // a wall for the player only
  BarrierOthers,  // a wall for everything but the player
};

// The look of a stage's terrain tiles by its name in the style files
// ("outskirts", "waterworks", "ruins", "fortress", "citadel"), or -1.
int terrainLookIndex(const std::string& name);

// The style a picture gets in the labelled (debug) look: the game looks
// fall back to the labelled boxes and figures of the first sample data.
std::string labelledStyleOf(const std::string& style);

// True for a style name that paintPicture knows.
bool isKnownStyle(const std::string& style);

// The smallest picture the style needs for its parameters (a tile sheet
// needs its cells, a terrain sheet also a cell for every id its block files
// define); width and height are raised to at least this.
void growToStyle(PictureRequest& request);

Canvas paintPicture(const PictureRequest& request);

// A stable 32-bit hash (FNV-1a) of a text: same input, same picture.
std::uint32_t hashText(const std::string& text);

}  // namespace assetgen
