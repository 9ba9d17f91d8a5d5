// The hit checks of the shots: who a shot may hit, the floor rectangles and
// the margin, the player's poses, reflections, arms and their guards, gates
// and props, and cancellers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GNeutral.h"
#include "GSMHitCheck.h"
#include "HitTestWorld.h"
#include "TestWorld.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::HitWorld;

// Fixture for the shot hit tests. Its helpers create neutrals, line a moving shot up against one,
// and rebuild a parent enemy's arm groups, so each test decides exactly which arms exist.
class ShotHitCheck : public HitWorld {
 protected:
  // Life of a fresh test enemy: HPRate 3 x 5.
  static constexpr float kFull = 15.0f;

  // A helper that returns a reference cannot use gtest's fatal ASSERT macros, because those only
  // work in void functions, so a null creation is recorded with EXPECT_NE instead.
  GNeutral& neutral(int type, float x, float y) {
    GNeutral* object = sd().m_objectManager.m_neutralManager.create(type, x, y);
    EXPECT_NE(object, nullptr);
    return *object;
  }
  // A shot just left of the neutral, 10 pixels in front of its ground line,
  // moving right into it.
  GShot& shotInto(const GNeutral& target, int type, std::uint32_t flags) {
    // The target's standing hit rectangle supplies its left edge. The shot is therefore placed
    // against the footprint the hit check measures, not against the target's own x.
    const QZLRect standing = getStandingHitRect(target, target.m_info);
    GShot& shot = make(type, standing.x - 6.0f, target.m_fY, player().m_nID);
    // The tests that expect a hit show that this 10-pixel offset still lies inside the margin of
    // the neutral check, so the floor depth never decides a neutral case.
    shot.m_info.m_fBaseY = target.m_info.m_fBaseY - 10.0f;
    // The flags are assigned, not or-ed. The shot carries exactly the given set, so passing
    // HitToEnemy alone leaves out HitToNeutral, as the NoHitToNeutralNoHit case relies on.
    shot.m_nFlags = flags;
    shot.m_fVX = 8.0f;
    return shot;
  }
  void addArm(GEnemy& parent, std::size_t group, GEnemy* arm) {
    // A fatal assertion in a helper returns only from the helper. The group index must name an arm
    // manager the parent already has, or the arm is not added.
    ASSERT_LT(group, parent.m_lpvecArmManagers.size());
    parent.m_lpvecArmManagers[group]->m_vecArms.push_back(arm);
  }
  // The arms the set-up gave the boss deleted, its groups kept: the test
  // places the arms it needs.
  void removeArms(GEnemy& parent) {
    // The groups hold raw pointers, and this helper deletes each one before clearing the group, so
    // no freed arm stays listed. The group objects themselves remain, so addArm's index check
    // still holds for group 0.
    for (auto& group : parent.m_lpvecArmManagers) {
      for (GEnemy* arm : group->m_vecArms) delete arm;
      group->m_vecArms.clear();
    }
  }
};

// --- Sides ----------------------------------------------------------------

struct SideCase {
  // Used by gtest as the suffix of the generated test name.
  const char* name;
  // Written into the enemy's m_nSide after spawning.
  int side;
  // True picks a player shot; false picks an enemy shot of type 5 from parent type 7.
  bool playerShot;
  // Whether the shot should hit: it decides the expected HP and whether the shot survives.
  bool hurt;
};

class ShotSides : public ShotHitCheck, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ShotSides, PlayerShotsHitEverySideAndEnemyShotsOnlyAllies) {
  const SideCase& c = GetParam();
  GEnemy& enemy = spawn(6);
  enemy.m_nSide = c.side;
  // enemyShotAt takes the shot type and then the parent type; the later hit-record test confirms
  // this by reading 5 and 7 back from the player.
  GShot& shot = c.playerShot ? playerShotAt(enemy) : enemyShotAt(enemy, enemy.m_info, 5, 7);
  EXPECT_EQ(hitCheckEnemies(shot), c.hurt);
  // Both shot kinds deal the default 2, so a hurt enemy drops from 15 to 13.
  EXPECT_FLOAT_EQ(enemy.m_fHP, c.hurt ? kFull - 2.0f : kFull);
  // Both shot types end at their first hit.
  EXPECT_EQ(shot.m_bAlive, !c.hurt);
}

