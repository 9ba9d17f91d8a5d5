// Full pictures and screen furniture: event and opening scenes (a sky, the
// land and a few silhouettes), the title and logo lettering, the talk
// windows and the small marks of the screens (cursor, lives, gauges, the
// slot machine's symbols).
#include <algorithm>
#include <cmath>
#include <string>

#include "Figure.h"
#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgb kInk{24, 20, 36};

// Smooth noise along x, for ridges of hills.
float ridge(float x, std::uint32_t seed, float scale) {
  const float u = x / scale;
  const int i = static_cast<int>(std::floor(u));
  const float f = u - static_cast<float>(i);
  const float a = noise2(i, 0, seed), b = noise2(i + 1, 0, seed);
  const float t = (1.0f - std::cos(f * kPi)) * 0.5f;
  return a + (b - a) * t;
}

struct Palette {
  Rgb skyTop, skyLow, hillFar, hillNear, ground;
};

Palette paletteOf(const std::string& name) {
  if (name == "night" || name == "empty") return {{14, 16, 44}, {50, 52, 110}, {40, 40, 80}, {26, 28, 56}, {20, 22, 40}};
  if (name == "dusk" || name == "journey") return {{60, 40, 110}, {250, 140, 90}, {120, 70, 110}, {70, 44, 80}, {46, 30, 56}};
  if (name == "sunrise") return {{70, 110, 190}, {255, 200, 130}, {90, 110, 150}, {50, 80, 90}, {40, 64, 60}};
  if (name == "dawn" || name == "road") return {{90, 140, 220}, {250, 220, 180}, {110, 150, 170}, {70, 120, 90}, {60, 104, 70}};
  if (name == "bell") return {{120, 160, 230}, {230, 236, 250}, {130, 160, 190}, {90, 130, 110}, {80, 118, 90}};
  if (name == "invasion") return {{60, 10, 30}, {220, 80, 50}, {90, 30, 40}, {50, 20, 30}, {36, 16, 24}};
  if (name == "gate" || name == "hero") return {{20, 24, 60}, {90, 70, 140}, {50, 46, 90}, {34, 30, 60}, {26, 24, 44}};
  return {{40, 90, 170}, {170, 210, 240}, {90, 130, 150}, {60, 100, 80}, {50, 84, 64}};  // day, city
}

void sky(Canvas& c, const Palette& p, int horizon) {
  const int w = c.width();
  for (int y = 0; y < c.height(); ++y) {
    const float t = std::clamp(static_cast<float>(y) / static_cast<float>(std::max(1, horizon)), 0.0f, 1.0f);
    // Bands of colour with a checker between them, as a painted sky.
    const float bands = 7.0f;
    const float band = std::floor(t * bands) / bands;
    const float next = std::min(1.0f, band + 1.0f / bands);
    const float within = t * bands - std::floor(t * bands);
    for (int x = 0; x < w; ++x) {
      const bool checker = within > 0.7f && ((x + y) % 2 == 0);
      c.set(x, y, mixed(p.skyTop, p.skyLow, checker ? next : band));
    }
  }
}

void hills(Canvas& c, Rgb col, int base, float amp, float scale, std::uint32_t seed) {
  for (int x = 0; x < c.width(); ++x) {
    const int top = base - static_cast<int>(amp * ridge(static_cast<float>(x), seed, scale));
    for (int y = std::max(0, top); y < c.height(); ++y) c.set(x, y, y == top ? scaled(col, 1.25f) : col);
  }
}

void starsIn(Canvas& c, int bottom, std::uint32_t seed) {
  for (int y = 0; y < bottom; ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const float n = noise2(x, y, seed);
      if (n > 0.9965f) c.set(x, y, {255, 255, 230});
      else if (n > 0.993f) c.set(x, y, {150, 150, 200});
    }
  }
}

void silhouetteFigure(Sketch& s, float x, float feet, float height, bool mirrored, float step, Rgb col) {
  s.push();
  s.shift(x, feet);
  const float k = height / 50.0f;
  s.stretch(k, k, 0.0f, 0.0f);
  s.shift(-32.0f, -61.0f);
  if (mirrored) s.mirror(32.0f);
  Outfit o;
  for (Rgb* part : {&o.suit, &o.armour, &o.visor, &o.scarf, &o.boots, &o.gun, &o.glow}) *part = col;
  o.scarf = mixed(col, {200, 60, 60}, 0.5f);
  Pose p;
  p.view = Pose::View::Side;
  p.legA = step;
  p.legB = -step;
  p.aim = 120.0f;
  drawFigure(s, o, p);
  s.pop();
}

