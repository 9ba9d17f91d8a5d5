// The terrain sheet: one tile per chip id, painted by what the block files
// make of the id and by the look of the stage the id belongs to. In every
// look the floor is paving and everything that blocks is stone of another
// colour, so a player reads the map at a glance: a diagonal cell shows stone
// below its diagonal and paving above, a one-way cell a ledge with arrows
// pointing the way it can be crossed. Each stage has its own look, so a
// player sees where they are: the outskirts' sand paving and slate bricks,
// the waterworks' wet tiles, the ruins' mossy flagstones and sandstone, the
// fortress' cobbles and ashlar, the last stage's obsidian with glowing
// seams; even the metal plate on a boulder or pillar is of the stage's own
// metal, so no grey steel of the first stage stands out in the others. The
// open tiles that the rail riders follow carry a track (sleepers
// on gravel under two steel rails) along the panel's shape. Tiles of one
// kind join without seams, so a map of repeated ids shows no grid, and track
// panels laid side by side make one line.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "GTileShapes.h"
#include "Looks.h"
#include "Sketch.h"

namespace assetgen {

namespace {

constexpr Rgb kGravel{132, 116, 98};
constexpr Rgb kSleeper{116, 80, 54};
constexpr Rgb kRailTop{196, 198, 206};
constexpr Rgb kRailSide{112, 116, 128};
constexpr Rgb kBuffer{196, 64, 52};

// How the stones of a floor or a wall are laid in a tile.
enum class Bond {
  Running,     // stones half a tile wide, every other row shifted a quarter
  Grid,        // small square tiles in straight rows
  Flagstones,  // rows of two stones of uneven widths
  Setts,       // small cobbles, every other row shifted
  Slabs,       // one slab a tile
  Long,        // long low stones, every other row shifted half a tile
  Tall,        // narrow upright slabs
};

struct Look {
  Rgb floor, grout;
  Bond floorBond;
  Rgb wall, mortar, cap;
  Bond wallBond;
  Rgb plant, plantDeep;  // what grows in the joints
  Rgb accent;            // the inlaid emblem
  bool glowingJoints;    // the joints shine instead of shading
  Rgb plate, rivet, rivetShade;  // the metal plate on a raised block, and its rivets
};

// By the index terrainLookIndex gives: the first stage's look first.
constexpr std::array<Look, 5> kLooks = {{
    // The outskirts: sand paving and slate-blue bricks, steel plates.
    {{178, 160, 126}, {118, 100, 80}, Bond::Running, {100, 110, 142}, {58, 60, 84}, {146, 150, 170}, Bond::Running,
     {92, 150, 70}, {52, 100, 52}, {196, 120, 80}, false, {120, 126, 138}, {210, 214, 224}, {60, 62, 74}},
    // The waterworks: pale wet tiles, walls of glazed deep teal tiles, verdigris copper.
    {{158, 178, 184}, {92, 112, 122}, Bond::Grid, {40, 102, 112}, {150, 180, 178}, {112, 150, 158}, Bond::Grid,
     {60, 140, 120}, {30, 96, 90}, {70, 140, 210}, false, {96, 156, 128}, {196, 230, 210}, {28, 70, 64}},
    // The ruins: mossy olive flagstones, walls of crumbling sandstone, old bronze.
    {{138, 146, 100}, {70, 82, 50}, Bond::Flagstones, {176, 138, 90}, {104, 78, 50}, {200, 172, 122},
     Bond::Running, {84, 138, 56}, {48, 96, 40}, {200, 170, 90}, false, {156, 110, 58}, {232, 200, 120}, {80, 52, 28}},
    // The fortress: grey cobbles and dark iron-grey ashlar, blackened iron.
    {{122, 114, 106}, {64, 58, 54}, Bond::Setts, {72, 72, 84}, {30, 30, 38}, {112, 112, 124}, Bond::Long,
     {110, 104, 80}, {70, 66, 52}, {190, 60, 44}, false, {70, 68, 80}, {150, 146, 158}, {22, 22, 28}},
    // The last stage: violet obsidian slabs and black crystal, seams and studs glowing.
    {{98, 84, 128}, {186, 110, 236}, Bond::Slabs, {34, 28, 52}, {140, 70, 200}, {78, 64, 108}, Bond::Tall,
     {150, 90, 220}, {90, 50, 150}, {230, 150, 255}, true, {88, 46, 138}, {230, 150, 255}, {30, 16, 50}},
}};

const Look& lookOf(int index) {
  return kLooks[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kLooks.size()) - 1))];
}

