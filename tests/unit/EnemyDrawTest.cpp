// An enemy's drawing as the platform sees it: the picture of its type and
// state, its turn, tint, blink, facing and size, the shadow, the layers of
// the types behind and before the body, chains, the attack flash, the debug
// bar, and pictures that the data lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GEventLookups.h"
#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TestGame;

// One picture drawn, with the blending and the tint in force when it was.
struct Image {
  // Screen position as recorded, cast to int, so tests compare it against sx() and sy(), which
  // truncate the same way.
  int x = 0;
  int y = 0;
  // Scale is the draw call's third argument, kept as recorded: 1.0 when unscaled, 2.0 or 5.0 in
  // the size tests.
  double scale = 1.0;
  // Turn in degrees, converted from the radians the platform receives.
  double degrees = 0.0;
  // The handle says which picture was drawn; tests find bodies, layers and shadows by comparing it
  // with handleOf() results.
  int handle = 0;
  bool mirrored = false;
  // Blend mode and alpha come from the most recent setBlendMode before this picture, not from the
  // draw call itself.
  int blend = 0;
  int alpha = 255;
  // Tint channels come from the most recent setBrightness; 255 in all three means untinted.
  int r = 255;
  int g = 255;
  int b = 255;
};

// Replays every recorded call in order, carrying blend and tint state forward, and emits one Image
// per drawImageRotated. The starting values, blend 0 with alpha 255 and white, are what the
// exact-sequence tests see restored at the end of each enemy draw, so a picture drawn before any
// setBlendMode or setBrightness reads as plain.
std::vector<Image> drawnImages() {
  std::vector<Image> out;
  int blend = 0;
  int alpha = 255;
  int r = 255;
  int g = 255;
  int b = 255;
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "setBlendMode") {
      // setBlendMode passes the mode first and the alpha second; e.g. setBlendMode(1, 100) makes
      // every later picture blend 1, alpha 100 until the next such call.
      blend = static_cast<int>(call.args[0]);
      alpha = static_cast<int>(call.args[1]);
    } else if (call.name == "setBrightness") {
      r = static_cast<int>(call.args[0]);
      g = static_cast<int>(call.args[1]);
      b = static_cast<int>(call.args[2]);
    } else if (call.name == "drawImageRotated") {
      Image image;
      image.x = static_cast<int>(call.args[0]);
      image.y = static_cast<int>(call.args[1]);
      image.scale = call.args[2];
      // The platform takes radians; converting with the same kPiF that image() uses keeps round
      // trips close enough for EXPECT_NEAR, e.g. kPiF / 2 becomes 90.
      image.degrees = call.args[3] * 180.0 / static_cast<double>(kPiF);
      image.handle = static_cast<int>(call.args[4]);
      // Argument 6 is the mirror flag; argument 5 is not read here, and image() writes 1.0 into
      // it.
      image.mirrored = call.args[6] != 0.0;
      image.blend = blend;
      image.alpha = alpha;
      image.r = r;
      image.g = g;
      image.b = b;
      out.push_back(image);
    }
  }
  return out;
}

// Keeps only the calls that change what appears on screen, as strings, so a test can compare a
// whole frame, order included, in one EXPECT_EQ; any other recorded call is dropped and cannot
// upset the comparison.
std::vector<std::string> drawCalls() {
  std::vector<std::string> out;
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "drawImageRotated" || call.name == "setBlendMode" || call.name == "setBrightness" ||
        call.name == "drawRect") {
      out.push_back(call.toString());
    }
  }
  return out;
}

std::string call(const char* name, std::vector<double> args) {
  // Formatting the expected call through the same Call::toString the recorder uses makes the
  // doubles print identically; the third field is left empty.
  return recorder::Call{name, std::move(args), ""}.toString();
}

std::string image(int x, int y, double degrees, int handle, bool mirrored = false, double scale = 1.0) {
  // Follows the argument layout drawnImages() reads: x, y, scale, radians, handle, a fixed 1.0,
  // then 1.0 or 0.0 for mirroring. E.g. image(10, 20, 180.0, h) expects kPiF radians.
  return call("drawImageRotated", {double(x), double(y), scale, degrees * static_cast<double>(kPiF) / 180.0,
                                   double(handle), 1.0, mirrored ? 1.0 : 0.0});
}

class EnemyDraw : public ::testing::Test {
 protected:
  // Each test gets a fresh game in the free-play scene on map 1 with the player at (300, 200); the
  // rail and turret tests then move the player relative to the enemy to steer its aim.
  void SetUp() override {
    // ASSERT_TRUE ends the test at once if the game cannot start, so no later step runs on a
    // half-built hub.
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(1, true);
    player().m_fX = 300.0f;
    player().m_fY = 200.0f;
    // Clearing after set-up means reports and draws from start-up and map loading are not counted
    // by tests that expect exactly one report or an exact call list.
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // A standing enemy at (200, 150), as the set-up of its type leaves it.
  std::unique_ptr<GEnemy> make(std::int32_t type) {
    // The enemy is built directly rather than through the enemy manager, so it belongs to no arm
    // group; the flail keeper test relies on that to get a keeper without its ball.
    auto enemy = std::make_unique<GEnemy>(type);
    placeOnGround(*enemy, enemy->m_info, 200.0f, 150.0f);
    return enemy;
  }
  // World to screen through the main scroller, so expected positions follow whatever scroll the
  // map set-up left.
  QZLVector2 screenOf(float x, float y) { return sd().getMainScroller()->toScreen(QZLVector2{x, y}); }
  QZLVector2 screenOf(const GEnemy& enemy) { return screenOf(enemy.m_fX, enemy.m_fY); }
  // static_cast<int> truncates toward zero, matching how drawnImages() reads the recorded
  // coordinates.
  int sx(const GEnemy& enemy) { return static_cast<int>(screenOf(enemy).x); }
  int sy(const GEnemy& enemy) { return static_cast<int>(screenOf(enemy).y); }
  int handleOf(const QZLSequence* sequence, int frame = -1) {
    // A negative frame reads the sequence's current frame, which moves as draw() steps the
    // animation; callers therefore take the handle before drawing whenever the body may change
    // frame.
    const QZLImageFrame& f = frame < 0 ? sequence->getCurrentFrame() : sequence->getFrames()[frame];
    return sd().m_imageSets.getImageHandle(f.m_nImageIndex);
  }
  // The picture of the enemy's own key, in its current frame.
  int keyHandle(const GEnemy& enemy, int key) { return handleOf(enemy.m_lpSprite->getSequence(key, -1)); }
  // Looks a picture up by image set and key directly rather than through an enemy's sprite, for
  // layers that come from another type's set or from a shared set.
  int setHandle(int set, int key) { return handleOf(sd().m_imageSets.findSequence(set, key)); }
  // The shadow is whatever picture set 0, key 1 holds in its current frame; tests count shadows by
  // this handle.
  int shadowHandle() { return setHandle(0, 1); }
  // The images drawn with the given picture.
  std::vector<Image> imagesOf(int handle) {
    // Drawing order is kept, so index 0 is the first time the picture appeared in the frame.
    std::vector<Image> out;
    for (const Image& i : drawnImages()) {
      if (i.handle == handle) out.push_back(i);
    }
    return out;
  }
  // Where in the frame's drawing the picture came first; -1 when not drawn.
  int orderOf(int handle) {
    // Counts positions among drawn pictures only, ignoring blend and tint calls; comparing two
    // results tells which picture was drawn over the other, the later one lying on top.
    const std::vector<Image> images = drawnImages();
    for (std::size_t i = 0; i < images.size(); ++i) {
      if (images[i].handle == handle) return static_cast<int>(i);
    }
    return -1;
  }

  TestGame m_game;
};

// --- The picture by type and state ---

struct KeyCase {
  // Becomes the suffix of the generated test name.
  const char* name;
  // Type, state and direction are written straight into the enemy before asking for its key, so
  // none of its own update logic runs.
  std::int32_t type;
  int state;
  std::int32_t direction;
  // Expected sequence key within the enemy's own sprite.
  int key;
};

class EnemyDrawKey : public EnemyDraw, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EnemyDrawKey, ComesFromTheTypeStateAndDirection) {
  const std::unique_ptr<GEnemy> enemy = make(GetParam().type);
  enemy->m_nState = GetParam().state;
  enemy->m_nDirection = GetParam().direction;
  // The key is checked before the sequence, so a wrong key and a missing picture fail separately.
  EXPECT_EQ(enemy->getSequenceKey(), GetParam().key);
  // Every such key has a picture in the sample data.
  ASSERT_NE(enemy->getSequence(), nullptr);
  // Compared by pointer: getSequence() must hand back the very sequence the sprite holds for that
  // key with -1 as its second argument.
  EXPECT_EQ(enemy->getSequence(), enemy->m_lpSprite->getSequence(GetParam().key, -1));
}

