// A shot: what its type gives it when it is built, how it is drawn and
// animated, and what it leaves behind when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GEffect.h"
#include "ShotTestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLSprite.h"

namespace {

using testing_support::ShotWorld;
namespace F = QZLObjectFlag;

// What every shot starts with: NoFriction, HitToNeutral, Terrain, StopAtWall.
constexpr std::uint32_t kStart = 0xC42;

struct FlagCase {
  const char* name;
  int type;
  bool enemySide;
  std::uint32_t flags;
};

class ShotFlags : public ShotWorld, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ShotFlags, TypeAndSideGiveTheFlags) {
  const FlagCase& c = GetParam();
  // The side is written into the type's setting before the shot is built, so the constructor must
  // read the setting then; every test gets a freshly started game, so the change does not leak
  // into other rows.
  setting(c.type).m_bEnemySide = c.enemySide;
  GShot shot(c.type);
  // Printing the flag word in hex on failure makes it easy to compare against the kStart-based
  // masks in the rows below.
  EXPECT_EQ(shot.m_nFlags, c.flags) << std::hex << shot.m_nFlags;
  EXPECT_EQ(shot.getObjectType(), QZLObjectType::SHOT);
}

// Each expected word is built from kStart by clearing or adding bits. For example, the bouncer row
// is 0xC42 with StopAtWall cleared, then Bounce and HitToEnemy added. The explosion, rain and
// falling star rows spell their flags out instead, because those types lose HitToNeutral and
// Terrain. The two rain rows carry neither HitToEnemy nor HitToPlayer, whichever side the setting
// names. The lambda turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Types, ShotFlags,
    ::testing::Values(
        FlagCase{"PlainPlayerSide", 0, false, kStart | F::HitToEnemy},
        FlagCase{"PlainEnemySide", 0, true, kStart | F::HitToPlayer},
        FlagCase{"BouncerLosesStopAtWall", 1, false, (kStart & ~F::StopAtWall) | F::Bounce | F::HitToEnemy},
        FlagCase{"BouncerEnemySide", 34, true, (kStart & ~F::StopAtWall) | F::Bounce | F::HitToPlayer},
        FlagCase{"OrbFliesOverTerrainAndCancels", 2, false, (kStart & ~F::Terrain) | F::HitToShot | F::HitToEnemy},
        FlagCase{"DoppelOrbEnemySide", 40, true, (kStart & ~F::Terrain) | F::HitToShot | F::HitToPlayer},
        FlagCase{"ExplosionOverTerrainMissesNeutrals", 4, false, F::NoFriction | F::StopAtWall | F::HitToEnemy},
        FlagCase{"BigExplosionEnemySide", 18, true, F::NoFriction | F::StopAtWall | F::HitToPlayer},
        FlagCase{"BladeCancels", 13, false, kStart | F::HitToShot | F::HitToEnemy},
        FlagCase{"BeamCancels", 21, false, kStart | F::HitToShot | F::HitToEnemy},
        FlagCase{"RingCancelsForEnemies", 37, true, kStart | F::HitToShot | F::HitToPlayer},
        FlagCase{"TractorCancels", 26, true, kStart | F::HitToShot | F::HitToPlayer},
        FlagCase{"RainHasNoSide", 20, false, F::NoFriction | F::StopAtWall},
        FlagCase{"EnemyRainHasNoSide", 42, true, F::NoFriction | F::StopAtWall},
        FlagCase{"MortarWithoutGravity", 28, true, kStart | F::HitToPlayer},
        FlagCase{"OptionShotOverTerrain", 44, false, (kStart & ~F::Terrain) | F::HitToEnemy},
        FlagCase{"FallingStarFreeOfWalls", 49, true, F::NoFriction | F::HitToPlayer},
        FlagCase{"BrakeBombOverTerrain", 50, false, (kStart & ~F::Terrain) | F::HitToEnemy},
        FlagCase{"DropBombFalls", 52, true, kStart | F::Gravity | F::HitToPlayer}),
    [](const auto& info) { return info.param.name; });

