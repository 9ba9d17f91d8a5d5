// Enemy damage and defeat: the order of the damage rules, the damage
// stages, the burst, sound and shake, parts and item drops, the score on
// every difficulty, the kill count kept in user.sav, the boss's start of
// death, the dark core and the allies' turning hostile.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "GEffect.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "HitTestWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLRandom.h"

namespace {

using testing_support::HitWorld;
using testing_support::TestGame;

// Life of a fresh test enemy: HPRate 3 x 5.
constexpr float kFull = 15.0f;

class EnemyDefeat : public HitWorld {
 protected:
  // A shot of the player of the type, away from everything; an attacker only.
  GShot& playerShot(int type = 0) {
    GShot& shot = make(type, 300.0f, 120.0f, player().m_nID);
    shot.m_nParentObjectType = QZLObjectType::PLAYER;
    return shot;
  }
  GShot& enemyShot(int type) { return make(type, 300.0f, 120.0f, kStrangerID); }
  // Makes the map of that index of the sample list the current one, with
  // the fixture map still standing.
  void selectMap(int map) {
    sd().m_mapManager = QZLMapManager{};
    sd().m_mapManager.load();
    sd().m_mapManager.getMapFilePath(map);
    ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), map);
  }
  std::vector<int> itemTypes() {
    std::vector<int> types;
    for (const auto& item : sd().m_objectManager.m_itemManager.m_lstObjects) types.push_back(item->m_nType);
    return types;
  }
  std::vector<int> neutralTypes() {
    std::vector<int> types;
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) types.push_back(neutral->m_nType);
    return types;
  }
  std::int32_t kills(int type, int variant = 0) { return sd().m_userData.getKillCount(type, variant); }
  bool shaking() {
    const QZLVector2& offset = sd().m_screenShake.getOffset();
    return offset.x != 0.0f || offset.y != 0.0f;
  }
};

// --- Damage ------------------------------------------------------------------

enum Attacker { kNone, kPlayersShot, kEnemysShot };

struct DamageCase {
  const char* name;
  int type;
  bool invinsible;
  Attacker attacker;
  int shotType;
  float amount;
  float hp;
};

class EnemyDamage : public EnemyDefeat, public ::testing::WithParamInterface<DamageCase> {};

// give(c.type) changes the type's setting before create, so the new enemy takes its invinsible
// flag from it; an attacker left null stands for contact, with no shot behind the damage.
TEST_P(EnemyDamage, FollowsTheRulesInOrder) {
  const DamageCase& c = GetParam();
  give(c.type).m_bInvinsible = c.invinsible;
  GEnemy& enemy = *enemies().create(c.type, true, 100.0f, 200.0f);
  QZLShootingObject* attacker = nullptr;
  if (c.attacker == kPlayersShot) attacker = &playerShot(c.shotType);
  if (c.attacker == kEnemysShot) attacker = &enemyShot(c.shotType);
  enemy.damage(attacker, c.amount);
  EXPECT_FLOAT_EQ(enemy.m_fHP, c.hp);
}

