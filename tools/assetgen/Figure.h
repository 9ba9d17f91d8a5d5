#pragma once
// A person drawn from a pose: the hero, its double, soldiers and other
// two-legged enemies. The figure stands in a design box of 64 x 64 with its
// feet at y = 61 and faces left in the side view; the caller mirrors the
// sketch for the right.

#include "Sketch.h"

namespace assetgen {

struct Outfit {
  Rgb suit{46, 150, 160};      // body suit
  Rgb armour{226, 228, 236};   // helmet, chest and shoulder plates
  Rgb visor{255, 150, 50};     // visor, or the eyes of a bare face
  Rgb scarf{222, 62, 62};      // scarf, or a cape
  Rgb boots{54, 60, 92};       // boots and gloves
  Rgb gun{132, 138, 156};
  Rgb glow{120, 240, 255};     // muzzle and energy
  bool helmet = true;          // false: a bare head of skin colour
  bool scarfOn = true;
  bool gunOn = true;
  bool horns = false;          // two horns on the head
  bool crown = false;
  float bulk = 1.0f;           // wider body for brutes
};

struct Pose {
  enum class View { Front, Back, Side };
  View view = View::Front;
  float aim = 90.0f;      // screen degrees of the gun arm in the unmirrored drawing
  float lean = 0.0f;      // torso lean in degrees, forward (toward the facing) positive
  float crouch = 0.0f;    // hips lowered by this many units
  float legA = 0.0f;      // side view: swing of the near leg in degrees (forward positive);
  float legB = 0.0f;      //   front and back view: lift of the left / right foot in units
  float freeArm = 0.0f;   // free arm: degrees from hanging straight down, forward positive
  float headDrop = 0.0f;  // head lowered by units (a stoop)
  float bob = 0.0f;       // whole body lowered by units
  float lift = 0.0f;      // whole figure raised by units (feet off the floor)
  bool armsUp = false;    // both arms raised
  bool reach = false;     // both arms reaching forward
  bool pinned = false;    // arms pressed to the sides
  bool eyesShut = false;  // bare faces: eyes closed
  float spin = 0.0f;      // whole figure turned by degrees about its middle
  float squash = 1.0f;    // below 1: flattened toward the floor
};

// Draws the figure into the sketch with its current transform; the caller
// has set the fit and any mirror. Ends without the outline pass.
void drawFigure(Sketch& s, const Outfit& o, const Pose& p);

// A figure standing with its gun at an aim code of the game's pictures, 0 to
// 7 (0 down, 2 left, 4 up, 6 right): the codes 5 to 7 are drawn as 3 to 1
// with the sketch mirrored, so every figure that aims turns the same way.
struct AimedPose {
  Pose pose;
  bool mirrored = false;
};
AimedPose aimedPose(Sketch& s, int code);

}  // namespace assetgen
