// Effects on the sample data's first stage map: how long each kind lives,
// how each kind is drawn, the darkness box, the row sweep, the gathering,
// the debris burst, drawSwing, and effect types without a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GEffect.h"
#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TestGame;

// Builds the string that a recorded setBlendMode call with these arguments turns into, so whole
// call sequences compare as strings.
std::string blendCall(int mode, int value) {
  return recorder::Call{"setBlendMode", {double(mode), double(value)}, ""}.toString();
}

// Each test runs free play on map 1 with enemies, items, neutrals and effects emptied, so only the
// test's own effects are drawn and counted.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(1, true);
    objects().m_enemyManager.clear();
    objects().m_itemManager.clear();
    objects().m_neutralManager.clear();
    // Reset turns off a row sweep or darkness box that the map set-up may have started, so neither
    // adds effects or draw calls.
    effects().reset();
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GObjectManager& objects() { return sd().m_objectManager; }
  GEffectManager& effects() { return objects().m_effectManager; }

  // Searches only the live list by pointer; an effect waiting in the pending list is not counted.
  bool isLive(const GEffect* effect) {
    for (const auto& live : effects().m_lstObjects) {
      if (live.get() == effect) return true;
    }
    return false;
  }

  // Gives the image handle of the sequence's current frame, which a drawImageRotated call carries
  // as its fifth argument.
  int handleOf(const QZLSequence* sequence) {
    return sd().m_imageSets.getImageHandle(sequence->getCurrentFrame().m_nImageIndex);
  }

  // Frames of the effect type's picture in image set 6: every frame's time
  // over all its loops.
  int playLength(int type) {
    const QZLSequence* sequence = sd().m_imageSets.findSequence(kEffectImageSet, type);
    // -1 for a type with no picture, which the lifetime test's check of a positive length then
    // rejects.
    if (sequence == nullptr) return -1;
    int total = 0;
    for (const QZLImageFrame& frame : sequence->getFrames()) total += frame.m_nTime;
    // For example, two frames of 8 with a loop maximum of 2 give 32 frames.
    return total * sequence->m_nLoopMax;
  }

  // The effects made since the last call, marked so they count once.
  std::vector<GEffect*> takeNew() {
    std::vector<GEffect*> fresh;
    for (const auto& effect : effects().m_lstObjects) {
      // New effects are taken to have m_nWorkA 0; setting every effect to 1 makes each one appear
      // in exactly one call.
      if (effect->m_nWorkA == 0) fresh.push_back(effect.get());
      effect->m_nWorkA = 1;
    }
    return fresh;
  }

  // Converts world to screen through the main scroller, as drawing does, so expected pixel
  // positions follow the camera.
  QZLVector2 screenOf(const QZLVector2& p) { return sd().getMainScroller()->toScreen(p); }

  TestGame m_game;
};

// --- Lifetimes ---------------------------------------------------------------

struct LifeCase {
  const char* name;
  int type;
  int frames;  // -1: as long as its picture plays
};

