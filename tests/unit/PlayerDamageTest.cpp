// What hits and deaths do to the player: HP and sounds, the face a hit
// shows, the invulnerability time, the kinds of death with their poses,
// faces and scattered parts, lives and game over, the portrait face by
// health, and what a death leaves for the respawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSceneType.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZL3DInfo.h"

namespace {

using testing_support::TestGame;

// A fixture map of open floor without objects.
constexpr int kOpenMap = 5;

// Each test gets a fresh TestGame in the game scene on fixture map 5, with the player standing on
// the ground and no pad input. The helpers count sounds, neutrals and effects that have built up
// so far, so tests compare counts taken before and after a call rather than absolute totals.
class PlayerDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT_TRUE ends the test here if the game cannot start, so no later step touches a
    // half-built hub.
    ASSERT_TRUE(m_game.start());
    // Called before enterScene so that the map setupMap loads in enterScene comes from the
    // fixtures.
    m_game.useFixtureMaps();
    enterScene(kSceneGame);
    // Pad bits and message boxes are cleared after setup, so input and reports left from start or
    // the scene change are not counted by a test.
    recorder::setPadBits(0);
    recorder::clearBoxes();
  }

  // The respawn test holds R down; releasing it here also covers a test that ends early on a
  // failed assertion, so the key cannot stay down into the next test.
  void TearDown() override { recorder::setKeyDown(kKeyR, false); }

  // Changes the scene, loads the open map and resets the player, then places it at (170, 250). The
  // base Y is set to 250 and Y is recomputed as the standing height, and the Ground trigger is set
  // so the first frame already sees the player on the ground.
  void enterScene(int scene) {
    sd().m_sceneManager.changeScene(scene);
    sd().setupMap(kOpenMap, true);
    GPlayer& p = player();
    p.reset();
    placeOnGround(p, p.m_info, 170.0f, 250.0f);
    p.m_info.m_fBaseY = 250.0f;
    p.m_fY = getStandingY(p, p.m_info);
    p.m_trigger.set(QZLTriggerIndex::Ground, true);
  }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // What the attacking code writes before it calls damage.
  void lastHit(int attackerType, int variant, int shotType, int serial) {
    // Tests use serial -1 when a shot type is given and a small positive serial for contact hits.
    GHitInfo& hit = player().m_hitInfo;
    hit.m_nAttackerType = attackerType;
    hit.m_nAttackerVariant = variant;
    hit.m_nShotType = shotType;
    hit.m_nAttackerSerial = serial;
  }

  // The recorder's count is cumulative over the game, so callers take a count before the action
  // and compare against it afterwards.
  int plays(int se) { return recorder::soundPlayCount(sd().m_mixer.getSE(se)); }
  int voices() {
    int n = 0;
    // Adds SE 3 through 9, seven sounds, into one count, so a test can require exactly one cry
    // without knowing which of them was picked.
    for (int se = 3; se <= 9; ++se) n += plays(se);
    return n;
  }
  int neutralsOfType(int type) {
    int n = 0;
    // Only the active list is searched; the draw tests' effectCount also adds pending effects.
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == type) ++n;
    }
    return n;
  }
  int effectsOfType(int type) {
    int n = 0;
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) {
      if (effect->m_nType == type) ++n;
    }
    return n;
  }

  TestGame m_game;
};

// --- Hits -------------------------------------------------------------------

