// Portraits: the hero's face, visor pushed up, on a panel whose colour
// follows the mood (blue while fine, amber when hurt, red near the end,
// violet when held, grey when dying). The second frame of a face is its
// blink. "face <mood> [tint]".
#include <algorithm>
#include <cmath>
#include <string>

#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

// Used only to turn the stars' orbit phase into radians.
constexpr float kPi = 3.14159265f;
// Line colour for lids, brows' neighbours, mouths and eye marks, which carry no mood tint.
const Rgb kInk{40, 28, 40};
const Rgb kSkin{244, 204, 168};
const Rgb kHair{96, 62, 44};
const Rgb kWhite{250, 250, 252};

enum class Eyes { Open, Wide, Half, Squeeze, Shut, Cross, Spiral };
enum class Mouth { Smile, Flat, Grit, Open, Round, Wobble };
enum class Brows { Calm, Worried, Angry, Up };

// Everything a mood changes on the portrait. The defaults are the look that any mood lookOf does
// not name gets, "calm" included: open eyes, a smile, calm brows, a blue panel and no extras.
struct Look {
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  Brows brows = Brows::Calm;
  Rgb panel{70, 110, 190};
  // How many sweat drops paintFace draws. lookOf gives 0 to 2; the first sits at the right temple
  // and every further one at the left.
  int sweat = 0;
  bool tears = false, soot = false, bruise = false, bandage = false, stars = false, lines = false;
  // Mixed into skin, hair, suit and helmet by tintAmount. At 0, tinted returns colours untouched,
  // so the tint colour is ignored.
  Rgb tint{0, 0, 0};
  float tintAmount = 0.0f;
};

// Moods are matched exactly. The seven end moods share cross eyes, an open mouth and the grey
// panel, and then each may override eyes, mouth, tint or extras, so "frozen" ends with shut eyes
// and a flat mouth.
Look lookOf(const std::string& mood) {
  Look l;
  const Rgb amber{210, 140, 60}, red{190, 60, 60}, violet{130, 80, 170}, grey{96, 96, 110};
  if (mood == "hurt") {
    l.eyes = Eyes::Squeeze; l.mouth = Mouth::Grit; l.brows = Brows::Worried; l.panel = amber; l.sweat = 1;
  } else if (mood == "tired") {
    l.eyes = Eyes::Half; l.mouth = Mouth::Flat; l.brows = Brows::Worried; l.panel = {110, 130, 170}; l.sweat = 1;
  } else if (mood == "worn") {
    l.eyes = Eyes::Half; l.mouth = Mouth::Open; l.brows = Brows::Worried; l.panel = amber; l.sweat = 2;
    l.bruise = true;
  } else if (mood == "shocked") {
    l.eyes = Eyes::Wide; l.mouth = Mouth::Round; l.brows = Brows::Up; l.panel = {90, 170, 200}; l.lines = true;
  } else if (mood == "chilled") {
    l.eyes = Eyes::Squeeze; l.mouth = Mouth::Wobble; l.brows = Brows::Worried; l.panel = {100, 150, 210};
    l.tint = {150, 200, 255}; l.tintAmount = 0.35f;
  } else if (mood == "held") {
    l.eyes = Eyes::Squeeze; l.mouth = Mouth::Grit; l.brows = Brows::Angry; l.panel = violet; l.sweat = 2; l.lines = true;
  } else if (mood == "slimed") {
    l.eyes = Eyes::Squeeze; l.mouth = Mouth::Wobble; l.brows = Brows::Worried; l.panel = violet;
    l.tint = {120, 210, 110}; l.tintAmount = 0.35f;
  } else if (mood == "critical") {
    l.eyes = Eyes::Half; l.mouth = Mouth::Open; l.brows = Brows::Worried; l.panel = red; l.sweat = 2;
    l.bandage = true; l.bruise = true;
  } else if (mood == "grabbed") {
    l.eyes = Eyes::Wide; l.mouth = Mouth::Open; l.brows = Brows::Up; l.panel = violet; l.sweat = 2;
  } else if (mood == "dazed") {
    l.eyes = Eyes::Spiral; l.mouth = Mouth::Wobble; l.brows = Brows::Up; l.panel = {170, 120, 190}; l.stars = true;
  } else if (mood == "seized") {
    l.eyes = Eyes::Cross; l.mouth = Mouth::Wobble; l.brows = Brows::Worried; l.panel = violet; l.stars = true;
  } else if (mood == "dying" || mood == "burnt" || mood == "frozen" || mood == "zapped" || mood == "poisoned" ||
             mood == "flat" || mood == "gone") {
    l.eyes = Eyes::Cross; l.mouth = Mouth::Open; l.brows = Brows::Worried; l.panel = grey; l.tears = false;
    if (mood == "burnt") { l.soot = true; l.tint = {60, 40, 30}; l.tintAmount = 0.3f; }
    if (mood == "frozen") { l.eyes = Eyes::Shut; l.tint = {160, 210, 255}; l.tintAmount = 0.45f; l.mouth = Mouth::Flat; }
    if (mood == "zapped") { l.eyes = Eyes::Spiral; l.lines = true; l.tint = {220, 255, 255}; l.tintAmount = 0.25f; }
    if (mood == "poisoned") { l.tint = {110, 190, 90}; l.tintAmount = 0.4f; l.mouth = Mouth::Wobble; }
    if (mood == "flat") { l.eyes = Eyes::Spiral; l.stars = true; }
    if (mood == "gone") { l.eyes = Eyes::Shut; l.mouth = Mouth::Flat; l.tears = true; }
  }
  return l;
}

