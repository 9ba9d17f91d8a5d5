// The enemy manager: creation, the frame's order, contact with the player
// and the allies, boss deaths, the stage clear and the boss gauges.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GClearScene.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GEnemyTexts.h"
#include "GEventScene.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GShot.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"

namespace {

using testing_support::plainEnemySetting;
using testing_support::TestGame;

// Index of the plain fixture map that SetUp builds for every test; the cull and stage-clear tables
// set it against maps 10, 49, 41, 56, 88 and 106, which carry boss rules of their own.
constexpr int kSmall = 2;

// Every test starts from a started game in the free-play scene on map kSmall, with no enemies, no
// effects and an empty recorder. Counts of enemies, effects and draw calls in a test therefore
// come only from what that test does.
class EnemyManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT ends SetUp, and with it the test, when the game cannot start, so no later step runs
    // on a half-built hub.
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(kSmall, true);
    // Cleared after setupMap so that the list sizes the tests assert count only the enemies each
    // test creates.
    enemies().clear();
    // Emptied for the same reason: effectsOfType then counts from zero in each test.
    sd().m_objectManager.m_effectManager.reset();
    // The player is not blinking from its start.
    player().m_lpDamageCounter->finish();
    // Both recorder lists are cleared last, so no box or call made while the map was set up is
    // counted by the drawRect and drawText checks.
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  // Returns the first neutral whose m_nType is 3, the gate these tests watch, or nullptr when the
  // map has none.
  GNeutral* gate() {
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == 3) return neutral.get();
    }
    return nullptr;
  }

  // The setting the type is built from: life 3 x 5, strength 1.5, knock-back
  // 2, a 64-pixel picture and the hit rectangle (10, 12, 30, 40).
  GEnemySetting& give(std::int32_t type) {
    // plainEnemySetting hands back a reference into the manager's settings, so the rates written
    // here are what create, the damage and score queries and the gauges read for the type; the
    // resulting life of 15 is the full life the ally and gauge tests expect.
    GEnemySetting& s = plainEnemySetting(enemies(), type);
    s.m_fHPRate = 3.0f;
    s.m_fPowerRate = 1.5f;
    s.m_fBlowRate = 2.0f;
    return s;
  }
  // Each spawn rewrites the type's setting through give, so a tweak made with getEnemySetting
  // before a spawn of the same type would be lost; the tests make their tweaks after spawning.
  GEnemy* spawn(std::int32_t type, float x, float y) {
    give(type);
    // With true the enemy joins m_lstObjects and the pointer stays owned by the manager; with
    // false, as in the creation test, the caller takes ownership.
    return enemies().create(type, true, x, y);
  }
  // An enemy standing where the player stands, on its ground line.
  GEnemy* onPlayer(std::int32_t type) {
    // spawn places the enemy by x and y; set3DPosition then moves it onto the player's base line,
    // so the two hit rectangles overlap as the contact tests need.
    GEnemy* enemy = spawn(type, player().m_fX, player().m_fY);
    set3DPosition(*enemy, enemy->m_info, player().m_fX, player().m_info.m_fBaseY);
    return enemy;
  }
  // Makes the map of that index of the sample list the current one, with the
  // fixture map still standing.
  void selectMap(int map) {
    // A fresh manager drops any earlier selection before load, so the index asserted below comes
    // only from the call that follows.
    sd().m_mapManager = QZLMapManager{};
    sd().m_mapManager.load();
    // The returned path is not used; the call is made because, as the assertion checks, it makes
    // that map the current one.
    sd().m_mapManager.getMapFilePath(map);
    ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), map);
  }
  // Counts the effects of one type in the effect list, which SetUp left empty.
  int effectsOfType(int type) {
    int n = 0;
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) n += effect->m_nType == type ? 1 : 0;
    return n;
  }

  TestGame m_game;
};

// Covers the home point and x taken from the arguments, the facing types 77 and 78 take from the
// side of the view's middle they start on, and the pod's start one window height above its ground
// line.
TEST_F(EnemyManager, CreationPlacesTheEnemyOnTheGroundAndAppliesItsTypesRule) {
  const float middle = sd().getViewRect().x + sd().getViewRect().w * 0.5f;
  GEnemy* wreath = spawn(34, 100.0f, 120.0f);
  ASSERT_NE(wreath->m_lpHomePoint, nullptr);
  EXPECT_FLOAT_EQ(wreath->m_lpHomePoint->x, 100.0f);
  EXPECT_FLOAT_EQ(wreath->m_lpHomePoint->y, 120.0f);
  EXPECT_FLOAT_EQ(wreath->m_fX, 100.0f);
  // Right of the middle faces -1 and left of it faces 1; exactly on the middle faces -1, so the
  // tie goes to -1.
  EXPECT_EQ(spawn(77, middle + 50.0f, 120.0f)->m_nFacing, -1);
  EXPECT_EQ(spawn(78, middle - 1.0f, 120.0f)->m_nFacing, 1);
  EXPECT_EQ(spawn(78, middle, 120.0f)->m_nFacing, -1);
  GEnemy* pod = spawn(88, 100.0f, 120.0f);
  EXPECT_FLOAT_EQ(pod->m_fY, pod->m_info.m_fBaseY - static_cast<float>(sd().m_setting.m_nWindowHeight));
  // Five spawns, five listed enemies; the create with false leaves the count at five and hands its
  // enemy to the unique_ptr.
  EXPECT_EQ(enemies().m_lstObjects.size(), 5u);
  std::unique_ptr<GEnemy> held(enemies().create(6, false, 10.0f, 10.0f));
  EXPECT_EQ(enemies().m_lstObjects.size(), 5u);
}

TEST_F(EnemyManager, CreationSetsUpEveryArmGroupWithItsParentAndIndex) {
  GEnemy* orbiter = spawn(0, 100.0f, 120.0f);
  // Type 0 builds five arm groups; each must point back at its enemy and carry its own position in
  // the vector as m_nIndex.
  ASSERT_EQ(orbiter->m_lpvecArmManagers.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(orbiter->m_lpvecArmManagers[k]->m_lpParent, orbiter);
    EXPECT_EQ(orbiter->m_lpvecArmManagers[k]->m_nIndex, static_cast<int>(k));
  }
}

struct DifficultyCase {
  int difficulty;
  float contact;     // strength 1.5
  float collision;   // strength 1.5, factor 0.1
  std::int64_t score;  // HPRate 20
};