// Each row reads name, enemy type, state, direction, expected key. Many rows differ only by
// direction; e.g. type 5 maps directions 0 and 1 to key 0, 2 to key 1, 3 to 5 to key 2, 6 to key 3
// and 7 back to key 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyDrawKey,
    ::testing::Values(
        KeyCase{"Orbiter0", 0, 0, 0, 0}, KeyCase{"Orbiter17", 0, 17, 0, 1}, KeyCase{"Orbiter20", 0, 20, 0, 2},
        KeyCase{"Orbiter56", 0, 56, 0, 3}, KeyCase{"Orbiter57", 0, 57, 0, 4}, KeyCase{"Orbiter58", 0, 58, 0, 0},
        KeyCase{"Turret0", 5, 0, 0, 0}, KeyCase{"Turret1", 5, 0, 1, 0}, KeyCase{"Turret2", 5, 0, 2, 1},
        KeyCase{"Turret3", 5, 0, 3, 2}, KeyCase{"Turret4", 5, 0, 4, 2}, KeyCase{"Turret5", 5, 0, 5, 2},
        KeyCase{"Turret6", 5, 0, 6, 3}, KeyCase{"Turret7", 5, 0, 7, 0}, KeyCase{"Hopper6", 8, 20, 6, 3},
        KeyCase{"DarkHopper4", 9, 0, 4, 2}, KeyCase{"Sniper2", 10, 0, 2, 1}, KeyCase{"Bat6", 12, 0, 6, 3},
        KeyCase{"GaleDart5", 18, 0, 5, 2}, KeyCase{"PatrolDart2", 22, 0, 2, 1}, KeyCase{"CrawlerDart3", 26, 0, 3, 2},
        KeyCase{"Ghost6", 31, 0, 6, 3}, KeyCase{"Imp2", 38, 0, 2, 1}, KeyCase{"Ogre4", 39, 0, 4, 2},
        KeyCase{"GoldenImp6", 64, 0, 6, 3}, KeyCase{"Sniper2_6", 73, 0, 6, 3}, KeyCase{"Rusher20", 7, 20, 0, 1},
        KeyCase{"Rusher0", 7, 0, 0, 0}, KeyCase{"Spotter20", 13, 20, 0, 1}, KeyCase{"Gunner20", 14, 20, 0, 1},
        KeyCase{"Ray20", 30, 20, 0, 1}, KeyCase{"LeftWheel20", 36, 20, 0, 1}, KeyCase{"Hand20", 57, 20, 0, 1},
        KeyCase{"Hand12", 57, 12, 0, 0}, KeyCase{"Rook0", 16, 0, 0, 0}, KeyCase{"Rook4", 16, 0, 4, 0},
        KeyCase{"Rook1", 16, 0, 1, 1}, KeyCase{"GaleCart7", 19, 0, 7, 1}, KeyCase{"PatrolCart2", 23, 0, 2, 1},
        KeyCase{"CrawlerCart5", 27, 0, 5, 1}, KeyCase{"Priestess20", 41, 20, 0, 1},
        KeyCase{"Priestess56", 41, 56, 0, 2}, KeyCase{"Priestess1", 41, 1, 0, 0},
        KeyCase{"Paratrooper1", 42, 1, 0, 1}, KeyCase{"Paratrooper20", 42, 20, 0, 0},
        KeyCase{"Clinger12", 49, 12, 0, 1}, KeyCase{"Slowpoke12", 82, 12, 0, 1}, KeyCase{"Slowpoke0", 82, 0, 0, 0},
        KeyCase{"BuddyStill", 55, 0, 2, 1}, KeyCase{"BuddyMoving", 55, 1, 6, 7}, KeyCase{"FreedMoving", 76, 1, 4, 6},
        KeyCase{"Leaper6", 60, 6, 2, 16}, KeyCase{"Leaper10", 60, 10, 6, 7}, KeyCase{"Leaper12", 60, 12, 0, 4},
        KeyCase{"Leaper20", 60, 20, 2, 9}, KeyCase{"Leaper56", 60, 56, 4, 14}, KeyCase{"Leaper0", 60, 0, 3, 2},
        KeyCase{"Quake20", 113, 20, 6, 11}, KeyCase{"Hoverer20", 61, 20, 0, 1}, KeyCase{"Hoverer56", 61, 56, 0, 2},
        KeyCase{"Hoverer91", 61, 91, 0, 3}, KeyCase{"OneShot91", 114, 91, 0, 3},
        KeyCase{"Ambusher20", 62, 20, 0, 1}, KeyCase{"Ambusher56", 62, 56, 0, 2}, KeyCase{"Biter57", 68, 57, 0, 3},
        KeyCase{"Tadpole12", 67, 12, 2, 5}, KeyCase{"Tadpole0", 67, 0, 6, 3}, KeyCase{"Core17", 80, 17, 0, 1},
        KeyCase{"Core0", 80, 0, 0, 0}, KeyCase{"DoppelStill", 81, 0, 3, 3}, KeyCase{"DoppelMoving", 81, 1, 6, 14},
        KeyCase{"Doppel17", 81, 17, 6, 16}, KeyCase{"Doppel56", 81, 56, 6, 17}, KeyCase{"Doppel57", 81, 57, 6, 18},
        KeyCase{"Doppel58", 81, 58, 6, 19}, KeyCase{"Doppel20", 81, 20, 5, 5}, KeyCase{"MarchKing20", 110, 20, 6, 0},
        KeyCase{"Marcher20", 111, 20, 6, 0}, KeyCase{"Shell20", 115, 20, 6, 0}, KeyCase{"Sight1", 116, 1, 2, 0},
        KeyCase{"Grunt20", 1, 20, 2, 0}),
    [](const auto& info) { return info.param.name; });

