// Shots: one shape per kind of projectile, in the colour of its side (the
// style file gives the player's shots cool colours and the enemies' warm
// ones). Shapes with a front point left, as the game turns a shot drawn
// along its flight by the direction of flight plus 180 degrees. Every
// animated shot changes from frame to frame: it pulses, spins or flickers.
#include <algorithm>
#include <cmath>
#include <string>

#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

// Draws one projectile sprite per request. paintShot reads a shape name and a colour from the
// request's parameters, then runs the one branch that paints that shape through a Sketch. All
// shapes except pillar, beam, beamhead and blast finish with a dark outline. The frame drives the
// motion in two ways: pulse flips between 0 and 1 on alternate frames, and loopPhase gives a
// fraction of the loop that is used for turning and scrolling. Later calls paint over earlier
// ones, so the layers are drawn from back to front.
constexpr float kPi = 3.14159265f;
const Rgb kHot{255, 255, 236};

// Returns 2*points vertices that alternate between the outer and inner radius, 180/points degrees
// apart, starting at the angle degrees. For example, points=5 and degrees=-90 put the first tip
// straight up, since y grows downward, with 36 degrees between neighbouring vertices.
std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, int points, float degrees) {
  std::vector<Pt> out;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (static_cast<float>(i) / static_cast<float>(points * 2) * 360.0f + degrees) * kPi / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return out;
}

// A glowing ball: a soft rim of the colour round a bright core.
void glowBall(Sketch& s, float x, float y, float r, Rgb c) {
  // Three flat discs in painting order: a rim two units wider, the body, and a smaller highlight
  // shifted up-left by 0.15r. The highlight is drawn last so that it sits on top of the body.
  s.disc(x, y, r + 2.0f, r + 2.0f, mixed(c, {20, 20, 40}, 0.25f));
  s.disc(x, y, r, r, c);
  s.disc(x - r * 0.15f, y - r * 0.15f, r * 0.55f, r * 0.55f, mixed(c, kHot, 0.7f));
}

// Draws in the 32-unit design square, which paintShot sets with fit before calling. The radius
// grows as 6+10*sqrt(t): 6 at t=0, 11 at t=0.25, 16 at t=1. Before t=0.5 it draws a flash made of
// a turning nine-point star with two discs over it. From t=0.5 on it draws six smoke puffs round a
// shrinking ember.
void explosion(Sketch& s, float t, Rgb c, std::uint32_t seed) {
  // t from 0 (the flash) to 1 (smoke thinning out).
  const float r = 6.0f + 10.0f * std::sqrt(t);
  const Rgb fire = mixed(c, {255, 140, 40}, 0.5f);
  if (t < 0.5f) {
    s.poly(starPoints(16.0f, 16.0f, r + 4.0f, r * 0.7f, 9, t * 90.0f), fire);
    s.disc(16.0f, 16.0f, r * 0.75f, r * 0.75f, mixed(fire, {255, 230, 120}, 0.6f));
    s.disc(16.0f, 16.0f, r * 0.4f, r * 0.4f, kHot);
  } else {
    for (int i = 0; i < 6; ++i) {
      // The noise term depends only on i and seed, not on t, so each puff keeps its direction on
      // every frame of one request.
      const float a = static_cast<float>(i) / 6.0f * 2.0f * kPi + noise2(i, 0, seed);
      const float d = r * 0.6f;
      // The puff radius shrinks from 4 at t=0.5 to 1.5 at t=1.
      const float pr = 5.0f * (1.3f - t);
      s.ball(16.0f + std::cos(a) * d, 16.0f + std::sin(a) * d, pr, pr, mixed({120, 110, 110}, {70, 64, 70}, t));
    }
    s.disc(16.0f, 16.0f, r * 0.45f * (1.2f - t), r * 0.45f * (1.2f - t), mixed(fire, {255, 220, 120}, 0.3f));
  }
}

}  // namespace

