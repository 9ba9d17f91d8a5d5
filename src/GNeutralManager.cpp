#include "GNeutralManager.h"

#include "GClearScene.h"
#include "GDifficulty.h"
#include "GEnemy.h"
#include "GEventRunner.h"
#include "GObjectManager.h"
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
constexpr float kSolidMargin = 5.0f;
constexpr std::int32_t kCrateType = 0;
constexpr std::int32_t kRemovalMarkerType = 15;
// The one ally that never follows the player to the next map.
constexpr std::int32_t kUncarriedAllyType = 40;
// The enemy that the turn markers steer.
constexpr std::int32_t kSteeredEnemyType = 5;

bool isTalkType(std::int32_t type) { return type == 23 || type == 27; }
bool isTurnMarkerType(std::int32_t type) { return type >= 11 && type <= 14; }
bool isRemovedByMarker(std::int32_t enemyType) { return enemyType >= 18 && enemyType <= 29; }
bool breaksCrates(std::int32_t enemyType) { return enemyType == 5 || enemyType == 7; }

// A talk object near the player: the prompt, and on the talk button its
// pack. The pack starts only while no conversation runs, or a second press
// would restart the one being shown.
void testTalk(GPlayer& player, GNeutral& neutral) {
  GStaticData& sd = hub();
  const float distance = vectorLength(QZLVector2{neutral.m_fX - player.m_fX, neutral.m_fY - player.m_fY});
  if (distance > player.m_rcHit.w / 2.0f + neutral.m_rcHit.w / 2.0f + kTalkReach) return;
  player.m_bTalkPrompt = true;
  if (!player.isButtonTriggered(kTalkButton)) return;
  if (sd.m_game.m_bEventRunning || sd.m_eventRunner.m_lpPack != nullptr) return;
  // A pack that the pack file lacks is reported on the first press only;
  // the object then stays silent rather than start an empty talk.
  if (neutral.m_bPackMissing) return;
  QZLEventPack* pack = sd.m_eventPackManager.getEventPack(neutral.m_nNextMap);
  if (pack == nullptr) {
    neutral.m_bPackMissing = true;
    return;
  }
  pack->m_nNowIndex = 0;
  pack->m_bRunning = true;
  sd.m_eventRunner.m_lpPack = pack;
  sd.m_mixer.playSEUnlessPlaying(kTalkSE);
  if (neutral.m_nType == 23) neutral.setState(kTalkingState);
  if (QZLSequence* sequence = neutral.getSequence()) sequence->reset();
}

// The player on an open exit: the change it leads to is stored and carried
// out at the end of the frame, with the allies that follow.
void takeExit(const GNeutral& exit) {
  GStaticData& sd = hub();
  const bool toClear = exit.m_nClearMode >= 0 && exit.m_nNextScene == kSceneClear;
  if (toClear) {
    if (GClearScene* clear = sd.getClearScene()) clear->setTransition(exit.m_nClearMode, kSceneGame, exit.m_nNextMap);
  }
  sd.m_nPendingStartIndex = exit.m_nStartIndex;
  sd.m_bApplyAtOnce = true;
  sd.m_nNextScene = exit.m_nNextScene;
  // The clear scene sets the next map up itself when it leads on; setting
  // it up now too would be a second set-up that loses the carried allies.
  sd.m_nNextMap = toClear ? -1 : exit.m_nNextMap;
  GGame& game = sd.m_game;
  game.m_vecCarried.clear();
  if (game.m_bAlliesHostile) return;
  for (const auto& enemy : sd.m_objectManager.m_enemyManager.m_lstObjects) {
    if (!enemy->m_bAlive || isDeadState(enemy->m_nState) || enemy->m_nSide != 0 ||
        enemy->m_nType == kUncarriedAllyType) {
      continue;
    }
    // Saturated: a life from the settings file may lie beyond the whole
    // numbers.
    game.m_vecCarried.push_back(GCarriedEnemy{enemy->m_nType, enemy->m_nVariant, truncateToInt32(enemy->m_fHP)});
  }
}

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
    unitVector(static_cast<float>(nextRandom() % 360), unit);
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
    // Gates, walls, exits, props, markers and talk objects belong to the
    // map wherever they stand; only loose parts and stains fade from it.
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
  if (isSpinningPartType(neutral.m_nType) && !neutral.m_trigger.get(QZLTriggerIndex::Ground)) {
    neutral.m_fAngle = normalizeAngle(neutral.m_fAngle + neutral.m_fAngleSpeed);
  }
  if (neutral.m_nType == 23 && neutral.m_nState == kTalkingState) {
    const QZLSequence* sequence = neutral.getSequence();
    if (sequence == nullptr || sequence->isFinished()) neutral.setState(0);
  }
}