// Only face, hair, suit and helmet colours go through here. Panel, eyes, mouth and marks keep
// their colours, so they stay readable under a strong tint.
Rgb tinted(const Look& l, Rgb c) { return l.tintAmount > 0.0f ? mixed(c, l.tint, l.tintAmount) : c; }

// side is -1 for the left eye and 1 for the right. The pupil moves by -side*0.4, so both look
// slightly toward the nose. A blink closes only eyes that show a pupil; squeezed, crossed, spiral
// and shut eyes look the same on frame 2.
void drawEye(Sketch& s, float x, float y, Eyes e, bool blink, float side) {
  if (blink && (e == Eyes::Open || e == Eyes::Wide || e == Eyes::Half)) e = Eyes::Shut;
  switch (e) {
    case Eyes::Open:
    case Eyes::Wide: {
      // Wide eyes are taller and get the smaller pupil (1.4 against 2.4), which reads as staring.
      // The lid line sits 0.5 inside the top of the white.
      const float h = e == Eyes::Wide ? 5.0f : 4.2f;
      s.ball(x, y, 3.4f, h, kWhite);
      const float p = e == Eyes::Wide ? 1.4f : 2.4f;
      s.disc(x - side * 0.4f, y + 0.6f, p, p + 0.6f, {60, 110, 70});
      s.disc(x - side * 0.4f, y + 0.6f, p * 0.5f, p * 0.6f, kInk);
      s.dot(x - side * 0.4f - 1.0f, y - 1.0f, 1.3f, kWhite);
      s.stroke({x - 3.6f, y - h + 0.5f}, {x + 3.6f, y - h + 0.5f}, 1.2f, kInk);
      break;
    }
    case Eyes::Half:
      s.ball(x, y + 1.0f, 3.4f, 2.6f, kWhite);
      s.disc(x, y + 1.6f, 2.0f, 2.0f, {60, 110, 70});
      // A band of shaded skin over the upper eye is the drooping lid, and the stroke below marks
      // its edge.
      s.rect(x - 3.8f, y - 2.2f, 7.6f, 2.6f, scaled(kSkin, 0.85f));
      s.stroke({x - 3.8f, y + 0.4f}, {x + 3.8f, y + 0.4f}, 1.2f, kInk);
      break;
    case Eyes::Squeeze:
      s.stroke({x - 3.5f, y - 2.0f}, {x + 2.5f * side, y}, 1.4f, kInk);
      s.stroke({x + 2.5f * side, y}, {x - 3.5f, y + 2.0f}, 1.4f, kInk);
      break;
    case Eyes::Shut:
      s.stroke({x - 3.5f, y}, {x, y + 1.5f}, 1.3f, kInk);
      s.stroke({x, y + 1.5f}, {x + 3.5f, y}, 1.3f, kInk);
      break;
    case Eyes::Cross:
      s.stroke({x - 3.0f, y - 3.0f}, {x + 3.0f, y + 3.0f}, 1.5f, kInk);
      s.stroke({x - 3.0f, y + 3.0f}, {x + 3.0f, y - 3.0f}, 1.5f, kInk);
      break;
    case Eyes::Spiral:
      s.ball(x, y, 3.6f, 3.6f, kWhite);
      // Ten segments, each turning 0.9 radians further and growing 0.3 in radius, so the spiral
      // ends at radius 3.0, inside the 3.6 white it is drawn on.
      for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 0.9f, b = static_cast<float>(i + 1) * 0.9f;
        const float ra = 0.3f * static_cast<float>(i), rb = 0.3f * static_cast<float>(i + 1);
        s.stroke({x + std::cos(a) * ra, y + std::sin(a) * ra}, {x + std::cos(b) * rb, y + std::sin(b) * rb}, 0.9f, kInk);
      }
      break;
  }
}

