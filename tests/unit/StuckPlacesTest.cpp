// Places of the sample campaign where a player got stuck, played through
// the real program on the sample maps: the doppel's copies in its hall, the
// walk to the watchtowers' exit, and the gate plane within reach of a
// player who breaks its parts first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GEnemy.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLArmManager.h"

namespace {

using testing_support::TestGame;

constexpr int kWatchtowers = 44;
constexpr int kDoppelHall = 91;
constexpr int kGateRoom = 88;
constexpr int kDoppel = 81;
constexpr int kDoppelCopy = 83;
constexpr int kCopiesItem = 8;
constexpr int kCopiesCalled = 6;
constexpr int kTallGate = 3;
constexpr int kGateOpenState = 17;
constexpr int kGateShip = 77;
constexpr int kGateTank = 78;
constexpr int kGatePlane = 79;
// The plane's third item, in which it stands still.
constexpr int kPlaneRestingItem = 2;
// About two minutes of play: a frame lasts 30 milliseconds.
constexpr int kTwoMinutes = 4000;

class StuckPlaces : public ::testing::Test {
 protected:
  void enter(int map) {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(map, true);
    sd().m_game.m_bNoHit = true;
    seedRandom(2024);
    recorder::clearBoxes();
  }
  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  std::vector<GEnemy*> living(int type) {
    std::vector<GEnemy*> out;
    for (const auto& e : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (e->m_nType == type && e->m_bAlive) out.push_back(e.get());
    }
    return out;
  }
  GEnemy* byID(std::int32_t id) {
    for (const auto& e : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (e->m_nID == id && e->m_bAlive) return e.get();
    }
    return nullptr;
  }
  int map() { return sd().m_mapManager.getCurrentMapIndex(); }

  // One frame of a player who stands on the target's line and fires at it:
  // the fire button on even frames, a step toward the target's line or a
  // turn toward it between the shots.
  void fireAt(const GEnemy& target, float standOff = 110.0f) {
    const GPlayer& p = player();
    float x = target.m_fX + (p.m_fX < target.m_fX ? -standOff : standOff);
    if (x < 48.0f) x = target.m_fX + standOff;
    if (x > 592.0f) x = target.m_fX - standOff;
    const float depth = target.m_info.m_fBaseY;
    int pad = 0;
    if (p.m_info.m_fBaseY < depth - 3.0f) pad |= kPadDown;
    if (p.m_info.m_fBaseY > depth + 3.0f) pad |= kPadUp;
    if (p.m_fX < x - 6.0f) pad |= kPadRight;
    if (p.m_fX > x + 6.0f) pad |= kPadLeft;
    if (m_nFrame % 2 == 0) {
      pad = (pad & (kPadUp | kPadDown)) | kPadButton1;
    } else if (pad == 0) {
      pad = target.m_fX > p.m_fX ? kPadRight : kPadLeft;
    }
    ++m_nFrame;
    recorder::setPadBits(pad);
    m_game.frame();
    recorder::setPadBits(0);
  }

  TestGame m_game;
  int m_nFrame = 0;
};

TEST_F(StuckPlaces, TheDoppelsCopiesStandWhereShotsReachThemAndTheHallsGateOpensOnceAllFall) {
  enter(kDoppelHall);
  std::vector<GEnemy*> doppels = living(kDoppel);
  ASSERT_EQ(doppels.size(), 1u);
  GEnemy& doppel = *doppels.front();
  // The doppel calls its copies in its ninth item, one a volley.
  for (int i = 0; i < 6000 && (doppel.m_nAttackType <= kCopiesItem || living(kDoppelCopy).size() < 1); ++i) {
    m_game.frame();
  }
  std::vector<std::int32_t> copies;
  for (const GEnemy* copy : living(kDoppelCopy)) copies.push_back(copy->m_nID);
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(kCopiesCalled));
  GEnemy::onDefeated(doppel, nullptr);
  m_game.frames(120);
  ASSERT_EQ(living(kDoppelCopy).size(), static_cast<std::size_t>(kCopiesCalled)) << "the copies outlive the doppel";
  for (const std::int32_t id : copies) {
    // A shot at one copy may have felled the next one on its row.
    GEnemy* copy = byID(id);
    if (copy == nullptr) continue;
    SCOPED_TRACE("copy at x " + std::to_string(copy->m_fX) + ", depth " + std::to_string(copy->m_info.m_fBaseY));
    for (int i = 0; i < 900 && copy != nullptr; ++i) {
      fireAt(*copy);
      copy = byID(id);
    }
    EXPECT_EQ(copy, nullptr) << "its shots never reach it";
  }
  m_game.frames(30);
  int gates = 0;
  for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
    if (neutral->m_nType != kTallGate) continue;
    ++gates;
    EXPECT_EQ(neutral->m_nState, kGateOpenState);
  }
  EXPECT_EQ(gates, 1);
}

