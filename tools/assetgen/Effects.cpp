// Effects: sparks, explosions, smoke, halos, the speech bubble and the
// fly-by. Most are played once, so their frames run from a flash to
// nothing; halos and glows are laid additively by the game and are drawn
// bright, without a dark rim.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgb kHot{255, 255, 236};

// t runs from 0 at the first frame to 1 at the last.
float progress(const PictureRequest& r) {
  return r.frameCount <= 1 ? 0.0f : static_cast<float>(r.frame - 1) / static_cast<float>(r.frameCount - 1);
}

void spark(Sketch& s, float t, Rgb c) {
  const float r = 5.0f + 9.0f * t;
  s.poly(starPoints(16.0f, 16.0f, r, r * 0.35f, 4, 45.0f * t), mixed(c, kHot, 0.3f * (1.0f - t)));
  if (t < 0.6f) s.disc(16.0f, 16.0f, 3.0f * (1.0f - t), 3.0f * (1.0f - t), kHot);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) / 6.0f * 2.0f * kPi + 0.3f;
    const float d = 6.0f + 8.0f * t;
    s.dot(16.0f + std::cos(a) * d, 16.0f + std::sin(a) * d, 2.0f - t, c);
  }
}

void blast(Sketch& s, float t, Rgb c) {
  const Rgb fire = mixed(c, {255, 150, 40}, 0.5f);
  const float r = 5.0f + 10.0f * std::sqrt(t);
  if (t < 0.55f) {
    s.poly(starPoints(16.0f, 16.0f, r + 3.0f, r * 0.75f, 10, t * 60.0f), fire);
    s.disc(16.0f, 16.0f, r * 0.7f, r * 0.7f, mixed(fire, {255, 236, 140}, 0.6f));
    s.disc(16.0f, 16.0f, r * 0.35f, r * 0.35f, kHot);
  } else {
    for (int i = 0; i < 7; ++i) {
      const float a = static_cast<float>(i) / 7.0f * 2.0f * kPi;
      const float pr = 4.5f * (1.4f - t);
      s.ball(16.0f + std::cos(a) * r * 0.6f, 16.0f + std::sin(a) * r * 0.6f - t * 3.0f, pr, pr,
             mixed({130, 118, 118}, {80, 74, 82}, t));
    }
  }
}

void smokePuff(Sketch& s, float t) {
  const float r = 5.0f * (1.0f - t * 0.6f);
  s.ball(8.0f, 8.0f - t * 2.0f, r, r, mixed({220, 220, 226}, {140, 140, 150}, t));
}

void bubbleBox(Sketch& s, float w, float h) {
  // A white speech bubble with its tail down-left; the game writes on it.
  const Rgb paper{250, 250, 246}, edge{60, 56, 80};
  const float bottom = h - 9.0f;
  s.disc(w * 0.5f, bottom * 0.5f + 1.0f, w * 0.5f - 1.0f, bottom * 0.5f, edge);
  s.disc(w * 0.5f, bottom * 0.5f + 1.0f, w * 0.5f - 2.5f, bottom * 0.5f - 1.5f, paper);
  s.poly({{w * 0.25f, bottom - 3.0f}, {w * 0.18f, h - 1.0f}, {w * 0.4f, bottom - 2.0f}}, edge);
  s.poly({{w * 0.27f, bottom - 4.0f}, {w * 0.21f, h - 4.0f}, {w * 0.37f, bottom - 3.0f}}, paper);
}

void flyby(Sketch& s, float w, float h, float rise, int frame) {
  // The shadow of a jet on the floor, flattened as the floor is seen, with
  // speed streaks behind it on all frames but the first. The game lays the
  // first frame under the gate plane, lower than the plane by a fixed
  // distance, and plays them all as the shadow of the plane sweeping past;
  // rise lifts the shadow above the picture's centre to the line the plane
  // really stands on.
  const Rgb shade{26, 24, 34};
  const float y = h * 0.5f - rise;
  s.poly({{w * 0.04f, y}, {w * 0.2f, y - 3.0f}, {w * 0.86f, y - 3.0f}, {w * 0.9f, y}, {w * 0.86f, y + 3.0f},
          {w * 0.2f, y + 3.0f}},
         shade);
  for (const float side : {-1.0f, 1.0f}) {
    s.poly({{w * 0.36f, y + side * 2.0f}, {w * 0.6f, y + side * 13.0f}, {w * 0.7f, y + side * 13.0f},
            {w * 0.6f, y + side * 2.0f}},
           shade);
    s.poly({{w * 0.78f, y + side * 2.0f}, {w * 0.88f, y + side * 7.0f}, {w * 0.93f, y + side * 7.0f},
            {w * 0.9f, y + side * 2.0f}},
           shade);
  }
  if (frame == 1) return;
  // Streaks from the wing tips and the tail.
  for (int i = 0; i < 3; ++i) {
    const float ty = y + static_cast<float>(i - 1) * 12.0f;
    const float from = i == 1 ? w * 0.92f : w * 0.72f;
    s.stroke({from, ty}, {w - 2.0f - static_cast<float>((frame + i) % 3) * 6.0f, ty}, 1.0f, shade);
  }
}

}  // namespace

