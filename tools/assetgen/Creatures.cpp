// The enemies: one body plan per look, so that families read apart by
// their outline. The key of a frame picks the view and the mood: keys 0 to
// 3 face down, left, up and right (the game picks them by the enemy's
// direction), keys 4 to 7 the same moving, 8 to 11 attacking, 12 to 15
// charging, 16 holding something, 17 hurt, 18 and 19 attacking and
// swinging to the left; with "poses" every key is a front view of another
// mood (0 idle, 1 hurt, 2 attack, 3 charge, 4 swing). Views to the right
// are the left views mirrored.
//
// Some keys of a look are parts that the game lays over or under a body
// (a turning gun ring, a turret turned toward the player, a rail cart, a
// flame, a glow): the "part" style paints those.
#include <algorithm>
#include <cmath>
#include <string>

#include "Figure.h"
#include "Looks.h"

namespace assetgen {

const Rgb kFloorShadow{40, 36, 44};

namespace {

constexpr float kPi = 3.14159265f;

enum class View { Front, Side, Back };
enum class Mood { Idle, Move, Attack, Charge, Hold, Hurt, Swing };

struct Ctx {
  Sketch& s;
  View view = View::Front;
  Mood mood = Mood::Idle;
  float phase = 0.0f;  // 0 to 1 over the sequence
  int frame = 1;
  Rgb body;
  int key = 0;
};

const Rgb kWhite{246, 246, 250};
const Rgb kInk{30, 24, 40};

// An eye looking toward dx (-1 left, 0 ahead); shut or crossed out by mood.
void eye(Sketch& s, float x, float y, float r, float dx, Mood mood, Rgb iris = kInk) {
  if (mood == Mood::Hurt) {
    s.stroke({x - r, y - r}, {x + r, y + r}, std::max(1.2f, r * 0.45f), kInk);
    s.stroke({x - r, y + r}, {x + r, y - r}, std::max(1.2f, r * 0.45f), kInk);
    return;
  }
  s.ball(x, y, r, r, kWhite);
  s.disc(x + dx * r * 0.35f, y + r * 0.1f, r * 0.55f, r * 0.6f, iris);
  s.dot(x + dx * r * 0.35f - r * 0.22f, y - r * 0.2f, std::max(1.0f, r * 0.3f), kWhite);
  if (mood == Mood::Attack || mood == Mood::Charge) {
    // An angry brow.
    const float side = x < 32.0f ? 1.0f : -1.0f;
    s.stroke({x - r * 1.1f, y - r * (1.1f + 0.4f * side)}, {x + r * 1.1f, y - r * (1.1f - 0.4f * side)},
             std::max(1.2f, r * 0.4f), kInk);
  }
}

void flash(Sketch& s, float x, float y, float r) {
  const Rgb hot{255, 236, 120};
  std::vector<Pt> star;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) / 16.0f * 2.0f * kPi;
    const float rr = i % 2 == 0 ? r : r * 0.45f;
    star.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  s.poly(star, hot);
  s.disc(x, y, r * 0.35f, r * 0.35f, kWhite);
}

float bobOf(const Ctx& c, float amount) { return std::sin(c.phase * 2.0f * kPi) * amount; }

// The gatekeepers and their parts hang above the floor at the heights the
// game gives them, and the game draws no shadow under them; a shot hits
// one when it crosses its hit rectangle, whose bottom is the line the part
// stands on. So each of their pictures carries its own shadow, a flat dark
// ellipse under its lowest edge, painted first so that the body covers its
// upper half: a player who stands level with it and fires hits that part.
void floorShadow(Sketch& s, float cx, float bottom, float halfWidth) {
  // Four pixels high at any picture size.
  s.disc(cx, bottom, halfWidth, 4.0f / s.unitsToPixels(), kFloorShadow);
}

// --- two-legged plans drawn with the figure ------------------------------------

void figurePlan(Ctx& c, const Outfit& o) {
  Pose p;
  p.view = c.view == View::Front ? Pose::View::Front : (c.view == View::Back ? Pose::View::Back : Pose::View::Side);
  p.aim = p.view == Pose::View::Side ? 180.0f : (p.view == Pose::View::Front ? 90.0f : 270.0f);
  const float sw = std::sin(c.phase * 2.0f * kPi);
  switch (c.mood) {
    case Mood::Idle: p.bob = c.frame % 2 == 0 ? 1.0f : 0.0f; break;
    case Mood::Move:
      if (p.view == Pose::View::Side) {
        p.legA = 24.0f * (c.frame % 2 == 0 ? 1.0f : -1.0f);
        p.legB = -p.legA;
      } else {
        p.legA = c.frame % 2 == 0 ? 3.0f : 0.0f;
        p.legB = c.frame % 2 == 0 ? 0.0f : 3.0f;
      }
      p.bob = 1.0f;
      break;
    case Mood::Attack: p.lean = 8.0f; break;
    case Mood::Charge: p.crouch = 3.0f; p.armsUp = true; break;
    case Mood::Hold: p.reach = true; break;
    case Mood::Hurt: p.lean = -18.0f; p.armsUp = true; break;
    case Mood::Swing: p.armsUp = true; p.lean = -10.0f; break;
  }
  (void)sw;
  drawFigure(c.s, o, p);
  if (c.mood == Mood::Attack) {
    const float x = p.view == Pose::View::Side ? 9.0f : (p.view == Pose::View::Front ? 40.0f : 40.0f);
    const float y = p.view == Pose::View::Side ? 31.0f : (p.view == Pose::View::Front ? 53.0f : 12.0f);
    flash(c.s, x, y, 6.0f);
  }
}

void grunt(Ctx& c) {
  Outfit o;
  o.suit = mixed(c.body, {150, 150, 160}, 0.35f);
  o.armour = c.body;
  o.visor = {200, 40, 50};
  o.boots = {70, 70, 84};
  o.scarfOn = false;
  o.horns = true;
  o.bulk = 1.15f;
  figurePlan(c, o);
}

void trooper(Ctx& c) {
  Outfit o;
  o.suit = scaled(c.body, 0.75f);
  o.armour = mixed(c.body, {230, 220, 170}, 0.45f);
  o.visor = {120, 255, 120};
  o.glow = {255, 220, 120};
  o.boots = {60, 56, 44};
  o.gun = {90, 92, 100};
  o.scarfOn = false;
  o.bulk = 1.35f;
  figurePlan(c, o);
}

void king(Ctx& c) {
  Outfit o;
  o.suit = c.body;
  o.armour = {250, 224, 120};
  o.visor = kInk;
  o.scarf = {200, 40, 60};
  o.boots = {90, 40, 60};
  o.helmet = false;
  o.crown = true;
  o.gunOn = false;
  o.bulk = 1.7f;
  c.s.push();
  c.s.stretch(1.0f, 1.0f, 32.0f, 61.0f);
  // A cape behind the body.
  if (c.view != View::Back) {
    c.s.poly({{18, 30}, {46, 30}, {52, 60}, {12, 60}}, scaled(o.scarf, 0.7f));
  }
  figurePlan(c, o);
  if (c.view == View::Back) c.s.slab({{18, 30}, {46, 30}, {52, 60}, {12, 60}}, o.scarf);
  c.s.pop();
}

// --- creatures of their own shape ---------------------------------------------

void bat(Ctx& c) {
  Sketch& s = c.s;
  const float flap = std::sin(c.phase * 2.0f * kPi + 0.5f);
  const float y = 30.0f + flap * 2.0f;
  const Rgb wing = scaled(c.body, 0.62f);
  auto wingShape = [&](float side, Rgb col) {
    const float tipY = y - 10.0f - flap * 10.0f;
    s.poly({{32.0f + side * 6.0f, y - 4.0f},
            {32.0f + side * 30.0f, tipY},
            {32.0f + side * 26.0f, y + 6.0f - flap * 4.0f},
            {32.0f + side * 20.0f, y + 2.0f},
            {32.0f + side * 15.0f, y + 8.0f},
            {32.0f + side * 8.0f, y + 5.0f}},
           col);
    s.stroke({32.0f + side * 6.0f, y - 4.0f}, {32.0f + side * 30.0f, tipY}, 1.6f, scaled(c.body, 0.9f));
  };
  if (c.view == View::Side) {
    wingShape(1.0f, scaled(wing, 0.8f));
    s.ball(32.0f, y + 2.0f, 11.0f, 10.0f, c.body);
    s.poly({{26.0f, y - 6.0f}, {24.0f, y - 16.0f}, {31.0f, y - 8.0f}}, c.body);
    eye(s, 25.0f, y, 3.4f, -1.0f, c.mood);
    if (c.mood == Mood::Attack) s.poly({{21.0f, y + 5.0f}, {27.0f, y + 4.0f}, {25.0f, y + 9.0f}}, {200, 40, 60});
    s.poly({{33.0f, y - 2.0f}, {47.0f, y - 14.0f - flap * 6.0f}, {44.0f, y + 4.0f}}, wing);
  } else {
    wingShape(-1.0f, wing);
    wingShape(1.0f, wing);
    s.ball(32.0f, y + 2.0f, 11.0f, 10.0f, c.body);
    s.poly({{24.0f, y - 5.0f}, {22.0f, y - 16.0f}, {29.0f, y - 8.0f}}, c.body);
    s.poly({{40.0f, y - 5.0f}, {42.0f, y - 16.0f}, {35.0f, y - 8.0f}}, c.body);
    if (c.view == View::Front) {
      eye(s, 28.0f, y, 3.2f, 0.0f, c.mood);
      eye(s, 36.0f, y, 3.2f, 0.0f, c.mood);
      s.poly({{29.0f, y + 6.0f}, {30.5f, y + 10.0f}, {32.0f, y + 6.0f}}, kWhite);
      s.poly({{32.0f, y + 6.0f}, {33.5f, y + 10.0f}, {35.0f, y + 6.0f}}, kWhite);
    }
  }
}

void cannon(Ctx& c) {
  Sketch& s = c.s;
  const Rgb metal{84, 88, 104};
  const Rgb dark{52, 54, 66};
  s.slab({{16, 48}, {48, 48}, {52, 60}, {12, 60}}, metal);
  s.ball(32.0f, 40.0f, 17.0f, 14.0f, c.body);
  const bool blink = c.frame % 2 == 0;
  const Rgb sensor = c.mood == Mood::Hurt ? Rgb{120, 120, 120} : (blink ? Rgb{255, 250, 180} : Rgb{255, 120, 60});
  switch (c.view) {
    case View::Front:
      s.rect(22.0f, 33.0f, 20.0f, 4.0f, dark);
      s.rect(24.0f, 34.0f, 16.0f, 2.0f, sensor);
      for (const float x : {24.0f, 40.0f}) {
        s.ball(x, 45.0f, 4.6f, 4.6f, metal);
        s.disc(x, 45.0f, 2.4f, 2.4f, kInk);
      }
      if (c.mood == Mood::Attack) {
        flash(s, 24.0f, 45.0f, 7.0f);
        flash(s, 40.0f, 45.0f, 7.0f);
      }
      break;
    case View::Side:
      s.limb({26.0f, 43.0f}, {6.0f, 42.0f}, 4.0f, 3.4f, metal);
      s.disc(6.0f, 42.0f, 2.0f, 3.0f, kInk);
      s.rect(18.0f, 33.0f, 10.0f, 4.0f, dark);
      s.rect(19.0f, 34.0f, 7.0f, 2.0f, sensor);
      if (c.mood == Mood::Attack) flash(s, 5.0f, 42.0f, 7.0f);
      break;
    case View::Back:
      s.ring(32.0f, 36.0f, 7.0f, 5.0f, dark);
      s.stroke({20.0f, 44.0f}, {44.0f, 44.0f}, 1.5f, dark);
      break;
  }
  for (const float x : {18.0f, 46.0f}) s.dot(x, 56.0f, 2.0f, {200, 200, 210});
}

void hopper(Ctx& c) {
  Sketch& s = c.s;
  const bool hop = c.mood == Mood::Move || c.mood == Mood::Swing;
  const float lift = hop ? (c.frame % 2 == 0 ? 8.0f : 3.0f) : (c.frame % 2 == 0 ? 1.0f : 0.0f);
  const float y = 44.0f - lift;
  const Rgb inner{250, 160, 190};
  const float earTilt = c.mood == Mood::Hurt ? 10.0f : 0.0f;
  if (c.view == View::Side) {
    s.limb({34.0f, y - 14.0f}, {46.0f + earTilt, y - 34.0f}, 3.4f, 2.2f, c.body);
    s.ball(44.0f, y + 2.0f, 4.0f, 4.0f, kWhite);  // tail
    s.ball(33.0f, y + 2.0f, 14.0f, 12.0f, c.body);
    s.ball(26.0f, 61.0f - 3.0f - (hop ? lift * 0.3f : 0.0f), 8.0f, 3.0f, scaled(c.body, 0.85f));
    s.ball(24.0f, y - 9.0f, 10.0f, 9.0f, c.body);
    s.limb({28.0f, y - 14.0f}, {36.0f + earTilt, y - 36.0f}, 3.4f, 2.2f, c.body);
    s.limb({28.5f, y - 16.0f}, {35.0f + earTilt, y - 33.0f}, 1.6f, 1.0f, inner);
    eye(s, 19.0f, y - 11.0f, 3.2f, -1.0f, c.mood);
    s.dot(14.5f, y - 7.0f, 2.0f, inner);
    if (c.mood == Mood::Attack) s.poly({{14.0f, y - 4.0f}, {21.0f, y - 4.0f}, {17.0f, y + 1.0f}}, {140, 30, 50});
    return;
  }
  for (const float side : {-1.0f, 1.0f}) {
    s.limb({32.0f + side * 5.0f, y - 16.0f}, {32.0f + side * (9.0f + earTilt), y - 38.0f}, 3.4f, 2.4f, c.body);
    if (c.view == View::Front) {
      s.limb({32.0f + side * 5.0f, y - 18.0f}, {32.0f + side * (8.5f + earTilt), y - 35.0f}, 1.6f, 1.0f, inner);
    }
  }
  s.ball(32.0f, y + 3.0f, 14.0f, 12.0f, c.body);
  for (const float side : {-1.0f, 1.0f}) {
    s.ball(32.0f + side * 9.0f, 58.5f - (hop ? lift * 0.3f : 0.0f), 6.5f, 3.2f, scaled(c.body, 0.88f));
  }
  s.ball(32.0f, y - 10.0f, 11.0f, 9.5f, c.body);
  if (c.view == View::Front) {
    eye(s, 27.5f, y - 11.0f, 3.2f, 0.0f, c.mood);
    eye(s, 36.5f, y - 11.0f, 3.2f, 0.0f, c.mood);
    s.dot(32.0f, y - 6.5f, 2.0f, inner);
    s.ball(32.0f, y + 5.0f, 7.0f, 6.0f, kWhite);  // the belly
    if (c.mood == Mood::Attack) s.poly({{29.0f, y - 4.0f}, {35.0f, y - 4.0f}, {32.0f, y}}, {140, 30, 50});
  } else {
    s.ball(32.0f, y + 9.0f, 4.0f, 4.0f, kWhite);
  }
}

void spider(Ctx& c) {
  Sketch& s = c.s;
  const float step = c.frame % 2 == 0 ? 1.0f : -1.0f;
  const float y = 38.0f + (c.mood == Mood::Move ? 1.5f * step : 0.0f);
  const Rgb leg = scaled(c.body, 0.7f);
  const Rgb eyeRed{255, 70, 70};
  auto legs = [&](float side, float shade) {
    for (int i = 0; i < 4; ++i) {
      const float fi = static_cast<float>(i);
      const float wiggle = (i % 2 == 0 ? step : -step) * 2.5f;
      const Pt hip{32.0f + side * 7.0f, y + 2.0f + fi * 2.0f};
      const Pt knee{32.0f + side * (18.0f + fi * 1.5f), y - 10.0f + fi * 4.0f + wiggle};
      const Pt foot{32.0f + side * (24.0f + fi * 2.0f), 60.0f - (i == 0 ? 6.0f : 0.0f) + wiggle * 0.4f};
      s.limb(hip, knee, 2.0f, 1.7f, scaled(leg, shade));
      s.limb(knee, foot, 1.7f, 1.0f, scaled(leg, shade));
    }
  };
  if (c.view == View::Side) {
    legs(1.0f, 0.75f);
    s.ball(40.0f, y - 2.0f, 15.0f, 13.0f, c.body);
    s.ring(42.0f, y - 4.0f, 7.0f, 5.0f, mixed(c.body, {255, 220, 120}, 0.5f));
    s.ball(22.0f, y + 4.0f, 9.0f, 8.0f, scaled(c.body, 0.9f));
    legs(-1.0f, 1.0f);
    s.disc(17.0f, y + 2.0f, 2.2f, 2.2f, eyeRed);
    s.disc(20.0f, y, 1.6f, 1.6f, eyeRed);
    if (c.mood == Mood::Attack) s.limb({15.0f, y + 8.0f}, {12.0f, y + 13.0f}, 1.4f, 0.6f, kWhite);
    return;
  }
  legs(-1.0f, 1.0f);
  legs(1.0f, 1.0f);
  s.ball(32.0f, y - 5.0f, 16.0f, 13.0f, c.body);
  s.ring(32.0f, y - 7.0f, 7.5f, 5.5f, mixed(c.body, {255, 220, 120}, 0.5f));
  if (c.view == View::Front) {
    s.ball(32.0f, y + 6.0f, 9.0f, 7.5f, scaled(c.body, 0.9f));
    for (const float x : {28.0f, 36.0f}) s.disc(x, y + 4.0f, 2.3f, 2.3f, eyeRed);
    for (const float x : {30.0f, 34.0f}) s.disc(x, y + 1.0f, 1.5f, 1.5f, eyeRed);
    const float open = c.mood == Mood::Attack ? 3.0f : 0.0f;
    s.limb({29.0f, y + 10.0f}, {28.0f - open * 0.3f, y + 15.0f + open}, 1.3f, 0.6f, kWhite);
    s.limb({35.0f, y + 10.0f}, {36.0f + open * 0.3f, y + 15.0f + open}, 1.3f, 0.6f, kWhite);
  }
}

void watcher(Ctx& c) {
  Sketch& s = c.s;
  const float y = 28.0f + bobOf(c, 2.0f);
  const Rgb tent = scaled(c.body, 0.8f);
  for (int i = 0; i < 4; ++i) {
    const float x = 24.0f + static_cast<float>(i) * 5.5f;
    const float sway = std::sin(c.phase * 2.0f * kPi + static_cast<float>(i)) * 3.0f;
    s.limb({x, y + 10.0f}, {x + sway, y + 24.0f}, 2.6f, 1.8f, tent);
    s.limb({x + sway, y + 24.0f}, {x - sway, y + 31.0f}, 1.8f, 1.0f, tent);
  }
  s.ball(32.0f, y, 16.0f, 15.0f, c.body);
  const float look = c.view == View::Side ? -1.0f : 0.0f;
  if (c.view == View::Back) {
    s.stroke({22.0f, y - 6.0f}, {42.0f, y - 6.0f}, 1.5f, scaled(c.body, 0.7f));
    s.stroke({20.0f, y + 2.0f}, {44.0f, y + 2.0f}, 1.5f, scaled(c.body, 0.7f));
    return;
  }
  const float ex = c.view == View::Side ? 24.0f : 32.0f;
  const bool blink = c.frame % 2 == 0 && c.mood == Mood::Idle;
  if (blink || c.mood == Mood::Hurt) {
    s.ball(ex, y, 10.0f, 3.0f, scaled(c.body, 0.8f));
    if (c.mood == Mood::Hurt) eye(s, ex, y, 4.0f, 0.0f, Mood::Hurt);
    return;
  }
  s.ball(ex, y, 10.0f, 9.0f, kWhite);
  const Rgb iris = c.mood == Mood::Attack ? Rgb{240, 60, 60} : Rgb{80, 200, 120};
  s.disc(ex + look * 3.5f, y, 5.0f, 5.5f, iris);
  s.disc(ex + look * 3.5f, y, 2.4f, 3.4f, kInk);
  s.dot(ex + look * 3.5f - 2.0f, y - 2.5f, 2.0f, kWhite);
  // Lids.
  s.poly({{ex - 11.0f, y - 4.0f}, {ex, y - 10.0f}, {ex + 11.0f, y - 4.0f}, {ex, y - 7.5f}}, scaled(c.body, 0.85f));
}

void beastBody(Ctx& c);

void beast(Ctx& c) {
  // Breathing: the heavy body rises and falls a little.
  c.s.push();
  c.s.stretch(1.0f, c.frame % 2 == 0 ? 0.97f : 1.0f, 32.0f, 61.0f);
  beastBody(c);
  c.s.pop();
}

void beastBody(Ctx& c) {
  Sketch& s = c.s;
  const float step = c.mood == Mood::Move ? (c.frame % 2 == 0 ? 12.0f : -12.0f) : 0.0f;
  const Rgb horn{236, 226, 200};
  const Rgb mane = scaled(c.body, 0.7f);
  if (c.view == View::Side) {
    const float lowered = c.mood == Mood::Attack || c.mood == Mood::Charge ? 6.0f : 0.0f;
    // Legs: far pair, body, near pair.
    for (const float x : {24.0f, 44.0f}) {
      s.limb({x + 2.0f, 44.0f}, {x + 2.0f - step * 0.3f, 59.0f}, 3.6f, 3.0f, scaled(c.body, 0.75f));
    }
    s.ball(36.0f, 40.0f, 18.0f, 11.0f, c.body);
    s.ball(44.0f, 34.0f, 9.0f, 7.0f, mane);
    for (const float x : {22.0f, 42.0f}) {
      s.limb({x, 45.0f}, {x + step * 0.3f, 59.0f}, 3.8f, 3.2f, c.body);
      s.ball(x + step * 0.3f - 1.0f, 59.5f, 4.0f, 2.2f, scaled(c.body, 0.5f));
    }
    s.limb({52.0f, 36.0f}, {60.0f, 30.0f}, 1.6f, 0.8f, mane);  // tail
    s.ball(17.0f, 36.0f + lowered, 10.0f, 8.5f, c.body);
    s.ball(9.5f, 40.0f + lowered, 5.0f, 4.0f, scaled(c.body, 1.15f));  // muzzle
    s.limb({18.0f, 29.0f + lowered}, {8.0f, 20.0f + lowered}, 2.8f, 1.0f, horn);
    eye(s, 15.0f, 34.0f + lowered, 2.6f, -1.0f, c.mood);
    s.dot(7.0f, 40.0f + lowered, 1.5f, kInk);
    if (c.mood == Mood::Attack) {
      for (int i = 0; i < 3; ++i) {
        s.stroke({48.0f + static_cast<float>(i) * 4.0f, 52.0f}, {56.0f + static_cast<float>(i) * 4.0f, 52.0f - 4.0f}, 1.2f,
                 {220, 210, 190});
      }
    }
    return;
  }
  // Head-on: a broad head with horns over a heavy body.
  for (const float side : {-1.0f, 1.0f}) {
    s.limb({32.0f + side * 12.0f, 46.0f}, {32.0f + side * 13.0f, 59.0f - (side > 0 ? step * 0.2f : -step * 0.2f)}, 4.0f,
           3.2f, scaled(c.body, 0.85f));
  }
  s.ball(32.0f, 42.0f, 18.0f, 13.0f, c.view == View::Back ? c.body : mane);
  if (c.view == View::Back) {
    s.limb({32.0f, 36.0f}, {32.0f, 24.0f}, 1.6f, 0.8f, mane);
    s.ball(32.0f, 30.0f, 10.0f, 8.0f, mane);
    s.limb({24.0f, 26.0f}, {12.0f, 16.0f}, 2.8f, 1.0f, horn);
    s.limb({40.0f, 26.0f}, {52.0f, 16.0f}, 2.8f, 1.0f, horn);
    return;
  }
  s.limb({24.0f, 30.0f}, {12.0f, 18.0f}, 3.0f, 1.0f, horn);
  s.limb({40.0f, 30.0f}, {52.0f, 18.0f}, 3.0f, 1.0f, horn);
  s.ball(32.0f, 36.0f, 11.0f, 10.0f, c.body);
  s.ball(32.0f, 42.0f, 7.0f, 5.0f, scaled(c.body, 1.15f));
  s.dot(29.5f, 42.0f, 1.6f, kInk);
  s.dot(34.5f, 42.0f, 1.6f, kInk);
  eye(s, 27.0f, 33.0f, 2.6f, 0.0f, c.mood);
  eye(s, 37.0f, 33.0f, 2.6f, 0.0f, c.mood);
}

void wisp(Ctx& c) {
  Sketch& s = c.s;
  const float flick = c.frame % 2 == 0 ? 1.0f : -1.0f;
  const Rgb outer = c.body, inner = mixed(c.body, kWhite, 0.55f);
  const float y = 38.0f + bobOf(c, 1.5f);
  auto flame = [&](float w, float h, float lean, Rgb col) {
    s.poly({{32.0f - w, y},
            {32.0f - w * 0.9f, y - h * 0.45f},
            {32.0f - w * 0.35f + lean, y - h * 0.75f},
            {32.0f + lean * 2.0f, y - h},
            {32.0f + w * 0.45f + lean, y - h * 0.6f},
            {32.0f + w * 0.9f, y - h * 0.35f},
            {32.0f + w, y}},
           col);
    s.disc(32.0f, y, w, w * 0.85f, col);
  };
  const float lean = c.view == View::Side ? 4.0f : 0.0f;
  flame(17.0f, 36.0f, lean + 2.0f * flick, outer);
  flame(11.0f, 24.0f, lean - 1.5f * flick, inner);
  if (c.view == View::Back) return;
  const float dx = c.view == View::Side ? -4.0f : 0.0f;
  if (c.mood == Mood::Hurt) {
    eye(s, 27.0f + dx, y - 2.0f, 2.6f, 0.0f, Mood::Hurt);
    eye(s, 37.0f + dx, y - 2.0f, 2.6f, 0.0f, Mood::Hurt);
    return;
  }
  s.disc(27.0f + dx, y - 2.0f, 2.4f, 3.4f, kInk);
  s.disc(37.0f + dx, y - 2.0f, 2.4f, 3.4f, kInk);
  const float open = c.mood == Mood::Attack ? 3.5f : 1.5f;
  s.disc(32.0f + dx, y + 5.0f, 3.0f, open, kInk);
}

void pillar(Ctx& c) {
  Sketch& s = c.s;
  const Rgb stone = c.body;
  s.slab({{20, 56}, {44, 56}, {48, 62}, {16, 62}}, scaled(stone, 0.8f));
  s.slab({{22, 12}, {42, 12}, {42, 56}, {22, 56}}, stone);
  s.slab({{18, 6}, {46, 6}, {44, 14}, {20, 14}}, scaled(stone, 1.1f));
  // Carved rings.
  for (const float y : {24.0f, 44.0f}) s.stroke({22.0f, y}, {42.0f, y}, 1.5f, scaled(stone, 0.6f));
  if (c.view == View::Back) return;
  const float x = c.view == View::Side ? 27.0f : 32.0f;
  const bool lit = c.mood == Mood::Attack || c.frame % 2 == 0;
  const Rgb glow = c.mood == Mood::Hurt ? Rgb{110, 110, 120} : (lit ? Rgb{255, 240, 140} : Rgb{255, 150, 60});
  s.rect(x - 7.0f, 30.0f, 5.0f, 3.0f, glow);
  if (c.view == View::Front) s.rect(x + 2.0f, 30.0f, 5.0f, 3.0f, glow);
  s.rect(x - 5.0f, 37.0f, c.view == View::Front ? 10.0f : 6.0f, 2.0f, scaled(stone, 0.5f));
}

void orbiter(Ctx& c) {
  Sketch& s = c.s;
  const float tilt = c.phase * 360.0f;
  const Rgb ring = mixed(c.body, {250, 220, 120}, 0.5f);
  // The ring's far half behind the core, its near half in front.
  auto ringHalf = [&](bool nearHalf) {
    for (int i = 0; i < 24; ++i) {
      const float a = (static_cast<float>(i) / 24.0f) * 2.0f * kPi + tilt * kPi / 180.0f * 0.1f;
      const float x = 32.0f + std::cos(a) * 28.0f, y = 36.0f + std::sin(a) * 8.0f;
      if ((std::sin(a) > 0.0f) != nearHalf) continue;
      s.ball(x, y, 3.2f, 2.4f, i % 3 == 0 ? kWhite : ring);
    }
  };
  ringHalf(false);
  s.ball(32.0f, 32.0f, 19.0f, 19.0f, c.body);
  s.ring(32.0f, 32.0f, 14.0f, 12.5f, scaled(c.body, 0.7f));
  const Rgb core = c.mood == Mood::Hurt ? Rgb{160, 160, 170}
                   : (c.mood == Mood::Attack || c.mood == Mood::Charge) ? Rgb{255, 90, 80} : Rgb{120, 240, 255};
  s.ball(32.0f, 31.0f, 8.0f, 8.0f, core);
  s.disc(32.0f, 31.0f, 3.0f, 5.0f, kInk);
  if (c.mood == Mood::Charge) s.ring(32.0f, 31.0f, 22.0f + 4.0f * c.phase, 21.0f + 4.0f * c.phase, core);
  ringHalf(true);
}

void priestess(Ctx& c) {
  Sketch& s = c.s;
  const Rgb robe = c.body, trim{250, 220, 130}, skin{240, 206, 176};
  const float y = c.frame % 2 == 0 ? 1.0f : 0.0f;
  const Rgb halo = c.mood == Mood::Attack ? Rgb{255, 255, 200} : Rgb{255, 226, 110};
  s.ring(32.0f, 12.0f + y, 11.0f, 9.0f, halo);
  // Staff.
  const float sx = c.view == View::Side ? 18.0f : 46.0f;
  s.stroke({sx, 14.0f}, {sx, 60.0f}, 2.0f, {150, 110, 70});
  s.ball(sx, 12.0f, 4.0f, 4.0f, c.mood == Mood::Attack ? Rgb{255, 255, 220} : Rgb{140, 220, 255});
  s.slab({{32, 24.0f + y}, {48, 61}, {16, 61}}, robe);
  s.stroke({16.0f, 60.0f}, {48.0f, 60.0f}, 2.0f, trim);
  s.stroke({32.0f, 28.0f + y}, {32.0f, 60.0f}, 1.5f, trim);
  s.ball(32.0f, 20.0f + y, 8.0f, 8.5f, scaled(robe, 0.8f));  // hood
  if (c.view != View::Back) {
    const float fx = c.view == View::Side ? 29.0f : 32.0f;
    s.ball(fx, 21.0f + y, 5.0f, 5.5f, skin);
    if (c.mood == Mood::Hurt) {
      s.stroke({fx - 3.0f, 20.0f + y}, {fx - 1.0f, 20.0f + y}, 1.0f, kInk);
    } else {
      s.dot(fx - 2.0f, 21.0f + y, 1.2f, kInk);
      if (c.view == View::Front) s.dot(fx + 2.0f, 21.0f + y, 1.2f, kInk);
    }
    // Hands on the staff.
    s.ball(sx + (c.view == View::Side ? 2.0f : -2.0f), 36.0f, 2.6f, 2.6f, skin);
  }
  if (c.mood == Mood::Attack) s.ring(sx, 12.0f, 8.0f, 6.5f, {255, 255, 220});
}

void grabber(Ctx& c) {
  Sketch& s = c.s;
  const Rgb hand = mixed(c.body, {240, 200, 180}, 0.4f);
  const float sway = c.frame % 2 == 0 ? 3.0f : -3.0f;
  // Arms fanning out behind the body, each ending in a hand.
  for (int i = 0; i < 6; ++i) {
    const float a = (200.0f + static_cast<float>(i) * 28.0f) * kPi / 180.0f;
    const Pt root{32.0f, 36.0f};
    const Pt elbow{32.0f + std::cos(a) * 17.0f, 36.0f + std::sin(a) * 17.0f + sway * (i % 2 == 0 ? 1.0f : -1.0f)};
    const Pt tip{32.0f + std::cos(a) * 27.0f, 36.0f + std::sin(a) * 25.0f};
    s.limb(root, elbow, 3.4f, 2.8f, scaled(c.body, 0.8f));
    s.limb(elbow, tip, 2.8f, 2.4f, scaled(c.body, 0.8f));
    s.ball(tip.x, tip.y, 4.2f, 4.2f, hand);
  }
  s.ball(32.0f, 42.0f, 16.0f, 17.0f, c.body);
  if (c.view == View::Back) return;
  const float dx = c.view == View::Side ? -5.0f : 0.0f;
  eye(s, 26.0f + dx, 38.0f, 3.6f, c.view == View::Side ? -1.0f : 0.0f, c.mood, {200, 40, 40});
  eye(s, 38.0f + dx, 38.0f, 3.6f, c.view == View::Side ? -1.0f : 0.0f, c.mood, {200, 40, 40});
  const float open = c.mood == Mood::Attack || c.mood == Mood::Hold ? 5.0f : 2.0f;
  s.disc(32.0f + dx, 50.0f, 8.0f, open, kInk);
  for (int i = 0; i < 4; ++i) {
    const float x = 26.0f + dx + static_cast<float>(i) * 4.0f;
    s.poly({{x, 50.0f - open}, {x + 3.0f, 50.0f - open}, {x + 1.5f, 50.0f - open + 2.5f}}, kWhite);
  }
}

void leaper(Ctx& c) {
  Sketch& s = c.s;
  const Rgb belly = mixed(c.body, {250, 240, 200}, 0.6f);
  const bool jump = c.mood == Mood::Move;
  const bool crouch = c.mood == Mood::Charge;
  const float y = jump ? 32.0f : (crouch ? 46.0f : 42.0f) + (c.frame % 2 == 0 ? 1.0f : 0.0f);
  if (c.view == View::Side) {
    if (jump) {
      s.limb({40.0f, y + 6.0f}, {56.0f, y + 22.0f}, 4.0f, 2.4f, scaled(c.body, 0.8f));
      s.ball(58.0f, y + 24.0f, 5.0f, 2.5f, scaled(c.body, 0.8f));
    } else {
      s.ball(42.0f, y + 10.0f, 10.0f, 8.0f, scaled(c.body, 0.85f));  // folded back leg
      s.ball(46.0f, 59.0f, 8.0f, 2.6f, scaled(c.body, 0.7f));
    }
    s.ball(32.0f, y, 20.0f, 14.0f, c.body);
    s.ball(28.0f, y + 6.0f, 12.0f, 7.0f, belly);
    s.limb({22.0f, y + 8.0f}, {18.0f, 60.0f}, 3.0f, 2.4f, c.body);
    s.ball(16.0f, 60.0f, 5.0f, 2.0f, c.body);
    s.ball(22.0f, y - 12.0f, 6.5f, 6.5f, c.body);
    eye(s, 21.0f, y - 13.0f, 4.0f, -1.0f, c.mood);
    const float open = c.mood == Mood::Attack ? 6.0f : 1.0f;
    s.poly({{12.0f, y - 2.0f}, {30.0f, y - 1.0f}, {12.0f, y - 2.0f + open}}, kInk);
    if (c.mood == Mood::Attack) s.limb({14.0f, y}, {2.0f, y + 2.0f}, 2.0f, 2.6f, {240, 100, 130});
    return;
  }
  for (const float side : {-1.0f, 1.0f}) {
    if (jump) {
      s.limb({32.0f + side * 14.0f, y + 8.0f}, {32.0f + side * 20.0f, y + 28.0f}, 4.0f, 2.4f, scaled(c.body, 0.8f));
    } else {
      s.ball(32.0f + side * 17.0f, y + 8.0f, 8.0f, 9.0f, scaled(c.body, 0.85f));
      s.ball(32.0f + side * 20.0f, 59.0f, 7.0f, 2.6f, scaled(c.body, 0.7f));
    }
  }
  s.ball(32.0f, y, 21.0f, 15.0f, c.body);
  if (c.view == View::Front) {
    s.ball(32.0f, y + 6.0f, 13.0f, 8.0f, belly);
    const float open = c.mood == Mood::Attack ? 7.0f : (c.mood == Mood::Hold ? 3.0f : 0.8f);
    s.disc(32.0f, y - 1.0f, 15.0f, open, kInk);
    if (c.mood == Mood::Attack) s.ball(32.0f, y + 2.0f, 5.0f, 3.0f, {240, 100, 130});
  }
  for (const float side : {-1.0f, 1.0f}) {
    s.ball(32.0f + side * 11.0f, y - 13.0f, 6.5f, 6.5f, c.body);
    if (c.view == View::Front) eye(s, 32.0f + side * 11.0f, y - 14.0f, 4.2f, 0.0f, c.mood);
  }
}

// --- the bosses of their own shape ---------------------------------------------

// Stage 1's boss: a small king riding on his great striped ball.
void roller(Ctx& c) {
  Sketch& s = c.s;
  const float roll = c.phase * 2.0f * kPi;
  const Rgb ball{200, 70, 60}, band{250, 226, 120};
  s.ball(32.0f, 45.0f, 17.0f, 16.0f, ball);
  for (int i = 0; i < 3; ++i) {
    const float a = roll + static_cast<float>(i) * kPi / 3.0f;
    const float x = 32.0f + std::cos(a) * 12.0f;
    s.stroke({x, 31.0f}, {32.0f + (x - 32.0f) * 0.7f, 60.0f}, 2.4f, band);
  }
  s.push();
  s.stretch(0.6f, 0.6f, 32.0f, 30.0f);
  s.shift(0.0f, -22.0f);
  Ctx top = c;
  king(top);
  s.pop();
}

// Stage 2's boss: a gold king with three reels on his chest.
void slotking(Ctx& c) {
  Sketch& s = c.s;
  c.body = {210, 170, 60};
  king(c);
  if (c.view != View::Front) return;
  s.rect(21.0f, 34.0f, 22.0f, 10.0f, {60, 40, 30});
  const char shown[] = {7, 3, 7};
  for (int i = 0; i < 3; ++i) {
    const float x = 22.5f + static_cast<float>(i) * 7.0f;
    s.rect(x, 35.0f, 5.5f, 8.0f, kWhite);
    // A seven, or a bar when the reels run.
    if (shown[i] == 7 && c.frame % 2 == 1) {
      s.stroke({x + 1.0f, 36.5f}, {x + 4.5f, 36.5f}, 1.2f, {220, 30, 40});
      s.stroke({x + 4.5f, 36.5f}, {x + 2.2f, 42.0f}, 1.2f, {220, 30, 40});
    } else {
      s.rect(x + 1.0f, 38.0f, 3.5f, 2.0f, {40, 120, 220});
    }
  }
  s.limb({46.0f, 40.0f}, {52.0f, 30.0f}, 1.2f, 1.0f, {180, 180, 190});  // the lever
  s.ball(52.0f, 29.0f, 2.6f, 2.6f, {220, 30, 40});
}

// The march king: a king in green with his war banner.
void marchking(Ctx& c) {
  Sketch& s = c.s;
  c.body = {50, 120, 70};
  const float wave = c.frame % 2 == 0 ? 2.0f : -2.0f;
  s.stroke({52.0f, 4.0f}, {52.0f, 61.0f}, 1.6f, {120, 90, 50});
  s.poly({{52.0f, 5.0f}, {63.0f, 8.0f + wave}, {61.0f, 16.0f}, {63.0f, 24.0f + wave}, {52.0f, 21.0f}}, {200, 40, 50});
  s.ball(57.0f, 14.0f, 3.0f, 3.0f, {250, 224, 120});
  king(c);
  // The drum he beats the march on.
  s.ball(14.0f, 50.0f, 9.0f, 6.0f, {160, 60, 50});
  s.ball(14.0f, 46.0f, 9.0f, 3.0f, {236, 226, 200});
}

// The gate ship: a grey warship with a red keel, bow to the left; its guns,
// bridge and engine are parts of their own. It floats just above the floor
// on its shadow, which does not bob with it.
void ship(Ctx& c) {
  Sketch& s = c.s;
  const Rgb steel{120, 130, 150}, keel{150, 50, 50}, deck{170, 176, 190};
  floorShadow(s, 34.0f, 48.0f, 22.0f);
  const float bob = c.frame % 2 == 0 ? 0.6f : 0.0f;
  s.shift(0.0f, bob);
  s.slab({{2, 30}, {62, 26}, {58, 40}, {10, 44}}, steel);
  s.poly({{10, 44}, {58, 40}, {54, 46}, {16, 48}}, keel);
  s.slab({{14, 20}, {50, 20}, {52, 27}, {12, 28}}, deck);
  s.slab({{40, 12}, {48, 12}, {50, 21}, {38, 21}}, scaled(steel, 0.85f));  // funnel
  // The funnel's glow flickers where smoke would have stood above the ship
  // and read as part of it.
  s.rect(41.0f, 13.0f, 6.0f, 2.0f, c.frame % 2 == 0 ? Rgb{255, 170, 80} : Rgb{200, 90, 50});
  for (int i = 0; i < 6; ++i) s.disc(16.0f + static_cast<float>(i) * 7.0f, 34.0f, 1.6f, 1.6f, {255, 230, 130});
  s.stroke({2.0f, 30.0f}, {62.0f, 26.0f}, 1.0f, kWhite);
}

// The gate tank: tracks, hull and a turret whose barrel is a part.
void tank(Ctx& c) {
  Sketch& s = c.s;
  const Rgb olive{110, 124, 70}, dark{50, 54, 40};
  floorShadow(s, 32.0f, 58.5f, 26.0f);
  s.slab({{6, 44}, {58, 44}, {62, 52}, {56, 59}, {8, 59}, {2, 52}}, dark);
  const float turn = c.frame % 2 == 0 ? 0.0f : 3.5f;
  for (int i = 0; i < 7; ++i) {
    const float x = 10.0f + static_cast<float>(i) * 7.3f;
    s.ball(x, 52.0f, 3.4f, 3.4f, {90, 92, 84});
    s.dot(x + (turn > 0.0f ? 1.0f : -1.0f), 52.0f, 1.0f, dark);
  }
  s.slab({{8, 32}, {56, 32}, {60, 44}, {4, 44}}, olive);
  s.slab({{20, 22}, {46, 22}, {50, 32}, {16, 32}}, scaled(olive, 1.12f));
  s.limb({20.0f, 27.0f}, {2.0f, 26.0f}, 2.4f, 2.0f, scaled(olive, 0.8f));  // the short gun of the turret
  s.ball(36.0f, 21.0f, 5.0f, 2.4f, scaled(olive, 0.9f));  // hatch
  s.rect(10.0f, 36.0f, 44.0f, 1.5f, scaled(olive, 0.7f));
  s.disc(48.0f, 38.0f, 3.0f, 3.0f, {240, 220, 80});  // a star on the side
}

// The gate plane: a silver fighter, nose to the left.
void plane(Ctx& c) {
  Sketch& s = c.s;
  const Rgb silver{176, 186, 204}, blue{60, 90, 170};
  s.poly({{34, 32}, {50, 6}, {56, 8}, {46, 32}}, scaled(silver, 0.8f));   // far wing
  s.poly({{52, 28}, {62, 14}, {63, 30}}, blue);                           // tail fin
  s.slab({{4, 32}, {14, 26}, {58, 26}, {62, 32}, {58, 38}, {14, 38}}, silver);
  s.ball(16.0f, 28.0f, 6.0f, 3.6f, {150, 220, 255});  // canopy
  s.poly({{30, 34}, {48, 58}, {54, 56}, {44, 34}}, silver);  // near wing
  s.stroke({30.0f, 34.0f}, {48.0f, 58.0f}, 1.0f, blue);
  s.rect(20.0f, 31.0f, 36.0f, 1.6f, blue);
  s.disc(38.0f, 44.0f, 2.6f, 2.6f, {220, 40, 50});
  // Exhaust.
  const float f = c.frame % 2 == 0 ? 4.0f : 2.0f;
  s.poly({{62, 30}, {62 + f, 32}, {62, 34}}, {255, 180, 80});
}

// The hoverer: a round fortress held up by four propellers; its gun is a part.
void hoverer(Ctx& c) {
  Sketch& s = c.s;
  const Rgb wall = c.body, roof{160, 70, 60};
  const float spin = c.frame % 2 == 0 ? 1.0f : 0.4f;
  for (const float x : {8.0f, 20.0f, 44.0f, 56.0f}) {
    s.stroke({x, 24.0f}, {x, 16.0f}, 1.2f, {80, 80, 90});
    s.ball(x, 15.0f, 8.0f * spin, 1.4f, {210, 210, 220});
  }
  s.slab({{4, 26}, {60, 26}, {54, 44}, {10, 44}}, wall);
  s.poly({{10, 44}, {54, 44}, {32, 56}}, scaled(wall, 0.7f));
  for (const float x : {14.0f, 32.0f, 50.0f}) {
    s.slab({{x - 5, 26}, {x + 5, 26}, {x + 5, 18}, {x - 5, 18}}, scaled(wall, 1.1f));
    s.poly({{x - 6, 18}, {x, 10}, {x + 6, 18}}, roof);
  }
  const Rgb lamp = c.mood == Mood::Hurt ? Rgb{120, 120, 120}
                   : (c.mood == Mood::Attack || c.mood == Mood::Charge) ? Rgb{255, 80, 60} : Rgb{255, 230, 120};
  for (int i = 0; i < 5; ++i) s.rect(12.0f + static_cast<float>(i) * 9.0f, 32.0f, 4.0f, 4.0f, lamp);
  if (c.mood == Mood::Charge) s.ring(32.0f, 52.0f, 8.0f + 4.0f * c.phase, 6.0f + 4.0f * c.phase, lamp);
}

// The doppel: the player's figure in shadow colours, red eyes in the visor.
// Its keys are those of the player: 0 to 7 stand and 8 to 15 walk by aim
// (0 down, 2 left, 4 up, 6 right), 16 hurt, 17 to 19 command, grab, throw.
void doppel(Ctx& c) {
  Outfit o;
  o.suit = {44, 36, 70};
  o.armour = {84, 76, 110};
  o.visor = {255, 40, 70};
  o.scarf = {110, 24, 60};
  o.boots = {24, 20, 36};
  o.gun = {70, 64, 90};
  o.glow = {220, 80, 255};
  const bool walk = c.key >= 8 && c.key < 16;
  Pose p = aimedPose(c.s, c.key >= 16 ? 2 : c.key % 8).pose;
  if (walk) {
    const float sw = c.frame % 2 == 0 ? 1.0f : -1.0f;
    if (p.view == Pose::View::Side) {
      p.legA = 26.0f * sw;
      p.legB = -p.legA;
    } else {
      p.legA = 3.2f * std::max(0.0f, sw);
      p.legB = 3.2f * std::max(0.0f, -sw);
    }
    p.bob = 1.0f;
  } else if (c.key == 16) {
    p.lean = -18.0f;
    p.armsUp = true;
  } else if (c.key == 17) {
    p.armsUp = true;
    p.crouch = 3.0f;
  } else if (c.key == 18) {
    p.reach = true;
  } else if (c.key == 19) {
    p.armsUp = true;
    p.lean = -10.0f;
  } else {
    p.bob = c.frame % 2 == 0 ? 1.0f : 0.0f;
  }
  drawFigure(c.s, o, p);
}

// A drummer of the March King's parade, in his green with his red, marching
// to the left along the back of his square. The game draws the marchers
// five times as large as their 32-pixel picture, so the drummer is laid out
// pixel by pixel, small in the middle of his frame: drawn out, he stands
// about twice as tall as the player, inside the hit rectangle of his type.
void marcher(Ctx& c) {
  Sketch& s = c.s;
  s.fit(32.0f);
  // Up a pixel: the rim under his boots is the bottom row of his hit
  // rectangle, where his feet stand.
  s.shift(0.0f, -1.0f);
  const Rgb green{50, 120, 70}, dark{28, 74, 44}, red{200, 40, 50}, gold{250, 210, 90}, white{240, 232, 210};
  const Rgb black{36, 32, 46}, skin{236, 196, 160}, trousers{226, 226, 236}, wood{214, 170, 100};
  const bool stepA = c.frame % 2 == 1;
  // The shako with its plume and plate.
  s.rect(17.0f, 12.0f, 2.0f, 2.0f, red);
  s.rect(15.0f, 14.0f, 6.0f, 3.0f, black);
  s.rect(15.0f, 16.0f, 6.0f, 1.0f, gold);
  s.rect(15.0f, 14.0f, 1.0f, 2.0f, gold);
  // The face under the peak, looking left.
  s.rect(14.0f, 17.0f, 6.0f, 3.0f, skin);
  s.rect(15.0f, 18.0f, 1.0f, 1.0f, black);
  s.rect(19.0f, 17.0f, 2.0f, 2.0f, black);
  // The coat, its cross belt and buttons.
  s.rect(15.0f, 20.0f, 6.0f, 5.0f, green);
  s.rect(20.0f, 20.0f, 1.0f, 5.0f, dark);
  for (int i = 0; i < 4; ++i) s.rect(19.0f - static_cast<float>(i), 20.0f + static_cast<float>(i), 1.0f, 1.0f, white);
  s.rect(17.0f, 24.0f, 1.0f, 1.0f, white);
  s.rect(15.0f, 21.0f, 1.0f, 1.0f, gold);
  s.rect(15.0f, 23.0f, 1.0f, 1.0f, gold);
  // The legs, one forward and one back, changing at each step.
  const float front = stepA ? 14.0f : 15.0f;
  const float back = stepA ? 19.0f : 18.0f;
  s.rect(front, 25.0f, 2.0f, 4.0f, trousers);
  s.rect(back, 25.0f, 2.0f, 4.0f, scaled(trousers, 0.8f));
  s.rect(front - 1.0f, 29.0f, 3.0f, 1.0f, black);
  s.rect(back, 29.0f, 3.0f, 1.0f, black);
  // The drum on the near hip: hoops, red shell with its cords, the head.
  s.rect(11.0f, 22.0f, 6.0f, 1.0f, white);
  s.rect(11.0f, 23.0f, 6.0f, 1.0f, gold);
  s.rect(11.0f, 24.0f, 6.0f, 2.0f, red);
  s.rect(12.0f, 24.0f, 1.0f, 1.0f, white);
  s.rect(14.0f, 25.0f, 1.0f, 1.0f, white);
  s.rect(16.0f, 24.0f, 1.0f, 1.0f, white);
  s.rect(11.0f, 26.0f, 6.0f, 1.0f, gold);
  // The near arm down to the drum, and the sticks: one raised, one beating.
  s.rect(16.0f, 21.0f, 2.0f, 2.0f, dark);
  s.rect(15.0f, 22.0f, 1.0f, 1.0f, skin);
  if (stepA) {
    s.stroke({15.0f, 22.5f}, {12.0f, 18.5f}, 1.0f, wood);
  } else {
    s.stroke({15.0f, 22.5f}, {11.5f, 21.5f}, 1.0f, wood);
  }
}

// A copy the Doppel calls: its dark figure again, gun hand drawn apart (the
// game lays it over the copy and turns it toward the player), with the
// afterimage of the figure it echoes a step behind.
void echo(Ctx& c) {
  Outfit ghost;
  const Rgb trail{96, 40, 140};
  ghost.suit = ghost.armour = ghost.visor = ghost.scarf = ghost.boots = ghost.glow = trail;
  ghost.gunOn = false;
  Outfit o;
  o.suit = {44, 36, 70};
  o.armour = {84, 76, 110};
  o.visor = {255, 40, 70};
  o.scarf = {110, 24, 60};
  o.boots = {24, 20, 36};
  o.glow = {220, 80, 255};
  o.gunOn = false;
  Pose p;
  p.view = Pose::View::Front;
  p.pinned = true;
  p.bob = c.frame % 2 == 0 ? 1.0f : 0.0f;
  c.s.push();
  c.s.shift(3.0f, -1.0f);
  drawFigure(c.s, ghost, p);
  c.s.pop();
  c.s.push();
  c.s.shift(-3.0f, 0.0f);
  drawFigure(c.s, o, p);
  c.s.pop();
}

// A shadow come loose from its owner: a flat dark body with pale eyes,
// creeping to the left on a tail of smoke, hands out to take hold.
void shade(Ctx& c) {
  Sketch& s = c.s;
  const Rgb dark{34, 30, 52}, edge{70, 62, 104}, eyes{210, 226, 255};
  const float drift = c.frame % 2 == 0 ? 1.0f : -1.0f;
  // The smoke it trails behind and under it.
  s.disc(48.0f, 54.0f + drift, 7.0f, 3.5f, edge);
  s.disc(54.0f, 50.0f - drift, 4.5f, 2.5f, edge);
  s.poly({{22, 30}, {40, 26}, {50, 40}, {56, 56}, {46, 52}, {40, 60}, {34, 54}, {26, 60}, {24, 50}, {16, 54}, {20, 42}},
         dark);
  // Arms reaching forward and the head bowed toward them.
  s.limb({28.0f, 32.0f}, {10.0f, 34.0f + drift}, 3.0f, 2.2f, dark);
  s.limb({32.0f, 34.0f}, {12.0f, 40.0f - drift}, 3.0f, 2.2f, scaled(dark, 0.85f));
  for (const float y : {34.0f + drift, 40.0f - drift}) {
    s.stroke({10.0f, y}, {6.0f, y - 2.0f}, 1.2f, dark);
    s.stroke({10.0f, y}, {6.0f, y + 1.5f}, 1.2f, dark);
  }
  s.ball(27.0f, 21.0f, 9.0f, 9.5f, dark);
  s.stroke({20.0f, 14.0f}, {31.0f, 12.0f}, 1.2f, edge);
  if (c.mood == Mood::Hurt) {
    eye(s, 23.0f, 20.0f, 2.4f, -1.0f, c.mood);
  } else {
    s.disc(21.0f, 20.0f, 2.4f, 1.6f, eyes);
    s.disc(27.0f, 20.0f, 2.4f, 1.6f, eyes);
  }
}

// A sack of eggs laid on the floor: a veined skin, the eggs showing through,
// tied at the neck, throbbing as they ripen.
void eggsack(Ctx& c) {
  Sketch& s = c.s;
  const Rgb skin{186, 118, 150}, vein{130, 60, 100}, egg{250, 236, 170}, slime{150, 200, 110};
  const float swell = c.frame % 2 == 0 ? 1.0f : 0.0f;
  s.disc(32.0f, 58.5f, 25.0f, 3.5f, slime);
  s.ball(32.0f, 39.0f - swell * 0.5f, 23.0f + swell, 19.0f + swell, skin);
  const Pt eggs[] = {{22, 36}, {33, 31}, {43, 38}, {27, 47}, {39, 48}, {32, 40}};
  for (const Pt& e : eggs) {
    s.ball(e.x, e.y, 5.2f, 4.6f, mixed(skin, egg, 0.55f));
    s.ball(e.x - 0.5f, e.y - 0.5f, 3.4f, 3.0f, egg);
    s.dot(e.x + 0.5f, e.y + 0.5f, 1.6f, {120, 70, 60});
  }
  s.stroke({14.0f, 30.0f}, {22.0f, 26.0f}, 1.1f, vein);
  s.stroke({48.0f, 30.0f}, {42.0f, 24.0f}, 1.1f, vein);
  s.stroke({50.0f, 44.0f}, {46.0f, 52.0f}, 1.1f, vein);
  // The neck, tied.
  s.poly({{27, 21}, {37, 21}, {35, 13}, {39, 8}, {25, 8}, {29, 13}}, scaled(skin, 0.9f));
  s.rect(27.0f, 14.0f, 10.0f, 2.4f, vein);
}

// The buddy bot: a friendly walking robot with a screen for a face.
void buddy(Ctx& c) {
  Sketch& s = c.s;
  const Rgb shell{226, 232, 238}, trim{40, 168, 180}, screen{28, 38, 60}, light{120, 255, 240};
  const bool walk = c.mood == Mood::Move;
  const float step = c.frame % 2 == 0 ? 1.0f : -1.0f;
  const float bob = walk ? (c.frame % 2 == 0 ? 1.5f : 0.0f) : 0.0f;
  if (c.view == View::Side) {
    s.limb({34.0f, 46.0f}, {34.0f - (walk ? 5.0f * step : 0.0f), 57.0f}, 2.6f, 2.4f, scaled(trim, 0.8f));
    s.ball(33.0f - (walk ? 5.0f * step : 0.0f), 59.0f, 4.5f, 2.2f, scaled(screen, 1.4f));
    s.ball(32.0f, 40.0f - bob, 11.0f, 10.0f, shell);
    s.limb({30.0f, 38.0f - bob}, {22.0f, 44.0f - bob}, 2.2f, 2.0f, trim);
    s.limb({30.0f, 46.0f}, {30.0f + (walk ? 5.0f * step : 0.0f), 57.0f}, 2.6f, 2.4f, trim);
    s.ball(29.0f + (walk ? 5.0f * step : 0.0f), 59.0f, 4.5f, 2.2f, scaled(screen, 1.6f));
    s.slab({{18, 14}, {42, 14}, {42, 31}, {18, 31}}, shell);
    s.slab({{18, 17}, {27, 17}, {27, 28}, {18, 28}}, screen);
    s.disc(21.5f, 22.0f, 1.8f, 2.4f, light);
    s.stroke({36.0f, 14.0f}, {38.0f, 7.0f}, 1.2f, trim);
    s.ball(38.0f, 6.0f, 2.4f, 2.4f, light);
    return;
  }
  for (const float side : {-1.0f, 1.0f}) {
    const float lift = walk && side * step > 0.0f ? 2.5f : 0.0f;
    s.limb({32.0f + side * 6.0f, 46.0f}, {32.0f + side * 7.0f, 56.0f - lift}, 2.6f, 2.4f, trim);
    s.ball(32.0f + side * 7.0f, 58.5f - lift, 4.5f, 2.4f, scaled(screen, 1.5f));
  }
  for (const float side : {-1.0f, 1.0f}) {
    s.limb({32.0f + side * 10.0f, 36.0f - bob}, {32.0f + side * 15.0f, 45.0f - bob}, 2.2f, 2.0f, trim);
  }
  s.ball(32.0f, 40.0f - bob, 12.0f, 10.0f, shell);
  s.slab({{17, 13}, {47, 13}, {47, 32}, {17, 32}}, shell);
  s.stroke({32.0f, 13.0f}, {32.0f, 6.0f}, 1.2f, trim);
  s.ball(32.0f, 5.0f, 2.4f, 2.4f, light);
  if (c.view == View::Front) {
    s.slab({{20, 16}, {44, 16}, {44, 29}, {20, 29}}, screen);
    if (c.mood == Mood::Hurt) {
      eye(s, 27.0f, 22.0f, 2.4f, 0.0f, c.mood);
      eye(s, 37.0f, 22.0f, 2.4f, 0.0f, c.mood);
    } else {
      s.disc(27.0f, 21.5f, 2.0f, 2.6f, light);
      s.disc(37.0f, 21.5f, 2.0f, 2.6f, light);
      s.stroke({28.0f, 26.0f}, {32.0f, 27.5f}, 1.1f, light);
      s.stroke({32.0f, 27.5f}, {36.0f, 26.0f}, 1.1f, light);
    }
    s.disc(32.0f, 41.0f - bob, 3.0f, 3.0f, trim);
  } else {
    s.rect(24.0f, 18.0f, 16.0f, 2.0f, scaled(shell, 0.8f));
    s.rect(24.0f, 23.0f, 16.0f, 2.0f, scaled(shell, 0.8f));
  }
}

// --- the parts of the gatekeepers, the hoverer and the grabber (96 x 96) ----------

void gun(Ctx& c) {
  Sketch& s = c.s;
  const Rgb metal{100, 106, 122};
  s.slab({{38, 40}, {54, 40}, {56, 48}, {36, 48}}, scaled(metal, 0.8f));
  s.limb({40.0f, 32.0f}, {8.0f, 32.0f}, 3.6f, 3.0f, metal);
  s.ring(8.0f, 32.0f, 4.0f, 2.0f, scaled(metal, 0.7f));
  s.disc(7.0f, 32.0f, 1.6f, 2.2f, kInk);
  s.ball(44.0f, 32.0f, 9.0f, 9.0f, scaled(metal, 1.15f));
  s.dot(44.0f, 32.0f, 3.0f, c.frame % 2 == 0 ? Rgb{255, 200, 80} : Rgb{255, 120, 60});
}

void heavygun(Ctx& c) {
  Sketch& s = c.s;
  const Rgb metal{86, 90, 104};
  floorShadow(s, 42.0f, 46.0f, 15.0f);
  for (const float y : {27.0f, 37.0f}) {
    s.limb({36.0f, y}, {4.0f, y}, 4.0f, 3.4f, metal);
    s.ring(4.0f, y, 4.6f, 2.2f, scaled(metal, 0.7f));
  }
  s.slab({{30, 18}, {56, 18}, {60, 46}, {26, 46}}, scaled(metal, 1.2f));
  s.rect(34.0f, 24.0f, 18.0f, 3.0f, scaled(metal, 0.8f));
  for (const float x : {34.0f, 44.0f, 54.0f}) s.dot(x, 42.0f, 1.8f, {200, 200, 210});
}

void gatling(Ctx& c) {
  // Small: the plane carries four of them close round its body.
  Sketch& s = c.s;
  const Rgb metal{110, 110, 120};
  s.stretch(0.75f, 0.75f, 32.0f, 32.0f);
  floorShadow(s, 34.0f, 42.0f, 15.0f);
  const float turn = c.frame % 2 == 0 ? 0.0f : 1.5f;
  for (int i = 0; i < 4; ++i) {
    const float y = 26.0f + static_cast<float>(i) * 4.0f + turn * (i % 2 == 0 ? 1.0f : -1.0f) * 0.5f;
    s.limb({34.0f, y}, {6.0f, y}, 1.6f, 1.4f, scaled(metal, i % 2 == 0 ? 1.0f : 0.8f));
  }
  s.ring(10.0f, 32.0f, 7.0f, 5.4f, scaled(metal, 0.7f));
  s.ball(42.0f, 32.0f, 10.0f, 9.0f, {120, 96, 60});  // the ammunition drum
  s.stroke({33.0f, 37.0f}, {40.0f, 40.0f}, 2.0f, {200, 170, 60});  // the belt into the breech
}

void launcher(Ctx& c) {
  Sketch& s = c.s;
  const Rgb box{96, 110, 70};
  floorShadow(s, 35.0f, 54.0f, 10.0f);
  s.slab({{14, 18}, {56, 18}, {56, 46}, {14, 46}}, box);
  // Two rows of three rockets, their red heads out of the box's front.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float x = 10.0f + static_cast<float>(col) * 2.0f;
      const float y = 22.0f + static_cast<float>(row) * 12.0f + static_cast<float>(col) * 4.0f - 4.0f;
      s.limb({x + 10.0f, y}, {x, y}, 1.8f, 1.8f, {220, 220, 220});
      s.ball(x - 1.0f, y, 2.2f, 1.8f, {220, 50, 50});
    }
  }
  s.rect(18.0f, 40.0f, 34.0f, 2.0f, scaled(box, 0.7f));
  s.slab({{28, 46}, {42, 46}, {44, 54}, {26, 54}}, scaled(box, 0.8f));
}

