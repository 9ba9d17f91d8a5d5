// Neutral objects standing on the floor: crates, barrels, gates, walls,
// markers painted on the floor, talk objects, the exit and loose parts.
// Solid things are seen from the front and a little from above (a lit top
// face over a shaded front face), like the terrain's raised blocks.
#include <algorithm>
#include <cmath>
#include <string>

#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

// Only the gear's teeth use it, placing 16 points 2π/16 apart round the centre.
constexpr float kPi = 3.14159265f;
// Base colours shared by the props; lit and shaded faces come from them through scaled(), e.g. the
// crate's planks at 0.62 of kWood.
const Rgb kWood{176, 122, 70};
const Rgb kIron{92, 96, 116};
const Rgb kStone{140, 144, 164};
const Rgb kInk{30, 24, 40};

// A box seen from the front and above: top face of depth d over the front.
void box(Sketch& s, float x, float y, float w, float h, float d, Rgb c) {
  // The front face runs from y + d down to y + h and is painted first at 0.85; the top face, at
  // 1.15, covers y to y + d. For a 32-high crate, d = 9.6, so the top spans 3 to 12.6 and the
  // front 12.6 to 29.
  s.slab({{x, y + d}, {x + w, y + d}, {x + w, y + h}, {x, y + h}}, scaled(c, 0.85f));
  s.slab({{x, y}, {x + w, y}, {x + w, y + d}, {x, y + d}}, scaled(c, 1.15f));
}

// Depth is 30% of the height. The diagonals and the two bands lie on the front face between top
// and bottom. The short strokes every 10 pixels mark boards on the top face: at x = 10 and 20 when
// w = 32.
void crate(Sketch& s, float w, float h) {
  const float d = h * 0.3f;
  box(s, 4.0f, 3.0f, w - 8.0f, h - 6.0f, d, kWood);
  const Rgb plank = scaled(kWood, 0.62f);
  const float top = 3.0f + d, bottom = h - 3.0f;
  s.stroke({6.0f, top + 1.0f}, {w - 6.0f, bottom - 1.0f}, 2.0f, plank);
  s.stroke({w - 6.0f, top + 1.0f}, {6.0f, bottom - 1.0f}, 2.0f, plank);
  s.rect(4.0f, top, w - 8.0f, 2.0f, plank);
  s.rect(4.0f, bottom - 2.0f, w - 8.0f, 2.0f, plank);
  for (float x = 10.0f; x < w - 8.0f; x += 10.0f) s.stroke({x, 4.0f}, {x, top - 1.0f}, 1.0f, scaled(kWood, 0.9f));
}

// Two barrels stand at 30% and 70% of the width, each 38% of the width across. The second starts 3
// pixels lower, so the pair is staggered. Each gets an oval cap over the body's top edge, an inner
// ring, and iron hoops at 30% and 75% of the body's height.
void barrels(Sketch& s, float w, float h) {
  for (int i = 0; i < 2; ++i) {
    const float cx = w * (0.3f + 0.4f * static_cast<float>(i));
    const float bw = w * 0.19f, top = h * 0.15f + static_cast<float>(i) * 3.0f, bottom = h - 3.0f;
    const Rgb body = i == 0 ? Rgb{170, 80, 60} : Rgb{90, 120, 170};
    s.slab({{cx - bw, top}, {cx + bw, top}, {cx + bw, bottom}, {cx - bw, bottom}}, body);
    s.ball(cx, top, bw, bw * 0.4f, scaled(body, 1.2f));
    s.ring(cx, top, bw * 0.7f, bw * 0.5f, scaled(body, 0.8f));
    for (const float y : {top + (bottom - top) * 0.3f, top + (bottom - top) * 0.75f}) {
      s.rect(cx - bw, y, bw * 2.0f, 2.0f, kIron);
    }
  }
}