void paintEffect(Canvas& canvas, const PictureRequest& r) {
  Sketch s(canvas, r.key);
  const std::string kind = paramOr(r, 0, "spark");
  const Rgb c = namedColor(paramOr(r, 1, ""), {255, 220, 120});
  const float t = progress(r);
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  bool rim = true;
  if (kind == "bubble") {
    s.pixels();
    bubbleBox(s, w, h);
    rim = false;
  } else if (kind == "flyby") {
    s.pixels();
    const float rise = std::clamp(static_cast<float>(std::atof(paramOr(r, 1, "0").c_str())), 0.0f, h * 0.5f - 14.0f);
    flyby(s, w, h, rise, r.frame);
    rim = false;
  } else if (kind == "overlay") {
    // Scan lines and a frame of corner marks, laid over a gatekeeper.
    s.pixels();
    const float k = t * 8.0f;
    for (float y = std::fmod(k, 8.0f); y < h; y += 8.0f) s.rect(4.0f, y, w - 8.0f, 1.0f, mixed(c, kHot, 0.3f));
    for (const float x : {2.0f, w - 14.0f}) {
      for (const float y : {2.0f, h - 4.0f}) s.rect(x, y, 12.0f, 2.0f, c);
    }
    rim = false;
  } else {
    s.fit(32.0f);
    if (kind == "blast") {
      blast(s, t, c);
    } else if (kind == "column") {
      const float k = r.frame % 2 == 0 ? 2.0f : 0.0f;
      s.rect(10.0f - k, 0.0f, 12.0f + 2.0f * k, 32.0f, c);
      s.rect(13.0f, 0.0f, 6.0f, 32.0f, kHot);
      rim = false;
    } else if (kind == "smoke") {
      s.fit(16.0f);
      smokePuff(s, t);
    } else if (kind == "flash") {
      const float rr = 10.0f - 4.0f * t;
      s.poly(starPoints(16.0f, 16.0f, rr + 4.0f, rr * 0.4f, 6, 30.0f * static_cast<float>(r.frame)), c);
      s.disc(16.0f, 16.0f, rr * 0.45f, rr * 0.45f, kHot);
      rim = false;
    } else if (kind == "dots") {
      for (int i = 0; i < 3; ++i) {
        const bool on = r.frame % 2 == 1 || i < 2;
        if (on) s.ball(9.0f + static_cast<float>(i) * 7.0f, 16.0f, 2.6f, 2.6f, {250, 250, 250});
      }
    } else if (kind == "chip") {
      s.rect(10.0f, 10.0f, 12.0f, 12.0f, c);
    } else if (kind == "marker") {
      const float up = r.frame % 2 == 0 ? 2.0f : 0.0f;
      s.poly({{8.0f, 10.0f - up}, {24.0f, 10.0f - up}, {16.0f, 24.0f - up}}, c);
    } else if (kind == "burst") {
      // Rings of light and flying pieces: the player's end.
      const float rr = 4.0f + 12.0f * t;
      s.ring(16.0f, 16.0f, rr, rr - 1.5f, mixed(c, kHot, 0.4f));
      if (t < 0.5f) s.disc(16.0f, 16.0f, 6.0f * (1.0f - t), 6.0f * (1.0f - t), kHot);
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) / 8.0f * 2.0f * kPi;
        s.dot(16.0f + std::cos(a) * rr * 1.1f, 16.0f + std::sin(a) * rr * 1.1f, 2.0f, c);
      }
      rim = false;
    } else if (kind == "twinkle") {
      s.fit(16.0f);
      const float rr = 3.0f + 3.0f * std::sin(t * kPi);
      s.poly(starPoints(8.0f, 8.0f, rr, rr * 0.3f, 4, 45.0f * t), c);
      rim = false;
    } else if (kind == "halo") {
      const float rr = r.frame % 2 == 0 ? 13.0f : 12.0f;
      s.disc(16.0f, 16.0f, rr, rr, scaled(c, 0.35f));
      s.disc(16.0f, 16.0f, rr * 0.7f, rr * 0.7f, scaled(c, 0.6f));
      s.disc(16.0f, 16.0f, rr * 0.4f, rr * 0.4f, c);
      rim = false;
    } else {
      spark(s, t, c);
    }
  }
  if (rim) s.outline(0.5f);
}

}  // namespace assetgen
