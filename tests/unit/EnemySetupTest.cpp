// A new enemy by its type: picture, hit box, life, flags, camp, counters,
// arm groups and records, and the picture key it draws by.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GSceneType.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::plainEnemySetting;
using testing_support::TestGame;

// An image set of the sample data that every test type draws from.
constexpr int kTestSprite = testing_support::kPlainEnemySprite;

// Fixture for the enemy tests: each test gets a started TestGame in the free-play scene with map 1
// set up, and an empty box record, so box counts in a test start from zero.
class EnemySetup : public ::testing::Test {
 protected:
  // The order matters: the game must start before the scene and map can be set. ASSERT stops the
  // test if the start fails. Boxes are cleared last so nothing recorded during start-up is
  // counted.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(1, true);
    recorder::clearBoxes();
  }

  GStaticData& sd() { return m_game.hub(); }
  // Shortcuts into the hub. The GEnemy constructor is checked against what give() writes into the
  // enemies() settings and against the player() as target.
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // The setting the type is built from: life 3 x 5, a 64-pixel picture and
  // the hit rectangle (10, 12, 30, 40).
  GEnemySetting& give(std::int32_t type) {
    GEnemySetting& s = plainEnemySetting(enemies(), type);
    // The rate scales a base life of 5, so 3.0 gives the 15 checked below. A type never given a
    // setting is built with life 5.
    s.m_fHPRate = 3.0f;
    return s;
  }
  std::unique_ptr<GEnemy> make(std::int32_t type) {
    give(type);
    // The setting is written before construction because the constructor reads it then. Each call
    // returns a new enemy owned by the caller.
    return std::make_unique<GEnemy>(type);
  }
  // A pattern of n items under the type, in both maps.
  void givePattern(std::int32_t type, int n) {
    // For type 6 and n = 2 the parsed lines are "[6]", "item0,5,1,1,1" and "item1,5,1,1,1". They
    // are parsed into the manager's attack map under that type.
    std::vector<std::string> lines = {"[" + std::to_string(type) + "]"};
    for (int i = 0; i < n; ++i) lines.push_back("item" + std::to_string(i) + ",5,1,1,1");
    parseAttackInformation(enemies().m_mapAttackInfo, lines);
  }

  TestGame m_game;
};

// True only when every bit of flag is set. With flag 0 it is always true, so rows that require no
// flags pass this check.
bool has(const GEnemy& enemy, std::uint32_t flag) { return (enemy.m_nFlags & flag) == flag; }

TEST_F(EnemySetup, CommonSetUpTakesPictureHitBoxAndLifeFromTheSetting) {
  const std::unique_ptr<GEnemy> enemy = make(6);
  // Key 0 of the test image set is the picture the enemy starts with, so its frame size is the
  // expected width and height.
  const QZLSequence* key0 = sd().m_imageSets.findSequence(kTestSprite, 0);
  ASSERT_NE(key0, nullptr);
  EXPECT_EQ(enemy->m_nType, 6);
  EXPECT_EQ(enemy->getObjectType(), QZLObjectType::ENEMY);
  EXPECT_FLOAT_EQ(enemy->m_fWidth, key0->getCurrentFrame().m_rcSource.w);
  EXPECT_FLOAT_EQ(enemy->m_fHeight, key0->getCurrentFrame().m_rcSource.h);
  EXPECT_FLOAT_EQ(enemy->m_rcHit.x, 10.0f);
  EXPECT_FLOAT_EQ(enemy->m_rcHit.h, 40.0f);
  // Life and maximum life both come from the rate times the base: 3 × 5 = 15.
  EXPECT_FLOAT_EQ(enemy->m_fHP, 15.0f);
  EXPECT_FLOAT_EQ(enemy->m_fMaxHP, 15.0f);
  EXPECT_EQ(enemy->m_lpTarget, &player());
  EXPECT_EQ(enemy->m_nAttackType, 0);
  EXPECT_EQ(enemy->m_nVariant, 0);
  EXPECT_FALSE(enemy->m_bOwnFriction);
  // Without its own friction the enemy takes the global resist from the game setting.
  EXPECT_FLOAT_EQ(enemy->m_fFriction, sd().m_setting.m_fResist);
  EXPECT_TRUE(enemy->m_bFireAllowed);
  EXPECT_FALSE(enemy->m_trigger.get(QZLTriggerIndex::Ground));
  ASSERT_NE(enemy->m_lpAttackFlash, nullptr);
  // The attack flash exists from the start but is already finished, so nothing flashes until it is
  // restarted.
  EXPECT_TRUE(enemy->m_lpAttackFlash->isFinished());
  EXPECT_EQ(enemy->m_lpAllyMarker, nullptr);
  EXPECT_EQ(enemy->m_lpDyingCounter, nullptr);
  // These five bits are what the plain setting leaves on for an ordinary type.
  EXPECT_TRUE(has(*enemy, QZLObjectFlag::Terrain | QZLObjectFlag::HitToNeutral | QZLObjectFlag::HitToShot |
                              QZLObjectFlag::HitToPlayer | QZLObjectFlag::Gravity));
}