void turret(Ctx& c) {
  Sketch& s = c.s;
  const Rgb olive{120, 132, 78};
  floorShadow(s, 34.0f, 46.5f, 16.0f);
  s.limb({26.0f, 32.0f}, {4.0f, 30.0f}, 2.6f, 2.2f, scaled(olive, 0.8f));
  s.slab({{18, 40}, {50, 40}, {54, 46}, {14, 46}}, scaled(olive, 0.85f));
  s.ball(34.0f, 36.0f, 16.0f, 10.0f, olive);
  s.ball(38.0f, 27.0f, 5.0f, 2.4f, scaled(olive, 0.8f));
  s.rect(26.0f, 34.0f, 14.0f, 2.0f, c.frame % 2 == 0 ? Rgb{140, 255, 140} : Rgb{90, 200, 90});
}

void wheel(Ctx& c) {
  Sketch& s = c.s;
  const float turn = c.phase * 2.0f * kPi;
  floorShadow(s, 32.0f, 54.0f, 12.0f);
  s.ball(32.0f, 32.0f, 22.0f, 22.0f, {44, 44, 50});
  s.ball(32.0f, 32.0f, 14.0f, 14.0f, {150, 150, 160});
  for (int i = 0; i < 5; ++i) {
    const float a = turn + static_cast<float>(i) * 2.0f * kPi / 5.0f;
    s.stroke({32.0f, 32.0f}, {32.0f + std::cos(a) * 13.0f, 32.0f + std::sin(a) * 13.0f}, 2.0f, {90, 90, 100});
  }
  s.ball(32.0f, 32.0f, 4.0f, 4.0f, {200, 200, 60});
  for (int i = 0; i < 12; ++i) {
    const float a = turn + static_cast<float>(i) * 2.0f * kPi / 12.0f;
    s.dot(32.0f + std::cos(a) * 19.0f, 32.0f + std::sin(a) * 19.0f, 2.2f, {70, 70, 76});
  }
}

