/*
 * Turns the objects of a map layer into game objects, and puts the player on a start point.
 * Enemies come from the enemy manager. An enemy with a generator reads its child type, variant,
 * direction, start delay, interval and spawn count from the integer parameters; one without a
 * generator takes only a direction. Neutrals are shifted half a tile by their direction and carry
 * where their exit leads. Items are made as they are, except heals in the last arena on the harder
 * difficulties. Objects of the other layer are not placed.
 */
#include "GObjectPlacer.h"

#include <algorithm>
#include <string>

#include "GStaticData.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLMapDataItemObject.h"

namespace {

// Five integer parameters configure a generator. A sixth is its spawn count. More than six take
// the child list from string parameter 6 instead.
constexpr std::size_t kGeneratorParams = 5;
constexpr std::size_t kCountParams = 6;
constexpr std::size_t kTrainParam = 6;
constexpr std::int32_t kMaxDirection = 7;
constexpr std::int32_t kNeutralDirections[] = {0, 2, 4, 6};
constexpr std::int32_t kBossArenaMap = 106;

// The child type offset of a letter of a generator's train.
std::int32_t trainLetterOffset(char letter) {
  // An unknown letter is reported and gives offset 0, the base child type. For example, train
  // "FTG" with p[0] = 10 gives children 10, 11 and 12, and a spawn count of 3.
  switch (letter) {
    case 'F':
      return 0;
    case 'T':
      return 1;
    case 'G':
      return 2;
    case 'L':
      return 3;
    default:
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GObjectPlacer::placeEnemy",
               __LINE__, static_cast<int>(letter), "strTrains.at(i)");
      return 0;
  }
}

}  // namespace

void GObjectPlacer::placePlayer() {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  player.m_info.m_fBaseVY = 0.0f;
  if (m_vecStartPoints.empty()) {
    // Nowhere to stand: the player stays where the last map left it.
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GObjectPlacer::placePlayer", __LINE__, "startPoints");
    return;
  }
  std::int32_t index = sd.m_nPendingStartIndex;
  // An exit index outside the recorded points falls back to the first start point.
  if (index < 0 || static_cast<std::size_t>(index) >= m_vecStartPoints.size()) index = 0;
  const QZLVector2& point = m_vecStartPoints[static_cast<std::size_t>(index)];
  placeOnGround(player, player.m_info, point.x, point.y);
}

void GObjectPlacer::placeEnemy(const QZLMapDataItemObject& prototype, float x, float y, std::int32_t firstParam) {
  (void)firstParam;
  GStaticData& sd = hub();
  const std::int32_t type = prototype.m_nType;
  GEnemy* enemy = sd.m_objectManager.m_enemyManager.create(type, true, x, y);
  const std::vector<std::int32_t>& p = m_vecIntParams;
  const GDifficultyTable& table = sd.m_game.getDifficultyTable();
  if (p.size() >= kGeneratorParams && enemy->m_lpGenerator != nullptr) {
    GGeneratorInfo& generator = *enemy->m_lpGenerator;
    generator.m_nChildType = p[0];
    generator.m_nVariant = p[1];
    generator.m_nDirection = p[2];
    generator.m_cntStart.setLimit(std::max(p[3], 0));
    // The interval is divided by the difficulty's divisor and truncated. For example, 60 with
    // divisor 1.5 gives 40 frames, and a negative result is clamped to 0.
    generator.m_cntInterval.setLimit(
        std::max(truncateToInt32(static_cast<double>(p[4]) / static_cast<double>(table.fEnemyWaitDivisor)), 0));
    if (p.size() == kCountParams) {
      generator.m_cntSpawns.setLimit(std::max(scaleEnemyCount(p[5], sd.m_game.m_nDifficulty), 0));
    } else if (p.size() > kCountParams) {
      // A missing string parameter gives an empty train, so the generator makes no spawns.
      const std::string train = kTrainParam < m_vecStringParams.size() ? m_vecStringParams[kTrainParam] : "";
      for (const char letter : train) generator.m_vecChildren.push_back(p[0] + trainLetterOffset(letter));
      generator.m_cntSpawns.setLimit(static_cast<std::int32_t>(train.size()));
    }
    // With exactly five parameters the count stays as the type set it up.
  } else if (!p.empty() && p[0] >= 0) {
    // Direction codes above 7 are clamped to 7. A negative first parameter keeps the direction the
    // type set up.
    enemy->m_nDirection = std::min(p[0], kMaxDirection);
  }
  switch (type) {
    case 4:
    case 33:
      // Only placed ones drop in from above; those made in play start
      // where they are made.
      enemy->m_fY -= static_cast<float>(sd.m_setting.m_nWindowHeight);
      break;
    case 53:
      // A first parameter of 1 or more reverses this type's turning direction.
      if (!p.empty() && p[0] >= 1) enemy->m_fAngleSpeed = -enemy->m_fAngleSpeed;
      break;
    case 80:
      // Only mode -1 is switched to 1; any other mode the dark effect already has stays.
      if (sd.m_objectManager.m_effectManager.m_dark.m_nMode == -1)
        sd.m_objectManager.m_effectManager.m_dark.m_nMode = 1;
      break;
    default:
      break;
  }
}

