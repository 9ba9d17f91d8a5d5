/*
 * Builds one volley of shots for the player or an enemy. createShots() stores the parent, weapon
 * item, direction and volley index in members that every helper below reads, so it must run first.
 * It then picks a shot count: three for the player's triple super mode, the kCounts table for an
 * enemy. Some table rows spawn children or a shot rain instead and yield zero shots. Each shot is
 * then fired alone through fireShot() or opened into a fan from kFans. setupShot() applies
 * per-type behaviour, decides which side the shot can hurt and records its parent. spawnChildren()
 * creates enemies through the hub's enemy manager as pending objects.
 */
#include "ShotFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>

#include "GDifficulty.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GShot.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// Used for both firstItem and lastItem; a row holding it matches any item.
constexpr std::int32_t kAnyItem = -1;

// What a row of the counts table makes of a volley.
enum class CountKind : std::uint8_t {
  Shots,       // perLevel x d + base shots
  Stepped,     // base shots below MASTER, perLevel shots from MASTER on
  WhileAlive,  // perLevel x d + base shots while the parent lives, none after
  WhileSeen,   // the same while its hit rectangle touches the view
  Turn,        // the parent takes state 20, then perLevel x d + base shots
  Shake,       // the screen shakes, then perLevel x d + base shots
  Spawn,       // enemies or effects instead of shots
  Rain,        // the shot rain onto the target instead of shots
};

// One row of kCounts. An item matches when firstItem <= item <= lastItem, or always when firstItem
// is kAnyItem.
struct CountRow {
  std::int16_t type;
  std::int16_t firstItem;  // kAnyItem: every item no earlier row of the type names
  std::int16_t lastItem;
  CountKind kind;
  std::int8_t perLevel;
  std::int8_t base;
};

