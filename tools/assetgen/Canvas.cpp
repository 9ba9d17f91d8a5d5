/*
 * Software RGB canvas and colour helpers for generating assets. Canvas keeps a row-major buffer of
 * three bytes per pixel. Every drawing operation ends in set, which drops pixels outside the
 * bounds, so shapes may lie partly off the canvas. Text is first passed through fontText (upper
 * case, '?' for anything the font lacks), then drawn from the built-in 5x7 font at each glyph's
 * own width. textWidth and fittingScale use the same advance as text, so a label measured with
 * them fits as drawn. The colour helpers pick a colour from a hash, keep it away from the colour
 * key and choose black or white for text.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"

namespace assetgen {

namespace {

// Each row string holds kGlyphWidth characters, where '#' marks a set font pixel.
struct Glyph {
  char ch;
  const char* rows[kGlyphHeight];
};

// Drawn as text so that a glyph can be read and mended at a glance.
constexpr Glyph kFont[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'"', {".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"..#..", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", "..##.", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
};

// A linear search of the table; returns null for any character the table lacks, such as lower-case
// letters.
const Glyph* findGlyph(char c) {
  for (const Glyph& g : kFont) {
    if (g.ch == c) return &g;
  }
  return nullptr;
}

// The columns a glyph uses: letters are set as narrow as they are drawn,
// so that a 32-pixel frame still holds a label such as "0.12.3".
struct GlyphSpan {
  int left = 0;
  int width = 0;
};

// Finds the leftmost and rightmost set column over all rows. For example, '1' uses columns 1 to 3,
// giving {1, 3}. A glyph with no set pixel gets a fixed two-column width, so a space still leaves
// a gap.
GlyphSpan spanOf(const Glyph& g) {
  int left = kGlyphWidth, right = -1;
  for (const char* row : g.rows) {
    for (int col = 0; col < kGlyphWidth; ++col) {
      if (row[col] == '#') {
        left = std::min(left, col);
        right = std::max(right, col);
      }
    }
  }
  if (right < 0) return {0, 2};  // the blank
  return {left, right - left + 1};
}

// Adding 0.5 before the truncating cast rounds to nearest, e.g. 127.5 becomes 128, and clamping
// keeps negative values at 0.
std::uint8_t clampByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);  // 255.5 truncates to 255
}

// The sum of the channel differences, from 0 to 765. The channels are promoted to int before
// subtracting, so nothing wraps.
int colorDistance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

// A factor up to 1 multiplies each channel. Above 1 it blends toward white by factor - 1, capped
// at 1, so 1.5 is halfway to white and 2 or more is pure white.
Rgb scaled(Rgb c, float factor) {
  if (factor <= 1.0f) return {clampByte(c.r * factor), clampByte(c.g * factor), clampByte(c.b * factor)};
  const float t = std::min(factor - 1.0f, 1.0f);
  return mixed(c, {255, 255, 255}, t);
}

Rgb mixed(Rgb a, Rgb b, float towardB) {
  const float t = std::clamp(towardB, 0.0f, 1.0f);
  return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t), clampByte(a.b + (b.b - a.b) * t)};
}

// hash % 24 picks the hue and the parity of hash / 24 picks the brightness. Within a sector one
// channel ramps between low (30 % of value) and value. For example, hash 0 gives (220, 66, 66),
// and hash 4 (hue 1.0, sector 1, f 0) gives (220, 220, 66).
Rgb hueColor(std::uint32_t hash) {
  // Hue on a wheel of 24 steps, two brightness levels: enough to tell
  // neighbouring pictures apart without looking like noise.
  const float hue = static_cast<float>(hash % 24u) / 24.0f * 6.0f;
  const float value = (hash / 24u) % 2u == 0u ? 220.0f : 170.0f;
  const float low = value * 0.3f;
  const int sector = static_cast<int>(hue);
  const float f = hue - static_cast<float>(sector);
  const float rising = low + (value - low) * f;
  const float falling = value - (value - low) * f;
  float r = value, g = low, b = low;
  // hue is below 6, so sector runs from 0 to 5 and the default case is sector 5.
  switch (sector % 6) {
    case 0: r = value; g = rising; b = low; break;
    case 1: r = falling; g = value; b = low; break;
    case 2: r = low; g = value; b = rising; break;
    case 3: r = low; g = falling; b = value; break;
    case 4: r = rising; g = low; b = value; break;
    default: r = value; g = low; b = falling; break;
  }
  return {clampByte(r), clampByte(g), clampByte(b)};
}

// Returns the first candidate at least 200 away from `avoid`, so a colour that is already far
// enough comes back unchanged; otherwise it returns the farthest candidate, the earlier one on a
// tie. For example, with `avoid` (255, 0, 255) and c (250, 10, 250) the distance is 20, and the
// first rotation (10, 250, 250) is 500 away, so it is returned.
Rgb awayFrom(Rgb c, Rgb avoid) {
  // A colour near the key would vanish or look like a hole; the same
  // colour with its channels turned round (another hue, same brightness)
  // is tried first, then its inverse.
  constexpr int kEnough = 200;
  const Rgb candidates[] = {c,
                            {c.g, c.b, c.r},
                            {c.b, c.r, c.g},
                            {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                             static_cast<std::uint8_t>(255 - c.b)},
                            {128, 128, 128},
                            {0, 0, 0},
                            {255, 255, 255}};
  Rgb best = c;
  int bestDistance = -1;
  for (const Rgb& candidate : candidates) {
    const int d = colorDistance(candidate, avoid);
    if (d >= kEnough) return candidate;
    if (d > bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

// The weighted brightness r×3 + g×6 + b runs from 0 to 2550. Above 1400 the text is black: white
// (2550) and yellow (2295) get black, pure blue (255) gets white.
Rgb readableOn(Rgb background) {
  const int luma = background.r * 3 + background.g * 6 + background.b;
  return luma > 1400 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

// Sizes are raised to at least 1, so the buffer is never empty, and the whole picture starts as
// the background.
Canvas::Canvas(int width, int height, Rgb background)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
  m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3u);
  fillRect(0, 0, m_width, m_height, background);
}

// Writes outside the canvas are silently dropped; the byte offset is (y × width + x) × 3.
void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 3u;
  m_pixels[at] = c.r;
  m_pixels[at + 1] = c.g;
  m_pixels[at + 2] = c.b;
}

// Outside the canvas this reads as black, the default Rgb.
Rgb Canvas::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 3u;
  return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2]};
}

// Clipped to the canvas; a zero or negative width or height draws nothing.
void Canvas::fillRect(int x, int y, int w, int h, Rgb c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) set(xx, yy, c);
  }
}

// The thickness is at least 1 and at most half of each side, rounded up, so the four bands never
// reach past the rectangle. For example, w 5, h 3 and thickness 4 give t 2: the top and bottom
// bands overlap and fill it solid.
void Canvas::frameRect(int x, int y, int w, int h, int thickness, Rgb c) {
  const int t = std::max(1, std::min({thickness, (w + 1) / 2, (h + 1) / 2}));
  fillRect(x, y, w, t, c);
  fillRect(x, y + h - t, w, t, c);
  fillRect(x, y, t, h, c);
  fillRect(x + w - t, y, t, h, c);
}

namespace {

// Tests the pixel's centre against the ellipse inscribed in the box, in coordinates scaled so that
// its radius is 1. An empty box contains nothing.
bool insideEllipse(int px, int py, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return false;
  const float rx = static_cast<float>(w) / 2.0f, ry = static_cast<float>(h) / 2.0f;
  const float dx = (static_cast<float>(px) + 0.5f - static_cast<float>(x) - rx) / rx;
  const float dy = (static_cast<float>(py) + 0.5f - static_cast<float>(y) - ry) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

}  // namespace

void Canvas::fillEllipse(int x, int y, int w, int h, Rgb c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, m_height); ++yy) {
    for (int xx = std::max(x, 0); xx < std::min(x + w, m_width); ++xx) {
      if (insideEllipse(xx, yy, x, y, w, h)) set(xx, yy, c);
    }
  }
}

// An inside pixel counts as edge when any of its four neighbours lies outside the ellipse.
// Neighbours past the canvas are still tested against the ellipse, so a cut-off ellipse gets no
// border along the cut.
void Canvas::frameEllipse(int x, int y, int w, int h, Rgb c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, m_height); ++yy) {
    for (int xx = std::max(x, 0); xx < std::min(x + w, m_width); ++xx) {
      if (!insideEllipse(xx, yy, x, y, w, h)) continue;
      const bool edge = !insideEllipse(xx - 1, yy, x, y, w, h) || !insideEllipse(xx + 1, yy, x, y, w, h) ||
                        !insideEllipse(xx, yy - 1, x, y, w, h) || !insideEllipse(xx, yy + 1, x, y, w, h);
      if (edge) set(xx, yy, c);
    }
  }
}

// Pixel centres are tested against the three edge functions within the clipped bounding box. A
// zero area (collinear points) draws nothing. Signs are flipped for negative winding, so either
// vertex order works, and centres exactly on an edge are filled.
void Canvas::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgb c) {
  const int minX = std::max(0, static_cast<int>(std::floor(std::min({x0, x1, x2}))));
  const int maxX = std::min(m_width - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2}))));
  const int minY = std::max(0, static_cast<int>(std::floor(std::min({y0, y1, y2}))));
  const int maxY = std::min(m_height - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
  auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  const float area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0.0f) return;
  for (int yy = minY; yy <= maxY; ++yy) {
    for (int xx = minX; xx <= maxX; ++xx) {
      const float px = static_cast<float>(xx) + 0.5f, py = static_cast<float>(yy) + 0.5f;
      float e0 = edge(x1, y1, x2, y2, px, py), e1 = edge(x2, y2, x0, y0, px, py), e2 = edge(x0, y0, x1, y1, px, py);
      if (area < 0.0f) {
        e0 = -e0;
        e1 = -e1;
        e2 = -e2;
      }
      if (e0 >= 0.0f && e1 >= 0.0f && e2 >= 0.0f) set(xx, yy, c);
    }
  }
}

// An integer line in all directions, drawing both end points. For example, (0,0) to (2,1) sets
// (0,0), (1,1) and (2,1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgb c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Each glyph draws only its used columns, with font pixels as s × s squares. The pen then moves by
// the glyph's width plus one gap column, all scaled; y is the top of the glyph row.
void Canvas::text(int x, int y, const std::string& text, int scale, Rgb c) {
  const std::string shown = fontText(text);
  const int s = std::max(scale, 1);
  int penX = x;
  for (char ch : shown) {
    const Glyph* g = findGlyph(ch);
    if (g == nullptr) continue;
    const GlyphSpan span = spanOf(*g);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int col = span.left; col < span.left + span.width; ++col) {
        if (g->rows[row][col] == '#') fillRect(penX + (col - span.left) * s, y + row * s, s, s, c);
      }
    }
    penX += (span.width + 1) * s;
  }
}

// The text is drawn eight times in the rim colour, shifted by t (a third of the scale, at least 1)
// in each direction, then once in the fill colour on top. The fill must come last to stay visible.
void Canvas::outlinedText(int x, int y, const std::string& text, int scale, Rgb fill, Rgb rim) {
  const int s = std::max(scale, 1);
  const int t = std::max(1, s / 3);
  for (int dy = -t; dy <= t; dy += t) {
    for (int dx = -t; dx <= t; dx += t) {
      if (dx != 0 || dy != 0) this->text(x + dx, y + dy, text, s, rim);
    }
  }
  this->text(x, y, text, s, fill);
}

// Uses the same advance as text, less the trailing gap, multiplied by the scale. For example, "1"
// at scale 2 is (3 + 1 - 1) × 2 = 6. An empty result is 0.
int textWidth(const std::string& text, int scale) {
  int width = 0;
  for (char ch : fontText(text)) {
    if (const Glyph* g = findGlyph(ch)) width += spanOf(*g).width + 1;
  }
  return width == 0 ? 0 : (width - 1) * std::max(scale, 1);
}

// A double-byte pair becomes one '?' and its second byte is skipped. A lead byte at the very end
// is handled like any other single byte. Lower case is raised, and anything without a glyph
// becomes '?', so every character in the result is in the font.
std::string fontText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (isSjisLeadByte(c) && i + 1 < text.size()) {
      out += '?';
      ++i;
      continue;
    }
    char up = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    out += findGlyph(up) != nullptr ? up : '?';
  }
  return out;
}

// Steps down from maxScale until both width and height fit, but never below 1, even if the text
// still does not fit. For example, "0.12.3" is 26 pixels wide at scale 1; in a 32-pixel square
// with maxScale 4 the widths 104, 78 and 52 are too wide, so it ends at 1.
int fittingScale(const std::string& text, int maxWidth, int maxHeight, int maxScale) {
  int scale = std::max(maxScale, 1);
  while (scale > 1 && (textWidth(text, scale) > maxWidth || kGlyphHeight * scale > maxHeight)) --scale;
  return scale;
}

}  // namespace assetgen