void hull(Ctx& c) {
  Sketch& s = c.s;
  const Rgb olive{104, 118, 66};
  floorShadow(s, 32.0f, 44.0f, 20.0f);
  s.slab({{8, 20}, {56, 20}, {60, 44}, {4, 44}}, olive);
  s.rect(8.0f, 30.0f, 48.0f, 2.0f, scaled(olive, 0.7f));
  for (int i = 0; i < 6; ++i) {
    s.dot(10.0f + static_cast<float>(i) * 9.0f, 24.0f, 1.8f, {190, 190, 170});
    s.dot(10.0f + static_cast<float>(i) * 9.0f, 40.0f, 1.8f, {190, 190, 170});
  }
  s.disc(32.0f, 36.0f, 3.0f, 3.0f, c.frame % 2 == 0 ? Rgb{255, 210, 60} : Rgb{230, 160, 40});
}

void bridge(Ctx& c) {
  Sketch& s = c.s;
  const Rgb steel{150, 158, 176};
  floorShadow(s, 34.0f, 50.0f, 16.0f);
  s.stroke({36.0f, 4.0f}, {36.0f, 20.0f}, 1.4f, {90, 90, 100});  // mast
  s.stroke({30.0f, 9.0f}, {42.0f, 9.0f}, 1.2f, {90, 90, 100});
  s.dot(36.0f, 4.0f, 2.0f, c.frame % 2 == 0 ? Rgb{255, 60, 60} : Rgb{140, 40, 40});
  s.slab({{18, 20}, {50, 20}, {54, 50}, {14, 50}}, steel);
  s.slab({{22, 14}, {46, 14}, {48, 22}, {20, 22}}, scaled(steel, 1.1f));
  for (int i = 0; i < 4; ++i) s.rect(20.0f + static_cast<float>(i) * 7.5f, 27.0f, 5.0f, 4.0f, {120, 200, 255});
  for (int i = 0; i < 4; ++i) s.rect(20.0f + static_cast<float>(i) * 7.5f, 37.0f, 5.0f, 4.0f, {120, 200, 255});
}