struct RailCase {
  const char* name;
  float dx;  // the player's place from the gun
  float dy;
  // Expected key, shared by all six rail rider types.
  int key;
};

class EnemyDrawRailKey : public EnemyDraw, public ::testing::WithParamInterface<RailCase> {};

TEST_P(EnemyDrawRailKey, RailRidersLookTowardThePlayersCentre) {
  // The same offset must give the same key for each of these types; the type is streamed into the
  // failure message to tell which one failed.
  for (const std::int32_t type : {20, 21, 24, 25, 28, 29}) {
    const std::unique_ptr<GEnemy> rider = make(type);
    // The key follows where the player is when getSequenceKey() runs, so moving the player after
    // make() is enough.
    player().m_fX = rider->m_fX + GetParam().dx;
    player().m_fY = rider->m_fY + GetParam().dy;
    EXPECT_EQ(rider->getSequenceKey(), GetParam().key) << type;
  }
}

// The player 100 pixels straight below, left of, above or right of the gun gives keys 0, 1, 2 and
// 3.
INSTANTIATE_TEST_SUITE_P(Directions, EnemyDrawRailKey,
                         ::testing::Values(RailCase{"Down", 0.0f, 100.0f, 0}, RailCase{"Left", -100.0f, 0.0f, 1},
                                           RailCase{"Up", 0.0f, -100.0f, 2}, RailCase{"Right", 100.0f, 0.0f, 3}),
                         [](const auto& info) { return info.param.name; });

// --- One frame as the platform sees it ---

TEST_F(EnemyDraw, ARedGruntBlinkingFromItsWoundsDrawsTintedAndFaintThenResetsTheTint) {
  const std::unique_ptr<GEnemy> grunt = make(1);
  // Variant 1 is tinted pure red, 255, 0, 0, and the tint is set before the blend mode.
  grunt->m_nVariant = 1;
  // A running damage counter of 20 makes the body blink; on the first draw it is in its faint
  // phase, blend mode 1 with alpha 100.
  grunt->m_lpDamageCounter = std::make_unique<QZLCounter>(20);
  QZLSequence* body = grunt->getSequence();
  body->update(5);  // half way through a frame of 10: turned half round
  const int handle = handleOf(body);
  // The whole frame is compared: tint, blend, body, then blend back to 0 and 255 and tint back to
  // white, in that order, so whatever is drawn next starts plain.
  grunt->draw();
  EXPECT_EQ(drawCalls(), (std::vector<std::string>{call("setBrightness", {255, 0, 0}), call("setBlendMode", {1, 100}),
                                                    image(sx(*grunt), sy(*grunt), 180.0, handle),
                                                    call("setBlendMode", {0, 255}),
                                                    call("setBrightness", {255, 255, 255})}));
  // draw() steps the damage counter by one tick.
  EXPECT_EQ(grunt->m_lpDamageCounter->m_nElapsed, 1);
  // The body animation is stepped from 5 to 6; the 180 degrees drawn match elapsed 5, so the step
  // comes after the picture is drawn.
  EXPECT_EQ(body->m_nElapsed, 6);
}

TEST_F(EnemyDraw, AYellowGruntIsTintedYellowAndTheOtherColoursAreNot) {
  const std::unique_ptr<GEnemy> grunt = make(1);
  // Variant 2 tints yellow: red and green full, blue 0.
  grunt->m_nVariant = 2;
  grunt->draw();
  const std::vector<Image> body = imagesOf(keyHandle(*grunt, 0));
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].r, 255);
  EXPECT_EQ(body[0].g, 255);
  EXPECT_EQ(body[0].b, 0);
  // Variants 0, 3 and 10 lie inside the tint table but draw untinted.
  for (const std::int32_t variant : {0, 3, 10}) {
    recorder::clearCalls();
    grunt->m_nVariant = variant;
    grunt->draw();
    EXPECT_EQ(recorder::callsNamed("setBrightness").size(), 1u) << variant;  // only the reset
    EXPECT_EQ(imagesOf(keyHandle(*grunt, 0)).at(0).g, 255) << variant;
  }
  // None of these variants raises a report box.
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(EnemyDraw, AGruntOfAColourOutsideTheTableIsReportedOnceAndDrawnUntinted) {
  const std::unique_ptr<GEnemy> grunt = make(1);
  // Variant 11 lies outside the tint table.
  grunt->m_nVariant = 11;
  // Five frames, yet the report must appear only once.
  for (int frame = 0; frame < 5; ++frame) grunt->draw();
  ASSERT_EQ(recorder::boxes().size(), 1u);
  // Only a substring is checked, so the rest of the report text may vary.
  EXPECT_NE(recorder::boxes()[0].text.find("index out of bounds:11 {0,11}"), std::string::npos);
  // The body is still drawn every frame, untinted.
  EXPECT_EQ(imagesOf(keyHandle(*grunt, 0)).size(), 5u);
  for (const Image& i : imagesOf(keyHandle(*grunt, 0))) EXPECT_EQ(i.g, 255);
}