// Each false flag in the setting clears its bit. Here three are cleared, so only terrain and
// neutral remain, and the mask must match exactly.
TEST_F(EnemySetup, FlagsOfTheSettingAreSetOrCleared) {
  GEnemySetting& s = give(6);
  s.m_bHitToShot = false;
  s.m_bHitToPlayer = false;
  s.m_bGravity = false;
  const GEnemy enemy(6);
  EXPECT_EQ(enemy.m_nFlags, std::uint32_t{QZLObjectFlag::Terrain | QZLObjectFlag::HitToNeutral});
}

// One row of the per-type table: the expected camp (side), hit mode, required and forbidden flag
// masks, and move counter.
struct TypeCase {
  const char* name;
  std::int32_t type;
  std::int32_t side;
  std::int32_t hitMode;
  std::uint32_t set;      // flags that must be set
  std::uint32_t cleared;  // flags that must be clear
  int moveCounter;        // limit, or -1 for none
};

class EnemySetupByType : public EnemySetup, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(EnemySetupByType, GivesTheTypeItsCampHitModeFlagsAndMoveCounter) {
  const TypeCase& c = GetParam();
  const std::unique_ptr<GEnemy> enemy = make(c.type);
  EXPECT_EQ(enemy->m_nSide, c.side);
  EXPECT_EQ(enemy->m_nHitMode, c.hitMode);
  // On failure the flags are printed in hex, so the wrong bit can be read off.
  EXPECT_TRUE(has(*enemy, c.set)) << std::hex << enemy->m_nFlags;
  EXPECT_EQ(enemy->m_nFlags & c.cleared, 0u) << std::hex << enemy->m_nFlags;
  // A row with -1 expects no move counter at all, not a counter with limit 0.
  if (c.moveCounter < 0) {
    EXPECT_EQ(enemy->m_lpMoveIntervalCounter, nullptr);
  } else {
    ASSERT_NE(enemy->m_lpMoveIntervalCounter, nullptr);
    EXPECT_EQ(enemy->m_lpMoveIntervalCounter->getLimit(), c.moveCounter);
  }
}

// Short names keep the rows below on one line each.
constexpr std::uint32_t kTerrain = QZLObjectFlag::Terrain;
constexpr std::uint32_t kNeutral = QZLObjectFlag::HitToNeutral;
constexpr std::uint32_t kPlayer = QZLObjectFlag::HitToPlayer;
constexpr std::uint32_t kBounce = QZLObjectFlag::Bounce;
constexpr std::uint32_t kNoFriction = QZLObjectFlag::NoFriction;
constexpr std::uint32_t kEnemy = QZLObjectFlag::HitToEnemy;
constexpr std::uint32_t kGravity = QZLObjectFlag::Gravity;