void engine(Ctx& c) {
  Sketch& s = c.s;
  const Rgb metal{130, 120, 110};
  // Small: the plane carries six of them in two close rows.
  s.stretch(0.8f, 0.8f, 32.0f, 32.0f);
  floorShadow(s, 32.0f, 42.0f, 15.0f);
  const float f = c.frame % 2 == 0 ? 6.0f : 4.0f;
  s.poly({{50, 26}, {50 + f, 32}, {50, 38}}, {255, 170, 60});
  s.poly({{50, 29}, {50 + f * 0.6f, 32}, {50, 35}}, {255, 240, 170});
  s.slab({{14, 24}, {48, 22}, {52, 32}, {48, 42}, {14, 40}}, metal);
  for (const float x : {22.0f, 30.0f, 38.0f}) s.stroke({x, 23.0f}, {x, 41.0f}, 1.2f, scaled(metal, 0.7f));
  // The propeller at the front turns, within the pod's height.
  const float blade = c.frame % 2 == 0 ? 8.0f : 4.0f;
  s.ball(11.0f, 32.0f, 2.4f, blade, {200, 200, 210});
  s.ball(11.0f, 32.0f, 3.0f, 3.0f, {90, 90, 100});
}

void nose(Ctx& c) {
  Sketch& s = c.s;
  const Rgb silver{180, 190, 208};
  floorShadow(s, 34.0f, 44.0f, 18.0f);
  s.poly({{4, 32}, {30, 20}, {58, 22}, {58, 42}, {30, 44}}, silver);
  s.ball(34.0f, 26.0f, 9.0f, 5.0f, {140, 210, 255});
  s.stroke({6.0f, 32.0f}, {58.0f, 32.0f}, 1.2f, {60, 90, 170});
  s.disc(5.0f, 32.0f, 2.0f, 2.0f, c.frame % 2 == 0 ? Rgb{255, 60, 60} : Rgb{160, 40, 40});
}

