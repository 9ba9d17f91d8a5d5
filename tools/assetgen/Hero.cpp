// The hero: a helmeted ranger with a scarf and a blaster. The player's
// pictures are drawn unmirrored by the game, one per aim, so the aim of the
// stand and walk poses comes from the end of the picture's name (down,
// downleft, left, upleft, up, upright, right, downright): the figure turns
// and points its gun that way. Every other pose faces left.
#include <algorithm>
#include <cmath>
#include <string>

#include "Figure.h"
#include "Looks.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// The longest matching suffix wins, so "walkdownleft" gives 1 (downleft), not 2 (left); a label
// with no match gives 2. The match is case-sensitive.
int aimFromName(const std::string& label) {
  static const char* const kWords[8] = {"down", "downleft", "left", "upleft", "up", "upright", "right", "downright"};
  int best = -1;
  std::size_t bestLength = 0;
  for (int code = 0; code < 8; ++code) {
    const std::string w = kWords[code];
    if (label.size() >= w.size() && label.compare(label.size() - w.size(), w.size(), w) == 0 && w.size() > bestLength) {
      best = code;
      bestLength = w.size();
    }
  }
  return best < 0 ? 2 : best;
}

Outfit tinted(Outfit o, Rgb toward, float amount) {
  // Glow is left out, so muzzle and energy keep their colour.
  for (Rgb* c : {&o.suit, &o.armour, &o.visor, &o.scarf, &o.boots, &o.gun}) *c = mixed(*c, toward, amount);
  return o;
}

// Spreads count puffs evenly over the loop; each puff rises 14 units as its t goes 0 to 1, grows
// from radius 2 to 5 and turns paler. With count 3 at phase 0, t is 0, 1/3 and 2/3.
void smoke(Sketch& s, float phase, float x, float y, int count) {
  for (int i = 0; i < count; ++i) {
    const float t = std::fmod(phase + static_cast<float>(i) / static_cast<float>(count), 1.0f);
    const float r = 2.0f + 3.0f * t;
    s.ball(x + 6.0f * std::sin(static_cast<float>(i) * 2.1f), y - 14.0f * t, r, r,
           mixed({90, 90, 96}, {170, 170, 176}, t));
  }
}

// Three eight-point stars, 120 degrees apart, circle an ellipse 10 units wide and 3.5 tall,
// turning once per loop.
void stars(Sketch& s, float phase, float x, float y) {
  for (int i = 0; i < 3; ++i) {
    const float a = (phase + static_cast<float>(i) / 3.0f) * 2.0f * kPi;
    const float sx = x + std::cos(a) * 10.0f, sy = y + std::sin(a) * 3.5f;
    const Rgb gold{255, 224, 80};
    s.poly({{sx, sy - 4.0f}, {sx + 1.2f, sy - 1.2f}, {sx + 4.0f, sy}, {sx + 1.2f, sy + 1.2f},
            {sx, sy + 4.0f}, {sx - 1.2f, sy + 1.2f}, {sx - 4.0f, sy}, {sx - 1.2f, sy - 1.2f}},
           gold);
  }
}

// Four small zigzags on an ellipse around (32, 36), moved by six radians per loop.
void sparks(Sketch& s, float phase, Rgb c) {
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 1.7f + phase * 6.0f;
    const float x = 32.0f + std::cos(a) * 14.0f, y = 36.0f + std::sin(a) * 16.0f;
    s.stroke({x, y}, {x + 3.0f, y + 2.0f}, 1.0f, c);
    s.stroke({x + 3.0f, y + 2.0f}, {x + 1.0f, y + 5.0f}, 1.0f, c);
  }
}