// Two checks pin the same rule from both ends. The first ties the HitToShot bit of every
// constructible type to isCancellerShot. The second pins isCancellerShot to the literal list for
// ids 0 to 59, so changing either the predicate or the flags alone shows up here.
TEST_F(ShotWorld, ExactlyTheCancellerTypesCarryHitToShot) {
  for (int type = 0; type < GShotManager::kShotTypeCount; ++type) {
    GShot shot(type);
    EXPECT_EQ((shot.m_nFlags & F::HitToShot) != 0, isCancellerShot(type)) << type;
  }
  // Thirteen types. 13 and 23 also appear in the uncancellable list below, so a shot can cancel
  // others and still not be cancellable itself.
  const std::vector<int> cancellers{2, 9, 13, 21, 22, 23, 25, 26, 35, 37, 38, 39, 40};
  for (int type = 0; type < 60; ++type) {
    const bool listed = std::find(cancellers.begin(), cancellers.end(), type) != cancellers.end();
    EXPECT_EQ(isCancellerShot(type), listed) << type;
  }
}

TEST_F(ShotWorld, UncancellableSetIsTheMissilesBlastsAndHeavyShots) {
  // Ten types; the check runs over ids 0 to 59, so any id missing from this list must give false.
  const std::vector<int> uncancellable{3, 4, 13, 17, 18, 19, 23, 24, 54, 55};
  for (int type = 0; type < 60; ++type) {
    const bool listed = std::find(uncancellable.begin(), uncancellable.end(), type) != uncancellable.end();
    EXPECT_EQ(isUncancellableShot(type), listed) << type;
  }
}

// The hit rectangle and the facing rule are copied from the type's setting as they stand when the
// shot is built. The parent fields all start at -1.
TEST_F(ShotWorld, SettingsGiveHitRectangleDamageAndFacing) {
  GShotSetting& s = setting(10);
  s.m_rcHit = QZLRect{3.0f, 4.0f, 10.0f, 12.0f};
  s.m_fPower = 2.5f;
  s.m_bFaceVelocity = true;
  GShot shot(10);
  EXPECT_FLOAT_EQ(shot.m_rcHit.x, 3.0f);
  EXPECT_FLOAT_EQ(shot.m_rcHit.y, 4.0f);
  EXPECT_FLOAT_EQ(shot.m_rcHit.w, 10.0f);
  EXPECT_FLOAT_EQ(shot.m_rcHit.h, 12.0f);
  // A power of 2.5 gives a damage of 12.5, five times the setting's power.
  EXPECT_FLOAT_EQ(shot.m_fDamage, 12.5f);
  EXPECT_TRUE(shot.m_bFaceVelocity);
  EXPECT_EQ(shot.m_nParentID, -1);
  EXPECT_EQ(shot.m_nParentObjectType, -1);
  EXPECT_EQ(shot.m_nParentType, -1);
  EXPECT_EQ(shot.m_nParentVariant, -1);
  // Mode 1 is the default; the explosion types 4, 18 and 19 get 0, as checked below.
  EXPECT_EQ(shot.m_nHitRectMode, 1);
  EXPECT_FLOAT_EQ(shot.m_info.m_fBaseY, 0.0f);
}

// Types 0, 4 and 23 cover a plain shot, an explosion and a canceller.
TEST_F(ShotWorld, SizeIsTheFirstFrameOfItsPicture) {
  for (int type : {0, 4, 23}) {
    GShot shot(type);
    const QZLSequence* own = shot.getSequence();
    ASSERT_NE(own, nullptr) << type;
    // The shared sequence for a shot type is found at set 4 and index type; the shot's width and
    // height come from the source rectangle of that sequence's first frame.
    const QZLRect& source = sd().m_imageSets.findSequence(4, type)->getFrames().front().m_rcSource;
    EXPECT_FLOAT_EQ(shot.m_fWidth, source.w) << type;
    EXPECT_FLOAT_EQ(shot.m_fHeight, source.h) << type;
    // Its own copy: the shared picture does not play along.
    EXPECT_NE(own, sd().m_imageSets.findSequence(4, type));
  }
}