// The grabber's hand, reaching down: open (key 0) or closing (key 1).
void hand(Ctx& c) {
  Sketch& s = c.s;
  const Rgb skin = {190, 120, 130}, nail{250, 236, 220};
  const bool grab = c.key == 1;
  // Low in the frame: the hit rectangle round the drawn hand ends where the
  // hand has always stood (a grab takes a player who stands still), and the
  // wrist still meets the arm 35 pixels above the middle.
  s.shift(0.0f, 6.0f);
  s.limb({32.0f, 4.0f}, {32.0f, 18.0f}, 7.0f, 8.0f, scaled(skin, 0.8f));  // the wrist
  s.ball(32.0f, 26.0f, 13.0f, 11.0f, skin);                            // the palm
  for (int i = 0; i < 4; ++i) {
    const float x = 22.0f + static_cast<float>(i) * 6.6f;
    const float spread = (static_cast<float>(i) - 1.5f) * (grab ? 0.8f : 3.0f);
    const Pt knuckle{x, 33.0f};
    const Pt tip = grab ? Pt{x + spread + (i < 2 ? 4.0f : -4.0f), 44.0f} : Pt{x + spread, 54.0f - std::fabs(spread)};
    const Pt mid{(knuckle.x + tip.x) / 2.0f + (grab ? (i < 2 ? -2.0f : 2.0f) : 0.0f), (knuckle.y + tip.y) / 2.0f + (grab ? 3.0f : 0.0f)};
    s.limb(knuckle, mid, 3.0f, 2.7f, skin);
    s.limb(mid, tip, 2.7f, 2.3f, skin);
    s.ball(tip.x, tip.y + 1.0f, 1.8f, 1.4f, nail);
  }
  const Pt thumbTip = grab ? Pt{36.0f, 40.0f} : Pt{52.0f, 36.0f};
  s.limb({42.0f, 24.0f}, thumbTip, 3.4f, 2.6f, skin);
  s.ball(thumbTip.x, thumbTip.y, 1.8f, 1.6f, nail);
}

