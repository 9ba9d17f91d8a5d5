/*
 * Holds the player and the managers for enemies, items, neutrals, shots and effects, and runs
 * their shared draw pass. Floor stains are drawn first; then the player, enemies, items and other
 * neutrals are sorted by ground line and drawn by object kind. Formation slots are kept in one
 * list shared by the idle and attack modes, so asking for a point moves the key into that mode.
 * The free functions give formation geometry, homing and scatter velocities, reach and direction
 * tests, neighbour cell offsets, cell occupancy, wrapping counters and view culling for the
 * managers.
 */
#include "GObjectManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "GEffect.h"
#include "GEnemy.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GShot.h"
#include "GStaticData.h"
#include "GTileShapes.h"
#include "platform/Platform.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"

namespace {

constexpr int kStainType = 33;
constexpr int kOverlayImageSet = 6;
constexpr int kOverlayKey = 18;
constexpr int kTrailEffect = 2;
constexpr int kTrailMaxEffects = 50;
constexpr float kTrailStep = 32.0f;

struct CellOffset {
  std::int32_t column;
  std::int32_t row;
};
// The five-cell table holds the centre and its four side neighbours; the thirteen-cell one holds
// the diamond two cells out, row by row.
constexpr CellOffset kNeighbours5[] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr CellOffset kNeighbours13[] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0}, {0, 0},
                                        {1, 0},  {2, 0},   {-1, 1}, {0, 1},  {1, 1},  {0, 2}};

template <std::size_t N>
QZLVector2 neighbourOffset(const CellOffset (&table)[N], std::int32_t index) {
  // An index out of range falls back to entry 0. With tiles of 32, index 3 of the five-cell table
  // gives (32, 0).
  const CellOffset& cell = index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : table[0];
  const float tile = static_cast<float>(hub().m_setting.m_nTileSize);
  return QZLVector2{static_cast<float>(cell.column) * tile, static_cast<float>(cell.row) * tile};
}

// The unit vector of a whole degree of the tables.
QZLVector2 unitOf(float degrees) {
  QZLVector2 unit;
  unitVector(degrees, unit);
  return unit;
}

// The place of the entry with the key among the entries of the same mode
// before it; the entry takes the mode, or is appended with it.
std::int32_t takeFormationSlot(std::list<GFormationEntry>& formation, std::int32_t key, std::int32_t mode) {
  // Only earlier entries of the same mode are counted. With A and C in mode 1 and B in mode 0, key
  // C in mode 1 gets slot 1; a new key D in mode 1 is appended with slot 2. A key changing mode
  // keeps its place in the list, so the slots of later entries of its old mode drop by one.
  std::int32_t count = 0;
  for (GFormationEntry& entry : formation) {
    if (entry.m_nKey == key) {
      entry.m_nMode = mode;
      return count;
    }
    if (entry.m_nMode == mode) ++count;
  }
  formation.push_back(GFormationEntry{key, mode});
  return count;
}

// A rectangle of the world on the screen, filled, in the current blend.
void fillWorldRect(const QZLScroller& camera, const QZLRect& r, DXColor color) {
  // Only the corner passes through the camera; the width and height are added to it unchanged.
  const QZLVector2 p = camera.toScreen(QZLVector2{r.x, r.y});
  drawRect(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.x + r.w), static_cast<int>(p.y + r.h),
           color, true);
}

}  // namespace

GObjectManager::GObjectManager() {
  // The table maps every base and cell graphic to its shape.
  for (const std::int32_t base : kTileShapeBases) {
    for (const TileShapeCell& cell : kTileShapeCells) {
      m_mapTileShape[tileShapeGraphic(base, cell)] = cell.shape;
    }
  }
  m_cntStageClear.setLimit(200);
}