// Each type gets its own set of optional records. Per the ShotVanish tests, an object type of 2 in
// a vanish record leads to a pending shot and 5 leads to an effect; m_nType picks which.
TEST_F(ShotWorld, RecordsByType) {
  GShot missile(3);
  ASSERT_NE(missile.m_lpVanishInfo, nullptr);
  EXPECT_EQ(missile.m_lpVanishInfo->m_nObjectType, 2);
  EXPECT_EQ(missile.m_lpVanishInfo->m_nType, 4);
  EXPECT_EQ(missile.m_lpVanishInfo->m_nCount, 1);
  ASSERT_NE(missile.m_lpContrailInfo, nullptr);
  // The contrail's counter limit is 2 and it makes effect type 3.
  EXPECT_EQ(missile.m_lpContrailInfo->m_counter.getLimit(), 2);
  EXPECT_EQ(missile.m_lpContrailInfo->m_nObjectType, 5);
  EXPECT_EQ(missile.m_lpContrailInfo->m_nEffectType, 3);
  EXPECT_EQ(missile.m_lpTargetPoint, nullptr);

  // Type 56 gets the same vanish and contrail records as the missile, plus a target point that
  // starts at x 0.
  GShot mortar(56);
  ASSERT_NE(mortar.m_lpTargetPoint, nullptr);
  EXPECT_FLOAT_EQ(mortar.m_lpTargetPoint->x, 0.0f);
  ASSERT_NE(mortar.m_lpVanishInfo, nullptr);
  EXPECT_EQ(mortar.m_lpVanishInfo->m_nType, 4);
  ASSERT_NE(mortar.m_lpContrailInfo, nullptr);
  EXPECT_EQ(mortar.m_lpContrailInfo->m_nEffectType, 3);

  GShot blade(13);
  EXPECT_TRUE(blade.m_bSpin);
  ASSERT_NE(blade.m_lpVanishInfo, nullptr);
  EXPECT_EQ(blade.m_lpVanishInfo->m_nObjectType, 5);
  EXPECT_EQ(blade.m_lpVanishInfo->m_nType, 5);

  GShot rain(42);
  ASSERT_NE(rain.m_lpVanishInfo, nullptr);
  EXPECT_EQ(rain.m_lpVanishInfo->m_nObjectType, 2);
  EXPECT_EQ(rain.m_lpVanishInfo->m_nType, 19);

  // Types 32 and 46 carry an enemy of type 0 or 76. They live for 200 frames and end in a type 18
  // vanish, the big blast that the lifetime test below expects.
  for (int type : {32, 46}) {
    GShot thrown(type);
    ASSERT_NE(thrown.m_lpThrowInfo, nullptr);
    EXPECT_EQ(thrown.m_lpThrowInfo->m_nObjectType, 1);
    EXPECT_EQ(thrown.m_lpThrowInfo->m_nEnemyType, type == 32 ? 0 : 76);
    EXPECT_EQ(thrown.m_lpThrowInfo->m_nVariant, 0);
    ASSERT_NE(thrown.m_lpLifeCounter, nullptr);
    EXPECT_EQ(thrown.m_lpLifeCounter->getLimit(), 200);
    ASSERT_NE(thrown.m_lpVanishInfo, nullptr);
    EXPECT_EQ(thrown.m_lpVanishInfo->m_nType, 18);
    ASSERT_NE(thrown.m_lpHalo, nullptr);
    EXPECT_EQ(thrown.m_lpHalo->m_nType, 17);
  }
  // The halo belongs to the shot, not to the effect manager.
  EXPECT_TRUE(sd().m_objectManager.m_effectManager.m_lstObjects.empty());

  // The falling star also spins and lives 200 frames, but leaves type 4 rather than 18.
  GShot star(49);
  EXPECT_TRUE(star.m_bSpin);
  ASSERT_NE(star.m_lpLifeCounter, nullptr);
  EXPECT_EQ(star.m_lpLifeCounter->getLimit(), 200);
  EXPECT_EQ(star.m_lpVanishInfo->m_nType, 4);

  GShot brake(50);
  EXPECT_EQ(brake.m_lpVanishInfo->m_nType, 4);

  GShot comet(51);
  ASSERT_NE(comet.m_lpContrailInfo, nullptr);
  EXPECT_EQ(comet.m_lpContrailInfo->m_counter.getLimit(), 5);
  EXPECT_EQ(comet.m_lpContrailInfo->m_nEffectType, 16);

  // A homing shot turns at 5 per update and starts at a whole number of degrees in [0, 360).
  GShot homing(31);
  EXPECT_TRUE(homing.m_bHoming);
  EXPECT_FLOAT_EQ(homing.m_fAngleSpeed, 5.0f);
  EXPECT_GE(homing.m_fAngle, 0.0f);
  EXPECT_LT(homing.m_fAngle, 360.0f);
  EXPECT_FLOAT_EQ(homing.m_fAngle, std::trunc(homing.m_fAngle));

  // The three explosion types use hit-rectangle mode 0 instead of the default 1.
  for (int type : {4, 18, 19}) EXPECT_EQ(GShot(type).m_nHitRectMode, 0) << type;
  for (int type : {29, 30}) EXPECT_TRUE(GShot(type).m_bSpin) << type;
  // Type 0 is the baseline: no records and none of the motion switches.
  GShot plain(0);
  EXPECT_EQ(plain.m_lpVanishInfo, nullptr);
  EXPECT_EQ(plain.m_lpContrailInfo, nullptr);
  EXPECT_EQ(plain.m_lpHalo, nullptr);
  EXPECT_FALSE(plain.m_bHoming || plain.m_bAccelerating || plain.m_bSpin);
}