void paintSceneInto(Canvas& c, const std::string& name, std::uint32_t seed, Rgb key) {
  const int w = c.width(), h = c.height();
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Palette p = paletteOf(name);
  const int horizon = h * 62 / 100;
  sky(c, p, horizon);
  Sketch s(c, key);
  s.pixels();
  const bool dark = name == "night" || name == "empty" || name == "gate" || name == "hero";
  if (dark) starsIn(c, horizon, seed);
  // Sun or moon.
  if (name == "night" || name == "empty") {
    s.disc(fw * 0.75f, fh * 0.22f, fh * 0.09f, fh * 0.09f, {250, 244, 210});
    s.disc(fw * 0.75f + fh * 0.035f, fh * 0.2f, fh * 0.08f, fh * 0.08f, p.skyTop);
  } else if (name == "sunrise" || name == "dusk" || name == "journey" || name == "invasion") {
    const float sx = name == "dusk" ? fw * 0.3f : fw * 0.5f;
    const Rgb sun = name == "invasion" ? Rgb{255, 120, 80} : Rgb{255, 220, 140};
    s.disc(sx, static_cast<float>(horizon) - fh * 0.02f, fh * 0.16f, fh * 0.16f, mixed(sun, p.skyLow, 0.5f));
    s.disc(sx, static_cast<float>(horizon) - fh * 0.02f, fh * 0.11f, fh * 0.11f, sun);
  } else if (name == "dawn" || name == "road" || name == "bell" || name == "city") {
    s.disc(fw * 0.2f, fh * 0.2f, fh * 0.07f, fh * 0.07f, {255, 250, 220});
    for (int i = 0; i < 3; ++i) {
      const float cx = fw * (0.45f + 0.18f * static_cast<float>(i)), cy = fh * (0.15f + 0.06f * static_cast<float>(i % 2));
      s.disc(cx, cy, fw * 0.07f, fh * 0.035f, {250, 250, 255});
      s.disc(cx + fw * 0.04f, cy - fh * 0.02f, fw * 0.05f, fh * 0.035f, {250, 250, 255});
    }
  }
  hills(c, p.hillFar, horizon, fh * 0.14f, fw * 0.12f, seed);
  if (name == "city" || name == "invasion") {
    // A city's skyline with lit windows.
    for (int i = 0; i < 14; ++i) {
      const float bx = fw * static_cast<float>(i) / 14.0f;
      const float bh = fh * (0.12f + 0.22f * noise2(i, 1, seed));
      const float top = static_cast<float>(horizon) + fh * 0.05f - bh;
      s.rect(bx, top, fw / 14.0f - 2.0f, bh + fh * 0.1f, scaled(p.hillNear, 0.9f));
      for (float wy = top + 4.0f; wy < static_cast<float>(horizon); wy += 7.0f) {
        for (float wx = bx + 3.0f; wx < bx + fw / 14.0f - 5.0f; wx += 6.0f) {
          if (noise2(static_cast<int>(wx), static_cast<int>(wy), seed) > 0.55f) s.rect(wx, wy, 2.0f, 3.0f, {255, 220, 120});
        }
      }
    }
  }
  hills(c, p.hillNear, horizon + h / 10, fh * 0.08f, fw * 0.2f, seed + 7u);
  s.rect(0.0f, static_cast<float>(horizon) + fh * 0.18f, fw, fh, p.ground);
  if (name == "road" || name == "journey" || name == "dusk") {
    // A road running to the horizon.
    const float vx = fw * 0.55f, vy = static_cast<float>(horizon) + fh * 0.08f;
    s.poly({{vx - 2.0f, vy}, {vx + 2.0f, vy}, {fw * 0.85f, fh}, {fw * 0.25f, fh}}, mixed(p.ground, {200, 180, 140}, 0.45f));
    for (int i = 0; i < 5; ++i) {
      const float t0 = 0.15f + 0.17f * static_cast<float>(i), t1 = t0 + 0.07f;
      const float y0 = vy + (fh - vy) * t0 * t0, y1 = vy + (fh - vy) * t1 * t1;
      s.poly({{vx + (fw * 0.55f - vx) * t0 - 1.0f, y0}, {vx + (fw * 0.55f - vx) * t0 + 1.0f, y0},
              {vx + (fw * 0.55f - vx) * t1 + 2.0f, y1}, {vx + (fw * 0.55f - vx) * t1 - 2.0f, y1}},
             {240, 230, 200});
    }
  }
  const Rgb shadow = scaled(p.ground, 0.45f);
  if (name == "gate" || name == "hero") {
    // A great gate with light behind it.
    const float gx = fw * 0.5f, gy = static_cast<float>(horizon) + fh * 0.18f;
    s.disc(gx, gy - fh * 0.22f, fw * 0.16f, fh * 0.3f, {255, 240, 190});
    s.disc(gx, gy - fh * 0.22f, fw * 0.1f, fh * 0.22f, {255, 255, 240});
    s.rect(gx - fw * 0.24f, gy - fh * 0.55f, fw * 0.09f, fh * 0.55f, shadow);
    s.rect(gx + fw * 0.15f, gy - fh * 0.55f, fw * 0.09f, fh * 0.55f, shadow);
    s.rect(gx - fw * 0.27f, gy - fh * 0.62f, fw * 0.54f, fh * 0.08f, shadow);
    if (name == "hero") silhouetteFigure(s, gx, gy + fh * 0.06f, fh * 0.3f, false, 0.0f, kInk);
  }
  if (name == "bell") {
    const float tx = fw * 0.68f, base = static_cast<float>(horizon) + fh * 0.18f;
    const Rgb stone{70, 80, 100};
    s.rect(tx - fw * 0.05f, base - fh * 0.55f, fw * 0.1f, fh * 0.55f, stone);
    s.poly({{tx - fw * 0.07f, base - fh * 0.55f}, {tx, base - fh * 0.72f}, {tx + fw * 0.07f, base - fh * 0.55f}}, stone);
    s.rect(tx - fw * 0.03f, base - fh * 0.5f, fw * 0.06f, fh * 0.1f, {30, 30, 40});
    s.poly({{tx - fw * 0.02f, base - fh * 0.41f}, {tx, base - fh * 0.48f}, {tx + fw * 0.02f, base - fh * 0.41f}},
           {240, 200, 80});
    for (int i = 0; i < 3; ++i) {
      const float r = fw * (0.06f + 0.03f * static_cast<float>(i));
      s.ring(tx, base - fh * 0.44f, r, r - 1.5f, mixed({255, 255, 255}, p.skyLow, 0.3f * static_cast<float>(i)));
    }
  }
  if (name == "night") {
    // Ruins under the moon.
    for (int i = 0; i < 4; ++i) {
      const float rx = fw * (0.12f + 0.22f * static_cast<float>(i));
      const float rh = fh * (0.12f + 0.12f * noise2(i, 3, seed));
      s.rect(rx, static_cast<float>(horizon) + fh * 0.18f - rh, fw * 0.05f, rh, shadow);
      s.rect(rx - fw * 0.01f, static_cast<float>(horizon) + fh * 0.18f - rh, fw * 0.07f, fh * 0.02f, shadow);
    }
  }
  if (name == "dusk" || name == "journey") {
    // Two figures walking away down the road.
    const float feet = static_cast<float>(horizon) + fh * 0.3f;
    silhouetteFigure(s, fw * 0.5f, feet, fh * 0.16f, true, 18.0f, kInk);
    if (name == "dusk") silhouetteFigure(s, fw * 0.6f, feet + fh * 0.02f, fh * 0.14f, true, -14.0f, kInk);
  }
  if (name == "invasion") {
    // Winged shapes over the burning city.
    for (int i = 0; i < 7; ++i) {
      const float bx = fw * (0.1f + 0.12f * static_cast<float>(i)), by = fh * (0.12f + 0.2f * noise2(i, 5, seed));
      const float k = fh * 0.03f;
      s.poly({{bx - 3.0f * k, by - k}, {bx, by + k * 0.5f}, {bx + 3.0f * k, by - k}, {bx + 1.5f * k, by + k},
              {bx, by + 0.2f * k}, {bx - 1.5f * k, by + k}},
             kInk);
    }
  }
  if (name == "empty") {
    // Grass bending in the wind on an empty field.
    for (int i = 0; i < 60; ++i) {
      const float gx = fw * noise2(i, 9, seed), gy = static_cast<float>(horizon) + fh * (0.2f + 0.75f * noise2(i, 10, seed));
      s.stroke({gx, gy}, {gx + 3.0f, gy - 6.0f}, 1.0f, scaled(p.ground, 1.6f));
    }
  }
  if (name == "sunrise") {
    // The sea catching the light.
    s.rect(0.0f, static_cast<float>(horizon) + fh * 0.1f, fw, fh * 0.08f, {60, 90, 150});
    for (int i = 0; i < 8; ++i) {
      const float y = static_cast<float>(horizon) + fh * 0.11f + static_cast<float>(i) * 2.0f;
      s.rect(fw * 0.5f - fw * 0.02f * static_cast<float>(8 - i), y, fw * 0.04f * static_cast<float>(8 - i), 1.0f,
             {255, 220, 150});
    }
  }
}

}  // namespace