// Seeds of the materials: the same for every tile of a material, so that
// neighbouring tiles continue each other's stones.
constexpr std::uint32_t kFloorSeed = 11u;
constexpr std::uint32_t kWallSeed = 23u;
constexpr std::uint32_t kBlockSeed = 37u;

struct Tile {
  Canvas& c;
  Rgb key;
  int x0, y0, t;
  const Look& look;
  void set(int x, int y, Rgb col) {
    if (x < 0 || y < 0 || x >= t || y >= t) return;
    c.set(x0 + x, y0 + y, col == key ? Rgb{col.r, static_cast<std::uint8_t>(col.g ^ 1), col.b} : col);
  }
  Rgb get(int x, int y) const { return c.get(x0 + x, y0 + y); }
};

Rgb speckled(Rgb base, int x, int y, std::uint32_t seed, float amount) {
  const float n = noise2(x, y, seed);
  if (n < 0.12f) return scaled(base, 1.0f - amount);
  if (n > 0.93f) return scaled(base, 1.0f + amount * 0.6f);
  return base;
}

// Where a pixel of the tile lies in its stone: the stone's number, the
// pixel's place in it and the stone's size. Every bond repeats with the
// tile, so tiles side by side continue each other.
struct StonePlace {
  int stone, lx, ly, w, h;
};

StonePlace stoneAt(Bond bond, int x, int y, int t, bool wall) {
  const int half = std::max(2, t / 2), quarter = std::max(2, t / 4), eighth = std::max(1, t / 8);
  int w = half, h = half, off = 0;
  switch (bond) {
    case Bond::Running:
      w = half;
      h = wall ? quarter : half;
      off = ((y / h) % 2 == 1) ? (wall ? w / 2 : t / 4) : 0;
      break;
    case Bond::Grid: w = h = quarter; break;
    case Bond::Setts:
      w = h = quarter;
      off = ((y / h) % 2 == 1) ? eighth : 0;
      break;
    case Bond::Slabs: w = h = t; break;
    case Bond::Long:
      w = t;
      h = quarter;
      off = ((y / h) % 2 == 1) ? half : 0;
      break;
    case Bond::Tall:
      w = quarter;
      h = half;
      off = ((y / h) % 2 == 1) ? eighth : 0;
      break;
    case Bond::Flagstones: {
      // Two stones a row, split at a place of the row's own.
      h = half;
      const int row = y / h;
      const int split = t * (3 + row % 3) / 8;
      const int sx = x % t;
      const bool first = sx < split;
      return {(first ? 0 : 1) + row * 2, first ? sx : sx - split, y % h, first ? split : t - split, h};
    }
  }
  const int row = y / h;
  const int sx = (x + off) % t;
  return {sx / w + row * (t / w + 1), sx % w, y % h, w, h};
}

// --- materials, each a colour for a pixel of the tile --------------------------

Rgb jointOf(const Look& look, Rgb joint, int x, int y) {
  if (!look.glowingJoints) return joint;
  return noise2(x, y, 91u) < 0.3f ? scaled(joint, 1.2f) : joint;
}

// Paving: stones with a lit far edge and a shaded near edge.
Rgb floorAt(int x, int y, int t, const Look& look) {
  const StonePlace p = stoneAt(look.floorBond, x, y, t, false);
  if (p.ly == 0 || p.lx == 0) return jointOf(look, look.grout, x, y);
  const float tint = 0.94f + 0.12f * noise2(p.stone, 0, kFloorSeed);
  Rgb base = scaled(look.floor, tint);
  if (p.ly == 1 || p.lx == 1) return look.glowingJoints ? mixed(base, look.grout, 0.3f) : scaled(base, 1.12f);
  if (p.ly == p.h - 1 || p.lx == p.w - 1) return scaled(base, 0.86f);
  if (look.floorBond == Bond::Slabs && noise2(x, y, kFloorSeed + 5u) > 0.985f) return mixed(base, look.grout, 0.6f);
  return speckled(base, x, y, kFloorSeed + 1u, 0.08f);
}