// Shots per volley by enemy type and attack item; the first row that
// matches holds, and a type without a row fires one shot.
constexpr CountRow kCounts[] = {
    {0, 4, 4, CountKind::Shots, 0, 1},
    {0, kAnyItem, kAnyItem, CountKind::Shots, 0, 0},
    {5, kAnyItem, kAnyItem, CountKind::Shots, 2, 1},
    {7, kAnyItem, kAnyItem, CountKind::Shots, 0, 4},
    {53, kAnyItem, kAnyItem, CountKind::Shots, 0, 4},
    {98, kAnyItem, kAnyItem, CountKind::Shots, 0, 4},
    {10, kAnyItem, kAnyItem, CountKind::Turn, 0, 1},
    {73, kAnyItem, kAnyItem, CountKind::Turn, 0, 1},
    {11, 0, 0, CountKind::Shots, 2, 3},
    {11, 1, 1, CountKind::Shots, 0, 2},
    {21, kAnyItem, kAnyItem, CountKind::Shots, 0, 5},
    {25, kAnyItem, kAnyItem, CountKind::Shots, 0, 5},
    {29, kAnyItem, kAnyItem, CountKind::Shots, 0, 5},
    {31, 0, 0, CountKind::Shots, 0, 3},
    {32, 0, 0, CountKind::Spawn, 0, 0},
    {36, 0, 0, CountKind::Shots, 2, 3},
    {36, 1, 1, CountKind::Shots, 3, 0},
    {41, 1, 1, CountKind::Spawn, 0, 0},
    {41, 3, 4, CountKind::Spawn, 0, 0},
    {42, kAnyItem, kAnyItem, CountKind::Shots, 1, 3},
    {56, 0, 0, CountKind::Shots, 0, 2},
    {56, 1, 1, CountKind::Shots, 0, 0},
    {56, 2, 2, CountKind::Shots, 8, 2},
    {56, 3, 3, CountKind::Shots, 0, 0},
    {56, 4, 4, CountKind::Shots, 2, 2},
    {56, 5, 5, CountKind::Shots, 0, 0},
    {56, 6, 6, CountKind::Shots, 0, 5},
    {56, 7, 7, CountKind::Shots, 0, 0},
    {56, 8, 8, CountKind::Shots, 8, 2},
    {56, 9, 17, CountKind::Shots, 0, 0},
    {56, 18, 18, CountKind::Shots, 0, 1},
    {57, 0, 0, CountKind::Shots, 3, 1},
    {58, kAnyItem, kAnyItem, CountKind::Spawn, 0, 0},
    {59, kAnyItem, kAnyItem, CountKind::Shots, 1, 1},
    {60, 0, 0, CountKind::Shots, 4, 4},
    {60, 1, 2, CountKind::Shots, 0, 0},
    {60, 3, 3, CountKind::Shots, 2, 2},
    {60, 4, 4, CountKind::Stepped, 4, 2},
    {60, 5, 5, CountKind::Shots, 2, 1},
    {60, 6, 6, CountKind::Shots, 6, 8},
    {60, 7, 7, CountKind::Spawn, 0, 0},
    {61, 0, 2, CountKind::Shots, 0, 3},
    {61, 3, 3, CountKind::Shots, 0, 0},
    {62, kAnyItem, kAnyItem, CountKind::Spawn, 0, 0},
    {68, kAnyItem, kAnyItem, CountKind::Shots, 0, 0},
    {78, kAnyItem, kAnyItem, CountKind::Shots, 0, 0},
    {69, kAnyItem, kAnyItem, CountKind::Spawn, 0, 0},
    {70, kAnyItem, kAnyItem, CountKind::Spawn, 0, 0},
    {77, 2, 2, CountKind::Shake, 0, 12},
    {77, 5, 5, CountKind::Shots, 3, 10},
    {77, kAnyItem, kAnyItem, CountKind::Shots, 0, 0},
    {79, 0, 0, CountKind::Spawn, 0, 0},
    {79, 3, 3, CountKind::Spawn, 0, 0},
    {79, kAnyItem, kAnyItem, CountKind::Shots, 0, 0},
    {81, 3, 5, CountKind::Shots, 2, 1},
    {81, 6, 6, CountKind::Shots, 0, 1},
    {81, 7, 7, CountKind::Rain, 0, 0},
    {81, 8, 8, CountKind::Spawn, 0, 0},
    {84, kAnyItem, kAnyItem, CountKind::Shots, 0, 1},
    {85, kAnyItem, kAnyItem, CountKind::Shots, 0, 1},
    {87, kAnyItem, kAnyItem, CountKind::Shots, 0, 1},
    {107, kAnyItem, kAnyItem, CountKind::Shots, 0, 1},
    {86, kAnyItem, kAnyItem, CountKind::WhileAlive, 0, 1},
    {94, kAnyItem, kAnyItem, CountKind::WhileAlive, 0, 1},
    {95, kAnyItem, kAnyItem, CountKind::WhileAlive, 0, 1},
    {96, kAnyItem, kAnyItem, CountKind::WhileAlive, 0, 1},
    {89, kAnyItem, kAnyItem, CountKind::Shots, 4, 4},
    {90, kAnyItem, kAnyItem, CountKind::Shots, 2, 1},
    {91, kAnyItem, kAnyItem, CountKind::Shots, 2, 1},
    {93, kAnyItem, kAnyItem, CountKind::WhileAlive, 0, 13},
    {97, kAnyItem, kAnyItem, CountKind::Spawn, 0, 0},
    {100, kAnyItem, kAnyItem, CountKind::Shots, 0, 2},
    {104, 1, 1, CountKind::Shots, 1, 3},
    {105, 1, 1, CountKind::Shots, 0, 0},
    {106, 1, 2, CountKind::Spawn, 0, 0},
    {108, 0, 0, CountKind::Shots, 2, 1},
    {108, 1, 1, CountKind::Shots, 4, 8},
    {108, 2, 2, CountKind::Shots, 5, 5},
    {110, 1, 2, CountKind::Spawn, 0, 0},
    {110, 3, 3, CountKind::Shots, 4, 4},
    {110, 4, 6, CountKind::Spawn, 0, 0},
    {110, 7, 7, CountKind::Shots, 4, 4},
    {111, kAnyItem, kAnyItem, CountKind::WhileSeen, 0, 1},
    {113, 0, 0, CountKind::Spawn, 0, 0},
    {113, 1, 1, CountKind::Shots, 4, 4},
    {114, kAnyItem, kAnyItem, CountKind::Shots, 0, 3},
};

const CountRow* findCountRow(std::int32_t type, std::int32_t item) {
  // The first match wins, so row order matters. Type 0 item 4 hits the first row and fires 1 shot;
  // any other item of type 0 reaches the second row and fires 0. A kAnyItem row placed above a
  // specific row of the same type would hide that row.
  for (const CountRow& row : kCounts) {
    if (row.type != type) continue;
    if (row.firstItem == kAnyItem || (row.firstItem <= item && item <= row.lastItem)) return &row;
  }
  return nullptr;
}