// The canvas shape picks the gate. A wide or square canvas gets two stone posts with bars hanging
// from an iron lintel. A taller one gets stone blocks at top and bottom with bars across between
// them. When open, the wide gate keeps 6-pixel stubs and the tall gate draws no bars.
void gate(Sketch& s, float w, float h, bool open) {
  const bool wide = w >= h;
  const Rgb bar{70, 74, 92};
  if (wide) {
    const float post = 10.0f;
    box(s, 0.0f, 4.0f, post, h - 6.0f, 6.0f, kStone);
    box(s, w - post, 4.0f, post, h - 6.0f, 6.0f, kStone);
    s.rect(post, 6.0f, w - 2.0f * post, 4.0f, kIron);
    // A closed bar runs from y = 10 to h - 6 and ends in a spike whose tip is at h - 2. For
    // example, h = 32 gives bars from 10 to 26 and tips at 30.
    const float len = open ? 6.0f : h - 16.0f;
    // Bars are spaced 8 apart from post + 6 while x < w - post - 2. With w = 64 that gives x = 16,
    // 24, 32, 40 and 48, five bars.
    for (float x = post + 6.0f; x < w - post - 2.0f; x += 8.0f) {
      s.limb({x, 10.0f}, {x, 10.0f + len}, 1.8f, 1.8f, bar);
      if (!open) s.poly({{x - 2.5f, 10.0f + len}, {x + 2.5f, 10.0f + len}, {x, 14.0f + len}}, bar);
    }
    // The cross rail at 55% of the height is drawn only on a closed gate.
    if (!open) s.rect(post, h * 0.55f, w - 2.0f * post, 3.0f, kIron);
  } else {
    box(s, w * 0.25f, 0.0f, w * 0.5f, 14.0f, 5.0f, kStone);
    box(s, w * 0.25f, h - 16.0f, w * 0.5f, 14.0f, 5.0f, kStone);
    if (!open) {
      // Bars start at y = 18 and repeat every 8 pixels while they stay 18 above the bottom, each
      // sloping 2 pixels down to the right. The 4-wide iron post then spans from the upper block's
      // bottom (14) to the lower block's top (h - 16).
      for (float y = 18.0f; y < h - 18.0f; y += 8.0f) {
        s.limb({w * 0.3f, y}, {w * 0.7f, y + 2.0f}, 1.8f, 1.8f, bar);
      }
      s.rect(w * 0.46f, 14.0f, 4.0f, h - 30.0f, kIron);
    }
  }
}

void wall(Sketch& s, float w, float h) {
  const bool wide = w >= h;
  // The top face is 30% of the height deep on a wide wall, and 35% of the width on a tall one.
  const float top = wide ? h * 0.3f : w * 0.35f;
  box(s, 1.0f, 1.0f, w - 2.0f, h - 2.0f, top, {110, 118, 150});
  // Bricks on the front.
  const Rgb mortar{60, 62, 86};
  // Horizontal joints start 6 below the top face and repeat every 7, so each course is 6 pixels
  // tall between 1-pixel joints.
  for (float y = 1.0f + top + 6.0f; y < h - 2.0f; y += 7.0f) s.rect(1.0f, y, w - 2.0f, 1.0f, mortar);
  int row = 0;
  // Even rows start their vertical joints at x = 8 and odd rows at 16, both spaced 16 apart, so
  // alternate courses are offset by half a brick.
  for (float y = 1.0f + top; y < h - 2.0f; y += 7.0f, ++row) {
    for (float x = (row % 2 == 0 ? 8.0f : 16.0f); x < w - 2.0f; x += 16.0f) s.rect(x, y, 1.0f, 6.0f, mortar);
  }
}