// A wall face of the look's stones.
Rgb brickAt(int x, int y, int t, const Look& look) {
  const StonePlace p = stoneAt(look.wallBond, x, y, t, true);
  if (p.ly == p.h - 1 || p.lx == 0) return jointOf(look, look.mortar, x, y);
  const float tint = 0.90f + 0.18f * noise2(p.stone, 1, kWallSeed);
  const Rgb base = scaled(look.wall, tint);
  if (p.ly == 0) return scaled(base, look.wallBond == Bond::Grid ? 1.35f : 1.18f);
  if (p.ly == p.h - 2) return scaled(base, 0.84f);
  return speckled(base, x, y, kWallSeed + 1u, 0.07f);
}

// The top of a low wall: large slabs with a dark band where it drops away.
Rgb capAt(int x, int y, int t, const Look& look) {
  const int lip = std::max(2, t * 5 / 16);
  if (y >= t - lip) {
    // The front face under the slabs, in the wall's stones.
    const Rgb face = brickAt(x, y, t, look);
    return y == t - lip ? scaled(look.cap, 0.65f) : scaled(face, 0.82f);
  }
  const int w = std::max(2, t / 2);
  const int lx = x % w;
  if (lx == 0) return look.glowingJoints ? look.mortar : scaled(look.cap, 0.7f);
  const float tint = 0.95f + 0.08f * noise2(x / w, 2, kWallSeed);
  const Rgb base = scaled(look.cap, tint);
  if (y == 0 || lx == 1) return scaled(base, 1.15f);
  if (lx == w - 1 || y == t - lip - 1) return scaled(base, 0.85f);
  return speckled(base, x, y, kWallSeed + 2u, 0.06f);
}

// Stone of a raised block, without its bevel.
Rgb blockStoneAt(int x, int y, int t, const Look& look) {
  const int s = std::max(2, t / 4);
  const float n = noise2(x / s, y / s, kBlockSeed);
  const Rgb base = scaled(mixed(look.wall, look.cap, 0.35f), 0.92f + 0.1f * n);
  return speckled(base, x, y, kBlockSeed + 1u, 0.09f);
}

// --- whole tiles --------------------------------------------------------------