// The parents whose every shot opens into a fan: the volley number picks
// the number of shots of the fan, and the spread grows with it.
struct FanRow {
  // One row of kFans. counts is indexed by volley index 0..2 and gives the number of shots in each
  // fan; spread is the widest fan's width in degrees.
  std::int16_t type;
  std::int16_t item;  // kAnyItem: every item
  std::int32_t counts[3];
  float spread;
};

// For type 98, volley 1 fans out 4 shots over the full 30 degrees, and volley 0 fires a single
// shot.
constexpr FanRow kFans[] = {
    {98, kAnyItem, {1, 4, 3}, 30.0f},
    {107, 0, {2, 5, 4}, 45.0f},
    {111, 3, {2, 5, 4}, 45.0f},
};

const FanRow* findFanRow(std::int32_t type, std::int32_t item) {
  for (const FanRow& row : kFans) {
    if (row.type == type && (row.item == kAnyItem || row.item == item)) return &row;
  }
  return nullptr;
}

// The generators that the enemy of type 41 sets down, one per volley at the
// columns of its item; all stand on row 4.
struct GeneratorRow {
  // child is the enemy type the generator makes. columns are chosen by volley index, and only the
  // first columnCount are used. start, interval and spawns become the limits of the generator's
  // three counters.
  std::int16_t item;
  std::int16_t child;
  std::int8_t columnCount;
  std::int8_t columns[4];
  std::int8_t start;
  std::int8_t interval;
  std::int8_t spawns;
};

// For item 3, volleys 0 and 1 set generators at columns 6 and 13; volley 2 sets none, because
// columnCount is 2.
constexpr GeneratorRow kGenerators[] = {
    {1, 38, 4, {3, 6, 13, 16}, 10, 10, 5},
    {3, 42, 2, {6, 13, 0, 0}, 10, 10, 1},
    {4, 39, 2, {3, 16, 0, 0}, 10, 10, 5},
};
constexpr std::int32_t kGeneratorType = 43;
constexpr std::int32_t kGeneratorRow = 4;

// The columns on row 4 where the enemy of type 81 calls its helpers in.
constexpr std::int32_t kHelperColumns[] = {2, 4, 6, 13, 15, 17};

// A bomb of the gatekeeper ship is left out when the roll is at most this.
constexpr std::int32_t kBombSkipRoll[kDifficultyCount] = {90, 80, 70, 60, 50, 40};

constexpr std::int32_t kSpawnEffect = 9;
constexpr std::int32_t kMortarMarkEffect = 2;

// Clamped so that tables indexed by difficulty, such as kBombSkipRoll, stay in range whatever the
// game holds.
std::int32_t difficulty() { return std::clamp<std::int32_t>(hub().m_game.m_nDifficulty, 0, kDifficultyCount - 1); }

// The unit vector of a whole degree of the tables, times the speed.
QZLVector2 angled(float degrees, float speed) {
  QZLVector2 unit;
  unitVector(degrees, unit);
  return QZLVector2{unit.x * speed, unit.y * speed};
}

// The second component goes to the floor-plane speed m_info.m_fBaseVY. m_fVY, which case 32 uses
// for an upward launch, is left untouched.
void setFloorVelocity(GEnemy& enemy, const QZLVector2& v) {
  enemy.m_fVX = v.x;
  enemy.m_info.m_fBaseVY = v.y;
}

// What an enemy aims at; enemies aim at the player until told otherwise,
// so an enemy without a target aims at the player.
const QZLShootingObject& targetOf(const GEnemy& enemy) {
  if (enemy.m_lpTarget != nullptr) return *enemy.m_lpTarget;
  return hub().m_objectManager.m_player;
}

// Enemy allies and the player's options: their shots belong to the
// player's side.
bool isAllyShooter(std::int32_t type) { return type == 40 || type == 44 || type == 55; }

}  // namespace

// The object type is checked before the dynamic_cast. The result is null when there is no parent
// or the parent is of another kind.
GEnemy* ShotFactory::getEnemyParent() const {
  if (m_lpParent == nullptr || m_lpParent->getObjectType() != QZLObjectType::ENEMY) return nullptr;
  return dynamic_cast<GEnemy*>(m_lpParent);
}