// Runs the contact, collision and score checks once for each DifficultyCase row.
class EnemyManagerByDifficulty : public EnemyManager, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(EnemyManagerByDifficulty, ContactCollisionAndScoreScaleWithTheDifficulty) {
  sd().m_game.m_nDifficulty = GetParam().difficulty;
  give(6);
  // Contact damage is 15 on difficulty 0 and 30 on every other row; with factor 0.1 the collision
  // damage is a tenth of it, 1.5 or 3.0.
  EXPECT_FLOAT_EQ(enemies().getContactDamage(6), GetParam().contact);
  EXPECT_FLOAT_EQ(enemies().getCollisionDamage(6, 0.1f), GetParam().collision);
  GEnemy* enemy = spawn(6, 100.0f, 100.0f);
  // The rate is changed after the spawn, so getScore reads the type's setting when called rather
  // than the life the enemy was built with; at HPRate 20 the life is 100, and the rows give 50,
  // 100, 120, 139, 160 and 100 for difficulties 0 to 5.
  enemies().getEnemySetting(6).m_fHPRate = 20.0f;
  EXPECT_EQ(enemies().getScore(*enemy), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, EnemyManagerByDifficulty,
                         ::testing::Values(DifficultyCase{0, 15.0f, 1.5f, 50}, DifficultyCase{1, 30.0f, 3.0f, 100},
                                           DifficultyCase{2, 30.0f, 3.0f, 120}, DifficultyCase{3, 30.0f, 3.0f, 139},
                                           DifficultyCase{4, 30.0f, 3.0f, 160}, DifficultyCase{5, 30.0f, 3.0f, 100}));

// HPRate 1 gives a life of 1 x 5 = 5; on difficulty 3, where a life of 100 scores 139, this case
// is pinned at 6.
TEST_F(EnemyManager, ALifeOfFiveIsWorthSixPointsOnMaster) {
  sd().m_game.m_nDifficulty = 3;
  GEnemy* enemy = spawn(6, 100.0f, 100.0f);
  enemies().getEnemySetting(6).m_fHPRate = 1.0f;
  EXPECT_EQ(enemies().getScore(*enemy), 6);
}

struct DefeatCase {
  const char* name;
  std::int32_t type;
  bool invinsible;
  int reason;
  bool result;
  bool alive;
};

class EnemyManagerDefeat : public EnemyManager, public ::testing::WithParamInterface<DefeatCase> {};

// Each row sets the invinsible flag after spawning, then checks both what defeatOnContact returns
// and whether the enemy was marked dead; in every row the return is true exactly when the enemy is
// removed.
TEST_P(EnemyManagerDefeat, ContactDefeatsOnlyWhatItMay) {
  GEnemy* enemy = spawn(GetParam().type, 100.0f, 100.0f);
  enemies().getEnemySetting(GetParam().type).m_bInvinsible = GetParam().invinsible;
  EXPECT_EQ(enemies().defeatOnContact(*enemy, GetParam().reason), GetParam().result);
  EXPECT_EQ(enemy->m_bAlive, GetParam().alive);
}

// Reason 3 spares the boss, part, cage, ball and dark core types and defeats the ordinary type;
// reason 6 removes the holder and the holding cage but not an invinsible enemy. The lambda turns
// each row's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyManagerDefeat,
                         ::testing::Values(DefeatCase{"Boss", 11, false, 3, false, true},
                                           DefeatCase{"Part", 90, false, 3, false, true},
                                           DefeatCase{"Invinsible", 6, true, 6, false, true},
                                           DefeatCase{"HolderIsRemoved", 45, false, 6, true, false},
                                           DefeatCase{"CageHoldingIsRemoved", 75, false, 6, true, false},
                                           DefeatCase{"CageStays", 75, false, 3, false, true},
                                           DefeatCase{"BallStays", 48, false, 3, false, true},
                                           DefeatCase{"DarkCoreStays", 80, false, 3, false, true},
                                           DefeatCase{"OrdinaryIsDefeated", 6, false, 3, true, false}),
                         [](const auto& info) { return info.param.name; });

// The touch costs the player 30, puts it in state 3, records the enemy's type, variant and serial
// with -1 for no shot, sets VY to minus knock-back 2 times 5, starts the blinking and defeats the
// enemy.
TEST_F(EnemyManager, ABodyContactHurtsTheRecordsTheAttackerAndKnocksThePlayerAway) {
  GEnemy* enemy = onPlayer(6);
  enemy->m_nVariant = 2;
  const float hp = player().m_fHP;
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  EXPECT_FLOAT_EQ(player().m_fHP, hp - 30.0f);
  EXPECT_EQ(player().m_nState, 3);
  EXPECT_EQ(player().m_hitInfo.m_nAttackerType, 6);
  EXPECT_EQ(player().m_hitInfo.m_nAttackerVariant, 2);
  EXPECT_EQ(player().m_hitInfo.m_nShotType, -1);
  EXPECT_EQ(player().m_hitInfo.m_nAttackerSerial, enemy->m_nID);
  EXPECT_FLOAT_EQ(player().m_fVY, -2.0f * 5.0f);
  EXPECT_TRUE(player().isDamageCounterRunning());
  EXPECT_FALSE(enemy->m_bAlive);
}

TEST_F(EnemyManager, AHolderCatchesThePlayerWithoutKnockingItAway) {
  GEnemy* hand = onPlayer(45);
  // VY is zeroed first so that a 0 after the call shows no knock-back was applied.
  player().m_fVY = 0.0f;
  EXPECT_FALSE(enemies().checkHitToPlayer(*hand, player()));
  EXPECT_EQ(player().m_nState, 6);
  EXPECT_FLOAT_EQ(player().m_fVY, 0.0f);
  // The caught-type field stays 0: a holder taking the player records nothing there, unlike the
  // tongue tip taking an ally.
  EXPECT_EQ(hand->m_nCaught, 0);
  // It is gone without a defeat.
  EXPECT_FALSE(hand->m_bAlive);
}

// In the free-play scene set up for every test, type 49 catches on a single contact.
TEST_F(EnemyManager, ClingersAlwaysCatchOutsideTheGameScene) {
  GEnemy* clinger = onPlayer(49);
  enemies().checkHitToPlayer(*clinger, player());
  EXPECT_EQ(player().m_nState, 6);
}

// The chance is checked without knowing the draw inside checkHitToPlayer: for each seed the test
// draws randomInt(100, 0) itself, reseeds to the same state, then expects a catch (state 6) when
// that draw is below 30 and a plain hit (state 3) otherwise.
TEST_F(EnemyManager, ClingersCatchThreeTimesInTenInTheGameScene) {
  sd().m_sceneManager.changeScene(kSceneGame);
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // Each round resets the player and ends its blinking, so the earlier round's hit or catch
    // cannot block this one.
    player().reset();
    player().m_lpDamageCounter->finish();
    GEnemy* clinger = onPlayer(50);
    seedRandom(seed);
    const bool catches = randomInt(100, 0) < 30;
    seedRandom(seed);
    // The expectation holds only while the catch roll is the first draw checkHitToPlayer makes
    // after the seed.
    enemies().checkHitToPlayer(*clinger, player());
    EXPECT_EQ(player().m_nState, catches ? 6 : 3) << seed;
  }
}