TEST_F(PlayerDamage, HitPastTheLastHpDiesOnceWithOneCryAndNoVoice) {
  // The player starts at 130 HP, so 200 damage goes past zero; HP stops at 0 rather than going
  // negative, state 17 is entered and one life is taken.
  sd().m_game.m_nLives = 3;
  lastHit(6, 0, -1, 11);
  // The cry (SE 10) and the voice total are sampled before the hit so that only the sounds of this
  // death are checked.
  const int cry = plays(10);
  const int voice = voices();
  player().damage(200.0f, nullptr, true, 3);
  EXPECT_FLOAT_EQ(player().m_fHP, 0.0f);
  EXPECT_FALSE(player().m_bAlive);
  EXPECT_EQ(player().m_nState, 17);
  EXPECT_EQ(sd().m_game.m_nLives, 2);
  EXPECT_EQ(plays(10), cry + 1);
  EXPECT_EQ(voices(), voice);

  // A hit on a player who is already dead plays no further cry or voice and takes no second life.
  player().damage(10.0f, nullptr, true, 3);
  EXPECT_EQ(plays(10), cry + 1);
  EXPECT_EQ(voices(), voice);
  EXPECT_EQ(sd().m_game.m_nLives, 2) << "one death, one life";
}

TEST_F(PlayerDamage, HitSparksTakesHpAndCriesOut) {
  lastHit(6, 0, -1, 11);
  const int voice = voices();
  const int debris = static_cast<int>(sd().m_objectManager.m_effectManager.m_lstObjects.size());
  // 130 − 30 leaves 100 HP. Hit state 3 becomes the player's state, one of the seven voices plays,
  // and the growth of the effect list counts the sparks.
  player().damage(30.0f, nullptr, false, 3);
  EXPECT_FLOAT_EQ(player().m_fHP, 100.0f);
  EXPECT_EQ(player().m_nState, 3);
  EXPECT_TRUE(player().m_bAlive);
  EXPECT_EQ(voices(), voice + 1);
  const int after = static_cast<int>(sd().m_objectManager.m_effectManager.m_lstObjects.size());
  EXPECT_GE(after - debris, 5) << "five to nine sparks";
  EXPECT_LE(after - debris, 9);
}

TEST_F(PlayerDamage, NegativeAmountHealsUpToTheMaximum) {
  player().setHP(100.0f);
  // A negative amount adds HP: 100 + 50 would give 150, and the result stops at the maximum of
  // 130.
  player().damage(-50.0f, nullptr, false, 0);
  EXPECT_FLOAT_EQ(player().m_fHP, 130.0f);
  EXPECT_TRUE(player().m_bAlive);
}

// One row per hit: its shot type (-1 for contact), the attacker type, the hit state passed to
// damage, the expected face, and which kind of random trigger the hit starts.
struct HitFaceCase {
  const char* name;
  int shotType;
  int attackerType;
  int hitState;
  int face;
  int triggerKind;  // -1: the trigger is not started
};

class PlayerHitFace : public PlayerDamage, public ::testing::WithParamInterface<HitFaceCase> {};

TEST_P(PlayerHitFace, HitShowsItsFace) {
  const HitFaceCase& c = GetParam();
  // Only 10 damage is dealt, so the player survives and the face checked is the hit face, not a
  // death face.
  lastHit(c.attackerType, 0, c.shotType, c.shotType >= 0 ? -1 : 5);
  player().damage(10.0f, nullptr, false, c.hitState);
  EXPECT_EQ(player().m_nFaceKey, c.face);
  // Only TouchedBy63 (kind 1) and GrabbedBy82 (kind 0) expect the trigger to start; every other
  // row expects it to stay inactive.
  EXPECT_EQ(player().m_randomTrigger.m_bActive, c.triggerKind >= 0);
  if (c.triggerKind >= 0) {
    EXPECT_EQ(player().m_randomTrigger.m_nKind, c.triggerKind);
  }
}