void GObjectPlacer::placeNeutral(const QZLMapDataItemObject& prototype, float x, float y, std::int32_t param1,
                                 std::int32_t param0, const std::vector<std::int32_t>& params) {
  GStaticData& sd = hub();
  const std::int32_t type = prototype.m_nType;
  // The half tile uses integer division, so a tile size of 32 gives 16.
  const float half = static_cast<float>(sd.m_setting.m_nTileSize / 2);
  float dx = 0.0f;
  float dy = 0.0f;
  std::int32_t direction = 0;
  std::int32_t startIndex = -1;
  // A direction index outside the four keeps direction 0 and no offset.
  if (params.size() >= 3 && params[2] >= 0 && params[2] <= 3) {
    direction = kNeutralDirections[params[2]];
    // For example, type 2 with params[2] = 2 has direction 4, so it is placed 16 pixels right and
    // 16 down on 32-pixel tiles.
    if (type == 2 || type == 4 || type == 28) {
      if (direction == 4) {
        dx = half;
        dy = half;
      } else if (direction == 0) {
        dx = half;
        dy = -half;
      }
    } else if (type == 3 || type == 5) {
      if (direction == 6) {
        dx = -half;
        dy = -half;
      } else if (direction == 2) {
        dx = half;
        dy = -half;
      }
    }
  }
  // Without a fourth parameter the start index stays -1.
  if (params.size() >= 4) startIndex = params[3];
  GNeutral* neutral = sd.m_objectManager.m_neutralManager.create(type, x + dx, y + dy);
  neutral->m_nNextScene = param1;
  neutral->m_nNextMap = param0;
  neutral->m_nDirection = direction;
  neutral->m_nStartIndex = startIndex;
  // Without a fifth parameter the neutral keeps the clear mode its type gave it.
  if (params.size() >= 5) neutral->m_nClearMode = params[4];
}

// Objects of this kind are read from the map but nothing is created.
void GObjectPlacer::placeOther(const QZLMapDataItemObject& prototype, float x, float y) {
  (void)prototype;
  (void)x;
  (void)y;
}

void GObjectPlacer::placeItem(const QZLMapDataItemObject& prototype, float x, float y) {
  GStaticData& sd = hub();
  const std::int32_t type = prototype.m_nType;
  // The last arena gives no heals above MARINE.
  if (sd.m_mapManager.getCurrentMapIndex() == kBossArenaMap && (type == 0 || type == 9) &&
      sd.m_game.m_nDifficulty > kDifficultyMarine) {
    return;
  }
  sd.m_objectManager.m_itemManager.create(type, x, y);
}