TEST_F(EnemyManager, ADasherThatHitsTurnsToItsLungeState) {
  GEnemy* ray = onPlayer(30);
  enemies().checkHitToPlayer(*ray, player());
  // Type 30 is in state 20 once its contact with the player has been handled.
  EXPECT_EQ(ray->m_nState, 20);
}

// Each block sets one blocking condition, asserts no hit and undoes the condition before the next,
// so only one holds at a time; HP and the enemy's life are checked at the end to show that no
// blocked call changed them.
TEST_F(EnemyManager, NothingTouchesThePlayerUnderTheseConditions) {
  GEnemy* enemy = onPlayer(6);
  const float hp = player().m_fHP;
  sd().m_game.m_bNoHit = true;
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  sd().m_game.m_bNoHit = false;
  // Blinking after a hit.
  player().startInvincibility(false);
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  player().m_lpDamageCounter->finish();
  // Knocked down.
  player().setState(6);
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  player().setState(0);
  // An enemy without HitToPlayer.
  enemy->m_nFlags &= ~std::uint32_t{QZLObjectFlag::HitToPlayer};
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  enemy->m_nFlags |= QZLObjectFlag::HitToPlayer;
  // Far away.
  enemy->m_fX += 300.0f;
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  EXPECT_TRUE(enemy->m_bAlive);
  // A biter at rest.
  GEnemy* biter = onPlayer(68);
  EXPECT_FALSE(enemies().checkHitToPlayer(*biter, player()));
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
}

TEST_F(EnemyManager, ASolidBodyStopsThePlayerAndHurtsNobody) {
  // The dark core stands just right of the player, who walks into it.
  GEnemy* core = onPlayer(80);
  // 40 pixels to the right keeps the bodies in contact on the player's right side while VX 10
  // drives the player toward the core.
  set3DPosition(*core, core->m_info, player().m_fX + 40.0f, player().m_info.m_fBaseY);
  player().m_fVX = 10.0f;
  const float hp = player().m_fHP;
  // No hit is reported and nobody loses life, yet the player's VX is zeroed and WallRight is set,
  // so type 80 acts as a wall.
  EXPECT_FALSE(enemies().checkHitToPlayer(*core, player()));
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  EXPECT_FLOAT_EQ(player().m_fVX, 0.0f);
  EXPECT_TRUE(player().m_trigger.get(QZLTriggerIndex::WallRight));
  EXPECT_TRUE(core->m_bAlive);
}

// In state 56 a contact is the player's blow: the call returns true, the enemy is pushed to VY -5
// and kept alive, and one type-18 shot owned by the player is added at the player's x.
TEST_F(EnemyManager, TheSwingBlowKnocksTheEnemyAwayAndLeavesAShot) {
  GEnemy* enemy = onPlayer(6);
  player().setState(56);
  player().startInvincibility(false);  // its own blows still land while it blinks
  // Taken before the call so that the assertion checks exactly one added shot, whatever shots were
  // already there.
  const std::size_t shots = sd().m_objectManager.m_shotManager.m_lstObjects.size();
  EXPECT_TRUE(enemies().checkHitToPlayer(*enemy, player()));
  EXPECT_FLOAT_EQ(enemy->m_fVY, -5.0f);
  EXPECT_TRUE(enemy->m_bAlive);
  ASSERT_EQ(sd().m_objectManager.m_shotManager.m_lstObjects.size(), shots + 1);
  const GShot& shot = *sd().m_objectManager.m_shotManager.m_lstObjects.back();
  EXPECT_EQ(shot.m_nType, 18);
  EXPECT_EQ(shot.m_nOwnerID, player().m_nID);
  EXPECT_FLOAT_EQ(shot.m_fX, player().m_fX);
}

// Both calls are made in state 58 and both return true; super armor keeps type 6 at VY 0, while
// type 8 still takes the -5 push.
TEST_F(EnemyManager, SuperArmorStandsAgainstBlowsUnlessTheTypeIsBlowable) {
  GEnemy* armored = onPlayer(6);
  enemies().getEnemySetting(6).m_bSuperArmor = true;
  player().setState(58);
  EXPECT_TRUE(enemies().checkHitToPlayer(*armored, player()));
  EXPECT_FLOAT_EQ(armored->m_fVY, 0.0f);
  GEnemy* blowable = onPlayer(8);
  enemies().getEnemySetting(8).m_bSuperArmor = true;
  EXPECT_TRUE(enemies().checkHitToPlayer(*blowable, player()));
  EXPECT_FLOAT_EQ(blowable->m_fVY, -5.0f);
}

// In state 57 the contact fills the held record with object type 1 and the enemy's type and
// variant; the player stays in 57 and the enemy leaves the field.
TEST_F(EnemyManager, TheGrabTakesTheEnemyIntoThePlayersHands) {
  GEnemy* enemy = onPlayer(6);
  enemy->m_nVariant = 1;
  player().setState(57);
  EXPECT_TRUE(enemies().checkHitToPlayer(*enemy, player()));
  EXPECT_EQ(player().m_heldEnemy.m_nObjectType, 1);
  EXPECT_EQ(player().m_heldEnemy.m_nEnemyType, 6);
  EXPECT_EQ(player().m_heldEnemy.m_nVariant, 1);
  EXPECT_EQ(player().m_nState, 57);
  EXPECT_FALSE(enemy->m_bAlive);
}

TEST_F(EnemyManager, AnInvinsibleEnemyCannotBeGrabbed) {
  GEnemy* enemy = onPlayer(6);
  enemies().getEnemySetting(6).m_bInvinsible = true;
  // Preset to -1 so that an unchanged -1 proves nothing was taken.
  player().m_heldEnemy.m_nEnemyType = -1;
  player().setState(57);
  const float hp = player().m_fHP;
  EXPECT_FALSE(enemies().checkHitToPlayer(*enemy, player()));
  EXPECT_EQ(player().m_heldEnemy.m_nEnemyType, -1);
  EXPECT_TRUE(enemy->m_bAlive);
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
}

// Type 55 is the ally in these tests; readyAlly ends its damage counter, because an ally left
// blinking blocks contact, as the shielding test shows.
class EnemyManagerAllies : public EnemyManager {
 protected:
  GEnemy* readyAlly(float x, float y) {
    GEnemy* ally = spawn(55, x, y);
    ally->m_lpDamageCounter->finish();
    return ally;
  }
};