// The face depends on both shot and attacker. Attacker 82 gives face 12 at hit state 3 and 14 at
// state 47, but its shot 5 gives the plain face 1. Attacker 48 gives 33 by touch and 1 by shot,
// and attacker 50 gives 8 when holding (state 6) and 1 by touch.
INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerHitFace,
    ::testing::Values(HitFaceCase{"Shot2", 2, 12, 3, 4, -1}, HitFaceCase{"Shot35", 35, 12, 3, 4, -1},
                      HitFaceCase{"Shot40", 40, 12, 3, 4, -1}, HitFaceCase{"Shot15", 15, 12, 3, 5, -1},
                      HitFaceCase{"Shot57", 57, 12, 3, 5, -1}, HitFaceCase{"Shot14", 14, 12, 3, 1, -1},
                      HitFaceCase{"Contact", -1, 6, 3, 1, -1}, HitFaceCase{"HeldBy50", -1, 50, 6, 8, -1},
                      HitFaceCase{"HeldBy60", -1, 60, 6, 7, -1}, HitFaceCase{"HeldBy59", -1, 59, 6, 34, -1},
                      HitFaceCase{"HeldBy71", -1, 71, 6, 11, -1}, HitFaceCase{"TouchedBy50", -1, 50, 3, 1, -1},
                      HitFaceCase{"TouchedBy48", -1, 48, 3, 33, -1}, HitFaceCase{"TouchedBy63", -1, 63, 3, 1, 1},
                      HitFaceCase{"GrabbedBy82", -1, 82, 3, 12, 0}, HitFaceCase{"SeizedBy82", -1, 82, 47, 14, -1},
                      HitFaceCase{"ShotFrom82", 5, 82, 3, 1, -1}, HitFaceCase{"ShotFrom48", 5, 48, 3, 1, -1}),
    [](const ::testing::TestParamInfo<HitFaceCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDamage, GrabRestartsTheHold) {
  // The hold counter is finished first, so the grab visibly restarts it: it is running again, at
  // elapsed 0.
  player().m_cntHold.finish();
  lastHit(45, 0, -1, 3);
  player().damage(5.0f, nullptr, false, 6);
  EXPECT_FALSE(player().m_cntHold.isFinished());
  EXPECT_EQ(player().m_cntHold.m_nElapsed, 0);
}

// --- Invulnerability ------------------------------------------------------------

struct InvulnerabilityCase {
  int shotType;
  // The limit the damage counter must get for this shot type; the test also checks that it runs
  // out after exactly that many frames.
  int frames;
};

class PlayerInvulnerability : public PlayerDamage, public ::testing::WithParamInterface<InvulnerabilityCase> {};

TEST_P(PlayerInvulnerability, HitStartsItsTimeWhichRunsWhileThePlayerIsDrawn) {
  const InvulnerabilityCase& c = GetParam();
  GPlayer& p = player();
  // reset starts an invulnerability of its own, and 100 frames run it out, so the counter checked
  // next belongs to this hit.
  m_game.frames(100);  // the fresh start's own time runs out
  ASSERT_TRUE(p.m_lpDamageCounter->isFinished());
  lastHit(12, 0, c.shotType, c.shotType >= 0 ? -1 : 4);
  p.damage(1.0f, nullptr, true, 0);
  EXPECT_EQ(p.m_lpDamageCounter->getLimit(), c.frames);
  // Running limit − 1 frames leaves the counter unfinished and one more frame finishes it; a
  // counter off by one frame in either direction fails one of the two checks.
  m_game.frames(c.frames - 1);
  EXPECT_FALSE(p.m_lpDamageCounter->isFinished()) << "one frame left";
  m_game.frame();
  EXPECT_TRUE(p.m_lpDamageCounter->isFinished());
}

// Shots 21, 22, 23, 37 and 38 give a short time of 5 frames; contact (-1), shot 2 and shot 39 give
// 100 frames.
INSTANTIATE_TEST_SUITE_P(Shots, PlayerInvulnerability,
                         ::testing::Values(InvulnerabilityCase{-1, 100}, InvulnerabilityCase{2, 100},
                                           InvulnerabilityCase{21, 5}, InvulnerabilityCase{22, 5},
                                           InvulnerabilityCase{23, 5}, InvulnerabilityCase{37, 5},
                                           InvulnerabilityCase{38, 5}, InvulnerabilityCase{39, 100}));

TEST_F(PlayerDamage, HitWithoutTheFlagLeavesTheInvulnerabilityAlone) {
  m_game.frames(100);
  // With the last argument false, no new invulnerability starts and the finished counter stays
  // finished.
  player().damage(1.0f, nullptr, false, 0);
  EXPECT_TRUE(player().m_lpDamageCounter->isFinished());
}