// Each case starts from full life 15: an ordinary blow of 4 leaves 11, a heal of 40 stops at 15,
// and a blow of 40 stops at 0. Type 80 is hurt only by the player's shot types 2, 9, 35 and 40,
// and not by type 0 or 3, by an enemy's type 2 or by contact.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnemyDamage,
    ::testing::Values(DamageCase{"Ordinary", 6, false, kPlayersShot, 0, 4.0f, 11.0f},
                      DamageCase{"ByContact", 6, false, kNone, 0, 4.0f, 11.0f},
                      DamageCase{"InvinsibleTakesNothing", 6, true, kPlayersShot, 0, 4.0f, kFull},
                      DamageCase{"InvinsibleIsNotHealedEither", 6, true, kPlayersShot, 0, -4.0f, kFull},
                      DamageCase{"HealingStopsAtTheMaximum", 6, false, kNone, 0, -40.0f, kFull},
                      DamageCase{"LifeStopsAtZero", 6, false, kNone, 0, 40.0f, 0.0f},
                      DamageCase{"DarkCoreHurtByPlayersOrb", 80, false, kPlayersShot, 2, 4.0f, 11.0f},
                      DamageCase{"DarkCoreHurtByPlayersPowerOrb", 80, false, kPlayersShot, 9, 4.0f, 11.0f},
                      DamageCase{"DarkCoreHurtByPlayersType35", 80, false, kPlayersShot, 35, 4.0f, 11.0f},
                      DamageCase{"DarkCoreHurtByPlayersType40", 80, false, kPlayersShot, 40, 4.0f, 11.0f},
                      DamageCase{"DarkCoreIgnoresPlayersPellet", 80, false, kPlayersShot, 0, 4.0f, kFull},
                      DamageCase{"DarkCoreIgnoresPlayersMissile", 80, false, kPlayersShot, 3, 4.0f, kFull},
                      DamageCase{"DarkCoreIgnoresEnemysOrb", 80, false, kEnemysShot, 2, 4.0f, kFull},
                      DamageCase{"DarkCoreIgnoresContact", 80, false, kNone, 0, 4.0f, kFull},
                      DamageCase{"InvinsibleDarkCoreTakesNothing", 80, true, kPlayersShot, 2, 4.0f, kFull}),
    [](const auto& info) { return info.param.name; });

// Life 3 less 2.5 leaves 0.5, which is still above zero but below one, and that is enough to
// defeat. A second blow of 0.3 must change neither the kill count nor the score.
TEST_F(EnemyDefeat, TheBlowThatTakesLifeBelowOneDefeatsOnlyOnce) {
  GEnemy& enemy = spawn(6);
  enemy.m_fHP = 3.0f;
  const std::int32_t before = kills(6);
  enemy.damage(&playerShot(), 2.5f);
  EXPECT_FLOAT_EQ(enemy.m_fHP, 0.5f);
  EXPECT_FALSE(enemy.m_bAlive);
  EXPECT_EQ(kills(6), before + 1);
  const std::int64_t score = sd().m_game.m_nScore;
  enemy.damage(&playerShot(), 0.3f);
  EXPECT_EQ(kills(6), before + 1);
  EXPECT_EQ(sd().m_game.m_nScore, score);
}

// Type 11 enters state 17 on its killing blow. Its dying counter is then moved to 1, and a second
// killing blow must neither restart the counter nor drop more items.
TEST_F(EnemyDefeat, ADyingBossIsNotDefeatedAgain) {
  GEnemy& boss = spawn(11);
  boss.damage(&playerShot(), 100.0f);
  ASSERT_EQ(boss.m_nState, 17);
  boss.m_lpDyingCounter->update(1);
  const int items = itemCount();
  boss.damage(&playerShot(), 100.0f);
  EXPECT_EQ(boss.m_lpDyingCounter->m_nElapsed, 1);
  EXPECT_EQ(itemCount(), items);
}

// With HPRate 20 the life is 100. A blow of 69 leaves 31, at stage 0; the next leaves 30, which is
// exactly 30 percent and gives stage 1; the next leaves 29 and gives stage 2; at 28 the stage
// stays at 2.
TEST_F(EnemyDefeat, DamageStageRisesOnEachBlowAtOrBelowThirtyPercent) {
  give(6).m_fHPRate = 20.0f;
  GEnemy& enemy = *enemies().create(6, true, 100.0f, 200.0f);
  ASSERT_FLOAT_EQ(enemy.m_fMaxHP, 100.0f);
  enemy.damage(nullptr, 69.0f);
  EXPECT_EQ(enemy.m_nDamageStage, 0);
  enemy.damage(nullptr, 1.0f);  // 30 of 100
  EXPECT_EQ(enemy.m_nDamageStage, 1);
  enemy.damage(nullptr, 1.0f);
  EXPECT_EQ(enemy.m_nDamageStage, 2);
  enemy.damage(nullptr, 1.0f);
  EXPECT_EQ(enemy.m_nDamageStage, 2);
}