TEST_F(EnemyDraw, TheRollingKingTurnsRedFromMasterOnOnceItIsHurtHard) {
  const std::unique_ptr<GEnemy> king = make(11);
  king->m_nDamageStage = 1;
  // With difficulty 2, even damage stage 1 leaves the body untinted.
  sd().m_game.m_nDifficulty = 2;
  king->draw();
  EXPECT_EQ(imagesOf(keyHandle(*king, 0)).at(0).g, 255);
  recorder::clearCalls();
  // Difficulty 3 alone is not enough either while the damage stage is 0.
  sd().m_game.m_nDifficulty = 3;
  king->m_nDamageStage = 0;
  king->draw();
  EXPECT_EQ(imagesOf(keyHandle(*king, 0)).at(0).g, 255);
  recorder::clearCalls();
  // Both together, difficulty 3 and damage stage 1, tint the body pure red.
  king->m_nDamageStage = 1;
  king->draw();
  const Image body = imagesOf(keyHandle(*king, 0)).at(0);
  EXPECT_EQ(body.r, 255);
  EXPECT_EQ(body.g, 0);
  EXPECT_EQ(body.b, 0);
}

TEST_F(EnemyDraw, AMirroredShadowFacingRightDrawsItsPictureMirroredOverItsShadow) {
  const std::unique_ptr<GEnemy> shade = make(45);
  // Facing 1 mirrors this type's pictures, shadow included.
  shade->m_nFacing = 1;
  shade->m_fVY = -0.1f;  // in the air, so it casts a shadow
  const int body = keyHandle(*shade, 0);
  // The shadow's y comes from the base y in m_info, not the enemy's current y, so it stays on the
  // ground line while the body is in the air.
  const int ground = static_cast<int>(screenOf(shade->m_fX, shade->m_info.m_fBaseY).y);
  shade->draw();
  // Shadow first with blend 1 and alpha 180, blend reset, then the body; no tint is set, only the
  // closing reset to white.
  EXPECT_EQ(drawCalls(), (std::vector<std::string>{call("setBlendMode", {1, 180}),
                                                    image(sx(*shade), ground, 0.0, shadowHandle(), true),
                                                    call("setBlendMode", {0, 255}),
                                                    image(sx(*shade), sy(*shade), 0.0, body, true),
                                                    call("setBrightness", {255, 255, 255})}));
}

TEST_F(EnemyDraw, OnlyTheListedTypesTurnTheirPictureWithTheirFacing) {
  // These types flip their body when facing 1.
  for (const std::int32_t type : {17, 45, 47, 49, 52, 71, 77, 84, 90, 96, 102}) {
    recorder::clearCalls();
    const std::unique_ptr<GEnemy> enemy = make(type);
    enemy->m_nFacing = 1;
    enemy->draw();
    EXPECT_TRUE(imagesOf(handleOf(enemy->getSequence())).at(0).mirrored) << type;
  }
  // These keep their picture unflipped with the same facing.
  for (const std::int32_t type : {5, 7, 16, 44, 89, 103, 110}) {
    recorder::clearCalls();
    const std::unique_ptr<GEnemy> enemy = make(type);
    enemy->m_nFacing = 1;
    enemy->draw();
    EXPECT_FALSE(imagesOf(handleOf(enemy->getSequence())).at(0).mirrored) << type;
  }
}

// --- The blink ---

TEST_F(EnemyDraw, TheDamageBlinkIsFaintFourFramesAndFullFourFrames) {
  const std::unique_ptr<GEnemy> enemy = make(7);
  // A counter of 100 keeps the blink running through all ten frames checked.
  enemy->m_lpDamageCounter = std::make_unique<QZLCounter>(100);
  // Alpha per frame: four faint at 100, four full at 255, then faint again, so one cycle takes
  // eight frames.
  const std::vector<int> expected = {100, 100, 100, 100, 255, 255, 255, 255, 100, 100};
  for (const int alpha : expected) {
    recorder::clearCalls();
    // The handle is taken before draw() because draw() steps the animation and the body may move
    // on to another frame.
    const int handle = handleOf(enemy->getSequence());
    enemy->draw();
    const Image body = imagesOf(handle).at(0);
    EXPECT_EQ(body.alpha, alpha);
    // Full opacity goes with blend none, not with an alpha blend at 255.
    EXPECT_EQ(body.blend, alpha < 255 ? kBlendAlpha : kBlendNone);
  }
  // Ten draws, ten ticks.
  EXPECT_EQ(enemy->m_lpDamageCounter->m_nElapsed, 10);
}

TEST_F(EnemyDraw, TheBlinkEndsWithItsCounterAndStandsStillWhileTheGameIsFrozen) {
  const std::unique_ptr<GEnemy> enemy = make(7);
  enemy->m_lpDamageCounter = std::make_unique<QZLCounter>(2);
  // Paused, the frame is still drawn faint but the counter does not move.
  sd().m_game.m_bPause = true;
  enemy->draw();
  EXPECT_EQ(enemy->m_lpDamageCounter->m_nElapsed, 0);
  EXPECT_EQ(imagesOf(handleOf(enemy->getSequence())).at(0).alpha, 100);
  sd().m_game.m_bPause = false;
  // Two unpaused draws use up the counter of 2.
  enemy->draw();
  enemy->draw();
  ASSERT_TRUE(enemy->m_lpDamageCounter->isFinished());
  recorder::clearCalls();
  // Once the counter has finished, the blink stops: full alpha and no blending.
  enemy->draw();
  const Image body = imagesOf(handleOf(enemy->getSequence())).at(0);
  EXPECT_EQ(body.alpha, 255);
  EXPECT_EQ(body.blend, kBlendNone);
}

TEST_F(EnemyDraw, SporesAndAllyGatesStayHalfSeenEvenWhileTheyBlink) {
  for (const std::int32_t type : {63, 74}) {
    const std::unique_ptr<GEnemy> enemy = make(type);
    // The blink runs for eight frames, covering both its faint and full halves, yet these two
    // types stay at alpha 180 with alpha blending throughout.
    enemy->m_lpDamageCounter = std::make_unique<QZLCounter>(50);
    for (int frame = 0; frame < 8; ++frame) {
      recorder::clearCalls();
      const int handle = handleOf(enemy->getSequence());
      enemy->draw();
      const Image body = imagesOf(handle).at(0);
      EXPECT_EQ(body.alpha, 180) << type << " frame " << frame;
      EXPECT_EQ(body.blend, kBlendAlpha);
    }
  }
}

// --- Turning ---

TEST_F(EnemyDraw, ASpinningEnemyTurnsWithItsAnimationAndTheBitTurnsTheOtherWay) {
  const std::unique_ptr<GEnemy> bouncer = make(3);
  bouncer->getSequence()->update(3);  // 3 of 10 ticks: 108 degrees
  bouncer->draw();
  // The last picture drawn is taken as the body.
  EXPECT_NEAR(drawnImages().back().degrees, 108.0, 1e-3);
  recorder::clearCalls();
  // Type 44 turns by the same animation the other way: -108 degrees.
  const std::unique_ptr<GEnemy> bit = make(44);
  bit->getSequence()->update(3);
  const int handle = handleOf(bit->getSequence());
  bit->draw();
  EXPECT_NEAR(imagesOf(handle).at(0).degrees, -108.0, 1e-3);
}