void paintScene(Canvas& c, const PictureRequest& r) {
  // With several names the frames take them in turn (the opening's pages).
  std::string name = "day";
  if (!r.params.empty()) name = r.params[static_cast<std::size_t>(r.frame - 1) % r.params.size()];
  paintSceneInto(c, name, r.hash + static_cast<std::uint32_t>(r.frame), r.key);
  // A thin frame round the panel.
  const int w = c.width(), h = c.height();
  for (int x = 0; x < w; ++x) {
    c.set(x, 0, kInk);
    c.set(x, h - 1, kInk);
  }
  for (int y = 0; y < h; ++y) {
    c.set(0, y, kInk);
    c.set(w - 1, y, kInk);
  }
}

void paintTitle(Canvas& c, const PictureRequest& r) {
  // Lettering: the words as large as they fit, filled with a gradient from
  // light gold to orange, with a dark rim and a drop shadow.
  std::string text;
  for (const std::string& word : r.params) text += (text.empty() ? "" : " ") + word;
  if (text.empty()) text = r.label;
  text = fontText(text);
  const int w = c.width(), h = c.height();
  const int scale = fittingScale(text, w - 8, h - 8, 40);
  const int tw = textWidth(text, scale), th = kGlyphHeight * scale;
  const int x0 = (w - tw) / 2, y0 = (h - th) / 2;
  const int rim = std::max(1, scale / 3);
  // Shadow, rim, then the fill painted over a throwaway canvas to get a gradient.
  c.outlinedText(x0 + rim, y0 + rim, text, scale, {20, 16, 30}, {20, 16, 30});
  c.outlinedText(x0, y0, text, scale, {255, 255, 255}, {40, 24, 50});
  Canvas mask(w, h, {0, 0, 0});
  mask.text(x0, y0, text, scale, {255, 255, 255});
  const Rgb top{255, 246, 190}, bottom{236, 120, 40};
  for (int y = 0; y < h; ++y) {
    const float t = std::clamp(static_cast<float>(y - y0) / static_cast<float>(std::max(1, th)), 0.0f, 1.0f);
    Rgb col = mixed(top, bottom, t);
    // A bright line through the upper third, as polished metal.
    if (std::fabs(t - 0.3f) < 0.04f) col = mixed(col, {255, 255, 255}, 0.6f);
    for (int x = 0; x < w; ++x) {
      if (mask.get(x, y).r != 0) c.set(x, y, col == r.key ? Rgb{col.r, static_cast<std::uint8_t>(col.g ^ 1), col.b} : col);
    }
  }
}