// Draws a loose part by name around a point 2 pixels below the middle. Helmet, gun, boot, scarf,
// bone and wheel use fixed colours. Plate, gear, bolt, pipe, shard, spring and any unmatched name
// use c; an unmatched name gets an oval with a crease.
void part(Sketch& s, const std::string& what, float w, float h, Rgb c) {
  const float cx = w / 2.0f, cy = h / 2.0f + 2.0f;
  if (what == "helmet") {
    s.ball(cx, cy, 9.0f, 8.0f, {226, 228, 236});
    s.ball(cx - 3.0f, cy + 1.0f, 5.0f, 3.5f, {255, 150, 50});
  } else if (what == "plate") {
    s.slab({{cx - 9.0f, cy - 5.0f}, {cx + 8.0f, cy - 7.0f}, {cx + 10.0f, cy + 5.0f}, {cx - 7.0f, cy + 7.0f}}, c);
  } else if (what == "gun") {
    s.limb({cx - 10.0f, cy}, {cx + 8.0f, cy - 2.0f}, 2.6f, 2.2f, {132, 138, 156});
    s.limb({cx + 4.0f, cy}, {cx + 6.0f, cy + 6.0f}, 1.8f, 1.8f, {54, 60, 92});
    s.dot(cx - 10.0f, cy, 2.0f, {120, 240, 255});
  } else if (what == "boot") {
    s.limb({cx + 2.0f, cy - 7.0f}, {cx + 2.0f, cy + 2.0f}, 3.0f, 3.0f, {54, 60, 92});
    s.ball(cx - 1.0f, cy + 4.0f, 6.0f, 3.2f, {54, 60, 92});
  } else if (what == "scarf") {
    s.limb({cx - 10.0f, cy + 2.0f}, {cx - 2.0f, cy - 3.0f}, 2.2f, 2.0f, {222, 62, 62});
    s.limb({cx - 2.0f, cy - 3.0f}, {cx + 9.0f, cy + 3.0f}, 2.0f, 1.6f, {222, 62, 62});
  } else if (what == "gear") {
    std::vector<Pt> teeth;
    // Points alternate between radius 9 and 7, and y is squashed to 80%, so the outline shows 8
    // teeth.
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) / 16.0f * 2.0f * kPi;
      const float r = i % 2 == 0 ? 9.0f : 7.0f;
      teeth.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8f});
    }
    s.poly(teeth, c);
    s.disc(cx, cy, 3.0f, 2.4f, kInk);
  } else if (what == "bolt") {
    s.limb({cx - 8.0f, cy + 3.0f}, {cx + 6.0f, cy - 2.0f}, 2.0f, 2.0f, c);
    s.ball(cx + 7.0f, cy - 2.5f, 3.5f, 3.5f, scaled(c, 1.1f));
  } else if (what == "pipe") {
    s.limb({cx - 10.0f, cy}, {cx + 10.0f, cy}, 3.2f, 3.2f, c);
    s.ring(cx + 10.0f, cy, 3.2f, 1.6f, scaled(c, 0.7f));
  } else if (what == "shard") {
    s.poly({{cx - 9.0f, cy + 5.0f}, {cx - 2.0f, cy - 8.0f}, {cx + 9.0f, cy + 2.0f}, {cx + 1.0f, cy + 7.0f}}, c);
  } else if (what == "bone") {
    s.limb({cx - 8.0f, cy + 2.0f}, {cx + 8.0f, cy - 2.0f}, 1.8f, 1.8f, {236, 230, 210});
    // Each end of the shaft gets two knobs, 1.5 pixels above and below the shaft's end.
    for (const float side : {-1.0f, 1.0f}) {
      s.ball(cx + side * 9.0f, cy - side * 2.0f - 1.5f, 2.3f, 2.3f, {236, 230, 210});
      s.ball(cx + side * 9.0f, cy - side * 2.0f + 1.5f, 2.3f, 2.3f, {236, 230, 210});
    }
  } else if (what == "wheel") {
    s.ball(cx, cy, 8.0f, 8.0f, {50, 50, 60});
    s.ring(cx, cy, 4.5f, 2.0f, {160, 160, 170});
  } else if (what == "spring") {
    // Five V-shaped zigzags, each 4 pixels wide, run from cx - 8 to cx + 12.
    for (int i = 0; i < 5; ++i) {
      const float x = cx - 8.0f + static_cast<float>(i) * 4.0f;
      s.stroke({x, cy - 5.0f}, {x + 2.0f, cy + 5.0f}, 1.4f, c);
      s.stroke({x + 2.0f, cy + 5.0f}, {x + 4.0f, cy - 5.0f}, 1.4f, c);
    }
  } else {
    s.ball(cx, cy, 8.0f, 6.0f, c);
    s.stroke({cx - 5.0f, cy - 1.0f}, {cx + 3.0f, cy + 2.0f}, 1.2f, scaled(c, 0.7f));
  }
}

void floorArrow(Sketch& s, float w, float h, float degrees, int frame) {
  const float cx = w / 2.0f, cy = h / 2.0f;
  s.disc(cx, cy, w * 0.45f, h * 0.4f, {60, 56, 70});
  s.ring(cx, cy, w * 0.45f, w * 0.4f, {240, 200, 70});
  // Push and pop bracket the turn, so the rotation about the centre applies to the arrow only and
  // not to the disc and ring under it.
  s.push();
  s.turn(degrees, cx, cy);
  // On even frames the arrow moves 1 pixel forward along its own axis, so a two-frame sequence
  // nudges it.
  const float k = frame % 2 == 0 ? 1.0f : 0.0f;
  s.poly({{cx + 9.0f + k, cy}, {cx + 1.0f + k, cy - 7.0f}, {cx + 1.0f + k, cy - 3.0f}, {cx - 8.0f + k, cy - 3.0f},
          {cx - 8.0f + k, cy + 3.0f}, {cx + 1.0f + k, cy + 3.0f}, {cx + 1.0f + k, cy + 7.0f}},
         {250, 214, 80});
  s.pop();
}