class EffectLifetimes : public Effects, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(EffectLifetimes, LivesExactlyItsFrames) {
  const LifeCase& c = GetParam();
  // -1 cases take the picture's full play length.
  const int expected = c.frames >= 0 ? c.frames : playLength(c.type);
  ASSERT_GT(expected, 0);
  GEffect* effect = effects().create(c.type, true, 300.0f, 300.0f);
  // The effect must be live after each of the first expected-1 updates and gone after the next;
  // for the beam, live through update 119 and gone after update 120.
  for (int frame = 1; frame < expected; ++frame) {
    effects().update(true, false);
    ASSERT_TRUE(isLive(effect)) << frame;
  }
  effects().update(true, false);
  EXPECT_FALSE(isLive(effect));
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLifetimes,
                         ::testing::Values(LifeCase{"TimedBeamByItsTimer", 2, 120},
                                           // Its timer runs twice a frame.
                                           LifeCase{"ScorePopUpHalfItsTimer", 4, 25},
                                           LifeCase{"DebrisByItsTimer", 12, 200},
                                           LifeCase{"ExplosionByItsPicture", 5, -1},
                                           LifeCase{"FlashByItsPicture", 6, -1},
                                           LifeCase{"BubbleByItsOwnPicture", 11, -1},
                                           LifeCase{"PlayerDeathByItsPicture", 14, -1},
                                           LifeCase{"GatheringSparkByItsPicture", 15, -1},
                                           LifeCase{"FlyByByItsPicture", 19, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Effects, AnEndlessPictureWithoutTimerLivesOn) {
  // A loop maximum below zero marks a picture that never ends; with no timer either, nothing
  // removes the halo.
  ASSERT_LT(sd().m_imageSets.findSequence(kEffectImageSet, 17)->m_nLoopMax, 0);
  GEffect* halo = effects().create(17, true, 300.0f, 300.0f);
  for (int frame = 0; frame < 500; ++frame) effects().update(true, true);
  EXPECT_TRUE(isLive(halo));
}

TEST_F(Effects, TimersAndPicturesStandStillWhileTheGameDoes) {
  GEffect* popUp = effects().create(4, true, 300.0f, 300.0f);
  GEffect* blast = effects().create(5, true, 320.0f, 300.0f);
  // Pausing keeps both effects alive for 100 updates, yet each update still draws them once: one
  // text for the pop-up and one picture for the blast.
  sd().m_game.m_bPause = true;
  recorder::clearCalls();
  for (int frame = 0; frame < 100; ++frame) effects().update(false, false);
  EXPECT_TRUE(isLive(popUp));
  EXPECT_TRUE(isLive(blast));
  // Still drawn while everything waits.
  EXPECT_EQ(recorder::countCalls("drawText"), 100);
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 100);
  sd().m_game.m_bPause = false;
  // After unpausing, 25 updates with both flags false are enough to end the 25-frame pop-up and
  // the blast.
  for (int frame = 0; frame < 25; ++frame) effects().update(false, false);
  EXPECT_FALSE(isLive(popUp));
  EXPECT_FALSE(isLive(blast));
}

TEST_F(Effects, AnEffectMadeWithoutTheAddFlagIsNeverUpdatedOrDrawnByTheManager) {
  // Without the add flag the effect enters neither list, so the caller owns it and unique_ptr
  // deletes it.
  std::unique_ptr<GEffect> own(effects().create(5, false, 300.0f, 300.0f));
  EXPECT_TRUE(effects().m_lstObjects.empty());
  EXPECT_TRUE(effects().m_lstPending.empty());
  recorder::clearCalls();
  for (int frame = 0; frame < 30; ++frame) effects().update(true, true);
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 0);
  EXPECT_TRUE(own->m_bAlive);
  // Full updates for 30 frames neither draw it nor advance its sequence.
  EXPECT_EQ(own->getSequence()->m_nTotalElapsed, 0);
}

TEST_F(Effects, CreateStandsTheEffectOnTheBottomOfItsHitRectangle) {
  GEffect* blast = effects().create(5, true, 300.0f, 200.0f);
  EXPECT_FLOAT_EQ(blast->m_fX, 300.0f);
  EXPECT_FLOAT_EQ(blast->m_fY, 200.0f);
  // The base Y is the point plus half the height, which is the bottom of the hit rectangle.
  EXPECT_FLOAT_EQ(blast->m_info.m_fBaseY, 200.0f + blast->m_fHeight / 2.0f);
  GEffect* debris = effects().create(12, true, 300.0f, 200.0f);
  EXPECT_EQ(debris->m_lpSprite, nullptr);
  EXPECT_FLOAT_EQ(debris->m_fWidth, 1.0f);
  // Debris has no sprite and a 1 by 1 rectangle, so its base is 200 + 1/2 = 200.5.
  EXPECT_FLOAT_EQ(debris->m_info.m_fBaseY, 200.5f);
}

TEST_F(Effects, OnlyTheFlyByOutlivesLeavingTheView) {
  const QZLRect view = sd().getViewRect();
  // 2000 pixels past the view's right edge; after one update only the fly-by is left.
  GEffect* flyBy = effects().create(19, true, view.x + view.w + 2000.0f, 300.0f);
  GEffect* blast = effects().create(5, true, view.x + view.w + 2000.0f, 300.0f);
  effects().update(true, true);
  EXPECT_TRUE(isLive(flyBy));
  EXPECT_FALSE(isLive(blast));
}

// --- Drawing -----------------------------------------------------------------