void floorTile(Tile& tl, int variant, std::uint32_t seed) {
  const int t = tl.t;
  const Look& look = tl.look;
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) tl.set(x, y, floorAt(x, y, t, look));
  }
  if (variant <= 0 || t < 12) return;
  const float u = static_cast<float>(t) / 32.0f;  // details are drawn for 32 and scaled
  auto px = [&](float v) { return static_cast<int>(std::lround(v * u)); };
  const Rgb crack = scaled(look.grout, 0.75f);
  switch ((variant - 1) % 7) {
    case 0: {  // a crack running across two stones
      int x = px(6), y = px(20);
      for (int i = 0; i < px(20); ++i) {
        tl.set(x, y, crack);
        tl.set(x, y + 1, scaled(look.floor, 1.15f));
        ++x;
        if (noise2(i, 0, seed) < 0.45f) y += noise2(i, 1, seed) < 0.5f ? -1 : 1;
      }
      break;
    }
    case 1:  // pebbles
      for (int i = 0; i < 6; ++i) {
        const int x = px(5.0f + 22.0f * noise2(i, 2, seed)), y = px(5.0f + 22.0f * noise2(i, 3, seed));
        const Rgb peb = scaled(look.floor, 0.8f + 0.4f * noise2(i, 4, seed));
        tl.set(x, y, scaled(peb, 1.2f));
        tl.set(x + 1, y, peb);
        tl.set(x, y + 1, peb);
        tl.set(x + 1, y + 1, scaled(peb, 0.7f));
      }
      break;
    case 2: {  // a tuft growing from a joint
      const int bx = px(14), by = px(17);
      for (int i = -3; i <= 3; ++i) {
        const int len = px(3.0f + 4.0f * noise2(i, 5, seed));
        for (int k = 0; k < len; ++k) {
          const int x = bx + i + (k * i) / 4;
          tl.set(x, by - k, k < 2 ? look.plantDeep : look.plant);
        }
      }
      break;
    }
    case 3: {  // a puddle
      const float cx = static_cast<float>(tl.x0) + 15.0f * u, cy = static_cast<float>(tl.y0) + 18.0f * u;
      for (int y = 0; y < t; ++y) {
        for (int x = 0; x < t; ++x) {
          const float dx = (static_cast<float>(tl.x0 + x) + 0.5f - cx) / (9.0f * u);
          const float dy = (static_cast<float>(tl.y0 + y) + 0.5f - cy) / (5.0f * u);
          const float d = dx * dx + dy * dy;
          if (d > 1.0f) continue;
          Rgb water = mixed(floorAt(x, y, t, look), {70, 100, 140}, 0.65f);
          if (d < 0.25f && dy < -0.1f && dx < 0.3f) water = mixed(water, {230, 240, 255}, 0.5f);
          tl.set(x, y, water);
        }
      }
      break;
    }
    case 4: {  // a drain grate
      const int g0 = px(9), g1 = px(23);
      for (int y = g0; y < g1; ++y) {
        for (int x = g0; x < g1; ++x) {
          const bool frame = y == g0 || y == g1 - 1 || x == g0 || x == g1 - 1;
          const bool bar = (x - g0) % std::max(2, px(3)) == 0;
          tl.set(x, y, frame ? Rgb{96, 92, 88} : (bar ? Rgb{120, 116, 110} : Rgb{30, 28, 34}));
        }
      }
      break;
    }
    case 5:  // moss in the joints
      for (int y = 0; y < t; ++y) {
        for (int x = 0; x < t; ++x) {
          if (floorAt(x, y, t, look) == look.grout || noise2(x, y, seed + 9u) < 0.05f) {
            const float patch = noise2(x / std::max(1, t / 6), y / std::max(1, t / 6), seed + 3u);
            if (patch > 0.45f) tl.set(x, y, noise2(x, y, seed) < 0.5f ? look.plant : look.plantDeep);
          }
        }
      }
      break;
    default: {  // an inlaid emblem: a ring with a four-point star
      const float cx = 16.0f * u, cy = 16.0f * u, ro = 10.0f * u, ri = 8.0f * u;
      const Rgb ring = mixed(look.floor, {255, 240, 200}, 0.35f);
      for (int y = 0; y < t; ++y) {
        for (int x = 0; x < t; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
          const float d = std::sqrt(dx * dx + dy * dy);
          const float star = std::fabs(dx) * std::fabs(dy);
          if (d <= ro && d >= ri) {
            tl.set(x, y, dy < 0 ? scaled(ring, 1.1f) : scaled(ring, 0.8f));
          } else if (d < ri && star < 5.0f * u * u && d < ri - 1.0f) {
            tl.set(x, y, look.accent);
          } else if (d < ri) {
            tl.set(x, y, scaled(look.floor, 0.92f));
          }
        }
      }
      break;
    }
  }
}