// Each row is named by its name field. For example, Flyer17 expects side 1, hit mode 0, no
// required flags, terrain and neutral both clear, and a move counter of 80. BeyondTheTable116
// expects the same values as Ordinary6, so a type past the table is set up as an ordinary one.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnemySetupByType,
    ::testing::Values(
        TypeCase{"Ordinary6", 6, 1, 1, kTerrain | kNeutral | kPlayer, 0, -1},
        TypeCase{"Boss0", 0, 2, 0, kTerrain, 0, 20},
        TypeCase{"Spinner1", 1, 1, 1, kBounce | kNoFriction, 0, -1},
        TypeCase{"Generator2", 2, 1, 1, 0, kTerrain | kNeutral, -1},
        TypeCase{"Footprint4", 4, 1, 0, kTerrain, 0, -1},
        TypeCase{"Boss11", 11, 2, 1, kBounce, 0, 45},
        TypeCase{"Flyer12", 12, 1, 0, kNoFriction, kTerrain | kNeutral, -1},
        TypeCase{"Flyer17", 17, 1, 0, 0, kTerrain | kNeutral, 80},
        TypeCase{"Rail22", 22, 1, 1, kNoFriction, 0, -1},
        TypeCase{"Floater36", 36, 1, 1, 0, kGravity, -1},
        TypeCase{"Walker38", 38, 1, 0, kBounce | kNoFriction, 0, -1},
        TypeCase{"Ally40", 40, 0, 1, kTerrain, kPlayer, -1},
        TypeCase{"Option44", 44, 1, 1, kEnemy, 0, -1},
        TypeCase{"Hopper49", 49, 1, 0, kBounce | kNoFriction, 0, 100},
        TypeCase{"Ally55", 55, 0, 0, kEnemy, kPlayer, -1},
        TypeCase{"Hand57", 57, 3, 1, kNoFriction, 0, 50},
        TypeCase{"Tongue65", 65, 3, 1, kEnemy, 0, -1},
        TypeCase{"AllyGate74", 74, 0, 1, 0, kTerrain | kNeutral | kPlayer, -1},
        TypeCase{"Plane79", 79, 2, 1, 0, kTerrain | kNeutral, -1},
        TypeCase{"Part90", 90, 3, 1, kTerrain, 0, -1},
        TypeCase{"Arm104", 104, 1, 1, kTerrain, 0, 50},
        TypeCase{"Arm108", 108, 1, 1, kTerrain, 0, 500},
        TypeCase{"Footprint114", 114, 1, 0, kTerrain, 0, -1},
        TypeCase{"BeyondTheTable116", 116, 1, 1, kTerrain | kNeutral | kPlayer, 0, -1}),
    [](const auto& info) { return info.param.name; });

// Type 41 gets a dying counter of 100, a burst counter of 2, and its own friction. Ordinary type 6
// gets no dying counter.
TEST_F(EnemySetup, ABossGetsItsDyingAndBurstCounters) {
  const std::unique_ptr<GEnemy> boss = make(41);
  ASSERT_NE(boss->m_lpDyingCounter, nullptr);
  ASSERT_NE(boss->m_lpBurstCounter, nullptr);
  EXPECT_EQ(boss->m_lpDyingCounter->getLimit(), 100);
  EXPECT_EQ(boss->m_lpBurstCounter->getLimit(), 2);
  EXPECT_TRUE(boss->m_bOwnFriction);
}

// The hostile setting is read at construction. The same type 40 gets a marker before the flag is
// set and none after it.
TEST_F(EnemySetup, AnAllyCarriesItsMarkerUnlessAlliesAreHostile) {
  EXPECT_NE(make(40)->m_lpAllyMarker, nullptr);
  sd().m_game.m_bAlliesHostile = true;
  EXPECT_EQ(make(40)->m_lpAllyMarker, nullptr);
}

// The damage counter is already running when construction ends, so for its 20-frame limit the ally
// cannot be hit.
TEST_F(EnemySetup, AType55AllyCannotBeHitInItsFirst20Frames) {
  const std::unique_ptr<GEnemy> ally = make(55);
  ASSERT_NE(ally->m_lpDamageCounter, nullptr);
  EXPECT_EQ(ally->m_lpDamageCounter->getLimit(), 20);
  EXPECT_TRUE(ally->isDamageCounterRunning());
}