// One segment of the grabber's arms, drawn level: the game turns it along
// the arm and takes the joints to stand the picture's width less 32 pixels
// apart (64 of 96), about the middle.
void armseg(Ctx& c) {
  Sketch& s = c.s;
  const Rgb skin = {160, 86, 104};
  s.limb({11.0f, 32.0f}, {53.0f, 32.0f}, 6.0f, 5.0f, skin);
  s.ball(32.0f, 30.0f, 13.0f, 4.5f, scaled(skin, 1.12f));  // the muscle
  s.ball(11.0f, 32.0f, 6.5f, 6.5f, scaled(skin, 0.85f));
  s.ball(53.0f, 32.0f, 5.5f, 5.5f, scaled(skin, 0.85f));
  for (const float x : {24.0f, 38.0f}) s.stroke({x, 35.0f}, {x + 3.0f, 36.5f}, 0.8f, scaled(skin, 0.6f));
}

// The grabber's corner pillar: two columns under a lintel, chains with
// cuffs hanging into the middle, where the game hangs a slammed player; the
// boss draws it after a player held at the back, so the middle stays four
// fifths open. The chains, their cuffs, the ankle rings and the columns'
// inner edges still fall in the middle of the picture, which is all the
// staff roll shows of it.
void shackles(Ctx& c) {
  Sketch& s = c.s;
  const Rgb stone{150, 140, 128};
  const Rgb iron{90, 90, 100};
  s.slab({{8, 54}, {56, 54}, {58, 61}, {6, 61}}, scaled(stone, 0.8f));
  for (const float x : {10.75f, 53.25f}) {
    s.slab({{x - 5.5f, 10}, {x + 5.5f, 10}, {x + 5.5f, 54}, {x - 5.5f, 54}}, stone);
    for (const float y : {22.0f, 34.0f, 46.0f}) s.stroke({x - 5.5f, y}, {x + 5.5f, y}, 1.2f, scaled(stone, 0.6f));
    // An iron band with a ring for the ankles.
    s.rect(x - 5.5f, 40.0f, 11.0f, 2.0f, iron);
    const float inner = x < 32.0f ? x + 5.5f : x - 5.5f;
    s.ring(inner, 43.0f, 2.4f, 1.3f, iron);
  }
  s.slab({{6, 3}, {58, 3}, {56, 11}, {8, 11}}, scaled(stone, 1.1f));
  const bool lit = c.frame % 2 == 0;
  const Rgb glow = lit ? Rgb{255, 240, 140} : Rgb{255, 150, 60};
  s.rect(26.0f, 5.0f, 4.0f, 3.0f, glow);
  s.rect(34.0f, 5.0f, 4.0f, 3.0f, glow);
  for (const float x : {24.5f, 39.5f}) {
    for (int i = 0; i < 4; ++i) s.ring(x, 13.0f + static_cast<float>(i) * 3.0f, 1.5f, 0.8f, iron);
    s.ring(x, 26.0f, 2.8f, 1.5f, iron);  // the cuff
  }
}