TEST_F(ShotWorld, ExplosionsPlayTheBlastSoundUnlessItIsPlaying) {
  // The recorder counts plays per handle and reports the sound as playing after a play, until
  // setSoundPlaying clears it.
  const DXSoundHandle blast = sd().m_mixer.getSE(0);
  GShot first(4);
  EXPECT_EQ(recorder::soundPlayCount(blast), 1);
  // A second explosion while the first sound is still playing adds nothing, so the count stays 1.
  GShot second(18);
  EXPECT_EQ(recorder::soundPlayCount(blast), 1);
  recorder::setSoundPlaying(blast, false);
  // Only after the sound is marked stopped does the next explosion play it again, bringing the
  // count to 2.
  GShot third(19);
  EXPECT_EQ(recorder::soundPlayCount(blast), 2);
  // A missile is not an explosion, so the count stays 2.
  GShot quiet(3);
  EXPECT_EQ(recorder::soundPlayCount(blast), 2);
}

// The drawing angle in degrees of the shot's body, as drawn last.
double drawnAngle() {
  // Only the last rotated draw is read, so each caller clears the recorder before drawing and the
  // body must be drawn after any shadow or halo.
  const auto drawn = recorder::callsNamed("drawImageRotated");
  // With nothing drawn this returns -1, which matches no expected angle, so a missing draw fails
  // the comparison.
  if (drawn.empty()) return -1.0;
  // Argument 3 of a rotated draw is the angle in radians; it is converted here to degrees.
  return drawn.back().args[3] * 180.0 / static_cast<double>(kPiF);
}

// A direction code passed to make, and the angle in degrees type 55 is expected to be drawn at.
struct CornerAngleCase {
  int direction;
  double angle;
};

TEST_F(ShotWorld, CornerShotIsDrawnByItsDirectionCode) {
  // Facing its velocity is turned off so that only the direction code decides the angle.
  setting(55).m_bFaceVelocity = false;
  // Codes 0, 1 and 7 give 90; 2 gives 180; 3, 4 and 5 give 270; 6 gives 0.
  const CornerAngleCase cases[] = {{0, 90}, {1, 90}, {7, 90}, {2, 180}, {3, 270}, {4, 270}, {5, 270}, {6, 0}};
  for (const CornerAngleCase& c : cases) {
    // Each pass adds a new shot to the live list; clearing the calls afterwards leaves only this
    // shot's draw for drawnAngle.
    GShot& shot = make(55, kMiddleX, kMiddleY, -1, c.direction);
    recorder::clearCalls();
    shot.draw();
    EXPECT_NEAR(drawnAngle(), c.angle, 1e-3) << c.direction;
  }
  // Code 9 is outside the table: it is drawn like code 0, at 90, and drawing resets the facing
  // from 1 to 0.
  GShot& odd = make(55, kMiddleX, kMiddleY, -1, 9);
  odd.m_nFacing = 1;
  recorder::clearCalls();
  odd.draw();
  EXPECT_NEAR(drawnAngle(), 90.0, 1e-3);
  EXPECT_EQ(odd.m_nFacing, 0);
}

