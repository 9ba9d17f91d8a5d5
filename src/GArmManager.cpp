#include "GArmManager.h"

#include <cmath>

#include "GEnemy.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLRandom.h"

namespace {

// Type 0 carries five groups, one for every three of its attack items.
constexpr int kOrbiterGroups = 5;
constexpr int kOrbiterArmCounts[kOrbiterGroups] = {20, 10, 8, 4, 2};
constexpr std::int32_t kOrbiterFirstArmType = 104;

constexpr std::int32_t kSlotKingArms[] = {36, 37, 28, 28, 26};
constexpr std::int32_t kGrabberArms[] = {58, 59, 69, 70, 72, 72, 57, 72, 72, 57};
constexpr std::int32_t kShipArms[] = {84, 84, 85, 86, 87};
constexpr std::int32_t kTankArms[] = {90, 91, 92, 93, 94, 95, 96, 97};
constexpr std::int32_t kPlaneArms[] = {99, 100, 100, 101, 101, 102, 102, 102, 102, 102, 102};

// Where the gatekeepers' parts sit beside the body when it faces left; a
// body facing right mirrors them.
constexpr QZLVector2 kShipOffsets[] = {{-43, 34}, {-27, 63}, {53, 45}, {-17, -73}, {-54, -29}};
constexpr QZLVector2 kTankOffsets[] = {{-86, 11}, {-86, -21}, {-6, 27}, {0, -43},
                                       {50, -78}, {114, 21}, {114, -41}, {69, 36}};
constexpr QZLVector2 kPlaneOffsets[] = {{-52, 0},    {50, 20},    {50, -20}, {-39, 32}, {-39, -32}, {-14, -64},
                                        {10, -85}, {36, -105}, {-14, 64}, {10, 85},  {36, 105}};

// The tongue: five links, then the tip.
constexpr int kTongueArms = 6;
constexpr std::int32_t kTongueLink = 66;
constexpr std::int32_t kTongueTip = 65;

// Type 110's marchers start in a row across a room 1200 pixels wide.
constexpr int kMarchWidth = 1200;
constexpr float kMarchY = 80.0f;

// Type 32's wheels and the two-bone shoulders.
constexpr float kHiddenY = -100.0f;
constexpr std::int32_t kSlotKingHiddenDirections[] = {4, 0, 6};
constexpr float kShoulderX = 110.0f;
constexpr float kShoulderY = 20.0f;
constexpr float kWristRise = 35.0f;
// The segment's picture overlaps its neighbours by 16 pixels at each joint.
constexpr float kJointOverlap = 32.0f;

constexpr int kReviveEffect = 9;
constexpr float kReviveLife = 0.8f;

constexpr float kRingRadius = 250.0f;
constexpr float kRingDepthScale = 0.3f;
constexpr float kRowSpacing = 400.0f;
constexpr float kRowStart = 200.0f;

template <std::size_t N>
int countOf(const std::int32_t (&)[N]) {
  return static_cast<int>(N);
}

QZLVector2 centreOf(const GEnemy& enemy) { return QZLVector2{enemy.m_fX, enemy.m_fY}; }

QZLVector2 plus(const QZLVector2& a, float dx, float dy) { return QZLVector2{a.x + dx, a.y + dy}; }

QZLVector2 tile(std::int32_t column, std::int32_t row) {
  return tileCenter(column, row, hub().m_setting.m_nTileSize);
}

template <std::size_t N>
QZLVector2 mirroredOffset(const GEnemy& parent, const QZLVector2 (&offsets)[N], int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= N) return centreOf(parent);
  const QZLVector2& d = offsets[i];
  return QZLVector2{parent.m_fX - static_cast<float>(parent.m_nFacing) * d.x, parent.m_fY + d.y};
}

// The number of arms of a group by its parent's type.
int armCountOf(std::int32_t parentType) {
  switch (parentType) {
    case 32:
      return countOf(kSlotKingArms);
    case 34:
      return 6;
    case 47:
    case 61:
      return 1;
    case 56:
      return countOf(kGrabberArms);
    case 60:
      return kTongueArms;
    case 77:
      return countOf(kShipArms);
    case 78:
      return countOf(kTankArms);
    case 79:
      return countOf(kPlaneArms);
    case 110:
      return 5;
    default:
      return 0;
  }
}