GPlayer* ShotFactory::getPlayerParent() const {
  if (m_lpParent == nullptr || m_lpParent->getObjectType() != QZLObjectType::PLAYER) return nullptr;
  return dynamic_cast<GPlayer*>(m_lpParent);
}

int ShotFactory::createShots(QZLShootingObject* parent, std::int32_t weaponType, std::int32_t direction,
                             std::int32_t index) {
  // The members are stored even for a null parent, so the helpers always see this call's values.
  m_lpParent = parent;
  m_nWeaponType = weaponType;
  m_nDirection = direction;
  m_nIndex = index;
  if (parent == nullptr) return 0;

  // A parent that is neither player nor enemy fires one shot.
  std::int32_t count = 1;
  GEnemy* enemy = getEnemyParent();
  if (const GPlayer* player = getPlayerParent()) {
    count = player->m_superMode.m_nValue == kSuperModeTriple ? 3 : 1;
  } else if (enemy != nullptr) {
    count = getEnemyCount(*enemy);
  }

  // The fan is looked up by enemy type and weapon item. Player shots never fan.
  const FanRow* fan = enemy != nullptr ? findFanRow(enemy->m_nType, weaponType) : nullptr;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t shotType = getShotType();
    float x = 0.0f;
    float y = 0.0f;
    getStartPosition(i, count, x, y);
    float vx = 0.0f;
    float vz = 0.0f;
    getVelocity(x, y, i, count, vx, vz);
    // Each of the count shots becomes a fan of n shots. For type 107 item 0: volley 1 gives n = 5
    // with spread 45 * 5 / 5 = 45; volley 0 gives n = 2 with spread 45 * 2 / 5 = 18.
    if (fan != nullptr) {
      // Only three volleys have a fan; any later one fires nothing.
      if (m_nIndex < 0 || m_nIndex >= 3) return 0;
      const std::int32_t n = fan->counts[m_nIndex];
      fireFan(shotType, n, getScaledSpread(fan->spread, m_nIndex, fan->counts), x, y, vx, vz);
      continue;
    }
    // The roll nextRandom() % 100 is compared with the difficulty's entry. At difficulty 0 a roll
    // up to 90 drops the shot; at difficulty 5 only a roll up to 40 does. Dropped shots still
    // count in the return value.
    if (enemy != nullptr && enemy->m_nType == 77 && shotType == 53 &&
        nextRandom() % 100 <= kBombSkipRoll[difficulty()]) {
      continue;
    }
    // Single shots use the direction given to createShots, while fans use the parent's facing.
    fireShot(shotType, m_nDirection, x, y, vx, vz);
  }
  // The count of volley slots is returned, not the number of shots created. Fans, skipped bombs
  // and Spawn or Rain rows make the two differ.
  return count;
}

std::int32_t ShotFactory::getEnemyCount(GEnemy& enemy) {
  const CountRow* row = findCountRow(enemy.m_nType, m_nWeaponType);
  // Without a row, the enemy fires one shot. For a Shots row of type 5 at difficulty 2: 2 * 2 + 1
  // = 5 shots.
  if (row == nullptr) return 1;
  const std::int32_t d = difficulty();
  const std::int32_t shots = row->perLevel * d + row->base;
  GStaticData& sd = hub();
  switch (row->kind) {
    case CountKind::Shots:
      return shots;
    case CountKind::Stepped:
      // For type 60 item 4: 2 shots below MASTER, 4 from MASTER on.
      return d < kDifficultyMaster ? row->base : row->perLevel;
    case CountKind::WhileAlive:
      return enemy.m_bAlive ? shots : 0;
    case CountKind::WhileSeen:
      return rectsOverlap(enemy.getHitRect(), sd.getViewRect()) ? shots : 0;
    case CountKind::Turn:
      // The state is set before any shot is made, so the shots leave an enemy already in state 20.
      enemy.setState(20);
      return shots;
    case CountKind::Shake:
      sd.m_screenShake.start();
      return shots;
    case CountKind::Spawn:
      // Children are created here, and the zero return means the caller's loop fires nothing.
      spawnChildren(enemy);
      return 0;
    case CountKind::Rain: {
      const QZLShootingObject& target = targetOf(enemy);
      // The rain is placed by the target's y, taken as a float and again truncated to an integer.
      sd.m_objectManager.m_shotManager.fireShotRain(target.m_fY, 42, enemy.m_nID, truncateToInt32(target.m_fY));
      return 0;
    }
  }
  // Reached only for a kind value outside the enum.
  return 1;
}