TEST_F(ShotWorld, AngleRulesInTheirOrder) {
  // Facing its floor velocity: along it, turned half round.
  setting(10).m_bFaceVelocity = true;
  // For type 10 a floor velocity of (0, 3) points at 90 degrees; turned half round, that gives
  // 270.
  GShot& facing = make(10);
  facing.m_info.m_fBaseVY = 3.0f;
  facing.m_fAngle = 30.0f;
  recorder::clearCalls();
  facing.draw();
  EXPECT_NEAR(drawnAngle(), 270.0, 1e-3);
  // Standing still: its own angle, turned half round.
  facing.m_info.m_fBaseVY = 0.0f;
  // With no floor velocity the shot's own angle is used instead: 30 plus 180 gives 210.
  recorder::clearCalls();
  facing.draw();
  EXPECT_NEAR(drawnAngle(), 210.0, 1e-3);

  // A spinning shot turns once per animation frame: a quarter after one
  // tick of a four-tick frame.
  setting(13).m_bFaceVelocity = false;
  GShot& blade = make(13);
  // The tick count of the current frame sets the size of each turn: 360 / time degrees per draw.
  const int time = blade.getSequence()->getCurrentFrame().m_nTime;
  recorder::clearCalls();
  blade.draw();
  // The first draw shows angle 0, so the turn made by a draw appears only in the next one.
  EXPECT_NEAR(drawnAngle(), 0.0, 1e-3);
  recorder::clearCalls();
  blade.draw();
  EXPECT_NEAR(drawnAngle(), 360.0 / time, 1e-3);

  setting(20).m_bFaceVelocity = false;
  GShot& rain = make(20);
  rain.m_fAngle = 100.0f;
  recorder::clearCalls();
  rain.draw();
  // Rain is drawn at its own angle turned half round: 100 plus 180 gives 280.
  EXPECT_NEAR(drawnAngle(), 280.0, 1e-3);

  // The mortar by its screen velocity, height speed included.
  setting(28).m_bFaceVelocity = false;
  GShot& mortar = make(28);
  mortar.m_fVX = 0.0f;
  mortar.m_fVY = -8.0f;
  recorder::clearCalls();
  mortar.draw();
  // Straight up is -90 degrees on screen; turned half round, that gives the 90 expected here.
  EXPECT_NEAR(drawnAngle(), 90.0, 1e-3);

  // Every other type stands upright, whatever its angle.
  setting(0).m_bFaceVelocity = false;
  GShot& plain = make(0);
  plain.m_fAngle = 45.0f;
  plain.m_fVX = 4.0f;
  recorder::clearCalls();
  plain.draw();
  // The angle of 45 and the sideways speed are both ignored, so the drawing stays at 0.
  EXPECT_NEAR(drawnAngle(), 0.0, 1e-3);
}

// Facing 1 tells the turned body apart from the unturned glow in argument 6.
TEST_F(ShotWorld, ExplosionGlowsFirstThenDrawsBlended) {
  GShot& blast = make(4);
  blast.m_nFacing = 1;
  recorder::clearCalls();
  blast.draw();
  std::vector<std::string> names;
  std::vector<recorder::Call> relevant;
  // The rotated draws and blend changes are picked out in order; other recorded calls are ignored.
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "setBlendMode" || call.name == "drawImageRotated") relevant.push_back(call);
  }
  ASSERT_EQ(relevant.size(), 6u);
  // An additive glow at 100 comes first, and each blend change is undone with kBlendNone 255
  // before the next one.
  EXPECT_EQ(relevant[0].args, (std::vector<double>{kBlendAdd, 100}));
  EXPECT_EQ(relevant[1].name, "drawImageRotated");
  EXPECT_EQ(relevant[1].args[6], 0.0);  // unturned
  EXPECT_EQ(relevant[2].args, (std::vector<double>{kBlendNone, 255}));
  EXPECT_EQ(relevant[3].args, (std::vector<double>{kBlendAlpha, 200}));
  EXPECT_EQ(relevant[4].args[6], 1.0);  // turned by its facing
  // The glow and the body use the same image handle, in argument 4.
  EXPECT_EQ(relevant[4].args[4], relevant[1].args[4]);
  EXPECT_EQ(relevant[5].args, (std::vector<double>{kBlendNone, 255}));
}

TEST_F(ShotWorld, OptionShotsDrawAdditive) {
  for (int type : {44, 45}) {
    GShot& shot = make(type);
    recorder::clearCalls();
    shot.draw();
    const auto blends = recorder::callsNamed("setBlendMode");
    // Two blend calls: the additive one at 180 before the draw, and one after it.
    ASSERT_EQ(blends.size(), 2u) << type;
    EXPECT_EQ(blends[0].args, (std::vector<double>{kBlendAdd, 180})) << type;
  }
}