TEST_F(EnemyDraw, ASpinningEnemyWhoseAnimationHasPlayedOutStartsItOver) {
  const std::unique_ptr<GEnemy> bouncer = make(3);
  QZLSequence* body = bouncer->getSequence();
  // 20 and then 10 ticks play the animation out.
  body->update(20);
  body->update(10);
  ASSERT_TRUE(body->isFinished());
  // draw() starts it over, draws its first frame and steps once, leaving elapsed at 1.
  bouncer->draw();
  // handleOf(body, 0) names frame 0 directly, since the current frame changes when the sequence
  // restarts.
  EXPECT_EQ(imagesOf(handleOf(body, 0)).size(), 1u);
  EXPECT_FALSE(body->isFinished());
  EXPECT_EQ(body->m_nElapsed, 1);
}

TEST_F(EnemyDraw, SomeTypesTurnWithTheirAngleAndOthersStandUpright) {
  struct Case {
    std::int32_t type;
    double degrees;
  };
  // Each case gives a type and the degrees expected for m_fAngle 30: types 32 and 72 draw at the
  // angle itself, 65, 66, 115 and 116 at -60, and 48 and 12 stay upright at 0.
  for (const Case c : {Case{32, 30.0}, Case{72, 30.0}, Case{65, -60.0}, Case{66, -60.0}, Case{115, -60.0},
                       Case{116, -60.0}, Case{48, 0.0}, Case{12, 0.0}}) {
    recorder::clearCalls();
    const std::unique_ptr<GEnemy> enemy = make(c.type);
    enemy->m_fAngle = 30.0f;
    const int handle = handleOf(enemy->getSequence());
    enemy->draw();
    EXPECT_NEAR(imagesOf(handle).at(0).degrees, c.degrees, 1e-3) << c.type;
  }
}

// --- Size ---

TEST_F(EnemyDraw, AMarcherIsDrawnFiveTimesItsPicture) {
  const std::unique_ptr<GEnemy> marcher = make(111);
  marcher->draw();
  // Scale is compared exactly; 5.0 is exactly representable.
  EXPECT_EQ(imagesOf(keyHandle(*marcher, 0)).at(0).scale, 5.0);
}

TEST_F(EnemyDraw, ALeaperThatCaughtSomethingIsDrawnDoubleAndItsBoxGrowsByHalfOnceThenShrinksBack) {
  const std::unique_ptr<GEnemy> leaper = make(60);
  // The type's configured hit box is the baseline the leaper's own box is checked against.
  const QZLRect setting = enemies().getEnemySetting(60).m_rcHit;
  const int body = handleOf(leaper->getSequence());
  // Before anything is caught the body is drawn at scale 1.
  leaper->draw();
  EXPECT_EQ(imagesOf(body).at(0).scale, 1.0);
  // m_nCaught 0 means something is caught; -1 means nothing is.
  leaper->m_nCaught = 0;
  for (int frame = 0; frame < 3; ++frame) leaper->draw();
  const std::vector<Image> images = drawnImages();
  int doubled = 0;
  // Counts every picture drawn at scale 2 over the three frames: exactly three, one body per
  // frame.
  for (const Image& i : images) doubled += i.scale == 2.0 ? 1 : 0;
  EXPECT_EQ(doubled, 3);
  // Scaled about the centre of the picture, once.
  const float cx = leaper->m_fWidth / 2.0f;
  const float cy = leaper->m_fHeight / 2.0f;
  // After three draws the box is 1.5 times the setting, not 1.5 cubed, so the growth is taken from
  // the setting and not compounded.
  EXPECT_FLOAT_EQ(leaper->m_rcHit.w, setting.w * 1.5f);
  EXPECT_FLOAT_EQ(leaper->m_rcHit.h, setting.h * 1.5f);
  // Scaled about the picture's centre: if setting.x were 10 and the picture 32 wide, cx is 16 and
  // x becomes 16 + (10 - 16) * 1.5 = 7.
  EXPECT_FLOAT_EQ(leaper->m_rcHit.x, cx + (setting.x - cx) * 1.5f);
  EXPECT_FLOAT_EQ(leaper->m_rcHit.y, cy + (setting.y - cy) * 1.5f);
  // Back to -1, the next draw restores the configured box exactly.
  leaper->m_nCaught = -1;
  leaper->draw();
  EXPECT_FLOAT_EQ(leaper->m_rcHit.x, setting.x);
  EXPECT_FLOAT_EQ(leaper->m_rcHit.y, setting.y);
  EXPECT_FLOAT_EQ(leaper->m_rcHit.w, setting.w);
  EXPECT_FLOAT_EQ(leaper->m_rcHit.h, setting.h);
}

// --- Shadow ---

TEST_F(EnemyDraw, TheShadowFallsUnderFootprintEnemiesAndUnderStandingOnesOnlyWhileTheyMoveUpOrDown) {
  struct Case {
    std::int32_t type;
    float vy;
    bool shadow;
  };
  // Type 4 casts a shadow even at rest; type 7 only when its vertical speed is large enough, 0.1
  // and -0.2 but not 0.05 or 0; types 36 and 37 cast none even at 1.0.
  for (const Case c : {Case{4, 0.0f, true}, Case{7, 0.0f, false}, Case{7, 0.1f, true}, Case{7, -0.2f, true},
                       Case{7, 0.05f, false}, Case{36, 1.0f, false}, Case{37, 1.0f, false}}) {
    recorder::clearCalls();
    const std::unique_ptr<GEnemy> enemy = make(c.type);
    enemy->m_fVY = c.vy;
    enemy->draw();
    EXPECT_EQ(imagesOf(shadowHandle()).size(), c.shadow ? 1u : 0u) << c.type << " " << c.vy;
  }
}

TEST_F(EnemyDraw, ATimeBombCastsItsShadowOnlyOffTheGround) {
  const std::unique_ptr<GEnemy> bomb = make(89);
  bomb->m_fVY = 1.0f;
  // Moving vertically yet on the ground: no shadow.
  bomb->m_trigger.set(QZLTriggerIndex::Ground, true);
  bomb->draw();
  EXPECT_TRUE(imagesOf(shadowHandle()).empty());
  recorder::clearCalls();
  // Off the ground, the same speed casts one.
  bomb->m_trigger.set(QZLTriggerIndex::Ground, false);
  bomb->draw();
  EXPECT_EQ(imagesOf(shadowHandle()).size(), 1u);
}