struct Plan {
  const char* name;
  void (*draw)(Ctx&);
  Rgb colour;
};

constexpr Plan kPlans[] = {
    {"grunt", grunt, {214, 214, 222}},    {"trooper", trooper, {120, 132, 84}},  {"king", king, {120, 60, 170}},
    {"bat", bat, {150, 90, 200}},         {"cannon", cannon, {110, 150, 100}},   {"hopper", hopper, {240, 226, 232}},
    {"spider", spider, {70, 80, 110}},    {"watcher", watcher, {200, 110, 150}}, {"beast", beast, {170, 110, 70}},
    {"wisp", wisp, {90, 170, 255}},       {"pillar", pillar, {150, 140, 128}},   {"orbiter", orbiter, {110, 120, 150}},
    {"priestess", priestess, {240, 240, 250}}, {"grabber", grabber, {140, 70, 90}}, {"leaper", leaper, {90, 170, 90}},
    {"roller", roller, {120, 60, 170}},   {"slotking", slotking, {210, 170, 60}}, {"marchking", marchking, {50, 120, 70}},
    {"ship", ship, {120, 130, 150}},      {"tank", tank, {110, 124, 70}},        {"plane", plane, {176, 186, 204}},
    {"hoverer", hoverer, {150, 150, 160}}, {"doppel", doppel, {44, 36, 70}},     {"gun", gun, {100, 106, 122}},
    {"heavygun", heavygun, {86, 90, 104}}, {"gatling", gatling, {110, 110, 120}}, {"launcher", launcher, {96, 110, 70}},
    {"turret", turret, {120, 132, 78}},   {"wheel", wheel, {44, 44, 50}},        {"hull", hull, {104, 118, 66}},
    {"bridge", bridge, {150, 158, 176}},  {"engine", engine, {130, 120, 110}},   {"nose", nose, {180, 190, 208}},
    {"hand", hand, {190, 120, 130}},      {"armseg", armseg, {160, 86, 104}},   {"shackles", shackles, {150, 140, 128}},
    {"marcher", marcher, {50, 120, 70}},  {"echo", echo, {44, 36, 70}},         {"shade", shade, {34, 30, 52}},
    {"eggsack", eggsack, {186, 118, 150}}, {"buddy", buddy, {226, 232, 238}},
};