TEST_F(ShotWorld, ShadowOnlyWhileTheShotMovesUpOrDown) {
  GShot& shot = make(0);
  // The shadow picture is set 0, index 1; its draw is recognised by the image handle passed in
  // argument 4.
  const QZLSequence* shadow = sd().m_imageSets.findSequence(0, 1);
  ASSERT_NE(shadow, nullptr);
  const double shadowHandle = sd().m_imageSets.getImageHandle(shadow->getCurrentFrame().m_nImageIndex);
  const auto shadowDrawn = [&]() {
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[4] == shadowHandle) return true;
    }
    return false;
  };
  // A vertical speed of 0.1 draws no shadow and -0.2 does; these are the only two speeds this test
  // pins.
  shot.m_fVY = 0.1f;
  recorder::clearCalls();
  shot.draw();
  EXPECT_FALSE(shadowDrawn());
  shot.m_fVY = -0.2f;
  // The ground line is set 40 below the shot, so the shadow's y tells it apart from the body's y.
  shot.m_info.m_fBaseY = kMiddleY + 40.0f;
  recorder::clearCalls();
  shot.draw();
  ASSERT_TRUE(shadowDrawn());
  // At the shot's x on its ground line.
  EXPECT_EQ(recorder::callsNamed("drawImageRotated").front().args[1], kMiddleY + 40.0f);
}

// The halo is recognised by its image handle (set 6, index 17, matching halo type 17) and by an x
// equal to the shot's x truncated to an integer.
TEST_F(ShotWorld, OrbHaloShowsOnlyInTheDarkThrownEnemyHaloAlways) {
  const QZLSequence* halo = sd().m_imageSets.findSequence(6, 17);
  ASSERT_NE(halo, nullptr);
  const double haloHandle = sd().m_imageSets.getImageHandle(halo->getCurrentFrame().m_nImageIndex);
  const auto haloDrawnAt = [&](float x) {
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[4] == haloHandle && call.args[0] == static_cast<int>(x)) return true;
    }
    return false;
  };
  GShot& orb = make(2, 100.0f);
  recorder::clearCalls();
  orb.draw();
  EXPECT_FALSE(haloDrawnAt(100.0f));
  // Dark mode 1 turns the orb's halo on; the thrown enemy's halo below shows even with mode -1.
  sd().m_objectManager.m_effectManager.m_dark.m_nMode = 1;
  recorder::clearCalls();
  orb.draw();
  EXPECT_TRUE(haloDrawnAt(100.0f));

  sd().m_objectManager.m_effectManager.m_dark.m_nMode = -1;
  GShot& thrown = make(32, 150.0f);
  recorder::clearCalls();
  thrown.draw();
  EXPECT_TRUE(haloDrawnAt(150.0f));
}

TEST_F(ShotWorld, ThrowRecordOfAnotherKindIsReportedAndNothingCarriedIsDrawn) {
  GShot& thrown = make(32);
  // Object type 3 is not a kind that draw handles for a thrown record.
  thrown.m_lpThrowInfo->m_nObjectType = 3;
  recorder::clearCalls();
  thrown.draw();
  const std::vector<std::string> reports = testing_support::reportedTexts();
  // Exactly one report, naming the function, the unexpected value 3 and the field it came from.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("GShot::draw("), std::string::npos);
  EXPECT_NE(reports[0].find("):that type's operation is not found:3:this->m_lpThrowInfo->m_nObjectType"),
            std::string::npos);
}

// The life limit of 200 is far below the 300 draws, so only the pause keeps the shot alive.
TEST_F(ShotWorld, PausedShotIsDrawnButItsAnimationAndLifeStandStill) {
  GShot& thrown = make(32);
  sd().m_game.m_bPause = true;
  recorder::clearCalls();
  for (int i = 0; i < 300; ++i) thrown.draw();
  EXPECT_TRUE(thrown.m_bAlive);
  EXPECT_EQ(thrown.getSequence()->m_nElapsed, 0);
  EXPECT_EQ(thrown.m_lpLifeCounter->m_nElapsed, 0);
  // The shot is still drawn on every paused call, so at least one rotated draw is recorded per
  // call.
  EXPECT_GE(recorder::countCalls("drawImageRotated"), 300);
}