// Walking toward the watchtowers' exit along the line of the report, and
// along the other lines of the floor that meet the exit's row.
class WatchtowerWalk : public StuckPlaces, public ::testing::WithParamInterface<float> {};

TEST_P(WatchtowerWalk, AWalkAlongTheFloorToTheExitIsStoppedByNothing) {
  const float depth = GetParam();
  enter(kWatchtowers);
  int stillFrames = 0;
  float lastX = player().m_fX;
  for (int i = 0; i < 1200 && map() == kWatchtowers; ++i) {
    int pad = kPadRight;
    if (player().m_info.m_fBaseY < depth - 2.0f) pad |= kPadDown;
    if (player().m_info.m_fBaseY > depth + 2.0f) pad |= kPadUp;
    recorder::setPadBits(pad);
    m_game.frame();
    if (map() != kWatchtowers) break;
    stillFrames = player().m_fX <= lastX ? stillFrames + 1 : 0;
    lastX = player().m_fX;
    ASSERT_LT(stillFrames, 60) << "stopped at x " << player().m_fX << ", depth " << player().m_info.m_fBaseY;
  }
  recorder::setPadBits(0);
  EXPECT_EQ(map(), kDoppelHall);
}

INSTANTIATE_TEST_SUITE_P(ExitRowLines, WatchtowerWalk, ::testing::Values(254.0f, 262.0f, 270.0f, 280.0f));