void paintWindow(Canvas& c, const PictureRequest& r) {
  // A talk window: a dark glassy panel with a gold rule, which the game
  // writes into in light colours.
  const int w = c.width(), h = c.height();
  const Rgb panel{22, 26, 56}, rule{226, 190, 100}, edge{70, 80, 140};
  Sketch s(c, r.key);
  s.pixels();
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float cut = std::min(8.0f, fh / 6.0f);
  s.poly({{cut, 0}, {fw - cut, 0}, {fw, cut}, {fw, fh - cut}, {fw - cut, fh}, {cut, fh}, {0, fh - cut}, {0, cut}}, edge);
  s.poly({{cut, 2}, {fw - cut, 2}, {fw - 2, cut}, {fw - 2, fh - cut}, {fw - cut, fh - 2}, {cut, fh - 2}, {2, fh - cut},
          {2, cut}},
         panel);
  for (int y = 3; y < h - 3; ++y) {
    // A faint sheen down the panel.
    const float t = static_cast<float>(y) / fh;
    s.rect(3.0f, static_cast<float>(y), fw - 6.0f, 1.0f, mixed(panel, {60, 70, 130}, 0.35f * (1.0f - t)));
  }
  s.rect(6.0f, 5.0f, fw - 12.0f, 1.0f, rule);
  s.rect(6.0f, fh - 6.0f, fw - 12.0f, 1.0f, rule);
  if (paramOr(r, 0, "") == "speaker") {
    // The speaker's medallion in the left margin, where no text goes.
    const float cx = 43.0f, cy = 62.0f;
    s.ring(cx, cy, 30.0f, 27.0f, rule);
    s.disc(cx, cy, 27.0f, 27.0f, {40, 48, 96});
    s.ball(cx, cy - 4.0f, 11.0f, 11.0f, {226, 228, 236});
    s.ball(cx, cy - 2.5f, 8.0f, 4.5f, {255, 150, 50});
    s.ball(cx, cy + 16.0f, 13.0f, 6.0f, {46, 150, 160});
  }
}