// The touch defeats the enemy, costs the ally 3 of its 15, knocks it to VY -2 x 5 and leaves one
// type-1 effect.
TEST_F(EnemyManagerAllies, AnEnemyThatTouchesAnAllyIsDefeatedAndTheAllyIsHurtAndKnockedAway) {
  GEnemy* ally = readyAlly(100.0f, 150.0f);
  GEnemy* enemy = spawn(6, 100.0f, 150.0f);
  EXPECT_TRUE(enemies().checkHitToEnemy(*enemy));
  EXPECT_FALSE(enemy->m_bAlive);
  EXPECT_FLOAT_EQ(ally->m_fHP, 15.0f - 3.0f);
  EXPECT_FLOAT_EQ(ally->m_fVY, -2.0f * 5.0f);
  EXPECT_EQ(effectsOfType(1), 1);
}

// One type-55 enemy still blinking at x 300, far from the contact, is enough to stop the hit with
// the ready ally; once its counter finishes, the same call hits.
TEST_F(EnemyManagerAllies, AnAllyStillBlinkingShieldsEveryAllyBehindIt) {
  GEnemy* blinking = spawn(55, 300.0f, 150.0f);
  GEnemy* ally = readyAlly(100.0f, 150.0f);
  GEnemy* enemy = spawn(6, 100.0f, 150.0f);
  EXPECT_FALSE(enemies().checkHitToEnemy(*enemy));
  EXPECT_TRUE(enemy->m_bAlive);
  EXPECT_FLOAT_EQ(ally->m_fHP, 15.0f);
  blinking->m_lpDamageCounter->finish();
  EXPECT_TRUE(enemies().checkHitToEnemy(*enemy));
}

TEST_F(EnemyManagerAllies, AnEnemyOfAnAllysOwnTypeOrAnAllyItselfTouchesNothing) {
  GEnemy* ally = readyAlly(100.0f, 150.0f);
  GEnemy* other = readyAlly(100.0f, 150.0f);
  // Checked from the ally's side, nothing is touched; the second ally with m_nSide set to 1
  // touches nothing either.
  EXPECT_FALSE(enemies().checkHitToEnemy(*ally));
  other->m_nSide = 1;
  EXPECT_FALSE(enemies().checkHitToEnemy(*other));
}

// The cage takes no damage and stays; the ally is removed, and a type-76 enemy is queued in
// m_lstPending at the cage's x, not added to m_lstObjects, with one type-9 effect. give(76) comes
// first so that type has a setting.
TEST_F(EnemyManagerAllies, ACageFreesTheAllyInsideItAsAType76) {
  GEnemy* ally = readyAlly(100.0f, 150.0f);
  GEnemy* cage = spawn(75, 100.0f, 150.0f);
  give(76);
  EXPECT_TRUE(enemies().checkHitToEnemy(*cage));
  EXPECT_FALSE(ally->m_bAlive);
  EXPECT_TRUE(cage->m_bAlive);
  EXPECT_FLOAT_EQ(cage->m_fHP, 15.0f);
  ASSERT_EQ(enemies().m_lstPending.size(), 1u);
  EXPECT_EQ(enemies().m_lstPending.front()->m_nType, 76);
  EXPECT_FLOAT_EQ(enemies().m_lstPending.front()->m_fX, cage->m_fX);
  EXPECT_EQ(effectsOfType(9), 1);
}

// The tip records the caught type 55, removes the ally and loses 3 of its own 15.
TEST_F(EnemyManagerAllies, ATongueTipCatchesTheAllyItTouches) {
  GEnemy* ally = readyAlly(100.0f, 150.0f);
  GEnemy* tip = spawn(65, 100.0f, 150.0f);
  EXPECT_TRUE(enemies().checkHitToEnemy(*tip));
  EXPECT_EQ(tip->m_nCaught, 55);
  EXPECT_FALSE(ally->m_bAlive);
  EXPECT_FLOAT_EQ(tip->m_fHP, 15.0f - 3.0f);
}

TEST_F(EnemyManagerAllies, ThePlayersOptionIsDefeatedOnTouchingAnAlly) {
  GEnemy* ally = readyAlly(100.0f, 150.0f);
  give(44);
  // The option lives on the stack outside the manager's list; checkHitToEnemy handles it all the
  // same, and the ally drops from 15 to 12.
  GEnemy option(44);
  placeOnGround(option, option.m_info, 100.0f, 150.0f);
  EXPECT_TRUE(enemies().checkHitToEnemy(option));
  EXPECT_FALSE(option.m_bAlive);
  EXPECT_FLOAT_EQ(ally->m_fHP, 12.0f);
}

// Only the hostile enemy keeps the gate shut; on the update after it is marked dead it is removed,
// leaving the ally, and the gate turns to state 17 with one type-0 effect.
TEST_F(EnemyManager, TheGatesStayShutWhileAHostileEnemyIsLeftAndOpenOnTheFrameTheLastGoes) {
  ASSERT_NE(gate(), nullptr);
  // Both away from the player, which would defeat the enemy on contact.
  GEnemy* enemy = spawn(6, 60.0f, 380.0f);
  spawn(55, 100.0f, 380.0f);
  // The first update, with hostile type 6 present, leaves the gate at state 0.
  enemies().update(true, true);
  EXPECT_EQ(gate()->m_nState, 0);
  // Marked dead directly, so that the removal and the opening both happen in the single update
  // below.
  enemy->m_bAlive = false;
  enemies().update(true, true);
  EXPECT_EQ(enemies().m_lstObjects.size(), 1u);
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->m_nState, 17);
  EXPECT_EQ(effectsOfType(0), 1);
}

// update merges the queued enemy into m_lstObjects and counts it as hostile in the same pass, so
// the gate stays at 0 and the pending list is emptied.
TEST_F(EnemyManager, AnEnemyMadeDuringThePassKeepsTheGatesShut) {
  give(6);
  enemies().addPending(std::unique_ptr<GEnemy>(enemies().create(6, false, 100.0f, 150.0f)));
  enemies().update(true, true);
  EXPECT_EQ(gate()->m_nState, 0);
  EXPECT_EQ(enemies().m_lstObjects.size(), 1u);
  EXPECT_TRUE(enemies().m_lstPending.empty());
}

struct HostileCase {
  const char* name;
  std::int32_t type;
  int state;
  bool keepsShut;
};

class EnemyManagerHostile : public EnemyManager, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(EnemyManagerHostile, OnlyHostileEnemiesKeepTheGatesShut) {
  GEnemy* enemy = spawn(GetParam().type, 100.0f, 150.0f);
  enemy->m_nState = GetParam().state;
  // Gravity is cleared so the enemy hangs where it was placed; update(false, false) still decides
  // the gates from the state set above.
  enemy->m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  enemies().update(false, false);
  EXPECT_EQ(gate()->m_nState == 0, GetParam().keepsShut);
}