GEnemy* ShotFactory::spawnEnemy(std::int32_t type, float x, float y) {
  GEnemyManager& enemies = hub().m_objectManager.m_enemyManager;
  // Ownership of the new enemy passes to the enemy manager's pending list; the returned pointer is
  // the one addPending gives back.
  return enemies.addPending(std::unique_ptr<GEnemy>(enemies.create(type, false, x, y)));
}

void ShotFactory::spawnChildren(GEnemy& enemy) {
  GStaticData& sd = hub();
  GEffectManager& effects = sd.m_objectManager.m_effectManager;
  const std::int32_t tile = sd.m_setting.m_nTileSize;
  // Item and volley come from the members stored by createShots. The parent's position is read
  // once, and every child starts from it.
  const std::int32_t item = m_nWeaponType;
  const std::int32_t volley = m_nIndex;
  const std::int32_t d = difficulty();
  const float x = enemy.m_fX;
  const float y = enemy.m_fY;
  // A thrown child flies at the target, wherever it stands.
  const auto throwChild = [&](std::int32_t type) {
    GEnemy* child = spawnEnemy(type, x, y);
    const QZLShootingObject& target = targetOf(enemy);
    // The velocity aims at where the target stands at the moment of the throw.
    setScatterVelocity(*child, target.m_fX, target.m_fY);
  };
  // Children that burst out of the parent in all directions.
  const auto scatterChildren = [&](std::int32_t type, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
      GEnemy* child = spawnEnemy(type, x, y);
      // scatterObject is given the child's own info.
      scatterObject(*child, child->m_info, 1.0f);
    }
  };
  // A child that appears in a flash.
  const auto flashChild = [&](std::int32_t type, const QZLVector2& at) {
    GEnemy* child = spawnEnemy(type, at.x, at.y);
    effects.create(kSpawnEffect, true, at.x, at.y);
    return child;
  };

  switch (enemy.m_nType) {
    case 32: {
      // Only a parent that carries generator info spawns anything; the child type comes from that
      // info.
      if (enemy.m_lpGenerator == nullptr) break;
      GEnemy* child = spawnEnemy(enemy.m_lpGenerator->m_nChildType, x, y);
      const auto angle = static_cast<float>(randomInt(360, 0));
      const float length = randomBetween(2.0f, 5.0f);
      const float up = randomBetween(5.0f, 6.0f);
      setFloorVelocity(*child, angled(angle, length));
      // The child is raised and given an upward speed, and its ground trigger is cleared so it
      // starts in the air.
      child->m_fVY = -up;
      child->m_fY -= up;
      child->m_trigger.set(QZLTriggerIndex::Ground, false);
      break;
    }
    case 41:
      for (const GeneratorRow& row : kGenerators) {
        if (row.item != item) continue;
        // The volleys beyond the row's columns set nothing down.
        if (volley < 0 || volley >= row.columnCount) break;
        // Columns run on row 4. For item 1, volley 2 stands at column 13.
        const QZLVector2 at = tileCenter(row.columns[volley], kGeneratorRow, tile);
        GEnemy* generator = spawnEnemy(kGeneratorType, at.x, at.y);
        // If the new generator has no generator info yet, it is given one before the row's values
        // are written.
        if (generator->m_lpGenerator == nullptr) generator->m_lpGenerator = std::make_unique<GGeneratorInfo>();
        GGeneratorInfo& info = *generator->m_lpGenerator;
        info.m_nChildType = row.child;
        info.m_nDirection = 0;
        info.m_cntStart.setLimit(row.start);
        info.m_cntInterval.setLimit(row.interval);
        info.m_cntSpawns.setLimit(row.spawns);
        break;
      }
      break;
    case 58:
      throwChild(randomInt(2, 0) == 0 ? 49 : 50);
      break;
    case 60: {
      const double factor = static_cast<double>(difficultyTable(d).fEnemyWaitDivisor);
      // The child count is the difficulty table's divisor times 1.5, truncated; a divisor of 2.0
      // would give 3 children.
      scatterChildren(67, truncateToInt32(factor * 1.5));
      break;
    }
    case 62: {
      // Four children at right angles: 45, 135, 225 and 315 degrees for item 1, and 0, 90, 180 and
      // 270 otherwise. Each gets ±5 degrees of jitter and a speed of 3..6 plus the difficulty.
      const float base = item == 1 ? 45.0f : 0.0f;
      for (std::int32_t k = 0; k < 4; ++k) {
        GEnemy* child = spawnEnemy(63, x, y);
        const float jitter = randomBetween(-5.0f, 5.0f);
        const float speed = randomBetween(3.0f, 6.0f) + static_cast<float>(d);
        setFloorVelocity(*child, angled(base + 90.0f * static_cast<float>(k) + jitter, speed));
      }
      break;
    }
    case 69:
      throwChild(71);
      break;
    case 70:
      throwChild(52);
      break;
    case 79:
      if (item == 0) {
        // 4d + 2 children, so 14 at difficulty 3. Each is placed on a tile at row 2 plus a random
        // value mod 10, and column 2 plus a random value mod 16.
        for (std::int32_t k = 0; k < 4 * d + 2; ++k) {
          const std::int32_t row = 2 + nextRandom() % 10;
          const std::int32_t column = 2 + nextRandom() % 16;
          const QZLVector2 at = tileCenter(column, row, tile);
          spawnEnemy(88, at.x, at.y);
        }
      } else if (item == 3) {
        spawnEnemy(98, 320.0f, 200.0f);
      }
      break;
    case 81: {
      constexpr auto kColumns = static_cast<std::int32_t>(std::size(kHelperColumns));
      // The volleys beyond the table call nobody.
      if (volley < 0 || volley >= kColumns) break;
      flashChild(83, tileCenter(kHelperColumns[volley], 4, tile));
      break;
    }
    case 97: {
      // A dead parent makes no child. A live one sends it off at a random angle at the setting's
      // resist plus 5, then starts its jump.
      if (!enemy.m_bAlive) break;
      GEnemy* child = spawnEnemy(89, x, y);
      const float angle = randomBetween(0.0f, 360.0f);
      setFloorVelocity(*child, angled(angle, sd.m_setting.m_fResist + 5.0f));
      startJump(*child, 5.0f);
      break;
    }
    case 106:
      if (item == 1) {
        GEnemy* child = spawnEnemy(1, x, y);
        child->m_nVariant = randomInt(3, 0);
        const float angle = randomInt(2, 0) == 0 ? 45.0f : 135.0f;
        setFloorVelocity(*child, angled(angle, 8.0f));
      } else {
        constexpr std::int32_t kChildren[] = {38, 39, 64};
        // Weights 5 * (16 - d), 20 and 5. At difficulty 0 that is 80:20:5 out of 105; at
        // difficulty 5 it is 55:20:5, so type 38 grows rarer as difficulty rises.
        std::int32_t weights[] = {5 * (16 - d), 20, 5};
        spawnEnemy(kChildren[randomWeightedIndex(3, weights)], x, y);
      }
      // The spawn effect plays at the parent for both branches.
      effects.create(kSpawnEffect, true, x, y);
      break;
    case 110:
      switch (item) {
        case 1: {
          std::int32_t limit = 0;
          if (enemy.m_lpAttackInfo != nullptr) {
            if (QZLAttackItem* attack = enemy.m_lpAttackInfo->getItem(1)) limit = attack->getCounter(1)->getLimit();
          }
          // The volleys of attack item 1 are spread over 45 degrees around 90. With a limit of 3,
          // volley 0 sits at 67.5 and volley 2 at 112.5. The child appears 50 pixels out along
          // that angle and takes it as its own.
          const float angle = limit <= 1 ? 90.0f : getFanAngle(90.0f, 45.0f, volley, limit);
          const QZLVector2 offset = angled(angle, 50.0f);
          GEnemy* child = flashChild(115, QZLVector2{x + offset.x, y + offset.y});
          child->setAngle(angle);
          break;
        }
        case 2:
          flashChild(112, tileCenter(8, 5, tile));
          break;
        case 6:
          flashChild(114, tileCenter(10, 5, tile));
          break;
        case 4: {
          const QZLRect& view = sd.getViewRect();
          // A target in the left half of the view brings type 113 in at column 16, on the far
          // side, and otherwise at column 3. Its y is then set to -100 after creation.
          const bool targetLeft = targetOf(enemy).m_fX < view.x + view.w / 2.0f;
          const QZLVector2 at = targetLeft ? tileCenter(16, 9, tile) : tileCenter(3, 9, tile);
          spawnEnemy(113, at.x, at.y)->m_fY = -100.0f;
          break;
        }
        case 5:
          flashChild(116, QZLVector2{x - 100.0f, y});
          flashChild(116, QZLVector2{x + 100.0f, y});
          break;
        default:
          break;
      }
      break;
    case 113:
      scatterChildren(67, d + 2);
      break;
    default:
      break;
  }
}