void standOrWalk(Sketch& s, Outfit o, const PictureRequest& r, bool walk, bool weak) {
  // aimedPose may mirror the sketch, and it must run before anything is drawn so that the mirror
  // applies to the whole figure.
  const AimedPose aimed = aimedPose(s, aimFromName(r.label));
  const bool mirrored = aimed.mirrored;
  Pose p = aimed.pose;
  const float phase = loopPhase(r) * 2.0f * kPi;
  if (walk) {
    const float sw = std::sin(phase);
    if (p.view == Pose::View::Side) {
      const float stride = weak ? 15.0f : 26.0f;
      // In side view the legs swing in opposition; at sin 1 a normal stride puts them at +26 and
      // -26 degrees.
      p.legA = stride * sw;
      p.legB = -stride * sw;
      p.freeArm = 22.0f * sw;
    } else {
      // In front and back view one foot lifts per half cycle: the left on the positive half of the
      // sine, the right on the negative half.
      p.legA = (weak ? 2.0f : 3.2f) * std::max(0.0f, sw);
      p.legB = (weak ? 2.0f : 3.2f) * std::max(0.0f, -sw);
      p.freeArm = 20.0f * sw;
    }
    // |sin| peaks twice per cycle, once for each step.
    p.bob = (weak ? 2.0f : 1.2f) * std::fabs(sw);
  } else {
    // Standing only bobs on even frames.
    p.bob = r.frame % 2 == 0 ? (weak ? 1.5f : 1.0f) : 0.0f;
  }
  if (weak) {
    // Worn out: stooped, the gun held low.
    o = tinted(o, {90, 90, 110}, 0.22f);
    p.crouch = 2.0f;
    p.headDrop = 2.0f;
    if (p.view == Pose::View::Side) {
      p.lean = 12.0f;
      p.aim = 160.0f;
    } else {
      // Turns the aim 20 degrees down or up depending on the sign of its cosine: aim 180 becomes
      // 160, aim 0 becomes 20.
      p.aim += std::cos(p.aim * kPi / 180.0f) < -0.1f ? -20.0f : 20.0f;
    }
  }
  drawFigure(s, o, p);
  if (weak && r.frame % 2 == 0) {
    // A drop of sweat.
    const float x = mirrored ? 40.0f : 24.0f;
    s.ball(x, 16.0f, 1.4f, 2.0f, {150, 210, 255});
  }
}

void hurt(Sketch& s, Outfit o, const PictureRequest& r, const std::string& how) {
  // Frames count from 1, so f starts at 0.
  const int f = r.frame - 1;
  const float phase = loopPhase(r);
  Pose p;
  p.view = Pose::View::Side;
  // The recoil cycles every four frames; the arms are up for the first two frames of each cycle.
  static const float kLean[4] = {-12.0f, -22.0f, -16.0f, -8.0f};
  p.lean = kLean[f % 4];
  p.bob = static_cast<float>(f % 4);
  p.armsUp = f % 4 < 2;
  p.legA = -10.0f;
  p.legB = 12.0f;
  if (how == "blast") {
    // The blast tint is not wrapped, so it keeps growing: 0.45 at f 0 and 0.75 at f 3.
    o = tinted(o, {50, 36, 30}, 0.45f + 0.1f * static_cast<float>(f));
  } else if (how == "beam") {
    if (f % 2 == 0) o = tinted(o, {200, 250, 255}, 0.6f);
  } else if (how == "crush") {
    p.squash = 0.85f - 0.05f * static_cast<float>(f % 4);
    p.armsUp = false;
    p.pinned = true;
  } else if (how == "daze") {
    p.lean = 6.0f * (f % 2 == 0 ? 1.0f : -1.0f);
    p.armsUp = false;
    p.headDrop = 1.5f;
  }
  drawFigure(s, o, p);
  if (how == "blast") smoke(s, phase, 32.0f, 22.0f, 3);
  if (how == "beam") sparks(s, phase, {160, 250, 255});
  if (how == "crush" || how == "daze") stars(s, phase, 31.0f, 10.0f + static_cast<float>(f % 2));
  if (how.empty() || how == "plain") {
    // The flash of the hit.
    if (f == 0) {
      // Drawn on the first frame only.
      s.poly({{18, 16}, {22, 22}, {27, 19}, {24, 25}, {29, 29}, {22, 28}, {20, 34}, {18, 27}, {12, 27}, {17, 23}},
             {255, 240, 140});
    }
  }
}

void held(Sketch& s, Outfit o, const PictureRequest& r, const std::string& how) {
  const int f = r.frame - 1;
  Pose p;
  p.view = Pose::View::Front;
  p.pinned = true;
  // Every other frame sways 5 degrees each way and shifts the weight to the other foot.
  p.spin = (f % 2 == 0 ? -5.0f : 5.0f);
  p.legA = f % 2 == 0 ? 1.5f : 0.0f;
  p.legB = f % 2 == 0 ? 0.0f : 1.5f;
  if (how == "lifted") {
    // Lifted: 7 or 8 units off the floor, with the feet dangling at alternating heights.
    p.lift = 7.0f + static_cast<float>(f % 2);
    p.legA = 2.0f + static_cast<float>(f % 2) * 2.0f;
    p.legB = 4.0f - static_cast<float>(f % 2) * 2.0f;
  } else if (how == "slimed") {
    o = tinted(o, {90, 200, 90}, 0.35f);
  } else if (how == "squeezed") {
    p.squash = 0.92f;
  }
  drawFigure(s, o, p);
  if (how == "wrapped") {
    // Coils round the body.
    const Rgb coil{150, 70, 150};
    for (int i = 0; i < 3; ++i) {
      const float y = 32.0f + static_cast<float>(i) * 5.0f + static_cast<float>(f % 2);
      s.limb({21.0f, y + 2.0f}, {43.0f, y - 1.0f}, 2.0f, 2.0f, coil);
    }
  }
}