bool GNeutralManager::checkHitToPlayer(GPlayer& player, GNeutral& neutral) {
  if (!neutral.m_bAlive) return false;
  if (isTalkType(neutral.m_nType) && neutral.m_nNextMap >= 0) testTalk(player, neutral);
  if ((neutral.m_nFlags & QZLObjectFlag::HitToPlayer) == 0) return false;
  if (isDeadState(neutral.m_nState)) {
    if (!isExitType(neutral.m_nType)) return false;
    // A dead player goes nowhere, and a faded change on its way keeps the
    // pending scene and map that an exit would overwrite.
    if (!player.m_bAlive || isDeadState(player.m_nState) || !hub().m_cntFade.isFinished()) return false;
    const QZLRect foot = getFootprintRect(player, player.m_info, kSolidMargin);
    if (rectsOverlap(foot, getStandingHitRect(neutral, neutral.m_info))) takeExit(neutral);
    return false;
  }
  QZLChipHit xHit;
  QZLChipHit depthHit;
  return collideSolidObject(player, player.m_info, neutral, neutral.m_info, xHit, depthHit, kSolidMargin, 0, 1.0f,
                            1.0f);
}

bool GNeutralManager::checkHitToEnemy(GNeutral& neutral) {
  if (!neutral.m_bAlive) return false;
  GStaticData& sd = hub();
  const std::int32_t type = neutral.m_nType;
  const bool solid = (neutral.m_nFlags & QZLObjectFlag::HitToEnemy) != 0;
  if (!isTurnMarkerType(type) && type != kRemovalMarkerType && !solid) return false;
  const QZLRect standing = getStandingHitRect(neutral, neutral.m_info);
  bool hit = false;
  for (const auto& owned : sd.m_objectManager.m_enemyManager.m_lstObjects) {
    GEnemy& enemy = *owned;
    if (!enemy.m_bAlive || (enemy.m_nFlags & QZLObjectFlag::HitToNeutral) == 0) continue;
    const QZLRect enemyStanding = getStandingHitRect(enemy, enemy.m_info);
    if (isTurnMarkerType(type)) {
      if (enemy.m_nType != kSteeredEnemyType || !rectsOverlap(standing, enemyStanding)) continue;
      const auto found = m_mapTurnMarkers.find(type);
      if (found == m_mapTurnMarkers.end()) continue;
      enemy.m_nDirection = ((found->second % 8) + 8) % 8;
      continue;
    }
    if (type == kRemovalMarkerType) {
      if (isRemovedByMarker(enemy.m_nType) && rectsOverlap(standing, enemyStanding)) enemy.m_bAlive = false;
      continue;
    }
    if (isOutOfReach(neutral, enemy)) continue;
    if (type == kCrateType && breaksCrates(enemy.m_nType)) {
      // These push through crates: they break them and are never held up.
      if (rectsOverlap(standing, enemyStanding) && rectsOverlap(neutral.getHitRect(), enemy.getHitRect())) {
        neutral.breakApart();
        return true;
      }
      continue;
    }
    QZLChipHit xHit;
    QZLChipHit depthHit;
    if (collideSolidObject(enemy, enemy.m_info, neutral, neutral.m_info, xHit, depthHit, kSolidMargin, enemy.m_nHitMode,
                           1.0f, 1.0f)) {
      hit = true;
      // A crate gives way under any enemy it held up, and is gone for the
      // enemies after it.
      if (type == kCrateType) {
        neutral.breakApart();
        return true;
      }
    }
  }
  return hit;
}