void talkObject(Sketch& s, float w, float h, int frame, bool talking) {
  // A signal post: a pillar carrying a round screen with a face on it.
  const float cx = w / 2.0f;
  s.slab({{cx - 14.0f, h - 8.0f}, {cx + 14.0f, h - 8.0f}, {cx + 16.0f, h - 2.0f}, {cx - 16.0f, h - 2.0f}}, kStone);
  s.limb({cx, h - 8.0f}, {cx, h * 0.5f}, 3.0f, 3.0f, kIron);
  s.ball(cx, h * 0.38f, 14.0f, 12.0f, {86, 92, 120});
  s.disc(cx, h * 0.38f, 10.5f, 8.5f, {30, 60, 70});
  const Rgb face = talking ? Rgb{150, 255, 200} : Rgb{100, 220, 170};
  s.dot(cx - 4.0f, h * 0.35f, 2.5f, face);
  s.dot(cx + 4.0f, h * 0.35f, 2.5f, face);
  // While talking, the mouth height cycles with frame % 3: frame 1 gives 2.3, frame 2 gives 3.8
  // and frame 3 gives 0.8. Idle, it stays at 0.8.
  const float open = talking ? static_cast<float>(frame % 3) * 1.5f + 0.8f : 0.8f;
  s.disc(cx, h * 0.45f, 3.5f, open, face);
  // The lamp on top switches between bright and dim red on even and odd frames.
  s.dot(cx, h * 0.38f - 13.0f, 2.4f, frame % 2 == 0 ? Rgb{255, 90, 80} : Rgb{140, 50, 50});
}

void crystal(Sketch& s, float w, float h, int frame) {
  const float cx = w / 2.0f;
  s.slab({{cx - 18.0f, h - 14.0f}, {cx + 18.0f, h - 14.0f}, {cx + 22.0f, h - 4.0f}, {cx - 22.0f, h - 4.0f}}, kStone);
  const Rgb gem = frame % 2 == 0 ? Rgb{140, 220, 255} : Rgb{110, 190, 250};
  // The diamond spans y = 10 to h - 14 and is widest at 45% of the height. Its right half is
  // overlaid by a light upper facet, half white, and a shaded lower facet.
  s.poly({{cx, 10.0f}, {cx + 14.0f, h * 0.45f}, {cx, h - 14.0f}, {cx - 14.0f, h * 0.45f}}, gem);
  s.poly({{cx, 10.0f}, {cx + 14.0f, h * 0.45f}, {cx, h * 0.5f}}, mixed(gem, {255, 255, 255}, 0.5f));
  s.poly({{cx, h * 0.5f}, {cx + 14.0f, h * 0.45f}, {cx, h - 14.0f}}, scaled(gem, 0.7f));
}

void exitPad(Sketch& s, float w, float h, int frame) {
  const float cx = w / 2.0f, cy = h * 0.6f;
  const Rgb rim{240, 210, 90};
  s.disc(cx, cy, w * 0.44f, h * 0.3f, {50, 46, 70});
  s.ring(cx, cy, w * 0.44f, w * 0.38f, rim);
  s.disc(cx, cy, w * 0.32f, h * 0.2f, frame % 2 == 0 ? Rgb{110, 200, 255} : Rgb{80, 150, 230});
  // An arrow floating over the pad.
  const float up = frame % 2 == 0 ? 0.0f : 3.0f;
  s.poly({{cx, 6.0f + up}, {cx + 9.0f, 16.0f + up}, {cx + 4.0f, 16.0f + up}, {cx + 4.0f, 24.0f + up},
          {cx - 4.0f, 24.0f + up}, {cx - 4.0f, 16.0f + up}, {cx - 9.0f, 16.0f + up}},
         rim);
}

}  // namespace

