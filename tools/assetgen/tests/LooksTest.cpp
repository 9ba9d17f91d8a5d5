// The game looks of the generator: every look keeps the asked size, paints
// the same picture on every run, shows the background only where it means
// to (whatever the colour key), and animates where the game plays frames.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataText.h"
#include "Generator.h"
#include "Painters.h"

namespace assetgen {
namespace {

// One look under test: the style and params go into the request unchanged, width and height are
// the size expected back, frames is how many frames the tests paint (numbered from 1), and
// animated set to false leaves the look out of the frame-to-frame change test.
struct Case {
  std::string style;
  std::vector<std::string> params;
  int width, height;
  int frames;
  int key = 0;  // the key of the frame in its image set
  bool animated = true;
};

// One line per look and kind, at the sizes the sample data asks for.
const std::vector<Case>& cases() {
  // Built once, on the first call, and shared by every test below; each entry has at least one
  // param, which requestFor needs for params.front().
  static const std::vector<Case> kCases = {
      {"hero", {"stand"}, 64, 64, 2},
      {"hero", {"walk"}, 64, 64, 4},
      {"hero", {"weakwalk"}, 64, 64, 4},
      {"hero", {"hurt", "blast"}, 64, 64, 3},
      {"hero", {"held", "wrapped"}, 64, 64, 4},
      {"hero", {"overlay"}, 64, 64, 4},
      {"hero", {"underlay"}, 64, 64, 4},
      {"hero", {"seized"}, 64, 64, 4},
      {"hero", {"command"}, 64, 64, 4},
      {"hero", {"throw"}, 64, 64, 4},
      {"hero", {"die", "burnt"}, 64, 64, 4},
      {"hero", {"die", "crushed"}, 64, 64, 4},
      {"creature", {"grunt", "white"}, 32, 32, 2, 0},
      {"creature", {"bat", "purple"}, 32, 32, 2, 1},
      {"creature", {"cannon"}, 64, 64, 2, 3},
      {"creature", {"hopper"}, 64, 64, 2, 0},
      {"creature", {"spider"}, 64, 64, 2, 2},
      {"creature", {"trooper"}, 64, 64, 2, 0},
      {"creature", {"watcher"}, 64, 64, 2, 0},
      {"creature", {"beast"}, 96, 96, 2, 1},
      {"creature", {"wisp"}, 96, 96, 2, 0},
      {"creature", {"pillar"}, 128, 128, 2, 0},
      {"creature", {"orbiter", "grey", "poses"}, 128, 128, 2, 0},
      {"creature", {"king"}, 128, 128, 2, 0},
      {"creature", {"priestess", "white", "poses"}, 128, 128, 2, 0},
      {"creature", {"grabber"}, 128, 128, 2, 0},
      {"creature", {"leaper"}, 128, 128, 2, 0},
      {"creature", {"roller"}, 128, 128, 2, 0},
      {"creature", {"slotking"}, 128, 128, 2, 0},
      {"creature", {"marchking"}, 128, 128, 2, 0},
      {"creature", {"ship"}, 128, 128, 2, 0},
      {"creature", {"tank"}, 128, 128, 2, 0},
      {"creature", {"plane"}, 128, 128, 2, 0},
      {"creature", {"hoverer", "grey", "poses"}, 128, 128, 2, 0},
      {"creature", {"doppel"}, 128, 128, 2, 10},
      {"creature", {"shackles"}, 128, 128, 2, 0},
      {"creature", {"gun"}, 96, 96, 2, 0},
      {"creature", {"heavygun"}, 96, 96, 2, 0, false},
      {"creature", {"gatling"}, 96, 96, 2, 0},
      {"creature", {"launcher"}, 96, 96, 2, 0, false},
      {"creature", {"turret"}, 96, 96, 2, 0},
      {"creature", {"wheel"}, 96, 96, 2, 0},
      {"creature", {"hull"}, 96, 96, 2, 0},
      {"creature", {"bridge"}, 96, 96, 2, 0},
      {"creature", {"engine"}, 96, 96, 2, 0},
      {"creature", {"nose"}, 96, 96, 2, 0},
      {"creature", {"hand"}, 96, 96, 2, 0, false},
      {"creature", {"armseg"}, 96, 96, 2, 0, false},
      {"creature", {"part", "ring"}, 64, 64, 1, 1, false},
      {"creature", {"part", "turret"}, 64, 64, 1, 4, false},
      {"creature", {"part", "cart", "vertical"}, 64, 64, 1, 4, false},
      {"creature", {"part", "flame"}, 96, 96, 2, 1},
      {"creature", {"part", "glow", "red"}, 128, 128, 2, 7},
      {"shot", {"pellet", "cyan"}, 32, 32, 2},
      {"shot", {"missile", "lime"}, 32, 32, 2},
      {"shot", {"blade", "violet"}, 32, 32, 2},
      {"shot", {"blast", "orange"}, 64, 64, 4},
      {"shot", {"beam", "white"}, 32, 32, 2},
      {"shot", {"pillar", "violet"}, 32, 256, 4},
      {"shot", {"wave", "pink"}, 32, 32, 2},
      {"shot", {"star", "yellow"}, 32, 32, 2},
      {"item", {"heart", "red"}, 64, 64, 2},
      {"item", {"power", "red"}, 64, 64, 2},
      {"item", {"coin", "gold"}, 32, 32, 2},
      {"item", {"gem", "blue"}, 32, 32, 2},
      {"prop", {"crate"}, 64, 48, 2, 0, false},
      {"prop", {"gate"}, 128, 64, 2, 0, false},
      {"prop", {"gate", "open"}, 64, 128, 1, 0, false},
      {"prop", {"wall"}, 64, 128, 2, 0, false},
      {"prop", {"part", "gear", "grey"}, 32, 24, 2, 0, false},
      {"prop", {"arrow", "left"}, 32, 32, 2},
      {"prop", {"talk", "talking"}, 64, 56, 4},
      {"prop", {"exit"}, 64, 64, 2},
      {"prop", {"stain"}, 64, 32, 2, 0, false},
      {"effect", {"spark"}, 32, 32, 3},
      {"effect", {"blast"}, 64, 64, 5},
      {"effect", {"smoke"}, 16, 16, 3},
      {"effect", {"halo", "yellow"}, 64, 64, 2},
      {"effect", {"flyby", "46"}, 128, 128, 4},
      {"effect", {"bubble"}, 96, 48, 1, 0, false},
      {"face", {"calm"}, 256, 256, 2},
      {"face", {"dazed"}, 64, 64, 2},
      {"face", {"burnt"}, 64, 64, 2},
      {"scene", {"night"}, 320, 240, 1, 0, false},
      {"scene", {"city", "invasion", "hero", "journey"}, 480, 280, 4},
      {"title", {"SORVEN"}, 480, 192, 1, 0, false},
      {"window", {"speaker"}, 440, 280, 1, 0, false},
      {"mark", {"cursor"}, 32, 16, 4},
      {"mark", {"trigger"}, 32, 32, 4},
      {"mark", {"stagedot"}, 24, 24, 2},
      {"mark", {"symbol", "3"}, 48, 48, 1, 0, false},
      {"mark", {"slotframe"}, 320, 192, 1, 0, false},
      {"mark", {"shadow"}, 32, 12, 1, 0, false},
  };
  return kCases;
}

// Builds the request every test paints, so only the frame, the colour key and the case vary
// between paintings of one look; label and setIndex are the same for all.
PictureRequest requestFor(const Case& c, int frame, Rgb key) {
  PictureRequest r;
  r.width = c.width;
  r.height = c.height;
  r.style = c.style;
  r.params = c.params;
  r.label = "test";
  // The hash comes from the style and the first param only, so it is the same for every frame and
  // key of a case; "creature part ring" and "creature part turret" both hash "creaturepart".
  r.hash = hashText(c.style + c.params.front());
  r.frame = frame;
  r.frameCount = c.frames;
  // key is the colour to paint as see-through; the case's key field goes to keyIndex instead.
  r.key = key;
  r.setIndex = 3;
  r.keyIndex = c.key;
  return r;
}

// Joins style and params with spaces, e.g. "hero hurt blast", to name the failing case in
// messages.
std::string describe(const Case& c) {
  std::string d = c.style;
  for (const std::string& p : c.params) d += " " + p;
  return d;
}

// One flag per pixel in row-major order, true only where the pixel exactly equals the key; two
// masks of the same size compare pixel by pixel with ==.
std::vector<bool> transparency(const Canvas& canvas, Rgb key) {
  std::vector<bool> out;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) out.push_back(canvas.get(x, y) == key);
  }
  return out;
}

