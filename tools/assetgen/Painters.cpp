#include "Painters.h"

#include <algorithm>
#include <cstdlib>

#include "Looks.h"

namespace assetgen {

namespace {

constexpr int kMaxSide = 4096;

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) {
    if (!text.empty()) text += ' ';
    text += w;
  }
  return text;
}

// The label a label-style picture shows: its own words when the style line
// gives some, else the base name.
std::string labelOf(const PictureRequest& r) { return r.params.empty() ? r.label : joined(r.params); }

int intParam(const PictureRequest& r, std::size_t index, int fallback, int low, int high) {
  if (index >= r.params.size()) return fallback;
  const int v = std::atoi(r.params[index].c_str());
  return v < low || v > high ? fallback : v;
}

// The first characters of text that fit in maxWidth at scale 1.
std::string clipped(const std::string& text, int maxWidth) {
  std::string shown = fontText(text);
  while (!shown.empty() && textWidth(shown, 1) > maxWidth) shown.pop_back();
  return shown;
}

Rgb fillColor(const PictureRequest& r) { return awayFrom(hueColor(r.hash), r.key); }
Rgb rimColor(Rgb fill, Rgb key) { return awayFrom(scaled(fill, 0.4f), key); }

// Where a marker sits in frame k of n: 0 for the first frame, 1 for the last.
float framePhase(const PictureRequest& r) {
  return r.frameCount <= 1 ? 0.0f : static_cast<float>(r.frame - 1) / static_cast<float>(r.frameCount - 1);
}

// Lines of label text centred in the box, at the largest scale that fits.
void centredLines(Canvas& c, const std::vector<std::string>& lines, int x, int y, int w, int h, int maxScale,
                  Rgb fill, Rgb rim, bool outlined) {
  std::vector<std::string> shown;
  for (const std::string& line : lines) {
    if (!line.empty()) shown.push_back(fontText(line));
  }
  if (shown.empty() || w < kGlyphWidth || h < kGlyphHeight) return;
  const int n = static_cast<int>(shown.size());
  // The rim of outlined text reaches a third of a font pixel out.
  auto pad = [&](int s) { return outlined ? 2 * std::max(1, s / 3) : 0; };
  int scale = std::max(maxScale, 1);
  auto fits = [&](int s) {
    if ((kGlyphHeight + 2) * s * n - 2 * s + pad(s) > h) return false;
    for (const std::string& line : shown) {
      if (textWidth(line, s) + pad(s) > w) return false;
    }
    return true;
  };
  while (scale > 1 && !fits(scale)) --scale;
  if (!fits(scale)) {
    // Not even scale 1 fits: keep the lines that do, shortened.
    for (std::string& line : shown) line = clipped(line, w - pad(1));
    while (shown.size() > 1 && (kGlyphHeight + 2) * static_cast<int>(shown.size()) - 2 > h) shown.pop_back();
  }
  const int lineStep = (kGlyphHeight + 2) * scale;
  const int blockHeight = lineStep * static_cast<int>(shown.size()) - 2 * scale;
  int penY = y + (h - blockHeight) / 2;
  for (const std::string& line : shown) {
    if (kGlyphHeight * scale <= h) {
      const int penX = x + (w - textWidth(line, scale)) / 2;
      if (outlined) {
        c.outlinedText(penX, penY, line, scale, fill, rim);
      } else {
        c.text(penX, penY, line, scale, fill);
      }
    }
    penY += lineStep;
  }
}

// --- plain: a shape in the base's colour, its name, and moving markers --------