// --- Death -------------------------------------------------------------------------

struct DeathCase {
  const char* name;
  int shotType;
  int attackerType;
  int pose;
  int face;
  // Each entry is a neutral type expected exactly once; the test checks types 6 through 10, so
  // every type that is not listed must be absent.
  std::vector<int> parts;
};

class PlayerDeathKind : public PlayerDamage, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeathKind, DeathShowsItsPoseAndFaceAndScattersItsParts) {
  const DeathCase& c = GetParam();
  lastHit(c.attackerType, 0, c.shotType, c.shotType >= 0 ? -1 : 8);
  // Each death must add exactly one effect of type 14, counted against the number there before the
  // hit.
  const int deathEffects = effectsOfType(14);
  player().damage(500.0f, nullptr, false, 3);
  EXPECT_EQ(player().getSequenceKey(), c.pose);
  EXPECT_EQ(player().m_nFaceKey, c.face);
  EXPECT_EQ(effectsOfType(14), deathEffects + 1);
  for (int type = 6; type <= 10; ++type) {
    int expected = 0;
    // The expected count for a type is how often it appears in the list, so a missing part, an
    // extra part or a duplicated part each fails for that type.
    for (const int part : c.parts) expected += part == type ? 1 : 0;
    EXPECT_EQ(neutralsOfType(type), expected) << "part " << type;
  }
}

const std::vector<int> kNoParts;
const std::vector<int> kHead = {6};
const std::vector<int> kAllParts = {6, 7, 8, 9, 10};

// Shot 17 is decided by its attacker: 14 gives pose 64, 13 gives 68, and any other attacker falls
// back to the contact pose 53 with face 15, as the unlisted shot 99 does. Shot 6 gives pose 59
// from attacker 12 but 63 from attacker 15. Attackers 50 and 68 give poses 40 and 45 with faces 8
// and 11 even at hit state 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayerDeathKind,
    ::testing::Values(DeathCase{"Contact", -1, 6, 53, 15, kNoParts}, DeathCase{"Touch4", -1, 4, 54, 16, kNoParts},
                      DeathCase{"Shot5", 5, 12, 55, 17, kNoParts}, DeathCase{"Shot13", 13, 12, 56, 18, kNoParts},
                      DeathCase{"Touch18", -1, 18, 56, 18, kNoParts}, DeathCase{"Touch29", -1, 29, 56, 18, kNoParts},
                      DeathCase{"Shot23", 23, 12, 57, 19, kHead}, DeathCase{"Shot26", 26, 12, 57, 19, kHead},
                      DeathCase{"Touch8", -1, 8, 58, 20, kNoParts}, DeathCase{"Shot6", 6, 12, 59, 21, kNoParts},
                      DeathCase{"Shot3", 3, 12, 60, 22, kAllParts}, DeathCase{"Shot4", 4, 12, 60, 22, kAllParts},
                      DeathCase{"Shot18", 18, 12, 60, 22, kAllParts}, DeathCase{"Shot19", 19, 12, 60, 22, kAllParts},
                      DeathCase{"Shot41", 41, 12, 60, 22, kAllParts}, DeathCase{"Shot42", 42, 12, 60, 22, kAllParts},
                      DeathCase{"Shot54", 54, 12, 60, 22, kAllParts}, DeathCase{"Shot16", 16, 12, 61, 23, kNoParts},
                      DeathCase{"Touch9", -1, 9, 62, 24, kNoParts}, DeathCase{"Shot6From15", 6, 15, 63, 25, kNoParts},
                      DeathCase{"Shot17From14", 17, 14, 64, 26, kNoParts},
                      DeathCase{"Shot14", 14, 12, 65, 27, kNoParts}, DeathCase{"Shot57", 57, 12, 65, 27, kNoParts},
                      DeathCase{"Shot21", 21, 12, 65, 27, kNoParts}, DeathCase{"Touch16", -1, 16, 66, 28, kNoParts},
                      DeathCase{"Touch30", -1, 30, 67, 29, kNoParts},
                      DeathCase{"Shot17From13", 17, 13, 68, 30, kNoParts},
                      DeathCase{"Touch38", -1, 38, 69, 31, kNoParts}, DeathCase{"Touch39", -1, 39, 70, 32, kNoParts},
                      DeathCase{"Touch48", -1, 48, 71, 33, kNoParts}, DeathCase{"Touch59", -1, 59, 72, 34, kNoParts},
                      DeathCase{"Touch70", -1, 70, 73, 35, kNoParts}, DeathCase{"Touch58", -1, 58, 74, 36, kNoParts},
                      DeathCase{"Shot17FromOthers", 17, 12, 53, 15, kNoParts},
                      DeathCase{"OtherShot", 99, 12, 53, 15, kNoParts},
                      DeathCase{"HeldPoseAndFaceOf50", -1, 50, 40, 8, kNoParts},
                      DeathCase{"HeldPoseAndFaceOf68", -1, 68, 45, 11, kNoParts}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDamage, PlayerDyingHeldKeepsTheHeldState) {
  lastHit(49, 0, -1, 8);
  // Hit state 6 is kept through death instead of switching to state 17.
  player().damage(500.0f, nullptr, false, 6);
  EXPECT_FALSE(player().m_bAlive);
  EXPECT_EQ(player().m_nState, 6);
}

