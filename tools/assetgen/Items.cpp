// Pick-ups: hearts heal, canisters refill the gauges, power-ups sit in a
// glass bubble, score items are treasure. Each kind has its own outline so
// a player tells them apart at a glance; the second frame lifts the item a
// little and lets a glint flash on it.
#include <algorithm>
#include <cmath>
#include <string>

#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgb kGlint{255, 255, 240};
const Rgb kGold{246, 200, 60};

// Makes 2 * points vertices alternating between the outer and inner radius, starting straight up
// at -90 degrees; five points give ten vertices.
std::vector<Pt> starShape(float cx, float cy, float outer, float inner, int points) {
  std::vector<Pt> out;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (static_cast<float>(i) / static_cast<float>(points * 2) * 360.0f - 90.0f) * kPi / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return out;
}

// Two round lobes above a triangle whose tip is at y + 0.95 size, with a glint on the left lobe.
void heart(Sketch& s, float x, float y, float size, Rgb c) {
  s.ball(x - size * 0.45f, y - size * 0.2f, size * 0.55f, size * 0.55f, c);
  s.ball(x + size * 0.45f, y - size * 0.2f, size * 0.55f, size * 0.55f, c);
  s.poly({{x - size * 0.98f, y - size * 0.05f}, {x + size * 0.98f, y - size * 0.05f}, {x, y + size * 0.95f}}, c);
  s.dot(x - size * 0.55f, y - size * 0.4f, size * 0.22f, kGlint);
}

void bubble(Sketch& s, float x, float y, float r, Rgb c) {
  // Three discs from dark to light give the rim and body of the glass.
  s.disc(x, y, r, r, mixed(c, {30, 30, 50}, 0.3f));
  s.disc(x, y, r - 1.2f, r - 1.2f, mixed(c, {255, 255, 255}, 0.55f));
  s.disc(x, y, r - 2.4f, r - 2.4f, mixed(c, {255, 255, 255}, 0.78f));
  // The glass's reflection.
  s.ball(x - r * 0.45f, y - r * 0.5f, r * 0.22f, r * 0.14f, kGlint, -35.0f);
}

// Seven vertices: tip at y - size, head edges at y, shaft down to y + size.
void arrowUp(Sketch& s, float x, float y, float size, Rgb c) {
  s.poly({{x, y - size}, {x + size * 0.8f, y}, {x + size * 0.3f, y}, {x + size * 0.3f, y + size},
          {x - size * 0.3f, y + size}, {x - size * 0.3f, y}, {x - size * 0.8f, y}},
         c);
}