// inner and outer are vertical offsets of the brow's two ends, and y grows downward. So Worried
// lifts the inner end by 2 and drops the outer by 1, and Angry does the reverse.
void drawBrow(Sketch& s, float x, float y, Brows b, float side) {
  float inner = 0.0f, outer = 0.0f;
  switch (b) {
    case Brows::Calm: inner = 0.0f; outer = 0.5f; break;
    case Brows::Worried: inner = -2.0f; outer = 1.0f; break;
    case Brows::Angry: inner = 2.0f; outer = -1.0f; break;
    case Brows::Up: inner = -2.0f; outer = -2.0f; break;
  }
  // side: -1 for the left eye (its inner end is on the right).
  s.stroke({x + side * 3.5f, y + outer}, {x - side * 3.5f, y + inner}, 1.6f, kHair);
}

// frame matters only to the open mouth. Odd frames add 1.2 to its height, so frame 1 is 3.4 tall
// and frame 2 is 2.2.
void drawMouth(Sketch& s, float x, float y, Mouth m, int frame) {
  switch (m) {
    case Mouth::Smile:
      s.stroke({x - 3.5f, y - 0.5f}, {x, y + 1.2f}, 1.2f, kInk);
      s.stroke({x, y + 1.2f}, {x + 3.5f, y - 0.5f}, 1.2f, kInk);
      break;
    case Mouth::Flat: s.stroke({x - 3.0f, y}, {x + 3.0f, y}, 1.2f, kInk); break;
    case Mouth::Grit:
      s.rect(x - 4.0f, y - 1.5f, 8.0f, 3.2f, kInk);
      s.rect(x - 3.3f, y - 0.9f, 6.6f, 2.0f, kWhite);
      s.stroke({x - 3.3f, y + 0.1f}, {x + 3.3f, y + 0.1f}, 0.8f, kInk);
      break;
    case Mouth::Open: s.disc(x, y + 0.5f, 3.2f, 2.2f + 1.2f * static_cast<float>(frame % 2), {120, 40, 50}); break;
    case Mouth::Round: s.disc(x, y + 0.5f, 2.0f, 2.6f, {120, 40, 50}); break;
    case Mouth::Wobble:
      // Four 2-wide segments run from x-4 to x+4, alternating between y and y+1.2 to make a
      // zigzag.
      for (int i = 0; i < 4; ++i) {
        const float x0 = x - 4.0f + static_cast<float>(i) * 2.0f;
        s.stroke({x0, y + (i % 2 == 0 ? 0.0f : 1.2f)}, {x0 + 2.0f, y + (i % 2 == 0 ? 1.2f : 0.0f)}, 1.1f, kInk);
      }
      break;
  }
}

}  // namespace

