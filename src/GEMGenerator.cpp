// The generators: enemies that release other enemies.
#include <memory>

#include "GEnemyManager.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLRandom.h"

namespace {

// The report of this file names it as the game always has.
constexpr const char* kGeneratorSource = "..\\..\\..\\src\\GEMGenerator";
constexpr int kChildIndexLine = 103;

// The attack flash warns of the first child this many frames ahead.
constexpr std::int32_t kWarningFrames = 50;

// Maps on which generators never run dry.
bool isEndlessMap(std::int32_t map) { return map == 80 || (map >= 107 && map <= 110); }

std::int32_t clampDirection(std::int32_t direction) { return direction >= 0 && direction <= 7 ? direction : 7; }

// A ground velocity of the given speed along the angle; the height speed
// is left to the caller.
void sendAlong(GEnemy& child, float angle, float speed) {
  QZLVector2 unit;
  unitVector(angle, unit);
  child.m_fVX = unit.x * speed;
  child.m_info.m_fBaseVY = unit.y * speed;
}

}  // namespace

void GEnemyManager::doGenerator(GEnemy& enemy) {
  if (enemy.m_lpGenerator == nullptr) return;
  GGeneratorInfo& generator = *enemy.m_lpGenerator;
  GStaticData& sd = hub();

  // 1. The flash blinks through the last frames before the first child, and
  // on for as long as the generator lives.
  if (generator.m_cntStart.m_nElapsed >= generator.m_cntStart.getLimit() - kWarningFrames &&
      enemy.m_lpAttackFlash != nullptr && enemy.m_lpAttackFlash->isFinished()) {
    enemy.m_lpAttackFlash->reset();
  }

  // 2. The first wait runs once; then one child per interval.
  generator.m_cntStart.update(1);
  if (!generator.m_cntStart.isFinished()) return;
  generator.m_cntInterval.update(1);
  if (!generator.m_cntInterval.isFinished()) return;

  // 3. The child or children.
  const auto angle = static_cast<float>((generator.m_nDirection + 2) * 45);
  const std::int32_t childType = generator.m_nChildType;
  if (childType >= 18 && childType <= 29) {
    // A rail generator lets out a train whose cars the map lists.
    const std::int32_t index = generator.m_cntSpawns.m_nElapsed;
    const auto count = static_cast<std::int32_t>(generator.m_vecChildren.size());
    const bool inside = index >= 0 && index < count;
    QZLError(inside, "%s:%s(%d):index out of bounds:%d {%d,%d}", kGeneratorSource, "GEnemyManager::doGenerator",
             kChildIndexLine, index, 0, count);
    if (inside) {
      GEnemy* child =
          create(generator.m_vecChildren[static_cast<std::size_t>(index)], false, enemy.m_fX, enemy.m_fY);
      child->m_nDirection = clampDirection(generator.m_nDirection);
      sendAlong(*child, angle, child->m_afMoveWork[2]);
      addPending(std::unique_ptr<GEnemy>(child));
    }
  } else if (childType >= 0) {
    std::int32_t type = childType;
    const std::int32_t difficulty = sd.m_game.m_nDifficulty;
    if (type == 38 && nextRandom() % 100 < difficulty) type = 64;
    if (type == 39 && nextRandom() % 100 < 2 * difficulty) type = 64;
    GEnemy* child = create(type, false, enemy.m_fX, enemy.m_fY);
    launchChild(*child, angle, enemy, generator.m_nDirection);
    if (type == 12 || type == 31) {
      if (generator.m_nDirection >= 1 && generator.m_nDirection <= 3) child->setDirection(-1);
      if (generator.m_nDirection >= 5 && generator.m_nDirection <= 7) child->setDirection(1);
    } else {
      child->m_nDirection = clampDirection(generator.m_nDirection);
    }
    addPending(std::unique_ptr<GEnemy>(child));
  } else if (enemy.m_nType == 33) {
    struct Burst {
      std::int32_t type;
      float angle;
      std::int32_t direction;
    };
    constexpr Burst kBurst[] = {{38, 90.0f, 0}, {1, 180.0f, 2}, {39, 270.0f, 4}, {3, 360.0f, 6}};
    for (const Burst& burst : kBurst) {
      GEnemy* child = create(burst.type, false, enemy.m_fX, enemy.m_fY);
      child->m_nDirection = burst.direction;
      launchChild(*child, burst.angle, enemy, burst.direction);
      addPending(std::unique_ptr<GEnemy>(child));
    }
  }

  // 4. The next interval, and the end of the generator once all are out.
  generator.m_cntInterval.reset();
  generator.m_cntSpawns.update(1);
  if (!generator.m_cntSpawns.isFinished()) return;
  if (enemy.m_nType == 54 || enemy.m_nType == 74 || isEndlessMap(sd.m_mapManager.getCurrentMapIndex())) {
    generator.m_cntSpawns.reset();
  } else {
    GEnemy::onDefeated(enemy, nullptr);
  }
}

void GEnemyManager::launchChild(GEnemy& child, float angle, GEnemy& parent, std::int32_t direction) {
  const float jitter = static_cast<float>(nextRandomReal() * 4.0 - 2.0);
  switch (child.m_nType) {
    case 1: {
      // The grunts leave one step to either side of the opening, straight.
      const std::int32_t turned = direction + (randomInt(2, 0) == 0 ? -1 : 1);
      sendAlong(child, static_cast<float>((turned + 2) * 45), 8.0f);
      child.m_fVY = 0.0f;
      if (parent.m_lpGenerator != nullptr) child.m_nVariant = parent.m_lpGenerator->m_nVariant;
      break;
    }
    case 12:
    case 15:
    case 16:
    case 31:
      sendAlong(child, angle + jitter, 4.0f);
      break;
    default:
      sendAlong(child, angle + jitter, 8.0f);
      child.m_fVY = 0.0f;
      break;
  }
}
