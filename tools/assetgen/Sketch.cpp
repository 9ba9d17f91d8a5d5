/*
 * Paints flat and shaded shapes onto a colour-keyed Canvas. Every shape is given in design units
 * that pass through an affine transform, m_t, to pixels. fit or pixels sets the base transform,
 * and turn, stretch, mirror and shift compose onto it, with push/pop saving and restoring it. Each
 * filled shape visits pixels in a clamped box, maps each pixel centre back to design space and
 * tests it. Shaded shapes turn a surface normal into a light value, then into one of four ramp
 * tones. Every write goes through plot, which keeps drawn pixels off the key colour, so outline
 * can later find the edge between painted pixels and background.
 */
#include "Sketch.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// The light comes from the upper left and a little from the front.
constexpr float kLightX = -0.50f, kLightY = -0.62f, kLightZ = 0.60f;

// The length of the light vector, used in lightOf to normalise the dot product.
float lightLength() { return std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ); }

}  // namespace

// Builds the four tones that tone() picks from: shade, base, light and shine, from dark to bright.
Ramp rampOf(Rgb base) {
  // Shadows lean toward a cool violet and lights toward a warm white, which
  // reads better at sprite size than plain darker and lighter copies.
  const Rgb shade = mixed(scaled(base, 0.55f), {40, 30, 80}, 0.25f);
  const Rgb light = mixed(base, {255, 250, 225}, 0.30f);
  const Rgb shine = mixed(base, {255, 255, 240}, 0.70f);
  return {shade, base, light, shine};
}

// Same construction as the star helper in the shot painter: vertices alternate between outer and
// inner radius, 180/points degrees apart, starting at degrees.
std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, int points, float degrees) {
  std::vector<Pt> out;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (static_cast<float>(i) / static_cast<float>(points * 2) * 360.0f + degrees) * kPi / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return out;
}

