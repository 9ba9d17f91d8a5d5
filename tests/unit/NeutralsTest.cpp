// The neutrals: construction, breaking apart, the view culling, the player's
// meetings with props, talk objects and exits, the enemies' meetings with
// markers, crates and props, and the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "GClearScene.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GShot.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLEventPack.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

using testing_support::TestGame;

// The fixture maps of tests/fixtures/maps-world, by their line in its list.
constexpr int kSmall = 2;
constexpr int kWide = 3;
// A map used where a test needs one with no exit, and as the target of a pending fade.
constexpr int kEmptyObjects = 5;
// The pad bits that open a talk; kDecideBits advance it.
constexpr int kTalkButtonBits = kPadButton3;
constexpr int kDecideBits = kPadButton1;

// SetUp starts the test game, switches to the fixture maps and enters the game scene on the small
// map; the ASSERT stops a test whose start failed.
class Neutrals : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    enter(kSceneGame, kSmall);
  }

  // The scene entered and the map set up with nothing on it but the player.
  void enter(int scene, int map) {
    sd().m_sceneManager.changeScene(scene);
    // setupMap places the map's own objects, so the lists are cleared after it.
    sd().setupMap(map, true);
    objects().m_enemyManager.clear();
    objects().m_itemManager.clear();
    objects().m_neutralManager.clear();
    objects().m_shotManager.clear();
    objects().m_effectManager.reset();
    // Ends the player's damage counter so no test begins with it running.
    player().m_lpDamageCounter->finish();
    // Boxes and calls are cleared so each test sees only what it causes.
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GObjectManager& objects() { return sd().m_objectManager; }
  GNeutralManager& neutrals() { return objects().m_neutralManager; }
  GPlayer& player() { return objects().m_player; }

  // A neutral whose ground line is the given one, at x.
  GNeutral* neutralOnLine(std::int32_t type, float x, float groundLine) {
    // Created at y 200, then moved so its ground line is the one given; the gate, marker and crate
    // tests compare objects on the same line.
    GNeutral* neutral = neutrals().create(type, x, 200.0f);
    set3DPosition(*neutral, neutral->m_info, x, groundLine);
    return neutral;
  }
  GEnemy* enemyOnLine(std::int32_t type, float x, float groundLine) {
    GEnemy* enemy = objects().m_enemyManager.create(type, true, x, 200.0f);
    set3DPosition(*enemy, enemy->m_info, x, groundLine);
    return enemy;
  }
  // A hostile enemy behind the player, held still by the map's enemy hold:
  // it keeps the gates shut.
  GEnemy* hostileBehind() { return objects().m_enemyManager.create(1, true, player().m_fX - 80.0f, player().m_fY); }
  // Resets the hold counter; tests call this before their frames so enemies stay held while they
  // run.
  void holdEnemies() { sd().m_cntEnemyHold.reset(); }

  // Compares addresses only and never dereferences, so it may be asked about an object already
  // removed from the list.
  bool contains(GNeutral* wanted) {
    for (const auto& neutral : neutrals().m_lstObjects) {
      if (neutral.get() == wanted) return true;
    }
    return false;
  }
  int countNeutrals(std::int32_t type) {
    return static_cast<int>(std::count_if(neutrals().m_lstObjects.begin(), neutrals().m_lstObjects.end(),
                                          [type](const auto& n) { return n->m_nType == type; }));
  }
  // The pointers are valid only while the list holds those objects.
  std::vector<GEffect*> effectsOfType(std::int32_t type) {
    std::vector<GEffect*> found;
    for (const auto& effect : objects().m_effectManager.m_lstObjects) {
      if (effect->m_nType == type) found.push_back(effect.get());
    }
    return found;
  }
  std::vector<GShot*> shotsOfType(std::int32_t type) {
    std::vector<GShot*> found;
    for (const auto& shot : objects().m_shotManager.m_lstObjects) {
      if (shot->m_nType == type) found.push_back(shot.get());
    }
    return found;
  }
  // Counts reported texts containing the substring, so "999" matches any message that mentions it.
  int countBoxesWith(const std::string& text) {
    int count = 0;
    for (const std::string& reported : testing_support::reportedTexts()) {
      if (reported.find(text) != std::string::npos) ++count;
    }
    return count;
  }
  // How often effect line index has been played, read through its handle.
  int playsOfSE(int index) { return recorder::soundPlayCount(sd().m_mixer.getSE(index)); }

  TestGame m_game;
};

// The hit rectangle of an object scaled by 1.5 about the centre of its box.
QZLRect scaledByHalfAgain(const QZLShootingObject& object, const QZLRect& hit) {
  const float hw = object.m_fWidth / 2.0f;
  const float hh = object.m_fHeight / 2.0f;
  return QZLRect{hw - (hw - hit.x) * 1.5f, hh - (hh - hit.y) * 1.5f, hit.w * 1.5f, hit.h * 1.5f};
}

void expectRectEq(const QZLRect& actual, const QZLRect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.w, expected.w);
  EXPECT_FLOAT_EQ(actual.h, expected.h);
}

// --- Construction ---

struct BuildCase {
  std::int32_t type;
  QZLRect hit;  // w or h below 0: the frame's width or height plus that
  std::uint32_t flags;
  // The state the constructor leaves.
  int state;
};

constexpr std::uint32_t kAllHits = QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToEnemy | QZLObjectFlag::HitToShot;

class NeutralBuild : public Neutrals, public ::testing::WithParamInterface<BuildCase> {};

// Each type is built directly, outside any list; its size must equal the first frame's source
// rectangle.
TEST_P(NeutralBuild, EachTypeGetsItsHitRectangleFlagsAndState) {
  const BuildCase& c = GetParam();
  GNeutral neutral(c.type);
  EXPECT_EQ(neutral.getObjectType(), QZLObjectType::NEUTRAL);
  // The size is the first frame's.
  const QZLSequence* first = neutral.getSequence();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(neutral.m_fWidth, first->getFrames().front().m_rcSource.w);
  EXPECT_FLOAT_EQ(neutral.m_fHeight, first->getFrames().front().m_rcSource.h);
  QZLRect expected = c.hit;
  // Types 11 and 14 use {-3, -3, -7, -7}: the hit starts 3 px outside the box and is 6 px wider
  // and taller than the frame, so it reaches 3 px past each side.
  if (expected.w < 0.0f) expected.w = neutral.m_fWidth - expected.w - 1.0f;
  if (expected.h < 0.0f) expected.h = neutral.m_fHeight - expected.h - 1.0f;
  expectRectEq(neutral.m_rcHit, expected);
  EXPECT_EQ(neutral.m_nFlags, c.flags);
  EXPECT_EQ(neutral.m_nState, c.state);
}