void wallTile(Tile& tl, int variant, std::uint32_t seed) {
  const int t = tl.t;
  const Look& look = tl.look;
  const int v = std::max(variant, 0);
  if (v == 3) {
    for (int y = 0; y < t; ++y) {
      for (int x = 0; x < t; ++x) tl.set(x, y, capAt(x, y, t, look));
    }
    return;
  }
  if (v < 3) {
    for (int y = 0; y < t; ++y) {
      for (int x = 0; x < t; ++x) tl.set(x, y, brickAt(x, y, t, look));
    }
    const int h = std::max(2, t / 4), w = std::max(2, t / 2);
    if (v == 1) {
      // One stone sunk deeper, with a crack from it.
      for (int y = h + 1; y < 2 * h - 1; ++y) {
        for (int x = w / 2 + 1; x < w + w / 2; ++x) tl.set(x, y, scaled(look.mortar, 1.2f));
      }
      int x = w, y = 2 * h;
      for (int i = 0; i < h * 2 && y < t; ++i) {
        tl.set(x, y, look.mortar);
        ++y;
        if (noise2(i, 7, seed) < 0.5f) ++x;
      }
    } else if (v == 2) {
      // Streaks running down from a joint: damp, or what grows on the stone.
      for (int y = h; y < t; ++y) {
        for (int x = w / 2 + 2; x < w / 2 + 4; ++x) {
          if (noise2(x, y, seed) < 0.7f) tl.set(x, y, mixed(tl.get(x, y), look.plantDeep, 0.35f));
        }
      }
    }
    return;
  }
  // Raised blocks standing on the floor: a bevel all round.
  const int b = std::max(1, t / 12);
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      Rgb c = blockStoneAt(x, y, t, look);
      if (v % 3 == 2) c = mixed(c, look.plate, 0.5f);  // a plate of the stage's metal
      if (x < b || y < b) c = scaled(c, 1.25f);
      if (x >= t - b || y >= t - b) c = scaled(c, 0.62f);
      tl.set(x, y, c);
    }
  }
  if (v % 3 == 2) {
    // Rivets in the corners of the plate.
    const int r = std::max(2, t / 6);
    for (const int cx : {r, t - r - 1}) {
      for (const int cy : {r, t - r - 1}) {
        tl.set(cx, cy, look.rivet);
        tl.set(cx + 1, cy + 1, look.rivetShade);
      }
    }
  } else if (v % 3 == 1) {
    // A carved cross.
    for (int i = t / 4; i < t - t / 4; ++i) {
      tl.set(i, t / 2, look.glowingJoints ? look.mortar : scaled(look.wall, 0.6f));
      tl.set(t / 2, i, look.glowingJoints ? look.mortar : scaled(look.wall, 0.6f));
      tl.set(i, t / 2 + 1, scaled(look.cap, 1.1f));
      tl.set(t / 2 + 1, i, scaled(look.cap, 1.1f));
    }
  }
}

// Height of the blocked part at x (0 to t) for the diagonal kinds.
float surfaceHeight(TileKind k, float a, float t) {
  switch (k) {
    case TileKind::SlopeL: return a;
    case TileKind::SlopeR: return t - a;
    case TileKind::SlopeLHalfA: return a / 2.0f;
    case TileKind::SlopeLHalfB: return a / 2.0f + t / 2.0f;
    case TileKind::SlopeRHalfA: return (t - a) / 2.0f;
    case TileKind::SlopeRHalfB: return t / 2.0f + (t - a) / 2.0f;
    default: return 0.0f;
  }
}

void slopeTile(Tile& tl, TileKind kind) {
  const int t = tl.t;
  const float tf = static_cast<float>(t);
  auto solid = [&](int x, int y) {
    if (x < 0 || x >= t || y < 0) return false;
    if (y >= t) return true;
    return static_cast<float>(y) + 0.5f > tf - surfaceHeight(kind, static_cast<float>(x) + 0.5f, tf);
  };
  // The diagonal faces up-left (lit) when the stone rises to the right.
  const bool lit = kind == TileKind::SlopeL || kind == TileKind::SlopeLHalfA || kind == TileKind::SlopeLHalfB;
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      if (solid(x, y)) {
        Rgb c = blockStoneAt(x, y, t, tl.look);
        if (!solid(x, y - 1) || !solid(x, y - 2)) c = lit ? scaled(c, 1.3f) : scaled(c, 1.1f);
        if (y >= t - std::max(1, t / 12)) c = scaled(c, 0.62f);
        tl.set(x, y, c);
      } else {
        Rgb c = floorAt(x, y, t, tl.look);
        // The stone's shadow on the paving just above the diagonal.
        if (solid(x, y + 1) || solid(x + (lit ? -1 : 1), y + 1)) c = scaled(c, 0.7f);
        tl.set(x, y, c);
      }
    }
  }
}