// Stops at the first unknown style, since the steps below need a known one; for frame 1 only, it
// checks that growToStyle leaves the asked width and height as they are and that the painted
// canvas has that same size.
TEST(GameLooks, EveryLookIsKnownAndKeepsItsSize) {
  for (const Case& c : cases()) {
    ASSERT_TRUE(isKnownStyle(c.style)) << describe(c);
    PictureRequest r = requestFor(c, 1, {255, 0, 255});
    growToStyle(r);
    EXPECT_EQ(r.width, c.width) << describe(c);
    EXPECT_EQ(r.height, c.height) << describe(c);
    const Canvas canvas = paintPicture(r);
    EXPECT_EQ(canvas.width(), c.width) << describe(c);
    EXPECT_EQ(canvas.height(), c.height) << describe(c);
  }
}

// Paints each frame twice from one request and compares the whole pixel buffers, so any painting
// that depends on more than the request fails here.
TEST(GameLooks, PaintingTwiceGivesTheSamePixels) {
  for (const Case& c : cases()) {
    for (int frame = 1; frame <= c.frames; ++frame) {
      const PictureRequest r = requestFor(c, frame, {255, 0, 255});
      const bool same = paintPicture(r).pixels() == paintPicture(r).pixels();
      EXPECT_TRUE(same) << describe(c) << " frame " << frame;
    }
  }
}