void ShotFactory::fireFan(std::int32_t shotType, std::int32_t n, float spread, float x, float y, float vx,
                          float vz) {
  if (m_lpParent == nullptr) return;
  const QZLVector2 velocity{vx, vz};
  // The fan is centred on the direction of the given velocity, and every shot in it keeps that
  // velocity's speed. n <= 0 fires nothing.
  const float centre = angleOf(velocity);
  const float speed = std::sqrt(vx * vx + vz * vz);
  for (std::int32_t j = 0; j < n; ++j) {
    const float angle = n == 1 ? centre : getFanAngle(centre, spread, j, n);
    const QZLVector2 v = angled(angle, speed);
    fireShot(shotType, m_lpParent->m_nFacing, x, y, v.x, v.y);
  }
}

void ShotFactory::fireShot(std::int32_t shotType, std::int32_t direction, float x, float y, float vx, float vz) {
  // A null result from the shot manager means no shot is made. Height speed starts at 0 and the
  // floor speed goes to m_fBaseVY. setupShot runs last because case 36 rescales these speeds and
  // case 55 reads them.
  GShot* shot = hub().m_objectManager.m_shotManager.create(0, shotType, m_lpParent->m_nID, direction, x, y);
  if (shot == nullptr) return;
  shot->m_fVX = vx;
  shot->m_fVY = 0.0f;
  shot->m_info.m_fBaseVY = vz;
  setupShot(*shot);
}