void drawItem(Sketch& s, const std::string& kind, Rgb c, float x, float y, int frame) {
  // Only the coin uses this: on even frames it is 0.55 as wide, on odd frames full width.
  const float spin = frame % 2 == 0 ? 0.55f : 1.0f;  // a coin seen turning
  if (kind == "heart") {
    heart(s, x, y, 8.0f, c);
  } else if (kind == "bigheart") {
    heart(s, x, y, 10.0f, c);
    s.rect(x - 1.2f, y - 5.0f, 2.4f, 8.0f, kGlint);
    s.rect(x - 4.0f, y - 2.2f, 8.0f, 2.4f, kGlint);
  } else if (kind == "canister") {
    s.limb({x, y - 5.0f}, {x, y + 6.0f}, 6.0f, 6.0f, {200, 204, 214});
    s.rect(x - 5.5f, y - 3.0f, 11.0f, 7.0f, c);
    s.poly({{x + 1.0f, y - 3.0f}, {x - 2.5f, y + 1.0f}, {x, y + 1.0f}, {x - 1.0f, y + 4.0f}, {x + 2.5f, y},
            {x, y}},
           kGlint);
    s.rect(x - 2.5f, y - 13.0f, 5.0f, 2.5f, {150, 152, 164});
  } else if (kind == "power" || kind == "speed" || kind == "triple" || kind == "bit" || kind == "rocket") {
    // The five power-up kinds share the bubble and draw their symbol in a darker shade of the
    // colour; rocket is the last branch.
    bubble(s, x, y, 11.0f, c);
    const Rgb ink = scaled(c, 0.75f);
    if (kind == "power") {
      arrowUp(s, x, y, 6.0f, ink);
    } else if (kind == "speed") {
      s.poly({{x + 2.0f, y - 8.0f}, {x - 5.0f, y + 1.0f}, {x - 0.5f, y + 1.0f}, {x - 2.0f, y + 8.0f}, {x + 5.0f, y - 1.5f},
              {x + 0.5f, y - 1.5f}},
             ink);
    } else if (kind == "triple") {
      for (int i = -1; i <= 1; ++i) {
        s.push();
        // The three arrows turn -30, 0 and +30 degrees about a point below the middle; push and
        // pop undo each turn before the next one.
        s.turn(static_cast<float>(i) * 30.0f, x, y + 6.0f);
        arrowUp(s, x, y - 1.0f, 3.6f, ink);
        s.pop();
      }
    } else if (kind == "bit") {
      s.ball(x, y, 2.5f, 2.5f, ink);
      s.ring(x, y, 6.5f, 5.8f, ink);
      s.ball(x - 6.0f, y - 2.5f, 2.4f, 2.4f, ink);
      s.ball(x + 6.0f, y + 2.5f, 2.4f, 2.4f, ink);
    } else {
      s.limb({x, y - 6.0f}, {x, y + 3.0f}, 2.6f, 2.6f, ink);
      s.poly({{x - 2.6f, y - 6.0f}, {x, y - 10.0f}, {x + 2.6f, y - 6.0f}}, ink);
      s.poly({{x - 2.6f, y + 1.0f}, {x - 5.0f, y + 5.0f}, {x - 2.6f, y + 4.0f}}, ink);
      s.poly({{x + 2.6f, y + 1.0f}, {x + 5.0f, y + 5.0f}, {x + 2.6f, y + 4.0f}}, ink);
      s.poly({{x - 1.8f, y + 5.5f}, {x, y + 9.0f}, {x + 1.8f, y + 5.5f}}, {255, 160, 60});
    }
  } else if (kind == "airstrike") {
    // A badge with a plane diving.
    s.slab({{x - 10.0f, y - 10.0f}, {x + 10.0f, y - 10.0f}, {x + 10.0f, y + 3.0f}, {x, y + 11.0f}, {x - 10.0f, y + 3.0f}}, c);
    const Rgb plane{236, 238, 244};
    s.limb({x, y - 7.0f}, {x, y + 5.0f}, 1.8f, 1.4f, plane);
    s.poly({{x - 8.0f, y - 1.0f}, {x + 8.0f, y - 1.0f}, {x, y - 4.0f}}, plane);
    s.poly({{x - 3.5f, y + 4.5f}, {x + 3.5f, y + 4.5f}, {x, y + 2.5f}}, plane);
  } else if (kind == "sentry") {
    s.slab({{x - 8.0f, y + 3.0f}, {x + 8.0f, y + 3.0f}, {x + 10.0f, y + 9.0f}, {x - 10.0f, y + 9.0f}}, {120, 124, 140});
    s.limb({x, y - 2.0f}, {x - 10.0f, y - 6.0f}, 2.2f, 1.8f, {90, 94, 108});
    s.ball(x, y, 7.0f, 6.0f, c);
    s.dot(x + 2.0f, y - 1.5f, 2.0f, {120, 255, 160});
  } else if (kind == "bonus") {
    s.poly(starShape(x, y, 12.0f, 5.5f, 5), kGold);
    s.poly(starShape(x, y, 7.0f, 3.2f, 5), mixed(kGold, kGlint, 0.6f));
  } else if (kind == "gem") {
    s.poly({{x - 7.0f, y - 3.0f}, {x - 3.5f, y - 7.0f}, {x + 3.5f, y - 7.0f}, {x + 7.0f, y - 3.0f}, {x, y + 8.0f}}, c);
    s.poly({{x - 3.5f, y - 3.0f}, {x - 1.5f, y - 7.0f}, {x + 1.5f, y - 7.0f}, {x + 3.5f, y - 3.0f}}, mixed(c, kGlint, 0.5f));
    s.poly({{x - 7.0f, y - 3.0f}, {x + 7.0f, y - 3.0f}, {x, y + 8.0f}, {x - 1.0f, y - 3.0f}}, scaled(c, 0.8f));
    s.poly({{x - 7.0f, y - 3.0f}, {x - 1.0f, y - 3.0f}, {x, y + 8.0f}}, scaled(c, 1.15f));
  } else if (kind == "coin") {
    s.ball(x, y, 8.0f * spin, 8.0f, c);
    s.ring(x, y, 6.0f * spin, 4.8f * spin, scaled(c, 0.75f));
    // The star shows only when the coin faces the viewer at full width.
    if (spin > 0.9f) s.poly(starShape(x, y, 3.5f, 1.6f, 5), scaled(c, 0.8f));
  } else if (kind == "pearl") {
    s.ball(x, y, 7.0f, 7.0f, c);
    s.dot(x - 2.5f, y - 2.5f, 2.5f, kGlint);
  } else if (kind == "fruit") {
    s.stroke({x - 3.0f, y + 1.0f}, {x + 1.0f, y - 9.0f}, 1.2f, {90, 140, 60});
    s.stroke({x + 4.0f, y + 2.0f}, {x + 1.0f, y - 9.0f}, 1.2f, {90, 140, 60});
    s.ball(x + 3.0f, y - 9.0f, 3.0f, 1.5f, {100, 180, 80}, 20.0f);
    s.ball(x - 3.5f, y + 4.0f, 4.5f, 4.5f, c);
    s.ball(x + 4.5f, y + 5.0f, 4.5f, 4.5f, c);
  } else if (kind == "crown") {
    s.poly({{x - 9.0f, y + 6.0f}, {x - 10.0f, y - 6.0f}, {x - 5.0f, y - 1.0f}, {x, y - 9.0f}, {x + 5.0f, y - 1.0f},
            {x + 10.0f, y - 6.0f}, {x + 9.0f, y + 6.0f}},
           c);
    s.rect(x - 9.0f, y + 3.0f, 18.0f, 3.0f, scaled(c, 0.8f));
    s.dot(x, y + 4.5f, 2.4f, {220, 50, 70});
    s.dot(x, y - 9.0f, 2.2f, kGlint);
  } else if (kind == "cup") {
    s.poly({{x - 8.0f, y - 8.0f}, {x + 8.0f, y - 8.0f}, {x + 5.0f, y + 1.0f}, {x - 5.0f, y + 1.0f}}, c);
    s.ring(x - 8.0f, y - 4.0f, 3.5f, 2.2f, c);
    s.ring(x + 8.0f, y - 4.0f, 3.5f, 2.2f, c);
    s.rect(x - 1.5f, y + 1.0f, 3.0f, 5.0f, scaled(c, 0.8f));
    s.rect(x - 5.0f, y + 6.0f, 10.0f, 3.0f, c);
    s.stroke({x - 5.0f, y - 6.0f}, {x - 3.5f, y - 1.0f}, 1.2f, kGlint);
  } else if (kind == "bell") {
    s.poly({{x - 2.0f, y - 9.0f}, {x + 2.0f, y - 9.0f}, {x + 6.0f, y - 2.0f}, {x + 9.0f, y + 5.0f}, {x - 9.0f, y + 5.0f},
            {x - 6.0f, y - 2.0f}},
           c);
    s.ball(x, y + 7.0f, 2.5f, 2.5f, scaled(c, 0.7f));
    s.stroke({x - 4.0f, y - 3.0f}, {x - 5.5f, y + 3.0f}, 1.2f, kGlint);
  } else if (kind == "clover") {
    for (int i = 0; i < 4; ++i) {
      const float a = (static_cast<float>(i) * 90.0f + 45.0f) * kPi / 180.0f;
      s.ball(x + std::cos(a) * 4.5f, y + std::sin(a) * 4.5f - 1.0f, 4.2f, 4.2f, c);
    }
    s.stroke({x, y + 2.0f}, {x + 3.0f, y + 9.0f}, 1.4f, scaled(c, 0.7f));
  } else {
    // Any kind not listed above is drawn as a plain ball.
    s.ball(x, y, 8.0f, 8.0f, c);
  }
}

}  // namespace