TEST_F(Effects, AScorePopUpDrawsOnlyItsNumberInYellow) {
  // An x of 300.7 checks that the screen position is cut to int with static_cast, not rounded.
  GEffect* popUp = effects().create(4, true, 300.7f, 200.0f);
  popUp->m_nNumber = 1399;
  recorder::clearCalls();
  effects().update(false, false);
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 0);
  const std::vector<recorder::Call> texts = recorder::callsNamed("drawText");
  ASSERT_EQ(texts.size(), 1u);
  const QZLVector2 s = screenOf(QZLVector2{300.7f, 200.0f});
  EXPECT_EQ(texts[0].text, "1399");
  // The arguments are x, y and the packed colour (255, 255, 80).
  EXPECT_EQ(texts[0].args, (std::vector<double>{double(static_cast<int>(s.x)), double(static_cast<int>(s.y)),
                                                double(packColor(255, 255, 80))}));
}

TEST_F(Effects, PlainEffectsDrawAtOpacity200MirroredByTheirFacing) {
  GEffect* blast = effects().create(5, true, 300.0f, 200.0f);
  // Facing 1 mirrors the picture: the seventh argument becomes 1.0, the same slot the swing test
  // reads as the mirror.
  blast->m_nFacing = 1;
  const int handle = handleOf(blast->getSequence());
  recorder::clearCalls();
  effects().update(false, false);
  std::vector<std::string> calls;
  for (const recorder::Call& call : recorder::calls()) calls.push_back(call.toString());
  const QZLVector2 s = screenOf(QZLVector2{300.0f, 200.0f});
  // The expected sequence is alpha at 200, the picture, then blending reset to none at 255.
  const std::vector<std::string> expected = {
      blendCall(kBlendAlpha, 200),
      recorder::Call{"drawImageRotated", {double(int(s.x)), double(int(s.y)), 1.0, 0.0, double(handle), 1.0, 1.0}, ""}
          .toString(),
      blendCall(kBlendNone, 255)};
  EXPECT_EQ(calls, expected);
}

TEST_F(Effects, AHaloPulsesAdditivelyThroughTheFirstFrameHalfOfItsTime) {
  effects().create(17, true, 300.0f, 300.0f);
  const QZLSequence* picture = sd().m_imageSets.findSequence(kEffectImageSet, 17);
  const int firstTime = picture->getFrames().front().m_nTime;
  std::vector<int> opacities;
  for (int frame = 0; frame < 4 * firstTime; ++frame) {
    recorder::clearCalls();
    effects().update(false, false);
    const std::vector<recorder::Call> blends = recorder::callsNamed("setBlendMode");
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].args[0], double(kBlendAdd));
    opacities.push_back(static_cast<int>(blends[0].args[1]));
  }
  // Elapsed 0 to 3 of each 8-frame picture frame dim, 4 to 7 bright.
  std::vector<int> expected;
  // The expected values use only the first frame's time: for 8, frame 3 gives 6 < 8 and so 50,
  // while frame 4 gives 8 < 8, false, and so 100.
  for (int frame = 0; frame < 4 * firstTime; ++frame) expected.push_back(2 * (frame % firstTime) < firstTime ? 50 : 100);
  EXPECT_EQ(opacities, expected);
}

TEST_F(Effects, ABubbleDrawsItsBalloonThenItsPictureThenItsLinesInBlack) {
  GEffect* bubble = effects().create(11, true, 300.0f, 200.0f);
  // Lines are shown as they stand, even when they look like formats.
  bubble->m_lpvecLines->assign({"HELLO", "%s%n%d"});
  // The balloon is taken from the bubble's own sprite.
  const QZLSequence* balloon = bubble->m_lpSprite->getSequence(20, -1);
  ASSERT_NE(balloon, nullptr);
  const int balloonHandle = handleOf(balloon);
  const int ownHandle = handleOf(bubble->getSequence());
  recorder::clearCalls();
  effects().update(false, false);
  std::vector<std::string> calls;
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "drawImageRotated" || call.name == "drawText") calls.push_back(call.toString());
  }
  const QZLVector2 s = screenOf(QZLVector2{300.0f, 200.0f});
  const QZLRect hit = bubble->getHitRect();
  const QZLVector2 corner = screenOf(QZLVector2{hit.x, hit.y});
  const double black = packColor(0, 0, 0);
  const std::vector<std::string> expected = {
      recorder::Call{"drawImageRotated", {double(int(s.x)), double(int(s.y - 32.0f)), 1.0, 0.0, double(balloonHandle), 1.0, 0.0}, ""}
          .toString(),
      recorder::Call{"drawImageRotated", {double(int(s.x)), double(int(s.y)), 1.0, 0.0, double(ownHandle), 1.0, 0.0}, ""}
          .toString(),
      recorder::Call{"drawText", {double(int(corner.x)), double(int(corner.y)), black}, "HELLO"}.toString(),
      recorder::Call{"drawText", {double(int(corner.x)), double(int(corner.y) + 15), black}, "%s%n%d"}.toString()};
  EXPECT_EQ(calls, expected);
  // The balloon is drawn, never stepped: the bubble's own picture times it.
  for (int frame = 0; frame < 10; ++frame) effects().update(false, false);
  // Ten more updates leave the balloon's elapsed time at 0.
  EXPECT_EQ(balloon->m_nTotalElapsed, 0);
}