void oneWayTile(Tile& tl, int variant) {
  const int t = tl.t;
  const int lip = std::max(2, t / 8), face = std::max(2, t / 5);
  const Rgb edge = mixed(tl.look.floor, {255, 250, 235}, 0.25f), drop = mixed(tl.look.grout, tl.look.floor, 0.3f);
  const Rgb arrow{236, 150, 60};
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      Rgb c;
      if (y < lip) {
        c = y == 0 ? scaled(edge, 1.12f) : edge;
      } else if (y < lip + face) {
        c = speckled(drop, x, y, 5u, 0.1f);
        if (y == lip) c = scaled(drop, 0.7f);
      } else {
        c = floorAt(x, y, t, tl.look);
        if (y < lip + face + 2) c = scaled(c, 0.78f);  // shade at the foot of the drop
      }
      tl.set(x, y, c);
    }
  }
  // Chevrons pointing back: the ledge is crossed going up the screen.
  const int ay = lip + face + std::max(2, t / 8);
  const int size = std::max(2, t / 6);
  for (int k = 0; k < 2; ++k) {
    const int cx = t / 4 + k * t / 2;
    for (int i = 0; i < size; ++i) {
      tl.set(cx - i, ay + i, arrow);
      tl.set(cx + i, ay + i, arrow);
      tl.set(cx - i, ay + i + 1, scaled(arrow, 0.6f));
      tl.set(cx + i, ay + i + 1, scaled(arrow, 0.6f));
    }
  }
  if (variant % 2 == 1) {
    // The end of a ledge: a post at its right end.
    const int pw = std::max(2, t / 6);
    for (int y = 0; y < lip + face + 1; ++y) {
      for (int x = t - pw; x < t; ++x) {
        Rgb c = x == t - pw ? scaled(drop, 1.3f) : scaled(drop, 0.85f);
        if (y < lip) c = edge;
        tl.set(x, y, c);
      }
    }
  }
}

void frontTile(Tile& tl, int variant, std::uint32_t seed) {
  const int t = tl.t;
  if (variant % 2 == 0) {
    // Leaves hanging in front of the scene.
    for (int y = 0; y < t; ++y) {
      for (int x = 0; x < t; ++x) {
        const float dx = (static_cast<float>(x) - t * 0.5f) / (t * 0.5f), dy = (static_cast<float>(y) - t * 0.4f) / (t * 0.45f);
        const float n = noise2(x / 3, y / 3, seed);
        if (dx * dx + dy * dy > 0.8f + 0.4f * n) continue;
        const Rgb leaf = n < 0.3f ? Rgb{40, 92, 52} : (n < 0.75f ? Rgb{66, 128, 64} : Rgb{120, 176, 86});
        tl.set(x, y, leaf);
      }
    }
    return;
  }
  // A trunk going down.
  const int w = std::max(3, t / 3);
  for (int y = 0; y < t; ++y) {
    for (int x = (t - w) / 2; x < (t + w) / 2; ++x) {
      const int lx = x - (t - w) / 2;
      Rgb c{110, 80, 56};
      if (lx == 0) c = {150, 112, 78};
      if (lx >= w - 2) c = {70, 50, 38};
      if (noise2(x, y / 3, seed) < 0.15f) c = scaled(c, 0.8f);
      tl.set(x, y, c);
    }
  }
}

void barrierTile(Tile& tl, bool forPlayer) {
  const int t = tl.t;
  const Rgb beam = forPlayer ? Rgb{255, 110, 70} : Rgb{90, 220, 255};
  const Rgb glow = mixed(beam, {255, 255, 255}, 0.5f);
  const Rgb post{70, 72, 86};
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      Rgb c = floorAt(x, y, t, tl.look);
      const int d = (x + y) % std::max(4, t / 4);
      if (d == 0) c = glow;
      else if (d == 1) c = mixed(c, beam, 0.6f);
      else c = mixed(c, beam, 0.18f);
      tl.set(x, y, c);
    }
  }
  // Emitter posts at both sides.
  const int pw = std::max(2, t / 10);
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < pw; ++x) {
      tl.set(x, y, y % std::max(3, t / 4) == 0 ? glow : post);
      tl.set(t - 1 - x, y, y % std::max(3, t / 4) == 0 ? glow : scaled(post, 0.8f));
    }
  }
}