TEST_F(PlayerDamage, DeathEndsTheSuperMode) {
  player().startSuperMode(kSuperModeBit);
  // Calling die directly also clears the super mode back to none.
  player().die(nullptr);
  EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeNone);
}

struct LivesCase {
  const char* name;
  int scene;
  int lives;
  bool infinite;
  int livesAfter;
  bool gameOver;
};

class PlayerLives : public PlayerDamage, public ::testing::WithParamInterface<LivesCase> {};

// enterScene runs again so each row can pick its scene; lives and the infinite flag are then set
// before die is called.
TEST_P(PlayerLives, DeathCostsALifeOnlyInTheGameScene) {
  const LivesCase& c = GetParam();
  enterScene(c.scene);
  sd().m_game.m_nLives = c.lives;
  sd().m_game.m_bInfiniteLives = c.infinite;
  player().die(nullptr);
  EXPECT_EQ(sd().m_game.m_nLives, c.livesAfter);
  EXPECT_EQ(sd().m_game.m_bGameOver, c.gameOver);
}

// In the game scene one life is taken; at 0 lives the count stays 0 and game over is set; infinite
// lives keep 3. Free play never changes the count and never sets game over, even at 0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, PlayerLives,
    ::testing::Values(LivesCase{"GameScene", kSceneGame, 3, false, 2, false},
                      LivesCase{"LastLife", kSceneGame, 0, false, 0, true},
                      LivesCase{"UnlimitedLives", kSceneGame, 3, true, 3, false},
                      LivesCase{"FreePlay", kSceneFreePlay, 3, false, 3, false},
                      LivesCase{"FreePlayWithoutLives", kSceneFreePlay, 0, false, 0, false}),
    [](const ::testing::TestParamInfo<LivesCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDamage, PlayerAlreadyDownDoesNotDieAgain) {
  sd().m_game.m_nLives = 3;
  // Shot 4 is one of the shots that scatters every part, so the count of type-6 parts taken
  // afterwards is not zero.
  lastHit(-1, -1, 4, -1);
  player().die(nullptr);
  ASSERT_EQ(sd().m_game.m_nLives, 2);
  const int parts = neutralsOfType(6);
  // A dead player blown away, landing in a locked state.
  player().m_nState = 3;
  player().die(nullptr);
  EXPECT_EQ(sd().m_game.m_nLives, 2);
  // The test started with no type-14 effects, so a total of 1 means the second die added no death
  // effect.
  EXPECT_EQ(effectsOfType(14), 1);
  EXPECT_EQ(neutralsOfType(6), parts);
  EXPECT_EQ(player().m_nState, 17);
}