// --- Debris ------------------------------------------------------------------

TEST_F(Effects, DebrisFliesApartInItsRowsColourAndFallsBack) {
  // Seed 7 draws the angle, speed and rise in the order the burst draws them; reseeding lets the
  // burst's first piece get the same three values.
  seedRandom(7);
  const float angle = static_cast<float>(nextRandom() % 360);
  const float speed = randomBetween(1.0f, 2.0f);
  const float up = randomBetween(3.0f, 6.0f);
  seedRandom(7);
  // Row 1 is red; three pieces are asked for.
  effects().burstDebris(1, 3, 300.0f, 200.0f);
  ASSERT_EQ(effects().m_lstObjects.size(), 3u);
  GEffect& first = *effects().m_lstObjects.front();
  EXPECT_EQ(first.m_nType, 12);
  EXPECT_EQ(*first.m_lpColor, (std::array<std::int32_t, 3>{255, 0, 0}));
  QZLVector2 unit;
  unitVector(angle, unit);
  // Speed times the angle's unit vector gives the horizontal velocity and the base vertical
  // velocity, while m_fVY is the upward throw, -up.
  EXPECT_FLOAT_EQ(first.m_fVX, speed * unit.x);
  EXPECT_FLOAT_EQ(first.m_info.m_fBaseVY, speed * unit.y);
  EXPECT_FLOAT_EQ(first.m_fVY, -up);
  // Every piece is thrown up at 3 to 6.
  for (const auto& debris : effects().m_lstObjects) {
    EXPECT_GE(debris->m_fVY, -6.0f);
    EXPECT_LE(debris->m_fVY, -3.0f);
  }

  // A filled 3 x 3 box in red at its screen position.
  recorder::clearCalls();
  effects().update(false, false);
  const std::vector<recorder::Call> boxes = recorder::callsNamed("drawRect");
  ASSERT_EQ(boxes.size(), 3u);
  const QZLVector2 s = screenOf(first.getPosition());
  // The rectangle runs from the truncated screen point to 3 pixels right and down, in red, with
  // 1.0 as its last argument.
  EXPECT_EQ(boxes[0].args, (std::vector<double>{double(int(s.x)), double(int(s.y)), double(int(s.x) + 3),
                                                double(int(s.y) + 3), double(packColor(255, 0, 0)), 1.0}));

  // Thrown up, it comes back down onto its floor line.
  GEffect* particle = &first;
  // Y grows downward, so the smallest Y seen is the highest point reached.
  float highest = particle->m_fY;
  for (int frame = 0; frame < 60; ++frame) {
    effects().update(true, true);
    highest = std::min(highest, particle->m_fY);
  }
  ASSERT_TRUE(isLive(particle));
  // Rising more than 3 pixels above the start and ending on its standing Y shows the throw and the
  // fall back onto its floor line.
  EXPECT_LT(highest, 200.0f - 3.0f);
  EXPECT_FLOAT_EQ(particle->m_fY, getStandingY(*particle, particle->m_info));
}

TEST_F(Effects, DebrisRowsGiveTheirColours) {
  // Eleven rows, 0 to 10, with row 0 black and row 10 white.
  const std::array<std::array<std::int32_t, 3>, 11> rows = {{{0, 0, 0},
                                                             {255, 0, 0},
                                                             {0, 255, 0},
                                                             {0, 0, 255},
                                                             {255, 255, 0},
                                                             {255, 0, 255},
                                                             {100, 100, 0},
                                                             {100, 100, 100},
                                                             {200, 200, 200},
                                                             {50, 50, 50},
                                                             {255, 255, 255}}};
  for (int row = 0; row < 11; ++row) {
    // Reset before each row, so the front of the list is the one new piece.
    effects().reset();
    effects().burstDebris(row, 1, 300.0f, 200.0f);
    ASSERT_EQ(effects().m_lstObjects.size(), 1u);
    EXPECT_EQ(*effects().m_lstObjects.front()->m_lpColor, rows[static_cast<std::size_t>(row)]) << row;
  }
}