void paintShot(Canvas& canvas, const PictureRequest& r) {
  Sketch s(canvas, r.key);
  // With no first parameter the shape is "pellet", and any name that no branch matches falls
  // through to the plain glow ball at the end.
  const std::string shape = paramOr(r, 0, "pellet");
  const Rgb c = namedColor(paramOr(r, 1, ""), {120, 220, 255});
  const float phase = loopPhase(r);
  // frame counts from 1, so f=0 is the first frame and pulse is 0 on the first, third, fifth frame
  // and so on.
  const int f = r.frame - 1;
  const float pulse = f % 2 == 0 ? 0.0f : 1.0f;
  if (shape == "pillar") {
    // A column of light as tall as the picture.
    s.pixels();
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    const float wobble = f % 2 == 0 ? 0.0f : 2.0f;
    s.rect(w * 0.15f - wobble, 0.0f, w * 0.7f + 2.0f * wobble, h, mixed(c, {30, 20, 60}, 0.2f));
    s.rect(w * 0.28f, 0.0f, w * 0.44f, h, c);
    s.rect(w * 0.4f, 0.0f, w * 0.2f, h, kHot);
    for (int i = 0; i < 6; ++i) {
      // fmod wraps the six bright bands round the height. For example, with h=60 and phase=0.5,
      // band 0 sits at y=30 and band 3 wraps back to y=0.
      const float y = std::fmod(static_cast<float>(i) * h / 6.0f + phase * h, h);
      s.rect(w * 0.3f, y, w * 0.4f, 2.0f, mixed(c, kHot, 0.6f));
    }
    // Returns before the outline, so the column is left without a dark rim.
    return;
  }
  // beam is a piece of body that tiles along x, and beamhead is the same body with a rounded front
  // at the left end. Both return without an outline.
  if (shape == "beam" || shape == "beamhead") {
    s.fit(32.0f);
    const float thick = 6.0f + pulse;
    s.rect(shape == "beamhead" ? 8.0f : 0.0f, 16.0f - thick, shape == "beamhead" ? 24.0f : 32.0f, thick * 2.0f,
           mixed(c, {30, 20, 60}, 0.2f));
    s.rect(shape == "beamhead" ? 8.0f : 0.0f, 16.0f - thick * 0.6f, 32.0f, thick * 1.2f, c);
    s.rect(0.0f, 15.0f, 32.0f, 2.0f, kHot);
    if (shape == "beamhead") {
      // The head disc at x=9 rounds off the left end of the outer band, which starts at x=8.
      s.disc(9.0f, 16.0f, thick + 1.0f, thick + 1.0f, c);
      s.disc(9.0f, 16.0f, thick * 0.6f, thick * 0.6f, kHot);
    }
    return;
  }
  s.fit(32.0f);
  if (shape == "blast") {
    // t runs from 0 on the first frame to 1 on the last. A single-frame blast uses t=0.3, which
    // shows the flash stage. r.hash seeds the smoke directions.
    explosion(s, r.frameCount <= 1 ? 0.3f : static_cast<float>(f) / static_cast<float>(r.frameCount - 1), c, r.hash);
    return;
  }
  if (shape == "pellet") {
    glowBall(s, 16.0f, 16.0f, 4.5f + pulse, c);
  } else if (shape == "twin") {
    glowBall(s, 16.0f, 10.0f + pulse, 3.5f, c);
    glowBall(s, 16.0f, 22.0f - pulse, 3.5f, c);
  } else if (shape == "orb") {
    s.ring(16.0f, 16.0f, 11.0f + pulse, 9.5f + pulse, mixed(c, kHot, 0.3f));
    s.ball(16.0f, 16.0f, 7.0f, 7.0f, c);
    s.dot(13.0f, 13.0f, 2.0f, kHot);
  } else if (shape == "needle") {
    // The tip is at x=3, facing left as the game expects. The glint at y=12 jumps 2 units right on
    // odd frames.
    s.poly({{3.0f, 16.0f}, {22.0f, 13.5f}, {29.0f, 16.0f}, {22.0f, 18.5f}}, c);
    s.stroke({5.0f, 16.0f}, {24.0f, 15.5f}, 1.0f, kHot);
    s.stroke({24.0f + pulse * 2.0f, 12.0f}, {29.0f + pulse * 2.0f, 12.0f}, 1.0f, mixed(c, kHot, 0.5f));
  } else if (shape == "bullet") {
    s.limb({10.0f, 16.0f}, {22.0f, 16.0f}, 4.0f, 3.5f, c);
    // The lighter nose points left, and the exhaust stroke on the right is 2 units shorter on odd
    // frames.
    s.poly({{4.0f, 16.0f}, {10.0f, 12.0f}, {10.0f, 20.0f}}, mixed(c, kHot, 0.4f));
    s.stroke({24.0f, 16.0f}, {30.0f - pulse * 2.0f, 16.0f}, 2.0f, mixed(c, {40, 30, 60}, 0.3f));
  } else if (shape == "long") {
    s.limb({4.0f, 16.0f}, {28.0f, 16.0f}, 3.0f, 2.0f, c);
    s.stroke({5.0f, 16.0f}, {26.0f, 16.0f}, 1.5f, kHot);
    s.disc(5.0f, 16.0f, 3.0f + pulse, 3.0f + pulse, kHot);
  } else if (shape == "missile") {
    const Rgb shell = mixed(c, {200, 200, 210}, 0.6f);
    const float flame = 4.0f + 3.0f * pulse;
    // The flame is drawn first so that the fins and body cover its base. It reaches 4 units on
    // even frames and 7 on odd ones.
    s.poly({{24.0f, 13.0f}, {24.0f + flame, 16.0f}, {24.0f, 19.0f}}, {255, 180, 60});
    s.poly({{19.0f, 12.0f}, {25.0f, 8.0f}, {25.0f, 12.0f}}, c);
    s.poly({{19.0f, 20.0f}, {25.0f, 24.0f}, {25.0f, 20.0f}}, c);
    s.limb({9.0f, 16.0f}, {23.0f, 16.0f}, 3.6f, 3.6f, shell);
    s.poly({{3.0f, 16.0f}, {9.0f, 12.5f}, {9.0f, 19.5f}}, c);
  } else if (shape == "blade") {
    // push/pop keeps the spin from leaking into the outline call after the branch. The inner pair
    // adds each blade's quarter turn on top of the shared spin.
    s.push();
    // Four blades: a quarter turn looks the same, so each frame turns less.
    s.turn(phase * 90.0f, 16.0f, 16.0f);
    for (int i = 0; i < 4; ++i) {
      s.push();
      s.turn(static_cast<float>(i) * 90.0f, 16.0f, 16.0f);
      s.poly({{16.0f, 16.0f}, {14.0f, 4.0f}, {22.0f, 9.0f}}, c);
      s.pop();
    }
    s.ball(16.0f, 16.0f, 3.5f, 3.5f, {150, 150, 160});
    s.pop();
  } else if (shape == "ring") {
    // The dots sit at radius 8.2, inside the band from 6.5 to 10. The four dots repeat every 90
    // degrees, so a phase of 0 to 1 turning by 90 degrees makes a seamless loop.
    s.ring(16.0f, 16.0f, 10.0f, 6.5f, c);
    for (int i = 0; i < 4; ++i) {
      const float a = (static_cast<float>(i) * 90.0f + phase * 90.0f) * kPi / 180.0f;
      s.dot(16.0f + std::cos(a) * 8.2f, 16.0f + std::sin(a) * 8.2f, 2.0f, kHot);
    }
  } else if (shape == "spore") {
    // Ten points are 36 degrees apart, so turning by phase*36 moves one tip exactly onto the next
    // over a loop.
    s.poly(starPoints(16.0f, 16.0f, 10.0f, 6.0f, 10, phase * 36.0f), scaled(c, 0.8f));
    s.ball(16.0f, 16.0f, 6.5f, 6.5f, c);
    s.dot(14.0f, 14.0f, 1.5f, kHot);
  } else if (shape == "star") {
    // -90 puts a tip straight up at phase 0. The 72-degree turn per loop is the spacing between
    // the five tips.
    s.poly(starPoints(16.0f, 16.0f, 11.0f, 4.5f, 5, -90.0f + phase * 72.0f), c);
    s.disc(16.0f, 16.0f, 2.5f, 2.5f, kHot);
  } else if (shape == "wave") {
    // A crescent bulging toward the front, in three bands.
    for (int band = 0; band < 3; ++band) {
      // The band radii are 11, 9 and 7. The middle band is the hot colour, and the inner one is
      // darkened a little more than the outer.
      const float rad = 11.0f - static_cast<float>(band) * 2.0f;
      const Rgb col = band == 1 ? kHot : mixed(c, {20, 20, 40}, 0.15f * static_cast<float>(band));
      for (int i = 0; i <= 16; ++i) {
        // The arc runs from 110 degrees in steps of 140/16, centred on 180 degrees, so it bulges
        // toward the left, which is the front. The centre shifts one unit right on odd frames.
        const float a = (110.0f + static_cast<float>(i) * 140.0f / 16.0f) * kPi / 180.0f;
        const float b = (110.0f + static_cast<float>(i + 1) * 140.0f / 16.0f) * kPi / 180.0f;
        const float cx = 20.0f + pulse;
        s.stroke({cx + std::cos(a) * rad, 16.0f + std::sin(a) * rad}, {cx + std::cos(b) * rad, 16.0f + std::sin(b) * rad},
                 2.2f, col);
      }
    }
  } else if (shape == "bomb") {
    s.ball(15.0f, 18.0f, 8.0f, 8.0f, scaled(c, 0.5f));
    s.stroke({19.0f, 11.0f}, {22.0f, 6.0f}, 1.5f, {160, 130, 90});
    // The spark sits at the fuse's end at (22,6). On odd frames it grows by one unit and turns 45
    // degrees.
    s.poly(starPoints(22.0f, 6.0f, 3.5f + pulse, 1.5f, 4, 45.0f * pulse), {255, 220, 80});
  } else if (shape == "ball") {
    s.ball(16.0f, 16.0f, 9.0f, 9.0f, scaled(c, 0.55f));
    s.dot(12.5f, 12.5f, 2.0f + pulse, {240, 240, 250});
  } else if (shape == "seed") {
    // The last argument tilts the ellipse: 30 degrees on even frames and 60 on odd ones.
    s.ball(16.0f, 16.0f, 6.0f, 4.0f, c, 30.0f + pulse * 30.0f);
    s.stroke({13.0f, 14.0f}, {19.0f, 18.0f}, 1.0f, scaled(c, 0.6f));
  } else if (shape == "comet") {
    for (int i = 0; i < 4; ++i) {
      const float x = 12.0f + static_cast<float>(i) * 4.5f;
      // The trail discs shrink from 4 to 1.6 going right and darken step by step. Neighbouring
      // discs move opposite ways on odd frames. The head is drawn after them so that it covers the
      // front disc.
      s.disc(x, 16.0f + (i % 2 == 0 ? pulse : -pulse), 4.0f - static_cast<float>(i) * 0.8f,
             4.0f - static_cast<float>(i) * 0.8f, mixed(c, {40, 30, 80}, 0.2f * static_cast<float>(i)));
    }
    glowBall(s, 9.0f, 16.0f, 4.5f, c);
  } else if (shape == "diamond") {
    s.push();
    // The diamond's half-widths are 10 and 11, so it only matches itself after a half turn, hence
    // phase*180.
    s.turn(phase * 180.0f, 16.0f, 16.0f);
    s.poly({{16.0f, 5.0f}, {26.0f, 16.0f}, {16.0f, 27.0f}, {6.0f, 16.0f}}, c);
    s.poly({{16.0f, 9.0f}, {21.0f, 16.0f}, {16.0f, 23.0f}, {11.0f, 16.0f}}, mixed(c, kHot, 0.6f));
    s.pop();
  } else if (shape == "streak") {
    // Speed lines of something thrown.
    for (int i = 0; i < 4; ++i) {
      const float y = 8.0f + static_cast<float>(i) * 5.5f;
      // The length depends on f as well as the line index, so the lines change length from frame
      // to frame, between 8 and 14 units.
      const float len = 8.0f + 6.0f * noise2(i, f, r.hash);
      s.stroke({14.0f, y}, {14.0f + len, y}, 1.5f, mixed(c, kHot, 0.4f));
    }
  } else {
    glowBall(s, 16.0f, 16.0f, 5.0f + pulse, c);
  }
  // Rims the painted pixels of every shape that reaches this line.
  s.outline(0.5f);
}

}  // namespace assetgen