// Finishing the ally's counter first means that only this blow can start it again; the enemy of
// type 6 has no counter to start.
TEST_F(EnemyDefeat, AHurtAllyCannotBeTouchedUntilItsCounterEnds) {
  GEnemy& ally = spawn(55);
  ASSERT_NE(ally.m_lpDamageCounter, nullptr);
  ally.m_lpDamageCounter->finish();
  ally.damage(nullptr, 1.0f);
  EXPECT_TRUE(ally.isDamageCounterRunning());
  // An enemy without a counter gets none.
  GEnemy& enemy = spawn(6, 200.0f, 200.0f);
  enemy.damage(nullptr, 1.0f);
  EXPECT_EQ(enemy.m_lpDamageCounter, nullptr);
}

// --- Defeat --------------------------------------------------------------------

TEST_F(EnemyDefeat, ADefeatBurstsSoundsAndShakesTheScreen) {
  // Called with a null attacker, onDefeated must still make the type 5 burst at the enemy's x,
  // play sound effect 26 once and start the shake.
  GEnemy& enemy = spawn(6);
  const DXSoundHandle sound = sd().m_mixer.getSE(26);
  ASSERT_NE(sound, -1);
  const int played = recorder::soundPlayCount(sound);
  ASSERT_FALSE(shaking());
  GEnemy::onDefeated(enemy, nullptr);
  EXPECT_FALSE(enemy.m_bAlive);
  ASSERT_EQ(effectsOfType(5), 1);
  const GEffect& burst = *sd().m_objectManager.m_effectManager.m_lstObjects.back();
  EXPECT_FLOAT_EQ(burst.m_fX, enemy.m_fX);
  EXPECT_EQ(recorder::soundPlayCount(sound), played + 1);
  EXPECT_TRUE(shaking());
  // Without an attacker: no kill, no score, no drop.
  EXPECT_EQ(kills(6), 0);
  EXPECT_EQ(sd().m_game.m_nScore, 0);
  EXPECT_EQ(itemCount(), 0);
}

// The recorder reports the sound as already playing, so the play count must stay the same while
// the burst is still made. The flag is set back at the end.
TEST_F(EnemyDefeat, TheBurstSoundIsNotRestartedWhileItPlays) {
  const DXSoundHandle sound = sd().m_mixer.getSE(26);
  recorder::setSoundPlaying(sound, true);
  const int played = recorder::soundPlayCount(sound);
  GEnemy::onDefeated(spawn(6), nullptr);
  EXPECT_EQ(recorder::soundPlayCount(sound), played);
  EXPECT_EQ(effectsOfType(5), 1);
  recorder::setSoundPlaying(sound, false);
}

// Type 63 makes no burst, plays no sound and starts no shake, yet its kill is counted.
TEST_F(EnemyDefeat, TypeSixtyThreeGoesQuietly) {
  const DXSoundHandle sound = sd().m_mixer.getSE(26);
  const int played = recorder::soundPlayCount(sound);
  GEnemy& enemy = spawn(63);
  GEnemy::onDefeated(enemy, &playerShot());
  EXPECT_FALSE(enemy.m_bAlive);
  EXPECT_EQ(effectsOfType(5), 0);
  EXPECT_EQ(recorder::soundPlayCount(sound), played);
  EXPECT_FALSE(shaking());
  EXPECT_EQ(kills(63), 1);
}

