#include "GItemManager.h"

#include "GStaticData.h"
#include "qzllib/QZLFloorPhysics.h"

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
  // Stand-in: the score table comes with the item effects.
  (void)type;
  return 0;
}

bool GItemManager::checkPickUp(GItem& item) {
  // Stand-in: nothing is picked up yet.
  (void)item;
  return false;
}

void GItemManager::pullToPlayer(GItem& item) {
  // Stand-in: stuck items stay where they are.
  (void)item;
}