TEST_F(StuckPlaces, TheGatePlaneComesBackWithinReachAndFallsWithinTwoMinutesToAPlayerWhoBreaksItsPartsFirst) {
  enter(kGateRoom);
  m_game.frames(20);
  for (const int type : {kGateShip, kGateTank}) {
    std::vector<GEnemy*> bodies = living(type);
    ASSERT_EQ(bodies.size(), 1u) << type;
    for (GEnemy* part : bodies.front()->m_lpvecArmManagers.at(0)->m_vecArms) part->m_bAlive = false;
    GEnemy::onDefeated(*bodies.front(), nullptr);
    m_game.frames(101);
  }
  std::vector<GEnemy*> planes = living(kGatePlane);
  ASSERT_EQ(planes.size(), 1u);
  GEnemy& plane = *planes.front();
  const float fullHP = plane.m_fHP;
  int framesInView = 0;
  int frames = 0;
  bool partsAllInView = false;
  // The player stands on the line of the part nearest to it, where that
  // part's shadow lies, and fires; with the parts broken, on the plane's.
  for (; frames < kTwoMinutes && plane.m_bAlive && map() == kGateRoom; ++frames) {
    const QZLRect view = sd().getViewRect();
    const bool inView = plane.m_fX >= view.x && plane.m_fX <= view.x + view.w;
    framesInView += inView ? 1 : 0;
    const GEnemy* target = &plane;
    float best = 1e30f;
    bool allIn = true;
    for (GEnemy* part : plane.m_lpvecArmManagers.at(0)->m_vecArms) {
      if (!part->m_bAlive) continue;
      allIn = allIn && part->m_fX >= view.x && part->m_fX <= view.x + view.w && part->m_info.m_fBaseY >= view.y &&
              part->m_info.m_fBaseY <= view.y + view.h;
      const float distance = std::fabs(part->m_info.m_fBaseY - player().m_info.m_fBaseY) +
                             0.1f * std::fabs(part->m_fX - player().m_fX);
      if (distance < best) {
        best = distance;
        target = part;
      }
    }
    partsAllInView = partsAllInView || (inView && allIn);
    fireAt(*target, 130.0f);
  }
  EXPECT_TRUE(partsAllInView) << "the parts never all showed at once";
  EXPECT_GT(framesInView * 4, frames * 3) << "the plane spends a quarter of the fight off the screen";
  EXPECT_FALSE(plane.m_bAlive && plane.m_fHP >= fullHP) << "its gauge never moved";
  EXPECT_TRUE(!plane.m_bAlive || plane.m_fHP <= 0.0f) << "hp " << plane.m_fHP << " after " << frames << " frames";
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A player who stands level with the shadow of one of the plane's parts and
// fires at it hits it; one who stands well above or below its line sees the
// shots pass and does not. With every part broken, the same holds for the
// plane's own shadow and its body.
struct LineCase {
  const char* name;
  int part;  // index in the plane's arm group, or -1 for the body
};

class PlaneLines : public StuckPlaces, public ::testing::WithParamInterface<LineCase> {
 protected:
  // Stands the player with its feet on the line, left of x, facing right.
  void standOnLine(float x, float line) {
    GPlayer& p = player();
    const QZLRect hit = p.getHitOffset();
    placeOnGround(p, p.m_info, x, line - (hit.y + hit.h - p.m_fHeight / 2.0f));
    p.m_fVX = 0.0f;
    p.m_fVY = 0.0f;
    p.m_info.m_fBaseVY = 0.0f;
    recorder::setPadBits(kPadRight);
    m_game.frame();
    recorder::setPadBits(0);
    m_game.frames(2);
  }
  // The life the target lost while the player fired for the frames.
  float fireFor(const GEnemy& target, int frames) {
    const float before = target.m_fHP;
    recorder::setPadBits(kPadButton1);
    m_game.frames(frames);
    recorder::setPadBits(0);
    // Let the last shots fly past before the next case.
    m_game.frames(30);
    return before - target.m_fHP;
  }
};

TEST_P(PlaneLines, AShotFromThePartsShadowLineHitsItAndOnesFromWellOffItMiss) {
  const LineCase c = GetParam();
  enter(kGateRoom);
  sd().m_objectManager.m_enemyManager.clear();
  sd().m_objectManager.m_shotManager.clear();
  GEnemy* plane = sd().m_objectManager.m_enemyManager.create(kGatePlane, true, 420.0f, 250.0f);
  ASSERT_NE(plane, nullptr);
  // The plane holds still where it stands, with its guns quiet: its first
  // wait never ends.
  ASSERT_NE(plane->m_lpAttackInfo, nullptr);
  plane->m_nAttackType = kPlaneRestingItem;
  plane->m_lpAttackInfo->m_cntWaitForStart.setLimit(1000000);
  plane->setDirection(-1);
  m_game.frames(2);
  std::vector<GEnemy*>& parts = plane->m_lpvecArmManagers.at(0)->m_vecArms;
  ASSERT_EQ(parts.size(), 11u);
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) parts[static_cast<std::size_t>(i)]->m_bAlive = i == c.part;
  GEnemy& target = c.part < 0 ? *plane : *parts.at(static_cast<std::size_t>(c.part));
  const float line = target.m_info.m_fBaseY;
  const float height = target.getHitOffset().h;
  // The shots fly from the player's middle, half its height above its
  // feet: a part is missed from a line so far below its own that they pass
  // under its shadow, or so far above that they pass over its top.
  struct Stand {
    float offset;
    bool hits;
  };
  for (const Stand stand : {Stand{0.0f, true}, Stand{40.0f, false}, Stand{-height - 40.0f, false}}) {
    SCOPED_TRACE("line " + std::to_string(line) + " offset " + std::to_string(stand.offset));
    standOnLine(target.m_fX - 220.0f, line + stand.offset);
    // The line lies on the open floor, where a player can stand.
    if (stand.hits) {
      EXPECT_NEAR(player().m_info.m_fBaseY, line, 6.0f) << "the player cannot stand there";
    }
    const float lost = fireFor(target, 24);
    if (stand.hits) {
      EXPECT_GT(lost, 0.0f) << "the shots pass it";
    } else {
      EXPECT_EQ(lost, 0.0f) << "a shot that passes it hits it";
    }
    target.m_fHP = target.m_fMaxHP;
  }
}

INSTANTIATE_TEST_SUITE_P(PlaneParts, PlaneLines,
                         ::testing::Values(LineCase{"Nose", 0}, LineCase{"NearWingGun", 1}, LineCase{"FarWingGun", 2},
                                           LineCase{"NearTailGun", 3}, LineCase{"FarTailGun", 4}, LineCase{"FarJet", 5},
                                           LineCase{"FartherJet", 6}, LineCase{"FarthestJet", 7},
                                           LineCase{"NearJet", 8}, LineCase{"NearerJet", 9}, LineCase{"NearestJet", 10},
                                           LineCase{"Body", -1}),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