// Mixes seed, x and y into one 32-bit hash with multiplies and xor-shifts. It keeps the low 24
// bits divided by 2^24, so the result lies in [0,1) and is the same for the same three inputs.
float noise2(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                    static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// The default fit is a 64-unit square. Callers call fit again for other design sizes.
Sketch::Sketch(Canvas& canvas, Rgb key) : m_canvas(canvas), m_key(key) { fit(64.0f); }

// Any colour other than the key is returned unchanged. This is what stops shapes from punching
// transparent holes.
Rgb Sketch::safe(Rgb c) const {
  if (c != m_key) return c;
  // One step off in the channel that has room: the eye cannot tell, the
  // colour-key test can.
  Rgb d = c;
  // A green of 255 steps down to 254. Any other green steps up by one.
  if (d.g < 255) {
    ++d.g;
  } else {
    --d.g;
  }
  return d;
}

// Scales so that a units-by-units square fills the shorter side, centred on the longer one. For
// example, a 48x32 canvas with units=32 gives s=1 and an x offset of 8. Any turns or shifts made
// before are discarded.
void Sketch::fit(float units) {
  const float w = static_cast<float>(m_canvas.width()), h = static_cast<float>(m_canvas.height());
  const float s = std::min(w, h) / units;
  m_fit = Affine{s, 0, 0, s, (w - units * s) / 2.0f, (h - units * s) / 2.0f};
  m_t = m_fit;
}

// Identity transform: design units are canvas pixels.
void Sketch::pixels() {
  m_fit = Affine{};
  m_t = m_fit;
}

// Drops every turn, stretch, mirror and shift, but leaves the push stack as it is.
void Sketch::resetToFit() { m_t = m_fit; }

void Sketch::push() { m_saved.push_back(m_t); }

// A pop with nothing saved is ignored, so unbalanced pops leave the transform unchanged.
void Sketch::pop() {
  if (m_saved.empty()) return;
  m_t = m_saved.back();
  m_saved.pop_back();
}

// Sets m_t = m_t∘g: g acts on design points first, then the existing transform. A turn after a
// stretch therefore turns within the stretched frame.
void Sketch::compose(const Affine& g) {
  Affine n;
  n.a = m_t.a * g.a + m_t.b * g.c;
  n.b = m_t.a * g.b + m_t.b * g.d;
  n.c = m_t.c * g.a + m_t.d * g.c;
  n.d = m_t.c * g.b + m_t.d * g.d;
  n.tx = m_t.a * g.tx + m_t.b * g.ty + m_t.tx;
  n.ty = m_t.c * g.tx + m_t.d * g.ty + m_t.ty;
  m_t = n;
}

void Sketch::stretch(float sx, float sy, float px, float py) {
  // Scales by sx and sy about the fixed point (px, py).
  compose(Affine{sx, 0, 0, sy, px - sx * px, py - sy * py});
}

void Sketch::mirror(float cx) {
  // p -> (2 cx - x, y), composed after the current transform.
  Affine n = m_t;
  // Folds the reflection x -> 2cx - x into the transform. The linear part's first column is
  // negated, and the offset gains 2cx times that column.
  n.tx = m_t.a * 2.0f * cx + m_t.tx;
  n.ty = m_t.c * 2.0f * cx + m_t.ty;
  n.a = -m_t.a;
  n.c = -m_t.c;
  m_t = n;
}

void Sketch::turn(float degrees, float px, float py) {
  const float r = degrees * kPi / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  // G(p) = R (p - q) + q
  compose(Affine{cs, -sn, sn, cs, px - (cs * px - sn * py), py - (sn * px + cs * py)});
}

void Sketch::shift(float dx, float dy) {
  // Moves by (dx, dy) in current design units, so the shift is turned and scaled like any shape.
  m_t.tx += m_t.a * dx + m_t.b * dy;
  m_t.ty += m_t.c * dx + m_t.d * dy;
}

// The square root of the absolute determinant, i.e. the mean pixel size of one unit. Under fit
// alone this is the fit scale, whatever the turns.
float Sketch::unitsToPixels() const { return std::sqrt(std::fabs(m_t.a * m_t.d - m_t.b * m_t.c)); }

Pt Sketch::toPixel(Pt p) const { return {m_t.a * p.x + m_t.b * p.y + m_t.tx, m_t.c * p.x + m_t.d * p.y + m_t.ty}; }

// Inverts the transform by Cramer's rule. It needs a non-zero determinant, i.e. a transform that
// does not squash the plane flat.
Pt Sketch::toDesign(float px, float py) const {
  const float det = m_t.a * m_t.d - m_t.b * m_t.c;
  const float x = px - m_t.tx, y = py - m_t.ty;
  return {(m_t.d * x - m_t.b * y) / det, (-m_t.c * x + m_t.a * y) / det};
}

// All four corners are mapped because after a turn any corner can be the extreme one. The box is
// widened by one pixel and clamped to the canvas, so loops over it never leave the canvas.
void Sketch::bounds(std::initializer_list<Pt> corners, int& x0, int& y0, int& x1, int& y1) const {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Pt& p : corners) {
    const Pt q = toPixel(p);
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  x1 = std::min(m_canvas.width() - 1, static_cast<int>(std::ceil(maxX)) + 1);
  y1 = std::min(m_canvas.height() - 1, static_cast<int>(std::ceil(maxY)) + 1);
}

float Sketch::lightOf(float nx, float ny, float nz) const {
  // The design's normal turned like the design (without its scale).
  const float s = unitsToPixels();
  // Dividing by unitsToPixels keeps the transform's rotation and mirroring but not its size, so a
  // scaled sprite is lit the same way.
  const float sx = (m_t.a * nx + m_t.b * ny) / s, sy = (m_t.c * nx + m_t.d * ny) / s;
  const float dot = (sx * kLightX + sy * kLightY + nz * kLightZ) / lightLength();
  // Normals facing away from the light clamp to 0, which selects the dark tone.
  return std::clamp(dot, 0.0f, 1.0f);
}

// Thresholds split light into four bands. For example, 0.5 gives the mid tone and 0.95 gives
// shine.
Rgb Sketch::tone(const Ramp& r, float light) const {
  if (light < 0.22f) return r.dark;
  if (light < 0.58f) return r.mid;
  if (light < 0.90f) return r.light;
  return r.shine;
}

// Every write goes through safe, so no drawn pixel equals the key colour.
void Sketch::plot(int x, int y, Rgb c) { m_canvas.set(x, y, safe(c)); }

template <class Visit>
void Sketch::eachPixelInEllipse(float cx, float cy, float rx, float ry, float degrees, Visit visit) {
  // A square of the larger radius contains the ellipse at any tilt.
  const float r = std::max(rx, ry);
  int x0, y0, x1, y1;
  bounds({{cx - r, cy - r}, {cx + r, cy - r}, {cx - r, cy + r}, {cx + r, cy + r}}, x0, y0, x1, y1);
  const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Pt p = toDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Rotates the offset by -degrees into the ellipse's own axes. u and v are the position
      // scaled so that the edge is at u²+v²=1.
      const float lx = (p.x - cx) * cs + (p.y - cy) * sn, ly = -(p.x - cx) * sn + (p.y - cy) * cs;
      const float u = lx / rx, v = ly / ry;
      if (u * u + v * v <= 1.0f) visit(x, y, u, v, cs, sn);
    }
  }
}