void GObjectManager::initialize() {
  m_player.initialize();
  // The overlay is cloned only once; later initialize calls keep the first clone.
  if (m_enemyManager.m_lpGateKeeperOverlay == nullptr) {
    if (const QZLSequence* overlay = hub().m_imageSets.findSequence(kOverlayImageSet, kOverlayKey)) {
      m_enemyManager.m_lpGateKeeperOverlay = overlay->clone();
    }
  }
}

void GObjectManager::clear() {
  m_enemyManager.clear();
  // A spin cut short by leaving the map must not pay out on the next visit.
  m_enemyManager.m_slotManager.halt();
  m_enemyManager.m_bossGauges.m_cntFill.reset();
  m_effectManager.reset();
  m_shotManager.clear();
  m_itemManager.clear();
  m_neutralManager.clear();
  // The stage-clear counter is put into its finished state, not restarted.
  m_cntStageClear.finish();
  m_lstFormation.clear();
}

std::vector<QZLShootingObject*> GObjectManager::getDrawOrder() {
  std::vector<QZLShootingObject*> objects;
  // The player goes first, then enemies, items and neutrals; shots and effects are not gathered
  // into this list.
  objects.push_back(&m_player);
  for (const auto& enemy : m_enemyManager.m_lstObjects) objects.push_back(enemy.get());
  for (const auto& item : m_itemManager.m_lstObjects) objects.push_back(item.get());
  for (const auto& neutral : m_neutralManager.m_lstObjects) objects.push_back(neutral.get());
  // Stable: objects on one ground line keep the order above.
  std::stable_sort(objects.begin(), objects.end(), compareDepth);
  return objects;
}

void GObjectManager::draw() {
  // Floor stains lie under everything, whatever their ground line.
  for (const auto& neutral : m_neutralManager.m_lstObjects) {
    if (neutral->m_nType == kStainType) neutral->draw();
  }
  for (QZLShootingObject* object : getDrawOrder()) {
    switch (object->getObjectType()) {
      case QZLObjectType::PLAYER:
        m_player.draw();
        break;
      case QZLObjectType::ENEMY:
        static_cast<GEnemy*>(object)->draw();
        break;
      case QZLObjectType::ITEM:
        static_cast<GItem*>(object)->draw();
        break;
      case QZLObjectType::NEUTRAL:
        // Stains were drawn before the pass.
        if (object->m_nType != kStainType) static_cast<GNeutral*>(object)->draw();
        break;
      case QZLObjectType::SHOT:
        static_cast<GShot*>(object)->draw();
        break;
      case QZLObjectType::EFFECT:
        static_cast<GEffect*>(object)->draw();
        break;
      default:
        // An unknown kind is reported and not drawn.
        QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GObjectManager::draw",
                 __LINE__, object->getObjectType(), "lpObject->getObjectType()");
        break;
    }
  }
}

void GObjectManager::drawHitBox(QZLShootingObject* object, QZL3DInfo* info, int mode) {
  GStaticData& sd = hub();
  if (!sd.m_game.m_bShowHitBox || object == nullptr || info == nullptr) return;
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  // The margin is 5, or 20 for the player's shots of types 4, 18 and 19.
  float margin = 5.0f;
  if (object->getObjectType() == QZLObjectType::SHOT) {
    const auto* shot = static_cast<const GShot*>(object);
    const bool explosion = shot->m_nType == 4 || shot->m_nType == 18 || shot->m_nType == 19;
    if (shot->m_nParentObjectType == QZLObjectType::PLAYER && explosion) margin = 20.0f;
  }
  // The plain hit rect is yellow and the mode rect red, both at alpha 100; the blend is set back
  // to none afterwards.
  setBlendMode(kBlendAlpha, 100);
  fillWorldRect(*camera, object->getHitRect(), packColor(255, 255, 0));
  fillWorldRect(*camera, getHitRectByMode(mode, *object, *info, margin), packColor(255, 0, 0));
  setBlendMode(kBlendNone, 255);
}