TEST_F(EnemyDraw, ThePlaneCastsTheEffectsShadowAHundredPixelsBelowIt) {
  const std::unique_ptr<GEnemy> plane = make(79);
  plane->m_nFacing = 1;
  plane->draw();
  // No ordinary shadow for this type.
  EXPECT_TRUE(imagesOf(shadowHandle()).empty());
  // Its shadow is the picture of set 6, key 19.
  const std::vector<Image> shadow = imagesOf(setHandle(6, 19));
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].x, sx(*plane));
  // The same x as the plane, 100 pixels lower on screen.
  EXPECT_EQ(shadow[0].y, static_cast<int>(screenOf(*plane).y + 100.0f));
  EXPECT_EQ(shadow[0].alpha, 180);
  EXPECT_EQ(shadow[0].blend, kBlendAlpha);
  // Mirrored because the plane faces 1.
  EXPECT_TRUE(shadow[0].mirrored);
  // Drawn before the body, so the plane lies over its shadow.
  EXPECT_LT(orderOf(setHandle(6, 19)), orderOf(keyHandle(*plane, 0)));
}

// --- Layers ---

TEST_F(EnemyDraw, RailGunsDrawTheirRailBehindTheBodyByTheirDirection) {
  const std::unique_ptr<GEnemy> gun = make(24);
  // The player sits to the right so the aim stays fixed and only m_nDirection varies.
  player().m_fX = gun->m_fX + 100.0f;
  player().m_fY = gun->m_fY;
  for (const std::int32_t direction : {0, 4, 2, 6}) {
    recorder::clearCalls();
    gun->m_nDirection = direction;
    // Directions 0 and 4 use rail key 4; directions 2 and 6 use key 5.
    const int rail = keyHandle(*gun, direction == 0 || direction == 4 ? 4 : 5);
    const int body = handleOf(gun->getSequence());
    gun->draw();
    const std::vector<Image> layer = imagesOf(rail);
    ASSERT_EQ(layer.size(), 1u) << direction;
    // Only x is checked: the rail lines up with the gun's screen x.
    EXPECT_EQ(layer[0].x, sx(*gun));
    EXPECT_EQ(layer[0].alpha, 255);
    EXPECT_EQ(layer[0].blend, kBlendNone);
    // The rail comes before the body, so the body covers it.
    EXPECT_LT(orderOf(rail), orderOf(body));
  }
}

TEST_F(EnemyDraw, TurretsAimTheirGunAtThePlayerAndTheSupportTurretByItsDirection) {
  const std::unique_ptr<GEnemy> trooper = make(5);
  player().m_fX = trooper->m_fX;
  player().m_fY = trooper->m_fY + 100.0f;  // straight down: 90 - 90
  trooper->draw();
  const Image gun = imagesOf(keyHandle(*trooper, 4)).at(0);
  EXPECT_NEAR(gun.degrees, 0.0, 1e-3);
  // The gun is drawn after the base, on top of it.
  EXPECT_GT(orderOf(keyHandle(*trooper, 4)), orderOf(keyHandle(*trooper, 0)));
  recorder::clearCalls();
  player().m_fX = trooper->m_fX - 100.0f;
  player().m_fY = trooper->m_fY;
  trooper->draw();
  // The player to the left: 180 - 90 = 90 degrees, by the same rule as straight down.
  EXPECT_NEAR(imagesOf(keyHandle(*trooper, 4)).at(0).degrees, 90.0, 1e-3);

  recorder::clearCalls();
  const std::unique_ptr<GEnemy> support = make(40);
  // Type 40's turret, key 1, follows m_nDirection instead of the player; direction 6 draws at 360
  // degrees.
  support->m_nDirection = 6;
  support->draw();
  EXPECT_NEAR(imagesOf(keyHandle(*support, 1)).at(0).degrees, 360.0, 1e-3);
}

TEST_F(EnemyDraw, ASpinTowersTopTurnsWithItsOwnAnimationAndBackwardWhenTheTowerTurnsBack) {
  const std::unique_ptr<GEnemy> tower = make(53);
  // A negative angle speed reverses the top's turn.
  tower->m_fAngleSpeed = -1.0f;
  QZLSequence* top = tower->m_lpSprite->getSequence(1, -1);
  top->update(5);
  const int handle = handleOf(top);
  tower->draw();
  const Image layer = imagesOf(handle).at(0);
  // Five ticks draw at -180: half a turn, backward.
  EXPECT_NEAR(layer.degrees, -180.0, 1e-3);
  EXPECT_EQ(layer.blend, kBlendAlpha);
  // draw() steps the top by one tick.
  EXPECT_EQ(top->m_nElapsed, 6);
  // Frozen, the top is drawn but not stepped.
  sd().m_game.m_bFreeze = true;
  tower->draw();
  EXPECT_EQ(top->m_nElapsed, 6);
}

TEST_F(EnemyDraw, ADropPodShowsTheChildItLetsOutAndWithoutItsRecordDrawsNothingMore) {
  const std::unique_ptr<GEnemy> pod = make(88);
  // The generator's child type picks the extra picture: key 0 of the child's own sprite set.
  pod->m_lpGenerator->m_nChildType = 39;
  // With hit boxes shown, the pod draws its box as a drawRect.
  sd().m_game.m_bShowHitBox = true;
  pod->draw();
  EXPECT_EQ(imagesOf(setHandle(getEnemySpriteOf(39), 0)).size(), 1u);
  EXPECT_FALSE(recorder::callsNamed("drawRect").empty());  // the hit box
  recorder::clearCalls();
  // Without a generator the pod draws only its body, skips the hit box and does not step its
  // animation.
  pod->m_lpGenerator.reset();
  QZLSequence* body = pod->getSequence();
  const std::int32_t elapsed = body->m_nElapsed;
  pod->draw();
  EXPECT_EQ(imagesOf(handleOf(body)).size(), 1u);
  EXPECT_TRUE(recorder::callsNamed("drawRect").empty());
  EXPECT_EQ(body->m_nElapsed, elapsed);  // not stepped either
}

TEST_F(EnemyDraw, TheDoppelSwingingDrawsTheSwungEnemyBehindItself) {
  const std::unique_ptr<GEnemy> doppel = make(81);
  // State 58 draws the body as key 19 and, behind it, the picture of type 76's set, key 0.
  doppel->m_nState = 58;
  const int body = keyHandle(*doppel, 19);
  const int swung = setHandle(getEnemySpriteOf(76), 0);
  doppel->draw();
  ASSERT_EQ(imagesOf(swung).size(), 1u);
  EXPECT_LT(orderOf(swung), orderOf(body));
  recorder::clearCalls();
  // State 0 does not draw the swung enemy.
  doppel->m_nState = 0;
  doppel->draw();
  EXPECT_TRUE(imagesOf(swung).empty());
}