TEST_F(PlayerDamage, DeadPlayerLandingInALockedStateDiesOnceThroughTheFrame) {
  sd().m_game.m_nLives = 3;
  lastHit(6, 0, -1, 2);
  // Dying at hit state 6 keeps state 6, which leaves the later return to 17 to the frame loop.
  player().damage(500.0f, nullptr, false, 6);  // dies held: keeps state 6
  ASSERT_EQ(sd().m_game.m_nLives, 2);
  player().m_nState = 3;  // thrown to the floor by the holder
  // Three frames are enough for the update to move the dead player from state 3 back to 17 without
  // taking a second life.
  m_game.frames(3);
  EXPECT_EQ(player().m_nState, 17);
  EXPECT_EQ(sd().m_game.m_nLives, 2);
}

TEST_F(PlayerDamage, DeathLeavesItsRecordForTheRespawn) {
  sd().m_game.m_nLives = 3;
  const std::size_t records = sd().m_vecDeathRecords.size();
  lastHit(12, 1, 4, -1);
  player().damage(500.0f, nullptr, true, 3);
  // Five frames after the death the player is still down; a record is added only when the respawn
  // happens.
  m_game.frames(5);
  EXPECT_FALSE(player().m_bAlive);
  EXPECT_EQ(sd().m_vecDeathRecords.size(), records) << "nothing is recorded before R";

  // R is held for one frame only, so a single respawn happens and a single record is added.
  recorder::setKeyDown(kKeyR, true);
  m_game.frame();
  recorder::setKeyDown(kKeyR, false);
  ASSERT_EQ(sd().m_vecDeathRecords.size(), records + 1);
  const GDeathRecord& record = sd().m_vecDeathRecords.back();
  // The record takes the last hit's fields: type 12, variant 1 as the colour, shot 4, and serial
  // -1 as the id.
  EXPECT_EQ(record.m_nKillerType, 12);
  EXPECT_EQ(record.m_nKillerColor, 1);
  EXPECT_EQ(record.m_nShotType, 4);
  EXPECT_EQ(record.m_nKillerId, -1);
  GPlayer& p = player();
  // The respawn restores full HP of 130, state 0 and face 0, and clears the attacker type to -1.
  EXPECT_TRUE(p.m_bAlive);
  EXPECT_FLOAT_EQ(p.m_fHP, 130.0f);
  EXPECT_EQ(p.m_nState, 0);
  EXPECT_EQ(p.m_nFaceKey, 0);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerType, -1);
  EXPECT_EQ(sd().m_game.m_nLives, 2) << "the life went with the death, not with the respawn";
}

// --- Portrait faces -------------------------------------------------------------------

struct HealthFaceCase {
  float hp;
  int face;
};

class PlayerHealthFace : public PlayerDamage, public ::testing::WithParamInterface<HealthFaceCase> {};

// The face is set to 1 first; every row expects a face other than 1, so updateFace must report a
// change each time.
TEST_P(PlayerHealthFace, FaceFollowsTheHealthAboveTheLowHealthLine) {
  GPlayer& p = player();
  p.setHP(GetParam().hp);
  p.setFaceKey(1);
  // By the same ratio, 81 gives 0.51 and face 0; 59 gives 0.29 and face 3; 30 gives 0, still face
  // 3; 29 gives −0.01, below zero, so face 10.
  EXPECT_EQ(p.getHealthFaceKey(), GetParam().face);
  EXPECT_EQ(p.updateFace(), GetParam().face != 1);
  EXPECT_EQ(p.m_nFaceKey, GetParam().face);
}

// The ratio is (HP - 30) / 100 in single precision: 60 gives 0.3f, which
// lies above the double 0.3, so face 2; 80 gives exactly 0.5, face 2.
INSTANTIATE_TEST_SUITE_P(Hp, PlayerHealthFace,
                         ::testing::Values(HealthFaceCase{130.0f, 0}, HealthFaceCase{81.0f, 0},
                                           HealthFaceCase{80.0f, 2}, HealthFaceCase{61.0f, 2},
                                           HealthFaceCase{60.0f, 2}, HealthFaceCase{59.0f, 3},
                                           HealthFaceCase{31.0f, 3}, HealthFaceCase{30.0f, 3},
                                           HealthFaceCase{29.0f, 10}, HealthFaceCase{1.0f, 10}));

