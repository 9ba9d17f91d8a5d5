#include "GNeutralManager.h"

#include <cmath>

#include "GClearScene.h"
#include "GEnemy.h"
#include "GEventRunner.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSolidCollision.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

constexpr int kTalkButton = 6;
constexpr int kTalkSE = 14;
constexpr int kTalkingState = 20;
constexpr float kTalkReach = 10.0f;
constexpr float kFootMargin = 5.0f;

bool isTalkType(std::int32_t type) { return type == 23 || type == 27; }

}  // namespace

GNeutralManager::GNeutralManager() : m_mapTurnMarkers{{11, 0}, {12, 2}, {13, 4}, {14, 6}} {}

GNeutralManager::~GNeutralManager() { clear(); }

GNeutral* GNeutralManager::create(std::int32_t type, float x, float y) {
  auto neutral = std::make_unique<GNeutral>(type);
  placeOnGround(*neutral, neutral->m_info, x, y);
  return add(std::move(neutral));
}

void GNeutralManager::scatter(const std::vector<std::int32_t>& types, float x, float y) {
  for (const std::int32_t type : types) {
    GNeutral* neutral = create(type, x, y);
    QZLVector2 unit;
    unitVector(randomBetween(0.0f, 360.0f), unit);
    const float speed = randomBetween(3.0f, 6.0f);
    neutral->m_fVX = unit.x * speed;
    neutral->m_info.m_fBaseVY = unit.y * speed;
    neutral->m_fVY = -randomBetween(5.0f, 10.0f);
  }
}

void GNeutralManager::update(bool move, bool think) {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  player.m_bTalkPrompt = false;
  const QZLRect view = sd.getViewRect();
  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GNeutral& neutral = **it;
    // Gates, walls, exits and props belong to the map wherever they stand.
    if (!isNeutralFixtureType(neutral.m_nType) &&
        isCulledByView(rectsOverlap(neutral.getHitRect(), view), neutral.m_bPlacedUnseen)) {
      neutral.m_bAlive = false;
    }
    if (neutral.m_bAlive && move) {
      moveWithGround(neutral.m_info, neutral, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
      if (think) algorithm(neutral);
      checkHitToPlayer(player, neutral);
      checkHitToEnemy(neutral);
    }
    if (!neutral.m_bAlive) {
      it = m_lstObjects.erase(it);
      continue;
    }
    ++it;
  }
}

void GNeutralManager::algorithm(GNeutral& neutral) {
  const std::int32_t type = neutral.m_nType;
  const bool spins = (type >= 6 && type <= 10) || (type >= 16 && type <= 21) || (type >= 24 && type <= 26) ||
                     (type >= 29 && type <= 31);
  if (spins && !neutral.m_trigger.get(QZLTriggerIndex::Ground)) {
    neutral.m_fAngle = normalizeAngle(neutral.m_fAngle + neutral.m_fAngleSpeed);
  }
  if (type == 23 && neutral.m_nState == kTalkingState) {
    const QZLSequence* sequence = neutral.getSequence();
    if (sequence == nullptr || sequence->isFinished()) neutral.setState(0);
  }
}

bool GNeutralManager::checkHitToPlayer(GPlayer& player, GNeutral& neutral) {
  if (!neutral.m_bAlive) return false;
  GStaticData& sd = hub();
  if (isTalkType(neutral.m_nType) && neutral.m_nNextMap >= 0) {
    const float dx = neutral.m_fX - player.m_fX;
    const float dy = neutral.m_fY - player.m_fY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance <= player.m_rcHit.w / 2.0f + neutral.m_rcHit.w / 2.0f + kTalkReach) {
      player.m_bTalkPrompt = true;
      if (player.isButtonTriggered(kTalkButton)) {
        if (QZLEventPack* pack = sd.m_eventPackManager.getEventPack(neutral.m_nNextMap)) {
          pack->m_nNowIndex = 0;
          pack->m_bRunning = true;
          sd.m_eventRunner.m_lpPack = pack;
        }
        sd.m_mixer.playSEUnlessPlaying(kTalkSE);
        if (neutral.m_nType == 23) neutral.setState(kTalkingState);
        if (QZLSequence* sequence = neutral.getSequence()) sequence->reset();
      }
    }
  }
  if ((neutral.m_nFlags & QZLObjectFlag::HitToPlayer) == 0) return false;
  if (isDeadState(neutral.m_nState)) {
    if (!isExitType(neutral.m_nType)) return false;
    const QZLRect foot = getFootprintRect(player, player.m_info, kFootMargin);
    if (!rectsOverlap(foot, getStandingHitRect(neutral, neutral.m_info))) return false;
    if (neutral.m_nClearMode >= 0 && neutral.m_nNextScene == kSceneClear) {
      if (GClearScene* clear = sd.getClearScene())
        clear->setTransition(neutral.m_nClearMode, kSceneGame, neutral.m_nNextMap);
    }
    sd.m_nPendingStartIndex = neutral.m_nStartIndex;
    sd.m_bApplyAtOnce = true;
    sd.m_nNextScene = neutral.m_nNextScene;
    sd.m_nNextMap = neutral.m_nNextMap;
    GGame& game = sd.m_game;
    game.m_vecCarried.clear();
    if (!game.m_bAlliesHostile) {
      for (const auto& enemy : sd.m_objectManager.m_enemyManager.m_lstObjects) {
        if (!enemy->m_bAlive || isDeadState(enemy->m_nState) || enemy->m_nSide != 0 || enemy->m_nType == 40) continue;
        game.m_vecCarried.push_back(
            GCarriedEnemy{enemy->m_nType, enemy->m_nVariant, static_cast<std::int32_t>(enemy->m_fHP)});
      }
    }
    return false;
  }
  QZLChipHit xHit;
  QZLChipHit depthHit;
  return collideSolidObject(player, player.m_info, neutral, neutral.m_info, xHit, depthHit, kFootMargin, 0, 1.0f, 1.0f);
}

bool GNeutralManager::checkHitToEnemy(GNeutral& neutral) {
  // Stand-in: enemies pass through markers and props.
  (void)neutral;
  return false;
}