// The ally, option and spore types let the gates open, as do the dark core and doppel in state 17;
// the boss keeps them shut even in state 17.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyManagerHostile,
                         ::testing::Values(HostileCase{"Ordinary", 6, 0, true}, HostileCase{"Ally", 40, 0, false},
                                           HostileCase{"Option", 44, 0, false}, HostileCase{"Spore", 63, 0, false},
                                           HostileCase{"Prop", 90, 0, true}, HostileCase{"DarkCoreAwake", 80, 0, true},
                                           HostileCase{"DarkCoreBroken", 80, 17, false},
                                           HostileCase{"DoppelAlive", 81, 1, true},
                                           HostileCase{"DoppelDying", 81, 17, false},
                                           HostileCase{"BossDying", 11, 17, true}),
                         [](const auto& info) { return info.param.name; });

// update(false, false) moves nothing, so the NoFriction walker with VX 2 stays at x 100, but it
// still removes the dead enemy and collects the boss's gauge: HP 12.9 shows as 12 of 15, not
// berserk.
TEST_F(EnemyManager, WithoutMoveNothingMovesButTheDeadGoAndTheGaugesAreCollected) {
  GEnemy* walker = spawn(6, 100.0f, 150.0f);
  walker->m_nFlags |= QZLObjectFlag::NoFriction;
  walker->m_fVX = 2.0f;
  GEnemy* dead = spawn(6, 120.0f, 150.0f);
  dead->m_bAlive = false;
  GEnemy* boss = spawn(11, 200.0f, 150.0f);
  boss->m_fHP = 12.9f;
  enemies().update(false, false);
  EXPECT_FLOAT_EQ(walker->m_fX, 100.0f);
  EXPECT_EQ(enemies().m_lstObjects.size(), 2u);
  ASSERT_EQ(enemies().m_bossGauges.m_vecEntries.size(), 1u);
  EXPECT_EQ(enemies().getBossGaugeEntry(0).m_nLife, 12);
  EXPECT_EQ(enemies().getBossGaugeEntry(0).m_nMaxLife, 15);
  EXPECT_FALSE(enemies().getBossGaugeEntry(0).m_bBerserk);
  // An index past the collected entries yields a max life of 0.
  EXPECT_EQ(enemies().getBossGaugeEntry(5).m_nMaxLife, 0);
}

TEST_F(EnemyManager, DuringAnEventEnemiesFallAndSlideButDoNotTouchOrFinishDying) {
  GEnemy* faller = onPlayer(6);
  // Raised 40 pixels with Ground cleared, so only a fall can increase its y.
  faller->m_fY -= 40.0f;
  faller->m_trigger.set(QZLTriggerIndex::Ground, false);
  GEnemy* boss = spawn(11, 250.0f, 150.0f);
  GEnemy::onDefeated(*boss, nullptr);
  const float hp = player().m_fHP;
  const float y = faller->m_fY;
  // update(true, false): the faller drops onto the player without hurting it, and the defeated
  // boss stays alive with its dying counter at 0.
  for (int i = 0; i < 150; ++i) enemies().update(true, false);
  EXPECT_GT(faller->m_fY, y);
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  EXPECT_TRUE(boss->m_bAlive);
  EXPECT_EQ(boss->m_lpDyingCounter->m_nElapsed, 0);
}

TEST_F(EnemyManager, AGaugeOfALifeBeyondTheWholeNumbersIsHeldAtTheLargestAndDrawn) {
  // A rate of 1.0e30 gives a life of 5.0e30, far beyond int32; the entry is held at the largest
  // int32 and drawing still issues rectangles.
  give(11).m_fHPRate = 1.0e30f;
  enemies().create(11, true, 200.0f, 150.0f);
  enemies().update(false, false);
  EXPECT_EQ(enemies().getBossGaugeEntry(0).m_nLife, std::numeric_limits<std::int32_t>::max());
  enemies().drawBossGauges();
  EXPECT_GT(recorder::countCalls("drawRect"), 0);
}

// With damage stage 1 the gauge is not berserk on difficulty 2 and is on difficulty 3; entries are
// rebuilt on each update, so the change shows on the next one.
TEST_F(EnemyManager, ABossGaugeIsBerserkFromMasterOnOnceTheBossIsHurtHard) {
  GEnemy* boss = spawn(11, 200.0f, 150.0f);
  boss->m_nDamageStage = 1;
  sd().m_game.m_nDifficulty = 2;
  enemies().update(false, false);
  EXPECT_FALSE(enemies().getBossGaugeEntry(0).m_bBerserk);
  sd().m_game.m_nDifficulty = 3;
  enemies().update(false, false);
  EXPECT_TRUE(enemies().getBossGaugeEntry(0).m_bBerserk);
}

struct CullCase {
  const char* name;
  int map;
  std::int32_t type;
  bool culled;
};

class EnemyManagerCull : public EnemyManager, public ::testing::WithParamInterface<CullCase> {};

TEST_P(EnemyManagerCull, AnEnemyOutsideTheViewIsCulledByItsTypeAndTheMap) {
  selectMap(GetParam().map);
  // The view spans x 0 to 200: the enemy at 300 is outside, and the one at 200, on the edge, is
  // kept in every row.
  sd().m_rcView = QZLRect{0.0f, 0.0f, 200.0f, 200.0f};
  GEnemy* enemy = spawn(GetParam().type, 300.0f, 100.0f);
  // Gravity is cleared on both so that no fall during the update moves them.
  enemy->m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  GEnemy* inside = spawn(GetParam().type, 200.0f, 100.0f);
  inside->m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  enemies().update(false, false);
  EXPECT_EQ(enemies().m_lstObjects.size(), GetParam().culled ? 1u : 2u);
  // The front of the list shows which one remained: the inside enemy when the outside one was
  // culled.
  EXPECT_EQ(enemies().m_lstObjects.front().get(), GetParam().culled ? inside : enemy);
}