// A painted colour that happened to equal the key would be a hole in the
// picture under one key and not under another; the see-through pixels must
// be the same whatever the key, and there must be some picture at all.
TEST(GameLooks, TheKeyColourShowsOnlyWhereThePictureIsSeeThrough) {
  // The reference key and three others; a painted colour equal to black, green or white would turn
  // see-through under that key alone.
  const Rgb keys[] = {{255, 0, 255}, {0, 0, 0}, {0, 255, 0}, {255, 255, 255}};
  for (const Case& c : cases()) {
    for (int frame = 1; frame <= c.frames; ++frame) {
      // The mask under the first key is the one every other key's mask must match.
      const std::vector<bool> first = transparency(paintPicture(requestFor(c, frame, keys[0])), keys[0]);
      std::size_t clear = 0;
      for (const bool b : first) clear += b ? 1u : 0u;
      // At least one pixel must be painted: for a 32 x 32 look at most 1023 of its 1024 pixels may
      // be clear.
      EXPECT_LT(clear, first.size()) << describe(c) << " frame " << frame << " is empty";
      for (std::size_t k = 1; k < std::size(keys); ++k) {
        // Each key gets a fresh painting; only the masks are compared, since painted colours may
        // differ by key.
        const bool same = transparency(paintPicture(requestFor(c, frame, keys[k])), keys[k]) == first;
        EXPECT_TRUE(same) << describe(c) << " frame " << frame << " key " << k;
      }
    }
  }
}

TEST(GameLooks, PanelsAndScenesHaveNoSeeThroughPixels) {
  for (const Case& c : cases()) {
    // Only the cases of style "scene" are checked here.
    if (c.style != "scene") continue;
    for (int frame = 1; frame <= c.frames; ++frame) {
      const Rgb key{255, 0, 255};
      for (const bool clear : transparency(paintPicture(requestFor(c, frame, key)), key)) {
        // ASSERT ends the test at the first clear pixel instead of reporting every pixel.
        ASSERT_FALSE(clear) << describe(c) << " frame " << frame;
      }
    }
  }
}

TEST(GameLooks, AnimatedLooksChangeFromFrameToFrame) {
  for (const Case& c : cases()) {
    // Looks marked not animated and one-frame looks are skipped.
    if (!c.animated || c.frames < 2) continue;
    // Neighbouring frames only: with 4 frames the pairs are 1-2, 2-3 and 3-4, and frame 4 is never
    // compared with frame 1.
    for (int frame = 1; frame < c.frames; ++frame) {
      const bool differ = paintPicture(requestFor(c, frame, {255, 0, 255})).pixels() !=
                          paintPicture(requestFor(c, frame + 1, {255, 0, 255})).pixels();
      EXPECT_TRUE(differ) << describe(c) << " frames " << frame << " and " << frame + 1;
    }
  }
}

TEST(GameLooks, EnemyViewsDifferByKey) {
  // Keys 0 to 3 face down, left, up and right: four different pictures,
  // the right one the left one mirrored.
  Case c{"creature", {"hopper"}, 64, 64, 2};
  std::vector<Canvas> views;
  for (int key = 0; key < 4; ++key) {
    c.key = key;
    // Frame 1 under each key 0 to 3, all with the same magenta key.
    views.push_back(paintPicture(requestFor(c, 1, {255, 0, 255})));
  }
  for (int a = 0; a < 4; ++a) {
    // All six pairs of the four views must differ somewhere.
    for (int b = a + 1; b < 4; ++b) EXPECT_TRUE(views[a].pixels() != views[b].pixels()) << a << " " << b;
  }
  int mirroredAlike = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Compares only whether pixels are see-through, not their colours: pixel (x, y) of view 1
      // against (63 - x, y) of view 3.
      mirroredAlike += (views[1].get(x, y) == Rgb{255, 0, 255}) == (views[3].get(63 - x, y) == Rgb{255, 0, 255}) ? 1 : 0;
    }
  }
  // Up to 64 of the 4096 pixels may disagree.
  EXPECT_GE(mirroredAlike, 64 * 64 - 64) << "the right view is not the left one mirrored";
}