TEST_F(ShotWorld, FiniteAnimationEndsTheShotEndlessOneNever) {
  GShot& blast = make(4);
  const QZLSequence& sequence = *blast.getSequence();
  // A negative loop count means an endless animation, as the bouncer below shows, so this must be
  // a finite one.
  ASSERT_GE(sequence.m_nLoopMax, 1);
  int ticks = 0;
  // Ticks = the sum of every frame's time, times the loop count; the shot must die on exactly that
  // draw, no earlier.
  for (const QZLImageFrame& frame : sequence.getFrames()) ticks += frame.m_nTime;
  ticks *= sequence.m_nLoopMax;
  for (int i = 1; i < ticks; ++i) blast.draw();
  EXPECT_TRUE(blast.m_bAlive);
  blast.draw();
  EXPECT_FALSE(blast.m_bAlive);

  GShot& bouncer = make(1);
  // An endless animation never ends the shot, not even after 2000 draws.
  ASSERT_LT(bouncer.getSequence()->m_nLoopMax, 0);
  for (int i = 0; i < 2000; ++i) bouncer.draw();
  EXPECT_TRUE(bouncer.m_bAlive);
}

TEST_F(ShotWorld, ThrownEnemyLivesTwoHundredFramesLoopingThenLeavesABigBlast) {
  GShot& thrown = make(32, kMiddleX, kMiddleY, player().m_nID);
  // With a limit of 200, the first 199 draws leave it alive.
  const int limit = 199;
  for (int i = 0; i < limit; ++i) thrown.draw();
  EXPECT_TRUE(thrown.m_bAlive);
  EXPECT_TRUE(shots().m_lstPending.empty());
  thrown.draw();
  EXPECT_FALSE(thrown.m_bAlive);
  // The type 18 blast from its vanish record waits in the pending list, not in the live list.
  EXPECT_EQ(typesOf(shots().m_lstPending), std::vector<int>{18});
}

TEST_F(ShotWorld, StopAtTheWallEndsAnEndlessAnimationAtTheNextDraw) {
  GShot& shot = make(0);
  // The animation is made endless and set to its end, so the wall flag alone has to end the shot.
  shot.getSequence()->m_nLoopMax = -1;
  shot.getSequence()->setToEnd();
  shot.m_bStoppedByWall = true;
  const int lastFrame = static_cast<int>(shot.getSequence()->getFrames().size()) - 1;
  const double lastHandle =
      sd().m_imageSets.getImageHandle(shot.getSequence()->getFrames()[lastFrame].m_nImageIndex);
  recorder::clearCalls();
  shot.draw();
  EXPECT_FALSE(shot.m_bAlive);
  // The draw that ends the shot still shows the last frame's image.
  EXPECT_EQ(recorder::callsNamed("drawImageRotated").back().args[4], lastHandle);
}

// Runs every vanish against the same blast settings: player side, no shake, and an 8, 8, 48, 48
// hit rectangle, so the scale checks have known numbers.
class ShotVanish : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    for (int type : {4, 18, 19}) {
      setting(type).m_bEnemySide = false;
      setting(type).m_bShakeOnVanish = false;
      setting(type).m_rcHit = QZLRect{8.0f, 8.0f, 48.0f, 48.0f};
    }
  }

  // Fails the test unless exactly one shot is pending, then returns the first one.
  GShot& onlyPending() {
    EXPECT_EQ(shots().m_lstPending.size(), 1u);
    return *shots().m_lstPending.front();
  }
};