void overlayFx(Sketch& s, const PictureRequest& r, bool under) {
  const float phase = loopPhase(r);
  // No figure is drawn here; only the effect goes into the picture.
  if (under) {
    // A whirl on the floor under the figure.
    for (int i = 0; i < 8; ++i) {
      // Eight blobs on a flat ellipse at the floor line, turning a quarter circle per loop.
      const float a = (static_cast<float>(i) / 8.0f + phase * 0.25f) * 2.0f * kPi;
      const float x = 32.0f + std::cos(a) * 16.0f, y = 58.0f + std::sin(a) * 4.5f;
      s.ball(x, y, 2.6f, 1.4f, {120, 200, 255});
    }
    return;
  }
  // Slime dripping over the figure.
  const Rgb slime{110, 220, 100};
  s.ball(32.0f, 24.0f, 11.0f, 5.0f, slime);
  for (int i = 0; i < 4; ++i) {
    const float x = 23.0f + static_cast<float>(i) * 6.0f;
    // Drip lengths run from 6 to 14 units, offset per drip so they do not grow in step.
    const float len = 6.0f + 8.0f * std::fmod(phase + static_cast<float>(i) * 0.37f, 1.0f);
    s.limb({x, 26.0f}, {x, 26.0f + len}, 1.8f, 1.3f, slime);
  }
}

void seized(Sketch& s, const Outfit& o, const PictureRequest& r) {
  Pose p;
  p.view = Pose::View::Front;
  p.headDrop = 1.5f;
  p.pinned = true;
  p.spin = r.frame % 2 == 0 ? 3.0f : -3.0f;
  drawFigure(s, o, p);
  stars(s, loopPhase(r), 32.0f, 9.0f);
}

void command(Sketch& s, const Outfit& o, const PictureRequest& r) {
  const float phase = loopPhase(r);
  // The aura behind the figure grows over the frames.
  const float rad = 16.0f + 10.0f * phase;
  s.ring(32.0f, 38.0f, rad, rad - 2.0f, mixed(o.glow, {255, 255, 255}, 0.3f));
  Pose p;
  p.view = Pose::View::Front;
  p.armsUp = true;
  p.bob = -1.0f * static_cast<float>(r.frame % 2);
  drawFigure(s, o, p);
  for (int i = 0; i < 5; ++i) {
    // Five dots ride just inside the ring.
    const float a = static_cast<float>(i) * 1.26f + phase * 3.0f;
    s.dot(32.0f + std::cos(a) * (rad - 1.0f), 38.0f + std::sin(a) * (rad - 1.0f), 2.0f, {255, 255, 255});
  }
}

void grabOrThrow(Sketch& s, const Outfit& o, const PictureRequest& r, bool isThrow) {
  // The pose repeats every four frames.
  const int f = (r.frame - 1) % 4;
  Pose p;
  p.view = Pose::View::Side;
  if (isThrow) {
    // Throw: leaning back with arms raised for two frames, then forward and reaching with the legs
    // swapped.
    static const float kLean[4] = {-14.0f, -4.0f, 12.0f, 20.0f};
    p.lean = kLean[f];
    p.armsUp = f < 2;
    p.reach = f >= 2;
    p.legA = f < 2 ? -8.0f : 18.0f;
    p.legB = f < 2 ? 14.0f : -16.0f;
  } else {
    p.reach = true;
    p.lean = 4.0f + 3.5f * static_cast<float>(f);
    p.legA = 10.0f + 2.0f * static_cast<float>(f);
    p.legB = -12.0f;
  }
  drawFigure(s, o, p);
}