struct DifficultyCase {
  const char* name;
  int difficulty;
  int start;
  int interval;
  int spawns;
  int dashLimit;  // type 8's move counter
};

class EnemySetupByDifficulty : public EnemySetup, public ::testing::WithParamInterface<DifficultyCase> {};

// The difficulty must be set before make() because the constructor reads it. The rows fit one
// divisor per difficulty, 1, 2 and 20: start = 200/d, interval = 100/d and spawns = 25·d. For
// example, difficulty 5 gives 10, 5 and 500.
TEST_P(EnemySetupByDifficulty, WaitsScaleWithTheWaitDivisor) {
  sd().m_game.m_nDifficulty = GetParam().difficulty;
  const std::unique_ptr<GEnemy> sack = make(33);
  ASSERT_NE(sack->m_lpGenerator, nullptr);
  EXPECT_EQ(sack->m_lpGenerator->m_cntStart.getLimit(), GetParam().start);
  EXPECT_EQ(sack->m_lpGenerator->m_cntInterval.getLimit(), GetParam().interval);
  EXPECT_EQ(sack->m_lpGenerator->m_cntSpawns.getLimit(), GetParam().spawns);
  // Generator defaults: variant 0, and -1 for both the child type and the direction.
  EXPECT_EQ(sack->m_lpGenerator->m_nVariant, 0);
  EXPECT_EQ(sack->m_lpGenerator->m_nChildType, -1);
  EXPECT_EQ(sack->m_lpGenerator->m_nDirection, -1);
  // Types 8 and 9 share a dash limit: 24 up to difficulty 1, and 15 at difficulty 5.
  EXPECT_EQ(make(8)->m_lpMoveIntervalCounter->getLimit(), GetParam().dashLimit);
  EXPECT_EQ(make(9)->m_lpMoveIntervalCounter->getLimit(), GetParam().dashLimit);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, EnemySetupByDifficulty,
                         ::testing::Values(DifficultyCase{"Novice", 0, 200, 100, 25, 24},
                                           DifficultyCase{"Marine", 1, 100, 50, 50, 24},
                                           DifficultyCase{"TheGreatOne", 5, 10, 5, 500, 15}),
                         [](const auto& info) { return info.param.name; });

// Type 21 shrinks the hit box by 2 on each side: (10, 12, 30, 40) becomes (12, 14, 26, 36). It
// sets move slot 2 to 9 and creates a saved point at x 0. Type 29 sets slot 2 to 1, type 28 gets
// no saved point, and type 30 keeps the hit box unchanged.
TEST_F(EnemySetup, RailRidersShrinkTheirHitBoxAndTheBombersRememberAPoint) {
  const std::unique_ptr<GEnemy> bomber = make(21);
  EXPECT_FLOAT_EQ(bomber->m_rcHit.x, 12.0f);
  EXPECT_FLOAT_EQ(bomber->m_rcHit.y, 14.0f);
  EXPECT_FLOAT_EQ(bomber->m_rcHit.w, 26.0f);
  EXPECT_FLOAT_EQ(bomber->m_rcHit.h, 36.0f);
  EXPECT_FLOAT_EQ(bomber->m_afMoveWork[2], 9.0f);
  ASSERT_NE(bomber->m_lpSavedPoint, nullptr);
  EXPECT_FLOAT_EQ(bomber->m_lpSavedPoint->x, 0.0f);
  EXPECT_FLOAT_EQ(make(29)->m_afMoveWork[2], 1.0f);
  EXPECT_EQ(make(28)->m_lpSavedPoint, nullptr);
  EXPECT_FLOAT_EQ(make(30)->m_rcHit.x, 10.0f);
}