// Variant 2 is counted in column 2. Variants 7 and -1 both fall to column 0, which brings that
// column to 2.
TEST_F(EnemyDefeat, KillCountGoesToTheVariantsColumn) {
  GEnemy& red = spawn(1);
  red.m_nVariant = 2;
  GEnemy::onDefeated(red, &playerShot());
  EXPECT_EQ(kills(1, 2), 1);
  EXPECT_EQ(kills(1, 0), 0);
  // A colour the table does not have counts in column 0.
  GEnemy& odd = spawn(1);
  odd.m_nVariant = 7;
  GEnemy::onDefeated(odd, &playerShot());
  GEnemy& none = spawn(1);
  none.m_nVariant = -1;
  GEnemy::onDefeated(none, &playerShot());
  EXPECT_EQ(kills(1, 0), 2);
}

// The four attackers are none, the player itself, an enemy's shot and another enemy of type 7.
// Each is tried with 40 different seeds, so any drop the rules allowed would have many different
// draws to come from.
TEST_F(EnemyDefeat, OnlyThePlayersShotsCountScoreAndDrop) {
  const struct {
    const char* name;
    QZLShootingObject* attacker;
  } cases[] = {
      {"none", nullptr}, {"player", &player()}, {"enemy's shot", &enemyShot(0)}, {"enemy", &spawn(7, 250.0f)}};
  for (const auto& c : cases) {
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      seedRandom(seed);
      GEnemy::onDefeated(spawn(6), c.attacker);
    }
    EXPECT_EQ(kills(6), 0) << c.name;
    EXPECT_EQ(sd().m_game.m_nScore, 0) << c.name;
    EXPECT_EQ(itemCount(), 0) << c.name;
  }
}

struct ScoreCase {
  int difficulty;
  std::int64_t score;
};

class EnemyScore : public EnemyDefeat, public ::testing::WithParamInterface<ScoreCase> {};

