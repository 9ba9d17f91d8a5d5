#pragma once
// Drawing shaded shapes for the game-look pictures. A Sketch draws in
// design units (a box of 64 x 64 for a figure, whatever the picture's size)
// through a transform that scales, mirrors and turns the design onto the
// canvas, so one drawing serves every size and both facings. Shapes are lit
// from the upper left in a few flat tones, as hand-made sprites are; the
// light stays at the upper left when the design is mirrored or turned.
// Nothing is blended with the background: the colour key stays exact, and
// no shape ever paints the key colour.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct Pt {
  float x = 0.0f, y = 0.0f;
};

// Four tones of one colour, dark to light, and a highlight.
struct Ramp {
  Rgb dark, mid, light, shine;
};
Ramp rampOf(Rgb base);

// The corners of a star round (cx, cy): points tips at outer, each followed
// by a notch at inner, the first tip at degrees (0 points right, clockwise
// on screen).
std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, int points, float degrees);

// Deterministic noise in [0, 1) for a pair of integers and a seed.
float noise2(int x, int y, std::uint32_t seed);

class Sketch {
 public:
  Sketch(Canvas& canvas, Rgb key);

  Canvas& canvas() { return m_canvas; }
  Rgb key() const { return m_key; }
  // c, nudged when it would be the key colour.
  Rgb safe(Rgb c) const;

  // Design box of size units mapped onto the whole canvas (the smaller side
  // decides the scale; the design is centred on the other).
  void fit(float units);
  // One design unit per pixel, the origin at the top left.
  void pixels();
  // Mirror the design left to right about its centre line x = cx.
  void mirror(float cx);
  // Turn the design by degrees (clockwise on screen) about (px, py).
  void turn(float degrees, float px, float py);
  // Move the design by (dx, dy) design units.
  void shift(float dx, float dy);
  // Stretch the design by (sx, sy) about (px, py).
  void stretch(float sx, float sy, float px, float py);
  // Back to the transform of the last fit.
  void resetToFit();
  // Keep the transform and bring it back later (nested).
  void push();
  void pop();

  float unitsToPixels() const;  // how many pixels one design unit spans

  // A lit ellipse (a ball when rx == ry), turned by its own angle.
  void ball(float cx, float cy, float rx, float ry, Rgb base, float degrees = 0.0f);
  // The same in one flat colour.
  void disc(float cx, float cy, float rx, float ry, Rgb c, float degrees = 0.0f);
  // A ring between two radii, flat.
  void ring(float cx, float cy, float outer, float inner, Rgb c);
  // A lit rounded limb from a to b, radius ra at a and rb at b.
  void limb(Pt a, Pt b, float ra, float rb, Rgb base);
  // The same, flat.
  void taper(Pt a, Pt b, float ra, float rb, Rgb c);
  // A flat line of even width.
  void stroke(Pt a, Pt b, float width, Rgb c);
  // A flat polygon (any simple polygon, even-odd).
  void poly(std::initializer_list<Pt> points, Rgb c);
  void poly(const std::vector<Pt>& points, Rgb c);
  // A polygon lit as a slab: lighter toward the upper left.
  void slab(const std::vector<Pt>& points, Rgb base);
  // A flat rectangle in design units (turned with the transform).
  void rect(float x, float y, float w, float h, Rgb c);
  // A single design-space pixel-sized dot of at least one pixel.
  void dot(float x, float y, float size, Rgb c);

  // A dark rim one pixel wide around everything drawn so far (against the
  // key colour), darker than the colour it borders.
  void outline(float darkness = 0.55f);
  // Shapes drawn from now on get a dark rim of their own where they cover
  // other shapes, so overlapping parts stay apart; 0 turns it off.
  void setRim(float pixels) { m_rim = pixels; }

 private:
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // px = a x + b y + tx, py = c x + d y + ty
  };
  void compose(const Affine& g);
  Pt toPixel(Pt p) const;
  Pt toDesign(float px, float py) const;
  void bounds(std::initializer_list<Pt> corners, int& x0, int& y0, int& x1, int& y1) const;
  // Calls visit(x, y, p, t, across, dist) for each pixel of the box that
  // holds the segment a-b grown by r, with p the pixel's centre in design
  // units and the rest where p lies against the segment.
  template <class Visit>
  void eachPixelNearSegment(Pt a, Pt b, float r, Visit visit);
  // Calls visit(x, y, u, v, cos, sin) for each pixel inside the ellipse of
  // radii (rx, ry) at (cx, cy) turned by degrees, with (u, v) the pixel's
  // centre in the ellipse's own axes scaled to its radii and cos, sin those
  // of the turn.
  template <class Visit>
  void eachPixelInEllipse(float cx, float cy, float rx, float ry, float degrees, Visit visit);
  // Screen-space light for a design-space normal (nx, ny, nz).
  float lightOf(float nx, float ny, float nz) const;
  Rgb tone(const Ramp& r, float light) const;
  void plot(int x, int y, Rgb c);

  Canvas& m_canvas;
  Rgb m_key;
  Affine m_t;
  Affine m_fit;
  std::vector<Affine> m_saved;
  float m_rim = 0.0f;
};

}  // namespace assetgen