void paintPlain(Canvas& c, const PictureRequest& r) {
  const int w = c.width(), h = c.height();
  const int m = std::max(1, std::min(w, h) / 16);
  const Rgb fill = fillColor(r);
  const Rgb rim = rimColor(fill, r.key);
  switch ((r.hash >> 8) % 3u) {
    case 0:
      c.fillRect(m, m, w - 2 * m, h - 2 * m, fill);
      c.frameRect(m, m, w - 2 * m, h - 2 * m, 1, rim);
      break;
    case 1:
      c.fillEllipse(m, m, w - 2 * m, h - 2 * m, fill);
      c.frameEllipse(m, m, w - 2 * m, h - 2 * m, rim);
      break;
    default: {
      // A rounded-off diamond: an octagon reads better than a thin rhombus.
      const float x0 = static_cast<float>(m), y0 = static_cast<float>(m);
      const float x1 = static_cast<float>(w - m), y1 = static_cast<float>(h - m);
      const float qx = (x1 - x0) / 4.0f, qy = (y1 - y0) / 4.0f;
      c.fillRect(m, m, w - 2 * m, h - 2 * m, rim);
      c.fillRect(m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, fill);
      // Corners cut back to the key colour.
      c.fillTriangle(x0, y0, x0 + qx, y0, x0, y0 + qy, r.key);
      c.fillTriangle(x1, y0, x1 - qx, y0, x1, y0 + qy, r.key);
      c.fillTriangle(x0, y1, x0 + qx, y1, x0, y1 - qy, r.key);
      c.fillTriangle(x1, y1, x1 - qx, y1, x1, y1 - qy, r.key);
      c.line(static_cast<int>(x0 + qx), m, m, static_cast<int>(y0 + qy), rim);
      c.line(static_cast<int>(x1 - qx) - 1, m, w - m - 1, static_cast<int>(y0 + qy), rim);
      c.line(m, static_cast<int>(y1 - qy) - 1, static_cast<int>(x0 + qx), h - m - 1, rim);
      c.line(w - m - 1, static_cast<int>(y1 - qy) - 1, static_cast<int>(x1 - qx) - 1, h - m - 1, rim);
      break;
    }
  }
  const Rgb ink = readableOn(fill);
  const int inner = std::max(1, std::min(w, h) / 8);
  const std::string first = r.params.empty() ? r.label : joined(r.params);
  centredLines(c, {first, r.detail}, m + 1, m + inner, w - 2 * m - 2, h - 2 * m - 2 * inner, 4, ink, rim, false);
  if (r.frameCount > 1) {
    // A dot that walks left to right over the frames and a bar that grows:
    // an animation shows as movement even when the label is too small.
    const int dot = std::max(2, std::min(w, h) / 10);
    const int span = std::max(0, w - 2 * m - 2 * inner - dot);
    const int dotX = m + inner + static_cast<int>(static_cast<float>(span) * framePhase(r) + 0.5f);
    c.fillRect(dotX, m + std::max(1, inner / 2), dot, dot, ink);
    const int barH = std::max(1, h / 20);
    const int barW = (w - 2 * m - 2 * inner) * r.frame / r.frameCount;
    c.fillRect(m + inner, h - m - std::max(1, inner / 2) - barH, std::max(1, barW), barH, ink);
  }
}

// --- tiles: a sheet of terrain cells ---------------------------------------------

enum class Cell {
  Open,
  Solid,
  SteepLeft,       // rises toward the left
  SteepRight,      // rises toward the right
  GentleLeftHigh,  // with the next cell: a slope of half steepness rising left
  GentleLeftLow,
  GentleRightLow,  // with the next cell: a slope of half steepness rising right
  GentleRightHigh,
  OneWay,          // a ledge that can be jumped through from below
};
constexpr int kCellKinds = 9;