// HPRate 20 gives a life of 100, so each listed score is that life scaled; difficulty 2 adds 120,
// which is 1.2 times 100. The start of 2^40 only fits in a 64-bit score.
TEST_P(EnemyScore, IsTheLifeScaledByTheDifficultyAddedToA64BitScore) {
  sd().m_game.m_nDifficulty = GetParam().difficulty;
  give(6).m_fHPRate = 20.0f;
  GEnemy& enemy = *enemies().create(6, true, 100.0f, 200.0f);
  const std::int64_t start = std::int64_t{1} << 40;
  sd().m_game.m_nScore = start;
  enemy.damage(&playerShot(), 1000.0f);
  EXPECT_EQ(sd().m_game.m_nScore, start + GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, EnemyScore,
                         ::testing::Values(ScoreCase{0, 50}, ScoreCase{1, 100}, ScoreCase{2, 120}, ScoreCase{3, 139},
                                           ScoreCase{4, 160}, ScoreCase{5, 100}));

// Adding a life of 15 to the maximum less 3 would overflow; the score must stay at the maximum
// instead.
TEST_F(EnemyDefeat, TheScoreStopsAtTheTopOfItsRange) {
  sd().m_game.m_nScore = std::numeric_limits<std::int64_t>::max() - 3;
  GEnemy::onDefeated(spawn(6), &playerShot());
  EXPECT_EQ(sd().m_game.m_nScore, std::numeric_limits<std::int64_t>::max());
}

// The drop of an ordinary enemy, worked out from the numbers drawn as the
// rules draw them: the chance, the kind by weights 50 : 30 : 9 : 1 : 10, and
// one more draw only for the kinds that need it.
int expectedDrop(std::uint32_t seed, bool bossArena) {
  // Reseeding with the same seed that the test gives onDefeated makes these draws the same as the
  // game's.
  seedRandom(seed);
  // The chance is drawn first: only a result below 9 leads to a drop, and any other result means
  // no further draws are made.
  if (randomInt(100, 0) >= 9) return -1;
  // The kind is chosen by subtracting each weight in turn until r falls below zero. For example, r
  // = 85 gives 35, then 5, then -4, and so the kind is item 0.
  std::int32_t r = nextRandom() % 100;
  // Score items are types 20 to 31, picked with one more draw.
  if ((r -= 50) < 0) return 20 + nextRandom() % 12;
  // Item 1 or item 2, picked with one more draw.
  if ((r -= 30) < 0) return nextRandom() % 2 == 1 ? 2 : 1;
  if ((r -= 9) < 0) return 0;
  if ((r -= 1) < 0) return 9;
  // The last weight of 10 gives a score item in a boss arena and a power-up anywhere else.
  if (bossArena) return 20 + nextRandom() % 12;
  const int powerUps[] = {3, 5, 4, 6, 8, 10, 7};
  return powerUps[nextRandom() % 7];
}

// Map 5 is the fixture map; maps 49 and 56 are treated as boss arenas.
TEST_F(EnemyDefeat, ItemDropsFollowTheDrawsInTheirOrder) {
  for (const int map : {5, 49, 56}) {
    if (map != 5) selectMap(map);
    const bool bossArena = map != 5;
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 4000; ++seed) {
      const int expected = expectedDrop(seed, bossArena);
      // Type 63 draws nothing before its drop.
      GEnemy& enemy = spawn(63);
      GShot& shot = playerShot();
      // The seed is reset after the enemy and the shot are made, so that onDefeated starts from
      // the same draws as expectedDrop.
      seedRandom(seed);
      GEnemy::onDefeated(enemy, &shot);
      const std::vector<int> types = itemTypes();
      if (expected < 0) {
        ASSERT_TRUE(types.empty()) << map << " seed " << seed;
      } else {
        ASSERT_EQ(types, std::vector<int>{expected}) << map << " seed " << seed;
        const GItem& item = *sd().m_objectManager.m_itemManager.m_lstObjects.front();
        // The item appears at the defeated enemy's x.
        EXPECT_FLOAT_EQ(item.m_fX, enemy.m_fX);
        seen.insert(expected);
      }
      // All three lists are emptied, so each seed starts from nothing and front() is always this
      // seed's item.
      sd().m_objectManager.m_itemManager.clear();
      enemies().clear();
      shots().clear();
    }
    // Every kind came up at least once.
    for (const int kind : {0, 1, 2, 9}) EXPECT_TRUE(seen.count(kind)) << map << " " << kind;
    // Score items must come up on every map, and power-ups must come up only off the arenas.
    bool scoreItem = false;
    bool powerUp = false;
    for (const int type : seen) {
      scoreItem = scoreItem || (type >= 20 && type <= 31);
      powerUp = powerUp || (type >= 3 && type <= 10 && type != 9);
    }
    EXPECT_TRUE(scoreItem) << map;
    EXPECT_EQ(powerUp, !bossArena) << map;
  }
}

// Types 2, 43, 54 and 74 drop no items over 200 kills by the player's shot, but each of those
// kills is still counted.
TEST_F(EnemyDefeat, GeneratorsDropNothing) {
  for (const int type : {2, 43, 54, 74}) {
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      seedRandom(seed);
      GEnemy::onDefeated(spawn(type), &playerShot());
    }
    EXPECT_EQ(itemCount(), 0) << type;
    EXPECT_EQ(kills(type), 200) << type;
  }
}

// Three separate draws, made in order, give part 16 at 3 percent and parts 17 and 18 at 5 percent
// each. Reseeding lets dropParts see the same three draws.
TEST_F(EnemyDefeat, PartsDropEachByItsOwnChance) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    seedRandom(seed);
    std::vector<int> expected;
    if (nextRandom() % 100 < 3) expected.push_back(16);
    if (nextRandom() % 100 < 5) expected.push_back(17);
    if (nextRandom() % 100 < 5) expected.push_back(18);
    seedRandom(seed);
    GEnemy::dropParts(16, 17, 18, 150.0f, 200.0f);
    ASSERT_EQ(neutralTypes(), expected) << seed;
    for (const auto& part : sd().m_objectManager.m_neutralManager.m_lstObjects) EXPECT_FLOAT_EQ(part->m_fX, 150.0f);
    sd().m_objectManager.m_neutralManager.clear();
  }
}