QZLVector2 GObjectManager::getIdleFormationPoint(const GPlayer& player, std::int32_t key) {
  // Idle points use mode 1 and attack points mode 0, so one key asking for both alternates its
  // entry between the two.
  const std::int32_t slot = takeFormationSlot(m_lstFormation, key, 1);
  return idleFormationPoint(player.m_nAim, slot, player.m_fX, player.m_fY);
}

QZLVector2 GObjectManager::getAttackFormationPoint(const GPlayer& player, std::int32_t key, float tx, float ty) {
  const std::int32_t slot = takeFormationSlot(m_lstFormation, key, 0);
  return attackFormationPoint(slot, player.m_fX, player.m_fY, tx, ty);
}

void GObjectManager::spawnTrail(float x, float y, float dx, float dy) {
  // Effects are placed 32 pixels apart, starting one step past (x, y), and stop at the view edge
  // or after 50. Going right from a view's left edge with a width of 640 gives 20 effects, the
  // last at 640.
  const QZLVector2 unit = normalizeVector(QZLVector2{dx, dy});
  const QZLVector2 step{unit.x * kTrailStep, unit.y * kTrailStep};
  const QZLRect view = hub().getViewRect();
  for (int made = 0; made < kTrailMaxEffects;) {
    x += step.x;
    y += step.y;
    if (x < view.x || x > view.x + view.w || y < view.y || y > view.y + view.h) return;
    m_effectManager.create(kTrailEffect, true, x, y);
    ++made;
  }
}

bool compareDepth(QZLShootingObject* a, QZLShootingObject* b) {
  GStaticData& sd = hub();
  const QZL3DInfo* infoA = sd.get3DInfo(a);
  const QZL3DInfo* infoB = sd.get3DInfo(b);
  // Every object of the pass has a floor record.
  assert(infoA != nullptr && infoB != nullptr);
  // Without the assertion, a missing record compares as not less, so that object keeps its place
  // in the stable sort.
  if (infoA == nullptr || infoB == nullptr) return false;
  return infoA->m_fBaseY < infoB->m_fBaseY;
}

QZLVector2 formationOffset(float angle, float base, float step, float spacing, std::int32_t index) {
  // The distance out grows by step/5 per index from base, and the sideways offset cycles through
  // -2 to 2 times the spacing. For an idle slot 7: 7 × 32 / 5 + 32 = 76.8 out, and (7 % 5 − 2) ×
  // 30 = 0 across.
  const float r = static_cast<float>(index) * step / 5.0f + base;
  const float t = static_cast<float>(index % 5 - 2) * spacing;
  const QZLVector2 out = unitOf(angle);
  const QZLVector2 across = unitOf(angle + 90.0f);
  return QZLVector2{r * out.x + t * across.x, r * out.y + t * across.y};
}

QZLVector2 idleFormationPoint(std::int32_t direction, std::int32_t index, float x, float y) {
  // Each direction step is 45 degrees, offset by 270.
  const QZLVector2 offset = formationOffset(static_cast<float>(direction * 45 + 270), 32.0f, 32.0f, 30.0f, index);
  return QZLVector2{x + offset.x, y + offset.y};
}

QZLVector2 attackFormationPoint(std::int32_t index, float px, float py, float tx, float ty) {
  // The angle from the player to the target is in degrees.
  const float angle = static_cast<float>(std::atan2(ty - py, tx - px) * 180.0f / kPiF);
  const QZLVector2 offset = formationOffset(angle, 32.0f, 10.0f, 10.0f, index);
  return QZLVector2{px + offset.x, py + offset.y};
}