// w = -1 stands for the frame's own width, -7 for the width plus 6.
INSTANTIATE_TEST_SUITE_P(
    Types, NeutralBuild,
    ::testing::Values(BuildCase{0, {16, 4, 32, 44}, kAllHits, 0}, BuildCase{1, {16, 4, 35, 44}, kAllHits, 0},
                      BuildCase{2, {1, 2, 126, 60}, kAllHits, 0}, BuildCase{3, {1, 2, 62, 124}, kAllHits, 0},
                      BuildCase{4, {1, 2, 126, 60}, kAllHits, 0}, BuildCase{5, {1, 2, 62, 124}, kAllHits, 0},
                      BuildCase{6, {8, 13, 15, 6}, QZLObjectFlag::Gravity, 0}, BuildCase{11, {-3, -3, -7, -7}, 0, 0},
                      BuildCase{14, {-3, -3, -7, -7}, 0, 0}, BuildCase{15, {0, 0, -1, -1}, 0, 0},
                      BuildCase{21, {8, 13, 15, 6}, QZLObjectFlag::Gravity, 0},
                      BuildCase{22, {0, 0, -1, -1}, kAllHits, 0}, BuildCase{23, {16, 5, 32, 45}, kAllHits, 0},
                      BuildCase{27, {10, 44, 76, 49}, kAllHits, 0}, BuildCase{28, {0, 0, -1, -1}, kAllHits, 17},
                      BuildCase{32, {0, 0, -1, -1}, kAllHits, 0}, BuildCase{33, {0, 0, -1, -1}, 0, 0},
                      BuildCase{36, {8, 13, 15, 6}, QZLObjectFlag::Gravity, 0}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// Reseeding before the construction and again before the manual draws reproduces the same stream.
// The constructor must therefore take the angle, then the spin between 3 and 6, then the sign from
// an odd draw, in that order; one extra draw before them would shift all three.
TEST_F(Neutrals, ALoosePartDrawsItsAngleThenItsSpinThenTheSpinsSign) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    seedRandom(seed);
    const GNeutral part(7);
    seedRandom(seed);
    const float angle = static_cast<float>(nextRandom() % 360);
    const float spin = randomBetween(3.0f, 6.0f);
    const bool negative = nextRandom() % 2 == 1;
    EXPECT_FLOAT_EQ(part.m_fAngle, angle);
    EXPECT_FLOAT_EQ(part.m_fAngleSpeed, negative ? -spin : spin);
    EXPECT_GE(std::fabs(part.m_fAngleSpeed), 3.0f);
    EXPECT_LE(std::fabs(part.m_fAngleSpeed), 6.0f);
  }
}

// Gates 2 and 3 change to keys 37 and 38 in states 17, 18, 19, 102, 103, 104 and 106, and each key
// must have a sequence. Talk object 23 uses 39 only in state 20 and its own key 23 in state 17.
TEST_F(Neutrals, TheGatesAndTheTalkObjectCarryTheirExtraPictures) {
  GNeutral wide(2);
  GNeutral tall(3);
  GNeutral talker(23);
  EXPECT_EQ(wide.getSequenceKey(), 2);
  for (int state : {17, 18, 19, 102, 103, 104, 106}) {
    wide.m_nState = state;
    tall.m_nState = state;
    EXPECT_EQ(wide.getSequenceKey(), 37) << state;
    EXPECT_EQ(tall.getSequenceKey(), 38) << state;
  }
  EXPECT_NE(wide.getSequence(), nullptr);
  EXPECT_NE(tall.getSequence(), nullptr);
  talker.m_nState = 20;
  EXPECT_EQ(talker.getSequenceKey(), 39);
  EXPECT_NE(talker.getSequence(), nullptr);
  talker.m_nState = 17;
  EXPECT_EQ(talker.getSequenceKey(), 23);
}

TEST_F(Neutrals, ScatterFlingsEachPartAtThreeToSixOnTheFloorAndFiveToTenUpward) {
  // One part per listed type, in list order, at x 200.
  neutrals().scatter({16, 17, 18, 19, 20, 21}, 200.0f, 250.0f);
  ASSERT_EQ(neutrals().m_lstObjects.size(), 6u);
  std::int32_t expectedType = 16;
  for (const auto& part : neutrals().m_lstObjects) {
    EXPECT_EQ(part->m_nType, expectedType++);
    EXPECT_FLOAT_EQ(part->m_fX, 200.0f);
    // The speed across the floor combines the x speed with the ground-plane speed m_fBaseVY;
    // upward speed is negative, so -10 to -5 is five to ten upward.
    const float floorSpeed = std::sqrt(part->m_fVX * part->m_fVX + part->m_info.m_fBaseVY * part->m_info.m_fBaseVY);
    EXPECT_GE(floorSpeed, 3.0f - 1e-4f);
    EXPECT_LE(floorSpeed, 6.0f + 1e-4f);
    EXPECT_GE(part->m_fVY, -10.0f);
    EXPECT_LE(part->m_fVY, -5.0f);
  }
}

// --- Breaking apart ---

struct BreakCase {
  std::int32_t type;
  bool staysAsOpenGate;
};

class NeutralBreak : public Neutrals, public ::testing::WithParamInterface<BreakCase> {};