const Plan* planOf(const std::string& name) {
  for (const Plan& p : kPlans) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// --- parts laid over or under a body -----------------------------------------------

void partRing(Sketch& s, Rgb col) {
  // A ring of four guns: it turns with the body's spin.
  s.ring(32.0f, 32.0f, 15.0f, 11.0f, col);
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * kPi / 2.0f;
    const Pt from{32.0f + std::cos(a) * 13.0f, 32.0f + std::sin(a) * 13.0f};
    const Pt to{32.0f + std::cos(a) * 24.0f, 32.0f + std::sin(a) * 24.0f};
    s.limb(from, to, 3.2f, 2.6f, scaled(col, 0.85f));
    s.disc(to.x, to.y, 1.5f, 1.5f, kInk);
  }
}

void partTurret(Sketch& s, Rgb col) {
  // Drawn pointing down: the game turns it toward the player.
  s.limb({32.0f, 32.0f}, {32.0f, 56.0f}, 4.0f, 3.2f, {90, 94, 108});
  s.disc(32.0f, 56.0f, 2.2f, 1.4f, kInk);
  s.ball(32.0f, 32.0f, 9.0f, 9.0f, col);
  s.dot(32.0f, 32.0f, 3.0f, {255, 200, 80});
}

void partBlaster(Sketch& s) {
  // The Doppel's gun in a dark fist, drawn pointing down: the game turns it
  // toward the player over the copy's middle.
  s.limb({32.0f, 34.0f}, {32.0f, 53.0f}, 3.0f, 2.4f, {70, 64, 90});
  s.ball(32.0f, 54.0f, 2.2f, 2.2f, {220, 80, 255});
  s.ball(32.0f, 32.0f, 5.0f, 5.0f, {24, 20, 36});
  s.dot(30.5f, 30.5f, 1.6f, {84, 76, 110});
}

void partCart(Sketch& s, bool vertical) {
  const Rgb frame{96, 96, 110}, wheel{40, 40, 50};
  if (vertical) {
    s.slab({{24, 42}, {40, 42}, {40, 62}, {24, 62}}, frame);
    for (const float y : {45.0f, 59.0f}) {
      s.ball(21.0f, y, 3.0f, 3.0f, wheel);
      s.ball(43.0f, y, 3.0f, 3.0f, wheel);
    }
  } else {
    s.slab({{12, 50}, {52, 50}, {50, 58}, {14, 58}}, frame);
    for (const float x : {18.0f, 46.0f}) {
      s.ball(x, 59.0f, 4.0f, 4.0f, wheel);
      s.dot(x, 59.0f, 1.5f, {160, 160, 170});
    }
  }
}

void partFlame(Sketch& s, Rgb col, int frame) {
  const float flick = frame % 2 == 0 ? 2.0f : -2.0f;
  for (int i = 0; i < 3; ++i) {
    const float x = 22.0f + static_cast<float>(i) * 10.0f;
    const float h = 14.0f + static_cast<float>((i + frame) % 3) * 4.0f;
    s.poly({{x - 4.0f, 24.0f}, {x + flick, 24.0f - h}, {x + 4.0f, 24.0f}}, mixed(col, kWhite, 0.3f));
  }
}

void partGlow(Sketch& s, Rgb col, int key, int frame) {
  // Bright shapes for additive laying: a halo and points of light that
  // differ from key to key.
  const float r = 10.0f + static_cast<float>(key % 5) * 3.0f + (frame % 2 == 0 ? 2.0f : 0.0f);
  s.ring(32.0f, 36.0f, r + 2.0f, r, col);
  const int points = 3 + key % 4;
  for (int i = 0; i < points; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(points) * 2.0f * kPi + static_cast<float>(key) * 0.4f;
    s.disc(32.0f + std::cos(a) * r, 36.0f + std::sin(a) * r, 2.6f, 2.6f, mixed(col, kWhite, 0.5f));
  }
  s.disc(26.0f, 38.0f, 2.0f, 2.0f, col);
  s.disc(38.0f, 38.0f, 2.0f, 2.0f, col);
}

}  // namespace

void paintCreature(Canvas& canvas, const PictureRequest& r) {
  Sketch s(canvas, r.key);
  s.fit(64.0f);
  const std::string word = paramOr(r, 0, "");
  if (word == "part") {
    const std::string kind = paramOr(r, 1, "ring");
    const Rgb col = namedColor(paramOr(r, 2, ""), {150, 156, 170});
    if (kind == "turret") {
      partTurret(s, col);
    } else if (kind == "blaster") {
      partBlaster(s);
    } else if (kind == "cart") {
      partCart(s, paramOr(r, 2, "") == "vertical");
    } else if (kind == "flame") {
      partFlame(s, namedColor(paramOr(r, 2, ""), {120, 200, 255}), r.frame);
    } else if (kind == "glow") {
      partGlow(s, namedColor(paramOr(r, 2, ""), {255, 120, 90}), r.keyIndex < 0 ? 0 : r.keyIndex, r.frame);
      return;  // laid additively: no dark rim
    } else {
      partRing(s, col);
    }
    s.outline();
    return;
  }
  const Plan* plan = planOf(word);
  if (plan == nullptr) plan = &kPlans[r.hash % (sizeof(kPlans) / sizeof(kPlans[0]))];
  const Rgb body = namedColor(paramOr(r, 1, ""), plan->colour);
  const bool poses = paramOr(r, 2, "") == "poses";
  const int key = std::max(0, r.keyIndex);
  Ctx c{s, View::Front, Mood::Idle, 0.0f, 1, body, 0};
  c.phase = loopPhase(r);
  c.frame = r.frame;
  c.key = key;
  int dir = 0;  // 0 down, 1 left, 2 up, 3 right
  if (poses) {
    static const Mood kPoses[] = {Mood::Idle, Mood::Hurt, Mood::Attack, Mood::Charge, Mood::Swing};
    c.mood = kPoses[key % 5];
  } else if (key < 16) {
    static const Mood kRows[] = {Mood::Idle, Mood::Move, Mood::Attack, Mood::Charge};
    c.mood = kRows[key / 4];
    dir = key % 4;
  } else {
    static const Mood kExtra[] = {Mood::Hold, Mood::Hurt, Mood::Attack, Mood::Swing};
    c.mood = kExtra[(key - 16) % 4];
    dir = key == 16 ? 0 : 1;
  }
  c.view = dir == 0 ? View::Front : (dir == 2 ? View::Back : View::Side);
  // The doppel reads its keys as the player's, not as the views and moods.
  const bool ownKeys = plan->draw == doppel;
  if (dir == 3 && !ownKeys) s.mirror(32.0f);
  if (c.mood == Mood::Hurt && !poses && !ownKeys) s.turn(-12.0f, 32.0f, 60.0f);
  plan->draw(c);
  s.outline();
}

}  // namespace assetgen