void ShotFactory::setupShot(GShot& shot) {
  if (m_lpParent == nullptr) return;
  GStaticData& sd = hub();
  if (m_lpParent->getObjectType() == QZLObjectType::ENEMY) {
    // Behaviour set by enemy type and item comes first. Then the side flags, then changes by shot
    // type for shots not fired by allies.
    const std::int32_t type = m_lpParent->m_nType;
    const std::int32_t item = m_nWeaponType;
    switch (type) {
      case 11:
        if (item == 0 || item == 2) shot.m_bAccelerating = true;
        if (item == 1) shot.m_bHoming = true;
        break;
      case 7:
        if (item == 2) shot.m_bHoming = true;
        break;
      case 73:
        shot.m_bHoming = true;
        break;
      case 60:
        if (item == 3 || item == 4 || item == 6) shot.m_bAccelerating = true;
        if (item == 4) shot.m_bHoming = true;
        break;
      case 36:
        if (item == 2) {
          // A lobbed shot: the farther the player, the faster it flies, so
          // that it comes down about where the player stands.
          const GPlayer& player = sd.m_objectManager.m_player;
          // Lob speed is |distance × gravity / 20|, so a player 200 away with gravity 0.5 gives 5.
          // The direction is kept, the shot starts rising at 10, and gravity is turned on.
          const float distance =
              vectorLength(QZLVector2{player.m_fX - m_lpParent->m_fX, player.m_fY - m_lpParent->m_fY});
          const float speed = std::fabs(distance * sd.m_setting.m_fGravity / 20.0f);
          const QZLVector2 v = setVectorLength(QZLVector2{shot.m_fVX, shot.m_info.m_fBaseVY}, speed);
          shot.m_fVX = v.x;
          shot.m_info.m_fBaseVY = v.y;
          shot.m_fVY = -10.0f;
          shot.m_nFlags |= QZLObjectFlag::Gravity;
        }
        break;
      case 94:
        shot.m_nFlags &= ~(QZLObjectFlag::Terrain | QZLObjectFlag::HitToNeutral);
        break;
      default:
        break;
    }
    // An ally's shot can always hit enemies. It hits the player only from MASTER on, or after
    // allies have turned hostile.
    if (isAllyShooter(type)) {
      // Allies fight on the player's side; from MASTER on, or once they
      // have turned, their shots can hurt the player as well.
      shot.m_nFlags |= QZLObjectFlag::HitToEnemy;
      if (difficulty() >= kDifficultyMaster || sd.m_game.m_bAlliesHostile) {
        shot.m_nFlags |= QZLObjectFlag::HitToPlayer;
      } else {
        shot.m_nFlags &= ~QZLObjectFlag::HitToPlayer;
      }
    } else {
      // Every other enemy shot hits only the player, and some shot types have their damage scaled.
      shot.m_nFlags |= QZLObjectFlag::HitToPlayer;
      shot.m_nFlags &= ~QZLObjectFlag::HitToEnemy;
      switch (shot.m_nType) {
        case 4:
        case 18:
        case 19:
          shot.m_fDamage *= 25.0f;
          break;
        case 21:
        case 22:
        case 25:
          shot.m_fDamage *= 0.5f;
          break;
        case 28:
        case 56: {
          // A mortar: it marks the spot where the player stands now and
          // comes down there.
          const GPlayer& player = sd.m_objectManager.m_player;
          // The shot aims at the player's position on the floor at firing time, and a mark effect
          // is placed there. A shot already above y = -100 is killed at once.
          shot.m_lpTargetPoint = std::make_unique<QZLVector2>(QZLVector2{player.m_fX, player.m_info.m_fBaseY});
          sd.m_objectManager.m_effectManager.create(kMortarMarkEffect, true, player.m_fX, player.m_info.m_fBaseY);
          shot.m_nFlags &= ~QZLObjectFlag::Terrain;
          if (shot.m_fY < -100.0f) shot.m_bAlive = false;
          break;
        }
        case 52:
          // The shot starts 100 to 150 above the floor line.
          shot.m_fY = -randomBetween(100.0f, 150.0f);
          break;
        case 55: {
          // The velocity's angle, turned back by 90 degrees, is rounded to the nearest quarter.
          // Quarters 0..3 become directions 0, 2, 4, 6: a turned angle of 100 gives quarter 1,
          // direction 2.
          const float turned = normalizeAngle(angleOf(QZLVector2{shot.m_fVX, shot.m_info.m_fBaseVY}) - 90.0f);
          const auto quarter = static_cast<std::int32_t>((turned + 45.0f) / 90.0f);
          shot.m_nDirection = 2 * (quarter % 4);
          break;
        }
        default:
          break;
      }
    }
  }
  // The parent's kind, type, ID and variant are recorded for every parent, the player included.
  shot.m_nParentObjectType = m_lpParent->getObjectType();
  shot.m_nParentType = m_lpParent->m_nType;
  shot.m_nParentID = m_lpParent->m_nID;
  shot.m_nParentVariant = m_lpParent->m_nVariant;
}