// Type 111 scales both its picture and its hit box by 5, so (10, 12, 30, 40) becomes (50, 60, 150,
// 200). Its move counter limit is 300.
TEST_F(EnemySetup, Type111IsFiveTimesItsPictureAndSoIsItsHitBox) {
  const std::unique_ptr<GEnemy> marcher = make(111);
  const QZLSequence* key0 = sd().m_imageSets.findSequence(kTestSprite, 0);
  EXPECT_FLOAT_EQ(marcher->m_fWidth, key0->getCurrentFrame().m_rcSource.w * 5.0f);
  EXPECT_FLOAT_EQ(marcher->m_fHeight, key0->getCurrentFrame().m_rcSource.h * 5.0f);
  EXPECT_FLOAT_EQ(marcher->m_rcHit.x, 50.0f);
  EXPECT_FLOAT_EQ(marcher->m_rcHit.y, 60.0f);
  EXPECT_FLOAT_EQ(marcher->m_rcHit.w, 150.0f);
  EXPECT_FLOAT_EQ(marcher->m_rcHit.h, 200.0f);
  EXPECT_EQ(marcher->m_lpMoveIntervalCounter->getLimit(), 300);
}

// The seed is set to 5, the angle is drawn, and the seed is reset to 5. The constructor then draws
// the same first value, so its angle can be predicted.
TEST_F(EnemySetup, TheLeapingBossHoldsItsRecords) {
  player().m_fX = 123.0f;
  player().m_fY = 77.0f;
  seedRandom(5);
  const std::int32_t angle = randomInt(360, 0);
  seedRandom(5);
  const std::unique_ptr<GEnemy> toad = make(60);
  EXPECT_TRUE(toad->m_bOwnFriction);
  EXPECT_FLOAT_EQ(toad->m_fFriction, 8.0f);
  EXPECT_TRUE(toad->m_trigger.get(QZLTriggerIndex::Ground));
  EXPECT_EQ(toad->m_lpvecArmManagers.size(), 1u);
  ASSERT_NE(toad->m_lpAttackCycle, nullptr);
  EXPECT_EQ(toad->m_lpAttackCycle->m_vecItems, (std::vector<std::int32_t>{6, 3, 4, 5, 7}));
  ASSERT_NE(toad->m_lpSavedPoint, nullptr);
  // The saved point is taken from where the player stands at construction, here (123, 77).
  EXPECT_FLOAT_EQ(toad->m_lpSavedPoint->x, 123.0f);
  EXPECT_FLOAT_EQ(toad->m_lpSavedPoint->y, 77.0f);
  EXPECT_FLOAT_EQ(toad->m_fAngle, static_cast<float>(angle));
  EXPECT_FLOAT_EQ(toad->m_fAngleSpeed, 2.0f);
}

// Type 0 gets five arm groups indexed 0 to 4, type 34 gets one, and ordinary type 6 gets none.
TEST_F(EnemySetup, BossesAndRingsGetTheirArmGroups) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  ASSERT_EQ(orbiter->m_lpvecArmManagers.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(orbiter->m_lpvecArmManagers[k]->m_nIndex, static_cast<int>(k));
  EXPECT_EQ(make(34)->m_lpvecArmManagers.size(), 1u);
  EXPECT_TRUE(make(6)->m_lpvecArmManagers.empty());
  const std::unique_ptr<GEnemy> grabber = make(56);
  ASSERT_NE(grabber->m_lpAttackCycle, nullptr);
  // Type 56 gets an attack cycle of 10 to 13 in order and a move counter of 4.
  EXPECT_EQ(grabber->m_lpAttackCycle->m_vecItems, (std::vector<std::int32_t>{10, 11, 12, 13}));
  EXPECT_EQ(grabber->m_lpMoveIntervalCounter->getLimit(), 4);
}

// The halo, of effect type 17, belongs to the enemy. The effect manager's list keeps its size, so
// the halo is not added there.
TEST_F(EnemySetup, TheDoppelOwnsAHaloOutsideTheEffectList) {
  const std::size_t effects = sd().m_objectManager.m_effectManager.m_lstObjects.size();
  const std::unique_ptr<GEnemy> doppel = make(81);
  ASSERT_NE(doppel->m_lpHalo, nullptr);
  EXPECT_EQ(doppel->m_lpHalo->m_nType, 17);
  EXPECT_EQ(sd().m_objectManager.m_effectManager.m_lstObjects.size(), effects);
}