// --- Darkness box ------------------------------------------------------------

struct DarkCase {
  const char* name;
  int mode;
  int opacity;  // -1: no box
};

class DarknessBox : public Effects, public ::testing::WithParamInterface<DarkCase> {};

TEST_P(DarknessBox, CoversTheWindowAfterTheEffects) {
  // Mode -1 draws no box, 0 a box at 50, and 1 a box at 200.
  effects().m_dark.m_nMode = GetParam().mode;
  effects().create(5, true, 300.0f, 200.0f);
  recorder::clearCalls();
  // Also while the world stands still.
  effects().update(false, false);
  std::vector<std::string> calls;
  for (const recorder::Call& call : recorder::calls()) calls.push_back(call.toString());
  // At least the effect's blend, picture and blend reset.
  ASSERT_GE(calls.size(), 3u);
  if (GetParam().opacity < 0) {
    EXPECT_EQ(recorder::countCalls("drawRect"), 0);
    return;
  }
  // The box is the last three calls: alpha at the mode's opacity, a black filled 640 by 480
  // rectangle from 0, 0, and the reset.
  const std::vector<std::string> tail(calls.end() - 3, calls.end());
  const std::vector<std::string> expected = {
      blendCall(kBlendAlpha, GetParam().opacity),
      recorder::Call{"drawRect", {0, 0, 640, 480, double(packColor(0, 0, 0)), 1.0}, ""}.toString(),
      blendCall(kBlendNone, 255)};
  EXPECT_EQ(tail, expected);
  // The effect's picture comes before the box.
  EXPECT_EQ(recorder::calls().front().name, "setBlendMode");
  EXPECT_EQ(recorder::calls()[1].name, "drawImageRotated");
}