void homingStep(QZLShootingObject& object, QZL3DInfo& info, QZLHomingParam param, float tx, float ty) {
  const QZLVector2 v{object.m_fVX, info.m_fBaseVY};
  const QZLVector2 p{object.m_fX, info.m_fBaseY};
  // Ground friction eats the same amount every frame: the step makes up
  // for it.
  if ((object.m_nFlags & QZLObjectFlag::NoFriction) == 0) {
    const float resist = hub().m_setting.m_fResist;
    param.accel += resist;
    param.maxSpeed += resist;
  }
  const QZLVector2 target{tx, ty};
  const float distance = vectorLength(subtractVector(target, p));
  QZLVector2 next{0.0f, 0.0f};
  // Within maxSpeed + 10 of the target the velocity is zeroed: a top speed of 4 stops the object
  // at a distance of 14 or less.
  if (param.maxSpeed + 10.0f < distance) next = steerToward(p, target, v, param);
  object.m_fVX = next.x;
  info.m_fBaseVY = next.y;
}

void scatterObject(QZLShootingObject& object, QZL3DInfo& info, float factor) {
  // The random direction is a unit vector, so the ground speed is 1.
  const float angle = static_cast<float>(nextRandom() % 360);
  const QZLVector2 unit = unitOf(angle);
  object.m_fVX = unit.x;
  info.m_fBaseVY = unit.y;
  // Drawn and thrown away: the numbers after it must stay where they were.
  (void)randomBetween(5.0f, 10.0f);
  // The jump is a random 5 to 10, times the factor.
  startJump(object, randomBetween(5.0f, 10.0f) * factor);
}

bool isOutOfReach(const QZLShootingObject& a, const QZLShootingObject& b) {
  const float distance = vectorLength(QZLVector2{a.m_fX - b.m_fX, a.m_fY - b.m_fY});
  // Widths 20 and 40 give a reach of (10 + 20) × 1.5 = 45; centres farther apart than 45 are out
  // of reach.
  const float reach = (a.m_rcHit.w * 0.5f + b.m_rcHit.w * 0.5f) * 1.5f;
  return reach < distance;
}

std::int32_t angleToDirection(float angle) {
  // The angle is turned by 90 degrees and rounded to the nearest quarter, then doubled: 180
  // becomes 90, then (90 + 45) / 90 truncates to 1, then 2. The % 4 folds a quarter of 4 back to
  // 0.
  const float turned = normalizeAngle(angle - 90.0f);
  const auto quarter = static_cast<std::int32_t>((turned + 45.0f) / 90.0f);
  return (quarter % 4) * 2;
}

QZLVector2 getNeighbourOffset5(std::int32_t index) { return neighbourOffset(kNeighbours5, index); }

QZLVector2 getNeighbourOffset13(std::int32_t index) { return neighbourOffset(kNeighbours13, index); }

bool isCellOccupied(float x, float y) {
  const GStaticData& sd = hub();
  const float tile = static_cast<float>(sd.m_setting.m_nTileSize);
  // The cast truncates toward zero, so x = -10 with tiles of 32 gives column 0.
  const auto column = static_cast<std::int32_t>(x / tile);
  const auto row = static_cast<std::int32_t>(y / tile);
  const std::int32_t chip = sd.m_blockManager.getTerrainTable().getCell(column, row);
  // A negative cell or an unknown block counts as occupied; otherwise only an empty block is free.
  if (chip < 0) return true;
  const QZLBlock* block = sd.m_blockManager.findBlock(chip);
  if (block == nullptr) return true;
  return block->m_nBlockType != QZLBlockType::EMPTY;
}

void tickCounterUnlessFrozen(QZLCounter& counter) {
  if (hub().m_game.isFrozen()) return;
  counter.update(1);
  // The counter restarts as soon as it finishes, and a frozen game holds it.
  if (counter.isFinished()) counter.reset();
}

bool isCulledByView(bool touchesView, bool& bPlacedUnseen) {
  // Touching the view clears the unseen flag and keeps the object. Outside the view, it is culled
  // unless the flag is still set, so an object placed outside survives until it has been seen once
  // and left again.
  if (touchesView) {
    bPlacedUnseen = false;
    return false;
  }
  return !bPlacedUnseen;
}