// The same seed trick: the child type is chosen from 38, 39 and 64 with weights 60, 35 and 5,
// using the same draw the constructor makes.
TEST_F(EnemySetup, TheDropPodCarriesAChildDrawnByWeight) {
  seedRandom(9);
  std::int32_t weights[] = {60, 35, 5};
  const std::int32_t expected = std::vector<std::int32_t>{38, 39, 64}[randomWeightedIndex(3, weights)];
  seedRandom(9);
  const std::unique_ptr<GEnemy> pod = make(88);
  ASSERT_NE(pod->m_lpGenerator, nullptr);
  EXPECT_EQ(pod->m_lpGenerator->m_nChildType, expected);
}

TEST_F(EnemySetup, TheSlotBossGeneratesType38) {
  const std::unique_ptr<GEnemy> king = make(32);
  ASSERT_NE(king->m_lpGenerator, nullptr);
  EXPECT_EQ(king->m_lpGenerator->m_nChildType, 38);
}

// Each enemy gets its own copy of the type's pattern. Its pointer differs from the map entry, and
// advancing a's counter by 2 leaves b's at 0. Once the type is erased from the map, a new enemy
// gets no pattern.
TEST_F(EnemySetup, EveryEnemyPlaysItsOwnCopyOfItsTypesPattern) {
  givePattern(6, 2);
  const std::unique_ptr<GEnemy> a = make(6);
  const std::unique_ptr<GEnemy> b = make(6);
  ASSERT_NE(a->m_lpAttackInfo, nullptr);
  ASSERT_NE(b->m_lpAttackInfo, nullptr);
  EXPECT_NE(a->m_lpAttackInfo.get(), enemies().findAttackInformation(6));
  EXPECT_EQ(a->m_lpAttackInfo->getItemCount(), 2);
  a->m_lpAttackInfo->getItem(0)->getCounter(0)->update(2);
  EXPECT_EQ(b->m_lpAttackInfo->getItem(0)->getCounter(0)->m_nElapsed, 0);
  enemies().m_mapAttackInfo.erase(6);
  EXPECT_EQ(make(6)->m_lpAttackInfo, nullptr);
}

// With two items, type 51 starts with item 1's first counter already finished and item 0's not.
TEST_F(EnemySetup, Type51StartsWithItsDashTimeSpentWhenItHasASecondItem) {
  givePattern(51, 2);
  const std::unique_ptr<GEnemy> blade = make(51);
  EXPECT_TRUE(blade->m_lpAttackInfo->getItem(1)->getCounter(0)->isFinished());
  EXPECT_FALSE(blade->m_lpAttackInfo->getItem(0)->getCounter(0)->isFinished());
  // With one item there is no dash to spend: it is still built.
  givePattern(51, 1);
  const std::unique_ptr<GEnemy> short51 = make(51);
  EXPECT_EQ(short51->m_lpAttackInfo->getItemCount(), 1);
  // Building with a single item records no box.
  EXPECT_TRUE(recorder::boxes().empty());
}

// Setting -1 or 999 as the image set leaves the picture empty and the size zero. The two builds of
// type 6 record one box between them and type 7 adds a second, so the report is made once per
// type, not once per build.
TEST_F(EnemySetup, ATypeWithoutPicturesIsBuiltEmptyAndReportedOnce) {
  give(6).m_nSpriteID = -1;
  give(7).m_nSpriteID = 999;
  const GEnemy a(6);
  const GEnemy b(6);
  EXPECT_TRUE(a.m_lpSprite->empty());
  EXPECT_FLOAT_EQ(a.m_fWidth, 0.0f);
  EXPECT_FLOAT_EQ(a.m_fHeight, 0.0f);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("image set -1 of enemy type 6 is null"), std::string::npos);
  const GEnemy c(7);
  EXPECT_EQ(recorder::boxes().size(), 2u);
}