// Every case leaves one type-4 shot owned by the neutral, with direction 0, at its x and y, and a
// hit box half again as large as a plain shot's. No type-5 effect and no item appear. Gates 2 and
// 3 stay alive in state 17; the other types die.
TEST_P(NeutralBreak, BreakingLeavesAnExplosionHalfAgainAsLargeAndNoItem) {
  GNeutral* neutral = neutrals().create(GetParam().type, 150.0f, 250.0f);
  neutral->breakApart();
  EXPECT_EQ(neutral->m_bAlive, GetParam().staysAsOpenGate);
  if (GetParam().staysAsOpenGate) {
    EXPECT_EQ(neutral->m_nState, 17);
  }
  const std::vector<GShot*> blasts = shotsOfType(4);
  ASSERT_EQ(blasts.size(), 1u);
  const GShot& blast = *blasts.front();
  EXPECT_EQ(blast.m_nOwnerID, neutral->m_nID);
  EXPECT_EQ(blast.m_nDirection, 0);
  EXPECT_FLOAT_EQ(blast.m_fX, 150.0f);
  EXPECT_FLOAT_EQ(blast.m_fY, neutral->m_fY);
  // A plain shot built only to get the reference hit rectangle.
  const GShot plain(4);
  expectRectEq(blast.m_rcHit, scaledByHalfAgain(plain, plain.m_rcHit));
  EXPECT_TRUE(effectsOfType(5).empty());
  EXPECT_TRUE(objects().m_itemManager.m_lstObjects.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, NeutralBreak,
                         ::testing::Values(BreakCase{1, false}, BreakCase{2, true}, BreakCase{3, true},
                                           BreakCase{15, false}, BreakCase{32, false}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// Unlike the other breakables, the crate leaves effect 5 and no shot. It is only marked dead: it
// leaves the list during the next frame.
TEST_F(Neutrals, ACrateBreaksIntoEffectFiveHalfAgainAsLargeAndNothingElse) {
  GNeutral* crate = neutrals().create(0, 150.0f, 250.0f);
  crate->breakApart();
  EXPECT_FALSE(crate->m_bAlive);
  const std::vector<GEffect*> blasts = effectsOfType(5);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_FLOAT_EQ(blasts.front()->m_fX, 150.0f);
  EXPECT_FLOAT_EQ(blasts.front()->m_fY, crate->m_fY);
  const GEffect plain(5);
  expectRectEq(blasts.front()->m_rcHit, scaledByHalfAgain(plain, plain.m_rcHit));
  EXPECT_TRUE(objects().m_shotManager.m_lstObjects.empty());
  EXPECT_TRUE(objects().m_itemManager.m_lstObjects.empty());
  // The frame takes the broken crate out of the list.
  m_game.frame();
  EXPECT_FALSE(contains(crate));
}

// --- The frame: culling, moving, spinning ---

TEST_F(Neutrals, FixturesStayWhereverTheyStandWhileLoosePartsAndStainsOutsideTheViewGo) {
  // The wide map gives room to stand objects 300 px beyond the view's right edge.
  enter(kSceneGame, kWide);
  // Keeps the gates shut and the removal marker whole.
  hostileBehind();
  const QZLRect view = sd().getViewRect();
  const float far = view.x + view.w + 300.0f;
  // Sixteen fixture types and twenty-one loose ones, all placed out of view.
  const std::vector<std::int32_t> fixtures = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 22, 23, 27, 28, 32};
  const std::vector<std::int32_t> loose = {6,  7,  8,  9,  10, 16, 17, 18, 19, 20, 21,
                                           24, 25, 26, 29, 30, 31, 33, 34, 35, 36};
  std::vector<GNeutral*> kept;
  for (std::int32_t type : fixtures) kept.push_back(neutrals().create(type, far, 250.0f));
  for (std::int32_t type : loose) neutrals().create(type, far, 250.0f);
  // One placed by the set-up: spared until it has been seen.
  GNeutral* placed = neutrals().create(8, far, 250.0f);
  placed->m_bPlacedUnseen = true;
  // One inside the view stays.
  GNeutral* seen = neutrals().create(8, player().m_fX, player().m_fY);
  holdEnemies();
  m_game.frames(3);
  for (GNeutral* fixture : kept) EXPECT_TRUE(contains(fixture)) << fixture->m_nType;
  EXPECT_TRUE(contains(placed));
  EXPECT_TRUE(contains(seen));
  // 39 created; left are the 16 fixtures, the placed part and the one in view, 18 in all.
  EXPECT_EQ(neutrals().m_lstObjects.size(), fixtures.size() + 2);
}

// update(false, false) neither moves the part nor raises the talk prompt. update(true, false)
// moves it by its 2 px speed and still runs the talk test.
TEST_F(Neutrals, NothingMovesOrMeetsThePlayerWithoutMove) {
  GNeutral* part = neutrals().create(8, 200.0f, 200.0f);
  part->m_fVX = 2.0f;
  GNeutral* talker = neutrals().create(23, player().m_fX + 20.0f, player().m_fY);
  // For a talk object m_nNextMap is the event pack index; -1 means none.
  talker->m_nNextMap = 0;
  neutrals().update(false, false);
  EXPECT_FLOAT_EQ(part->m_fX, 200.0f);
  EXPECT_FALSE(player().m_bTalkPrompt);
  neutrals().update(true, false);
  EXPECT_FLOAT_EQ(part->m_fX, 202.0f);
  // Without think the talk test still runs.
  EXPECT_TRUE(player().m_bTalkPrompt);
}

// In the air the angle advances by the spin and wraps: 358 + 4.5 = 362.5, kept as 2.5. Type 35
// stays at 100 with a spin of 5. Back on the ground, part 9 stops turning.
TEST_F(Neutrals, LoosePartsSpinOnlyInTheAirAndTypesThirtyFourToThirtySixNeverSpin) {
  GNeutral* part = neutrals().create(9, 200.0f, 200.0f);
  GNeutral* still = neutrals().create(35, 220.0f, 200.0f);
  part->m_fAngle = 358.0f;
  part->m_fAngleSpeed = 4.5f;
  still->m_fAngle = 100.0f;
  still->m_fAngleSpeed = 5.0f;
  part->m_trigger.set(QZLTriggerIndex::Ground, false);
  still->m_trigger.set(QZLTriggerIndex::Ground, false);
  neutrals().algorithm(*part);
  neutrals().algorithm(*still);
  EXPECT_FLOAT_EQ(part->m_fAngle, 2.5f);
  EXPECT_FLOAT_EQ(still->m_fAngle, 100.0f);
  part->m_trigger.set(QZLTriggerIndex::Ground, true);
  neutrals().algorithm(*part);
  EXPECT_FLOAT_EQ(part->m_fAngle, 2.5f);
}

// --- The player: solid props, gates and exits ---

TEST_F(Neutrals, AClosedGateBlocksThePlayerOpensWhenTheHostilesAreGoneAndLeadsOn) {
  // The hostile enemy behind the player keeps the gate shut.
  GEnemy* hostile = hostileBehind();
  const float line = player().m_info.m_fBaseY;
  GNeutral* gate = neutralOnLine(3, player().m_fX + 100.0f, line + 40.0f);
  gate->m_nNextMap = kWide;
  gate->m_nNextScene = kSceneGame;
  gate->m_nStartIndex = 1;
  const float gateLeft = gate->getHitRect().x;
  recorder::setPadBits(kPadRight);
  // For forty frames of walking right, the body's right edge must stay left of the gate's left
  // edge after every frame, yet end within 8 px of it, so the player is stopped and not only
  // slowed.
  for (int i = 0; i < 40; ++i) {
    holdEnemies();
    m_game.frame();
    const QZLRect body = player().getHitRect();
    ASSERT_LT(body.x + body.w, gateLeft) << "frame " << i;
  }
  const QZLRect body = player().getHitRect();
  EXPECT_GT(body.x + body.w, gateLeft - 8.0f);
  EXPECT_EQ(gate->m_nState, 0);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kSmall);
  // The last hostile enemy goes: the gate opens on the next frame, with
  // effect 0 at it and its explosion.
  recorder::setPadBits(0);
  // The last hostile is marked dead: on the next frame the gate is in state 17, with one effect 0
  // and one type-4 shot.
  hostile->m_bAlive = false;
  holdEnemies();
  m_game.frame();
  EXPECT_EQ(gate->m_nState, 17);
  EXPECT_EQ(effectsOfType(0).size(), 1u);
  EXPECT_EQ(shotsOfType(4).size(), 1u);
  // Walking on into it changes the map at the end of that frame.
  recorder::setPadBits(kPadRight);
  // At most ten frames, stopping at the first one that changes the map.
  for (int i = 0; i < 10 && sd().m_mapManager.getCurrentMapIndex() == kSmall; ++i) m_game.frame();
  recorder::setPadBits(0);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kWide);
  // Start point 1 of the wide map.
  EXPECT_FLOAT_EQ(player().m_fX, 3 * 32 + 16.0f);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(Neutrals, WallsAndSolidPropsStopThePlayerAndTheStainAndMarkersDoNot) {
  const float line = player().m_info.m_fBaseY;
  // Two pixels short of the prop, stepping four into it.
  const auto nextTo = [this, line](std::int32_t type) {
    GNeutral* prop = neutralOnLine(type, 0.0f, line);
    const QZLRect hit = prop->getHitRect();
    const QZLRect body = player().getHitRect();
    prop->m_fX += body.x + body.w + 2.0f - hit.x;
    player().m_fVX = 4.0f;
    return prop;
  };
  // These types report a hit and zero the player's x speed.
  for (std::int32_t type : {4, 5, 0, 1, 22, 32, 23, 27}) {
    GNeutral* prop = nextTo(type);
    EXPECT_TRUE(neutrals().checkHitToPlayer(player(), *prop)) << type;
    EXPECT_FLOAT_EQ(player().m_fVX, 0.0f) << type;
    neutrals().clear();
  }
  // These report no hit and leave the step of 4.
  for (std::int32_t type : {11, 15, 33, 8}) {
    GNeutral* flat = nextTo(type);
    EXPECT_FALSE(neutrals().checkHitToPlayer(player(), *flat)) << type;
    EXPECT_FLOAT_EQ(player().m_fVX, 4.0f) << type;
    neutrals().clear();
  }
}

struct CarryCase {
  const char* name;
  bool alliesHostile;
  std::vector<std::int32_t> carriedTypes;
};

class NeutralExitCarry : public Neutrals, public ::testing::WithParamInterface<CarryCase> {};

// update(true, true) only stores the change: the apply flag, scene, map and start point are set
// while the map is unchanged, and the allies are recorded then. The frame carries the change out,
// brings the carried enemies back in the same order with their variant and whole-number life, and
// empties the list.
TEST_P(NeutralExitCarry, AnExitTakesItsChangeAtTheEndOfTheFrameWithTheAlliesThatFollow) {
  GNeutral* exit = neutrals().create(28, player().m_fX, player().m_fY);
  exit->m_nNextMap = kWide;
  exit->m_nNextScene = kSceneGame;
  exit->m_nStartIndex = 1;
  GEnemyManager& enemies = objects().m_enemyManager;
  GEnemy* follower = enemies.create(55, true, 300.0f, 380.0f);
  follower->m_nVariant = 2;
  // Carried as a whole number, cut toward zero.
  follower->m_fHP = follower->m_fMaxHP - 0.5f;
  const std::int32_t followerHP = static_cast<std::int32_t>(follower->m_fHP);
  GEnemy* second = enemies.create(74, true, 120.0f, 380.0f);
  const std::int32_t secondHP = static_cast<std::int32_t>(second->m_fHP);
  // Never carried: the ally of type 40, a dying ally, a dead one, an enemy.
  enemies.create(40, true, 200.0f, 380.0f);
  enemies.create(55, true, 240.0f, 400.0f)->m_nState = 17;
  enemies.create(74, true, 260.0f, 400.0f)->m_bAlive = false;
  enemies.create(1, true, 60.0f, 400.0f);
  sd().m_game.m_bAlliesHostile = GetParam().alliesHostile;
  // A stale entry: the expected lists do not contain 99, so the carried list is replaced, not
  // added to.
  sd().m_game.m_vecCarried.push_back(GCarriedEnemy{99, 0, 1});

  neutrals().update(true, true);
  // Stored, not yet carried out.
  EXPECT_TRUE(sd().m_bApplyAtOnce);
  EXPECT_EQ(sd().m_nNextScene, kSceneGame);
  EXPECT_EQ(sd().m_nNextMap, kWide);
  EXPECT_EQ(sd().m_nPendingStartIndex, 1);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kSmall);
  std::vector<std::int32_t> carried;
  for (const GCarriedEnemy& entry : sd().m_game.m_vecCarried) carried.push_back(entry.m_nEnemyType);
  EXPECT_EQ(carried, GetParam().carriedTypes);
  if (!GetParam().alliesHostile) {
    ASSERT_EQ(sd().m_game.m_vecCarried.size(), 2u);
    EXPECT_EQ(sd().m_game.m_vecCarried[0].m_nVariant, 2);
    EXPECT_EQ(sd().m_game.m_vecCarried[0].m_nHP, followerHP);
    EXPECT_EQ(sd().m_game.m_vecCarried[1].m_nHP, secondHP);
  }

  holdEnemies();
  m_game.frame();
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kWide);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneGame);
  EXPECT_FALSE(sd().m_bApplyAtOnce);
  EXPECT_EQ(sd().m_nPendingStartIndex, -1);
  EXPECT_FLOAT_EQ(player().m_fX, 3 * 32 + 16.0f);
  std::vector<std::int32_t> arrived;
  for (const auto& enemy : enemies.m_lstObjects) {
    // Only side-0 enemies are compared with the carried list.
    if (enemy->m_nSide != 0) continue;
    arrived.push_back(enemy->m_nType);
    if (enemy->m_nType == 55) {
      EXPECT_EQ(enemy->m_nVariant, 2);
      EXPECT_FLOAT_EQ(enemy->m_fHP, static_cast<float>(followerHP));
    }
  }
  EXPECT_EQ(arrived, GetParam().carriedTypes);
  EXPECT_TRUE(sd().m_game.m_vecCarried.empty());
}