TEST_F(PlayerDamage, SeizingTriggerShowsItsOwnFace) {
  // Trigger kind 0 gives face 13 even at full HP, while kind 1 leaves the health face of 0.
  player().m_randomTrigger.start(0);
  EXPECT_EQ(player().getHealthFaceKey(), 13);
  player().m_randomTrigger.start(1);
  EXPECT_EQ(player().getHealthFaceKey(), 0);
}

struct KeptFaceCase {
  const char* name;
  int face;
  int attackerType;
  int faceAfter;
};

class PlayerKeptFace : public PlayerDamage, public ::testing::WithParamInterface<KeptFaceCase> {};

// At 100 HP the health face is 0. Hit faces 4, 12 and 33 are replaced by it, faces 10 and 20 stay
// after attacker 6, and face 20 is replaced after attacker 52.
TEST_P(PlayerKeptFace, HealthFaceReplacesOnlyTheFacesOfHitsAndHealth) {
  const KeptFaceCase& c = GetParam();
  GPlayer& p = player();
  p.setHP(100.0f);  // the health face is 0
  p.m_hitInfo.m_nAttackerType = c.attackerType;
  p.setFaceKey(c.face);
  p.updateFace();
  EXPECT_EQ(p.m_nFaceKey, c.faceAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PlayerKeptFace,
    ::testing::Values(KeptFaceCase{"Blasted", 4, 6, 0}, KeptFaceCase{"GrabbedBy82", 12, 82, 0},
                      KeptFaceCase{"TouchedBy48", 33, 48, 0}, KeptFaceCase{"DrainedFaceStays", 10, 6, 10},
                      KeptFaceCase{"DyingFaceStays", 20, 6, 20},
                      KeptFaceCase{"DyingFaceGoesAfterAHolder", 20, 52, 0}),
    [](const ::testing::TestParamInfo<KeptFaceCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDamage, DeadPlayerShowsTheCommonDyingFace) {
  lastHit(12, 0, 4, -1);
  // Shot 4 gives death face 22. The first updateFace swaps it for the common face 15 and reports a
  // change; the second finds nothing to change.
  player().damage(500.0f, nullptr, false, 3);
  ASSERT_EQ(player().m_nFaceKey, 22);
  EXPECT_TRUE(player().updateFace());
  EXPECT_EQ(player().m_nFaceKey, 15);
  EXPECT_FALSE(player().updateFace());
}

TEST_F(PlayerDamage, FaceStandsStillWhilePaused) {
  GPlayer& p = player();
  // At 40 HP the health face would be 3, so a face that stays at 1 shows the pause stopped the
  // update.
  p.setHP(40.0f);
  p.setFaceKey(1);
  sd().m_game.m_bPause = true;
  EXPECT_FALSE(p.updateFace());
  EXPECT_EQ(p.m_nFaceKey, 1);
}

TEST_F(PlayerDamage, FaceWaitsInALockedState) {
  GPlayer& p = player();
  p.setHP(40.0f);
  lastHit(6, 0, -1, 3);
  // One damage leaves 39 HP and state 3. While the player is in that state the hurt face 1 stays;
  // after setState(0) the update gives face 3, since (39 − 30) / 100 = 0.09.
  p.damage(1.0f, nullptr, false, 3);
  ASSERT_EQ(p.m_nFaceKey, 1);
  EXPECT_FALSE(p.updateFace());
  EXPECT_EQ(p.m_nFaceKey, 1) << "knocked down: the hurt face stays";
  p.setState(0);
  EXPECT_TRUE(p.updateFace());
  EXPECT_EQ(p.m_nFaceKey, 3);
}

}  // namespace
