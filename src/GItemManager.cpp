#include "GItemManager.h"

#include "GDifficulty.h"
#include "GEffect.h"
#include "GStaticData.h"
#include "qzllib/QZLBlock.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

constexpr int kScorePopUpEffect = 4;
// How far in front of its floor line an item may lie from the player's.
constexpr float kPickUpFootMargin = 5.0f;
constexpr float kPullSpeed = 5.0f;

}  // namespace

GItemManager::~GItemManager() { clear(); }

GItem* GItemManager::create(std::int32_t type, float x, float y) {
  auto item = std::make_unique<GItem>(type);
  placeOnGround(*item, item->m_info, x, y);
  return add(std::move(item));
}

void GItemManager::update(bool move, bool think) {
  GStaticData& sd = hub();
  const QZLRect view = sd.getViewRect();
  const std::int32_t map = sd.m_mapManager.getCurrentMapIndex();
  // Boss arenas keep their items wherever they lie.
  const bool culling = !(map >= 10 && map <= 106 && isBossMap(map));
  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GItem& item = **it;
    if (culling && isCulledByView(rectsOverlap(item.getHitRect(), view), item.m_bPlacedUnseen)) item.m_bAlive = false;
    if (item.m_bAlive && move) {
      // Items never meet the terrain: a wall only pulls them (below).
      moveWithGround(item.m_info, item, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
      if (think) pullToPlayer(item);
      checkPickUp(item);
    }
    if (!item.m_bAlive) {
      it = m_lstObjects.erase(it);
      continue;
    }
    ++it;
  }
}

std::int64_t GItemManager::getScore(std::int32_t type) {
  const GStaticData& sd = hub();
  const GPlayer& player = sd.m_objectManager.m_player;
  // A heal taken at full health pays double instead.
  const bool fullHealth = player.m_fHP > player.m_fMaxHP - 1.0f;
  std::int64_t base = 0;
  switch (type) {
    case GItemType::HEAL:
      base = fullHealth ? 400 : 200;
      break;
    case GItemType::GAUGE1:
    case GItemType::GAUGE2:
      base = 500;
      break;
    case GItemType::POWER:
    case GItemType::SPEED:
    case GItemType::TRIPLE:
    case GItemType::BIT:
    case GItemType::ROCKET:
    case GItemType::AIRSTRIKE:
    case GItemType::SENTRY:
      base = 1000;
      break;
    case GItemType::FULL_HEAL:
      base = fullHealth ? 2000 : 1000;
      break;
    case GItemType::BONUS:
      base = 10000;
      break;
    default:
      if (type >= GItemType::SCORE && type <= GItemType::kLastScore) {
        base = 100;
        break;
      }
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GItemManager::getScore",
               __LINE__, type, "nItemType");
      return 0;
  }
  return scaleScore(base, sd.m_game.m_nDifficulty);
}

bool GItemManager::checkPickUp(GItem& item) {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  // A dead player lying on an item must not collect it.
  if (!player.m_bAlive || isDeadState(player.m_nState)) return false;
  if (!rectsOverlap(player.getHitRect(), item.getHitRect())) return false;
  const QZLRect standing = getStandingHitRect(item, item.m_info);
  const QZLRect footprint = getFootprintRect(player, player.m_info, kPickUpFootMargin);
  if (!rectsOverlap(standing, footprint)) return false;
  player.pickUpItem(item.m_nType);
  // Priced after the pick-up took effect: a heal that fills the player up
  // shows the full-health price, although the score got the other one.
  GEffect* popUp = sd.m_objectManager.m_effectManager.create(kScorePopUpEffect, true, item.m_fX, item.m_fY);
  popUp->m_nNumber = static_cast<std::int32_t>(getScore(item.m_nType));
  item.m_bAlive = false;
  return true;
}

void GItemManager::pullToPlayer(GItem& item) {
  GStaticData& sd = hub();
  const float tile = static_cast<float>(sd.m_setting.m_nTileSize);
  const auto column = static_cast<std::int32_t>(item.m_fX / tile);
  const auto row = static_cast<std::int32_t>(item.m_info.m_fBaseY / tile);
  const std::int32_t chip = sd.m_blockManager.getTerrainTable().getCell(column, row);
  if (chip >= 0) {
    // A chip id the player's blocks do not define is a wall to the player's
    // terrain collision too, so it pulls.
    const QZLBlock* block = findBlock(sd.m_blockManager.getBlockSet(kPlayerBlockSet), chip);
    if (block != nullptr && block->m_nBlockType == QZLBlockType::EMPTY) return;
  }
  const GPlayer& player = sd.m_objectManager.m_player;
  const QZLVector2 toPlayer =
      normalizeVector(QZLVector2{player.m_fX - item.m_fX, player.m_info.m_fBaseY - item.m_info.m_fBaseY});
  item.m_fVX = toPlayer.x * kPullSpeed;
  item.m_info.m_fBaseVY = toPlayer.y * kPullSpeed;
}