void Sketch::ball(float cx, float cy, float rx, float ry, Rgb base, float degrees) {
  // A zero or negative radius draws nothing.
  if (rx <= 0.0f || ry <= 0.0f) return;
  if (m_rim > 0.0f) {
    // m_rim is in pixels, so it is divided by the scale to give the same pixel-wide rim at any
    // fit.
    const float grow = m_rim / unitsToPixels();
    disc(cx, cy, rx + grow, ry + grow, mixed(scaled(base, 0.3f), {20, 10, 40}, 0.3f), degrees);
  }
  const Ramp ramp = rampOf(base);
  eachPixelInEllipse(cx, cy, rx, ry, degrees, [&](int x, int y, float u, float v, float cs, float sn) {
    // The normal of a hemisphere over the ellipse: 1 at the centre and 0 at the rim.
    const float nz = std::sqrt(1.0f - (u * u + v * v));
    // The local normal back into the design's axes.
    const float nx = u * cs - v * sn, ny = u * sn + v * cs;
    plot(x, y, tone(ramp, lightOf(nx, ny, nz)));
  });
}

void Sketch::disc(float cx, float cy, float rx, float ry, Rgb c, float degrees) {
  if (rx <= 0.0f || ry <= 0.0f) return;
  eachPixelInEllipse(cx, cy, rx, ry, degrees, [&](int x, int y, float, float, float, float) { plot(x, y, c); });
}

// The test is on distance in design space. Both limits are inclusive, and a point is inside
// whenever inner ≤ d ≤ outer.
void Sketch::ring(float cx, float cy, float outer, float inner, Rgb c) {
  int x0, y0, x1, y1;
  bounds({{cx - outer, cy - outer}, {cx + outer, cy + outer}, {cx - outer, cy + outer}, {cx + outer, cy - outer}}, x0,
         y0, x1, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Pt p = toDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = std::hypot(p.x - cx, p.y - cy);
      if (d <= outer && d >= inner) plot(x, y, c);
    }
  }
}

namespace {

// Where p lies against the segment a-b: t along it (clamped) and the
// signed distance across it.
void segmentPlace(Pt a, Pt b, Pt p, float& t, float& across, float& dist) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // A zero-length segment gives t=0, so distances are measured from a.
  t = len2 > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  const float qx = a.x + dx * t - p.x, qy = a.y + dy * t - p.y;
  dist = std::sqrt(qx * qx + qy * qy);
  const float len = std::sqrt(len2);
  // The cross product over the length gives the perpendicular distance to the infinite line, with
  // the sign showing which side p is on. It is not clamped like t, and it is 0 for a zero-length
  // segment.
  across = len > 0.0f ? ((p.x - a.x) * -dy + (p.y - a.y) * dx) / len : 0.0f;
}

}  // namespace

template <class Visit>
void Sketch::eachPixelNearSegment(Pt a, Pt b, float r, Visit visit) {
  int x0, y0, x1, y1;
  bounds({{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r},
          {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r},
          {std::min(a.x, b.x) - r, std::max(a.y, b.y) + r},
          {std::max(a.x, b.x) + r, std::min(a.y, b.y) - r}},
         x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Pt p = toDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float t, across, dist;
      segmentPlace(a, b, p, t, across, dist);
      visit(x, y, p, t, across, dist);
    }
  }
}