TEST_F(EnemyDraw, TheGrabbersMarkShowsItsNextMoveAndPulsesWithItsCounter) {
  const std::unique_ptr<GEnemy> grabber = make(56);
  ASSERT_NE(grabber->m_lpAttackInfo, nullptr);
  QZLAttackInformation& info = *grabber->m_lpAttackInfo;
  // A reset wait counter of 10 means the grabber has not started its first attack.
  info.m_cntWaitForStart.setLimit(10);
  info.m_cntWaitForStart.reset();
  grabber->draw();
  // Before its first attack: key 1, faint for the first half of 4 frames.
  Image mark = imagesOf(keyHandle(*grabber, 1)).at(0);
  EXPECT_EQ(mark.blend, kBlendAdd);
  EXPECT_EQ(mark.alpha, 150);
  EXPECT_GT(orderOf(keyHandle(*grabber, 1)), orderOf(keyHandle(*grabber, 0)));
  // draw() steps the move interval counter.
  EXPECT_EQ(grabber->m_lpMoveIntervalCounter->m_nElapsed, 1);
  // With the wait over and attack type 5, the mark switches to key 7.
  info.m_cntWaitForStart.finish();
  grabber->m_nAttackType = 5;
  // Elapsed 2 lies in the second half of the four-frame pulse, so the mark draws at alpha 200.
  grabber->m_lpMoveIntervalCounter->m_nElapsed = 2;
  recorder::clearCalls();
  grabber->draw();
  mark = imagesOf(keyHandle(*grabber, 7)).at(0);
  EXPECT_EQ(mark.alpha, 200);
  EXPECT_EQ(grabber->m_lpMoveIntervalCounter->m_nElapsed, 3);
  grabber->draw();
  // From 3 the next step wraps to 0: the counter restarts after four ticks.
  EXPECT_EQ(grabber->m_lpMoveIntervalCounter->m_nElapsed, 0);  // restarted
}

TEST_F(EnemyDraw, OverlaysOfTheirOwnKeysLieOverTheBody) {
  struct Case {
    std::int32_t type;
    int key;
    int alpha;
    int blend;
  };
  // Each case gives type, overlay key, alpha and blend; type 75 draws two overlays, keys 1 and 2,
  // at 150 and 200, both additive.
  for (const Case c : {Case{15, 4, 255, kBlendNone}, Case{17, 1, 255, kBlendNone}, Case{44, 1, 180, kBlendAlpha},
                       Case{58, 1, 255, kBlendNone}, Case{75, 1, 150, kBlendAdd}, Case{75, 2, 200, kBlendAdd}}) {
    recorder::clearCalls();
    const std::unique_ptr<GEnemy> enemy = make(c.type);
    const int overlay = keyHandle(*enemy, c.key);
    const int body = handleOf(enemy->getSequence());
    enemy->draw();
    const std::vector<Image> drawn = imagesOf(overlay);
    ASSERT_EQ(drawn.size(), 1u) << c.type;
    EXPECT_EQ(drawn[0].alpha, c.alpha) << c.type;
    EXPECT_EQ(drawn[0].blend, c.blend) << c.type;
    // Each overlay is drawn after the body, on top of it.
    EXPECT_GT(orderOf(overlay), orderOf(body)) << c.type;
  }
}

TEST_F(EnemyDraw, TheSpinBladeDrawsItsBladeBehindItsBody) {
  const std::unique_ptr<GEnemy> blade = make(51);
  const int layer = keyHandle(*blade, 1);
  blade->draw();
  // The blade, key 1, is drawn before the body.
  EXPECT_LT(orderOf(layer), orderOf(keyHandle(*blade, 0)));
  // draw() steps the blade's animation once.
  EXPECT_EQ(blade->m_lpSprite->getSequence(1, -1)->m_nElapsed, 1);
}

// --- Chains ---

TEST_F(EnemyDraw, AChainWithTheBallNinetyFivePixelsAwayHasNineLinks) {
  // Created through the manager, so the keeper owns an arm group whose first arm is the ball.
  GEnemy* keeper = enemies().create(47, true, 200.0f, 150.0f);
  GEnemy* ball = keeper->m_lpvecArmManagers[0]->getArm(0);
  ball->m_fX = keeper->m_fX + 57.0f;  // 57, 76: 95 pixels away
  ball->m_fY = keeper->m_fY + 76.0f;
  // The link picture is key 1 of the ball's sprite.
  const QZLSequence* link = ball->m_lpSprite->getSequence(1, -1);
  const int handle = handleOf(link);
  // The keeper's screen position is where the chain starts.
  const QZLVector2 s = screenOf(*keeper);
  // Cleared after creation so only the keeper's draw is measured.
  recorder::clearCalls();
  keeper->draw();
  const std::vector<Image> links = imagesOf(handle);
  // Links fall every 10 pixels along the unit vector (0.6, 0.8), at 10 to 90; a tenth would lie at
  // 100, past the ball at 95.
  ASSERT_EQ(links.size(), 9u);
  for (int k = 1; k <= 9; ++k) {
    const Image& l = links[static_cast<std::size_t>(k - 1)];
    // A tolerance of 1 pixel absorbs the difference in truncation between this sum and the drawing
    // code's.
    EXPECT_NEAR(l.x, static_cast<int>(s.x + 0.6f * 10.0f * k), 1);
    EXPECT_NEAR(l.y, static_cast<int>(s.y + 0.8f * 10.0f * k), 1);
    // Each link is turned along the chain, atan2(0.8, 0.6), about 53.13 degrees; 0.05 allows for
    // the float kPiF.
    EXPECT_NEAR(l.degrees, std::atan2(0.8, 0.6) * 180.0 / 3.14159265358979, 0.05);
  }
  // The ball is drawn after its chain.
  EXPECT_GT(orderOf(handleOf(ball->getSequence())), orderOf(handle));
}