// The type of arm i of a group by its parent's type; -1 (reported) for a
// parent whose arms have no types.
std::int32_t armTypeOf(std::int32_t parentType, int i) {
  switch (parentType) {
    case 32:
      return kSlotKingArms[i];
    case 34:
      return 35;
    case 47:
      return 48;
    case 56:
      return kGrabberArms[i];
    case 60:
      return i < kTongueArms - 1 ? kTongueLink : kTongueTip;
    case 61:
      return 103;
    case 77:
      return kShipArms[i];
    case 78:
      return kTankArms[i];
    case 79:
      return kPlaneArms[i];
    case 110:
      return 111;
    default:
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GArmManager::setup", __LINE__,
               parentType, "lpParent->getType()");
      return -1;
  }
}

}  // namespace

GArmManager::GArmManager(std::int32_t index) { m_nIndex = index; }

GArmManager::~GArmManager() {
  for (GEnemy* arm : m_vecArms) delete arm;
  m_vecArms.clear();
}

// Nothing to do: the one parent type that calls it needs no answer.
void GArmManager::hook(int /*value*/) {}

void GArmManager::draw() {
  if (m_lpParent != nullptr && m_lpParent->m_nType == 34) {
    // Only the front half of the ring: the parent draws the back half
    // before its body, so the ring passes behind it.
    const int n = getArmCount();
    for (int i = 0; i < n; ++i) {
      GEnemy* arm = m_vecArms[static_cast<std::size_t>(i)];
      const float angle = getRingAngle(i, n);
      if (arm != nullptr && angle >= 0.0f && angle < 180.0f) arm->draw();
    }
    return;
  }
  for (GEnemy* arm : m_vecArms) {
    if (arm != nullptr && arm->m_bAlive) arm->draw();
  }
}

void GArmManager::unsupported(int /*value*/) { QZLError(false, "%s", ""); }

void GArmManager::setup(GEnemy* parent, int index) {
  // 1. The parent, the index and the number of arms.
  m_lpParent = parent;
  m_nIndex = index;
  if (parent == nullptr) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GArmManager::setup", __LINE__, "lpParent");
    return;
  }
  const std::int32_t type = parent->m_nType;
  int n = 0;
  if (type == 0) {
    if (index < 0 || index >= kOrbiterGroups) {
      // Reported where the count and where the arm type are looked up, as
      // always; a group of no known index gets no arms.
      QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, "GArmManager::setup", __LINE__, index, 0,
               kOrbiterGroups);
      QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, "GArmManager::setup", __LINE__, index, 0,
               kOrbiterGroups);
      return;
    }
    n = kOrbiterArmCounts[index];
  } else {
    n = armCountOf(type);
  }
  if (type == 34) m_fRingSpeed = 5.0f;

  // 2. The arms at their anchors.
  for (int i = 0; i < n; ++i) {
    const std::int32_t armType = type == 0 ? kOrbiterFirstArmType + index : armTypeOf(type, i);
    if (armType < 0) return;
    auto* arm = new GEnemy(armType);
    const QZLVector2 anchor = getArmAnchor(i, n);
    placeOnGround(*arm, arm->m_info, anchor.x, anchor.y);
    arm->m_lpTarget = parent->m_lpTarget;
    m_vecArms.push_back(arm);
    switch (type) {
      case 32:
        if (i <= 1) {
          arm->m_fY = parent->m_fY;
        } else {
          // The wheels wait above the room until the slot machine brings
          // them in.
          arm->m_bAlive = false;
          arm->m_fY = kHiddenY;
          arm->m_nDirection = kSlotKingHiddenDirections[i - 2];
        }
        break;
      case 47:
        arm->m_fMaxHP *= 100.0f;
        arm->setHP(arm->m_fMaxHP);
        break;
      default:
        break;
    }
  }

  // 3. The grabber's two arms reach from its shoulders to its hands.
  if (type == 56 && n == countOf(kGrabberArms)) {
    const QZLVector2 p = centreOf(*parent);
    solveTwoBoneArm(true, getArm(4), getArm(5), p, centreOf(*getArm(6)));
    solveTwoBoneArm(false, getArm(7), getArm(8), p, centreOf(*getArm(9)));
  }
}