INSTANTIATE_TEST_SUITE_P(Allies, NeutralExitCarry,
                         ::testing::Values(CarryCase{"Friendly", false, {55, 74}}, CarryCase{"Hostile", true, {}}),
                         [](const auto& info) { return info.param.name; });

// A life of 1e12 is past the int32 range and is carried as 2147483647, the largest value.
TEST_F(Neutrals, AnAllysLifeBeyondTheWholeNumbersIsCarriedAsTheLargest) {
  GNeutral* exit = neutrals().create(28, player().m_fX, player().m_fY);
  exit->m_nNextMap = kWide;
  exit->m_nNextScene = kSceneGame;
  GEnemy* giant = objects().m_enemyManager.create(55, true, 300.0f, 380.0f);
  giant->m_fHP = 1.0e12f;
  neutrals().update(true, true);
  ASSERT_EQ(sd().m_game.m_vecCarried.size(), 1u);
  EXPECT_EQ(sd().m_game.m_vecCarried[0].m_nHP, std::numeric_limits<std::int32_t>::max());
}

struct NoExitCase {
  const char* name;
  bool playerAlive;
  int playerState;
  bool fading;
};

class NeutralExitRefused : public Neutrals, public ::testing::WithParamInterface<NoExitCase> {};

// A player not alive, in state 17, in state 106 or with a transition already requested sets no
// pending change. The running fade keeps its own scene and map, and otherwise the next map stays
// -1.
TEST_P(NeutralExitRefused, NoExitIsTakenByADeadPlayerOrDuringAFade) {
  GNeutral* exit = neutrals().create(28, player().m_fX, player().m_fY);
  exit->m_nNextMap = kWide;
  exit->m_nNextScene = kSceneGame;
  player().m_bAlive = GetParam().playerAlive;
  player().m_nState = GetParam().playerState;
  if (GetParam().fading) sd().requestTransition(kSceneFreePlay, kEmptyObjects);
  neutrals().update(true, true);
  EXPECT_FALSE(sd().m_bApplyAtOnce);
  if (GetParam().fading) {
    // The faded change keeps its own pair.
    EXPECT_EQ(sd().m_nNextScene, kSceneFreePlay);
    EXPECT_EQ(sd().m_nNextMap, kEmptyObjects);
  } else {
    EXPECT_EQ(sd().m_nNextMap, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NeutralExitRefused,
                         ::testing::Values(NoExitCase{"PlayerNotAlive", false, 0, false},
                                           NoExitCase{"PlayerDying", true, 17, false},
                                           NoExitCase{"PlayerDeadState", true, 106, false},
                                           NoExitCase{"FadeRunning", true, 0, true}),
                         [](const auto& info) { return info.param.name; });

// The frame enters the clear scene but leaves the map as it is. The clear scene stores the exit's
// mode, the game scene and the wide map for later, and the ally stays in the carried list until
// that set-up.
TEST_F(Neutrals, AnExitIntoTheClearSceneLeavesTheNextMapToTheClearScene) {
  GNeutral* exit = neutrals().create(28, player().m_fX, player().m_fY);
  exit->m_nNextMap = kWide;
  exit->m_nNextScene = kSceneClear;
  exit->m_nClearMode = kClearCurrentPlace;
  const GEnemy* follower = objects().m_enemyManager.create(55, true, 300.0f, 380.0f);
  const auto followerHP = static_cast<std::int32_t>(follower->m_fHP);
  holdEnemies();
  m_game.frame();
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneClear);
  // Set up once, by the clear scene when it leads on: not now.
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kSmall);
  GClearScene* clear = sd().getClearScene();
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->m_nMode, kClearCurrentPlace);
  EXPECT_EQ(clear->m_nNextScene, kSceneGame);
  EXPECT_EQ(clear->m_nNextArgument, kWide);
  // The ally waits for that set-up.
  ASSERT_EQ(sd().m_game.m_vecCarried.size(), 1u);
  EXPECT_EQ(sd().m_game.m_vecCarried[0].m_nEnemyType, 55);
  EXPECT_EQ(sd().m_game.m_vecCarried[0].m_nHP, followerHP);
}