// On map kSmall the ordinary type is culled, while the boss and type 2 never are; maps 10 and 49
// keep the ordinary type, though map 10 still culls type 1 and map 88 culls type 38.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyManagerCull,
                         ::testing::Values(CullCase{"OrdinaryOnAPlainMap", kSmall, 6, true},
                                           CullCase{"BossOnAPlainMap", kSmall, 11, false},
                                           CullCase{"GeneratorNever", kSmall, 2, false},
                                           CullCase{"OrdinaryOnABossMap", 10, 6, false},
                                           CullCase{"OrdinaryOnAMidBossMap", 49, 6, false},
                                           CullCase{"RollerOnABossMap", 10, 1, true},
                                           CullCase{"ImpOnABossMap", 88, 38, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemyManager, ADropPodAboveTheViewIsNotLostWhileItDropsIn) {
  sd().m_rcView = QZLRect{0.0f, 0.0f, 400.0f, 400.0f};
  // Spawned at y 300, the pod starts a window height above its ground line, so above the view's
  // top; it survives the first update, and once moved to x 500 it is culled on the next.
  GEnemy* pod = spawn(88, 100.0f, 300.0f);
  ASSERT_LT(pod->m_fY, 0.0f);
  pod->m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  enemies().update(false, false);
  EXPECT_EQ(enemies().m_lstObjects.size(), 1u);
  pod->m_fX = 500.0f;
  pod->m_fY = 100.0f;
  enemies().update(false, false);
  EXPECT_TRUE(enemies().m_lstObjects.empty());
}

// A bounce is counted when the sack was airborne with VY >= 0 and leaves the update with VY < 0; a
// landing when Ground turns from false to true. After 300 frames there must be one of each, with
// m_bBounced set and the sack on the ground.
TEST_F(EnemyManager, AnEggSackBouncesOnItsFirstLandingOnly) {
  GEnemy* sack = spawn(33, 100.0f, 150.0f);
  sack->m_fY -= 30.0f;
  sack->m_trigger.set(QZLTriggerIndex::Ground, false);
  int landings = 0;
  int bounces = 0;
  for (int i = 0; i < 300; ++i) {
    const bool before = sack->m_trigger.get(QZLTriggerIndex::Ground);
    const float vy = sack->m_fVY;
    enemies().update(true, false);
    if (!before && vy >= 0.0f && sack->m_fVY < 0.0f) ++bounces;
    if (!before && sack->m_trigger.get(QZLTriggerIndex::Ground)) ++landings;
  }
  EXPECT_TRUE(sack->m_bBounced);
  EXPECT_EQ(bounces, 1);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(sack->m_trigger.get(QZLTriggerIndex::Ground));
}

// onDefeated puts the boss in state 17; the type-7 counts after frames 1 to 4 are 0, 1, 2, 3. On
// frame 100 the boss is removed with one type-8 effect, the stage-clear countdown starts, and the
// gauges are emptied.
TEST_F(EnemyManager, ABossDiesOverAHundredFramesWithFasterAndFasterBursts) {
  GEnemy* boss = spawn(11, 200.0f, 150.0f);
  GEnemy::onDefeated(*boss, nullptr);
  EXPECT_EQ(boss->m_nState, 17);
  std::vector<int> bursts;
  for (int frame = 1; frame <= 4; ++frame) {
    enemies().update(true, true);
    bursts.push_back(effectsOfType(7));
  }
  EXPECT_EQ(bursts, (std::vector<int>{0, 1, 2, 3}));
  for (int frame = 5; frame < 100; ++frame) enemies().update(true, true);
  EXPECT_TRUE(boss->m_bAlive);
  // isFinished is true while no countdown runs; the boss's removal on the next frame starts it.
  EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished());
  enemies().update(true, true);
  EXPECT_FALSE(boss->m_bAlive);
  EXPECT_EQ(effectsOfType(8), 1);
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
  EXPECT_TRUE(enemies().m_bossGauges.m_vecEntries.empty());
}

TEST_F(EnemyManager, TheGatekeepersFollowOneAnotherAndOnlyThePlaneEndsTheStage) {
  // The successors are created by the manager, not by spawn, so their settings are given here
  // first.
  give(78);
  give(79);
  spawn(77, 200.0f, 150.0f);
  std::vector<std::int32_t> types;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(enemies().m_lstObjects.size(), 1u);
    GEnemy& boss = *enemies().m_lstObjects.front();
    types.push_back(boss.m_nType);
    GEnemy::onDefeated(boss, nullptr);
    // 101 frames per round cover the 100-frame death; 77 gives way to 78 and 78 to 79, and only
    // 79's death starts the countdown and leaves the list empty.
    for (int frame = 0; frame < 101; ++frame) enemies().update(true, true);
    if (round < 2) {
      EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished());
    }
  }
  EXPECT_EQ(types, (std::vector<std::int32_t>{77, 78, 79}));
  EXPECT_TRUE(enemies().m_lstObjects.empty());
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
}

TEST_F(EnemyManager, TheSuccessorOfAGatekeeperStandsWhereItDied) {
  give(78);
  GEnemy* ship = spawn(77, 200.0f, 150.0f);
  GEnemy::onDefeated(*ship, nullptr);
  // Thinking without moving plays no death.
  for (int frame = 0; frame < 100; ++frame) enemies().update(false, true);
  EXPECT_TRUE(ship->m_bAlive);
  EXPECT_EQ(ship->m_lpDyingCounter->m_nElapsed, 0);
  for (int frame = 0; frame < 100; ++frame) enemies().update(true, true);
  EXPECT_FALSE(ship->m_bAlive);
  ASSERT_EQ(enemies().m_lstObjects.size(), 2u);
  // The successor, type 78, is appended behind the dead ship at the ship's x; the ship is still in
  // the list here.
  EXPECT_EQ(enemies().m_lstObjects.back()->m_nType, 78);
  EXPECT_FLOAT_EQ(enemies().m_lstObjects.back()->m_fX, ship->m_fX);
}

struct BalloonCase {
  std::int32_t type;
  std::vector<std::string> lines;
};

class EnemyManagerBalloon : public EnemyManager, public ::testing::WithParamInterface<BalloonCase> {};

TEST_P(EnemyManagerBalloon, SomeBossesLeaveATalkBalloonBelowThem) {
  GEnemy* boss = spawn(GetParam().type, 200.0f, 150.0f);
  const float x = boss->m_fX;
  GEnemy::onDefeated(*boss, nullptr);
  // After 100 death frames a type-11 effect stands at the boss's start x and 100 below the boss's
  // y as read after those frames, carrying the row's lines.
  for (int frame = 0; frame < 100; ++frame) enemies().update(true, true);
  const float y = boss->m_fY;
  GEffect* balloon = nullptr;
  for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) {
    if (effect->m_nType == 11) balloon = effect.get();
  }
  ASSERT_NE(balloon, nullptr);
  EXPECT_FLOAT_EQ(balloon->m_fX, x);
  EXPECT_FLOAT_EQ(balloon->m_fY, y + 100.0f);
  ASSERT_NE(balloon->m_lpvecLines, nullptr);
  EXPECT_EQ(*balloon->m_lpvecLines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, EnemyManagerBalloon,
    ::testing::Values(BalloonCase{41, {genemytext::kBalloon41Line1}},
                      BalloonCase{60, {genemytext::kBalloon60Line1, genemytext::kBalloon60Line2,
                                       genemytext::kBalloon60Line3}},
                      BalloonCase{61, {genemytext::kBalloon61Line1, genemytext::kBalloon61Line2}}));

TEST_F(EnemyManager, TheBalloonTextsAreTheShiftJisOfTheBossesWords) {
  // "ばいば～い♪" and "出て来い！" in Shift-JIS.
  EXPECT_EQ(std::string(genemytext::kBalloon41Line1), "\x82\xCE\x82\xA2\x82\xCE\x81\x60\x82\xA2\x81\xF4");
  EXPECT_EQ(std::string(genemytext::kBalloon61Line2), "\x8F\x6F\x82\xC4\x97\x88\x82\xA2\x81\x49");
}