namespace {

void slotSymbol(Sketch& s, int n) {
  switch (n % 7) {
    case 0: {  // a red seven
      const Rgb red{230, 50, 50};
      s.poly({{12, 10}, {36, 10}, {36, 16}, {25, 38}, {17, 38}, {28, 16}, {12, 16}}, red);
      s.stroke({14.0f, 12.0f}, {34.0f, 12.0f}, 1.0f, {255, 180, 170});
      break;
    }
    case 1:  // cherries
      s.stroke({18.0f, 28.0f}, {26.0f, 10.0f}, 2.0f, {90, 140, 60});
      s.stroke({32.0f, 30.0f}, {26.0f, 10.0f}, 2.0f, {90, 140, 60});
      s.ball(17.0f, 31.0f, 7.0f, 7.0f, {220, 40, 60});
      s.ball(32.0f, 33.0f, 7.0f, 7.0f, {220, 40, 60});
      break;
    case 2:  // a bell
      s.poly({{21, 8}, {27, 8}, {33, 18}, {38, 34}, {10, 34}, {15, 18}}, {246, 200, 60});
      s.ball(24.0f, 37.0f, 3.5f, 3.5f, {190, 140, 40});
      break;
    case 3:  // a bar
      s.slab({{6, 16}, {42, 16}, {42, 32}, {6, 32}}, {60, 60, 70});
      s.rect(9.0f, 22.0f, 30.0f, 4.0f, {246, 246, 250});
      break;
    case 4: {  // a star
      std::vector<Pt> star;
      for (int i = 0; i < 10; ++i) {
        const float a = (static_cast<float>(i) * 36.0f - 90.0f) * kPi / 180.0f;
        const float rr = i % 2 == 0 ? 17.0f : 7.0f;
        star.push_back({24.0f + std::cos(a) * rr, 25.0f + std::sin(a) * rr});
      }
      s.poly(star, {250, 210, 60});
      break;
    }
    case 5:  // grapes
      for (int i = 0; i < 6; ++i) {
        const int row = i < 3 ? 0 : (i < 5 ? 1 : 2);
        const float x = 24.0f + (static_cast<float>(i - (row == 0 ? 1 : (row == 1 ? 3.5f : 5))) * 8.0f);
        s.ball(x, 18.0f + static_cast<float>(row) * 8.0f, 4.6f, 4.6f, {140, 70, 190});
      }
      s.stroke({24.0f, 12.0f}, {27.0f, 6.0f}, 2.0f, {90, 140, 60});
      break;
    default:  // a skull: the boss's own symbol
      s.ball(24.0f, 22.0f, 13.0f, 12.0f, {236, 232, 220});
      s.rect(17.0f, 30.0f, 14.0f, 8.0f, {236, 232, 220});
      s.disc(19.0f, 22.0f, 3.5f, 4.0f, kInk);
      s.disc(29.0f, 22.0f, 3.5f, 4.0f, kInk);
      for (int i = 0; i < 3; ++i) s.rect(19.0f + static_cast<float>(i) * 4.0f, 33.0f, 1.0f, 5.0f, kInk);
      break;
  }
}

// The slot machine's cabinet, laid out on the places where the game draws
// the machine's parts from its top-left corner: reel r turns behind a
// window of 80 x 48 centred at (48 + 96 r, 71); the timer's marker runs up
// and down x = 295 between y = 40 and 102; stop button r lights at
// ({22, 119, 215}[r], 107), 49 x 14. The strip rolls a whole symbol above
// and below its window, so the cabinet reaches down past 190 and only the
// windows show symbols. While a reel spins the game draws no button: the
// housing, its STOP plate and the arrow under it show where to shoot from.
void slotFrame(Canvas& c, Sketch& s, Rgb key) {
  const int w = c.width(), h = c.height();
  const auto fill = [&](int x, int y, int fw, int fh, Rgb col) { c.fillRect(x, y, fw, fh, s.safe(col)); };
  const Rgb gold{214, 172, 64}, goldDark{150, 112, 40}, goldLight{246, 214, 120};
  const Rgb wood{92, 56, 36}, banner{168, 30, 44}, steel{70, 72, 86};
  constexpr int kButtonX[3] = {22, 119, 215};
  constexpr int kButtonY = 107, kButtonW = 49, kButtonH = 14;

  // Cabinet, its bevel and its plinth on the floor.
  fill(0, 0, w, h, goldDark);
  fill(2, 2, w - 4, h - 18, gold);
  fill(2, 2, w - 4, 2, goldLight);
  fill(2, 2, 2, h - 18, goldLight);
  fill(0, h - 16, w, 16, wood);
  fill(0, h - 16, w, 2, scaled(wood, 1.4f));
  for (int x = 12; x < w; x += 40) fill(x, h - 10, 16, 4, scaled(wood, 0.7f));

  // The name board.
  fill(8, 6, 272, 32, scaled(banner, 0.6f));
  fill(10, 8, 268, 28, banner);
  const std::string name = "SLOT";
  const int scale = fittingScale(name, 200, 22, 3);
  const int tx = 8 + (272 - textWidth(name, scale)) / 2, ty = 8 + (28 - kGlyphHeight * scale) / 2;
  c.outlinedText(tx, ty, name, scale, s.safe(goldLight), s.safe({60, 10, 20}));
  for (int i = 0; i < 2; ++i) {
    const int lx = i == 0 ? 24 : 252;
    s.ball(static_cast<float>(lx), 22.0f, 7.0f, 7.0f, {250, 236, 160});
  }

  // The timer's track beside the reels.
  fill(286, 30, 18, 84, steel);
  fill(288, 32, 14, 80, scaled(steel, 0.5f));

  // Frames round the windows.
  for (int r = 0; r < 3; ++r) {
    const int wx = 8 + 96 * r;
    fill(wx - 4, 43, 88, 56, scaled(goldDark, 0.7f));
    fill(wx - 2, 45, 84, 52, goldLight);
  }

  // The stop buttons' housings, a plate on each, an arrow under each.
  for (int r = 0; r < 3; ++r) {
    const int bx = kButtonX[r];
    fill(bx - 5, kButtonY - 5, kButtonW + 10, kButtonH + 10, scaled(steel, 0.6f));
    fill(bx - 3, kButtonY - 3, kButtonW + 6, kButtonH + 6, steel);
    fill(bx, kButtonY, kButtonW, kButtonH, {64, 24, 30});
    fill(bx + 2, kButtonY + 2, kButtonW - 4, 2, {96, 40, 46});
    const std::string stop = "STOP";
    c.text(bx + (kButtonW - textWidth(stop, 1)) / 2, kButtonY + 5, stop, 1, s.safe({200, 150, 150}));
    const float ax = static_cast<float>(bx) + kButtonW / 2.0f;
    s.poly({{ax, 128.0f}, {ax + 10.0f, 140.0f}, {ax + 4.0f, 140.0f}, {ax + 4.0f, 156.0f}, {ax - 4.0f, 156.0f},
            {ax - 4.0f, 140.0f}, {ax - 10.0f, 140.0f}},
           {240, 90, 60});
  }

  // The windows themselves are see-through: the reels turn behind them.
  for (int r = 0; r < 3; ++r) c.fillRect(8 + 96 * r, 47, 80, 48, key);
}

}  // namespace