// The clear mode is left as constructed: the wide map is set up in the same frame, and the clear
// scene's next argument keeps its 77.
TEST_F(Neutrals, AnExitWithANegativeClearModeIntoTheClearSceneSetsTheMapUpAtOnce) {
  GNeutral* exit = neutrals().create(28, player().m_fX, player().m_fY);
  exit->m_nNextMap = kWide;
  exit->m_nNextScene = kSceneClear;
  GClearScene* clear = sd().getClearScene();
  ASSERT_NE(clear, nullptr);
  clear->m_nNextArgument = 77;
  holdEnemies();
  m_game.frame();
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneClear);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kWide);
  EXPECT_EQ(clear->m_nNextArgument, 77);
}

struct BadExitCase {
  const char* name;
  int nextScene;
  int nextMap;
  int expectedScene;
  int expectedMap;
  const char* report;  // empty: none
};

class NeutralBadExit : public Neutrals, public ::testing::WithParamInterface<BadExitCase> {};

// Three frames in each case. No target changes nothing and reports nothing. Map 999 stays on the
// small map with a report naming 999. Scene 12 does change the map, but the scene stays the game
// and "invalid type:12" is reported. The apply flag is never left set.
TEST_P(NeutralBadExit, AnExitToNowhereOrToAnUnknownPlaceNeverCrashes) {
  const BadExitCase& c = GetParam();
  GNeutral* exit = neutrals().create(28, player().m_fX, player().m_fY);
  exit->m_nNextScene = c.nextScene;
  exit->m_nNextMap = c.nextMap;
  holdEnemies();
  m_game.frames(3);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, c.expectedScene);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), c.expectedMap);
  EXPECT_FALSE(sd().m_bApplyAtOnce);
  // An empty report string means no box at all.
  if (std::string(c.report).empty()) {
    EXPECT_TRUE(recorder::boxes().empty());
  } else {
    EXPECT_GE(countBoxesWith(c.report), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NeutralBadExit,
                         ::testing::Values(BadExitCase{"Nowhere", -1, -1, kSceneGame, kSmall, ""},
                                           BadExitCase{"MapOutsideTheList", kSceneGame, 999, kSceneGame, kSmall, "999"},
                                           BadExitCase{"SceneOutsideTheScenes", 12, kWide, kSceneGame, kWide,
                                                       "invalid type:12"}),
                         [](const auto& info) { return info.param.name; });

// Sixty frames of walking right on the map with no exit: every frame succeeds and nothing is
// pending.
TEST_F(Neutrals, AMapWithoutAnExitPlaysOnWithNothingPending) {
  enter(kSceneGame, kEmptyObjects);
  recorder::setPadBits(kPadRight);
  EXPECT_TRUE(m_game.frames(60));
  recorder::setPadBits(0);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kEmptyObjects);
  EXPECT_FALSE(sd().m_bApplyAtOnce);
  EXPECT_TRUE(recorder::boxes().empty());
}

// --- Talk objects ---