void paintItem(Canvas& canvas, const PictureRequest& r) {
  Sketch s(canvas, r.key);
  // Large pictures have room round the item (the game's hit box is their
  // middle); small ones are filled.
  const float units = std::min(canvas.width(), canvas.height()) > 40 ? 44.0f : 30.0f;
  s.fit(units);
  const std::string kind = paramOr(r, 0, "gem");
  // Param 1 names the colour; the red is used when it is absent or namedColor does not know it.
  const Rgb c = namedColor(paramOr(r, 1, ""), {230, 70, 80});
  const float lift = r.frame % 2 == 0 ? 1.0f : 0.0f;
  // The item sits in the middle of the box; even frames raise it one unit.
  const float x = units / 2.0f, y = units / 2.0f - lift;
  drawItem(s, kind, c, x, y, r.frame);
  // The outline comes before the glint, so the glint has none.
  s.outline(0.55f);
  if (r.frame % 2 == 0) {
    // A glint flashing on the item.
    const float gx = x + 5.0f, gy = y - 6.0f;
    s.stroke({gx - 3.0f, gy}, {gx + 3.0f, gy}, 1.0f, kGlint);
    s.stroke({gx, gy - 3.0f}, {gx, gy + 3.0f}, 1.0f, kGlint);
  }
}

}  // namespace assetgen