QZLVector2 GArmManager::layoutArm(int i, int n, float phase, const QZLVector2& centre) {
  switch (m_nIndex) {
    case 0:
    case 1:
    case 2:
    case 3:
      return getRingPoint(i, n, phase, centre, kRingRadius, kRingDepthScale);
    case 4:
      return plus(centre, kRowSpacing * static_cast<float>(i) - kRowStart, 0.0f);
    default:
      return centre;
  }
}

QZLVector2 GArmManager::getArmAnchor(int i, int n) {
  if (m_lpParent == nullptr) return QZLVector2{};
  const GEnemy& parent = *m_lpParent;
  const QZLVector2 p = centreOf(parent);
  switch (parent.m_nType) {
    case 0:
      return layoutArm(i, n, 0.0f, p);
    case 32:
      switch (i) {
        case 0:
          return plus(p, -80.0f, 15.0f);
        case 1:
          return plus(p, 80.0f, 15.0f);
        case 2:
          return tile(2, 8);
        case 3:
          return tile(17, 8);
        case 4:
          return tile(4, 8);
        default:
          return p;
      }
    case 34: {
      const QZLVector2 offset = getRingOffset(i, n);
      return plus(p, offset.x, offset.y);
    }
    case 56:
      switch (i) {
        case 0:
          return tile(16, 3);
        case 1:
          return tile(3, 3);
        case 2:
          return tile(16, 8);
        case 3:
          return tile(3, 8);
        case 6:
          return plus(p, -100.0f, 100.0f);
        case 9:
          return plus(p, 100.0f, 100.0f);
        default:
          return p;
      }
    case 60:
      return plus(p, 0.0f, 10.0f);
    case 77:
      return mirroredOffset(parent, kShipOffsets, i);
    case 78:
      return mirroredOffset(parent, kTankOffsets, i);
    case 79:
      return mirroredOffset(parent, kPlaneOffsets, i);
    case 110:
      return QZLVector2{static_cast<float>(i * (kMarchWidth / (n + 1))), kMarchY};
    default:
      // 47, 61 and every type without anchors of its own.
      return p;
  }
}

void GArmManager::solveTwoBoneArm(bool left, GEnemy* upper, GEnemy* fore, const QZLVector2& parentCentre,
                                  const QZLVector2& handCentre) {
  if (upper == nullptr || fore == nullptr) return;
  // 1. Shoulder, wrist and the span between them.
  const QZLVector2 s{left ? parentCentre.x - kShoulderX : parentCentre.x + kShoulderX, parentCentre.y + kShoulderY};
  const QZLVector2 h{handCentre.x, handCentre.y - kWristRise};
  const QZLVector2 d = subtractVector(h, s);

  // 2. The side the elbow bends to: across the span, outward.
  QZLVector2 side;
  unitVector(angleOf(d) + (left ? 90.0f : -90.0f), side);

  // 3. Half the span against the segment length.
  const QZLSequence* sequence = upper->getSequence();
  const float width =
      sequence != nullptr && !sequence->getFrames().empty() ? sequence->getFrames().front().m_rcSource.w : 0.0f;
  const float length = width - kJointOverlap;
  const float half = vectorLength(d) / 2.0f;
  const float q = length * length - half * half;

  if (q < 0.0f) {
    // 4. Out of reach: a straight arm along the span.
    const float angle = angleOf(d);
    upper->setAngle(angle);
    fore->setAngle(angle);
    upper->m_fX = s.x + d.x / 4.0f;
    upper->m_fY = s.y + d.y / 4.0f;
    fore->m_fX = s.x + 3.0f * d.x / 4.0f;
    fore->m_fY = s.y + 3.0f * d.y / 4.0f;
    return;
  }

  // 5. The elbow at S + M + E; each segment centred between its joints.
  const float bend = std::sqrt(q);
  const QZLVector2 e{bend * side.x, bend * side.y};
  const QZLVector2 m{d.x / 2.0f, d.y / 2.0f};
  fore->setAngle(angleOf(QZLVector2{m.x - e.x, m.y - e.y}));
  fore->m_fX = s.x + 3.0f * d.x / 4.0f + e.x / 2.0f;
  fore->m_fY = s.y + 3.0f * d.y / 4.0f + e.y / 2.0f;
  upper->setAngle(angleOf(QZLVector2{m.x + e.x, m.y + e.y}));
  upper->m_fX = s.x + d.x / 4.0f + e.x / 2.0f;
  upper->m_fY = s.y + d.y / 4.0f + e.y / 2.0f;
}