// A capsule whose radius runs linearly from ra at a to rb at b, shaded like a tube.
void Sketch::limb(Pt a, Pt b, float ra, float rb, Rgb base) {
  if (m_rim > 0.0f) {
    const float grow = m_rim / unitsToPixels();
    taper(a, b, ra + grow, rb + grow, mixed(scaled(base, 0.3f), {20, 10, 40}, 0.3f));
  }
  const Ramp ramp = rampOf(base);
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A zero-length limb uses the x axis as its direction.
  const float ux = len > 0.0f ? dx / len : 1.0f, uy = len > 0.0f ? dy / len : 0.0f;
  eachPixelNearSegment(a, b, std::max(ra, rb), [&](int x, int y, Pt p, float t, float across, float dist) {
    const float rad = ra + (rb - ra) * t;
    if (dist > rad || rad <= 0.0f) return;
    float nx, ny;
    // t is clamped, so pixels beyond either end report t=0 or t=1 and are shaded as part of a
    // sphere round that end.
    if (t <= 0.0f || t >= 1.0f) {
      // The rounded ends: a ball's normal.
      const Pt c = t <= 0.0f ? a : b;
      nx = (p.x - c.x) / rad;
      ny = (p.y - c.y) / rad;
    } else {
      const float s = across / rad;
      // Across the middle, the normal points perpendicular to the axis, scaled by how far
      // off-centre the pixel lies.
      nx = -uy * s;
      ny = ux * s;
    }
    // Clamped at 0 because the normal made from across can have a length above 1.
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    plot(x, y, tone(ramp, lightOf(nx, ny, nz)));
  });
}

void Sketch::taper(Pt a, Pt b, float ra, float rb, Rgb c) {
  // The same tapered capsule as limb, filled with one flat colour.
  eachPixelNearSegment(a, b, std::max(ra, rb), [&](int x, int y, Pt, float t, float, float dist) {
    if (dist <= ra + (rb - ra) * t) plot(x, y, c);
  });
}

void Sketch::stroke(Pt a, Pt b, float width, Rgb c) {
  // The radius is at least half a pixel, so the stroke can reach the pixel centres it runs
  // through.
  const float r = std::max(width / 2.0f, 0.5f / unitsToPixels());
  eachPixelNearSegment(a, b, r, [&](int x, int y, Pt, float, float, float dist) {
    if (dist <= r) plot(x, y, c);
  });
  // A thin stroke must not break up into dots: the segment's own pixels.
  if (width * unitsToPixels() < 1.5f) {
    const Pt pa = toPixel(a), pb = toPixel(b);
    // n is the longer pixel extent plus one, so the samples lie less than a pixel apart. For
    // example, a 10-pixel horizontal run gives n=11 and twelve plots.
    const int n = static_cast<int>(std::max(std::fabs(pb.x - pa.x), std::fabs(pb.y - pa.y))) + 1;
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      plot(static_cast<int>(std::floor(pa.x + (pb.x - pa.x) * t)), static_cast<int>(std::floor(pa.y + (pb.y - pa.y) * t)),
           c);
    }
  }
}

void Sketch::poly(std::initializer_list<Pt> points, Rgb c) { poly(std::vector<Pt>(points), c); }

void Sketch::poly(const std::vector<Pt>& points, Rgb c) {
  if (points.size() < 3) return;
  // m_rim is set to 0 while the offset copies are drawn, so that those recursive poly calls do not
  // draw rims of their own. It is restored afterwards.
  if (m_rim > 0.0f) {
    // The rim of a polygon: the same polygon nudged a pixel each way.
    const float g = m_rim / unitsToPixels();
    const float saved = m_rim;
    m_rim = 0.0f;
    const Rgb rim = mixed(scaled(c, 0.3f), {20, 10, 40}, 0.3f);
    for (const Pt off : {Pt{g, 0}, Pt{-g, 0}, Pt{0, g}, Pt{0, -g}}) {
      std::vector<Pt> moved = points;
      for (Pt& p : moved) {
        p.x += off.x;
        p.y += off.y;
      }
      poly(moved, rim);
    }
    m_rim = saved;
  }
  std::vector<Pt> px;
  px.reserve(points.size());
  float minY = 1e9f, maxY = -1e9f;
  for (const Pt& p : points) {
    px.push_back(toPixel(p));
    minY = std::min(minY, px.back().y);
    maxY = std::max(maxY, px.back().y);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(m_canvas.height() - 1, static_cast<int>(std::ceil(maxY)));
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    // Each row is sampled at its pixel centre.
    const float sy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (std::size_t i = 0; i < px.size(); ++i) {
      const Pt& p = px[i];
      const Pt& q = px[(i + 1) % px.size()];
      // The half-open test counts a vertex shared by two edges once, and horizontal edges never
      // match. The crossings then come in pairs.
      if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy)) xs.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are filled in pairs, which is even-odd filling: overlapping or
    // self-crossing parts can leave holes.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel is filled when its centre lies within the span. For example, crossings at 2.3 and
      // 5.8 fill pixels 2 to 5.
      const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
      const int xb = std::min(m_canvas.width() - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5f)));
      for (int x = xa; x <= xb; ++x) plot(x, y, c);
    }
  }
}