void paintCell(Canvas& c, const PictureRequest& r, int index, int x0, int y0, int t) {
  const Cell kind = static_cast<Cell>(index % kCellKinds);
  if (kind == Cell::Open) return;  // open cells stay transparent
  const Rgb base = awayFrom(hueColor(r.hash + static_cast<std::uint32_t>(index / kCellKinds) * 5u +
                                     static_cast<std::uint32_t>(r.frame - 1) * 2u),
                            r.key);
  const Rgb light = awayFrom(scaled(base, 1.45f), r.key);
  const Rgb dark = rimColor(base, r.key);
  const float x = static_cast<float>(x0), y = static_cast<float>(y0), s = static_cast<float>(t);
  const float half = s / 2.0f;
  const int bevel = std::max(1, t / 8);
  auto slopeSurface = [&](float ax, float ay, float bx, float by) {
    c.line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by), light);
  };
  switch (kind) {
    case Cell::Solid:
      c.fillRect(x0, y0, t, t, base);
      c.fillRect(x0, y0, t, bevel, light);
      c.fillRect(x0, y0, bevel, t, light);
      c.fillRect(x0, y0 + t - bevel, t, bevel, dark);
      c.fillRect(x0 + t - bevel, y0, bevel, t, dark);
      break;
    case Cell::SteepLeft:
      c.fillTriangle(x, y, x, y + s, x + s, y + s, base);
      slopeSurface(x, y, x + s - 1, y + s - 1);
      break;
    case Cell::SteepRight:
      c.fillTriangle(x + s, y, x + s, y + s, x, y + s, base);
      slopeSurface(x + s - 1, y, x, y + s - 1);
      break;
    case Cell::GentleLeftHigh:
      c.fillTriangle(x, y, x + s, y + half, x + s, y + s, base);
      c.fillTriangle(x, y, x + s, y + s, x, y + s, base);
      slopeSurface(x, y, x + s - 1, y + half);
      break;
    case Cell::GentleLeftLow:
      c.fillTriangle(x, y + half, x + s, y + s, x, y + s, base);
      slopeSurface(x, y + half, x + s - 1, y + s - 1);
      break;
    case Cell::GentleRightLow:
      c.fillTriangle(x + s, y + half, x + s, y + s, x, y + s, base);
      slopeSurface(x, y + s - 1, x + s - 1, y + half);
      break;
    case Cell::GentleRightHigh:
      c.fillTriangle(x + s, y, x + s, y + s, x, y + half, base);
      c.fillTriangle(x, y + half, x + s, y + s, x, y + s, base);
      slopeSurface(x, y + half, x + s - 1, y);
      break;
    case Cell::OneWay: {
      const int plank = std::max(2, t / 5);
      c.fillRect(x0, y0, t, plank, base);
      c.fillRect(x0, y0, t, 1, light);
      c.fillRect(x0, y0 + plank - 1, t, 1, dark);
      // An arrow under the ledge: passable from below.
      c.fillTriangle(x + half, y + static_cast<float>(plank) + 2.0f, x + half - s / 6.0f, y + half,
                     x + half + s / 6.0f, y + half, base);
      break;
    }
    case Cell::Open:
      break;
  }
  if (t >= 16) {
    // The cell's number, so that a map in a screenshot can be read back.
    const std::string number = std::to_string(index);
    const int tx = x0 + (kind == Cell::SteepRight || kind == Cell::GentleRightLow || kind == Cell::GentleRightHigh
                             ? t - textWidth(number, 1) - bevel - 1
                             : bevel + 1);
    const int ty = kind == Cell::OneWay ? y0 + t - kGlyphHeight - 1 : y0 + t - kGlyphHeight - bevel - 1;
    c.text(tx, ty, number, 1, kind == Cell::OneWay ? dark : readableOn(base));
  }
}

void paintTiles(Canvas& c, const PictureRequest& r) {
  const int t = intParam(r, 0, 32, 2, 1024);
  const int perLine = intParam(r, 1, 8, 1, 1024);
  const int rows = std::max(1, c.height() / t);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < perLine; ++col) {
      if ((col + 1) * t > c.width()) break;
      paintCell(c, r, row * perLine + col, col * t, row * t, t);
    }
  }
}

// --- logo: the label, as large as it fits ---------------------------------------