void GArmManager::hoverArm(GEnemy* hand, bool left, const QZLVector2& parentCentre) {
  if (hand == nullptr) return;
  hand->createMoveIntervalCounter();
  QZLCounter& counter = *hand->m_lpMoveIntervalCounter;
  const float limit = static_cast<float>(counter.getLimit());

  if (!counter.isFinished() && counter.m_nElapsed == 1) {
    // A new point to drift to, around the hand's resting place.
    const float a = static_cast<float>(nextRandom() % 360);
    const float r = static_cast<float>(30 + nextRandom() % 30);
    QZLVector2 unit;
    unitVector(a, unit);
    const QZLVector2 t{parentCentre.x + (left ? -100.0f : 100.0f) + r * unit.x, parentCentre.y + 100.0f + r * unit.y};
    const QZLVector2 v = subtractVector(t, centreOf(*hand));
    const float length = vectorLength(v);
    // A hand already on the point has no direction to go: it stays.
    const QZLVector2 direction = normalizeVector(v);
    if (length > 0.0f && limit > 0.0f) {
      hand->m_fVX = direction.x * length / (2.0f * limit);
      hand->m_info.m_fBaseVY = direction.y * length / (2.0f * limit);
    } else {
      hand->m_fVX = 0.0f;
      hand->m_info.m_fBaseVY = 0.0f;
    }
  }
  // It drifts through the first half of the interval only.
  const float progress = limit > 0.0f ? static_cast<float>(counter.m_nElapsed) / limit : 1.0f;
  if (progress >= 0.5f) {
    hand->m_fVX = 0.0f;
    hand->m_info.m_fBaseVY = 0.0f;
  }
  counter.update(1);
  if (counter.isFinished()) counter.reset();
  hub().m_objectManager.m_enemyManager.updateAttack(*hand);
}

bool GArmManager::isArmWaiting(const GEnemy* enemy) {
  if (enemy == nullptr || enemy->m_lpAttackInfo == nullptr) return false;
  const QZLAttackInformation& info = *enemy->m_lpAttackInfo;
  return !info.m_cntWaitForNext.isFinished() || !info.m_cntWaitForStart.isFinished();
}

void GArmManager::reviveArm(GEnemy* arm) {
  if (arm == nullptr || arm->m_bAlive) return;
  arm->createMoveIntervalCounter();
  QZLCounter& counter = *arm->m_lpMoveIntervalCounter;
  counter.update(1);
  if (!counter.isFinished()) return;
  counter.reset();
  arm->m_bAlive = true;
  arm->setHP(kReviveLife * arm->m_fMaxHP);
  hub().m_objectManager.m_effectManager.create(kReviveEffect, true, arm->m_fX, arm->m_fY);
}

QZLVector2 getRingPoint(int i, int n, float phase, const QZLVector2& centre, float radius, float yScale) {
  // Whole degrees between the places, as the layout has always spaced them;
  // a ring of no places puts everything at its phase.
  const int step = n > 0 ? i * 360 / n : 0;
  QZLVector2 unit;
  unitVector(static_cast<float>(step) + phase * 360.0f, unit);
  return QZLVector2{centre.x + radius * unit.x, centre.y + radius * yScale * unit.y};
}
