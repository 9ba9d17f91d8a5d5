// The shot factory and its tables: counts, shot types, start points and
// velocities by parent, fans, spawns, the finishing of shots, the player's
// shot modes and super modes, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GEffect.h"
#include "GEnemy.h"
#include "GSuperMode.h"
#include "ShotFactory.h"
#include "ShotTestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLArmManager.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::reportedTexts;
using testing_support::ShotWorld;
namespace F = QZLObjectFlag;

// Tile size in pixels. Columns and rows become pixel centres as (n + 0.5) × 32, so column 18 gives
// 592.
constexpr float kTile = 32.0f;
// Where the test enemies stand: on the player's ground line, 92 pixels to
// its left, so the aim at the player is exactly 0 degrees.
constexpr float kEnemyX = 100.0f;
constexpr float kEnemyY = ShotWorld::kMiddleY;

// The floor velocity of a whole degree of the angle tables at a speed.
QZLVector2 polar(int degrees, float speed) {
  // cosTable and sinTable take whole degrees, so callers pass an int. A static_cast<int> on a
  // float angle truncates, so 67.5 reads entry 67.
  return QZLVector2{cosTable(degrees) * speed, sinTable(degrees) * speed};
}

// One expected shot: its type, start point and velocity. v.y is compared with m_info.m_fBaseVY,
// not with m_fVY.
struct ExpectedShot {
  int type;
  float x;
  float y;
  QZLVector2 v;
};

// Fixture over the shared ShotWorld. SetUp undoes every piece of state a test below changes, so
// each test starts at difficulty 0, with allies friendly, no super mode, aim 0 and no buttons
// held.
class ShotFactoryTest : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    enemies().clear();
    // Effects are reset so that effectTypes() lists only what the test itself caused.
    sd().m_objectManager.m_effectManager.reset();
    sd().m_game.m_nDifficulty = 0;
    sd().m_game.m_bAlliesHostile = false;
    player().m_superMode.m_nValue = kSuperModeNone;
    player().m_nAim = 0;
    player().m_bsButtons.reset();
    player().m_bsPreviousButtons.reset();
  }

  ShotFactory& factory() { return sd().m_shotFactory; }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }

  // An enemy of the type in the live list, centred at (x, y).
  GEnemy& enemy(int type, float x = kEnemyX, float y = kEnemyY) {
    // The centre is written again after create so that expected start points can be built from (x,
    // y) alone.
    GEnemy* made = enemies().create(type, true, x, y);
    made->m_fX = x;
    made->m_fY = y;
    return *made;
  }

  // Raw pointers in list order. They dangle once shots().clear() runs, so callers take a fresh
  // list after each clear.
  std::vector<GShot*> liveShots() {
    std::vector<GShot*> list;
    for (const auto& shot : shots().m_lstObjects) list.push_back(shot.get());
    return list;
  }
  // Spawned enemies are read from the pending list, which is where the factory adds its children,
  // not the live list.
  std::vector<GEnemy*> pendingEnemies() {
    std::vector<GEnemy*> list;
    for (const auto& e : enemies().m_lstPending) list.push_back(e.get());
    return list;
  }
  std::vector<int> effectTypes() {
    std::vector<int> types;
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) types.push_back(effect->m_nType);
    return types;
  }

  // Compares made and expected shots one by one in list order, so a case must list its shots in
  // the order the factory creates them.
  void expectShots(const std::vector<ExpectedShot>& expected, const std::string& label) {
    const std::vector<GShot*> made = liveShots();
    ASSERT_EQ(made.size(), expected.size()) << label;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const GShot& shot = *made[k];
      const ExpectedShot& e = expected[k];
      EXPECT_EQ(shot.m_nType, e.type) << label << " shot " << k;
      EXPECT_FLOAT_EQ(shot.m_fX, e.x) << label << " shot " << k;
      EXPECT_FLOAT_EQ(shot.m_fY, e.y) << label << " shot " << k;
      // Aimed shots carry the small error of the library's fast length.
      const double tolerance = 2e-3 * std::max(1.0f, std::hypot(e.v.x, e.v.y));
      // For example, speed 20 gives a tolerance of 2e-3 × 20 = 0.04, and any speed below 1 keeps
      // 0.002.
      EXPECT_NEAR(shot.m_fVX, e.v.x, tolerance) << label << " shot " << k;
      EXPECT_NEAR(shot.m_info.m_fBaseVY, e.v.y, tolerance) << label << " shot " << k;
      // The table velocity goes into m_fVX and the base vertical speed. The plain vertical speed
      // stays 0 for these shots.
      EXPECT_FLOAT_EQ(shot.m_fVY, 0.0f) << label << " shot " << k;
    }
  }

  // Counts the recorded playSoundHandle calls whose first argument equals the mixer's handle for
  // the effect.
  int soundPlays(int effect) {
    const double handle = sd().m_mixer.getSE(effect);
    int plays = 0;
    for (const recorder::Call& call : recorder::callsNamed("playSoundHandle")) {
      if (call.args[0] == handle) ++plays;
    }
    return plays;
  }
};

// ---------------------------------------------------------------------------
// The pure formulas.

TEST(ShotFactoryFormulas, FanAngleSpreadsEvenlyAroundTheCentre) {
  // getFanAngle spreads n shots from centre - spread/2 to centre + spread/2 in n - 1 equal steps:
  // 90 - 60 + 120 × 1 / 3 = 70.
  EXPECT_FLOAT_EQ(getFanAngle(90.0f, 120.0f, 0, 4), 30.0f);
  EXPECT_FLOAT_EQ(getFanAngle(90.0f, 120.0f, 1, 4), 70.0f);
  EXPECT_FLOAT_EQ(getFanAngle(90.0f, 120.0f, 3, 4), 150.0f);
  // Three shots over 30 degrees round 0 give -15, 0 and 15; the result is not wrapped into 0 to
  // 360.
  EXPECT_FLOAT_EQ(getFanAngle(0.0f, 30.0f, 0, 3), -15.0f);
  EXPECT_FLOAT_EQ(getFanAngle(0.0f, 30.0f, 2, 3), 15.0f);
  // A single shot keeps the centre instead of dividing by n - 1 = 0.
  EXPECT_FLOAT_EQ(getFanAngle(42.0f, 30.0f, 0, 1), 42.0f);
  // n = 0 also returns the centre.
  EXPECT_FLOAT_EQ(getFanAngle(42.0f, 30.0f, 0, 0), 42.0f);
}

TEST(ShotFactoryFormulas, CircleAngleStepsByAWholeShareOfTheTurn) {
  // getCircleAngle adds i × trunc(360 / n) to the start: 90 + 3 × 90 = 360, kept as 360 without
  // wrapping.
  EXPECT_FLOAT_EQ(getCircleAngle(90.0f, 0, 4), 90.0f);
  EXPECT_FLOAT_EQ(getCircleAngle(90.0f, 3, 4), 360.0f);
  // 360 / 7 is 51 in whole degrees.
  EXPECT_FLOAT_EQ(getCircleAngle(10.0f, 2, 7), 112.0f);
  // With n = 0 the start comes back unchanged.
  EXPECT_FLOAT_EQ(getCircleAngle(10.0f, 5, 0), 10.0f);
}

TEST(ShotFactoryFormulas, ScaledSpreadFollowsTheTableOverItsLargestEntry) {
  const std::int32_t faller[3] = {1, 4, 3};
  // getScaledSpread scales the spread by the table entry over the table's largest entry: 30 × 1 /
  // 4 = 7.5 and 30 × 3 / 4 = 22.5.
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(30.0f, 0, faller), 7.5f);
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(30.0f, 1, faller), 30.0f);
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(30.0f, 2, faller), 22.5f);
  const std::int32_t satellite[3] = {2, 5, 4};
  // 45 × 4 / 5 = 36. An index outside 0 to 2 gives 0.
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(45.0f, 2, satellite), 36.0f);
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(45.0f, 3, satellite), 0.0f);
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(45.0f, -1, satellite), 0.0f);
  const std::int32_t empty[3] = {0, 0, 0};
  // A table of all zeros gives 0.
  EXPECT_FLOAT_EQ(ShotFactory::getScaledSpread(45.0f, 1, empty), 0.0f);
}

// ---------------------------------------------------------------------------
// Enemy rows without random numbers: count, types, start points, velocities.