void ShotFactory::setScatterVelocity(GEnemy& enemy, float x, float y) {
  // The child leaps upward at 5..10. On the floor it flies toward the point, within ±5 degrees
  // truncated to a whole degree, at a speed of 5..10.
  enemy.m_fVY = -randomBetween(5.0f, 10.0f);
  const float toPoint = angleOf(QZLVector2{x - enemy.m_fX, y - enemy.m_fY});
  const float angle = std::trunc(toPoint + randomBetween(-5.0f, 5.0f));
  const float speed = randomBetween(5.0f, 10.0f);
  setFloorVelocity(enemy, angled(angle, speed));
}

// The spread is scaled by the ratio of this volley's fan size to the largest in the table; an
// all-zero table gives 0. For {1, 4, 3} and spread 30, volley 2 gives 30 * 3 / 4 = 22.5.
float ShotFactory::getScaledSpread(float spread, std::int32_t index, const std::int32_t (&table)[3]) {
  if (index < 0 || index >= 3) return 0.0f;
  std::int32_t largest = table[0];
  for (const std::int32_t entry : table) {
    if (entry > largest) largest = entry;
  }
  if (largest == 0) return 0.0f;
  return spread * static_cast<float>(table[index]) / static_cast<float>(largest);
}

// Shots are spaced evenly from centre - spread/2 to centre + spread/2. Centre 90, spread 30, n = 4
// gives 75, 85, 95, 105.
float getFanAngle(float centre, float spread, std::int32_t i, std::int32_t n) {
  if (n < 2) return centre;
  return centre - spread / 2.0f + spread / static_cast<float>(n - 1) * static_cast<float>(i);
}

// The step uses integer division. With n = 7 the step is 51, so the angles reach base + 306 and
// leave a 54-degree gap.
float getCircleAngle(float base, std::int32_t i, std::int32_t n) {
  if (n < 1) return base;
  return static_cast<float>((360 / n) * i) + base;
}