// The rail panel shape of a chip id, or -1 for an id that is no panel.
int railShapeOf(int id) {
  for (const std::int32_t base : kTileShapeBases) {
    for (const TileShapeCell& cell : kTileShapeCells) {
      if (tileShapeGraphic(base, cell) == id) return cell.shape;
    }
  }
  return -1;
}

// Where a pixel lies on a panel's track: across its centre line (0 on it)
// and along it from the panel's edge; on a straight or an end the along
// distance runs in pixels, on a corner in radians of its quarter circle.
struct TrackPoint {
  float across = 1.0e9f;
  float along = 0.0f;
  bool curved = false;
};

TrackPoint trackPointOf(int shape, float x, float y, float t) {
  const float half = t / 2.0f;
  TrackPoint p;
  switch (shape) {
    case 0:  // across
      p.across = y - half;
      p.along = x;
      break;
    case 1:  // down
      p.across = x - half;
      p.along = y;
      break;
    case 2:    // right and down: a quarter circle round the lower right corner
    case 3:    // left and down: round the lower left corner
    case 4:    // left and up: round the upper left corner
    case 5: {  // right and up: round the upper right corner
      const float cx = shape == 2 || shape == 5 ? t : 0.0f;
      const float cy = shape == 2 || shape == 3 ? t : 0.0f;
      const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
      p.across = std::sqrt(dx * dx + dy * dy) - half;
      p.along = std::atan2(dy, dx);
      p.curved = true;
      break;
    }
    case 6:  // the lower half, open downward
    case 7:  // the upper half, open upward
      p.across = x - half;
      p.along = shape == 6 ? t - y : y;
      break;
    case 8:  // the right half, open to the right
    case 9:  // the left half, open to the left
      p.across = y - half;
      p.along = shape == 8 ? t - x : x;
      break;
    default:
      break;
  }
  return p;
}

void railTile(Tile& tl, int shape) {
  const int t = tl.t;
  const float tf = static_cast<float>(t);
  const float u = tf / 32.0f;  // measures are drawn for 32 and scaled
  const float gauge = 6.0f * u, rail = std::max(1.0f, u), bed = 10.0f * u, tie = 9.0f * u;
  const float tieHalf = std::max(1.0f, 1.5f * u);
  const bool deadEnd = shape >= 6;
  // A dead end's track stops at the centre, behind a buffer.
  const float end = deadEnd ? tf / 2.0f : tf;
  const float bufferDepth = std::max(2.0f, 3.0f * u);
  // Sleepers every quarter tile, half a spacing from each edge, so that
  // panels side by side keep the rhythm; a corner spreads three over its arc.
  const float spacing = tf / 4.0f;
  constexpr float kQuarter = 1.5707964f;
  constexpr int kCornerTies = 3;
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x) {
      Rgb c = floorAt(x, y, t, tl.look);
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const TrackPoint p = trackPointOf(shape, px, py, tf);
      const float off = std::fabs(p.across);
      const bool onTrack = p.curved || p.along <= end;
      if (onTrack && off <= bed) {
        c = speckled(scaled(kGravel, 0.9f + 0.2f * noise2(x / 2, y / 2, 41u)), x, y, 43u, 0.12f);
        float fromTie = 0.0f;
        if (p.curved) {
          const float step = kQuarter / kCornerTies;
          const float phase = std::fmod(p.along, step) - step / 2.0f;
          fromTie = std::fabs(phase) * (p.across + tf / 2.0f);  // at the pixel's own radius
        } else {
          fromTie = std::fabs(std::fmod(p.along, spacing) - spacing / 2.0f);
        }
        if (off <= tie && fromTie <= tieHalf) {
          c = fromTie > tieHalf - 1.0f ? scaled(kSleeper, 0.75f) : speckled(kSleeper, x, y, 47u, 0.1f);
        }
        const float fromRail = off - gauge;
        if (fromRail >= -rail && fromRail < rail) c = fromRail < 0.0f ? kRailTop : kRailSide;
      }
      if (deadEnd && off <= gauge + rail + 1.0f && p.along > end - bufferDepth && p.along <= end) {
        c = p.along > end - 1.0f ? scaled(kBuffer, 0.7f) : kBuffer;
      }
      tl.set(x, y, c);
    }
  }
}