class EnemyManagerStageClear : public EnemyManager {
 protected:
  // The countdown as a boss's death starts it, run to the end.
  void runCountdown(int map) {
    selectMap(map);
    sd().m_objectManager.m_cntStageClear.reset();
    for (int frame = 1; frame < 200; ++frame) enemies().update(false, false);
    ASSERT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
    ASSERT_EQ(sd().m_nNextScene, -1);
    enemies().update(false, false);
  }
};

// Map 10 adds a life (2 to 3), sets stage 1 and goes to the clear scene in result mode, which then
// leads to the game scene with argument 12 and a reveal limit of 5; ally hostility and the
// ally-kill count are reset.
TEST_F(EnemyManagerStageClear, AStageBossLeadsToTheResultWithAnExtraLifeAfter200Frames) {
  sd().m_game.m_nLives = 2;
  sd().m_game.m_bAlliesHostile = true;
  // Advanced by 2 so that an elapsed count of 0 afterwards shows it was reset.
  sd().m_game.m_cntAllyKills.update(2);
  runCountdown(10);
  EXPECT_EQ(sd().m_game.m_nLives, 3);
  EXPECT_EQ(sd().m_game.m_nStage, 1);
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_nNextMap, -1);
  const GClearScene* clear = sd().getClearScene();
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->m_nMode, kClearResult);
  EXPECT_EQ(clear->m_nNextScene, kSceneGame);
  EXPECT_EQ(clear->m_nNextArgument, 12);
  EXPECT_EQ(clear->m_cntReveal.getLimit(), 5);
  EXPECT_FALSE(sd().m_game.m_bAlliesHostile);
  EXPECT_EQ(sd().m_game.m_cntAllyKills.m_nElapsed, 0);
}

struct ClearCase {
  int map;
  int nextMap;
  int stage;
};

class EnemyManagerStageClearByMap : public EnemyManagerStageClear,
                                    public ::testing::WithParamInterface<ClearCase> {};

TEST_P(EnemyManagerStageClearByMap, EachStageBossLeadsToItsNextStage) {
  runCountdown(GetParam().map);
  EXPECT_EQ(sd().m_game.m_nStage, GetParam().stage);
  EXPECT_EQ(sd().getClearScene()->m_nNextArgument, GetParam().nextMap);
}

// Each row is map, next map, stage: 10 leads to 12 at stage 1, 25 to 26 at 2, 56 to 37 at 3 and 88
// to 39 at 4.
INSTANTIATE_TEST_SUITE_P(Maps, EnemyManagerStageClearByMap,
                         ::testing::Values(ClearCase{10, 12, 1}, ClearCase{25, 26, 2}, ClearCase{56, 37, 3},
                                           ClearCase{88, 39, 4}));

// Map 41 skips the clear scene: the game scene follows directly on map 106 with stage 4, and no
// life is added.
TEST_F(EnemyManagerStageClear, TheFifthStagesFirstBossLeadsStraightToTheFinalBoss) {
  sd().m_game.m_nLives = 2;
  runCountdown(41);
  EXPECT_EQ(sd().m_nNextScene, kSceneGame);
  EXPECT_EQ(sd().m_nNextMap, 106);
  EXPECT_EQ(sd().m_game.m_nStage, 4);
  EXPECT_EQ(sd().m_game.m_nLives, 2);
}

// Map 106 sets stage 5 and goes through the clear scene to the event scene, with argument -1 and
// the ending mode, and adds one to the clear count kept for difficulty 4.
TEST_F(EnemyManagerStageClear, TheFinalBossLeadsToTheEndingAndCountsTheClear) {
  sd().m_game.m_nDifficulty = 4;
  const std::int32_t cleared = sd().m_userData.m_nCleared[4];
  runCountdown(106);
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_game.m_nStage, 5);
  EXPECT_EQ(sd().getClearScene()->m_nNextScene, kSceneEvent);
  EXPECT_EQ(sd().getClearScene()->m_nNextArgument, -1);
  EXPECT_EQ(sd().getEventScene()->m_nMode, kEventEnding);
  EXPECT_EQ(sd().m_userData.m_nCleared[4], cleared + 1);
}

// On a map with no boss rule the end of the countdown sets no next scene and adds no life.
TEST_F(EnemyManagerStageClear, OtherMapsDoNothingWhenTheCountdownEnds) {
  const int lives = sd().m_game.m_nLives;
  runCountdown(kSmall);
  EXPECT_EQ(sd().m_nNextScene, -1);
  EXPECT_EQ(sd().m_game.m_nLives, lives);
}

// The boss gauges as drawn: the frame boxes in the colour (250, 250, 200).
class BossGauges : public EnemyManager {
 protected:
  void SetUp() override {
    EnemyManager::SetUp();
    // At rate 2 the life is 10, so one bar holds 10 points.
    enemies().getEnemySetting(11).m_fHPRate = 2.0f;  // a full bar holds 10
    // Finished so each draw shows the entries' full life rather than the fill animation; the fill
    // test restarts the counter by clearing the object manager.
    enemies().m_bossGauges.m_cntFill.finish();
  }
  void draw(const std::vector<GBossGaugeEntry>& entries) {
    // Entries are written directly, bypassing update, and the calls are cleared so that boxes()
    // sees only this draw.
    enemies().m_bossGauges.m_vecEntries = entries;
    recorder::clearCalls();
    enemies().drawBossGauges();
  }
  // x1, y1, x2, y2 of every drawn box of the colour.
  std::vector<std::vector<int>> boxes(int r, int g, int b) {
    std::vector<std::vector<int>> out;
    for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
      // Picks the drawRect calls whose fifth argument is the packed colour; the first four
      // arguments are the corners, truncated to int.
      if (call.args[4] == double(packColor(r, g, b))) {
        out.push_back({int(call.args[0]), int(call.args[1]), int(call.args[2]), int(call.args[3])});
      }
    }
    return out;
  }
  bool berserkShown() {
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.text == "Berserk!") return true;
    }
    return false;
  }
  int w() { return sd().m_setting.m_nWindowWidth; }
  int h() { return sd().m_setting.m_nWindowHeight; }
  int t() { return sd().m_setting.m_nTileSize; }
  // The width of one of two columns, (w - 20) / 2 - 10; the second column starts at half() + 20.
  int half() { return (w() - 20) / 2 - 10; }
};

TEST_F(BossGauges, OneGaugeSpansTheWindowAboveTheBottomRow) {
  draw({{10, 10, false}});
  // A lone gauge's frame runs from x 10 to w - 10, t - 4 tall, with its top at h - (t - 4) - t -
  // 5.
  const int y = h() - (t() - 4) - t() - 5;
  EXPECT_EQ(boxes(250, 250, 200), (std::vector<std::vector<int>>{{10, y, 10 + w() - 20, y + t() - 4}}));
}