class NeutralTalk : public Neutrals, public ::testing::WithParamInterface<std::int32_t> {
 protected:
  // Half the player's hit width, half the object's and 10.
  float reach(const GNeutral& talker) { return 19.0f / 2.0f + talker.m_rcHit.w / 2.0f + 10.0f; }
};

TEST_P(NeutralTalk, ThePromptShowsUpToExactlyTheReachAndNotBeyond) {
  GNeutral* talker = neutrals().create(GetParam(), 0.0f, 0.0f);
  talker->m_nNextMap = 0;
  // Exactly at the reach and 5 px inside it the prompt shows; 1 px beyond it does not.
  for (float extra : {0.0f, -5.0f, 1.0f}) {
    talker->m_fX = player().m_fX + reach(*talker) + extra;
    talker->m_fY = player().m_fY;
    holdEnemies();
    m_game.frame();
    EXPECT_EQ(player().m_bTalkPrompt, extra <= 0.0f) << extra;
  }
  // Without a pack index no prompt.
  talker->m_fX = player().m_fX + reach(*talker);
  talker->m_nNextMap = -1;
  m_game.frame();
  EXPECT_FALSE(player().m_bTalkPrompt);
}

// The press starts pack 0, sets the event running and plays effect 14 once. Type 23 changes to
// state 20 while 27 stays in 0, and the object's picture restarts at 0. A decide press moves the
// pack to its second talk; a later talk press while it runs neither restarts it nor plays effect
// 14 again.
TEST_P(NeutralTalk, TheTalkButtonStartsThePackOnceAndRestartsTheObjectsPicture) {
  GNeutral* talker = neutrals().create(GetParam(), player().m_fX + 30.0f, player().m_fY);
  talker->m_fY = player().m_fY;
  talker->m_nNextMap = 0;
  QZLEventPack* pack = sd().m_eventPackManager.getEventPack(0);
  ASSERT_NE(pack, nullptr);
  // Somewhere in its picture.
  talker->getSequence()->update(7);
  holdEnemies();
  recorder::setPadBits(kTalkButtonBits);
  m_game.frame();
  // Each press is followed by a frame without buttons.
  recorder::setPadBits(0);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, pack);
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
  EXPECT_EQ(playsOfSE(14), 1);
  EXPECT_EQ(talker->m_nState, GetParam() == 23 ? 20 : 0);
  // Restarted by the press, after this frame's drawing.
  EXPECT_EQ(talker->getSequence()->m_nTotalElapsed, 0);
  // On to the pack's second talk; a second press does not start it over.
  recorder::setPadBits(kDecideBits);
  m_game.frame();
  recorder::setPadBits(0);
  m_game.frame();
  ASSERT_EQ(pack->m_nNowIndex, 1);
  recorder::setPadBits(kTalkButtonBits);
  m_game.frame();
  recorder::setPadBits(0);
  m_game.frame();
  EXPECT_EQ(pack->m_nNowIndex, 1);
  EXPECT_EQ(playsOfSE(14), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, NeutralTalk, ::testing::Values(23, 27),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

// Pack 3 has one talk. State 20 holds through 45 frames, longer than the four frames of 10. A
// decide press ends the talk; the event stops on the next frame and the state returns to 0 on the
// one after.
TEST_F(Neutrals, TheTalkingPictureGoesBackToRestWhenItHasPlayedAndTheTalkIsOver) {
  GNeutral* talker = neutrals().create(23, player().m_fX + 30.0f, player().m_fY);
  talker->m_fY = player().m_fY;
  talker->m_nNextMap = 3;  // one talk
  holdEnemies();
  recorder::setPadBits(kTalkButtonBits);
  m_game.frame();
  recorder::setPadBits(0);
  EXPECT_EQ(talker->m_nState, 20);
  // Four frames of 10: played through while the talk is shown, but the
  // object does not think during the talk.
  m_game.frames(45);
  EXPECT_EQ(talker->m_nState, 20);
  recorder::setPadBits(kDecideBits);
  m_game.frame();
  recorder::setPadBits(0);
  m_game.frame();
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
  m_game.frame();
  EXPECT_EQ(talker->m_nState, 0);
}

// Pack 77 does not exist. Three presses give one report, no pack, no running event, no state
// change and no effect 14, while the prompt still shows.
TEST_F(Neutrals, ATalkObjectWhosePackIsMissingIsReportedOnceAndStartsNothing) {
  GNeutral* talker = neutrals().create(23, player().m_fX + 30.0f, player().m_fY);
  talker->m_fY = player().m_fY;
  talker->m_nNextMap = 77;
  for (int press = 0; press < 3; ++press) {
    holdEnemies();
    recorder::setPadBits(kTalkButtonBits);
    m_game.frame();
    recorder::setPadBits(0);
    m_game.frame();
    EXPECT_TRUE(player().m_bTalkPrompt);
  }
  EXPECT_EQ(countBoxesWith("Event Pack not found(index=77)"), 1);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
  EXPECT_EQ(talker->m_nState, 0);
  EXPECT_EQ(playsOfSE(14), 0);
}

// --- The enemies: markers, crates and props ---

TEST_F(Neutrals, TurnMarkersSteerOnlyTheTurretTrooperWhichKeepsItsDirectionUntilTheNext) {
  const float line = 300.0f;
  // Type 5 and type 7 both carry the neutral-hit flag, so only the type decides who turns.
  GEnemy* trooper = enemyOnLine(5, 100.0f, line);
  GEnemy* other = enemyOnLine(7, 100.0f, line);
  ASSERT_NE(trooper->m_nFlags & QZLObjectFlag::HitToNeutral, 0u);
  ASSERT_NE(other->m_nFlags & QZLObjectFlag::HitToNeutral, 0u);
  other->m_nDirection = 1;
  for (const auto& [type, direction] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{13, 4}, {12, 2}, {11, 0}, {14, 6}}) {
    GNeutral* marker = neutralOnLine(type, 100.0f, line);
    neutrals().checkHitToEnemy(*marker);
    EXPECT_EQ(trooper->m_nDirection, direction) << type;
    EXPECT_EQ(other->m_nDirection, 1) << type;
    // Off the marker it keeps the direction.
    marker->m_fX = 400.0f;
    neutrals().checkHitToEnemy(*marker);
    EXPECT_EQ(trooper->m_nDirection, direction) << type;
    neutrals().clear();
  }
  // Without the neutral flag it passes unturned.
  trooper->m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::HitToNeutral);
  neutrals().checkHitToEnemy(*neutralOnLine(13, 100.0f, line));
  // Marker 13 would give 4; without the flag the trooper keeps 6 from the last marker.
  EXPECT_EQ(trooper->m_nDirection, 6);
}

