/*
 * Unit tests pin down the object model through a minimal concrete subclass of QZLShootingObject:
 * start values, serial IDs, the HP and angle setters, hit-rectangle geometry and the damage
 * counter. Further groups check the QZLTrigger flag store and its error boxes, the
 * fast-inverse-square-root vector helpers, rectangle overlap, the quarter direction from an object
 * to a point, and the state-group predicates. Most float checks use EXPECT_EQ, so they fix exact
 * arithmetic rather than approximations. The trigger tests expect recorder::boxes() to hold only
 * the boxes raised within the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Recorder.h"
#include "qzllib/QZLMoveObject.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLTrigger.h"
#include "qzllib/QZLVector2.h"

namespace {

// The smallest concrete object: the base leaves its three state operations
// to the game's classes.
class PlainObject : public QZLShootingObject {
 public:
  // The base constructor receives the type number, stored as m_nType (checked as 42 below); the
  // object type is then overwritten with ITEM, which getObjectType reports.
  explicit PlainObject(std::int32_t type = 0) : QZLShootingObject(type) { m_nObjectType = QZLObjectType::ITEM; }
  // The state operations do the least possible: the state is stored as given, and no sequence
  // exists, so nothing in these tests may depend on one.
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

// Fields start at zero, null, false or -1 exactly as listed, and every trigger slot reads false;
// the maximum HP starts at 999999, which is the ceiling the first setHP cases rely on.
TEST(ShootingObject, ConstructionGivesTheStartValues) {
  const PlainObject o(42);
  EXPECT_EQ(o.m_fX, 0.0f);
  EXPECT_EQ(o.m_fY, 0.0f);
  EXPECT_EQ(o.m_fWidth, 0.0f);
  EXPECT_EQ(o.m_fHeight, 0.0f);
  EXPECT_EQ(o.m_fVX, 0.0f);
  EXPECT_EQ(o.m_fVY, 0.0f);
  for (float w : o.m_afMoveWork) EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(o.m_rcHit.x, 0.0f);
  EXPECT_EQ(o.m_rcHit.w, 0.0f);
  EXPECT_EQ(o.m_nWorkA, 0);
  EXPECT_EQ(o.m_nFlags, 0u);
  EXPECT_EQ(o.m_nWorkB, 0);
  EXPECT_EQ(o.m_nWorkC, 0);
  EXPECT_EQ(o.m_fWorkD, 0.0f);
  EXPECT_EQ(o.m_fAngleSpeed, 0.0f);
  EXPECT_EQ(o.m_fHP, 0.0f);
  EXPECT_EQ(o.m_fMaxHP, 999999.0f);
  EXPECT_EQ(o.m_nType, 42);
  EXPECT_EQ(o.m_lpTarget, nullptr);
  EXPECT_TRUE(o.m_bAlive);
  EXPECT_EQ(o.m_nFootColumn, -1);
  EXPECT_EQ(o.m_nFootRow, -1);
  EXPECT_EQ(o.m_nState, 0);
  EXPECT_EQ(o.getObjectType(), QZLObjectType::ITEM);
  EXPECT_EQ(o.m_nWorkE, 0);
  EXPECT_EQ(o.m_nOwnerID, -1);
  for (int i = 0; i < QZLTrigger::kSize; ++i) EXPECT_FALSE(o.m_trigger.get(i)) << i;
  EXPECT_EQ(o.m_nWorkF, 0);
  EXPECT_EQ(o.m_nWorkG, -1);
  EXPECT_EQ(o.m_nCaught, -1);
  EXPECT_EQ(o.m_nWorkI, -1);
  EXPECT_EQ(o.m_nWorkJ, 0);
  EXPECT_EQ(o.m_fAngle, 0.0f);
  EXPECT_EQ(o.m_lpSprite, nullptr);
  EXPECT_EQ(o.m_nFacing, -1);
  EXPECT_EQ(o.m_lpExtra, nullptr);
  EXPECT_EQ(o.m_nVariant, -1);
  EXPECT_EQ(o.m_lpDamageCounter, nullptr);
}

// IDs come from one running counter: destroying the first object before the third is built does
// not free its number, so the third gets firstID + 2, not firstID + 1.
TEST(ShootingObject, SerialNumbersCountUpAndAreNeverReused) {
  auto first = std::make_unique<PlainObject>();
  const std::int32_t firstID = first->m_nID;
  const PlainObject second(7);
  first.reset();
  const PlainObject third;
  EXPECT_EQ(second.m_nID, firstID + 1);
  EXPECT_EQ(third.m_nID, firstID + 2);
}

TEST(ShootingObject, SetHPClampsIntoZeroToMaximum) {
  struct Case {
    float maxHP, value, expected;
  };
  // setHP clamps into [0, m_fMaxHP] with both ends kept: -5 gives 0, 150 with a maximum of 130
  // gives 130, and 130 and 0 stay as they are.
  const Case cases[] = {{999999.0f, -5.0f, 0.0f},   {999999.0f, 2000000.0f, 999999.0f}, {130.0f, 150.0f, 130.0f},
                        {130.0f, 60.5f, 60.5f},     {130.0f, 130.0f, 130.0f},           {130.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    PlainObject o;
    o.m_fMaxHP = c.maxHP;
    o.setHP(c.value);
    EXPECT_EQ(o.m_fHP, c.expected) << "max " << c.maxHP << " value " << c.value;
  }
}

TEST(ShootingObject, SetAngleCorrectsOnceEachWay) {
  struct Case {
    float degrees, expected;
  };
  // setAngle adds or subtracts 360 only once, so only inputs within one turn of [0, 360) land
  // inside it: -30 gives 330 and 360 gives 0, while 725 stays at 365 and -400 stays at -40.
  const Case cases[] = {{-30.0f, 330.0f}, {725.0f, 365.0f}, {360.0f, 0.0f}, {0.0f, 0.0f},
                        {359.5f, 359.5f}, {-400.0f, -40.0f}, {-360.0f, 0.0f}};
  for (const Case& c : cases) {
    PlainObject o;
    o.setAngle(c.degrees);
    EXPECT_EQ(o.m_fAngle, c.expected) << c.degrees;
  }
}

TEST(ShootingObject, HitOffsetMirrorsAcrossTheTruncatedWidthWhenFacingRight) {
  PlainObject o;
  o.m_fWidth = 31.7f;
  o.m_fHeight = 40.0f;
  o.m_rcHit = QZLRect{4.0f, 0.0f, 10.0f, 20.0f};
  // Facing -1 and facing 0 both leave the hit offset unmirrored.
  for (const int facing : {-1, 0}) {
    o.m_nFacing = facing;
    EXPECT_EQ(o.getHitOffset().x, 4.0f) << facing;
  }
  // Facing 1 mirrors the hit box across the width, truncated to an integer first, so 31.7 counts
  // as 31.
  o.m_nFacing = 1;
  const QZLRect offset = o.getHitOffset();
  EXPECT_EQ(offset.x, 17.0f);  // 31 - 10 - 4
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_EQ(offset.w, 10.0f);
  EXPECT_EQ(offset.h, 20.0f);
}

TEST(ShootingObject, HitRectIsTheOffsetMovedToTheBoxCorner) {
  PlainObject o;
  o.m_fX = 100.0f;
  o.m_fY = 50.0f;
  o.m_fWidth = 64.0f;
  o.m_fHeight = 64.0f;
  o.m_rcHit = QZLRect{23.0f, 13.0f, 19.0f, 37.0f};
  o.m_nFacing = 1;
  // The position is the box centre: the box corner is the position minus half the size, 100 - 32 =
  // 68 and 50 - 32 = 18.
  const QZLRect box = o.getRect();
  EXPECT_EQ(box.x, 68.0f);
  EXPECT_EQ(box.y, 18.0f);
  const QZLRect hit = o.getHitRect();
  // The mirrored offset is 64 - 19 - 23 = 22, so the hit box starts at 90.
  EXPECT_EQ(hit.x, 68.0f + (64.0f - 19.0f - 23.0f));
  EXPECT_EQ(hit.y, 18.0f + 13.0f);
  EXPECT_EQ(hit.w, 19.0f);
  EXPECT_EQ(hit.h, 37.0f);
}

TEST(ShootingObject, ScaleHitRectKeepsTheBoxCentre) {
  PlainObject o;
  o.m_fWidth = 64.0f;
  o.m_fHeight = 64.0f;
  o.m_rcHit = QZLRect{23.0f, 13.0f, 19.0f, 37.0f};
  // Scaling pushes the hit box's corner away from the box centre (32, 32) by the factor and
  // multiplies width and height by it, so the hit box stays centred where it was relative to that
  // point.
  o.scaleHitRect(2.0f);
  EXPECT_EQ(o.m_rcHit.x, 14.0f);  // 32 - (32 - 23) x 2
  EXPECT_EQ(o.m_rcHit.y, -6.0f);  // 32 - (32 - 13) x 2
  EXPECT_EQ(o.m_rcHit.w, 38.0f);
  EXPECT_EQ(o.m_rcHit.h, 74.0f);
}

TEST(ShootingObject, DamageCounterRunsUntilItFinishes) {
  PlainObject o;
  // With no counter at all the predicate reads false rather than requiring one.
  EXPECT_FALSE(o.isDamageCounterRunning());
  // A counter of 2 counts as running until two updates of 1 have finished it.
  o.m_lpDamageCounter = std::make_unique<QZLCounter>(2);
  EXPECT_TRUE(o.isDamageCounterRunning());
  o.m_lpDamageCounter->update(1);
  EXPECT_TRUE(o.isDamageCounterRunning());
  o.m_lpDamageCounter->update(1);
  EXPECT_FALSE(o.isDamageCounterRunning());
}

// --- Collision flags -----------------------------------------------------

TEST(Trigger, FlagsAreReadAndWrittenBySlot) {
  // Slots are set and cleared independently, clear() resets every slot, and valid slot use raises
  // no error box.
  QZLTrigger t;
  t.set(QZLTriggerIndex::Ground, true);
  t.set(QZLTriggerIndex::WallDown, true);
  EXPECT_TRUE(t.get(QZLTriggerIndex::Ground));
  EXPECT_TRUE(t.get(QZLTriggerIndex::WallDown));
  EXPECT_FALSE(t.get(QZLTriggerIndex::WallLeft));
  t.set(QZLTriggerIndex::Ground, false);
  EXPECT_FALSE(t.get(QZLTriggerIndex::Ground));
  t.clear();
  EXPECT_FALSE(t.get(QZLTriggerIndex::WallDown));
  EXPECT_TRUE(recorder::boxes().empty());
}

// Every slot the loop writes is valid, while slot 7 is outside the range: reading it raises
// exactly one box and returns false, even though all valid slots are set.
TEST(Trigger, BadSlotIsReportedOnceAndReadsFalse) {
  QZLTrigger t;
  for (int i = 0; i < QZLTrigger::kSize; ++i) t.set(i, true);
  EXPECT_FALSE(t.get(7));
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Error! : QZLLib QZLError");
  EXPECT_EQ(recorder::boxes()[0].text, "QZLTrigger::checkBounds:invalid type:7 {0,7}");
}

// A write to slot -1 raises one box and changes no slot; the reads of valid slots that follow
// raise no further box.
TEST(Trigger, BadSlotWriteIsReportedAndChangesNothing) {
  QZLTrigger t;
  t.set(-1, true);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "QZLTrigger::checkBounds:invalid type:-1 {0,7}");
  for (int i = 0; i < QZLTrigger::kSize; ++i) EXPECT_FALSE(t.get(i)) << i;
  EXPECT_EQ(recorder::boxes().size(), 1u);
}

// --- Vectors and rectangles ----------------------------------------------

TEST(FastInverseSqrt, MatchesTheBitTrickWithOneNewtonStep) {
  struct Case {
    float n;
    std::uint32_t bits;
  };
  // 1.0 gives the well-known 0.998307...
  const Case cases[] = {{1.0f, 0x3f7f910fu}, {4.0f, 0x3eff910fu}, {25.0f, 0x3e4c7b79u}, {2.0f, 0x3f34f95eu}};
  // Results are compared bit for bit, so any change to the constant, the step count or the
  // operation order of the fast inverse square root fails here.
  for (const Case& c : cases) EXPECT_EQ(std::bit_cast<std::uint32_t>(fastInverseSqrt(c.n)), c.bits) << c.n;
}

// vectorLength is built on the fast inverse square root, so for (3, 4) it falls short of 5 by less
// than 0.2%; negating both components gives the same value.
TEST(VectorLength, CarriesTheErrorOfOneNewtonStep) {
  const float length = vectorLength(QZLVector2{3.0f, 4.0f});
  EXPECT_EQ(std::bit_cast<std::uint32_t>(length), 0x409fc077u);  // 4.9922442
  EXPECT_NEAR(length, 5.0f, 5.0f * 0.002f);
  EXPECT_LT(length, 5.0f);
  EXPECT_EQ(vectorLength(QZLVector2{-3.0f, -4.0f}), length);
}

// The zero vector has length 0, and both normalizing and setting a length return it unchanged, so
// callers need no zero check of their own.
TEST(VectorLength, ZeroVectorHasLengthZeroAndStaysUnchangedWhenNormalised) {
  EXPECT_EQ(vectorLength(QZLVector2{0.0f, 0.0f}), 0.0f);
  const QZLVector2 n = normalizeVector(QZLVector2{0.0f, 0.0f});
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.0f);
  const QZLVector2 s = setVectorLength(QZLVector2{0.0f, 0.0f}, 10.0f);
  EXPECT_EQ(s.x, 0.0f);
  EXPECT_EQ(s.y, 0.0f);
}

// Normalizing divides each component by the same fast length, not the true one, and
// setVectorLength scales that result; for length 10 the components come out near 6 and 8, within
// 0.2%.
TEST(VectorLength, NormaliseAndSetLengthDivideByTheFastLength) {
  const float length = vectorLength(QZLVector2{3.0f, 4.0f});
  const QZLVector2 n = normalizeVector(QZLVector2{3.0f, 4.0f});
  EXPECT_EQ(n.x, 3.0f / length);
  EXPECT_EQ(n.y, 4.0f / length);
  const QZLVector2 s = setVectorLength(QZLVector2{3.0f, 4.0f}, 10.0f);
  EXPECT_EQ(s.x, n.x * 10.0f);
  EXPECT_EQ(s.y, n.y * 10.0f);
  EXPECT_NEAR(s.x, 6.0f, 6.0f * 0.002f);
  EXPECT_NEAR(s.y, 8.0f, 8.0f * 0.002f);
}

// Subtraction gives first minus second; the centre is the corner plus half the size: 10 + 31 / 2 =
// 25.5 and 20 + 8 / 2 = 24.
TEST(Geometry, SubtractAndRectCentre) {
  const QZLVector2 d = subtractVector(QZLVector2{5.5f, 1.0f}, QZLVector2{2.0f, 3.0f});
  EXPECT_EQ(d.x, 3.5f);
  EXPECT_EQ(d.y, -2.0f);
  const QZLVector2 c = getRectCenter(QZLRect{10.0f, 20.0f, 31.0f, 8.0f});
  EXPECT_EQ(c.x, 25.5f);
  EXPECT_EQ(c.y, 24.0f);
}

struct OverlapCase {
  // The name becomes the gtest parameter name, so it must be unique and usable as an identifier.
  const char* name;
  QZLRect a, b;
  bool overlap;
};

class RectsOverlapCases : public ::testing::TestWithParam<OverlapCase> {};

// Both argument orders are checked to show the test is symmetric; shared edges and corner points
// count as overlap, while a gap of 0.5 or 1 does not.
TEST_P(RectsOverlapCases, TouchingCountsAndOrderDoesNotMatter) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(rectsOverlap(c.a, c.b), c.overlap);
  EXPECT_EQ(rectsOverlap(c.b, c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectsOverlapCases,
    ::testing::Values(OverlapCase{"SharedEdge", {0, 0, 10, 10}, {10, 0, 5, 5}, true},
                      OverlapCase{"SharedCornerPoint", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
                      OverlapCase{"FullyInside", {0, 0, 100, 100}, {40, 40, 5, 5}, true},
                      OverlapCase{"CrossingBars", {0, 10, 30, 2}, {10, 0, 2, 30}, true},
                      OverlapCase{"PartlyOverlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
                      OverlapCase{"SameRect", {3, 4, 5, 6}, {3, 4, 5, 6}, true},
                      OverlapCase{"ApartHorizontally", {0, 0, 10, 10}, {10.5f, 0, 5, 5}, false},
                      OverlapCase{"ApartVertically", {0, 0, 10, 10}, {0, 11, 5, 5}, false},
                      OverlapCase{"BarBesideBar", {0, 10, 30, 2}, {31, 0, 2, 30}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// For every start 0..4 and size 0, 1, 2 or 4, rectsOverlap matches a closed-interval test, so
// zero-size rectangles lying on a's edge count as overlapping; a spans x 1..3 and y 1..2.
TEST(RectsOverlap, EqualsTheInclusiveIntervalTestForNonNegativeSizes) {
  const float starts[] = {0, 1, 2, 3, 4};
  const float sizes[] = {0, 1, 2, 4};
  const QZLRect a{1.0f, 1.0f, 2.0f, 1.0f};
  for (float x : starts)
    for (float y : starts)
      for (float w : sizes)
        for (float h : sizes) {
          const QZLRect b{x, y, w, h};
          const bool interval = a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
          EXPECT_EQ(rectsOverlap(a, b), interval) << x << "," << y << "," << w << "," << h;
        }
}

// --- Direction to a point --------------------------------------------------

struct DirectionCase {
  const char* name;
  QZLVector2 offset;  // point minus the object's centre
  int direction;
};

class DirectionToCases : public ::testing::TestWithParam<DirectionCase> {};

// The offset is tried from three centres to show the answer depends only on the offset; with zero
// width and height the position itself is the centre.
TEST_P(DirectionToCases, QuarterTowardThePoint) {
  PlainObject o;
  for (const QZLVector2 centre : {QZLVector2{0.0f, 0.0f}, QZLVector2{100.0f, 50.0f}, QZLVector2{12.5f, 7.25f}}) {
    o.m_fX = centre.x;
    o.m_fY = centre.y;
    const QZLVector2 point{centre.x + GetParam().offset.x, centre.y + GetParam().offset.y};
    EXPECT_EQ(getDirectionTo(o, point), GetParam().direction) << centre.x << "," << centre.y;
  }
}

// Codes are 0 below (positive y), 2 left, 4 above and 6 right; exact diagonals resolve down-left
// to left, up-left to up, up-right to right and down-right to down, and a zero offset gives right.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionToCases,
    ::testing::Values(DirectionCase{"Below", {0, 10}, 0}, DirectionCase{"Left", {-10, 0}, 2},
                      DirectionCase{"Above", {0, -10}, 4}, DirectionCase{"Right", {10, 0}, 6},
                      DirectionCase{"DownLeftDiagonalGoesLeft", {-10, 10}, 2},
                      DirectionCase{"UpLeftDiagonalGoesUp", {-3, -3}, 4},
                      DirectionCase{"UpRightDiagonalGoesRight", {32, -32}, 6},
                      DirectionCase{"DownRightDiagonalGoesDown", {3.5f, 3.5f}, 0},
                      DirectionCase{"OwnCentreGivesRight", {0, 0}, 6},
                      DirectionCase{"MostlyBelowSlightlyRight", {1, 10}, 0},
                      DirectionCase{"MostlyLeftSlightlyUp", {-10, -1}, 2}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

// A NaN x position yields 6, the same answer as a point at the object's own centre.
TEST(DirectionTo, NaNPositionAnswersAsTheCentre) {
  PlainObject o;
  o.m_fX = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(getDirectionTo(o, QZLVector2{0.0f, 10.0f}), 6);
}

// --- State predicates -------------------------------------------------------

TEST(StatePredicates, GroupsHoldExactlyTheirStates) {
  // The sweep from -2 to 200 checks that each predicate is true exactly for its listed states; the
  // attack group includes every secondary state, and state 106 is both dead and blown.
  const std::vector<int> dead = {17, 18, 19, 102, 103, 104, 106};
  const std::vector<int> blown = {6, 7, 8, 30, 31, 32, 106, 111};
  const std::vector<int> secondary = {21, 24, 25, 26, 98, 99, 123, 124, 125, 126, 127};
  std::vector<int> attack = {20, 22, 23, 56, 57, 58, 118, 119, 120, 121, 122};
  attack.insert(attack.end(), secondary.begin(), secondary.end());
  const auto contains = [](const std::vector<int>& v, int s) { return std::find(v.begin(), v.end(), s) != v.end(); };
  for (int s = -2; s <= 200; ++s) {
    EXPECT_EQ(isDeadState(s), contains(dead, s)) << s;
    EXPECT_EQ(isBlownState(s), contains(blown, s)) << s;
    EXPECT_EQ(isSecondaryAttackState(s), contains(secondary, s)) << s;
    EXPECT_EQ(isAttackState(s), contains(attack, s)) << s;
  }
}

}  // namespace