TEST_F(BossGauges, TwoGaugesShareOneRowInTwoColumns) {
  draw({{10, 10, false}, {10, 10, false}});
  const int y = h() - (t() - 4) - t() - 5;
  EXPECT_EQ(boxes(250, 250, 200), (std::vector<std::vector<int>>{{10, y, 10 + half(), y + t() - 4},
                                                                  {half() + 20, y, half() + 20 + half(), y + t() - 4}}));
}

TEST_F(BossGauges, ThreeGaugesPutTheLastFullWidthInTheRowAbove) {
  draw({{10, 10, false}, {10, 10, false}, {10, 10, false}});
  // From three gauges on, each is 8 tall and rows are 13 apart; the bottom row starts at h - 13 -
  // t.
  const int row = h() - 13 - t();
  EXPECT_EQ(boxes(250, 250, 200),
            (std::vector<std::vector<int>>{{10, row, 10 + half(), row + 8},
                                           {half() + 20, row, half() + 20 + half(), row + 8},
                                           {10, row - 13, 10 + w() - 20, row - 13 + 8}}));
}

TEST_F(BossGauges, FourGaugesMakeTwoRowsOfTwo) {
  draw({{10, 10, false}, {10, 10, false}, {10, 10, false}, {10, 10, false}});
  const int row = h() - 13 - t();
  EXPECT_EQ(boxes(250, 250, 200), (std::vector<std::vector<int>>{{10, row, 10 + half(), row + 8},
                                                                  {half() + 20, row, half() + 20 + half(), row + 8},
                                                                  {10, row - 13, 10 + half(), row - 13 + 8},
                                                                  {half() + 20, row - 13, half() + 20 + half(),
                                                                   row - 13 + 8}}));
}

// Entry {25, 30} is 2.5 bars of 10: a black inset, the second colour over the whole inset and the
// third over half of it, (width - 4) / 2 from x + 2.
TEST_F(BossGauges, TwoAndAHalfBarsShowTheSecondColourFullAndTheThirdOverHalf) {
  draw({{25, 30, false}});
  const int x = 10;
  const int y = h() - (t() - 4) - t() - 5;
  const int width = w() - 20;
  const int height = t() - 4;
  const std::vector<int> inset = {x + 2, y + 2, x + width - 2, y + height - 2};
  EXPECT_EQ(boxes(0, 0, 0), (std::vector<std::vector<int>>{inset}));
  EXPECT_EQ(boxes(255, 255, 0), (std::vector<std::vector<int>>{inset}));
  EXPECT_EQ(boxes(0, 255, 0), (std::vector<std::vector<int>>{{x + 2, y + 2, x + 2 + (width - 4) / 2, y + height - 2}}));
}

// A max life of 5 is half a bar, so the frame is 5 x width / 10 + 4 wide, while the red fill is 3
// / 10 of the full inner width, width - 4.
TEST_F(BossGauges, ABossOfLessThanOneBarHasAShorterFrame) {
  draw({{3, 5, false}});
  const int width = w() - 20;
  ASSERT_EQ(boxes(250, 250, 200).size(), 1u);
  EXPECT_EQ(boxes(250, 250, 200)[0][2] - 10, 5 * width / 10 + 4);
  // The rest is measured on the full width.
  ASSERT_EQ(boxes(255, 0, 0).size(), 1u);
  EXPECT_EQ(boxes(255, 0, 0)[0][2] - 12, static_cast<int>(3.0 / 10.0 * (width - 4)));
}

TEST_F(BossGauges, MoreThanEightBarsStartTheColoursOver) {
  // Life 95 is 9.5 bars; past eight layers the colours start over, one box of each colour drawn.
  draw({{95, 100, false}});
  // Layer 9: the whole box in the first colour again, the rest in the second.
  EXPECT_EQ(boxes(255, 0, 0).size(), 1u);
  EXPECT_EQ(boxes(255, 255, 0).size(), 1u);
}

TEST_F(BossGauges, ATinyBarLifeCountsAsOnePoint) {
  // At rate 0.1 a bar would hold 0.5 points; it counts as 1, so a life of 3 fills three layers.
  enemies().getEnemySetting(11).m_fHPRate = 0.1f;
  draw({{3, 3, false}});
  EXPECT_EQ(boxes(250, 250, 200).size(), 1u);
  EXPECT_EQ(boxes(0, 255, 0).size(), 1u);  // layer 3 -> the third colour over the box
}

TEST_F(BossGauges, GaugesFillOverFiftyFramesAfterAMapIsSetUp) {
  // Clearing the object manager restarts the fill, which takes 50 frames; a life of 20 reaches one
  // bar (10) at frame index 25, when the second layer first shows.
  sd().m_objectManager.clear();
  std::vector<int> yellow;
  for (int frame = 0; frame < 60; ++frame) {
    draw({{20, 20, false}});
    yellow.push_back(static_cast<int>(boxes(255, 255, 0).size()));
  }
  // Half full (10 points, one bar) after 25 frames; the second bar shows
  // its rest from then on.
  EXPECT_EQ(yellow[24], 0);
  EXPECT_EQ(yellow[25], 1);
  EXPECT_TRUE(enemies().m_bossGauges.m_cntFill.isFinished());
  // Paused, the two draws after the clear leave the fill counter at 0, so it does not advance
  // during a pause.
  sd().m_game.m_bPause = true;
  sd().m_objectManager.clear();
  draw({{20, 20, false}});
  draw({{20, 20, false}});
  EXPECT_EQ(enemies().m_bossGauges.m_cntFill.m_nElapsed, 0);
}

TEST_F(BossGauges, BerserkBlinksFourFramesOnAndFourOff) {
  // Reset so the on and off pattern starts at frame 0: four frames shown, four hidden.
  g_cntBossGaugeBlink.reset();
  std::vector<bool> shown;
  for (int frame = 0; frame < 12; ++frame) {
    draw({{10, 10, true}});
    shown.push_back(berserkShown());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false, false, false, true, true, true, true}));
  const std::vector<recorder::Call> texts = recorder::callsNamed("drawText");
  // draw clears the calls each time, so only the last frame's text is left, drawn at x 12 and 2
  // below the gauge's top.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].args[0], 12);
  EXPECT_EQ(texts[0].args[1], h() - (t() - 4) - t() - 5 + 2);
  // While frozen, a draw leaves the blink counter where it was.
  sd().m_game.m_bFreeze = true;
  const int elapsed = g_cntBossGaugeBlink.m_nElapsed;
  draw({{10, 10, true}});
  EXPECT_EQ(g_cntBossGaugeBlink.m_nElapsed, elapsed);
}

}  // namespace