void paintLogo(Canvas& c, const PictureRequest& r) {
  const Rgb fill = awayFrom(scaled(hueColor(r.hash), 1.4f), r.key);
  const Rgb rim = awayFrom(scaled(hueColor(r.hash), 0.25f), r.key);
  const int w = c.width(), h = c.height();
  const int barH = r.frameCount > 1 ? std::max(1, h / 16) : 0;
  centredLines(c, {labelOf(r)}, 2, 2, w - 4, h - 4 - 2 * barH, 32, fill, rim, true);
  if (barH > 0) {
    const int barW = std::max(1, (w - 8) * r.frame / r.frameCount);
    c.fillRect((w - barW) / 2, h - 2 - barH, barW, barH, fill);
  }
}

// --- text: a panel with the label ------------------------------------------------

// The words of text in lines no wider than maxWidth at the scale; a word
// longer than a line stands alone and is clipped when drawn.
std::vector<std::string> wrapped(const std::string& text, int maxWidth, int scale) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    const std::string longer = current.empty() ? word : current + " " + word;
    if (!current.empty() && textWidth(longer, scale) > maxWidth) {
      lines.push_back(current);
      current = word;
    } else {
      current = longer;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

void paintText(Canvas& c, const PictureRequest& r) {
  const int w = c.width(), h = c.height();
  const Rgb panel = awayFrom(scaled(hueColor(r.hash), 0.35f), r.key);
  const Rgb border = awayFrom(scaled(hueColor(r.hash), 1.5f), r.key);
  const int b = std::max(1, std::min(w, h) / 24);
  c.fillRect(0, 0, w, h, panel);
  c.frameRect(0, 0, w, h, b, border);
  // Rounded corners: the outermost corner pixel goes back to the key.
  c.set(0, 0, r.key);
  c.set(w - 1, 0, r.key);
  c.set(0, h - 1, r.key);
  c.set(w - 1, h - 1, r.key);
  const int pad = b + 2;
  const int innerW = w - 2 * pad, innerH = h - 2 * pad;
  const std::string label = fontText(labelOf(r));
  // The largest scale at which the wrapped label fits the panel.
  int scale = 3;
  std::vector<std::string> lines = wrapped(label, innerW, scale);
  while (scale > 1 && (static_cast<int>(lines.size()) * (kGlyphHeight + 2) * scale - 2 * scale > innerH ||
                       std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return textWidth(l, scale) > innerW; }))) {
    --scale;
    lines = wrapped(label, innerW, scale);
  }
  centredLines(c, lines, pad, pad, innerW, innerH, scale, {255, 255, 255}, panel, false);
  if (r.frameCount == 1 || r.frame % 2 == 1) {
    // The blinking "more" mark of a message window.
    const float s = static_cast<float>(std::max(3, std::min(w, h) / 8));
    const float x = static_cast<float>(w - pad) - s, y = static_cast<float>(h - pad) - s;
    c.fillTriangle(x, y, x + s, y, x + s / 2.0f, y + s * 0.8f, border);
  }
}

// --- cursor: a small arrow pointing right ---------------------------------------

void paintCursor(Canvas& c, const PictureRequest& r) {
  const int w = c.width(), h = c.height();
  const Rgb fill = fillColor(r);
  const Rgb rim = rimColor(fill, r.key);
  constexpr int kBob[4] = {0, 1, 2, 1};
  const float bob = static_cast<float>(kBob[(r.frame - 1) % 4] * std::max(1, w / 12));
  const float left = 1.0f + bob, right = static_cast<float>(w) - 1.0f - static_cast<float>(2 * std::max(1, w / 12)) + bob;
  const float top = 1.0f, bottom = static_cast<float>(h) - 1.0f, mid = static_cast<float>(h) / 2.0f;
  const float head = left + (right - left) * 0.45f;
  const float shaft = (bottom - top) * 0.18f;
  // Outline first, the fill one pixel inside it.
  c.fillTriangle(head, top, right, mid, head, bottom, rim);
  c.fillRect(static_cast<int>(left), static_cast<int>(mid - shaft - 1.0f), static_cast<int>(head - left) + 1,
             static_cast<int>(2.0f * shaft + 2.0f), rim);
  c.fillTriangle(head + 1.0f, top + 2.5f, right - 2.0f, mid, head + 1.0f, bottom - 2.5f, fill);
  c.fillRect(static_cast<int>(left) + 1, static_cast<int>(mid - shaft), static_cast<int>(head - left) + 1,
             static_cast<int>(2.0f * shaft), fill);
}