// Player shots hurt sides 0 to 3 alike, while enemy shots hurt only side 0. Each name must be
// unique and hold only letters, digits or underscores, because gtest uses it in the test name.
INSTANTIATE_TEST_SUITE_P(Matrix, ShotSides,
                         ::testing::Values(SideCase{"PlayerShotAlly", 0, true, true},
                                           SideCase{"PlayerShotEnemy", 1, true, true},
                                           SideCase{"PlayerShotBoss", 2, true, true},
                                           SideCase{"PlayerShotPart", 3, true, true},
                                           SideCase{"EnemyShotAlly", 0, false, true},
                                           SideCase{"EnemyShotEnemy", 1, false, false},
                                           SideCase{"EnemyShotBoss", 2, false, false},
                                           SideCase{"EnemyShotPart", 3, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, OnlyEnemySideShotsHitThePlayer) {
  const float hp = player().m_fHP;
  // A shot on the player's own side aimed at the player: it must miss, cost nothing and stay
  // alive.
  GShot& own = shotAt(player(), player().m_info, 0, player().m_nID, kPlayerSide);
  EXPECT_FALSE(hitCheckPlayer(own));
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  EXPECT_TRUE(own.m_bAlive);
  // The same position with an enemy shot does hit, costing the default 2, which shows that only
  // the side changed the outcome.
  GShot& hostile = enemyShotAt(player(), player().m_info, 5, 7);
  EXPECT_TRUE(hitCheckPlayer(hostile));
  EXPECT_FLOAT_EQ(player().m_fHP, hp - 2.0f);
}

struct SkipCase {
  const char* name;
  // Captureless lambdas convert to plain function pointers, which lets each case carry its own
  // set-up step inside the aggregate table.
  void (*arrange)(GEnemy& enemy, GShot& shot);
  bool skipped;
};

class ShotSkips : public ShotHitCheck, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(ShotSkips, PairsThatAreNeverTested) {
  GEnemy& enemy = spawn(6);
  GShot& shot = playerShotAt(enemy);
  // Each case changes the default pair of a type-6 enemy and a player shot aimed at it in exactly
  // one respect.
  GetParam().arrange(enemy, shot);
  // isSkipEnemy answering true means the pair is passed over before any rectangle test.
  EXPECT_EQ(isSkipEnemy(enemy, shot), GetParam().skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ShotSkips,
    ::testing::Values(
        SkipCase{"OpenPair", [](GEnemy&, GShot&) {}, false},
        SkipCase{"DeadEnemy", [](GEnemy& e, GShot&) { e.m_bAlive = false; }, true},
        SkipCase{"EnemyWithoutHitToShot",
                 [](GEnemy& e, GShot&) { e.m_nFlags &= ~std::uint32_t{QZLObjectFlag::HitToShot}; }, true},
        SkipCase{"EnemyInADeadState", [](GEnemy& e, GShot&) { e.m_nState = 104; }, true},
        SkipCase{"ItsOwnShot", [](GEnemy& e, GShot& s) { s.m_nOwnerID = e.m_nID; }, true},
        SkipCase{"ShotOfAnEnemyOfItsType",
                 [](GEnemy& e, GShot& s) {
                   // Both fields are needed. The next case sets only the parent type, leaving the
                   // parent object type as the player's, and that pair is not skipped.
                   s.m_nParentObjectType = QZLObjectType::ENEMY;
                   s.m_nParentType = e.m_nType;
                 },
                 true},
        SkipCase{"PlayerShotWithTheSameParentType", [](GEnemy& e, GShot& s) { s.m_nParentType = e.m_nType; }, false},
        SkipCase{"OutOfReach", [](GEnemy& e, GShot& s) { s.m_fX = e.m_fX + 1.5f * (15.0f + 8.0f) + 1.0f; }, true},
        SkipCase{"JustInReach", [](GEnemy& e, GShot& s) { s.m_fX = e.m_fX + 1.5f * (15.0f + 8.0f); }, false},
        SkipCase{"ShotAlreadyEnded", [](GEnemy&, GShot& s) { s.m_bAlive = false; }, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, TheDoppelStaysOpenToShotsWhileItDies) {
  GEnemy& doppel = spawn(81);
  // Unlike the skip table's state-104 case, this state does not close the type-81 enemy to shots.
  doppel.m_nState = 17;
  EXPECT_FALSE(isSkipEnemy(doppel, playerShotAt(doppel)));
}

TEST_F(ShotHitCheck, AShotOfATypeThirtySixNeverHurtsAnotherEvenAfterReflections) {
  GEnemy& other = spawn(36);
  // Sent back by the hovering boss and again by the player: on the
  // player's side now, still the type-36 enemy's shot.
  GShot& shot = enemyShotAt(other, other.m_info, 36, 36);
  // The shot is redirected twice, so it ends on the player's side while keeping its type-36
  // parent. This is the case the test guards.
  redirectShot(shot, true, 0.0f);
  redirectShot(shot, false, 0.0f);
  // Against the type-36 enemy it neither reports a hit nor costs any HP.
  EXPECT_FALSE(hitCheckEnemies(shot));
  EXPECT_FLOAT_EQ(other.m_fHP, kFull);
  // The type-6 enemy stands far enough away that only it overlaps once the shot is moved onto it.
  // Its being hurt shows the shot is still live and able to hit.
  GEnemy& stranger = spawn(6, 260.0f, 200.0f);
  shot.m_fX = stranger.m_fX;
  shot.m_fY = stranger.m_fY;
  shot.m_info.m_fBaseY = stranger.m_info.m_fBaseY;
  EXPECT_TRUE(hitCheckEnemies(shot));
  EXPECT_LT(stranger.m_fHP, kFull);
}

// --- The player ----------------------------------------------------------------

TEST_F(ShotHitCheck, AnEnemyShotHurtsThePlayerAndFillsItsHitRecord) {
  const float hp = player().m_fHP;
  // The last argument sets the damage to 3 instead of the default 2.
  GShot& shot = enemyShotAt(player(), player().m_info, 5, 7, 3.0f);
  // The variant is copied from the shot's parent into the hit record as the attacker variant.
  shot.m_nParentVariant = 2;
  EXPECT_TRUE(hitCheckPlayer(shot));
  EXPECT_FLOAT_EQ(player().m_fHP, hp - 3.0f);
  EXPECT_EQ(player().m_nState, 3);
  EXPECT_EQ(player().m_hitInfo.m_nAttackerType, 7);
  EXPECT_EQ(player().m_hitInfo.m_nAttackerVariant, 2);
  EXPECT_EQ(player().m_hitInfo.m_nShotType, 5);
  // The hit record's attacker serial is expected to be -1 after an enemy shot.
  EXPECT_EQ(player().m_hitInfo.m_nAttackerSerial, -1);
  EXPECT_TRUE(player().isDamageCounterRunning());
  EXPECT_FALSE(shot.m_bAlive);
  // Exactly one effect of type 1 is expected, the same spark the parry test counts.
  EXPECT_EQ(effectsOfType(1), 1);
}

TEST_F(ShotHitCheck, NoSecondHitWhileThePlayerBlinks) {
  EXPECT_TRUE(hitCheckPlayer(enemyShotAt(player(), player().m_info, 5, 7)));
  const float hp = player().m_fHP;
  // Resetting only the state shows that the running damage counter alone blocks the second hit.
  player().m_nState = 0;
  GShot& second = enemyShotAt(player(), player().m_info, 6, 8);
  EXPECT_FALSE(hitCheckPlayer(second));
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  EXPECT_TRUE(second.m_bAlive);
  // The record still names the first shot's type 5, so a blocked shot writes nothing.
  EXPECT_EQ(player().m_hitInfo.m_nShotType, 5);
  // Once the blinking is over the next shot hits.
  player().m_lpDamageCounter->finish();
  EXPECT_TRUE(hitCheckPlayer(second));
  EXPECT_EQ(player().m_hitInfo.m_nShotType, 6);
}

TEST_F(ShotHitCheck, NoShotHitsThePlayerWhenHitsAreOffOrItIsDownOrBlown) {
  const float hp = player().m_fHP;
  GShot& shot = enemyShotAt(player(), player().m_info, 5, 7);
  // The game-wide no-hit switch blocks the hit before any pose or rectangle test.
  sd().m_game.m_bNoHit = true;
  EXPECT_FALSE(hitCheckPlayer(shot));
  sd().m_game.m_bNoHit = false;
  // Each listed state on its own blocks the hit; the state is put back to 0 before the dead-player
  // check.
  for (const int state : {17, 104, 6, 31, 111}) {
    player().m_nState = state;
    EXPECT_FALSE(hitCheckPlayer(shot)) << state;
  }
  player().m_nState = 0;
  player().m_bAlive = false;
  EXPECT_FALSE(hitCheckPlayer(shot));
  // None of the three blocked paths costs HP or ends the shot.
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  EXPECT_TRUE(shot.m_bAlive);
}

struct MarginCase {
  const char* name;
  // 0 for the player, 1 for an enemy, and -1 for a shot whose parent is gone, as the case names
  // use them.
  int parentObjectType;
  int type;
  // Copied into m_nHitRectMode; the table shows only that mode 2 never hits.
  int mode;
  // Positive values put the shot below the player and negative values above it.
  float depth;  // the shot's ground line below the player's
  bool hit;
};

class ShotMargins : public ShotHitCheck, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(ShotMargins, TheFootprintsMeetWithinBothMargins) {
  const MarginCase& c = GetParam();
  GShot& shot = enemyShotAt(player(), player().m_info, c.type, 7);
  shot.m_nParentObjectType = c.parentObjectType;
  shot.m_nHitRectMode = c.mode;
  // The offset moves only the ground line, so x and y still overlap and the floor margin alone
  // decides. With the narrow margins, 5 + 5 accepts depths up to 10 and refuses 11; the player's
  // blasts allow 5 + 20 = 25 and refuse 26.
  shot.m_info.m_fBaseY += c.depth;
  EXPECT_EQ(hitCheckPlayer(shot), c.hit);
}

// The player's footprint reaches 5 each way, the shot's 20 for the player's
// own blasts and 5 for everything else.
INSTANTIATE_TEST_SUITE_P(
    Depths, ShotMargins,
    ::testing::Values(MarginCase{"NarrowWithin", 1, 5, 0, 10.0f, true},
                      MarginCase{"NarrowBeyond", 1, 5, 0, 11.0f, false},
                      MarginCase{"NarrowWithinAbove", 1, 5, 0, -10.0f, true},
                      MarginCase{"NarrowBeyondAbove", 1, 5, 0, -11.0f, false},
                      MarginCase{"PlayersBlastWithin", 0, 4, 0, 25.0f, true},
                      MarginCase{"PlayersBlastBeyond", 0, 4, 0, 26.0f, false},
                      MarginCase{"PlayersBigBlastWithin", 0, 18, 0, -25.0f, true},
                      MarginCase{"PlayersRainBlastWithin", 0, 19, 0, 25.0f, true},
                      MarginCase{"EnemysBlastIsNarrow", 1, 4, 0, 25.0f, false},
                      MarginCase{"LeftBlastWithoutParentIsNarrow", -1, 4, 0, 25.0f, false},
                      MarginCase{"LeftBlastWithoutParentWithin", -1, 4, 0, 10.0f, true},
                      MarginCase{"PlayersPelletIsNarrow", 0, 5, 0, 25.0f, false},
                      MarginCase{"OtherModeNeverHits", 1, 5, 2, 0.0f, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, HitMarginIsWideOnlyForThePlayersOwnBlasts) {
  struct Row {
    int parentObjectType;
    int type;
    float margin;
  };
  // Only parent object type 0 with shot types 4, 18 or 19 gives 20. Type 4 from an enemy, type 18
  // without a parent, type 19 under parent 2, and other player types all give 5.
  const Row rows[] = {{0, 4, 20.0f}, {0, 18, 20.0f}, {0, 19, 20.0f}, {1, 4, 5.0f},
                      {-1, 18, 5.0f}, {0, 3, 5.0f},  {0, 0, 5.0f},   {2, 19, 5.0f}};
  for (const Row& row : rows) {
    // Every row makes a fresh shot, and getHitMargin is static, so the rows do not affect each
    // other.
    GShot& shot = make(row.type);
    shot.m_nParentObjectType = row.parentObjectType;
    EXPECT_FLOAT_EQ(GShotManager::getHitMargin(shot), row.margin) << row.parentObjectType << " " << row.type;
  }
}

TEST_F(ShotHitCheck, FallingShotsHitThePlayerOnlyOnTheGround) {
  for (const int type : {28, 52, 56}) {
    // Ending the counter and clearing the state undo the previous type's hit, so every type in the
    // loop starts from an open player.
    player().m_lpDamageCounter->finish();
    player().m_nState = 0;
    GShot& shot = enemyShotAt(player(), player().m_info, type, 7);
    // With the Ground trigger off, the shot in the player's rectangle still misses. Setting it
    // lets the same shot hit.
    shot.m_trigger.set(QZLTriggerIndex::Ground, false);
    EXPECT_FALSE(hitCheckPlayer(shot)) << type;
    shot.m_trigger.set(QZLTriggerIndex::Ground, true);
    EXPECT_TRUE(hitCheckPlayer(shot)) << type;
  }
}

TEST_F(ShotHitCheck, HeavyShotsBlowThePlayerAwayAndOthersDoNot) {
  GShot& pellet = enemyShotAt(player(), player().m_info, 5, 7);
  // The vertical speed is cleared first, so a pellet hit that leaves it at 0 shows that no
  // knock-back happened.
  player().m_fVY = 0.0f;
  hitCheckPlayer(pellet);
  EXPECT_FLOAT_EQ(player().m_fVY, 0.0f);
  player().m_lpDamageCounter->finish();
  player().m_nState = 0;
  GShot& missile = enemyShotAt(player(), player().m_info, 3, 7);
  // Moving the missile 4 to the left points the direction from shot to player rightward, so the
  // push comes out as a positive x speed.
  missile.m_fX -= 4.0f;
  hitCheckPlayer(missile);
  EXPECT_FLOAT_EQ(player().m_fVY, -5.0f);
  // Straight away from the shot, at 4 (the library's fast length).
  EXPECT_NEAR(player().m_fVX, 4.0f, 0.01f);
  // Along with the cleared Ground trigger, the zeroed ground-plane speed shows the player leaves
  // the floor and moves only by the blow.
  EXPECT_FLOAT_EQ(player().m_info.m_fBaseVY, 0.0f);
  EXPECT_FALSE(player().m_trigger.get(QZLTriggerIndex::Ground));
}

TEST_F(ShotHitCheck, TheSwingSendsTheShotOffInTheAimWithTenfoldDamage) {
  player().setState(56);
  player().m_nAim = 4;
  // The expected angle depends on this pose and aim, so the test stops here if they do not give
  // sequence key 49.
  ASSERT_EQ(player().getSequenceKey(), 49);
  const float hp = player().m_fHP;
  // A hit in this pose costs nothing; the player's HP is compared unchanged below.
  GShot& shot = enemyShotAt(player(), player().m_info, 5, 7, 3.0f);
  shot.m_fVX = 3.0f;
  shot.m_info.m_fBaseVY = 4.0f;
  shot.m_fVY = -1.5f;
  EXPECT_TRUE(hitCheckPlayer(shot));
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  // Aim 4 points up the floor: (4 + 2) x 45 = 270 degrees, at the old speed.
  QZLVector2 unit;
  unitVector(270.0f, unit);
  // The old ground-plane velocity (3, 4) has length 5. Only that pair is turned to 270 degrees,
  // while m_fVY keeps its -1.5.
  const float speed = vectorLength(QZLVector2{3.0f, 4.0f});
  EXPECT_FLOAT_EQ(shot.m_fVX, unit.x * speed);
  EXPECT_FLOAT_EQ(shot.m_info.m_fBaseVY, unit.y * speed);
  EXPECT_FLOAT_EQ(shot.m_fVY, -1.5f);
  // The 3 damage from the shot's creation becomes 30 once it is sent back.
  EXPECT_FLOAT_EQ(shot.m_fDamage, 30.0f);
  EXPECT_TRUE(shot.m_nFlags & QZLObjectFlag::HitToEnemy);
  EXPECT_FALSE(shot.m_nFlags & QZLObjectFlag::HitToPlayer);
  // Sent back, it flies on.
  EXPECT_TRUE(shot.m_bAlive);
  // The swing still writes the shot type into the player's hit record.
  EXPECT_EQ(player().m_hitInfo.m_nShotType, 5);
}

TEST_F(ShotHitCheck, GrabAndBlowPosesGuardAndOnlyShotsThatSurviveHitsFlyOn) {
  // Both poses are checked with the same pair of shots, and each pose is set fresh for its turn.
  for (const int state : {57, 58}) {
    player().setState(state);
    const float hp = player().m_fHP;
    GShot& pellet = enemyShotAt(player(), player().m_info, 5, 7);
    EXPECT_TRUE(hitCheckPlayer(pellet)) << state;
    EXPECT_FALSE(pellet.m_bAlive) << state;
    // Type 35 is a shot that survives hits: the guard counts the hit but lets it fly on, while the
    // pellet ends.
    GShot& orb = enemyShotAt(player(), player().m_info, 35, 7);
    EXPECT_TRUE(hitCheckPlayer(orb)) << state;
    EXPECT_TRUE(orb.m_bAlive) << state;
    EXPECT_FLOAT_EQ(player().m_fHP, hp) << state;
    // A guarded hit starts no damage counter, so nothing blocks the next shot.
    EXPECT_FALSE(player().isDamageCounterRunning());
  }
}

// --- Enemies --------------------------------------------------------------------

TEST_F(ShotHitCheck, APlayerShotDamagesKnocksBackAndEnds) {
  GEnemy& enemy = spawn(6);
  GShot& shot = playerShotAt(enemy, 0, 4.0f);
  // Three pixels to the left of the enemy, the shot pushes it right: HP 15 - 4 = 11, x speed near
  // 5, y speed -1.
  shot.m_fX -= 3.0f;
  // applyShotHit answers whether the shot ended. Here it is true, and the orb test below gets
  // false with its shot still alive.
  EXPECT_TRUE(applyShotHit(shot, enemy));
  EXPECT_FLOAT_EQ(enemy.m_fHP, kFull - 4.0f);
  EXPECT_NEAR(enemy.m_fVX, 5.0f, 0.01f);
  EXPECT_FLOAT_EQ(enemy.m_fVY, -1.0f);
  EXPECT_FALSE(shot.m_bAlive);
  EXPECT_EQ(effectsOfType(1), 1);
}

TEST_F(ShotHitCheck, AShotThatSurvivesHitsDamagesAndFliesOn) {
  GEnemy& enemy = spawn(6);
  GShot& orb = playerShotAt(enemy, 2, 4.0f);
  EXPECT_FALSE(applyShotHit(orb, enemy));
  EXPECT_FLOAT_EQ(enemy.m_fHP, kFull - 4.0f);
  EXPECT_TRUE(orb.m_bAlive);
}

struct BlowCase {
  const char* name;
  int enemyType;
  bool superArmor;
  bool gravity;
  int shotType;
  // A sentinel: m_fVY is preset to 99, so an unchanged 99 means no knock-back was applied.
  float vy;  // -1 x the upward speed, or 99 for no knock-back
};

class ShotKnockBack : public ShotHitCheck, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(ShotKnockBack, ByArmorWeightAndGravity) {
  const BlowCase& c = GetParam();
  // The armor is set on the type's data before creation, so the enemy starts with it.
  give(c.enemyType).m_bSuperArmor = c.superArmor;
  GEnemy& enemy = *enemies().create(c.enemyType, true, 100.0f, 200.0f);
  if (!c.gravity) enemy.m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  enemy.m_fVY = 99.0f;
  // Damage 0.5 keeps the enemy alive, so only the knock-back differs between the cases.
  GShot& shot = playerShotAt(enemy, c.shotType, 0.5f);
  applyShotHit(shot, enemy);
  EXPECT_FLOAT_EQ(enemy.m_fVY, c.vy);
}

// A light shot lifts at 1 and a heavy one at 5. Without gravity the lift is 0. Armor holds both,
// except type 1's armor, which yields to shot type 32.
INSTANTIATE_TEST_SUITE_P(Rules, ShotKnockBack,
                         ::testing::Values(BlowCase{"LightShot", 6, false, true, 0, -1.0f},
                                           BlowCase{"HeavyShot", 6, false, true, 3, -5.0f},
                                           BlowCase{"NoGravity", 6, false, false, 3, 0.0f},
                                           BlowCase{"ArmorStopsLightShot", 6, true, true, 0, 99.0f},
                                           BlowCase{"ArmorStopsHeavyShotUnlessBlowable", 6, true, true, 3, 99.0f},
                                           BlowCase{"BlowableArmorYieldsToHeavyShot", 1, true, true, 32, -5.0f},
                                           BlowCase{"BlowableArmorHoldsLightShot", 1, true, true, 0, 99.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, TheHoveringBossSendsAPlayersShotBackAtThePlayerWhoIsHurtByIt) {
  GEnemy& boss = spawn(61, 100.0f, 256.0f);
  // Without arms, the shot meets only the boss's body and its parry rule.
  removeArms(boss);
  boss.m_nAttackType = 3;
  // With no target set, the returned shot is aimed at the player.
  boss.m_lpTarget = nullptr;
  GShot& shot = playerShotAt(boss, 0, 4.0f);
  shot.m_fVX = -6.0f;
  // A parry counts as a hit: it sparks.
  EXPECT_TRUE(hitCheckEnemies(shot));
  EXPECT_EQ(effectsOfType(1), 1);
  // A parry counts as a hit and sparks, but costs the boss nothing and keeps the shot alive.
  EXPECT_FLOAT_EQ(boss.m_fHP, kFull);
  EXPECT_TRUE(shot.m_bAlive);
  EXPECT_TRUE(shot.m_nFlags & QZLObjectFlag::HitToPlayer);
  EXPECT_FALSE(shot.m_nFlags & QZLObjectFlag::HitToEnemy);
  // The side flags flip toward the player while the damage of 4 is kept.
  EXPECT_FLOAT_EQ(shot.m_fDamage, 4.0f);
  // Toward the player (none set as the target), at the old speed.
  QZLVector2 unit;
  // The new direction runs from the boss to the player at the old speed of 6.
  unitVector(angleOf(QZLVector2{player().m_fX - boss.m_fX, player().m_fY - boss.m_fY}), unit);
  EXPECT_FLOAT_EQ(shot.m_fVX, unit.x * vectorLength(QZLVector2{-6.0f, 0.0f}));
  EXPECT_GT(shot.m_fVX, 0.0f);
  // On arriving it hurts the player.
  shot.m_fX = player().m_fX;
  shot.m_fY = player().m_fY;
  shot.m_info.m_fBaseY = player().m_info.m_fBaseY;
  const float hp = player().m_fHP;
  EXPECT_TRUE(hitCheckPlayer(shot));
  // Back at the player, the reflected shot hurts for its kept 4.
  EXPECT_FLOAT_EQ(player().m_fHP, hp - 4.0f);
}

TEST_F(ShotHitCheck, TheHoveringBossIsHurtOutsideItsParryingItem) {
  GEnemy& boss = spawn(61, 100.0f, 256.0f);
  removeArms(boss);
  // In attack type 2 there is no parry, and the body takes the default 2.
  boss.m_nAttackType = 2;
  GShot& shot = playerShotAt(boss);
  EXPECT_TRUE(hitCheckEnemies(shot));
  EXPECT_FLOAT_EQ(boss.m_fHP, kFull - 2.0f);
}

// --- Arms -----------------------------------------------------------------------

TEST_F(ShotHitCheck, AShotEndedByAnArmGoesNoFurther) {
  GEnemy& parent = spawn(56);
  // Both arms sit exactly on the parent, so the shot overlaps the two arms and the body at once.
  GEnemy* first = makeArm(6, parent.m_fX, parent.m_fY);
  GEnemy* second = makeArm(6, parent.m_fX, parent.m_fY);
  addArm(parent, 0, first);
  addArm(parent, 0, second);
  GShot& shot = playerShotAt(parent);
  // The pellet ends at the first arm of group 0: the second arm and the body stay at 15, and one
  // spark is made.
  EXPECT_TRUE(hitCheckEnemies(shot));
  EXPECT_FLOAT_EQ(first->m_fHP, kFull - 2.0f);
  EXPECT_FLOAT_EQ(second->m_fHP, kFull);
  EXPECT_FLOAT_EQ(parent.m_fHP, kFull);
  EXPECT_EQ(effectsOfType(1), 1);
}

TEST_F(ShotHitCheck, AShotThatSurvivesHitsMeetsEveryArmAndTheBody) {
  GEnemy& parent = spawn(56);
  GEnemy* first = makeArm(6, parent.m_fX, parent.m_fY);
  GEnemy* second = makeArm(6, parent.m_fX, parent.m_fY);
  addArm(parent, 0, first);
  addArm(parent, 0, second);
  // Type 2 survives hits, so every arm and the body each lose 2.
  GShot& orb = playerShotAt(parent, 2);
  EXPECT_TRUE(hitCheckEnemies(orb));
  EXPECT_FLOAT_EQ(first->m_fHP, kFull - 2.0f);
  EXPECT_FLOAT_EQ(second->m_fHP, kFull - 2.0f);
  EXPECT_FLOAT_EQ(parent.m_fHP, kFull - 2.0f);
}

TEST_F(ShotHitCheck, HitCheckArmsAnswersWhetherAnArmEndedTheShot) {
  GEnemy& parent = spawn(56);
  GEnemy* arm = makeArm(6, parent.m_fX, parent.m_fY);
  addArm(parent, 0, arm);
  GShot& orb = playerShotAt(parent, 2);
  // A surviving orb answers 0 even when it hits. The pellet ends at the arm and answers 1, and a
  // shot 200 pixels away hits no arm and answers 0.
  EXPECT_EQ(hitCheckArms(*parent.m_lpvecArmManagers[0], orb, parent), 0);
  GShot& pellet = playerShotAt(parent, 0);
  EXPECT_EQ(hitCheckArms(*parent.m_lpvecArmManagers[0], pellet, parent), 1);
  GShot& far = playerShotAt(parent, 0);
  far.m_fX += 200.0f;
  EXPECT_EQ(hitCheckArms(*parent.m_lpvecArmManagers[0], far, parent), 0);
}

struct OrbitCase {
  const char* name;
  int item;
  bool group0Hurt;
  bool group1Hurt;
  bool bodyHurt;
};

class OrbitBossArms : public ShotHitCheck, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitBossArms, OnlyTheGroupOfTheCurrentItemIsOpenToShots) {
  const OrbitCase& c = GetParam();
  GEnemy& boss = spawn(0);
  // Type 0 keeps five arm groups, and only groups 0 and 1 get an arm.
  ASSERT_EQ(boss.m_lpvecArmManagers.size(), 5u);
  GEnemy* zero = makeArm(6, boss.m_fX, boss.m_fY);
  GEnemy* one = makeArm(6, boss.m_fX, boss.m_fY);
  addArm(boss, 0, zero);
  addArm(boss, 1, one);
  boss.m_nAttackType = c.item;
  // An orb is used so that every open arm and the body are reached without the shot ending.
  hitCheckEnemies(playerShotAt(boss, 2));
  EXPECT_EQ(zero->m_fHP < kFull, c.group0Hurt);
  EXPECT_EQ(one->m_fHP < kFull, c.group1Hurt);
  EXPECT_EQ(boss.m_fHP < kFull, c.bodyHurt);
}

// Items 0 and 2 open group 0, item 3 opens group 1, item 14 opens neither group but leaves the
// body, and item 15 closes the whole boss.
INSTANTIATE_TEST_SUITE_P(Items, OrbitBossArms,
                         ::testing::Values(OrbitCase{"Item0", 0, true, false, true},
                                           OrbitCase{"Item2", 2, true, false, true},
                                           OrbitCase{"Item3", 3, false, true, true},
                                           OrbitCase{"Item14", 14, false, false, true},
                                           OrbitCase{"Item15SkipsTheWholeBoss", 15, false, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, TheTonguesPartsAreOpenOnlyWhileItSticksOut) {
  GEnemy& parent = spawn(60);
  // A new group is appended for the parts. Its last index, size() - 1, is where addArm puts the
  // tip and the link.
  parent.m_lpvecArmManagers.push_back(std::make_unique<GArmManager>(0));
  GEnemy* tip = makeArm(65, parent.m_fX, parent.m_fY);
  GEnemy* link = makeArm(66, parent.m_fX, parent.m_fY);
  addArm(parent, parent.m_lpvecArmManagers.size() - 1, tip);
  addArm(parent, parent.m_lpvecArmManagers.size() - 1, link);
  parent.m_lpAttackInfo = std::make_unique<QZLAttackInformation>();
  // With a limit of 5, the wait counter runs after reset and stops after finish, the two states
  // the checks below switch between.
  parent.m_lpAttackInfo->m_cntWaitForNext.setLimit(5);
  parent.m_lpAttackInfo->m_cntWaitForNext.reset();
  // The body is taken out of the check, so only the parts can be hurt.
  parent.m_nFlags &= ~std::uint32_t{QZLObjectFlag::HitToShot};

  // In attack type 1 the tip stays whole even with the counter finished.
  parent.m_nAttackType = 1;
  parent.m_lpAttackInfo->m_cntWaitForNext.finish();
  hitCheckEnemies(playerShotAt(parent, 2));
  EXPECT_FLOAT_EQ(tip->m_fHP, kFull);
  parent.m_nAttackType = 2;
  // In attack type 2 with the counter running, it stays whole as well.
  parent.m_lpAttackInfo->m_cntWaitForNext.reset();
  hitCheckEnemies(playerShotAt(parent, 2));
  EXPECT_FLOAT_EQ(tip->m_fHP, kFull);
  // Attack type 2 with the counter finished opens both the tip and the link.
  parent.m_lpAttackInfo->m_cntWaitForNext.finish();
  hitCheckEnemies(playerShotAt(parent, 2));
  EXPECT_FLOAT_EQ(tip->m_fHP, kFull - 2.0f);
  EXPECT_FLOAT_EQ(link->m_fHP, kFull - 2.0f);
}

TEST_F(ShotHitCheck, AGateKeeperTakesNoShotWhileAnArmOfItsFirstGroupLives) {
  for (const int type : {77, 78, 79}) {
    GEnemy& keeper = spawn(type);
    removeArms(keeper);
    // The arm stands 200 pixels away, out of the shot's reach. This shows it shields the keeper
    // without being hit itself.
    GEnemy* arm = makeArm(6, keeper.m_fX + 200.0f, keeper.m_fY);
    addArm(keeper, 0, arm);
    hitCheckEnemies(playerShotAt(keeper));
    EXPECT_FLOAT_EQ(keeper.m_fHP, kFull) << type;
    // Once the arm is dead, the keeper takes the default 2.
    arm->m_bAlive = false;
    hitCheckEnemies(playerShotAt(keeper));
    EXPECT_FLOAT_EQ(keeper.m_fHP, kFull - 2.0f) << type;
    // Clearing the enemies makes each loop round start with a single fresh keeper.
    enemies().clear();
  }
}

TEST_F(ShotHitCheck, AGateKeeperWithoutArmGroupsIsReportedAndOpenToShots) {
  GEnemy& keeper = spawn(78);
  // Without any arm group, the keeper is still hit and a report is written.
  keeper.m_lpvecArmManagers.clear();
  hitCheckEnemies(playerShotAt(keeper));
  EXPECT_FLOAT_EQ(keeper.m_fHP, kFull - 2.0f);
  const std::vector<std::string> texts = testing_support::reportedTexts();
  ASSERT_FALSE(texts.empty());
  // rfind from position 0 tests for a prefix. Together with the find below, it checks both ends of
  // the report and leaves the text between the parentheses uncompared.
  EXPECT_EQ(texts.back().rfind("GSMHitCheck.cpp:isSkipEnemy(", 0), 0u) << texts.back();
  EXPECT_NE(texts.back().find("):lpEnemy->m_lpvecArmManagers is null"), std::string::npos) << texts.back();
}

TEST_F(ShotHitCheck, TheLinkOfTheGateIsShieldedByTheTanksFifthArm) {
  GEnemy& link = spawn(93);
  // An orb survives its hits, so the same shot is checked three times.
  GShot& first = playerShotAt(link, 2);
  // No tank at all: nothing shields it.
  hitCheckEnemies(first);
  EXPECT_FLOAT_EQ(link.m_fHP, kFull - 2.0f);

  GEnemy& tank = spawn(78, 300.0f, 120.0f);
  removeArms(tank);
  std::vector<GEnemy*> arms;
  for (int i = 0; i < 5; ++i) {
    // All five arms stand together in group 0 of the tank.
    arms.push_back(makeArm(6, 300.0f, 120.0f));
    addArm(tank, 0, arms.back());
  }
  hitCheckEnemies(first);
  EXPECT_FLOAT_EQ(link.m_fHP, kFull - 2.0f);
  // While the other four still live, the death of arms[4] alone ends the shield: HP drops from 13
  // to 11.
  arms[4]->m_bAlive = false;
  hitCheckEnemies(first);
  EXPECT_FLOAT_EQ(link.m_fHP, kFull - 4.0f);
}

// --- Neutrals ---------------------------------------------------------------------

constexpr std::uint32_t kBouncing =
    QZLObjectFlag::HitToEnemy | QZLObjectFlag::HitToNeutral | QZLObjectFlag::Terrain | QZLObjectFlag::Bounce;
// Both sets hit enemies, neutrals and terrain. They differ only in bouncing versus stopping at a
// wall.
constexpr std::uint32_t kStopping =
    QZLObjectFlag::HitToEnemy | QZLObjectFlag::HitToNeutral | QZLObjectFlag::Terrain | QZLObjectFlag::StopAtWall;

TEST_F(ShotHitCheck, ABouncingShotFliesOnPastAGateAndThroughAPropBehindIt) {
  GNeutral& gate = neutral(2, 200.0f, 200.0f);
  GNeutral& prop = neutral(0, 0.0f, 0.0f);
  GShot& shot = shotInto(gate, 1, kBouncing);
  // The gate pushes the shot out to its left and sends it back at the same
  // speed; the prop stands just behind, where the shot comes back into it.
  const QZLRect shotRect = getStandingHitRect(shot, shot.m_info);
  // The gate's left edge, minus how far the shot's rectangle reaches right of its x, minus 1,
  // gives the x at which the pushed-out shot just clears the gate.
  const float pushedX = getStandingHitRect(gate, gate.m_info).x - (shotRect.x + shotRect.w - shot.m_fX) - 1.0f;
  prop.m_fY = shot.m_fY;
  prop.m_info.m_fBaseY = shot.m_info.m_fBaseY;
  const QZLRect propRect = getStandingHitRect(prop, prop.m_info);
  // Shifting x by the target edge minus the current right edge puts the prop's right edge 12
  // pixels left of the pushed-out shot.
  prop.m_fX += pushedX - 12.0f - (propRect.x + propRect.w);
  // The shot bounces off the gate and breaks the prop, while the gate stays unbroken and the shot
  // stays alive.
  EXPECT_TRUE(hitCheckNeutrals(shot));
  EXPECT_TRUE(shot.m_bAlive);
  EXPECT_TRUE(gate.m_bAlive);
  EXPECT_EQ(gate.m_nState, 0);
  EXPECT_FALSE(prop.m_bAlive);
}

struct NeutralCase {
  const char* name;
  int neutralType;
  int shotType;
  std::uint32_t flags;
  // Whether the shot is still alive after the neutral check.
  bool shotAlive;
  // Broken means the neutral is gone or in state 17, as the check reads it.
  bool broken;
};

class ShotNeutrals : public ShotHitCheck, public ::testing::WithParamInterface<NeutralCase> {};

TEST_P(ShotNeutrals, GatesStopSinksSwallowAndPropsBreak) {
  const NeutralCase& c = GetParam();
  GNeutral& target = neutral(c.neutralType, 200.0f, 200.0f);
  GShot& shot = shotInto(target, c.shotType, c.flags);
  hitCheckNeutrals(shot);
  EXPECT_EQ(shot.m_bAlive, c.shotAlive);
  // Either result counts, since the check below only needs one of the two.
  EXPECT_EQ(!target.m_bAlive || target.m_nState == 17, c.broken);
}

// Gates and walls stop stopping shots, and gate 3 lets a bouncing one on. Sinks swallow every
// shot. Props break and end a shot unless it survives hits, and a shot without HitToNeutral
// reaches nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotNeutrals,
    ::testing::Values(NeutralCase{"GateStopsAStoppingShot", 2, 0, kStopping, false, false},
                      NeutralCase{"WallStopsAStoppingShot", 5, 0, kStopping, false, false},
                      NeutralCase{"GateLetsABouncingShotOn", 3, 1, kBouncing, true, false},
                      NeutralCase{"GateKeepsAShotThatSurvivesHits", 2, 2, kStopping, true, false},
                      NeutralCase{"SinkSwallowsAShot", 22, 0, kStopping, false, false},
                      NeutralCase{"SinkSwallowsABouncingShot", 23, 1, kBouncing, false, false},
                      NeutralCase{"PropBreaksAndEndsTheShot", 0, 0, kStopping, false, true},
                      NeutralCase{"PropBreaksUnderAShotThatSurvives", 1, 2, kStopping, true, true},
                      NeutralCase{"NoHitToNeutralNoHit", 0, 0, QZLObjectFlag::HitToEnemy, true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, ThrownEnemiesMeetPropsByTheirBodies) {
  GNeutral& prop = neutral(0, 200.0f, 200.0f);
  // Type 32 is the thrown enemy. It breaks the prop it overlaps and flies on.
  GShot& thrown = shotAt(prop, prop.m_info, 32, player().m_nID, kStopping);
  EXPECT_TRUE(hitCheckNeutrals(thrown));
  EXPECT_FALSE(prop.m_bAlive);
  // It survives hits.
  EXPECT_TRUE(thrown.m_bAlive);
}

// --- Cancellers --------------------------------------------------------------------

struct CancelCase {
  const char* name;
  // The shot type that may remove others.
  int canceller;
  // Whether the canceller belongs to the player or to the stranger enemy.
  bool cancellerOfPlayer;
  int other;
  // Used as the index into the owners array of the test.
  int otherOwner;  // 0 the player, 1 the canceller's owner, 2 another enemy
  // Whether the other shot is expected to be removed.
  bool removed;
};

class ShotCancellers : public ShotHitCheck, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ShotCancellers, RemoveTheOtherSidesShotsWhereTheyMeet) {
  const CancelCase& c = GetParam();
  const int enemyID = kStrangerID;
  const int cancellerOwner = c.cancellerOfPlayer ? player().m_nID : enemyID;
  // Index 1 repeats the canceller's own owner, so the cases can test sparing shots of the same
  // owner.
  const int owners[] = {player().m_nID, cancellerOwner, enemyID + 1};
  GShot& canceller = make(c.canceller, 150.0f, 200.0f, cancellerOwner);
  GShot& other = make(c.other, 150.0f, 200.0f, owners[c.otherOwner]);
  // The pending list size is taken before the check, so a blast added by a removed missile shows
  // up as growth.
  const std::size_t pending = shots().m_lstPending.size();
  EXPECT_EQ(hitCheckShots(shots(), canceller), c.removed);
  EXPECT_EQ(other.m_bAlive, !c.removed);
  // The canceller itself is never used up by the shots it removes.
  EXPECT_TRUE(canceller.m_bAlive);
  // A removed missile still leaves its blast behind.
  if (c.removed && c.other == 3) {
    EXPECT_GT(shots().m_lstPending.size(), pending);
  }
}

// The player's orb removes the enemy's pellet but spares the heavy ball, the pillar beam, player
// shots and its own type. The enemy's blade removes the player's shots but spares other enemies'
// and its own owner's. A pellet cancels nothing.
INSTANTIATE_TEST_SUITE_P(
    Owners, ShotCancellers,
    ::testing::Values(CancelCase{"PlayersOrbRemovesEnemyShot", 2, true, 5, 2, true},
                      CancelCase{"PlayersOrbSparesEnemyHeavyBall", 2, true, 17, 2, false},
                      CancelCase{"PlayersOrbSparesPillarBeam", 9, true, 23, 2, false},
                      CancelCase{"PlayersOrbSparesPlayersShot", 2, true, 0, 0, false},
                      CancelCase{"PlayersOrbSparesItsOwnType", 2, true, 2, 2, false},
                      CancelCase{"EnemysBladeRemovesPlayersMissile", 13, false, 3, 0, true},
                      CancelCase{"EnemysBladeRemovesPlayersPellet", 13, false, 0, 0, true},
                      CancelCase{"EnemysBladeSparesAnotherEnemysShot", 13, false, 5, 2, false},
                      CancelCase{"EnemysBladeSparesItsOwnerShot", 13, false, 5, 1, false},
                      CancelCase{"PelletCancelsNothing", 0, true, 5, 2, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotHitCheck, ACancellerRemovesOnlyShotsWithinReachAndOnItsFloor) {
  GShot& canceller = make(2, 150.0f, 200.0f, player().m_nID);
  // At 1.5 x 16 + 1 = 25 pixels the shot is just past reach. The shot 10 pixels away at 160 is
  // removed.
  GShot& far = make(5, 150.0f + 1.5f * 16.0f + 1.0f, 200.0f, kStrangerID);
  GShot& deep = make(5, 150.0f, 200.0f, kStrangerID);
  deep.m_info.m_fBaseY += 200.0f;
  GShot& near = make(5, 160.0f, 200.0f, kStrangerID);
  // It answers true because at least the near shot was removed.
  EXPECT_TRUE(hitCheckShots(shots(), canceller));
  EXPECT_TRUE(far.m_bAlive);
  EXPECT_TRUE(deep.m_bAlive);
  EXPECT_FALSE(near.m_bAlive);
}

// --- Through the shot manager's pass --------------------------------------------------

TEST_F(ShotHitCheck, TheShotManagersPassLetsAPlayersShotHitAnEnemy) {
  GEnemy& enemy = spawn(6);
  const GShot* shot = &playerShotAt(enemy, 0, 4.0f);
  // The whole manager pass runs here instead of the single hit-check functions called above.
  shots().update(true, true);
  EXPECT_FLOAT_EQ(enemy.m_fHP, kFull - 4.0f);
  // A shot that vanished on the hit leaves the list in the same pass, so it
  // is looked for by address instead of being read after its deletion.
  bool stillThere = false;
  // Each entry the loop reads is still in the list. The stale pointer is only compared, and a
  // match counts only if that entry is also still alive.
  for (const auto& each : shots().m_lstObjects) stillThere = stillThere || (each.get() == shot && each->m_bAlive);
  EXPECT_FALSE(stillThere);
}

}  // namespace