TEST_F(ShotFactoryTest, EnemyVolleysGiveTheTablesCountsTypesStartsAndVelocities) {
  // One table row. count is what createShots returns, which can differ from the number of shots
  // made. prepare, when set, adjusts the parent before it fires.
  struct Case {
    std::string label;
    int type;
    int item;
    int volley;
    int d;
    int count;
    std::vector<ExpectedShot> shots;
    std::function<void(GEnemy&)> prepare;
  };
  const float X = kEnemyX;
  const float Y = kEnemyY;
  // Most rows aim at speed 5 + d, so 7 on CAPTAIN, while a few fixed speeds such as 20 and 30
  // ignore the difficulty. Start points are offsets from the enemy centre (X, Y). For type 89 with
  // n = 4, E = trunc(180 / 4) = 45, and the circle steps by trunc(360 / 4) = 90, giving 45, 135,
  // 225 and 315.
  const std::vector<Case> cases = {
      // A fan of 2d + 1 at the player, 15 degrees apart at difficulty 1.
      {"type 5 on MARINE", 5, 0, 0, 1, 3,
       {{5, X, Y, polar(345, 6.0f)}, {5, X, Y, polar(0, 6.0f)}, {5, X, Y, polar(15, 6.0f)}}, nullptr},
      {"type 5 on NOVICE", 5, 0, 0, 0, 1, {{5, X, Y, polar(0, 5.0f)}}, nullptr},
      // From 120 pixels above and below, the first down the screen.
      {"type 11 item 1", 11, 1, 0, 1, 2,
       {{12, X, Y - 120.0f, polar(90, 6.0f)}, {12, X, Y + 120.0f, polar(270, 6.0f)}}, nullptr},
      {"type 7 item 0", 7, 0, 0, 0, 4,
       {{3, X - 10.0f, Y - 6.0f, polar(180, 5.0f)},
        {3, X + 10.0f, Y - 6.0f, polar(270, 5.0f)},
        {3, X - 10.0f, Y + 6.0f, polar(90, 5.0f)},
        {3, X + 10.0f, Y + 6.0f, polar(0, 5.0f)}},
       nullptr},
      {"type 7 item 1", 7, 1, 0, 0, 4,
       {{3, X - 10.0f, Y - 6.0f, polar(225, 5.0f)},
        {3, X + 10.0f, Y - 6.0f, polar(315, 5.0f)},
        {3, X - 10.0f, Y + 6.0f, polar(135, 5.0f)},
        {3, X + 10.0f, Y + 6.0f, polar(45, 5.0f)}},
       nullptr},
      // 3d shots round the enemy's own angle, from above its head.
      {"type 36 item 1 on CAPTAIN", 36, 1, 0, 2, 6,
       {{10, X - 30.0f, Y - 60.0f, polar(10, 7.0f)},
        {10, X - 30.0f, Y - 60.0f, polar(70, 7.0f)},
        {10, X - 30.0f, Y - 60.0f, polar(130, 7.0f)},
        {10, X - 30.0f, Y - 60.0f, polar(190, 7.0f)},
        {10, X - 30.0f, Y - 60.0f, polar(250, 7.0f)},
        {10, X - 30.0f, Y - 60.0f, polar(310, 7.0f)}},
       [](GEnemy& e) { e.m_fAngle = 10.0f; }},
      {"type 36 item 1 on NOVICE", 36, 1, 0, 0, 0, {}, nullptr},
      {"type 98 volley 0", 98, 0, 0, 0, 4,
       {{11, X, Y, polar(90, 5.0f)}, {11, X, Y, polar(180, 5.0f)}, {11, X, Y, polar(270, 5.0f)},
        {11, X, Y, polar(0, 5.0f)}},
       nullptr},
      {"type 113 on MARINE", 113, 2, 0, 1, 1, {{11, X, Y, polar(90, 6.0f)}}, nullptr},
      {"type 113 on CAPTAIN", 113, 2, 0, 2, 1, {{10, X, Y, polar(90, 7.0f)}}, nullptr},
      {"type 114", 114, 0, 0, 0, 3,
       {{57, X, Y, polar(45, 5.0f)}, {57, X, Y, polar(90, 5.0f)}, {57, X, Y, polar(135, 5.0f)}}, nullptr},
      // E = trunc(180 / n), then a circle from it.
      {"type 89", 89, 0, 0, 0, 4,
       {{11, X, Y, polar(45, 5.0f)}, {11, X, Y, polar(135, 5.0f)}, {11, X, Y, polar(225, 5.0f)},
        {11, X, Y, polar(315, 5.0f)}},
       nullptr},
      {"type 57 item 0 on MARINE", 57, 0, 0, 1, 4,
       {{11, X, Y, polar(30, 6.0f)}, {11, X, Y, polar(70, 6.0f)}, {11, X, Y, polar(110, 6.0f)},
        {11, X, Y, polar(150, 6.0f)}},
       nullptr},
      // Speed 20 along the enemy's direction code, less 45 and on.
      {"type 81 item 3", 81, 3, 0, 0, 1, {{36, X, Y, polar(45, 20.0f)}}, [](GEnemy& e) { e.m_nDirection = 0; }},
      {"type 81 item 4 volley 0", 81, 4, 0, 1, 3,
       {{37, X, Y, polar(90, 20.0f)}, {37, X, Y, polar(135, 20.0f)}, {37, X, Y, polar(180, 20.0f)}}, nullptr},
      {"type 81 item 4 volley 1", 81, 4, 1, 0, 1, {{38, X, Y, polar(90, 20.0f)}}, nullptr},
      {"type 81 item 6", 81, 6, 0, 0, 1, {{41, X, Y, polar(180, 20.0f)}}, [](GEnemy& e) { e.m_nDirection = 2; }},
      {"type 105 item 0 volley 7", 105, 0, 7, 0, 1, {{13, X, Y, polar(90, 5.0f)}}, nullptr},
      {"type 56 item 6 volley 0", 56, 6, 0, 0, 5,
       {{21, X - 64.0f, Y + 64.0f, polar(90, 20.0f)},
        {21, X - 32.0f, Y + 96.0f, polar(90, 20.0f)},
        {21, X, Y + 96.0f, polar(90, 20.0f)},
        {21, X + 32.0f, Y + 96.0f, polar(90, 20.0f)},
        {21, X + 64.0f, Y + 64.0f, polar(90, 20.0f)}},
       nullptr},
      {"type 56 item 4 odd volley", 56, 4, 1, 1, 4,
       {{13, X, Y, polar(0, 6.0f)}, {13, X, Y, polar(0, 6.0f)}, {13, X, Y, polar(0, 6.0f)},
        {13, X, Y, polar(0, 6.0f)}},
       // The start lies 96 below the centre: aim from there along the line.
       [](GEnemy& e) { e.m_fY = kEnemyY - 96.0f; }},
      {"type 56 item 4 even volley", 56, 4, 2, 0, 2,
       {{13, X, Y + 96.0f, polar(90, 5.0f)}, {13, X, Y + 96.0f, polar(90, 5.0f)}}, nullptr},
      // Half the volley from the left mouth, half from the right.
      {"type 56 item 2 on NOVICE", 56, 2, 0, 0, 2,
       {{11, X - 64.0f, Y + 64.0f, polar(90, 5.0f)}, {11, X + 64.0f, Y + 64.0f, polar(90, 5.0f)}}, nullptr},
      {"type 56 item 1 fires nothing", 56, 1, 0, 5, 0, {}, nullptr},
      {"type 99 item 0 volley 2", 99, 0, 2, 0, 1, {{22, X, Y, QZLVector2{20.0f, 0.0f}}},
       [](GEnemy& e) { e.m_nFacing = 1; }},
      {"type 60 item 0 on NOVICE", 60, 0, 0, 0, 4,
       {{11, X, Y, polar(90, 5.0f)}, {11, X, Y, polar(180, 5.0f)}, {11, X, Y, polar(270, 5.0f)},
        {11, X, Y, polar(0, 5.0f)}},
       nullptr},
      {"type 60 item 4 on MASTER", 60, 4, 0, 3, 4,
       {{12, X, Y, polar(120, 8.0f)}, {12, X, Y, polar(160, 8.0f)}, {12, X, Y, polar(200, 8.0f)},
        {12, X, Y, polar(240, 8.0f)}},
       nullptr},
      {"type 60 item 4 on CAPTAIN", 60, 4, 0, 2, 2, {{12, X, Y, polar(120, 7.0f)}, {12, X, Y, polar(240, 7.0f)}},
       nullptr},
      {"type 110 item 3 on NOVICE", 110, 3, 0, 0, 4,
       {{22, X, Y, polar(90, 20.0f)}, {22, X, Y, polar(180, 20.0f)}, {22, X, Y, polar(270, 20.0f)},
        {22, X, Y, polar(0, 20.0f)}},
       nullptr},
      {"type 61 item 2", 61, 2, 0, 0, 3,
       {{51, X, Y, polar(45, 5.0f)}, {51, X, Y, polar(90, 5.0f)}, {51, X, Y, polar(135, 5.0f)}}, nullptr},
      {"type 61 item 4", 61, 4, 0, 1, 1, {{50, X, Y, polar(90, 30.0f)}}, nullptr},
      {"type 61 item 3 fires nothing", 61, 3, 0, 0, 0, {}, nullptr},
      {"type 0 other items fire nothing", 0, 2, 0, 0, 0, {}, nullptr},
      {"type 68 fires nothing", 68, 0, 0, 0, 0, {}, nullptr},
      {"type 104 item 1 on NOVICE", 104, 1, 0, 0, 3,
       {{11, X, Y, polar(30, 5.0f)}, {11, X, Y, polar(90, 5.0f)}, {11, X, Y, polar(150, 5.0f)}}, nullptr},
      {"type 112", 112, 0, 0, 0, 1, {{26, X, Y + 240.0f, QZLVector2{}}}, nullptr},
      {"type 86 alive", 86, 0, 0, 0, 1, {{22, X, Y, polar(270, 20.0f)}},
       [](GEnemy& e) { e.setSavedPoint(QZLVector2{kEnemyX, kEnemyY - 50.0f}); }},
      {"type 86 dead", 86, 0, 0, 0, 0, {}, [](GEnemy& e) { e.m_bAlive = false; }},
      {"type 93 alive", 93, 0, 0, 0, 13, {}, nullptr},
      {"type 91 on NOVICE", 91, 0, 0, 0, 1, {{11, X, Y, polar(0, 5.0f)}}, nullptr},
      {"type 90 dead on NOVICE", 90, 0, 0, 0, 1, {{10, X, Y, polar(0, 5.0f)}}, [](GEnemy& e) { e.m_bAlive = false; }},
  };
  // Every case starts from empty lists, and the difficulty is set before the enemy is created.
  for (const Case& c : cases) {
    shots().clear();
    enemies().clear();
    sd().m_game.m_nDifficulty = c.d;
    GEnemy& parent = enemy(c.type);
    if (c.prepare) c.prepare(parent);
    // Direction -1 is passed for every enemy row and is kept on each shot.
    const int count = factory().createShots(&parent, c.item, -1, c.volley);
    EXPECT_EQ(count, c.count) << c.label;
    // Type 93's shots stand round its saved point, which this table does not set. The bomber test
    // checks their places, so only their number is checked here.
    if (c.type == 93) {
      EXPECT_EQ(liveShots().size(), 13u) << c.label;
    } else {
      expectShots(c.shots, c.label);
    }
    // Every enemy shot records its owner and parent: the enemy's id, type and variant, with ENEMY
    // as the parent's kind.
    for (GShot* shot : liveShots()) {
      EXPECT_EQ(shot->m_nOwnerID, parent.m_nID) << c.label;
      EXPECT_EQ(shot->m_nDirection, -1) << c.label;
      EXPECT_EQ(shot->m_nParentObjectType, QZLObjectType::ENEMY) << c.label;
      EXPECT_EQ(shot->m_nParentType, c.type) << c.label;
      EXPECT_EQ(shot->m_nParentID, parent.m_nID) << c.label;
      EXPECT_EQ(shot->m_nParentVariant, parent.m_nVariant) << c.label;
    }
  }
  // No row in the table is reported as an unknown combination.
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(ShotFactoryTest, BombersAndSpottersFireFromTheirSavedPointAndStandStill) {
  // Type 21 fires from its saved point, not from its centre, and its shots have no velocity.
  GEnemy& bomber = enemy(21);
  bomber.setSavedPoint(QZLVector2{150.0f, 200.0f});
  EXPECT_EQ(factory().createShots(&bomber, 0, -1, 0), 5);
  // A bare type-4 shot gives the base damage, which the bomber's shots multiply by 25.
  const float damage = GShot(4).m_fDamage;
  // Order: the point itself, then one tile left, up, right and down.
  expectShots({{4, 150.0f, 200.0f, {}},
               {4, 150.0f - kTile, 200.0f, {}},
               {4, 150.0f, 200.0f - kTile, {}},
               {4, 150.0f + kTile, 200.0f, {}},
               {4, 150.0f, 200.0f + kTile, {}}},
              "bomber");
  for (GShot* shot : liveShots()) EXPECT_FLOAT_EQ(shot->m_fDamage, damage * 25.0f);

  shots().clear();
  // Type 93 fills every tile within two steps of its saved point: 1 + 3 + 5 + 3 + 1 = 13 shots,
  // row by row, so index 6 is the centre.
  GEnemy& tank = enemy(93);
  tank.setSavedPoint(QZLVector2{160.0f, 224.0f});
  EXPECT_EQ(factory().createShots(&tank, 0, -1, 0), 13);
  const std::vector<GShot*> made = liveShots();
  ASSERT_EQ(made.size(), 13u);
  // The radius-2 diamond, top to bottom.
  EXPECT_FLOAT_EQ(made[0]->m_fY, 224.0f - 2.0f * kTile);
  EXPECT_FLOAT_EQ(made[4]->m_fX, 160.0f - 2.0f * kTile);
  EXPECT_FLOAT_EQ(made[6]->m_fX, 160.0f);
  EXPECT_FLOAT_EQ(made[6]->m_fY, 224.0f);
  EXPECT_FLOAT_EQ(made[12]->m_fY, 224.0f + 2.0f * kTile);
  for (GShot* shot : made) EXPECT_EQ(shot->m_nType, 4);
}

TEST_F(ShotFactoryTest, ShotAimedFromThePlayersOwnFloorPositionStandsStill) {
  // The grunt stands on the player's own point, so its aim has zero length.
  GEnemy& grunt = enemy(1, kMiddleX, kMiddleY);
  EXPECT_EQ(factory().createShots(&grunt, 0, -1, 0), 1);
  // A zero aim gives a zero velocity rather than a non-finite one.
  expectShots({{10, kMiddleX, kMiddleY, {0.0f, 0.0f}}}, "grunt on the player");
}

TEST_F(ShotFactoryTest, GruntShotTypeFollowsItsColour) {
  // Variants 0, 1 and 2 give shot types 10, 14 and 15. Any other variant, here -1, falls back to
  // 10.
  for (const auto& [colour, type] : std::vector<std::pair<int, int>>{{0, 10}, {1, 14}, {2, 15}, {-1, 10}}) {
    shots().clear();
    GEnemy& grunt = enemy(1);
    grunt.m_nVariant = colour;
    factory().createShots(&grunt, 0, -1, 0);
    ASSERT_EQ(liveShots().size(), 1u);
    EXPECT_EQ(liveShots()[0]->m_nType, type) << colour;
  }
}

// ---------------------------------------------------------------------------
// Fans.

TEST_F(ShotFactoryTest, FallerOpensEachOfItsFourShotsIntoAFanByVolley) {
  GEnemy& faller = enemy(98);
  faller.m_nFacing = 1;
  // The return counts the four base shots, while 16 shots are made.
  EXPECT_EQ(factory().createShots(&faller, 0, -1, 1), 4);
  const std::vector<GShot*> made = liveShots();
  ASSERT_EQ(made.size(), 16u);
  // Four fans of four shots 30 degrees wide round 90, 180, 270 and 0.
  const int centres[] = {90, 180, 270, 360};
  // getFanAngle(c, 30, j, 4) = c - 15 + 10 × j gives these offsets.
  const int offsets[] = {-15, -5, 5, 15};
  for (int fan = 0; fan < 4; ++fan) {
    for (int j = 0; j < 4; ++j) {
      const GShot& shot = *made[static_cast<std::size_t>(fan * 4 + j)];
      const QZLVector2 v{shot.m_fVX, shot.m_info.m_fBaseVY};
      // The centre 360 normalises to 0, so both sides are compared in the same range.
      const float expected = normalizeAngle(static_cast<float>(centres[fan] + offsets[j]));
      EXPECT_NEAR(normalizeAngle(angleOf(v)), expected, 1e-3) << fan << ", " << j;
      // The length must be within 0.01 of the speed 5.
      EXPECT_NEAR(vectorLength(v), 5.0f, 1e-2);
      EXPECT_EQ(shot.m_nType, 11);
      // Fan shots take the parent's facing as their direction.
      EXPECT_EQ(shot.m_nDirection, 1);
      EXPECT_FLOAT_EQ(shot.m_fX, kEnemyX);
      EXPECT_TRUE((shot.m_nFlags & F::HitToPlayer) != 0);
      EXPECT_EQ(shot.m_nParentType, 98);
    }
  }
}

TEST_F(ShotFactoryTest, FanVolleysBeyondTheTableFireNothing) {
  // Each fan table has rows for volleys 0 to 2 only. Volleys 3, 4, 100 and -1 return 0, make no
  // shot and raise no report.
  for (const auto& [type, item] : std::vector<std::pair<int, int>>{{98, 0}, {107, 0}, {111, 3}}) {
    for (int volley : {3, 4, 100, -1}) {
      shots().clear();
      enemies().clear();
      GEnemy& parent = enemy(type);
      EXPECT_EQ(factory().createShots(&parent, item, -1, volley), 0) << type << " volley " << volley;
      EXPECT_TRUE(liveShots().empty()) << type << " volley " << volley;
    }
  }
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(ShotFactoryTest, SatelliteFanGrowsWithTheVolley) {
  // Type 107 item 0 on NOVICE aims at 90 degrees whatever the player does;
  // its one shot opens into 2, 5 and 4 shots over 45 x n / 5 degrees.
  const std::vector<std::vector<float>> expected = {
      {90.0f - 9.0f, 90.0f + 9.0f},
      {67.5f, 78.75f, 90.0f, 101.25f, 112.5f},
      {90.0f - 18.0f, 90.0f - 6.0f, 90.0f + 6.0f, 90.0f + 18.0f},
  };
  // 45 × 2 / 5 = 18 gives ±9. 45 × 5 / 5 = 45 spreads from 67.5 to 112.5 in steps of 11.25. 45 × 4
  // / 5 = 36 gives ±18 and ±6.
  for (int volley = 0; volley < 3; ++volley) {
    shots().clear();
    GEnemy& satellite = enemy(107);
    // The return counts the one base shot, whatever the size of the fan.
    EXPECT_EQ(factory().createShots(&satellite, 0, -1, volley), 1);
    const std::vector<GShot*> made = liveShots();
    const std::vector<float>& angles = expected[static_cast<std::size_t>(volley)];
    ASSERT_EQ(made.size(), angles.size()) << volley;
    for (std::size_t j = 0; j < angles.size(); ++j) {
      // Each angle is cut to a whole degree of the tables.
      const QZLVector2 v{made[j]->m_fVX, made[j]->m_info.m_fBaseVY};
      // Truncation turns 67.5 into 67, 78.75 into 78, 101.25 into 101 and 112.5 into 112.
      EXPECT_NEAR(normalizeAngle(angleOf(v)), std::trunc(angles[j]), 1e-3) << volley << ", " << j;
    }
  }
}

// ---------------------------------------------------------------------------
// Random rows: the numbers are drawn in the tables' order, so replaying the
// same seed by hand gives the same shots.

TEST_F(ShotFactoryTest, GateShipBombsAreLeftOutByTheDifficultysRoll) {
  // The kept rows are replayed by hand from seed 1234 with the same draws in the same order. The
  // seed is then set again so that the factory draws the same numbers.
  for (int d : {0, 5}) {
    shots().clear();
    enemies().clear();
    sd().m_game.m_nDifficulty = d;
    GEnemy& ship = enemy(77);
    ship.m_nFacing = -1;
    seedRandom(1234);
    // The shake draws its sense first, before the loop of shots.
    const float shake = nextRandom() % 2 == 0 ? 3.0f : -3.0f;
    std::vector<int> keptRows;
    for (int i = 0; i < 12; ++i) {
      // A row is kept when its roll from 0 to 99 is above 90 on difficulty 0, or above 40 on
      // difficulty 5.
      const int roll = nextRandom() % 100;
      // 12 × i / 12 is i in integer arithmetic, so the rows run from 2 to 13.
      if (roll > (d == 0 ? 90 : 40)) keptRows.push_back(2 + 12 * i / 12);
    }
    seedRandom(1234);
    // The shake offset starts at zero, so the check reads only this run's shake.
    sd().m_screenShake.m_vOffset = QZLVector2{};
    // The return is 12 even when rows are left out; only the kept rows become shots.
    EXPECT_EQ(factory().createShots(&ship, 2, -1, 0), 12) << d;
    // The bombing run shakes the screen.
    EXPECT_FLOAT_EQ(sd().m_screenShake.getOffset().y, shake);
    const std::vector<GShot*> made = liveShots();
    ASSERT_EQ(made.size(), keptRows.size()) << d;
    for (std::size_t k = 0; k < made.size(); ++k) {
      EXPECT_EQ(made[k]->m_nType, 53);
      // From column 18 when facing left, along the rows.
      EXPECT_FLOAT_EQ(made[k]->m_fX, 18.5f * kTile);
      // Each shot's y is its row's tile centre, so row 2 gives 2.5 × 32 = 80.
      EXPECT_FLOAT_EQ(made[k]->m_fY, (static_cast<float>(keptRows[k]) + 0.5f) * kTile);
      // Speed d + 5 against the facing: -5 on difficulty 0 and -10 on difficulty 5.
      EXPECT_FLOAT_EQ(made[k]->m_fVX, -static_cast<float>(d + 5));
      EXPECT_FLOAT_EQ(made[k]->m_info.m_fBaseVY, 0.0f);
    }
  }
}

TEST_F(ShotFactoryTest, GateShipBombRollKeepsAboutTheDifficultysShare) {
  // Over many volleys: 9 of every 100 on NOVICE, 59 on THE GREAT ONE.
  for (const auto& [d, share] : std::vector<std::pair<int, double>>{{0, 0.09}, {5, 0.59}}) {
    sd().m_game.m_nDifficulty = d;
    enemies().clear();
    GEnemy& ship = enemy(77);
    // One seed serves all 400 volleys, so each volley draws on from where the last one stopped.
    seedRandom(7);
    std::size_t kept = 0;
    constexpr int kVolleys = 400;
    for (int v = 0; v < kVolleys; ++v) {
      shots().clear();
      factory().createShots(&ship, 2, -1, 0);
      kept += liveShots().size();
    }
    // Of the 100 roll values, 91 to 99 are above 90 (9 values) and 41 to 99 are above 40 (59
    // values). Over 4800 shots the share must land within 0.03.
    EXPECT_NEAR(static_cast<double>(kept) / (kVolleys * 12.0), share, 0.03) << d;
  }
}

// Each of the ten mines draws its row, then its column, then its height above the view, in that
// order.
TEST_F(ShotFactoryTest, GatePlaneMinesFallFromRandomTilesAboveTheView) {
  GEnemy& ship = enemy(77);
  seedRandom(99);
  struct Mine {
    int column;
    int row;
    float y;
  };
  std::vector<Mine> expected;
  for (int i = 0; i < 10; ++i) {
    // Rows run from 2 to 12 and columns from 1 to 18. The start y lies 100 to 150 pixels above the
    // top.
    const int row = 2 + nextRandom() % 11;
    const int column = 1 + nextRandom() % 18;
    const float y = -randomBetween(100.0f, 150.0f);
    expected.push_back({column, row, y});
  }
  seedRandom(99);
  EXPECT_EQ(factory().createShots(&ship, 5, -1, 0), 10);
  const std::vector<GShot*> made = liveShots();
  ASSERT_EQ(made.size(), expected.size());
  for (std::size_t k = 0; k < made.size(); ++k) {
    EXPECT_EQ(made[k]->m_nType, 52);
    EXPECT_FLOAT_EQ(made[k]->m_fX, (static_cast<float>(expected[k].column) + 0.5f) * kTile);
    // The mine keeps its row's centre as its base line while it starts above the view.
    EXPECT_FLOAT_EQ(made[k]->m_info.m_fBaseY, (static_cast<float>(expected[k].row) + 0.5f) * kTile);
    EXPECT_FLOAT_EQ(made[k]->m_fY, expected[k].y);
    EXPECT_FLOAT_EQ(made[k]->m_fVX, 0.0f);
  }
}

TEST_F(ShotFactoryTest, RandomAnglesAndSpeedsAreDrawnInTheTablesOrder) {
  // Each row's replay draws the same random numbers as the factory, in the same order, and returns
  // the shots they give.
  struct Case {
    int type;
    int item;
    int d;
    std::function<std::vector<ExpectedShot>()> replay;
  };
  const float X = kEnemyX;
  const float Y = kEnemyY;
  const std::vector<Case> cases = {
      {59, 0, 1,
       [&] {
         std::vector<ExpectedShot> list;
         for (int i = 0; i < 2; ++i) {
           // A two-way draw chooses type 29 or type 30 for each of the two shots.
           const int type = randomInt(2, 0) == 0 ? 29 : 30;
           list.push_back({type, X, Y, polar(0, 6.0f)});
         }
         return list;
       }},
      {61, 5, 0,
       [&] {
         // The angle jitter is drawn before the speed factor. unitVector takes the float angle, so
         // these angles are not cut to whole degrees.
         const float angle = 270.0f + randomBetween(-15.0f, 15.0f);
         const float factor = randomBetween(0.5f, 1.5f);
         QZLVector2 unit;
         unitVector(angle, unit);
         return std::vector<ExpectedShot>{{49, X, Y, {unit.x * 5.0f * factor, unit.y * 5.0f * factor}}};
       }},
      {104, 0, 2,
       [&] {
         // Speed 7 on difficulty 2, aimed at 0 degrees with up to 5 degrees either way.
         const float angle = 0.0f + randomBetween(-5.0f, 5.0f);
         QZLVector2 unit;
         unitVector(angle, unit);
         return std::vector<ExpectedShot>{{10, X, Y, {unit.x * 7.0f, unit.y * 7.0f}}};
       }},
      {106, 0, 0,
       [&] {
         // Up to 60 degrees either side of straight down the screen.
         const float angle = 90.0f + randomBetween(-60.0f, 60.0f);
         QZLVector2 unit;
         unitVector(angle, unit);
         return std::vector<ExpectedShot>{{11, X, Y, {unit.x * 5.0f, unit.y * 5.0f}}};
       }},
      {108, 2, 3,
       [&] {
         std::vector<ExpectedShot> list;
         for (int i = 0; i < 20; ++i) {
           // Twenty shots, each drawing its angle and then its speed, from 4 to 12.
           const float angle = 90.0f + randomBetween(-15.0f, 15.0f);
           const float speed = 8.0f + randomBetween(-4.0f, 4.0f);
           QZLVector2 unit;
           unitVector(angle, unit);
           list.push_back({10, X, Y, {unit.x * speed, unit.y * speed}});
         }
         return list;
       }},
  };
  for (const Case& c : cases) {
    shots().clear();
    enemies().clear();
    sd().m_game.m_nDifficulty = c.d;
    GEnemy& parent = enemy(c.type);
    // The same seed is set before the replay and before the factory, so both read the same
    // numbers.
    seedRandom(4242);
    const std::vector<ExpectedShot> expected = c.replay();
    seedRandom(4242);
    EXPECT_EQ(factory().createShots(&parent, c.item, -1, 0), static_cast<int>(expected.size())) << c.type;
    expectShots(expected, "type " + std::to_string(c.type));
  }
}

// ---------------------------------------------------------------------------
// Spawns.

TEST_F(ShotFactoryTest, LeaperItem7SpawnsChildrenByTheWaitDivisor) {
  // Children by difficulty: 0, 1, 2 and 15 for difficulties 0, 1, 2 and 5.
  for (const auto& [d, children] : std::vector<std::pair<int, std::size_t>>{{0, 0}, {1, 1}, {2, 2}, {5, 15}}) {
    enemies().clear();
    sd().m_game.m_nDifficulty = d;
    GEnemy& leaper = enemy(60);
    // Spawning is not counted: the return stays 0 and no shot is made.
    EXPECT_EQ(factory().createShots(&leaper, 7, -1, 0), 0);
    const std::vector<GEnemy*> spawned = pendingEnemies();
    EXPECT_EQ(spawned.size(), children) << d;
    for (GEnemy* child : spawned) {
      EXPECT_EQ(child->m_nType, 67);
      EXPECT_FLOAT_EQ(child->m_fX, kEnemyX);
      // Each child jumps away.
      EXPECT_LT(child->m_fVY, 0.0f);
    }
    EXPECT_TRUE(liveShots().empty());
  }
}

// Draw order: the child's type (49 or 50), its upward speed, the angle jitter round the aim at the
// target, then its speed.
TEST_F(ShotFactoryTest, ThrownChildFliesAtTheTargetWithItsThreeDrawsInOrder) {
  GEnemy& thrower = enemy(58);
  thrower.m_lpTarget = &player();
  seedRandom(55);
  const int type = randomInt(2, 0) == 0 ? 49 : 50;
  const float up = randomBetween(5.0f, 10.0f);
  const float toPlayer = angleOf(QZLVector2{kMiddleX - kEnemyX, kMiddleY - kEnemyY});
  // The jittered angle is cut toward zero to a whole degree before the table is read.
  const float angle = std::trunc(toPlayer + randomBetween(-5.0f, 5.0f));
  const float speed = randomBetween(5.0f, 10.0f);
  seedRandom(55);
  EXPECT_EQ(factory().createShots(&thrower, 0, -1, 0), 0);
  const std::vector<GEnemy*> spawned = pendingEnemies();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->m_nType, type);
  // The upward speed goes into m_fVY. The table velocity goes into m_fVX and the base vertical
  // speed.
  EXPECT_FLOAT_EQ(spawned[0]->m_fVY, -up);
  const QZLVector2 v = polar(static_cast<int>(normalizeAngle(angle)), speed);
  EXPECT_FLOAT_EQ(spawned[0]->m_fVX, v.x);
  EXPECT_FLOAT_EQ(spawned[0]->m_info.m_fBaseVY, v.y);
  EXPECT_TRUE(liveShots().empty());
}

TEST_F(ShotFactoryTest, ScatterVelocityTruncatesTheJitteredAngle) {
  GEnemy& child = enemy(49);
  seedRandom(3);
  const float up = randomBetween(5.0f, 10.0f);
  // Straight up the screen from the child: -90 degrees plus the jitter.
  const float angle = std::trunc(-90.0f + randomBetween(-5.0f, 5.0f));
  const float speed = randomBetween(5.0f, 10.0f);
  seedRandom(3);
  // With the target 100 pixels above, -90 + 3.7 = -86.3 cuts to -86 and -90 - 3.7 = -93.7 cuts to
  // -93. These normalise to 274 and 267.
  factory().setScatterVelocity(child, kEnemyX, kEnemyY - 100.0f);
  const QZLVector2 v = polar(static_cast<int>(normalizeAngle(angle)), speed);
  EXPECT_FLOAT_EQ(child.m_fVY, -up);
  EXPECT_FLOAT_EQ(child.m_fVX, v.x);
  EXPECT_FLOAT_EQ(child.m_info.m_fBaseVY, v.y);
}

TEST_F(ShotFactoryTest, SplitterSpawnsFourChildrenRoundItsDiagonalsOrAxes) {
  for (int item : {0, 1}) {
    enemies().clear();
    sd().m_game.m_nDifficulty = 2;
    GEnemy& splitter = enemy(62);
    seedRandom(8);
    std::vector<QZLVector2> expected;
    // Each of the four type-63 children draws its jitter first, then its speed from 3 to 6 plus 2.
    // Item 1 turns the base angles by 45.
    for (int k = 0; k < 4; ++k) {
      const float jitter = randomBetween(-5.0f, 5.0f);
      const float speed = randomBetween(3.0f, 6.0f) + 2.0f;
      const float angle = (item == 1 ? 45.0f : 0.0f) + 90.0f * static_cast<float>(k) + jitter;
      expected.push_back(polar(static_cast<int>(normalizeAngle(angle)), speed));
    }
    seedRandom(8);
    EXPECT_EQ(factory().createShots(&splitter, item, -1, 0), 0);
    const std::vector<GEnemy*> spawned = pendingEnemies();
    ASSERT_EQ(spawned.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(spawned[k]->m_nType, 63);
      EXPECT_FLOAT_EQ(spawned[k]->m_fVX, expected[k].x) << item << ", " << k;
      EXPECT_FLOAT_EQ(spawned[k]->m_info.m_fBaseVY, expected[k].y) << item << ", " << k;
    }
  }
}

TEST_F(ShotFactoryTest, PriestessSetsGeneratorsDownAtTheVolleysColumn) {
  struct Case {
    int item;
    int volley;
    int column;
    int child;
    int spawns;
  };
  // Each row gives the item, the volley, the expected column, the generator's child type and its
  // spawn limit. For item 1, volley 0 puts the generator at column 3 and volley 3 at column 16.
  for (const Case& c : std::vector<Case>{{1, 0, 3, 38, 5}, {1, 3, 16, 38, 5}, {3, 1, 13, 42, 1}, {4, 0, 3, 39, 5}}) {
    enemies().clear();
    GEnemy& priestess = enemy(41);
    EXPECT_EQ(factory().createShots(&priestess, c.item, -1, c.volley), 0);
    const std::vector<GEnemy*> spawned = pendingEnemies();
    ASSERT_EQ(spawned.size(), 1u) << c.item;
    const GEnemy& generator = *spawned[0];
    EXPECT_EQ(generator.m_nType, 43);
    EXPECT_FLOAT_EQ(generator.m_fX, (static_cast<float>(c.column) + 0.5f) * kTile);
    // Generators stand on row 4: 4.5 × 32 = 144.
    EXPECT_FLOAT_EQ(generator.m_fY, 4.5f * kTile);
    ASSERT_NE(generator.m_lpGenerator, nullptr);
    EXPECT_EQ(generator.m_lpGenerator->m_nChildType, c.child);
    EXPECT_EQ(generator.m_lpGenerator->m_nDirection, 0);
    // The start and interval counters both have a limit of 10. The spawn limit depends on the
    // item: 5 or 1.
    EXPECT_EQ(generator.m_lpGenerator->m_cntStart.getLimit(), 10);
    EXPECT_EQ(generator.m_lpGenerator->m_cntInterval.getLimit(), 10);
    EXPECT_EQ(generator.m_lpGenerator->m_cntSpawns.getLimit(), c.spawns);
  }
  // Volleys beyond the columns of the item set nothing down.
  for (const auto& [item, volley] : std::vector<std::pair<int, int>>{{1, 4}, {3, 2}, {4, 2}, {1, -1}, {4, 1000}}) {
    enemies().clear();
    GEnemy& priestess = enemy(41);
    EXPECT_EQ(factory().createShots(&priestess, item, -1, volley), 0);
    EXPECT_TRUE(pendingEnemies().empty()) << item << " volley " << volley;
  }
  EXPECT_TRUE(liveShots().empty());
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(ShotFactoryTest, DoppelCallsHelpersInAFlashAndBeyondItsColumnsNobody) {
  // Volleys 0 to 5 name these columns; volley 6 is past them.
  const int columns[] = {2, 4, 6, 13, 15, 17};
  for (int volley = 0; volley < 6; ++volley) {
    enemies().clear();
    sd().m_objectManager.m_effectManager.reset();
    GEnemy& doppel = enemy(81);
    EXPECT_EQ(factory().createShots(&doppel, 8, -1, volley), 0);
    const std::vector<GEnemy*> spawned = pendingEnemies();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->m_nType, 83);
    EXPECT_FLOAT_EQ(spawned[0]->m_fX, (static_cast<float>(columns[volley]) + 0.5f) * kTile);
    // Each helper comes with one effect of type 9.
    EXPECT_EQ(effectTypes(), std::vector<int>{9});
  }
  enemies().clear();
  sd().m_objectManager.m_effectManager.reset();
  GEnemy& doppel = enemy(81);
  // Past the columns, neither a helper nor the effect appears.
  EXPECT_EQ(factory().createShots(&doppel, 8, -1, 6), 0);
  EXPECT_TRUE(pendingEnemies().empty());
  EXPECT_TRUE(effectTypes().empty());
}

TEST_F(ShotFactoryTest, DoppelItem7CallsTheShotRainOntoItsTarget) {
  GEnemy& doppel = enemy(81);
  doppel.m_lpTarget = &player();
  // The ten shots go to the shots' pending list, not the live list, and the return stays 0.
  EXPECT_EQ(factory().createShots(&doppel, 7, -1, 0), 0);
  EXPECT_TRUE(liveShots().empty());
  ASSERT_EQ(shots().m_lstPending.size(), 10u);
  for (const auto& shot : shots().m_lstPending) {
    EXPECT_EQ(shot->m_nType, 42);
    EXPECT_EQ(shot->m_nOwnerID, doppel.m_nID);
    // Their base line is the target's y, the player's ground line.
    EXPECT_FLOAT_EQ(shot->m_info.m_fBaseY, kMiddleY);
  }
}

// Difficulty 1 gives six planes. Each draws its row from 2 to 11 and then its column from 2 to 17.
TEST_F(ShotFactoryTest, TankCallsPlanesOntoRandomTiles) {
  sd().m_game.m_nDifficulty = 1;
  GEnemy& tank = enemy(79);
  seedRandom(21);
  std::vector<QZLVector2> expected;
  for (int k = 0; k < 6; ++k) {
    const int row = 2 + nextRandom() % 10;
    const int column = 2 + nextRandom() % 16;
    expected.push_back(
        QZLVector2{(static_cast<float>(column) + 0.5f) * kTile, (static_cast<float>(row) + 0.5f) * kTile});
    // The child's own set-up draws one number for its kind of children.
    (void)nextRandom();
  }
  seedRandom(21);
  EXPECT_EQ(factory().createShots(&tank, 0, -1, 0), 0);
  const std::vector<GEnemy*> spawned = pendingEnemies();
  ASSERT_EQ(spawned.size(), expected.size());
  // Each stands on the row's line (its feet lie the same way below every
  // tile centre) and drops in from far above it.
  const float feet = spawned[0]->m_info.m_fBaseY - expected[0].y;
  for (std::size_t k = 0; k < spawned.size(); ++k) {
    EXPECT_EQ(spawned[k]->m_nType, 88);
    EXPECT_FLOAT_EQ(spawned[k]->m_fX, expected[k].x);
    EXPECT_FLOAT_EQ(spawned[k]->m_info.m_fBaseY - expected[k].y, feet);
  }
  enemies().clear();
  GEnemy& again = enemy(79);
  // Item 3 calls one type-98 enemy at x 320, and item 4 calls nobody.
  EXPECT_EQ(factory().createShots(&again, 3, -1, 0), 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  EXPECT_EQ(pendingEnemies()[0]->m_nType, 98);
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fX, 320.0f);
  enemies().clear();
  GEnemy& quiet = enemy(79);
  EXPECT_EQ(factory().createShots(&quiet, 4, -1, 0), 0);
  EXPECT_TRUE(pendingEnemies().empty());
  EXPECT_TRUE(liveShots().empty());
}

TEST_F(ShotFactoryTest, MarchKingSpawnsItsGuardsAndFlashes) {
  GEnemy& king = enemy(110);
  // Item 1 with a shot count of 3: the guards spread over 45 degrees below.
  QZLAttackItem* attack = king.m_lpAttackInfo != nullptr ? king.m_lpAttackInfo->getItem(1) : nullptr;
  ASSERT_NE(attack, nullptr);
  // Counter 1 of the item is its shot count. The fan is getFanAngle(90, 45, volley, 3), giving
  // 67.5, 90 and 112.5.
  attack->getCounter(1)->setLimit(3);
  const float angles[] = {67.5f, 90.0f, 112.5f};
  for (int volley = 0; volley < 3; ++volley) {
    enemies().m_lstPending.clear();
    EXPECT_EQ(factory().createShots(&king, 1, -1, volley), 0);
    ASSERT_EQ(pendingEnemies().size(), 1u);
    const GEnemy& guard = *pendingEnemies()[0];
    // The guard stands 50 pixels along the truncated angle, for example 67, yet keeps the exact
    // 67.5 as its own angle.
    const QZLVector2 offset = polar(static_cast<int>(angles[volley]), 50.0f);
    EXPECT_EQ(guard.m_nType, 115);
    EXPECT_FLOAT_EQ(guard.m_fX, kEnemyX + offset.x);
    EXPECT_FLOAT_EQ(guard.m_fAngle, angles[volley]);
  }
  // A shot count of 1 puts the one guard straight below.
  attack->getCounter(1)->setLimit(1);
  enemies().m_lstPending.clear();
  factory().createShots(&king, 1, -1, 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  // With one shot the fan keeps its centre, 90.
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fAngle, 90.0f);

  enemies().m_lstPending.clear();
  sd().m_objectManager.m_effectManager.reset();
  // Item 5 calls two guards, 100 pixels either side, each with a type-9 flash.
  factory().createShots(&king, 5, -1, 0);
  ASSERT_EQ(pendingEnemies().size(), 2u);
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fX, kEnemyX - 100.0f);
  EXPECT_FLOAT_EQ(pendingEnemies()[1]->m_fX, kEnemyX + 100.0f);
  EXPECT_EQ(effectTypes(), (std::vector<int>{9, 9}));

  // Item 4: the giant lands on the side away from its target.
  enemies().m_lstPending.clear();
  king.m_lpTarget = &player();
  factory().createShots(&king, 4, -1, 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  EXPECT_EQ(pendingEnemies()[0]->m_nType, 113);
  const QZLRect& view = sd().getViewRect();
  // A target left of the view's middle gives column 16.5, otherwise 3.5, which is 528 or 112
  // pixels. y = -100 is above the top.
  const float column = kMiddleX < view.x + view.w / 2.0f ? 16.5f : 3.5f;
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fX, column * kTile);
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fY, -100.0f);
  EXPECT_TRUE(liveShots().empty());
}