// The mood is parameter 0, defaulting to "calm", and everything is laid out in a 64-unit square.
// Parts are drawn back to front (panel, body, head, helmet, features, extras), each covering what
// came before.
void paintFace(Canvas& canvas, const PictureRequest& r) {
  Sketch s(canvas, r.key);
  s.fit(64.0f);
  const Look l = lookOf(paramOr(r, 0, "calm"));
  // Only frame 2 blinks; every other frame shows the eyes as the mood sets them.
  const bool blink = r.frame == 2;
  // The panel, its corners cut round.
  const Rgb panel = l.panel;
  // This darker outer octagon shows as a 2-unit border once the inset panel is laid over it.
  s.poly({{3, 0}, {61, 0}, {64, 3}, {64, 61}, {61, 64}, {3, 64}, {0, 61}, {0, 3}}, scaled(panel, 0.55f));
  s.poly({{4, 2}, {60, 2}, {62, 4}, {62, 60}, {60, 62}, {4, 62}, {2, 60}, {2, 4}}, panel);
  // Eight streaks 7 apart, from y 8 to 57, each rising 16 units from left to right and barely
  // lighter than the panel.
  for (int i = 0; i < 8; ++i) {
    // Light streaks across the panel.
    const float y = 8.0f + static_cast<float>(i) * 7.0f;
    s.stroke({2.0f, y + 10.0f}, {62.0f, y - 6.0f}, 1.0f, mixed(panel, {255, 255, 255}, 0.12f));
  }
  // Shoulders in the suit, with the armour's collar.
  s.ball(32.0f, 66.0f, 26.0f, 14.0f, tinted(l, {46, 150, 160}));
  s.ball(32.0f, 55.0f, 12.0f, 4.0f, tinted(l, {222, 62, 62}));
  s.limb({32.0f, 44.0f}, {32.0f, 52.0f}, 5.0f, 5.0f, tinted(l, scaled(kSkin, 0.9f)));
  // Head.
  s.ball(32.0f, 33.0f, 15.0f, 16.0f, tinted(l, kSkin));
  // The helmet, its visor pushed up into a band, and the hair's fringe
  // coming out under its rim.
  s.ball(32.0f, 18.0f, 18.0f, 10.0f, tinted(l, {226, 228, 236}));
  // The pushed-up visor, an orange band across the helmet, with a pale highlight stroke over its
  // left part.
  s.limb({19.0f, 15.0f}, {45.0f, 15.0f}, 3.4f, 3.4f, tinted(l, {255, 150, 50}));
  s.stroke({22.0f, 13.5f}, {30.0f, 13.5f}, 1.0f, {255, 236, 200});
  // The fringe is drawn after the helmet so it hangs over the helmet's lower edge, and the rim
  // drawn next covers the fringe's top.
  s.poly({{17, 26}, {20, 22}, {44, 22}, {47, 26}, {44, 30}, {40, 26}, {35, 31}, {30, 26}, {25, 31}, {21, 27}},
         tinted(l, kHair));
  s.limb({16.0f, 23.0f}, {48.0f, 23.0f}, 2.2f, 2.2f, tinted(l, {190, 194, 206}));
  // An antenna rising to the right from the helmet, ending in a glowing tip.
  s.stroke({44.0f, 10.0f}, {48.0f, 2.0f}, 1.2f, {132, 138, 156});
  s.dot(48.0f, 2.5f, 2.5f, {120, 240, 255});
  // Ears.
  s.ball(16.5f, 35.0f, 2.5f, 3.5f, tinted(l, scaled(kSkin, 0.9f)));
  s.ball(47.5f, 35.0f, 2.5f, 3.5f, tinted(l, scaled(kSkin, 0.9f)));
  // Brows and eyes share x 25.5 and 38.5, with each brow 5 units above its eye's centre.
  drawBrow(s, 25.5f, 28.0f, l.brows, -1.0f);
  drawBrow(s, 38.5f, 28.0f, l.brows, 1.0f);
  drawEye(s, 25.5f, 33.0f, l.eyes, blink, -1.0f);
  drawEye(s, 38.5f, 33.0f, l.eyes, blink, 1.0f);
  // The nose, a darker skin dot.
  s.dot(32.0f, 38.5f, 1.3f, scaled(kSkin, 0.78f));
  drawMouth(s, 32.0f, 43.0f, l.mouth, r.frame);
  if (l.bruise) s.disc(41.0f, 40.0f, 2.4f, 1.6f, {200, 120, 150});
  if (l.soot) {
    for (int i = 0; i < 5; ++i) {
      s.disc(22.0f + static_cast<float>(i) * 5.0f, 38.0f + static_cast<float>(i % 2) * 4.0f, 2.2f, 1.5f, {70, 60, 60});
    }
  }
  if (l.bandage) {
    s.rect(34.0f, 22.0f, 10.0f, 3.5f, {250, 246, 236});
    s.stroke({38.0f, 22.0f}, {38.0f, 25.5f}, 0.8f, {200, 190, 180});
  }
  // Drops bob down by 1 on odd frames.
  for (int i = 0; i < l.sweat; ++i) {
    const float x = i == 0 ? 48.0f : 14.0f, y = i == 0 ? 26.0f : 30.0f;
    s.ball(x, y + static_cast<float>(r.frame % 2), 1.8f, 2.6f, {170, 220, 255});
  }
  // Tears run from under each eye down to y 44, widening as they fall.
  if (l.tears) {
    s.limb({25.0f, 36.0f}, {24.0f, 44.0f}, 0.9f, 1.4f, {150, 210, 255});
    s.limb({39.0f, 36.0f}, {40.0f, 44.0f}, 0.9f, 1.4f, {150, 210, 255});
  }
  // Three pairs of short strokes beside the head, 6 apart: the shock or strain marks.
  if (l.lines) {
    for (int i = 0; i < 3; ++i) {
      const float y = 24.0f + static_cast<float>(i) * 6.0f;
      s.stroke({6.0f, y}, {11.0f, y + 2.0f}, 1.2f, {255, 250, 200});
      s.stroke({58.0f, y}, {53.0f, y + 2.0f}, 1.2f, {255, 250, 200});
    }
  }
  if (l.stars) {
    for (int i = 0; i < 3; ++i) {
      // The three stars sit a third of a turn apart, and loopPhase(r) turns the group by 0.3 of a
      // turn per unit. The orbit is 20 wide and 3 tall around (32, 8), a flat ring above the
      // helmet.
      const float a = (static_cast<float>(i) / 3.0f + loopPhase(r) * 0.3f) * 2.0f * kPi;
      const float x = 32.0f + std::cos(a) * 20.0f, y = 8.0f + std::sin(a) * 3.0f;
      s.poly({{x, y - 3.5f}, {x + 1.0f, y - 1.0f}, {x + 3.5f, y}, {x + 1.0f, y + 1.0f}, {x, y + 3.5f}, {x - 1.0f, y + 1.0f},
              {x - 3.5f, y}, {x - 1.0f, y - 1.0f}},
             {255, 226, 80});
    }
  }
}

}  // namespace assetgen