// --- character: a figure facing left ---------------------------------------------

void paintCharacter(Canvas& c, const PictureRequest& r) {
  const int w = c.width(), h = c.height();
  const int m = std::max(1, std::min(w, h) / 16);
  const Rgb cloth = fillColor(r);
  const Rgb rim = rimColor(cloth, r.key);
  const Rgb skin = awayFrom({240, 200, 160}, r.key);
  const Rgb eye = awayFrom({20, 20, 30}, r.key);
  const int innerH = h - 2 * m;
  const int head = std::max(3, std::min(w - 2 * m - w / 4, innerH * 2 / 5));
  const int headX = (w - head) / 2 + w / 10;  // room in front for the nose
  const int headY = m;
  const int bodyW = std::max(2, head * 4 / 5);
  const int bodyH = std::max(2, innerH * 3 / 10);
  const int bodyX = headX + (head - bodyW) / 2;
  const int bodyY = headY + head;
  const int legW = std::max(1, bodyW / 3);
  const int legTop = bodyY + bodyH;
  const int legH = std::max(1, h - m - legTop);
  constexpr int kStride[4] = {-1, 0, 1, 0};
  const int stride = kStride[(r.frame - 1) % 4] * std::max(1, legW);

  // Legs swing against each other over the frames: a walk.
  c.fillRect(bodyX + stride, legTop, legW, legH, rim);
  c.fillRect(bodyX + bodyW - legW - stride, legTop, legW, legH, scaled(rim, 1.3f));
  c.fillRect(bodyX, bodyY, bodyW, bodyH, cloth);
  c.frameRect(bodyX, bodyY, bodyW, bodyH, 1, rim);
  // The arm reaches forward, to the left.
  const int armY = bodyY + bodyH / 3 + kStride[(r.frame + 1) % 4];
  c.fillRect(std::max(m, bodyX - bodyW / 2), armY, bodyW / 2 + 1, std::max(1, bodyH / 5), rim);
  c.fillEllipse(headX, headY, head, head, skin);
  c.frameEllipse(headX, headY, head, head, rim);
  // Nose and eye on the left: pictures face left, so a mirrored draw shows.
  const float noseY = static_cast<float>(headY) + static_cast<float>(head) * 0.5f;
  const float noseLen = std::max(2.0f, static_cast<float>(head) * 0.3f);
  c.fillTriangle(static_cast<float>(headX) + 1.0f, noseY - noseLen * 0.5f, static_cast<float>(headX) - noseLen + 1.0f,
                 noseY + noseLen * 0.3f, static_cast<float>(headX) + 1.0f, noseY + noseLen * 0.5f, skin);
  const int eyeSize = std::max(1, head / 8);
  c.fillRect(headX + head / 4, headY + head / 3, eyeSize, eyeSize, eye);
  if (w >= 24 && h >= 24) c.text(w - textWidth(std::to_string(r.frame), 1) - 1, 1, std::to_string(r.frame), 1, rim);
}

// --- loading: the start-up picture -------------------------------------------------