int intParamOf(const PictureRequest& r, std::size_t i, int fallback, int low, int high) {
  if (i >= r.params.size()) return fallback;
  const int v = std::atoi(r.params[i].c_str());
  return v < low || v > high ? fallback : v;
}

}  // namespace

int terrainLookIndex(const std::string& name) {
  static const char* const kNames[] = {"outskirts", "waterworks", "ruins", "fortress", "citadel"};
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (name == kNames[i]) return static_cast<int>(i);
  }
  return -1;
}

void paintTerrain(Canvas& c, const PictureRequest& r) {
  const int t = intParamOf(r, 0, 32, 2, 1024);
  const int perLine = intParamOf(r, 1, 8, 1, 1024);
  const int rows = std::max(1, c.height() / t);
  auto lookIndexOf = [&](std::size_t id) { return id < r.tileLooks.size() ? r.tileLooks[id] : 0; };
  // The rank of an id among the ids of its kind in its look picks its
  // variant, so every look has the same plain, cracked, mossy... tiles.
  constexpr int kLookSlots = 8;
  std::vector<int> rank(r.tileKinds.size(), 0);
  {
    std::vector<int> seen(16 * kLookSlots, 0);
    for (std::size_t id = 0; id < r.tileKinds.size(); ++id) {
      const int k = r.tileKinds[id];
      const int look = std::clamp(lookIndexOf(id), 0, kLookSlots - 1);
      if (k < 0 || k >= 16) continue;
      rank[id] = seen[static_cast<std::size_t>(k * kLookSlots + look)]++;
    }
  }
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < perLine; ++col) {
      if ((col + 1) * t > c.width()) break;
      const int id = row * perLine + col;
      const TileKind kind = static_cast<std::size_t>(id) < r.tileKinds.size()
                                ? static_cast<TileKind>(r.tileKinds[static_cast<std::size_t>(id)])
                                : TileKind::None;
      const int v = static_cast<std::size_t>(id) < rank.size() ? rank[static_cast<std::size_t>(id)] : 0;
      const std::uint32_t seed = hashText(std::to_string(id)) ^ r.hash;
      Tile tl{c, r.key, col * t, row * t, t, lookOf(lookIndexOf(static_cast<std::size_t>(id)))};
      const int railShape = railShapeOf(id);
      switch (kind) {
        case TileKind::None: break;
        case TileKind::Floor:
          if (railShape >= 0) {
            railTile(tl, railShape);
          } else {
            floorTile(tl, v, seed);
          }
          break;
        case TileKind::Wall: wallTile(tl, v, seed); break;
        case TileKind::SlopeL:
        case TileKind::SlopeR:
        case TileKind::SlopeLHalfA:
        case TileKind::SlopeLHalfB:
        case TileKind::SlopeRHalfA:
        case TileKind::SlopeRHalfB: slopeTile(tl, kind); break;
        case TileKind::OneWay: oneWayTile(tl, v); break;
        case TileKind::Front: frontTile(tl, v, seed); break;
        case TileKind::BarrierPlayer: barrierTile(tl, true); break;
        case TileKind::BarrierOthers: barrierTile(tl, false); break;
      }
      if (r.labelled && t >= 16) {
        // The chip id, so that a map in a screenshot can be read back.
        const std::string number = std::to_string(id);
        const Rgb under = c.get(col * t + 2, row * t + t - 3);
        const Rgb ink = kind == TileKind::None ? Rgb{128, 128, 128} : readableOn(under);
        c.text(col * t + 2, row * t + t - kGlyphHeight - 2, number, 1, ink);
      }
    }
  }
}

}  // namespace assetgen