TEST_F(ShotFactoryTest, SlotBossItem0TossesOneChildOfItsGeneratorUpward) {
  GEnemy& boss = enemy(32);
  // The child's type is taken from the boss's generator, so the boss must have one.
  ASSERT_NE(boss.m_lpGenerator, nullptr);
  // Draws in order: an angle from 0 to 359, a length from 2 to 5, then an upward speed from 5 to
  // 6.
  seedRandom(17);
  const int angle = randomInt(360, 0);
  const float length = randomBetween(2.0f, 5.0f);
  const float up = randomBetween(5.0f, 6.0f);
  seedRandom(17);
  EXPECT_EQ(factory().createShots(&boss, 0, -1, 0), 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  const GEnemy& child = *pendingEnemies()[0];
  EXPECT_EQ(child.m_nType, boss.m_lpGenerator->m_nChildType);
  const QZLVector2 v = polar(angle, length);
  EXPECT_FLOAT_EQ(child.m_fVX, v.x);
  EXPECT_FLOAT_EQ(child.m_info.m_fBaseVY, v.y);
  EXPECT_FLOAT_EQ(child.m_fVY, -up);
  // The child starts raised by its upward speed and is not on the ground.
  EXPECT_FLOAT_EQ(child.m_fY, kEnemyY - up);
  EXPECT_FALSE(child.m_trigger.get(QZLTriggerIndex::Ground));
}

TEST_F(ShotFactoryTest, ThrowerOfItem106SpawnsAColouredGruntOrAWeightedChild) {
  GEnemy& thrower = enemy(106);
  seedRandom(31);
  // Item 1 draws the grunt's colour from 0 to 2, then 45 or 135 degrees for its throw at speed 8.
  const int colour = randomInt(3, 0);
  const int angle = randomInt(2, 0) == 0 ? 45 : 135;
  seedRandom(31);
  EXPECT_EQ(factory().createShots(&thrower, 1, -1, 0), 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  EXPECT_EQ(pendingEnemies()[0]->m_nType, 1);
  EXPECT_EQ(pendingEnemies()[0]->m_nVariant, colour);
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fVX, polar(angle, 8.0f).x);
  EXPECT_EQ(effectTypes(), std::vector<int>{9});

  enemies().m_lstPending.clear();
  sd().m_game.m_nDifficulty = 4;
  seedRandom(32);
  // The weights replayed for difficulty 4 are 60, 20 and 5, for types 38, 39 and 64.
  std::int32_t weights[] = {5 * 12, 20, 5};
  const int pick = randomWeightedIndex(3, weights);
  seedRandom(32);
  factory().createShots(&thrower, 2, -1, 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  EXPECT_EQ(pendingEnemies()[0]->m_nType, (std::vector<int>{38, 39, 64})[static_cast<std::size_t>(pick)]);
}

TEST_F(ShotFactoryTest, HatcherSpawnsOnlyWhileAlive) {
  GEnemy& hatcher = enemy(97);
  EXPECT_EQ(factory().createShots(&hatcher, 0, -1, 0), 0);
  ASSERT_EQ(pendingEnemies().size(), 1u);
  EXPECT_EQ(pendingEnemies()[0]->m_nType, 89);
  // The child jumps at 5, and its ground velocity has length equal to the setting's resist plus 5.
  EXPECT_FLOAT_EQ(pendingEnemies()[0]->m_fVY, -5.0f);
  EXPECT_NEAR(std::hypot(pendingEnemies()[0]->m_fVX, pendingEnemies()[0]->m_info.m_fBaseVY),
              sd().m_setting.m_fResist + 5.0f, 1e-4);
  enemies().m_lstPending.clear();
  // A dead hatcher spawns nothing.
  hatcher.m_bAlive = false;
  EXPECT_EQ(factory().createShots(&hatcher, 0, -1, 0), 0);
  EXPECT_TRUE(pendingEnemies().empty());
}

TEST_F(ShotFactoryTest, SniperTurnsToItsFiringState) {
  for (int type : {10, 73}) {
    // Shots are not cleared between the two types, so back() reads each type's newest shot.
    GEnemy& sniper = enemy(type);
    sniper.m_nDirection = 6;
    // Firing sets the sniper's state to 20.
    EXPECT_EQ(factory().createShots(&sniper, 0, -1, 0), 1);
    EXPECT_EQ(sniper.m_nState, 20);
    // Direction code 6 is right: (6 + 2) x 45 = 360.
    EXPECT_NEAR(liveShots().back()->m_fVX, 5.0f, 1e-5);
    EXPECT_TRUE(liveShots().back()->m_bHoming == (type == 73));
  }
}

TEST_F(ShotFactoryTest, MarcherFiresOnlyWhileItStandsInTheView) {
  GEnemy& marcher = enemy(111);
  // Inside the view it fires one shot. At x = -5000 it returns 0, and the first shot stays the
  // only one.
  EXPECT_EQ(factory().createShots(&marcher, 0, -1, 0), 1);
  marcher.m_fX = -5000.0f;
  EXPECT_EQ(factory().createShots(&marcher, 0, -1, 0), 0);
  EXPECT_EQ(liveShots().size(), 1u);
}

// ---------------------------------------------------------------------------
// The finishing of shots.

TEST_F(ShotFactoryTest, AllyShotsHurtThePlayerFromMasterOnOrOnceAlliesTurned) {
  struct Case {
    int d;
    bool hostile;
    bool hitsPlayer;
  };
  for (int type : {40, 55}) {
    // From difficulty 3 on, or at any difficulty with allies hostile, type 27 also hits the
    // player. Difficulties 0 and 2 with allies friendly do not. Every row hits enemies.
    for (const Case& c : std::vector<Case>{{0, false, false}, {2, false, false}, {3, false, true}, {5, false, true},
                                           {0, true, true}}) {
      shots().clear();
      enemies().clear();
      sd().m_game.m_nDifficulty = c.d;
      sd().m_game.m_bAlliesHostile = c.hostile;
      GEnemy& ally = enemy(type);
      factory().createShots(&ally, 0, -1, 0);
      ASSERT_EQ(liveShots().size(), 1u);
      const GShot& shot = *liveShots()[0];
      EXPECT_EQ(shot.m_nType, 27);
      EXPECT_TRUE((shot.m_nFlags & F::HitToEnemy) != 0) << type << " d " << c.d;
      EXPECT_EQ((shot.m_nFlags & F::HitToPlayer) != 0, c.hitsPlayer) << type << " d " << c.d;
    }
  }
}

TEST_F(ShotFactoryTest, AllyShotFliesAtItsTargetOrAtARandomDegree) {
  GEnemy& ally = enemy(40);
  // The foe stands 80 pixels straight below, so the shot flies at (0, 5).
  GEnemy& foe = enemy(1, kEnemyX, kEnemyY + 80.0f);
  ally.m_lpTarget = &foe;
  factory().createShots(&ally, 0, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_NEAR(liveShots()[0]->m_fVX, 0.0f, 1e-3);
  EXPECT_NEAR(liveShots()[0]->m_info.m_fBaseVY, 5.0f, 1e-2);

  shots().clear();
  ally.m_lpTarget = nullptr;
  seedRandom(66);
  // Without a target the shot takes a random whole degree from 0 to 359, drawn once.
  const int degree = randomInt(360, 0);
  seedRandom(66);
  factory().createShots(&ally, 0, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_FLOAT_EQ(liveShots()[0]->m_fVX, polar(degree, 5.0f).x);
}

TEST_F(ShotFactoryTest, EnemyShotsHitThePlayerOnlyAndCarryTheirHoming) {
  struct Case {
    int type;
    int item;
    bool homing;
    bool accelerating;
  };
  // For each type and item: whether the shot homes and whether it accelerates. Every enemy shot
  // hits the player and never hits enemies.
  for (const Case& c : std::vector<Case>{{11, 0, false, true}, {11, 1, true, false}, {11, 2, false, true},
                                         {7, 2, true, false}, {60, 3, false, true}, {60, 4, true, true},
                                         {60, 6, false, true}, {1, 0, false, false}}) {
    shots().clear();
    enemies().clear();
    GEnemy& parent = enemy(c.type);
    factory().createShots(&parent, c.item, -1, 0);
    ASSERT_FALSE(liveShots().empty()) << c.type;
    for (GShot* shot : liveShots()) {
      EXPECT_EQ(shot->m_bHoming, c.homing) << c.type << " item " << c.item;
      EXPECT_EQ(shot->m_bAccelerating, c.accelerating) << c.type << " item " << c.item;
      EXPECT_TRUE((shot->m_nFlags & F::HitToPlayer) != 0);
      EXPECT_TRUE((shot->m_nFlags & F::HitToEnemy) == 0);
    }
  }
}

TEST_F(ShotFactoryTest, LobbedShotFliesFasterTheFartherThePlayer) {
  GEnemy& lobber = enemy(36);
  factory().createShots(&lobber, 2, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  const GShot& shot = *liveShots()[0];
  EXPECT_EQ(shot.m_nType, 12);
  // The distance along the ground is 92, and the lob's speed is 92 × gravity / 20.
  const float distance = kMiddleX - kEnemyX;
  const float expected = distance * sd().m_setting.m_fGravity / 20.0f;
  EXPECT_NEAR(std::hypot(shot.m_fVX, shot.m_info.m_fBaseVY), expected, 1e-2);
  // It starts rising at 10 and falls under gravity.
  EXPECT_FLOAT_EQ(shot.m_fVY, -10.0f);
  EXPECT_TRUE((shot.m_nFlags & F::Gravity) != 0);
}

TEST_F(ShotFactoryTest, MortarMarksThePlayersSpotAndEndsWhenAlreadyHigh) {
  GEnemy& mortar = enemy(95);
  factory().createShots(&mortar, 0, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  const GShot& shot = *liveShots()[0];
  EXPECT_EQ(shot.m_nType, 28);
  // The target point is the player's x and ground line.
  ASSERT_NE(shot.m_lpTargetPoint, nullptr);
  EXPECT_FLOAT_EQ(shot.m_lpTargetPoint->x, kMiddleX);
  EXPECT_FLOAT_EQ(shot.m_lpTargetPoint->y, player().m_info.m_fBaseY);
  EXPECT_TRUE((shot.m_nFlags & F::Terrain) == 0);
  EXPECT_TRUE(shot.m_bAlive);
  // One effect of type 2 marks the spot.
  EXPECT_EQ(effectTypes(), std::vector<int>{2});

  shots().clear();
  // Fired from y = -150, the shot is made dead.
  mortar.m_fY = -150.0f;
  factory().createShots(&mortar, 0, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_FALSE(liveShots()[0]->m_bAlive);
}

TEST_F(ShotFactoryTest, CornerShotTakesTheDirectionCodeOfItsVelocity) {
  GEnemy& hopper = enemy(105);
  factory().createShots(&hopper, 2, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_EQ(liveShots()[0]->m_nType, 55);
  // Straight down the screen is code 0.
  EXPECT_EQ(liveShots()[0]->m_nDirection, 0);
}

TEST_F(ShotFactoryTest, LauncherShotsPassThroughWallsAndNeutrals) {
  GEnemy& launcher = enemy(94);
  factory().createShots(&launcher, 0, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  // Neither terrain nor neutral objects stop it.
  EXPECT_TRUE((liveShots()[0]->m_nFlags & (F::Terrain | F::HitToNeutral)) == 0);
}

TEST_F(ShotFactoryTest, GrabberItem0SweepsWithItsAngle) {
  GEnemy& grabber = enemy(56);
  grabber.m_fAngle = 90.0f;
  grabber.m_fAngleSpeed = 2.0f;
  factory().createShots(&grabber, 0, -1, 0);
  const std::vector<GShot*> made = liveShots();
  ASSERT_EQ(made.size(), 2u);
  // Shot 0 reads -90 (270 after normalising), shot 1 the angle grown by 8.
  const float first = 30.0f + 120.0f * pingPongRatio(360, 270);
  // Both expected angles pass through 30 + 120 × ratio, and the table then reads the truncated
  // degree.
  const float second = 30.0f + 120.0f * pingPongRatio(360, 98);
  EXPECT_NEAR(made[0]->m_info.m_fBaseVY, polar(static_cast<int>(first), 5.0f).y, 1e-4);
  EXPECT_NEAR(made[1]->m_info.m_fBaseVY, polar(static_cast<int>(second), 5.0f).y, 1e-4);
  // Two shots at angle speed 2 grow the angle by 16 in all: 90 to 106.
  EXPECT_FLOAT_EQ(grabber.m_fAngle, 106.0f);
}

TEST_F(ShotFactoryTest, OrbiterExplosionsLeaveFromTheArmTheVolleyNames) {
  GEnemy& orbiter = enemy(0);
  ASSERT_GT(orbiter.m_lpvecArmManagers.size(), 1u);
  // Arm group 1 holds the arms the volleys name. Each arm's saved point is set apart, so the
  // shot's start shows which arm fired.
  QZLArmManager& group = *orbiter.m_lpvecArmManagers[1];
  for (int volley = 0; volley < group.getArmCount(); ++volley) {
    shots().clear();
    group.getArm(volley)->setSavedPoint(QZLVector2{40.0f * static_cast<float>(volley + 1), 300.0f});
    EXPECT_EQ(factory().createShots(&orbiter, 4, -1, volley), 1);
    expectShots({{4, 40.0f * static_cast<float>(volley + 1), 300.0f, {}}}, "arm " + std::to_string(volley));
  }
  // A volley without an arm fires from the body.
  shots().clear();
  // A volley past the last arm starts its shot at the body's centre, without a report.
  factory().createShots(&orbiter, 4, -1, group.getArmCount() + 3);
  expectShots({{4, kEnemyX, kEnemyY, {}}}, "no such arm");
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(ShotFactoryTest, SweepsAndSinesSurviveShotCountsBelowTwo) {
  // Limits of 0 and 1 make n - 1 zero or negative in the spread and sine steps, yet every shot
  // must still be finite.
  for (int limit : {0, 1, 2, 7}) {
    shots().clear();
    enemies().clear();
    GEnemy& launcher = enemy(94);
    GEnemy& satellite = enemy(107, kEnemyX, kEnemyY + 40.0f);
    for (GEnemy* e : {&launcher, &satellite}) {
      ASSERT_NE(e->m_lpAttackInfo, nullptr);
      for (int item = 0; item < e->m_lpAttackInfo->getItemCount(); ++item) {
        // Counter 1 of every item is set to the limit.
        e->m_lpAttackInfo->getItem(item)->getCounter(1)->setLimit(limit);
      }
    }
    for (int volley = 0; volley < 5; ++volley) {
      EXPECT_EQ(factory().createShots(&launcher, 1, -1, volley), 1);
      EXPECT_EQ(factory().createShots(&satellite, 1, -1, volley), 1);
    }
    for (GShot* shot : liveShots()) {
      EXPECT_TRUE(std::isfinite(shot->m_fX) && std::isfinite(shot->m_fVX) && std::isfinite(shot->m_info.m_fBaseVY));
    }
  }
  // With a limit of 8 the satellite weaves 16 pixels by a quarter turn a volley.
  shots().clear();
  enemies().clear();
  GEnemy& satellite = enemy(107);
  satellite.m_lpAttackInfo->getItem(1)->getCounter(1)->setLimit(8);
  factory().createShots(&satellite, 1, -1, 1);
  ASSERT_EQ(liveShots().size(), 1u);
  // x = 100 + 16 × sinTable(90) = 116.
  EXPECT_FLOAT_EQ(liveShots()[0]->m_fX, kEnemyX + 16.0f * sinTable(90));
  EXPECT_EQ(liveShots()[0]->m_nType, 22);
}

// ---------------------------------------------------------------------------
// The player.

TEST_F(ShotFactoryTest, PlayerShotModesGiveTheirTypesAndSounds) {
  // Case: the shot mode, the super mode, whether button 4 is fresh this frame, the expected shot
  // type, and the sound effect (-1 for none).
  struct Case {
    int mode;
    int superMode;
    bool pressed;
    int type;
    int sound;
  };
  // Mode 1 with power gives 21 on a fresh press and 22 while held. The speed super mode leaves
  // mode 0 unchanged, and rocket mode 3 plays no sound.
  const std::vector<Case> cases = {
      {0, kSuperModeNone, false, 0, 2},  {0, kSuperModePower, false, 7, 2}, {1, kSuperModeNone, true, 1, 2},
      {1, kSuperModePower, true, 21, 2}, {1, kSuperModePower, false, 22, 2}, {2, kSuperModeNone, false, 2, 1},
      {2, kSuperModePower, false, 9, 1}, {3, kSuperModeRocket, false, 3, -1}, {0, kSuperModeSpeed, false, 0, 2},
  };
  for (const Case& c : cases) {
    shots().clear();
    recorder::clearCalls();
    // Every effect is marked as not playing, so each case's sound can start.
    for (int effect = 0; effect < 3; ++effect) {
      recorder::setSoundPlaying(static_cast<int>(sd().m_mixer.getSE(effect)), false);
    }
    player().m_superMode.m_nValue = c.superMode;
    player().m_bsButtons.set(4);
    // The previous button is set to !pressed, so pressed means held now but not before.
    player().m_bsPreviousButtons.set(4, !c.pressed);
    player().m_nAim = 6;
    EXPECT_EQ(factory().createShots(&player(), c.mode, 6, 0), 1);
    ASSERT_EQ(liveShots().size(), 1u);
    const GShot& shot = *liveShots()[0];
    EXPECT_EQ(shot.m_nType, c.type) << c.mode << "/" << c.superMode;
    EXPECT_FLOAT_EQ(shot.m_fX, player().m_fX);
    EXPECT_FLOAT_EQ(shot.m_fY, player().m_fY);
    // Aim code 6 (right): (6 + 2) x 45 = 360 degrees.
    EXPECT_FLOAT_EQ(shot.m_fVX, polar(0, 20.0f).x);
    EXPECT_EQ(shot.m_nDirection, 6);
    EXPECT_EQ(shot.m_nOwnerID, player().m_nID);
    EXPECT_EQ(shot.m_nParentObjectType, QZLObjectType::PLAYER);
    // One play when the case has a sound, none otherwise.
    EXPECT_EQ(recorder::countCalls("playSoundHandle"), c.sound >= 0 ? 1 : 0) << c.mode;
    if (c.sound >= 0) {
      EXPECT_EQ(soundPlays(c.sound), 1) << c.mode;
    }
  }
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(ShotFactoryTest, TripleMakesThreeShotsInAFanOfTheAimAndItsNeighbours) {
  player().m_superMode.m_nValue = kSuperModeTriple;
  player().m_nAim = 0;
  // Aim code 0 is 90 degrees, and the triple adds 45 and 135. The return is 3.
  EXPECT_EQ(factory().createShots(&player(), 0, 0, 0), 3);
  expectShots({{0, player().m_fX, player().m_fY, polar(45, 20.0f)},
               {0, player().m_fX, player().m_fY, polar(90, 20.0f)},
               {0, player().m_fX, player().m_fY, polar(135, 20.0f)}},
              "triple");
  // The sound already plays after the first shot: it starts once.
  EXPECT_EQ(soundPlays(2), 1);
  // The rocket keeps the aim for all three.
  shots().clear();
  EXPECT_EQ(factory().createShots(&player(), 3, 0, 0), 3);
  // All three rocket shots fly straight down at 20.
  for (GShot* shot : liveShots()) EXPECT_NEAR(shot->m_info.m_fBaseVY, 20.0f, 1e-5);
}

TEST_F(ShotFactoryTest, EnemyShotPlaysItsSoundOnceUnlessAlreadyPlaying) {
  GEnemy& faller = enemy(98);
  recorder::clearCalls();
  factory().createShots(&faller, 0, -1, 0);
  // The first volley starts sound 2 once.
  EXPECT_EQ(soundPlays(2), 1);
  recorder::clearCalls();
  factory().createShots(&faller, 0, -1, 0);
  // The sound is still marked as playing, so the second volley starts none.
  EXPECT_EQ(soundPlays(2), 0);
}

// ---------------------------------------------------------------------------
// Bad input.

TEST_F(ShotFactoryTest, CombinationWithoutARowIsReportedAndFiresShotZero) {
  GEnemy& generator = enemy(2);
  // The unknown pair is reported yet still fires one shot of type 0, counted as 1.
  EXPECT_EQ(factory().createShots(&generator, 0, -1, 0), 1);
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_EQ(liveShots()[0]->m_nType, 0);
  // The text names the parent's kind (1 for an enemy, 0 for the player), its type and the weapon
  // type.
  EXPECT_EQ(reportedTexts(),
            std::vector<std::string>{"UNKNOWN SHOT TYPE [Parent Object:1, Type:2, Weapon Type:0] @ ShotFactory"});

  // Boxes are cleared so that each report is checked alone.
  recorder::clearBoxes();
  shots().clear();
  GEnemy& beast = enemy(36);
  EXPECT_EQ(factory().createShots(&beast, 5, -1, 0), 1);
  EXPECT_EQ(reportedTexts(),
            std::vector<std::string>{"UNKNOWN SHOT TYPE [Parent Object:1, Type:36, Weapon Type:5] @ ShotFactory"});

  recorder::clearBoxes();
  shots().clear();
  EXPECT_EQ(factory().createShots(&player(), 4, 0, 0), 1);
  EXPECT_EQ(reportedTexts(),
            std::vector<std::string>{"UNKNOWN SHOT TYPE [Parent Object:0, Type:0, Weapon Type:4] @ ShotFactory"});
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_EQ(liveShots()[0]->m_nType, 0);
}

TEST_F(ShotFactoryTest, OptionShotIsTheBaseTypeWithoutAReport) {
  GEnemy& option = enemy(44);
  option.m_fAngle = 180.0f;
  // It fires along its own angle, 180, at speed 5, and hits enemies.
  factory().createShots(&option, 0, -1, 0);
  ASSERT_EQ(liveShots().size(), 1u);
  EXPECT_EQ(liveShots()[0]->m_nType, 0);
  EXPECT_FLOAT_EQ(liveShots()[0]->m_fVX, polar(180, 5.0f).x);
  EXPECT_TRUE((liveShots()[0]->m_nFlags & F::HitToEnemy) != 0);
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(ShotFactoryTest, NoParentFiresNothing) {
  // A null parent returns 0, with no shot and no report.
  EXPECT_EQ(factory().createShots(nullptr, 0, 0, 0), 0);
  EXPECT_TRUE(liveShots().empty());
  EXPECT_TRUE(reportedTexts().empty());
}

// Every enemy type with every item of the sample patterns (and one past
// them), volleys inside and beyond the tables, both ends of the difficulty,
// alive and dead, and the player in every mode: nothing crashes or reads
// outside a table (the sanitized build runs this).
TEST_F(ShotFactoryTest, EveryTypeItemAndVolleyOfTheSampleDataFiresSafely) {
  for (int type = 0; type <= 116; ++type) {
    const QZLAttackInformation* pattern = enemies().findAttackInformation(type);
    // Types without an attack pattern try items 0 to 3.
    const int items = pattern != nullptr ? pattern->getItemCount() : 3;
    for (int d : {0, 5}) {
      sd().m_game.m_nDifficulty = d;
      for (bool alive : {true, false}) {
        enemies().clear();
        GEnemy& parent = enemy(type);
        parent.m_bAlive = alive;
        // Item -1 and one item past the last are tried too.
        for (int item = -1; item <= items; ++item) {
          for (int volley : {0, 1, 2, 3, 5, 64}) {
            shots().clear();
            enemies().m_lstPending.clear();
            // Pending enemies and effects are cleared before each call, so nothing builds up.
            sd().m_objectManager.m_effectManager.clear();
            const int count = factory().createShots(&parent, item, -1, volley);
            EXPECT_GE(count, 0) << type << " item " << item;
            // No single call may make more than 400 shots.
            EXPECT_LE(liveShots().size(), 400u) << type << " item " << item;
            for (GShot* shot : liveShots()) {
              EXPECT_EQ(shot->m_nParentType, type);
              EXPECT_TRUE(std::isfinite(shot->m_fVX) && std::isfinite(shot->m_info.m_fBaseVY))
                  << type << " item " << item << " volley " << volley;
            }
          }
        }
      }
    }
  }
  for (int superMode = kSuperModeNone; superMode <= kSuperModeRocket; ++superMode) {
    player().m_superMode.m_nValue = superMode;
    for (int mode = -1; mode <= 5; ++mode) {
      shots().clear();
      // Every player mode, known or not, fires at least one shot.
      EXPECT_GE(factory().createShots(&player(), mode, player().m_nAim, 0), 1);
    }
  }
  enemies().clear();
  shots().clear();
}

}  // namespace