void die(Sketch& s, Outfit o, const PictureRequest& r, const std::string& how) {
  // Frames after the fourth hold the last pose; k runs 0 to 1 across f 0..3.
  const int f = std::min(r.frame - 1, 3);
  const float phase = loopPhase(r);
  Pose p;
  p.view = Pose::View::Side;
  // The default fall topples to 90 degrees while the body drops 9 units.
  static const float kSpin[4] = {0.0f, 35.0f, 72.0f, 90.0f};
  static const float kDrop[4] = {0.0f, 2.0f, 6.0f, 9.0f};
  p.lean = f == 0 ? -16.0f : 0.0f;
  p.armsUp = f <= 1;
  p.spin = kSpin[f];
  p.bob = kDrop[f];
  p.legA = -6.0f;
  p.legB = 8.0f;
  const float k = static_cast<float>(f) / 3.0f;
  if (how == "burnt") {
    o = tinted(o, {40, 30, 30}, 0.3f + 0.45f * k);
  } else if (how == "frozen") {
    o = tinted(o, {170, 220, 255}, 0.3f + 0.4f * k);
    p.spin = 0.0f;
    p.bob = 0.0f;
    p.armsUp = true;
  } else if (how == "shock") {
    if (f % 2 == 0) o = tinted(o, {230, 255, 255}, 0.7f);
  } else if (how == "poison") {
    o = tinted(o, {100, 190, 80}, 0.25f + 0.35f * k);
  } else if (how == "crushed") {
    p.spin = 0.0f;
    p.bob = 0.0f;
    p.squash = 1.0f - 0.6f * k;
    p.armsUp = false;
    p.pinned = true;
  } else if (how == "blown") {
    // Blown: 0, 110 and 220 degrees while rising 0, 8 and 16 units, then lying at 90 degrees on
    // the floor.
    p.spin = static_cast<float>(f) * 110.0f;
    p.lift = f < 3 ? 8.0f * static_cast<float>(f) : 0.0f;
    p.bob = f < 3 ? 0.0f : 9.0f;
    if (f == 3) p.spin = 90.0f;
  } else if (how == "spin") {
    p.spin = f < 3 ? static_cast<float>(f) * 120.0f : 90.0f;
  } else if (how == "melt") {
    p.spin = 0.0f;
    p.bob = 0.0f;
    p.squash = 1.0f - 0.75f * k;
    o = tinted(o, {120, 90, 180}, 0.2f + 0.4f * k);
    p.armsUp = false;
  } else if (how == "fall") {
    // Down a hole: the figure sinks out of the picture.
    p.spin = 0.0f;
    p.bob = 0.0f;
    // Sinks 12 units per frame, down to -36 at the fourth frame.
    p.lift = -12.0f * static_cast<float>(f);
    p.armsUp = true;
  }
  drawFigure(s, o, p);
  if (how == "burnt" || how == "blown") smoke(s, phase, 30.0f, 40.0f, 3);
  if (how == "shock") sparks(s, phase, {200, 255, 255});
  if (how == "poison") {
    for (int i = 0; i < 3; ++i) {
      s.ring(24.0f + 8.0f * static_cast<float>(i), 40.0f - 8.0f * std::fmod(phase + 0.3f * static_cast<float>(i), 1.0f),
             2.2f, 1.2f, {140, 230, 110});
    }
  }
  // The ice block appears from the third frame on.
  if (how == "frozen" && f >= 2) {
    // An ice block round the figure.
    const Rgb ice{190, 230, 255};
    s.ring(32.0f, 38.0f, 22.0f, 21.0f, ice);
    s.stroke({20.0f, 20.0f}, {26.0f, 26.0f}, 1.0f, {240, 250, 255});
  }
}

}  // namespace

void paintHero(Canvas& c, const PictureRequest& r) {
  Sketch s(c, r.key);
  // A 64-unit design box, the same box that Figure.h describes.
  s.fit(64.0f);
  Outfit o;
  // Param 0 is the action and param 1 its variant; an unknown action draws the plain stand.
  const std::string action = paramOr(r, 0, "stand");
  const std::string how = paramOr(r, 1, "");
  if (action == "walk") {
    standOrWalk(s, o, r, true, false);
  } else if (action == "weakstand") {
    standOrWalk(s, o, r, false, true);
  } else if (action == "weakwalk") {
    standOrWalk(s, o, r, true, true);
  } else if (action == "hurt") {
    hurt(s, o, r, how);
  } else if (action == "held") {
    held(s, o, r, how);
  } else if (action == "overlay" || action == "underlay") {
    overlayFx(s, r, action == "underlay");
  } else if (action == "seized") {
    seized(s, o, r);
  } else if (action == "command") {
    command(s, o, r);
  } else if (action == "grab" || action == "throw") {
    grabOrThrow(s, o, r, action == "throw");
  } else if (action == "die") {
    die(s, o, r, how);
  } else {
    standOrWalk(s, o, r, false, false);
  }
  // Runs after the effects, so smoke, stars and other marks are outlined too.
  s.outline();
}

}  // namespace assetgen