TEST(GameLooks, TheGrabbersPillarIsSeeThroughWhereASlammedPlayerHangs) {
  // The player's 64-pixel picture is drawn at the pillar's centre, under
  // the pillar's picture: most of that square stays clear.
  const Case c{"creature", {"shackles"}, 128, 128, 2, 0};
  const Rgb key{255, 0, 255};
  for (int frame = 1; frame <= c.frames; ++frame) {
    const Canvas pillar = paintPicture(requestFor(c, frame, key));
    int clear = 0;
    // Rows and columns 32 to 95: the 64-pixel square centred in the 128-pixel picture.
    for (int y = 32; y < 96; ++y) {
      for (int x = 32; x < 96; ++x) clear += pillar.get(x, y) == key ? 1 : 0;
    }
    // 64 * 64 * 8 / 10 is 3276 in integer arithmetic, so at least 3276 of the 4096 pixels must be
    // clear.
    EXPECT_GE(clear, 64 * 64 * 8 / 10) << "frame " << frame;
  }
}

TEST(GameLooks, TheDoppelTakesThePlayersAimKeys) {
  // Keys 2 and 6 stand aiming left and right: the one the other mirrored.
  Case c{"creature", {"doppel"}, 128, 128, 2, 2};
  const Canvas left = paintPicture(requestFor(c, 1, {255, 0, 255}));
  // The same case repainted with only the key index changed.
  c.key = 6;
  const Canvas right = paintPicture(requestFor(c, 1, {255, 0, 255}));
  int alike = 0;
  for (int y = 0; y < 128; ++y) {
    // Mirrors x across the 128-pixel width, comparing see-through masks only.
    for (int x = 0; x < 128; ++x) alike += (left.get(x, y) == Rgb{255, 0, 255}) == (right.get(127 - x, y) == Rgb{255, 0, 255}) ? 1 : 0;
  }
  // Allows 128 of the 16384 pixels to disagree.
  EXPECT_GE(alike, 128 * 128 - 128);
  // The two views must still differ, so a picture that is mirrored onto itself fails.
  EXPECT_TRUE(left.pixels() != right.pixels());
}

// --- terrain -------------------------------------------------------------------------

PictureRequest sheetOf(const std::vector<TileKind>& kinds) {
  // A terrain request holding one tile kind per chip id, indexed by id; the tests read tile t at
  // columns t * 32 to t * 32 + 31 of the top 32 rows.
  PictureRequest r;
  r.style = "terrain";
  r.params = {"32", "8", "1"};
  r.width = 256;
  r.height = 32;
  for (const TileKind k : kinds) r.tileKinds.push_back(static_cast<int>(k));
  growToStyle(r);
  return r;
}

// Only the red and blue channels decide; green is ignored, and a pixel with equal red and blue is
// neither stone nor paving.
bool isStone(Rgb c) { return c.b > c.r; }  // slate blue
bool isPaving(Rgb c) { return c.r > c.b; }  // sand