// Parts drop even with a null attacker. Over 600 seeds each type shows exactly its own three
// parts, and type 6 shows none.
TEST_F(EnemyDefeat, EachTypeWithPartsDropsItsOwn) {
  const struct {
    int type;
    std::set<int> parts;
  } rows[] = {{38, {16, 17, 18}}, {39, {19, 20, 21}}, {55, {24, 25, 26}}, {64, {29, 30, 31}}, {76, {34, 35, 36}},
              {6, {}}};
  for (const auto& row : rows) {
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 600; ++seed) {
      seedRandom(seed);
      GEnemy::onDefeated(spawn(row.type), nullptr);
      for (const int type : neutralTypes()) seen.insert(type);
      sd().m_objectManager.m_neutralManager.clear();
      enemies().clear();
    }
    EXPECT_EQ(seen, row.parts) << row.type;
  }
}

// The charge effect is started and the dying counter is moved to 5 first, so the killing blow can
// be seen to stop the one and restart the other from 0. The boss stays alive in state 17, makes no
// burst and scatters 30 score items.
TEST_F(EnemyDefeat, ABossStartsItsDeathAndShowersScoreItems) {
  GEnemy& boss = spawn(11);
  sd().m_objectManager.m_effectManager.startChargeEffect(10.0f, 10.0f);
  boss.m_lpDyingCounter->update(5);
  const std::int32_t before = kills(11);
  boss.damage(&playerShot(), 100.0f);
  EXPECT_TRUE(boss.m_bAlive);
  EXPECT_EQ(boss.m_nState, 17);
  EXPECT_EQ(boss.m_lpDyingCounter->m_nElapsed, 0);
  EXPECT_FALSE(boss.m_lpDyingCounter->isFinished());
  EXPECT_FALSE(sd().m_objectManager.m_effectManager.m_charge.m_bActive);
  EXPECT_TRUE(shaking());
  EXPECT_EQ(effectsOfType(5), 0);
  EXPECT_EQ(kills(11), before + 1);
  // A score of 15 is the boss's full life.
  EXPECT_EQ(sd().m_game.m_nScore, 15);
  const std::vector<int> types = itemTypes();
  ASSERT_EQ(types.size(), 30u);
  for (const int type : types) {
    EXPECT_GE(type, 20);
    EXPECT_LE(type, 31);
  }
  // Scattered: each leaves the ground.
  for (const auto& item : sd().m_objectManager.m_itemManager.m_lstObjects) {
    EXPECT_FLOAT_EQ(item->m_fX, boss.m_fX);
    EXPECT_LT(item->m_fVY, 0.0f);
  }
}

// Without the player's shot the boss still enters state 17 and shakes the screen, but it drops
// nothing and no kill is counted.
TEST_F(EnemyDefeat, ABossDefeatedWithoutThePlayersShotLeavesNothing) {
  GEnemy& boss = spawn(11);
  GEnemy::onDefeated(boss, nullptr);
  EXPECT_EQ(boss.m_nState, 17);
  EXPECT_TRUE(shaking());
  EXPECT_EQ(itemCount(), 0);
  EXPECT_EQ(kills(11), 0);
}

// Types 112, 113 and 114 stop the charge effect; type 6 leaves it running.
TEST_F(EnemyDefeat, ChargingEnemiesStopTheChargeEffect) {
  for (const int type : {112, 113, 114, 6}) {
    sd().m_objectManager.m_effectManager.startChargeEffect(10.0f, 10.0f);
    GEnemy::onDefeated(spawn(type), nullptr);
    EXPECT_EQ(sd().m_objectManager.m_effectManager.m_charge.m_bActive, type == 6) << type;
  }
}