TEST_F(EnemyDraw, AFlailKeeperWithoutItsBallDrawsNoChainAndNoReport) {
  const std::unique_ptr<GEnemy> keeper = make(47);  // made outside the manager: an empty group
  keeper->draw();
  // Only the body: no chain, and an empty arm group raises no report.
  EXPECT_EQ(drawnImages().size(), 1u);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(EnemyDraw, AChainOfAnEnemyWithoutArmGroupsIsReportedOnceAndDrawsNothing) {
  const std::unique_ptr<GEnemy> enemy = make(7);
  // Type 48 serves only as a ball supplying the link picture.
  const std::unique_ptr<GEnemy> ball = make(48);
  QZLSequence* link = ball->m_lpSprite->getSequence(1, -1);
  // drawChain is called directly four times for an enemy built outside the manager.
  for (int frame = 0; frame < 4; ++frame) drawChain(*enemy, link, 10.0f, ball.get(), QZLVector2{100.0f, 100.0f});
  EXPECT_TRUE(drawnImages().empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  // Only a substring of the report is checked.
  EXPECT_NE(recorder::boxes()[0].text.find("lpEnemy->m_lpvecArmManagers is null"), std::string::npos);
}

// --- Flash, marker and debug ---

TEST_F(EnemyDraw, TheAttackFlashShowsAtItsOffsetWhileItRunsAndTheAllysMarkerAboveItsLeft) {
  const std::unique_ptr<GEnemy> ally = make(40);
  // Type 40 carries an ally marker.
  ASSERT_NE(ally->m_lpAllyMarker, nullptr);
  // Resetting the flash starts it running.
  ally->m_lpAttackFlash->reset();
  ally->m_vFlashOffset = QZLVector2{12.0f, -8.0f};
  const int flash = handleOf(ally->m_lpAttackFlash.get());
  const int marker = handleOf(ally->m_lpAllyMarker.get());
  ally->draw();
  const Image f = imagesOf(flash).at(0);
  // The flash sits at the enemy's screen position plus its offset, 12 right and 8 up.
  EXPECT_EQ(f.x, static_cast<int>(screenOf(*ally).x + 12.0f));
  EXPECT_EQ(f.y, static_cast<int>(screenOf(*ally).y - 8.0f));
  const Image m = imagesOf(marker).at(0);
  // The marker sits 20 pixels left of and 10 above the enemy.
  EXPECT_EQ(m.x, static_cast<int>(screenOf(*ally).x - 20.0f));
  EXPECT_EQ(m.y, static_cast<int>(screenOf(*ally).y - 10.0f));
  // Both flash and marker are stepped by the draw.
  EXPECT_EQ(ally->m_lpAttackFlash->m_nElapsed, 1);
  EXPECT_EQ(ally->m_lpAllyMarker->m_nElapsed, 1);
  // A finished flash is no longer drawn.
  ally->m_lpAttackFlash->finish();
  recorder::clearCalls();
  ally->draw();
  EXPECT_TRUE(imagesOf(flash).empty());
}

TEST_F(EnemyDraw, WhileTheGameIsFrozenNoAnimationOfTheEnemyMoves) {
  const std::unique_ptr<GEnemy> ally = make(40);
  ally->m_lpAttackFlash->reset();
  QZLSequence* body = ally->getSequence();
  // With m_bStop set, neither the body, the flash nor the marker steps.
  sd().m_game.m_bStop = true;
  ally->draw();
  EXPECT_EQ(body->m_nElapsed, 0);
  EXPECT_EQ(ally->m_lpAttackFlash->m_nElapsed, 0);
  EXPECT_EQ(ally->m_lpAllyMarker->m_nElapsed, 0);
  EXPECT_EQ(drawnImages().size(), 4u);  // body, turret, flash and marker are still drawn
}

TEST_F(EnemyDraw, TheDebugBarShowsTheLifeLeftAboveTheHitBox) {
  const std::unique_ptr<GEnemy> enemy = make(7);
  // A quarter of the life is left.
  enemy->m_fMaxHP = 40.0f;
  enemy->m_fHP = 10.0f;
  enemy->m_rcHit.h = 30.0f;
  sd().m_game.m_bShowDebug = true;
  enemy->draw();
  const QZLVector2 s = screenOf(*enemy);
  // The bar is 60 wide, centred on x; its top lies half the hit box height plus 20 above, 15 + 20
  // = 35 pixels.
  const int x0 = static_cast<int>(s.x - 30.0f);
  const int y0 = static_cast<int>(s.y - 15.0f - 20.0f);
  const std::vector<recorder::Call> rects = recorder::callsNamed("drawRect");
  ASSERT_EQ(rects.size(), 2u);
  // The black background comes first, full width and 2 high.
  EXPECT_EQ(rects[0].toString(), call("drawRect", {double(x0), double(y0), double(x0 + 60), double(y0 + 2),
                                                   double(packColor(0, 0, 0)), 1.0}));
  // The red part is 60 * 10 / 40 = 15 wide, drawn second, over the black.
  EXPECT_EQ(rects[1].toString(), call("drawRect", {double(x0), double(y0), double(x0 + 15), double(y0 + 2),
                                                   double(packColor(255, 0, 0)), 1.0}));
}

// --- Pictures the data lacks ---

TEST_F(EnemyDraw, AStateWhosePictureTheSetLacksDrawsNoBodyAndIsReportedOnce) {
  const std::unique_ptr<GEnemy> doppel = make(81);
  // Its set 93 has keys 0 to 19; moving in direction 12 asks for key 20.
  doppel->m_nState = 1;
  doppel->m_nDirection = 12;
  // The sequence for that key does not exist.
  ASSERT_EQ(doppel->getSequence(), nullptr);
  // Five draws with no body and one report between them.
  for (int frame = 0; frame < 5; ++frame) doppel->draw();
  EXPECT_TRUE(drawnImages().empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("image set 93 key 20 is null"), std::string::npos);
}

TEST_F(EnemyDraw, AMissingLayerPictureDrawsNothingForThatLayerAndIsReportedOnce) {
  const std::unique_ptr<GEnemy> pod = make(88);
  pod->m_lpGenerator->m_nChildType = 500;  // no such enemy type
  for (int frame = 0; frame < 3; ++frame) pod->draw();
  // Three draws, three pictures: only the body, no child picture.
  EXPECT_EQ(drawnImages().size(), 3u);  // the body only
  // One report across all three frames.
  EXPECT_EQ(recorder::boxes().size(), 1u);
}

TEST_F(EnemyDraw, AnEnemyWithoutPicturesStillBlinksAndStepsItsFlash) {
  // This edits the type's setting held by the manager, so it must come before the enemy is built.
  enemies().getEnemySetting(7).m_nSpriteID = 400;  // names no image set
  // Cleared so that only the report raised during construction is counted.
  recorder::clearBoxes();
  auto enemy = std::make_unique<GEnemy>(7);
  EXPECT_EQ(recorder::boxes().size(), 1u);  // reported when it was made
  enemy->m_lpDamageCounter = std::make_unique<QZLCounter>(10);
  enemy->m_lpAttackFlash->reset();
  enemy->draw();
  // Without pictures, the damage counter still ticks.
  EXPECT_EQ(enemy->m_lpDamageCounter->m_nElapsed, 1);
  // The flash is stepped as well.
  EXPECT_EQ(enemy->m_lpAttackFlash->m_nElapsed, 1);
  EXPECT_EQ(drawnImages().size(), 1u);  // the flash
  // Drawing raises no further report.
  EXPECT_EQ(recorder::boxes().size(), 1u);
}

}  // namespace