TEST(Terrain, TilesShowWhatTheirKindDoes) {
  const Rgb key{255, 0, 255};
  // The vector index is the chip id, so tile 0 is None, 1 Floor, 2 Wall, 3 SlopeL, 4 SlopeR, 5
  // OneWay, 6 SlopeLHalfA and 7 BarrierPlayer.
  const Canvas sheet = paintPicture(sheetOf({TileKind::None, TileKind::Floor, TileKind::Wall, TileKind::SlopeL,
                                             TileKind::SlopeR, TileKind::OneWay, TileKind::SlopeLHalfA,
                                             TileKind::BarrierPlayer}));
  auto at = [&](int tile, int x, int y) { return sheet.get(tile * 32 + x, y); };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(at(0, x, y), key) << "an undefined id must stay see-through";
      // Floor, Wall and OneWay must be painted over their whole tile.
      ASSERT_NE(at(1, x, y), key);
      ASSERT_NE(at(2, x, y), key);
      ASSERT_NE(at(5, x, y), key);
    }
  }
  // (8, 8) lies well inside the tile, away from any edge.
  EXPECT_TRUE(isPaving(at(1, 8, 8)));
  EXPECT_TRUE(isStone(at(2, 8, 8)));
  // A diagonal is stone on its blocked (near) side and paving on the other:
  // SLOPE_L blocks the lower right, SLOPE_R the lower left.
  EXPECT_TRUE(isStone(at(3, 28, 28)));
  EXPECT_TRUE(isPaving(at(3, 4, 4)));
  // SlopeR's blocked side is its lower left, so stone sits at (3, 28) and paving at (28, 4).
  EXPECT_TRUE(isStone(at(4, 3, 28)));
  EXPECT_TRUE(isPaving(at(4, 28, 4)));
  // The lower half of a gentle rise: paving over most of its left side.
  EXPECT_TRUE(isPaving(at(6, 4, 20)));
  EXPECT_TRUE(isStone(at(6, 28, 28)));
}

TEST(Terrain, KindsComeFromTheBlockFilesWithThePlayersFileLast) {
  const QZLLineList others = {"[GENERAL]",  "NUMBER_OF_BLOCKS_PER_LINE=8", "[EMPTY]",      "ID=0,8,30",
                               "[BLOCK]",    "ID=1,31",                     "[SLOPE_L]",    "ID=16",
                               "[THROUGH_UP]", "ID=24",                     "ID=25"};
  const QZLLineList player = {"[EMPTY]", "ID=0,8,31", "[BLOCK]", "ID=1,30", "[SLOPE_L]", "ID=16"};
  // The player's list is given last; an id's kind then depends on which file blocks it.
  const std::vector<int> kinds = combineTileKinds({parseBlockKinds(others), parseBlockKinds(player)});
  auto kindOf = [&](int id) {
    // Ids past the end of the combined vector count as None, like id 2, which no section names.
    return static_cast<std::size_t>(id) < kinds.size() ? static_cast<TileKind>(kinds[static_cast<std::size_t>(id)])
                                                       : TileKind::None;
  };
  EXPECT_EQ(kindOf(0), TileKind::None);  // never drawn
  // Empty in both files: 8 becomes a floor.
  EXPECT_EQ(kindOf(8), TileKind::Floor);
  EXPECT_EQ(kindOf(1), TileKind::Wall);
  EXPECT_EQ(kindOf(16), TileKind::SlopeL);
  EXPECT_EQ(kindOf(24), TileKind::OneWay);
  EXPECT_EQ(kindOf(25), TileKind::None);  // a second ID line in a section adds nothing
  // 30 is empty for others but a block in the player's file, so it is a barrier to the player
  // only; 31 is the other way round.
  EXPECT_EQ(kindOf(30), TileKind::BarrierPlayer);
  EXPECT_EQ(kindOf(31), TileKind::BarrierOthers);
  EXPECT_EQ(kindOf(2), TileKind::None);
}

TEST(Terrain, LabelledSheetWritesTheChipIds) {
  PictureRequest r = sheetOf({TileKind::Floor, TileKind::Floor});
  const Canvas plain = paintPicture(r);
  // The same request painted again, changed only in its labelled flag.
  r.labelled = true;
  const Canvas labelled = paintPicture(r);
  int changed = 0;
  for (int y = 0; y < 32; ++y) {
    // Only tile 1 (columns 32 to 63) is compared; tile 0 is not checked.
    for (int x = 32; x < 64; ++x) changed += plain.get(x, y) == labelled.get(x, y) ? 0 : 1;
  }
  // More than three changed pixels are needed, so one or two stray pixels do not count as a
  // number.
  EXPECT_GT(changed, 3) << "tile 1 carries no number";
}

TEST(LabelledLook, GameLooksFallBackToTheLabelledStyles) {
  EXPECT_EQ(labelledStyleOf("hero"), "character");
  EXPECT_EQ(labelledStyleOf("creature"), "character");
  EXPECT_EQ(labelledStyleOf("terrain"), "terrain");
  // Every game style other than hero, creature and terrain maps to "plain".
  for (const char* style : {"shot", "item", "prop", "effect", "face", "scene", "title", "window", "mark"}) {
    EXPECT_EQ(labelledStyleOf(style), "plain") << style;
  }
  // A style that is not a game look, such as "logo", maps to itself.
  EXPECT_EQ(labelledStyleOf("logo"), "logo");
}

}  // namespace
}  // namespace assetgen