// Dispatches on the first parameter, which defaults to crate; unknown kinds also paint a crate.
// Colour c comes from the third word, or failing that the second, with a grey default, and only
// part uses it. The outline is skipped for the flat floor marks arrow, cross and stain, and for
// glow.
void paintProp(Canvas& canvas, const PictureRequest& r) {
  Sketch s(canvas, r.key);
  s.pixels();
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  const std::string kind = paramOr(r, 0, "crate");
  const Rgb c = namedColor(paramOr(r, 2, paramOr(r, 1, "")), {150, 150, 164});
  bool rim = true;
  if (kind == "crate") {
    crate(s, w, h);
  } else if (kind == "barrels") {
    barrels(s, w, h);
  } else if (kind == "gate") {
    gate(s, w, h, paramOr(r, 1, "") == "open");
  } else if (kind == "wall") {
    wall(s, w, h);
  } else if (kind == "part") {
    part(s, paramOr(r, 1, ""), w, h, c);
  } else if (kind == "arrow") {
    // The direction word sets the turn in 90° steps: right 0, down 90, left 180, up 270. A missing
    // or unmatched word leaves 0.
    static const char* const kDirs[] = {"right", "down", "left", "up"};
    float deg = 0.0f;
    for (int i = 0; i < 4; ++i) {
      if (paramOr(r, 1, "") == kDirs[i]) deg = static_cast<float>(i) * 90.0f;
    }
    floorArrow(s, w, h, deg, r.frame);
    rim = false;
  } else if (kind == "cross") {
    const float cx = w / 2.0f, cy = h / 2.0f;
    s.disc(cx, cy, w * 0.45f, h * 0.4f, {60, 56, 70});
    s.ring(cx, cy, w * 0.45f, w * 0.4f, {230, 70, 60});
    // On even frames both strokes reach 1 pixel further at each end, so the cross pulses.
    const float k = r.frame % 2 == 0 ? 1.0f : 0.0f;
    s.stroke({cx - 7.0f - k, cy - 6.0f - k}, {cx + 7.0f + k, cy + 6.0f + k}, 3.0f, {240, 80, 70});
    s.stroke({cx - 7.0f - k, cy + 6.0f + k}, {cx + 7.0f + k, cy - 6.0f - k}, 3.0f, {240, 80, 70});
    rim = false;
  } else if (kind == "post") {
    s.slab({{w * 0.25f, h * 0.2f}, {w * 0.75f, h * 0.2f}, {w * 0.75f, h - 2.0f}, {w * 0.25f, h - 2.0f}}, kStone);
    s.ball(w * 0.5f, h * 0.2f, w * 0.25f, w * 0.12f, scaled(kStone, 1.2f));
  } else if (kind == "pot") {
    const Rgb clay{196, 110, 70};
    s.ball(w * 0.5f, h * 0.6f, w * 0.36f, h * 0.34f, clay);
    s.slab({{w * 0.36f, h * 0.14f}, {w * 0.64f, h * 0.14f}, {w * 0.6f, h * 0.32f}, {w * 0.4f, h * 0.32f}}, clay);
    s.stroke({w * 0.2f, h * 0.6f}, {w * 0.8f, h * 0.6f}, 1.5f, {240, 220, 160});
  } else if (kind == "talk") {
    talkObject(s, w, h, r.frame, paramOr(r, 1, "") == "talking");
  } else if (kind == "crystal") {
    crystal(s, w, h, r.frame);
  } else if (kind == "glow") {
    // The radius is 46% of the smaller side on even frames and 42% on odd ones. On a 32×32 canvas
    // that is 14.72 or 13.44, and the inner ring follows 6 pixels in.
    const float rad = std::min(w, h) * (r.frame % 2 == 0 ? 0.46f : 0.42f);
    s.ring(w / 2.0f, h / 2.0f, rad, rad - 3.0f, {180, 230, 255});
    s.ring(w / 2.0f, h / 2.0f, rad - 6.0f, rad - 7.0f, {120, 200, 255});
    rim = false;
  } else if (kind == "exit") {
    exitPad(s, w, h, r.frame);
  } else if (kind == "stain") {
    const Rgb dark{70, 50, 60};
    s.disc(w * 0.5f, h * 0.55f, w * 0.4f, h * 0.32f, dark);
    // Five blobs sit on the stain's edge ellipse at 0, 1.3, 2.6, 3.9 and 5.2 radians, roughening
    // its outline.
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * 1.3f;
      s.disc(w * 0.5f + std::cos(a) * w * 0.38f, h * 0.55f + std::sin(a) * h * 0.32f, 3.0f, 2.0f, dark);
    }
    rim = false;
  } else {
    crate(s, w, h);
  }
  // Drawn last, so the outline surrounds everything painted above.
  if (rim) s.outline(0.55f);
}

}  // namespace assetgen