// A missile owned by the player leaves a type 4 blast. The blast takes the missile's place, owner
// and direction, and gets a hit rectangle scaled by 1.5.
TEST_F(ShotVanish, PlayersMissileLeavesAWiderBlastThatHitsEnemies) {
  GShot& missile = make(3, 120.0f, 200.0f, player().m_nID, 6);
  missile.vanish();
  EXPECT_FALSE(missile.m_bAlive);
  GShot& blast = onlyPending();
  EXPECT_EQ(blast.m_nType, 4);
  EXPECT_FLOAT_EQ(blast.m_fX, 120.0f);
  EXPECT_FLOAT_EQ(blast.m_fY, 200.0f);
  EXPECT_EQ(blast.m_nOwnerID, player().m_nID);
  EXPECT_EQ(blast.m_nDirection, 6);
  // Scaled by 1.5 about the centre of its box.
  const float half = blast.m_fWidth / 2.0f;
  // With a 64-wide picture, for example, half is 32 and x becomes 32 - 24 × 1.5 = -4.
  EXPECT_FLOAT_EQ(blast.m_rcHit.x, half - (half - 8.0f) * 1.5f);
  // The width of 48, times 1.5, gives 72.
  EXPECT_FLOAT_EQ(blast.m_rcHit.w, 72.0f);
  EXPECT_NE(blast.m_nFlags & F::HitToEnemy, 0u);
  // The blast hits enemies and not the player, even though its setting names the player side.
  EXPECT_EQ(blast.m_nFlags & F::HitToPlayer, 0u);
}

TEST_F(ShotVanish, AnyoneElsesMissileLeavesABlastThatHitsNeitherSide) {
  GShot& missile = make(3, 120.0f, 200.0f, 4242);
  missile.vanish();
  GShot& blast = onlyPending();
  EXPECT_EQ(blast.m_nType, 4);
  // With any other owner the rectangle is not scaled, and neither side bit is set.
  EXPECT_FLOAT_EQ(blast.m_rcHit.w, 48.0f);
  EXPECT_EQ(blast.m_nFlags & (F::HitToEnemy | F::HitToPlayer), 0u);
}

// The player's rain leaves the type 19 blast scaled to 72, but the blast takes its side from its
// own setting, made enemy side here, so it hits the player.
TEST_F(ShotVanish, RainOfThePlayerLeavesItsBlastWithTheBlastsOwnSide) {
  setting(19).m_bEnemySide = true;
  GShot& rain = make(20, 120.0f, 200.0f, player().m_nID);
  rain.vanish();
  GShot& blast = onlyPending();
  EXPECT_EQ(blast.m_nType, 19);
  EXPECT_FLOAT_EQ(blast.m_rcHit.w, 72.0f);
  EXPECT_NE(blast.m_nFlags & F::HitToPlayer, 0u);
  EXPECT_EQ(blast.m_nFlags & F::HitToEnemy, 0u);
}

// Enemy rain (type 42) with an outside owner leaves an unscaled blast with no side.
TEST_F(ShotVanish, EnemyRainLeavesABlastWithoutSide) {
  GShot& rain = make(42, 120.0f, 200.0f, 4242);
  rain.vanish();
  GShot& blast = onlyPending();
  EXPECT_EQ(blast.m_nType, 19);
  EXPECT_EQ(blast.m_nFlags & (F::HitToEnemy | F::HitToPlayer), 0u);
}

// The blade's vanish record makes a type 5 effect at the blade's position rather than a shot.
TEST_F(ShotVanish, BladeLeavesAnEffectAtItsCentre) {
  GShot& blade = make(13, 120.0f, 200.0f);
  blade.vanish();
  EXPECT_TRUE(shots().m_lstPending.empty());
  const auto& effects = sd().m_objectManager.m_effectManager.m_lstObjects;
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects.front()->m_nType, 5);
  EXPECT_FLOAT_EQ(effects.front()->m_fX, 120.0f);
  EXPECT_FLOAT_EQ(effects.front()->m_fY, 200.0f);
}

TEST_F(ShotVanish, PlainShotLeavesNothing) {
  GShot& plain = make(0);
  plain.vanish();
  EXPECT_FALSE(plain.m_bAlive);
  EXPECT_TRUE(shots().m_lstPending.empty());
  EXPECT_TRUE(sd().m_objectManager.m_effectManager.m_lstObjects.empty());
}

TEST_F(ShotVanish, ScreenShakesOnlyForTypesThatAskForIt) {
  setting(0).m_bShakeOnVanish = false;
  make(0).vanish();
  EXPECT_NEAR(vectorLength(sd().m_screenShake.getOffset()), 0.0f, 1e-3f);
  setting(0).m_bShakeOnVanish = true;
  make(0).vanish();
  // With shaking on, the offset is about 3 pixels long right after the vanish.
  EXPECT_NEAR(vectorLength(sd().m_screenShake.getOffset()), 3.0f, 0.01f);
}

}  // namespace