INSTANTIATE_TEST_SUITE_P(Modes, DarknessBox,
                         ::testing::Values(DarkCase{"Off", -1, -1}, DarkCase{"Dim", 0, 50},
                                           DarkCase{"Dark", 1, 200}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Effects, ResetTurnsEverythingOff) {
  effects().create(5, true, 300.0f, 200.0f);
  effects().m_dark.m_nMode = 1;
  effects().startChargeEffect(300.0f, 200.0f);
  effects().m_rowSweep.m_bActive = true;
  // Restarting the interval shows that reset also leaves it finished.
  effects().m_rowSweep.m_cntInterval.reset();
  effects().reset();
  EXPECT_TRUE(effects().m_lstObjects.empty());
  EXPECT_EQ(effects().m_dark.m_nMode, -1);
  EXPECT_FALSE(effects().m_charge.m_bActive);
  EXPECT_TRUE(effects().m_charge.m_cntInterval.isFinished());
  EXPECT_FALSE(effects().m_rowSweep.m_bActive);
  EXPECT_TRUE(effects().m_rowSweep.m_cntInterval.isFinished());
}

// --- Row sweep ---------------------------------------------------------------

class RowSweep : public Effects, public ::testing::WithParamInterface<bool> {};

// Started as the map set-up starts it on its map: rows 5 up to 0, one row
// every 5 frames, an explosion on every tile of the row.
TEST_P(RowSweep, MakesOneRowOfEffectsEveryFiveFramesFromRowFiveUpToRowZero) {
  GEffectRowSweep& sweep = effects().m_rowSweep;
  // Configured as the map set-up starts it: from row 5 to row 0, one row every 5 frames, step -1.
  sweep.m_nStartRow = 5;
  sweep.m_nRow = 5;
  sweep.m_nEndRow = 0;
  sweep.m_cntInterval.setLimit(5);
  sweep.m_cntInterval.reset();
  sweep.m_bActive = true;
  sweep.m_nRowStep = -1;
  const bool moving = GetParam();
  const int columns = sd().m_blockManager.getTerrainTable().getGridWidth();
  // 40 columns, so each row gives 40 explosions.
  ASSERT_EQ(columns, 40);
  std::vector<int> rowsMade;
  // 100 frames would allow 20 rows, but only six are made, so the sweep stops after row 0.
  for (int frame = 1; frame <= 100; ++frame) {
    effects().update(moving, moving);
    const std::vector<GEffect*> fresh = takeNew();
    if (fresh.empty()) continue;
    ASSERT_EQ(frame % 5, 0) << frame;
    ASSERT_EQ(fresh.size(), static_cast<std::size_t>(columns)) << frame;
    // Tiles are 32 pixels and effects sit at the tile centre, so y 176 gives (176 - 16) / 32 = 5.
    const int row = (static_cast<int>(fresh[0]->m_fY) - 16) / 32;
    for (int column = 0; column < columns; ++column) {
      EXPECT_EQ(fresh[static_cast<std::size_t>(column)]->m_nType, 5);
      // The new effects follow the list order from left to right; column 0 is at 16 and column 39
      // at 1264.
      EXPECT_FLOAT_EQ(fresh[static_cast<std::size_t>(column)]->m_fX, column * 32.0f + 16.0f);
      EXPECT_FLOAT_EQ(fresh[static_cast<std::size_t>(column)]->m_fY, row * 32.0f + 16.0f);
    }
    rowsMade.push_back(row);
  }
  EXPECT_EQ(rowsMade, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

// Whether the world moves or not, the sweep runs the same.
INSTANTIATE_TEST_SUITE_P(WorldMovingOrStill, RowSweep, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Moving" : "Still"; });

// --- Gathering ---------------------------------------------------------------

TEST_F(Effects, TheGatheringSpawnsOneOrTwoSparksAFrameThatHomeInOnItsCentre) {
  // Seed 3 fixes how many sparks each frame spawns.
  seedRandom(3);
  const QZLVector2 centre{300.0f, 200.0f};
  effects().startChargeEffect(centre.x, centre.y);
  std::vector<int> counts;
  GEffect* watched = nullptr;
  float lastSpeed = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    effects().update(true, true);
    const std::vector<GEffect*> fresh = takeNew();
    counts.push_back(static_cast<int>(fresh.size()));
    for (const GEffect* spark : fresh) {
      EXPECT_EQ(spark->m_nType, 15);
      const float distance = std::hypot(spark->m_fX - centre.x, spark->m_fY - centre.y);
      // Each spark starts 50 to 100 pixels from the centre, within a small tolerance.
      EXPECT_GE(distance, 50.0f - 1e-3f);
      EXPECT_LE(distance, 100.0f + 1e-3f);
    }
    if (watched == nullptr) {
      // The first spark of the first frame is the one followed.
      watched = fresh.front();
      continue;
    }
    // Far from the centre for the first 15 frames, so it only speeds up.
    if (frame > 15 || !isLive(watched)) continue;
    // The speed is taken over the ground plane, from the horizontal and base vertical velocity.
    const float speed = std::hypot(watched->m_fVX, watched->m_info.m_fBaseVY);
    EXPECT_LE(speed, 4.0f + 1e-3f);
    // Below 3.8 the speed rises by about 0.2 per frame, and it never goes above 4.
    if (lastSpeed < 3.8f) {
      EXPECT_NEAR(speed - lastSpeed, 0.2f, 0.05f) << frame;
    }
    lastSpeed = speed;
  }
  // Every frame spawns one or two sparks, and both counts occur.
  for (const int count : counts) {
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 2);
  }
  EXPECT_NE(std::count(counts.begin(), counts.end(), 1), 0);
  EXPECT_NE(std::count(counts.begin(), counts.end(), 2), 0);

  // Once stopped, no further sparks appear.
  effects().stopChargeEffect();
  effects().update(true, true);
  EXPECT_TRUE(takeNew().empty());
}

TEST_F(Effects, TheGatheringWaitsWhileTheWorldDoesNotThink) {
  effects().startChargeEffect(300.0f, 200.0f);
  // Neither an update that only moves nor one that does neither spawns a spark.
  effects().update(true, false);
  effects().update(false, false);
  EXPECT_TRUE(effects().m_lstObjects.empty());
}

// --- drawSwing ---------------------------------------------------------------

struct SwingCase {
  const char* name;
  float progress;
  int mirror;
  float px;  // where the glow is drawn for a swing around (300, 200)
  float py;
  float angle;  // b, the swung enemy's turn in degrees
};

class Swing : public Effects, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(Swing, TheGlowIsDrawnOnTheEllipseAtTheScreenPoint) {
  // The camera scrolled well into the map: the swing is given in screen
  // pixels and must show there.
  GPlayer& player = objects().m_player;
  // Placing the player at x 900 and focusing the camera scrolls the world rectangle to a negative
  // x.
  set3DPosition(player, player.m_info, 900.0f, 300.0f);
  sd().focusCameraOnPlayer();
  ASSERT_LT(sd().getMainScroller()->getWorldRect().x, 0.0f);
  // The halo is created without the add flag, so only drawSwing draws it, and unique_ptr owns it.
  std::unique_ptr<GEffect> glow(effects().create(17, false, 0.0f, 0.0f));
  const int handle = handleOf(glow->getSequence());
  recorder::clearCalls();
  // The 3 passed here is left as it stands.
  drawSwing(GetParam().progress, GetParam().mirror, 3, 300.0f, 200.0f, glow.get());
  const std::vector<recorder::Call> images = recorder::callsNamed("drawImageRotated");
  // Exactly two pictures: the glow first, then the swung enemy.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].args[4], handle);
  EXPECT_NEAR(images[0].args[0], GetParam().px, 1.0);
  EXPECT_NEAR(images[0].args[1], GetParam().py, 1.0);
  // The glow is drawn additively.
  EXPECT_EQ(recorder::callsNamed("setBlendMode")[0].args[0], double(kBlendAdd));
  // Then the swung enemy at the same point, turned by b and mirrored by the
  // mirror value.
  EXPECT_NEAR(images[1].args[0], GetParam().px, 1.0);
  EXPECT_NEAR(images[1].args[1], GetParam().py, 1.0);
  // The turn is given in degrees and drawn in radians.
  EXPECT_NEAR(images[1].args[3], GetParam().angle * 3.14159265 / 180.0, 1e-3);
  // The mirror argument is 1.0 only for mirror value 1.
  EXPECT_EQ(images[1].args[6], GetParam().mirror == 1 ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Swing,
    ::testing::Values(
        // a 0: r 20, turned to -45 degrees, 10 pixels left of the point.
        SwingCase{"StartUnmirrored", 0.0f, -1, 290.0f + 20.0f * 0.70710678f, 190.0f - 20.0f * 0.70710678f, -45.0f},
        // a 90: r 10, turned to 135 degrees, 10 pixels right of the point.
        SwingCase{"QuarterMirrored", 0.25f, 1, 310.0f - 10.0f * 0.70710678f, 190.0f + 10.0f * 0.70710678f, 135.0f},
        // a 180: r 20, turned to 225 degrees.
        SwingCase{"HalfMirrored", 0.5f, 1, 310.0f - 20.0f * 0.70710678f, 190.0f - 20.0f * 0.70710678f, 225.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(Effects, ASwingWithoutAGlowDrawsNothing) {
  recorder::clearCalls();
  // Without a glow not even the enemy is drawn: no call is recorded at all.
  drawSwing(0.5f, 1, 3, 300.0f, 200.0f, nullptr);
  EXPECT_TRUE(recorder::calls().empty());
}

// --- Types without a picture -------------------------------------------------

TEST_F(Effects, ATypeWithoutAPictureDrawsNothingAndIsReportedOnce) {
  // Type 30 has no picture, so its width is 0; a second one of the same type still adds no second
  // report.
  GEffect* odd = effects().create(30, true, 300.0f, 200.0f);
  effects().create(30, true, 320.0f, 200.0f);
  EXPECT_FLOAT_EQ(odd->m_fWidth, 0.0f);
  recorder::clearCalls();
  for (int frame = 0; frame < 10; ++frame) effects().update(true, true);
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 0);
  const std::vector<std::string> texts = reportedTexts();
  // One report, naming getSequence and the null sequence.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("GEffect::getSequence("), std::string::npos);
  EXPECT_NE(texts[0].find("lpSeq is null"), std::string::npos);
}

TEST_F(Effects, AskingDebrisForItsPictureIsReportedAsAMissingSprite) {
  GEffect* debris = effects().create(12, true, 300.0f, 200.0f);
  // Debris has no sprite, so asking for its picture returns null and reports the missing sprite
  // once.
  EXPECT_EQ(debris->getSequence(), nullptr);
  const std::vector<std::string> texts = reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("lpSprite is null"), std::string::npos);
}

}  // namespace