// Marker 15 kills rail types 18, 23 and 29 and spares 17, 30 and 5. It stays while hostiles live,
// and once they are dead it leaves the list on the next frame with one type-4 shot.
TEST_F(Neutrals, TheRemovalMarkerTakesTheRailEnemiesOnlyAndBreaksWhenTheHostilesAreGone) {
  const float line = 300.0f;
  std::vector<GEnemy*> removed;
  for (std::int32_t type : {18, 23, 29}) removed.push_back(enemyOnLine(type, 150.0f, line));
  std::vector<GEnemy*> kept;
  for (std::int32_t type : {17, 30, 5}) kept.push_back(enemyOnLine(type, 150.0f, line));
  GNeutral* marker = neutralOnLine(15, 150.0f, line);
  neutrals().checkHitToEnemy(*marker);
  for (GEnemy* enemy : removed) EXPECT_FALSE(enemy->m_bAlive) << enemy->m_nType;
  for (GEnemy* enemy : kept) EXPECT_TRUE(enemy->m_bAlive) << enemy->m_nType;
  EXPECT_TRUE(marker->m_bAlive);
  for (GEnemy* enemy : kept) enemy->m_bAlive = false;
  holdEnemies();
  m_game.frame();
  EXPECT_FALSE(contains(marker));
  EXPECT_EQ(shotsOfType(4).size(), 1u);
}

struct CrateCase {
  const char* name;
  std::vector<std::int32_t> enemies;  // in list order, all touching the crate
  bool broken;
  std::vector<bool> blocked;
};

class NeutralCrate : public Neutrals, public ::testing::WithParamInterface<CrateCase> {};

// The first enemy in list order settles the crate. Types 5 and 7 break it and keep their speed;
// type 3 is stopped and breaks it. A second enemy is not tested: in {5, 3} the 3 keeps its speed.
// The return value equals whether it broke.
TEST_P(NeutralCrate, ACrateBreaksUnderTheFirstEnemyItStopsOrThatPushesThrough) {
  const float line = 300.0f;
  GNeutral* crate = neutralOnLine(0, 200.0f, line);
  std::vector<GEnemy*> movers;
  for (std::int32_t type : GetParam().enemies) {
    // Just short of the crate, moving into it; close enough that both
    // rectangles touch it.
    GEnemy* enemy = enemyOnLine(type, 0.0f, line);
    // Centres one pixel closer than the sum of the half hit widths.
    enemy->m_fX = 200.0f - crate->m_rcHit.w / 2.0f - enemy->m_rcHit.w / 2.0f + 1.0f;
    enemy->m_fVX = 4.0f;
    movers.push_back(enemy);
  }
  const bool answer = neutrals().checkHitToEnemy(*crate);
  EXPECT_EQ(answer, GetParam().broken);
  EXPECT_EQ(!crate->m_bAlive, GetParam().broken);
  EXPECT_EQ(effectsOfType(5).size(), GetParam().broken ? 1u : 0u);
  // A stopped enemy loses its speed or, a bouncing one, turns it back.
  for (std::size_t i = 0; i < movers.size(); ++i) {
    // Blocked means the x speed is no longer 4: zeroed or reversed.
    EXPECT_EQ(movers[i]->m_fVX != 4.0f, static_cast<bool>(GetParam().blocked[i])) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NeutralCrate,
                         ::testing::Values(CrateCase{"TrooperBreaksIt", {5}, true, {false}},
                                           CrateCase{"RusherBreaksIt", {7}, true, {false}},
                                           CrateCase{"AnyOtherIsStoppedAndBreaksIt", {3}, true, {true}},
                                           CrateCase{"TrooperFirstThenTheTestEnds", {5, 3}, true, {false, false}},
                                           CrateCase{"StoppedFirstThenTheTestEnds", {3, 5}, true, {true, false}}),
                         [](const auto& info) { return info.param.name; });

// Walls and props of types 4, 5, 22, 1 and 23 report a hit and leave a type-3 walker 1 px short of
// them with an x speed of 0 or less, and each survives.
TEST_F(Neutrals, WallsPropsAndOpenGatesStopEnemiesWithinReachAndNeverBreak) {
  const float line = 300.0f;
  for (std::int32_t type : {4, 5, 22, 1, 23}) {
    GNeutral* wall = neutralOnLine(type, 250.0f, line);
    GEnemy* walker = enemyOnLine(3, 0.0f, line);
    walker->m_fX = 250.0f - wall->m_rcHit.w / 2.0f - walker->m_rcHit.w / 2.0f - 1.0f;
    walker->m_fVX = 4.0f;
    EXPECT_TRUE(neutrals().checkHitToEnemy(*wall)) << type;
    EXPECT_LE(walker->m_fVX, 0.0f) << type;
    EXPECT_TRUE(wall->m_bAlive) << type;
    objects().m_enemyManager.clear();
    neutrals().clear();
  }
  // An open gate is still in the enemies' way.
  GNeutral* gate = neutralOnLine(3, 250.0f, line);
  // Type 3 breaks into an open gate that stays alive in state 17, and it still stops the walker.
  gate->breakApart();
  GEnemy* walker = enemyOnLine(3, 0.0f, line);
  walker->m_fX = 250.0f - gate->m_rcHit.w / 2.0f - walker->m_rcHit.w / 2.0f - 1.0f;
  walker->m_fVX = 4.0f;
  EXPECT_TRUE(neutrals().checkHitToEnemy(*gate));
  EXPECT_LE(walker->m_fVX, 0.0f);
}

// The test distance is 1.5 times the sum of the half hit widths: for two 32-px hits that is 48.
// Two pixels beyond it nothing is tested even at a speed that would reach the wall, while 2 px
// inside it the runner is stopped.
TEST_F(Neutrals, AnEnemyBeyondHalfAgainTheHalfWidthsIsNotTested) {
  const float line = 300.0f;
  GNeutral* wall = neutralOnLine(4, 300.0f, line);
  GEnemy* runner = enemyOnLine(3, 0.0f, line);
  const float reach = 1.5f * (wall->m_rcHit.w / 2.0f + runner->m_rcHit.w / 2.0f);
  runner->m_fX = wall->m_fX - reach - 2.0f;
  // Fast enough to reach into the wall on this frame.
  runner->m_fVX = reach;
  EXPECT_FALSE(neutrals().checkHitToEnemy(*wall));
  EXPECT_FLOAT_EQ(runner->m_fVX, reach);
  runner->m_fX = wall->m_fX - reach + 2.0f;
  EXPECT_TRUE(neutrals().checkHitToEnemy(*wall));
  EXPECT_LE(runner->m_fVX, 0.0f);
}

// A trooper standing on the crate breaks it within one frame: the crate leaves the list with
// effect 5 and no item.
TEST_F(Neutrals, ACrateInATroopersPathIsBrokenDuringTheFrame) {
  const float line = 300.0f;
  GNeutral* crate = neutralOnLine(0, 200.0f, line);
  enemyOnLine(5, 200.0f, line);
  holdEnemies();
  m_game.frame();
  EXPECT_FALSE(contains(crate));
  EXPECT_EQ(effectsOfType(5).size(), 1u);
  EXPECT_TRUE(objects().m_itemManager.m_lstObjects.empty());
}

// --- Drawing ---

struct Drawn {
  double x;
  double y;
  double angle;
  double handle;
  bool mirrored;
};

// drawImageRotated arguments 0, 1, 3, 4 and 6 are x, y, angle, image handle and mirror flag; a
// nonzero flag counts as mirrored.
std::vector<Drawn> drawnImages() {
  std::vector<Drawn> drawn;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
    drawn.push_back(Drawn{call.args[0], call.args[1], call.args[3], call.args[4], call.args[6] != 0.0});
  }
  return drawn;
}