void Sketch::slab(const std::vector<Pt>& points, Rgb base) {
  if (points.size() < 3) return;
  const Ramp ramp = rampOf(base);
  // The flat polygon first, then its edges by their facing: edges that face
  // the light get the light tone, the others the dark one.
  poly(points, ramp.mid);
  // One pixel expressed in design units.
  const float w = 1.0f / unitsToPixels();
  float area = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pt& p = points[i];
    const Pt& q = points[(i + 1) % points.size()];
    // Twice the signed area by the shoelace formula. Its sign gives the winding, so outward
    // normals come out right whichever way the points run.
    area += p.x * q.y - q.x * p.y;
  }
  const float turnSign = area >= 0.0f ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pt& p = points[i];
    const Pt& q = points[(i + 1) % points.size()];
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) continue;
    // Outward normal of the edge.
    const float nx = dy / len * turnSign, ny = -dx / len * turnSign;
    const float l = lightOf(nx, ny, 0.3f);
    // The edge thresholds (0.5 and 0.15) are their own and differ from tone's.
    const Rgb edge = l > 0.5f ? ramp.light : (l < 0.15f ? ramp.dark : ramp.mid);
    // Drawn a little inside the edge.
    const Pt a{p.x - nx * w * 0.5f, p.y - ny * w * 0.5f}, b{q.x - nx * w * 0.5f, q.y - ny * w * 0.5f};
    stroke(a, b, w, edge);
  }
}

// Axis-aligned only in design space: under a turn it fills as a turned quadrilateral.
void Sketch::rect(float x, float y, float w, float h, Rgb c) { poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c); }

void Sketch::dot(float x, float y, float size, Rgb c) {
  const Pt p = toPixel({x, y});
  // A square of n pixels, at least one, that ignores any turn. For example, size 2 at scale 1.5
  // gives n=3.
  const int n = std::max(1, static_cast<int>(std::lround(size * unitsToPixels())));
  const int x0 = static_cast<int>(std::floor(p.x - static_cast<float>(n) / 2.0f + 0.5f));
  const int y0 = static_cast<int>(std::floor(p.y - static_cast<float>(n) / 2.0f + 0.5f));
  for (int yy = 0; yy < n; ++yy) {
    for (int xx = 0; xx < n; ++xx) plot(x0 + xx, y0 + yy, c);
  }
}

void Sketch::outline(float darkness) {
  const int w = m_canvas.width(), h = m_canvas.height();
  // Outline colours are gathered first and written afterwards. Writing during the scan would make
  // new outline pixels count as painted neighbours and thicken the rim.
  std::vector<Rgb> ink(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::vector<bool> mark(ink.size(), false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (m_canvas.get(x, y) != m_key) continue;
      // The darkest of the painted neighbours decides the rim's colour.
      bool any = false;
      Rgb best{};
      int bestLuma = 1 << 30;
      const int nx[4] = {x - 1, x + 1, x, x};
      const int ny[4] = {y, y, y - 1, y + 1};
      for (int i = 0; i < 4; ++i) {
        if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h) continue;
        const Rgb n = m_canvas.get(nx[i], ny[i]);
        if (n == m_key) continue;
        // Weights 3, 6 and 1 give a rough brightness in which green counts most.
        const int luma = n.r * 3 + n.g * 6 + n.b;
        if (luma < bestLuma) {
          bestLuma = luma;
          best = n;
        }
        any = true;
      }
      if (!any) continue;
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      // Darkens the darkest neighbour and mixes it with dark violet. At darkness 0.5, the colour
      // is scaled by 0.5 and mixed by 0.3.
      ink[at] = mixed(scaled(best, 1.0f - darkness), {16, 10, 30}, darkness * 0.6f);
      mark[at] = true;
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      if (mark[at]) plot(x, y, ink[at]);
    }
  }
}

}  // namespace assetgen