// The dark core stays alive in state 17. Its defeat moves a dark mode of 1 to 0 and leaves a mode
// of -1 as it is.
TEST_F(EnemyDefeat, TheDarkCoreStaysDefeatedAndTheRoomBrightens) {
  GEnemy& core = spawn(80);
  sd().m_objectManager.m_effectManager.m_dark.m_nMode = 1;
  core.damage(&playerShot(2), 100.0f);
  EXPECT_TRUE(core.m_bAlive);
  EXPECT_EQ(core.m_nState, 17);
  EXPECT_EQ(kills(80), 1);
  EXPECT_EQ(sd().m_objectManager.m_effectManager.m_dark.m_nMode, 0);
  // Nothing else: no burst, no shake, no score, no drop.
  EXPECT_EQ(effectsOfType(5), 0);
  EXPECT_FALSE(shaking());
  EXPECT_EQ(sd().m_game.m_nScore, 0);
  EXPECT_EQ(itemCount(), 0);
  // A room that is not dark stays as it is.
  sd().m_objectManager.m_effectManager.m_dark.m_nMode = -1;
  GEnemy::onDefeated(spawn(80), nullptr);
  EXPECT_EQ(sd().m_objectManager.m_effectManager.m_dark.m_nMode, -1);
  EXPECT_EQ(kills(80), 2);
}

// The bomber's defeat leaves the shot factory aimed with itself as the parent, and with weapon,
// direction and index all 0.
TEST_F(EnemyDefeat, TheBomberFiresAsItDies) {
  GEnemy& bomber = spawn(89);
  GEnemy::onDefeated(bomber, nullptr);
  EXPECT_FALSE(bomber.m_bAlive);
  EXPECT_EQ(sd().m_shotFactory.m_lpParent, &bomber);
  EXPECT_EQ(sd().m_shotFactory.m_nWeaponType, 0);
  EXPECT_EQ(sd().m_shotFactory.m_nDirection, 0);
  EXPECT_EQ(sd().m_shotFactory.m_nIndex, 0);
}

// --- Allies ----------------------------------------------------------------------

TEST_F(EnemyDefeat, TheThirdAllyShotByThePlayerTurnsTheAlliesHostile) {
  // Two of the player's shots into type 40 do not yet turn the allies. Shot types 4, 18 and 19, a
  // null attacker, the player's own contact and a type 6 enemy add nothing. A third proper kill,
  // this time of type 55, turns them, so both types count as allies.
  GGame& game = sd().m_game;
  for (int i = 0; i < 2; ++i) GEnemy::onDefeated(spawn(40), &playerShot());
  EXPECT_FALSE(game.m_bAlliesHostile);
  // Blasts, contact and grabs do not count.
  for (const int type : {4, 18, 19}) GEnemy::onDefeated(spawn(40), &playerShot(type));
  GEnemy::onDefeated(spawn(40), nullptr);
  GEnemy::onDefeated(spawn(40), &player());
  // Nor enemies that are not allies.
  GEnemy::onDefeated(spawn(6), &playerShot());
  EXPECT_FALSE(game.m_bAlliesHostile);
  GEnemy::onDefeated(spawn(55), &playerShot());
  EXPECT_TRUE(game.m_bAlliesHostile);
}

// On map 49 even five kills by the player's shot leave the allies friendly, though every one of
// them is counted.
TEST_F(EnemyDefeat, AlliesShotOnTheirOwnMapDoNotCount) {
  selectMap(49);
  for (int i = 0; i < 5; ++i) GEnemy::onDefeated(spawn(40), &playerShot());
  EXPECT_FALSE(sd().m_game.m_bAlliesHostile);
  EXPECT_EQ(kills(40), 5);
}