void paintLoading(Canvas& c, const PictureRequest& r) {
  const int w = c.width(), h = c.height();
  // Dark at the top to light at the bottom, where the game writes its
  // black "Loading..." text over the picture.
  const Rgb top{30, 44, 90}, bottom{225, 232, 245};
  for (int y = 0; y < h; ++y) {
    c.fillRect(0, y, w, 1, mixed(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, h - 1))));
  }
  const std::string title = r.params.empty() ? std::string("SORVEN") : joined(r.params);
  const int titleScale = fittingScale(title, w * 4 / 5, h / 4, 16);
  const int titleY = h * 2 / 5 - kGlyphHeight * titleScale / 2;
  c.outlinedText((w - textWidth(title, titleScale)) / 2, titleY, title, titleScale, {250, 236, 170}, {20, 24, 50});
  const std::string hint = "NOW LOADING";
  const int hintScale = std::max(1, titleScale / 4);
  const int hintY = titleY + kGlyphHeight * titleScale + 4 * hintScale * 2;
  c.text((w - textWidth(hint, hintScale)) / 2, hintY, hint, hintScale, {20, 24, 50});
  // Five blocks of a progress bar, the first ones filled.
  const int cell = std::max(2, hintScale * 6);
  const int barX = (w - (cell * 5 + cell / 2 * 4)) / 2;
  const int barY = hintY + kGlyphHeight * hintScale + cell;
  for (int i = 0; i < 5; ++i) {
    const int x = barX + i * (cell + cell / 2);
    c.frameRect(x, barY, cell, cell, 1, {20, 24, 50});
    if (i < 2) c.fillRect(x + 2, barY + 2, cell - 4, cell - 4, {60, 90, 170});
  }
}

struct StyleEntry {
  const char* name;
  void (*paint)(Canvas&, const PictureRequest&);
};

constexpr StyleEntry kStyles[] = {
    {"plain", paintPlain},   {"tiles", paintTiles},         {"logo", paintLogo},       {"text", paintText},
    {"cursor", paintCursor}, {"character", paintCharacter}, {"loading", paintLoading}, {"terrain", paintTerrain},
    {"hero", paintHero},     {"creature", paintCreature},   {"shot", paintShot},       {"item", paintItem},
    {"prop", paintProp},     {"effect", paintEffect},       {"face", paintFace},       {"scene", paintScene},
    {"title", paintTitle},   {"window", paintWindow},       {"mark", paintMark},
};

const StyleEntry* findStyle(const std::string& name) {
  for (const StyleEntry& s : kStyles) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

}  // namespace

bool isKnownStyle(const std::string& style) { return findStyle(style) != nullptr; }

std::string labelledStyleOf(const std::string& style) {
  if (style == "terrain") return "terrain";  // it writes the chip ids itself
  if (style == "hero" || style == "creature") return "character";
  if (style == "tiles" || style == "logo" || style == "text" || style == "cursor" || style == "character" ||
      style == "loading") {
    return style;
  }
  return "plain";
}

void growToStyle(PictureRequest& r) {
  if (r.style == "tiles" || r.style == "terrain") {
    const int t = intParam(r, 0, 32, 2, 1024);
    const int perLine = intParam(r, 1, 8, 1, 1024);
    int rows = intParam(r, 2, std::max(4, (r.height + t - 1) / t), 1, 1024);
    // The game cuts the sheet into as many tiles as it holds: every id that
    // the block files define must lie on it, however high.
    for (std::size_t id = r.tileKinds.size(); id-- > 0;) {
      if (static_cast<TileKind>(r.tileKinds[id]) == TileKind::None) continue;
      rows = std::max(rows, static_cast<int>(id) / perLine + 1);
      break;
    }
    r.width = std::max(r.width, std::min(kMaxSide, perLine * t));
    r.height = std::max(r.height, std::min(kMaxSide, rows * t));
  }
  r.width = std::clamp(r.width, 1, kMaxSide);
  r.height = std::clamp(r.height, 1, kMaxSide);
}

Canvas paintPicture(const PictureRequest& request) {
  Canvas canvas(request.width, request.height, request.key);
  const StyleEntry* style = findStyle(request.style);
  (style != nullptr ? style->paint : paintPlain)(canvas, request);
  return canvas;
}

std::uint32_t hashText(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (char ch : text) {
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  return h;
}

}  // namespace assetgen