// setBlendMode's mode and value, in call order.
std::vector<std::pair<int, int>> blendModes() {
  std::vector<std::pair<int, int>> modes;
  for (const recorder::Call& call : recorder::callsNamed("setBlendMode")) {
    modes.emplace_back(static_cast<int>(call.args[0]), static_cast<int>(call.args[1]));
  }
  return modes;
}

// Facing 1 mirrors the object's own picture but not the glow. The glow comes from sequence 40 and
// is drawn 30 px below the object. The screen position is cut to whole pixels as the draw calls
// receive it.
TEST_F(Neutrals, TheGlowingTalkObjectDrawsItsGlowLowerAndFlashesInTheFirstHalfOfEachFrame) {
  GNeutral* talker = neutrals().create(27, 200.0f, 200.0f);
  talker->m_nFacing = 1;
  const QZLVector2 screen = sd().getMainScroller()->toScreen(talker->getPosition());
  const int sx = static_cast<int>(screen.x);
  const int sy = static_cast<int>(screen.y);
  QZLSequence* own = talker->getSequence();
  const double ownHandle = sd().m_imageSets.getImageHandle(own->getCurrentFrame().m_nImageIndex);
  const QZLSequence* glow = talker->m_lpSprite->getSequence(40, -1);
  const double glowHandle = sd().m_imageSets.getImageHandle(glow->getCurrentFrame().m_nImageIndex);
  // First half of a frame of 20: glow, full picture, additive copy at 10.
  recorder::clearCalls();
  talker->draw();
  std::vector<Drawn> drawn = drawnImages();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].handle, glowHandle);
  EXPECT_EQ(drawn[0].x, sx);
  EXPECT_EQ(drawn[0].y, sy + 30);
  EXPECT_FALSE(drawn[0].mirrored);
  EXPECT_EQ(drawn[1].handle, ownHandle);
  EXPECT_TRUE(drawn[1].mirrored);
  EXPECT_EQ(drawn[2].handle, ownHandle);
  EXPECT_EQ(drawn[2].y, sy);
  // The additive copy is drawn at 10, then the blend is reset to none at 255.
  EXPECT_EQ(blendModes(), (std::vector<std::pair<int, int>>{{kBlendAdd, 10}, {kBlendNone, 255}}));
  // Second half: the glow and the picture once, unblended.
  own->m_nElapsed = 10;
  recorder::clearCalls();
  talker->draw();
  drawn = drawnImages();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].handle, ownHandle);
  EXPECT_TRUE(blendModes().empty());
}

TEST_F(Neutrals, LoosePartsAreDrawnTurnedWithAShadowAndStainsTurnedAtOpacity180) {
  GNeutral* part = neutrals().create(17, 200.0f, 200.0f);
  part->m_fAngle = 90.0f;
  recorder::clearCalls();
  part->draw();
  std::vector<Drawn> drawn = drawnImages();
  // The shadow first, then the part turned by its angle.
  ASSERT_EQ(drawn.size(), 2u);
  // The expected radians are worked out through the float kPiF so they match to 1e-9.
  EXPECT_NEAR(drawn[1].angle, 90.0 * static_cast<double>(kPiF) / 180.0, 1e-9);
  GNeutral* stain = neutrals().create(33, 200.0f, 200.0f);
  stain->m_fAngle = 45.0f;
  recorder::clearCalls();
  stain->draw();
  drawn = drawnImages();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].angle, 45.0 * static_cast<double>(kPiF) / 180.0, 1e-9);
  // The stain is drawn at alpha 180 and the blend then reset.
  EXPECT_EQ(blendModes(), (std::vector<std::pair<int, int>>{{kBlendAlpha, 180}, {kBlendNone, 255}}));
  // A part of type 34 is drawn straight and without a shadow.
  GNeutral* flat = neutrals().create(34, 200.0f, 200.0f);
  flat->m_fAngle = 90.0f;
  recorder::clearCalls();
  flat->draw();
  drawn = drawnImages();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].angle, 0.0);
}

// Each draw advances the sequence by one, so the first draw leaves 1. While frozen, the draw
// leaves it at 1.
TEST_F(Neutrals, ASequenceStandsStillWhileTheGameIsFrozen) {
  GNeutral* crate = neutrals().create(0, 200.0f, 200.0f);
  crate->draw();
  EXPECT_EQ(crate->getSequence()->m_nTotalElapsed, 1);
  sd().m_game.m_bFreeze = true;
  crate->draw();
  EXPECT_EQ(crate->getSequence()->m_nTotalElapsed, 1);
}

// --- The sample data ---

TEST(NeutralSampleData, MapTwoHoldsEveryKindOfNeutralAndItsTalksHavePacks) {
  TestGame game;
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  recorder::clearBoxes();
  sd.m_sceneManager.changeScene(kSceneGame);
  sd.setupMap(2, true);
  std::set<std::int32_t> types;
  for (const auto& neutral : sd.m_objectManager.m_neutralManager.m_lstObjects) {
    types.insert(neutral->m_nType);
    if (neutral->m_nType == 23 || neutral->m_nType == 27) {
      EXPECT_NE(sd.m_eventPackManager.getEventPack(neutral->m_nNextMap), nullptr);
    }
    if (neutral->m_nType == 28) {
      EXPECT_EQ(neutral->m_nNextMap, 1);
      EXPECT_EQ(neutral->m_nNextScene, kSceneGame);
    }
  }
  // The set records presence only, so the count is 1 for any type present, however often.
  for (std::int32_t type = 0; type <= 36; ++type) EXPECT_EQ(types.count(type), 1u) << type;
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_TRUE(game.frames(30));
  EXPECT_TRUE(recorder::boxes().empty());
}

}  // namespace