// setupMap of map 49 clears the hostility. Back on map 5 the count starts again from zero, so two
// kills are not enough and the third one is.
TEST_F(EnemyDefeat, AfterTheirOwnMapAlliesNeedThreeMoreKillsToTurnAgain) {
  GGame& game = sd().m_game;
  for (int i = 0; i < 3; ++i) GEnemy::onDefeated(spawn(40), &playerShot());
  ASSERT_TRUE(game.m_bAlliesHostile);
  sd().m_mapManager = QZLMapManager{};
  sd().m_mapManager.load();
  sd().setupMap(49, true);
  sd().m_objectManager.clear();
  ASSERT_FALSE(game.m_bAlliesHostile);
  selectMap(5);
  for (int i = 0; i < 2; ++i) GEnemy::onDefeated(spawn(40), &playerShot());
  EXPECT_FALSE(game.m_bAlliesHostile);
  GEnemy::onDefeated(spawn(40), &playerShot());
  EXPECT_TRUE(game.m_bAlliesHostile);
}

// --- Through the frames --------------------------------------------------------

TEST(EnemyDefeatRun, APlayersShotDefeatsAnEnemyAndItsKillSurvivesTheExitInUserSav) {
  TestGame game;
  ASSERT_TRUE(game.start());
  game.useFixtureMaps();
  GStaticData& sd = game.hub();
  sd.m_game.m_nDifficulty = 2;
  sd.m_sceneManager.changeScene(kSceneGame);
  sd.setupMap(5, true);
  GEnemyManager& enemies = sd.m_objectManager.m_enemyManager;
  GPlayer& player = sd.m_objectManager.m_player;
  enemies.clear();
  // In the middle of the open floor, 12 x 14 tiles walled all round.
  placeOnGround(player, player.m_info, 192.0f, 256.0f);
  // The setting is replaced whole, so only the sprite, the hit rectangle and HPRate 3, which gives
  // a life of 15, come from the test.
  GEnemySetting& setting = enemies.getEnemySetting(6);
  setting = GEnemySetting{};
  setting.m_nSpriteID = 11;
  setting.m_rcHit = QZLRect{10.0f, 12.0f, 30.0f, 40.0f};
  setting.m_fHPRate = 3.0f;
  const std::int32_t killsBefore = sd.m_userData.getKillCount(6, 0);
  // The enemy stands 80 pixels to the player's right, on the same row.
  GEnemy* enemy = enemies.create(6, true, player.m_fX + 80.0f, player.m_fY);
  ASSERT_NE(enemy, nullptr);
  // The shot starts 40 pixels to the right at the enemy's y, with its base Y matched so that both
  // are at one height. Moving 8 a frame, it reaches the enemy within the 10 frames, and its damage
  // of 20 exceeds the life of 15.
  GShot* shot = sd.m_objectManager.m_shotManager.create(0, 0, player.m_nID, 6, player.m_fX + 40.0f, enemy->m_fY);
  ASSERT_NE(shot, nullptr);
  shot->m_info.m_fBaseY = enemy->m_info.m_fBaseY;
  shot->m_nParentObjectType = QZLObjectType::PLAYER;
  shot->m_fDamage = 20.0f;
  shot->m_fVX = 8.0f;
  sd.m_game.m_nScore = 0;

  ASSERT_TRUE(game.frames(10));
  EXPECT_TRUE(enemies.m_lstObjects.empty());
  // 1.2 x 3 x 5 on CAPTAIN.
  EXPECT_EQ(sd.m_game.m_nScore, 18);
  EXPECT_EQ(sd.m_userData.getKillCount(6, 0), killsBefore + 1);

  // With closing set, the frame reports false and the game leaves. Shutdown then writes user.sav,
  // which a fresh GUserData reads back to check the kill.
  recorder::setClosing(true);
  EXPECT_FALSE(game.frame());
  game.shutdown();
  recorder::setClosing(false);
  GUserData saved;
  saved.fromBytes(game.dir().read("user.sav"));
  EXPECT_EQ(saved.getKillCount(6, 0), killsBefore + 1);
}

}  // namespace