// Types 117, 200 and -3 have no setting. Each is built with side 1, hit mode 1, life 5 and an
// empty picture, and keeps its type number as given.
TEST_F(EnemySetup, ATypeOutsideTheTableIsBuiltWithTheDefaults) {
  for (const std::int32_t type : {117, 200, -3}) {
    const GEnemy enemy(type);
    EXPECT_EQ(enemy.m_nType, type);
    EXPECT_EQ(enemy.m_nSide, 1);
    EXPECT_EQ(enemy.m_nHitMode, 1);
    EXPECT_FLOAT_EQ(enemy.m_fHP, 5.0f);
    EXPECT_TRUE(enemy.m_lpSprite->empty());
  }
}

// The default constructor holds none of the parts that make(0) gives type 0, such as its five arm
// groups.
TEST_F(EnemySetup, TheDefaultEnemyHoldsNothing) {
  const GEnemy option;
  EXPECT_EQ(option.m_nType, 0);
  EXPECT_EQ(option.m_lpAttackInfo, nullptr);
  EXPECT_EQ(option.m_lpGenerator, nullptr);
  EXPECT_EQ(option.m_lpAttackFlash, nullptr);
  EXPECT_TRUE(option.m_lpvecArmManagers.empty());
}

// The saved point is created on first read from m_fX and the floor height m_info.m_fBaseY, here
// (40, 90). Setting it afterwards replaces the stored value.
TEST_F(EnemySetup, TheSavedPointIsMadeAtTheFloorPositionOnFirstUse) {
  const std::unique_ptr<GEnemy> enemy = make(6);
  enemy->m_fX = 40.0f;
  enemy->m_info.m_fBaseY = 90.0f;
  EXPECT_EQ(enemy->m_lpSavedPoint, nullptr);
  EXPECT_FLOAT_EQ(enemy->getSavedPoint().x, 40.0f);
  EXPECT_FLOAT_EQ(enemy->getSavedPoint().y, 90.0f);
  enemy->setSavedPoint(QZLVector2{1.0f, 2.0f});
  EXPECT_FLOAT_EQ(enemy->getSavedPoint().y, 2.0f);
}

TEST_F(EnemySetup, TurningAnEnemyTurnsItsArmsFirstButOnlyOnAChange) {
  const std::unique_ptr<GEnemy> keeper = make(47);
  // The arm is placed in type 47's first arm group so that setDirection reaches it.
  auto* arm = new GEnemy(48);
  keeper->m_lpvecArmManagers[0]->m_vecArms.push_back(arm);
  keeper->setDirection(1);
  EXPECT_EQ(keeper->m_nFacing, 1);
  EXPECT_EQ(arm->m_nFacing, 1);
  arm->m_nFacing = -1;
  // The direction is unchanged, so the arm is not turned and keeps the -1 written just above.
  keeper->setDirection(1);
  EXPECT_EQ(arm->m_nFacing, -1);
}

// The stored stage counts only from difficulty 3. At difficulty 2 the stage reads 0 even though 2
// is stored.
TEST_F(EnemySetup, TheDamageStageCountsFromMasterOn) {
  const std::unique_ptr<GEnemy> enemy = make(11);
  enemy->m_nDamageStage = 2;
  sd().m_game.m_nDifficulty = 2;
  EXPECT_EQ(enemy->getDamageStage(), 0);
  sd().m_game.m_nDifficulty = 3;
  EXPECT_EQ(enemy->getDamageStage(), 2);
}

// Setting the state the enemy already has (0) keeps the animation at elapsed 3. A new state (20)
// restarts it at 0.
TEST_F(EnemySetup, AChangedStateRestartsTheCurrentAnimation) {
  const std::unique_ptr<GEnemy> enemy = make(7);
  QZLSequence* standing = enemy->getSequence();
  ASSERT_NE(standing, nullptr);
  standing->update(3);
  enemy->setState(0);
  EXPECT_EQ(standing->m_nElapsed, 3);
  enemy->setState(20);
  EXPECT_EQ(standing->m_nElapsed, 0);
  EXPECT_EQ(enemy->m_nState, 20);
}

struct KeyCase {
  const char* name;
  std::int32_t type;
  int state;
  std::int32_t direction;
  int key;
};

