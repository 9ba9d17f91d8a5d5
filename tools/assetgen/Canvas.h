#pragma once
// An RGB picture with a few hard-edged drawing operations. Nothing is
// anti-aliased: the game makes the colour-key colour transparent by exact
// match, so a blended edge pixel would show as a fringe.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

Rgb scaled(Rgb c, float factor);            // darker below 1, lighter above
Rgb mixed(Rgb a, Rgb b, float towardB);     // 0 gives a, 1 gives b
Rgb hueColor(std::uint32_t hash);           // a strong colour picked by a hash
Rgb awayFrom(Rgb c, Rgb avoid);             // c, changed when it would vanish
Rgb readableOn(Rgb background);             // black or white

class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }  // RGB rows

  void set(int x, int y, Rgb c);
  Rgb get(int x, int y) const;
  void fillRect(int x, int y, int w, int h, Rgb c);
  void frameRect(int x, int y, int w, int h, int thickness, Rgb c);
  void fillEllipse(int x, int y, int w, int h, Rgb c);
  void frameEllipse(int x, int y, int w, int h, Rgb c);
  // Pixels whose centres lie inside the triangle.
  void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgb c);
  void line(int x0, int y0, int x1, int y1, Rgb c);

  // Text in the built-in 5x7 font, each font pixel drawn as scale x scale.
  void text(int x, int y, const std::string& text, int scale, Rgb c);
  // The same with a one-font-pixel dark rim, readable on any background.
  void outlinedText(int x, int y, const std::string& text, int scale, Rgb fill, Rgb rim);

 private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
};

// Glyph cells of the font: at most 5 wide, 7 high, set proportionally with
// one blank column between letters.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Width in pixels of the text at a scale (no trailing gap).
int textWidth(const std::string& text, int scale);
// Upper-case text of the printable characters the font has; a double-byte
// character becomes one '?'.
std::string fontText(const std::string& text);
// The largest scale (at least 1, at most maxScale) at which the text fits.
int fittingScale(const std::string& text, int maxWidth, int maxHeight, int maxScale);

}  // namespace assetgen
