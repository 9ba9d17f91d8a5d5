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
  if (dir == 3) s.mirror(32.0f);
  if (c.mood == Mood::Hurt && !poses) s.turn(-12.0f, 32.0f, 60.0f);
  plan->draw(c);
  s.outline();
}

}  // namespace assetgen