void paintMark(Canvas& c, const PictureRequest& r) {
  Sketch s(c, r.key);
  s.pixels();
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const std::string kind = paramOr(r, 0, "spark");
  const Rgb gold{246, 200, 70};
  bool rim = true;
  if (kind == "shadow") {
    s.disc(w / 2.0f, h / 2.0f, w / 2.0f - 1.0f, h / 2.0f - 1.0f, {22, 20, 30});
    rim = false;
  } else if (kind == "cursor") {
    static const float kBob[4] = {0.0f, 1.0f, 2.0f, 1.0f};
    const float b = kBob[(r.frame - 1) % 4];
    // Violet, which stands out on the title's dark and gold alike.
    const Rgb violet{200, 70, 230};
    s.poly({{1.0f + b, 2.0f}, {w - 3.0f + b, h / 2.0f}, {1.0f + b, h - 2.0f}, {w * 0.3f + b, h / 2.0f}}, violet);
    s.poly({{3.0f + b, 4.0f}, {w - 7.0f + b, h / 2.0f}, {w * 0.3f + b + 1.0f, h / 2.0f}},
           mixed(violet, {255, 255, 255}, 0.45f));
  } else if (kind == "iconframe") {
    s.slab({{2, 2}, {w - 2, 2}, {w - 2, h - 2}, {2, h - 2}}, {70, 78, 120});
    s.rect(5.0f, 5.0f, w - 10.0f, h - 10.0f, {24, 26, 50});
  } else if (kind == "lives") {
    s.ball(w / 2.0f, h / 2.0f, w * 0.4f, h * 0.38f, {226, 228, 236});
    s.limb({w * 0.22f, h * 0.55f}, {w * 0.7f, h * 0.55f}, h * 0.13f, h * 0.13f, {255, 150, 50});
    s.stroke({w * 0.7f, h * 0.2f}, {w * 0.8f, h * 0.02f}, 1.0f, {132, 138, 156});
  } else if (kind == "route") {
    // A road with a milestone under each of the five stages.
    s.rect(0.0f, h * 0.35f, w, h * 0.3f, {120, 100, 80});
    s.rect(0.0f, h * 0.35f, w, 2.0f, {170, 150, 120});
    for (float x = 4.0f; x < w; x += 16.0f) s.rect(x, h * 0.48f, 8.0f, 2.0f, {236, 220, 170});
    for (int i = 0; i < 5; ++i) {
      const float x = 60.0f + 100.0f * static_cast<float>(i) * (w / 560.0f);
      s.slab({{x - 6.0f, h * 0.1f}, {x + 6.0f, h * 0.1f}, {x + 6.0f, h * 0.9f}, {x - 6.0f, h * 0.9f}}, {150, 150, 170});
    }
  } else if (kind == "stagedot") {
    const float rr = r.frame % 2 == 0 ? w * 0.42f : w * 0.36f;
    s.disc(w / 2.0f, h / 2.0f, rr, rr, {200, 60, 60});
    s.ball(w / 2.0f, h / 2.0f, rr * 0.7f, rr * 0.7f, {255, 120, 100});
  } else if (kind == "medal") {
    s.poly({{w * 0.3f, 0}, {w * 0.45f, 0}, {w * 0.55f, h * 0.4f}, {w * 0.4f, h * 0.4f}}, {200, 50, 60});
    s.poly({{w * 0.7f, 0}, {w * 0.55f, 0}, {w * 0.45f, h * 0.4f}, {w * 0.6f, h * 0.4f}}, {60, 90, 200});
    s.ball(w / 2.0f, h * 0.62f, w * 0.3f, w * 0.3f, gold);
    std::vector<Pt> star;
    for (int i = 0; i < 10; ++i) {
      const float a = (static_cast<float>(i) * 36.0f - 90.0f) * kPi / 180.0f;
      const float rr = (i % 2 == 0 ? 0.18f : 0.08f) * w;
      star.push_back({w / 2.0f + std::cos(a) * rr, h * 0.62f + std::sin(a) * rr});
    }
    s.poly(star, {255, 250, 200});
  } else if (kind == "next") {
    const float b = r.frame % 2 == 0 ? 2.0f : 0.0f;
    s.poly({{2.0f, 3.0f + b}, {w - 2.0f, 3.0f + b}, {w / 2.0f, h - 3.0f + b}}, gold);
  } else if (kind == "prompt") {
    s.disc(w / 2.0f, h * 0.42f, w * 0.44f, h * 0.36f, {250, 250, 246});
    s.poly({{w * 0.4f, h * 0.7f}, {w * 0.3f, h - 1.0f}, {w * 0.58f, h * 0.74f}}, {250, 250, 246});
    s.rect(w / 2.0f - 1.5f, h * 0.18f, 3.0f, h * 0.3f, {220, 60, 60});
    s.rect(w / 2.0f - 1.5f, h * 0.54f, 3.0f, 3.0f, {220, 60, 60});
  } else if (kind == "trigger") {
    // A die turning over the frames; red while the trigger holds the player.
    const Rgb face = paramOr(r, 1, "") == "seized" ? Rgb{230, 90, 90} : Rgb{246, 246, 250};
    s.push();
    s.turn(static_cast<float>(r.frame - 1) * 22.5f, w / 2.0f, h / 2.0f);
    s.slab({{w * 0.2f, h * 0.2f}, {w * 0.8f, h * 0.2f}, {w * 0.8f, h * 0.8f}, {w * 0.2f, h * 0.8f}}, face);
    const int pips = 1 + (r.frame - 1) % 6;
    for (int i = 0; i < pips; ++i) {
      const float px = w * (0.35f + 0.15f * static_cast<float>(i % 3)), py = h * (0.4f + 0.2f * static_cast<float>(i / 3));
      s.dot(px, py, 3.0f, kInk);
    }
    s.pop();
  } else if (kind == "aim") {
    // Points right: the game turns it toward the aim.
    s.poly({{w - 1.0f, h / 2.0f}, {w * 0.35f, 1.0f}, {w * 0.5f, h / 2.0f}, {w * 0.35f, h - 1.0f}}, {255, 120, 80});
  } else if (kind == "charge") {
    // A ring that the game reveals clockwise as the charge fills.
    const float rr = w / 2.0f - 2.0f;
    s.ring(w / 2.0f, h / 2.0f, rr, rr - 6.0f, {120, 220, 255});
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * kPi / 6.0f;
      s.stroke({w / 2.0f + std::cos(a) * (rr - 6.0f), h / 2.0f + std::sin(a) * (rr - 6.0f)},
               {w / 2.0f + std::cos(a) * rr, h / 2.0f + std::sin(a) * rr}, 1.0f, {40, 80, 140});
    }
  } else if (kind == "slotframe") {
    slotFrame(c, s, r.key);
    rim = false;
  } else if (kind == "button") {
    s.slab({{1, 1}, {w - 1, 1}, {w - 1, h - 1}, {1, h - 1}}, {200, 60, 60});
    s.rect(4.0f, 3.0f, w - 8.0f, 2.0f, {255, 160, 150});
  } else if (kind == "reelback") {
    for (int y = 0; y < c.height(); ++y) {
      const float t = std::fabs(static_cast<float>(y) / h - 0.5f) * 2.0f;
      s.rect(0.0f, static_cast<float>(y), w, 1.0f, mixed({250, 248, 240}, {170, 166, 160}, t * t));
    }
    rim = false;
  } else if (kind == "reelover") {
    // Glass over the reel: dark at the top and bottom edges, clear between.
    s.rect(0.0f, 0.0f, w, 3.0f, {40, 36, 50});
    s.rect(0.0f, h - 3.0f, w, 3.0f, {40, 36, 50});
    s.rect(2.0f, 5.0f, w * 0.4f, 1.0f, {255, 255, 255});
    rim = false;
  } else if (kind == "symbol") {
    s.fit(48.0f);
    slotSymbol(s, std::atoi(paramOr(r, 1, "0").c_str()));
  } else if (kind == "timer") {
    s.ball(w / 2.0f, h / 2.0f, w * 0.42f, h * 0.42f, {240, 240, 250});
    s.stroke({w / 2.0f, h / 2.0f}, {w / 2.0f, h * 0.2f}, 1.0f, kInk);
    s.stroke({w / 2.0f, h / 2.0f}, {w * 0.72f, h / 2.0f}, 1.0f, kInk);
  } else {
    // A small twinkle: spare keys stay discreet if ever shown.
    s.poly({{w / 2.0f, h * 0.3f}, {w * 0.55f, h * 0.45f}, {w * 0.7f, h / 2.0f}, {w * 0.55f, h * 0.55f},
            {w / 2.0f, h * 0.7f}, {w * 0.45f, h * 0.55f}, {w * 0.3f, h / 2.0f}, {w * 0.45f, h * 0.45f}},
           {250, 240, 200});
  }
  if (rim) s.outline(0.55f);
}

}  // namespace assetgen