class EnemySequenceKey : public EnemySetup, public ::testing::WithParamInterface<KeyCase> {};

// State and direction are written directly, without setState, so only the key lookup is tested.
TEST_P(EnemySequenceKey, ComesFromTheTypeStateAndDirection) {
  const std::unique_ptr<GEnemy> enemy = make(GetParam().type);
  enemy->m_nState = GetParam().state;
  enemy->m_nDirection = GetParam().direction;
  EXPECT_EQ(enemy->getSequenceKey(), GetParam().key);
}

// For example, the turret (type 5) maps direction 7 to key 0, 2 to 1, 3 to 2 and 6 to 3. The
// doppel (type 81) gives key 14 when moving right, 19 when swinging and 5 when idle.
INSTANTIATE_TEST_SUITE_P(Table, EnemySequenceKey,
                         ::testing::Values(KeyCase{"Orbiter17", 0, 17, 0, 1}, KeyCase{"Orbiter57", 0, 57, 0, 4},
                                           KeyCase{"TurretDownRight", 5, 0, 7, 0}, KeyCase{"TurretLeft", 5, 0, 2, 1},
                                           KeyCase{"TurretUpLeft", 5, 0, 3, 2}, KeyCase{"TurretRight", 5, 0, 6, 3},
                                           KeyCase{"Rusher20", 7, 20, 0, 1}, KeyCase{"Rook3", 16, 0, 3, 1},
                                           KeyCase{"Rook4", 16, 0, 4, 0}, KeyCase{"Hopper12", 49, 12, 0, 1},
                                           KeyCase{"AllyMovingUp", 55, 1, 4, 6}, KeyCase{"Toad6", 60, 6, 2, 16},
                                           KeyCase{"Toad20Left", 60, 20, 2, 9}, KeyCase{"Toad56Right", 60, 56, 6, 15},
                                           KeyCase{"Hover91", 61, 91, 0, 3}, KeyCase{"Ambusher57", 62, 57, 0, 3},
                                           KeyCase{"Tadpole12", 67, 12, 6, 7}, KeyCase{"Core17", 80, 17, 0, 1},
                                           KeyCase{"DoppelMovingRight", 81, 1, 6, 14},
                                           KeyCase{"DoppelSwing", 81, 58, 6, 19}, KeyCase{"DoppelIdle", 81, 0, 5, 5},
                                           KeyCase{"Marcher", 111, 20, 6, 0}),
                         [](const auto& info) { return info.param.name; });

// The gun is placed 100 pixels to the left of the player at the same height, which gives key 3.
// Placed 100 to the right, it gives key 1.
TEST_F(EnemySetup, RailGunsLookTowardThePlayer) {
  const std::unique_ptr<GEnemy> gun = make(20);
  gun->m_fX = player().m_fX - 100.0f;
  gun->m_fY = player().m_fY;
  EXPECT_EQ(gun->getSequenceKey(), 3);
  gun->m_fX = player().m_fX + 100.0f;
  EXPECT_EQ(gun->getSequenceKey(), 1);
}

// An empty cycle reports -1. add() returns false for a new item and true for a repeat, which is
// not stored again. advance() wraps from 3 back to 6, and with m_bLoop cleared an advance from 6
// leaves current() at 6.
TEST(AttackCycle, AddsEachItemOnceAndLoopsThroughThem) {
  GAttackCycle cycle;
  EXPECT_EQ(cycle.current(), -1);
  EXPECT_FALSE(cycle.add(6));
  EXPECT_FALSE(cycle.add(3));
  EXPECT_TRUE(cycle.add(6));
  EXPECT_EQ(cycle.m_vecItems, (std::vector<std::int32_t>{6, 3}));
  EXPECT_EQ(cycle.current(), 6);
  cycle.advance();
  EXPECT_EQ(cycle.current(), 3);
  cycle.advance();
  EXPECT_EQ(cycle.current(), 6);
  cycle.m_bLoop = false;
  cycle.advance();
  EXPECT_EQ(cycle.current(), 6);
}

}  // namespace
