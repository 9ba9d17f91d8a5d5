/*
 * Owns the live enemies and runs them once per frame in update(): each is culled against the view
 * or moved over ground and terrain, then thinks through its behaviour and arm groups and tests
 * contact with the player and with allies. A dead boss runs updateBossDeath instead, which either
 * queues a successor through addPending or resets the stage-clear countdown; when that countdown
 * finishes, clearStage picks the next map from a table. update() rebuilds m_bossGauges from the
 * bosses still alive, and drawBossGauges shows whatever the last update gathered. When no live or
 * pending enemy keeps the gates shut, openGates breaks the map's gates.
 */
#include "GEnemyManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "GArmManager.h"
#include "GClearScene.h"
#include "GEffect.h"
#include "GEnemyTexts.h"
#include "GEventScene.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSolidCollision.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLTerrainCollision.h"
#include "qzllib/game/QZLArmManager.h"

// Shared by every gauge drawn; it is ticked once per berserk gauge, so with two berserk bosses it
// advances twice a frame.
QZLCounter g_cntBossGaugeBlink{10};

namespace {

// The same number means different things here: kDeadState is tested only for type 81 in
// countsAsHostile, while kGateOpenState is set on neutral gates.
constexpr int kDeadState = 17;
constexpr int kGateOpenState = 17;
constexpr int kGrabState = 57;
constexpr int kHitState = 3;
constexpr int kHeldState = 6;
constexpr int kLungeState = 20;

constexpr int kGateOpenEffect = 0;
constexpr int kBurstEffect = 7;
constexpr int kExplosionEffect = 8;
constexpr int kFreedEffect = 9;
constexpr int kTalkBalloonEffect = 11;

constexpr int kSwingShot = 18;
constexpr int kSwingKey = 49;
constexpr int kGrabKey = 50;
constexpr int kBlowKey = 51;

// The depth given to the floor rectangles and to the solid push-out.
constexpr float kContactDepth = 5.0f;
// Enemy-against-ally collisions deal a tenth of contact damage: with a power rate of 2 and a
// damage factor of 1.0, contact gives 20 and collision gives 2.
constexpr float kAllyCollisionFactor = 0.1f;
// Base blow speeds; on the enemy side they are multiplied by the setting's blow rate.
constexpr float kBlowSpeed = 4.0f;
constexpr float kBlowUpSpeed = 5.0f;

// Thin gauges are 8 high, so each row step leaves a gap of 5 pixels.
constexpr int kBossGaugeRowStep = 13;
// "Berserk!" shows for 4 frames out of every 8 of the blink counter.
constexpr int kBerserkBlinkPeriod = 8;
constexpr int kBerserkBlinkOn = 4;
// The gauge's full bar shows the life of the type-11 boss.
constexpr std::int32_t kGaugeReferenceType = 11;

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The two lists share no type, so a type from the first is always tested, even on boss maps and as
// a boss, and one from the second never is.
bool isAlwaysCulledType(std::int32_t type) { return isOneOf(type, {1, 38, 39, 64}); }
// Types 4 and 33 drop in from above their cell when placed.
bool isNeverCulledType(std::int32_t type) { return isOneOf(type, {2, 4, 33, 74}); }

// Whether an enemy keeps the map's gates shut, whatever its camp.
bool countsAsHostile(const GEnemy& enemy) {
  const std::int32_t type = enemy.m_nType;
  if (isOneOf(type, {40, 44, 55, 63, 74})) return false;
  // Type 80 keeps the gates shut only in state 0, and type 81 until it reaches state 17.
  if (type == 80) return enemy.m_nState == 0;
  if (type == 81) return enemy.m_nState != kDeadState;
  return true;
}

// Only the centre point is tested, with inclusive edges, so an enemy that sticks half out of the
// view still counts as inside.
bool centreInside(const QZLShootingObject& object, const QZLRect& view) {
  return view.x <= object.m_fX && object.m_fX <= view.x + view.w && view.y <= object.m_fY &&
         object.m_fY <= view.y + view.h;
}

// Types 88 and 98 start a window height above their ground line and drop
// in: they are not lost to the view while they are still above it.
bool isDroppingIn(const GEnemy& enemy, const QZLRect& view) {
  return (enemy.m_nType == 88 || enemy.m_nType == 98) && enemy.m_fY < view.y;
}

// The colours of the gauge's layers, bar by bar.
constexpr int kGaugeLayerOrder[] = {1, 4, 2, 3, 5, 6, 7, 0};
// kGaugeLayerOrder indexes this table, so black (entry 0) is the eighth bar's colour.
struct Rgb {
  int r;
  int g;
  int b;
};
constexpr Rgb kGaugeColours[] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                 {255, 255, 0}, {255, 0, 255}, {100, 100, 0}, {100, 100, 100}};

// A life of more than eight bars starts the colours over.
DXColor gaugeLayerColour(int layer) {
  constexpr int n = static_cast<int>(std::size(kGaugeLayerOrder));
  // Wraps any layer into 0..7: layer 9 gives order index 1, which is colour 4, yellow.
  const Rgb& c = kGaugeColours[kGaugeLayerOrder[((layer % n) + n) % n]];
  return packColor(c.r, c.g, c.b);
}

// The stage that follows a stage boss, by its map.
struct StageClearRow {
  // Example: a boss cleared on map 56 sends the game to map 37 and sets stage 3.
  int map;
  int nextMap;
  int stage;
};
constexpr StageClearRow kStageClears[] = {{10, 12, 1}, {25, 26, 2}, {56, 37, 3}, {88, 39, 4}};
// Map 41 is not in kStageClears; clearStage sends it straight to map 106.
constexpr int kFifthStageFirstBossMap = 41;
constexpr int kFinalBossMap = 106;

}  // namespace

// The attack information is loaded twice into separate maps; findAttackInformation reads only
// m_mapAttackInfo.
GEnemyManager::GEnemyManager() {
  loadEnemySetting(m_mapEnemySetting);
  m_vecEnemyLabel = readLines(kEnemyLabelPath);
  loadAttackInformation(m_mapAttackInfo);
  loadAttackInformation(m_mapAttackInfoBase);
}

// The enemies are cleared before the gauge counter and the two attack tables are released.
GEnemyManager::~GEnemyManager() {
  clear();
  m_bossGauges.m_cntFill.reset();
  clearAttackInformation(m_mapAttackInfo);
  clearAttackInformation(m_mapAttackInfoBase);
}

std::string GEnemyManager::getEnemyLabel(std::int32_t type) const {
  // A killer type read from RIP.rip may lie anywhere.
  if (type < 0 || static_cast<std::size_t>(type) >= m_vecEnemyLabel.size()) return {};
  return m_vecEnemyLabel[static_cast<std::size_t>(type)];
}

// Null when the type has no entry; the pointer stays owned by m_mapAttackInfo.
QZLAttackInformation* GEnemyManager::findAttackInformation(std::int32_t type) const {
  const auto found = m_mapAttackInfo.find(type);
  return found == m_mapAttackInfo.end() ? nullptr : found->second.get();
}

// Builds the enemy, sets it on the ground, binds each arm group to it with its index, then applies
// per-type placement. With add false, ownership of the raw pointer passes to the caller, who must
// wrap it, as updateBossDeath does for addPending; with add true, the result is whatever
// QZLObjectManager::add returns.
GEnemy* GEnemyManager::create(std::int32_t type, bool add, float x, float y) {
  auto enemy = std::make_unique<GEnemy>(type);
  placeOnGround(*enemy, enemy->m_info, x, y);
  for (std::size_t i = 0; i < enemy->m_lpvecArmManagers.size(); ++i) {
    static_cast<GArmManager&>(*enemy->m_lpvecArmManagers[i]).setup(enemy.get(), static_cast<int>(i));
  }
  const GStaticData& sd = hub();
  switch (type) {
    case 34:
      // Type 34 keeps its placement point as its home point.
      enemy->m_lpHomePoint = std::make_unique<QZLVector2>(QZLVector2{x, y});
      break;
    case 77:
      enemy->setDirection(-1);
      break;
    case 78: {
      const QZLRect& view = sd.getViewRect();
      // Type 78 faces the centre of the view: with a view at x 0 and 640 wide, a placement at x
      // 200 faces 1.
      enemy->setDirection(x < view.x + view.w * 0.5f ? 1 : -1);
      break;
    }
    case 88:
    case 98:
      // They drop in from one window height above their ground line.
      enemy->m_fY = enemy->m_info.m_fBaseY - static_cast<float>(sd.m_setting.m_nWindowHeight);
      break;
    default:
      break;
  }
  if (!add) return enemy.release();
  return QZLObjectManager::add(std::move(enemy));
}

// When move is false, nothing moves or thinks, but culling, removal, gauge gathering, the
// countdown and the gate check all still run; think has effect only together with move.
void GEnemyManager::update(bool move, bool think) {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  // The gauges are rebuilt from scratch on every call.
  m_bossGauges.m_vecEntries.clear();
  const QZLRect view = sd.getViewRect();
  const std::int32_t map = sd.m_mapManager.getCurrentMapIndex();
  // No enemy is culled on boss or mid-boss maps except the always-culled types.
  const bool culling = !isBossMap(map) && !isMidBossMap(map);
  bool hostileLeft = false;

  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GEnemy& enemy = **it;

    const bool tested =
        isAlwaysCulledType(enemy.m_nType) || (!isNeverCulledType(enemy.m_nType) && culling && enemy.m_nSide != 2);
    // m_bPlacedUnseen is passed on so that an enemy placed out of view is spared until it has been
    // seen; a culled enemy is erased in the same step.
    if (tested && !isDroppingIn(enemy, view) && isCulledByView(centreInside(enemy, view), enemy.m_bPlacedUnseen)) {
      enemy.m_bAlive = false;
    }
    if (!enemy.m_bAlive) {
      // Enemies killed during an earlier pass leave the list here, one frame after they died.
      it = m_lstObjects.erase(it);
      continue;
    }

    if (move) {
      const float friction = enemy.m_bOwnFriction ? enemy.m_fFriction : sd.m_setting.m_fResist;
      // Landing is detected as the ground trigger going from off to on across the move, so land()
      // runs once per touchdown.
      const bool wasOnGround = enemy.m_trigger.get(QZLTriggerIndex::Ground);
      moveWithGround(enemy.m_info, enemy, friction, sd.m_setting.m_fGravity);
      if (!wasOnGround && enemy.m_trigger.get(QZLTriggerIndex::Ground)) land(enemy);
      QZLChipHit xHit;
      QZLChipHit depthHit;
      // Terrain is applied after the ground physics; the chip hits are not read here.
      moveWithTerrain(enemy, enemy.m_info, sd.m_terrain, xHit, depthHit, 1.0f, 1.0f);
      if (think) {
        // A dead boss only plays out its death, with no behaviour and no contact checks.
        if (enemy.m_nSide == 2 && isDeadState(enemy.m_nState)) {
          updateBossDeath(enemy);
        } else {
          algorithm(enemy);
          runArmAlgorithms(enemy);
          checkHitToPlayer(enemy, player);
          checkHitToEnemy(enemy);
        }
      }
    }

    // Behaviours and contacts may have killed the enemy this frame; such an enemy gets no gauge,
    // does not count as hostile, and is erased next frame.
    if (enemy.m_bAlive) {
      if (enemy.m_nSide == 2) {
        const bool berserk = sd.m_game.m_nDifficulty >= 3 && enemy.m_nDamageStage >= 1;
        // Saturated: a life from the settings file may be any size.
        m_bossGauges.m_vecEntries.push_back(
            GBossGaugeEntry{truncateToInt32(enemy.m_fHP), truncateToInt32(enemy.m_fMaxHP), berserk});
      }
      // Allies (side 0) never keep the gates shut.
      if (enemy.m_nSide != 0 && countsAsHostile(enemy)) hostileLeft = true;
    }
    ++it;
  }

  // updateBossDeath resets this countdown; it advances one step per frame, and clearStage runs on
  // the frame it finishes. A finished counter stays idle.
  QZLCounter& countdown = sd.m_objectManager.m_cntStageClear;
  if (!countdown.isFinished()) {
    countdown.update(1);
    if (countdown.isFinished()) clearStage();
  }

  // Enemies made during the pass count whatever their camp: a boss's
  // successor keeps the gates shut.
  for (const auto& pending : m_lstPending) {
    if (countsAsHostile(*pending)) hostileLeft = true;
  }
  // Pending enemies are counted before mergePending runs.
  mergePending();

  // This runs on every frame that has no hostile enemy left, not only the first.
  if (!hostileLeft) openGates();
}

// Called from update() on each touchdown.
void GEnemyManager::land(GEnemy& enemy) {
  GStaticData& sd = hub();
  switch (enemy.m_nType) {
    case 33:
    case 98:
      // They bounce once, on the first landing of their life.
      if (!enemy.m_bBounced) {
        enemy.m_bBounced = true;
        // The bounce starts with a speed of gravity plus 5.
        startJump(enemy, sd.m_setting.m_fGravity + 5.0f);
      }
      break;
    case 60: {
      const std::int32_t item = enemy.m_nAttackType;
      // Type 60 fires only for items 0 and 6 and only when it has attack information; item 6 also
      // shakes the screen.
      if ((item != 0 && item != 6) || enemy.m_lpAttackInfo == nullptr) break;
      QZLAttackItem* attack = enemy.m_lpAttackInfo->getItem(item);
      if (attack == nullptr) break;
      // The elapsed count of the item's counter 1 is handed on to the shots.
      sd.m_shotFactory.createShots(&enemy, item, -1, attack->getCounter(1)->m_nElapsed);
      if (item == 6) sd.m_screenShake.start();
      break;
    }
    case 113:
      sd.m_shotFactory.createShots(&enemy, 1, -1, 0);
      sd.m_screenShake.start();
      break;
    default:
      break;
  }
}

// For type 0, a group index that is negative or past the last group moves nothing.
void GEnemyManager::runArmAlgorithms(GEnemy& enemy) {
  if (enemy.m_nType == 0) {
    // Type 0 moves only the group of its current item.
    const int group = getArmGroupOfAttack(enemy.m_nAttackType);
    if (group >= 0 && static_cast<std::size_t>(group) < enemy.m_lpvecArmManagers.size()) {
      enemy.m_lpvecArmManagers[static_cast<std::size_t>(group)]->algorithm();
    }
    return;
  }
  for (const auto& group : enemy.m_lpvecArmManagers) group->algorithm();
}

// Runs every frame while a boss is dead; without a dying counter, the death finishes on the first
// call.
void GEnemyManager::updateBossDeath(GEnemy& enemy) {
  GStaticData& sd = hub();
  GEffectManager& effects = sd.m_objectManager.m_effectManager;
  bool over = true;
  if (enemy.m_lpDyingCounter != nullptr) {
    enemy.m_lpDyingCounter->update(1);
    over = enemy.m_lpDyingCounter->isFinished();
  }
  if (enemy.m_lpBurstCounter != nullptr) {
    QZLCounter& burst = *enemy.m_lpBurstCounter;
    burst.update(1);
    if (burst.isFinished()) {
      // The explosions come faster and faster: after 2 frames, then 1, then
      // every frame.
      burst.setLimit(std::max(burst.getLimit() - 1, 0));
      burst.reset();
      const QZLRect hit = enemy.getHitRect();
      // randomInt takes the upper bound first, as in the hit chance below; the burst falls at a
      // random integer point inside the hit rectangle.
      const auto x = static_cast<float>(
          randomInt(static_cast<std::int32_t>(hit.x + hit.w), static_cast<std::int32_t>(hit.x)));
      const auto y = static_cast<float>(
          randomInt(static_cast<std::int32_t>(hit.y + hit.h), static_cast<std::int32_t>(hit.y)));
      effects.create(kBurstEffect, true, x, y);
    }
  }
  // Until the dying counter finishes, the boss stays alive in the list.
  if (!over) return;

  effects.create(kExplosionEffect, true, enemy.m_fX, enemy.m_fY);
  // Type 77 turns into 78 and 78 into 79, so the stage-clear countdown starts only when a boss
  // outside this chain dies.
  switch (enemy.m_nType) {
    case 77:
      addPending(std::unique_ptr<GEnemy>(create(78, false, enemy.m_fX, enemy.m_fY)));
      break;
    case 78:
      addPending(std::unique_ptr<GEnemy>(create(79, false, enemy.m_fX, enemy.m_fY)));
      break;
    default:
      sd.m_objectManager.m_cntStageClear.reset();
      break;
  }
  // The boss is erased on the next update pass.
  enemy.m_bAlive = false;

  // Type 0 explodes only its active group; types 56 and 110 explode every group.
  if (enemy.m_nType == 0) {
    const int group = getActiveArmGroup(enemy);
    if (group >= 0 && static_cast<std::size_t>(group) < enemy.m_lpvecArmManagers.size()) {
      explodeArms(*enemy.m_lpvecArmManagers[static_cast<std::size_t>(group)]);
    }
  } else if (enemy.m_nType == 56 || enemy.m_nType == 110) {
    for (const auto& group : enemy.m_lpvecArmManagers) explodeArms(*group);
  }

  // Only types 41, 60 and 61 leave a talk balloon; every other type returns here.
  std::vector<std::string> lines;
  switch (enemy.m_nType) {
    case 41:
      lines = {genemytext::kBalloon41Line1};
      break;
    case 60:
      lines = {genemytext::kBalloon60Line1, genemytext::kBalloon60Line2, genemytext::kBalloon60Line3};
      break;
    case 61:
      lines = {genemytext::kBalloon61Line1, genemytext::kBalloon61Line2};
      break;
    default:
      return;
  }
  // The balloon is placed 100 below the boss's y; if no effect is created, the lines are dropped.
  if (GEffect* balloon = effects.create(kTalkBalloonEffect, true, enemy.m_fX, enemy.m_fY + 100.0f)) {
    balloon->m_lpvecLines = std::make_unique<std::vector<std::string>>(std::move(lines));
  }
}

// A map in kStageClears grants one life, routes the clear scene to its next map, resets the
// player, calms the allies and sets the stage. Maps 41 and 106 are handled separately, and any
// other map does nothing.
void GEnemyManager::clearStage() {
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  const std::int32_t map = sd.m_mapManager.getCurrentMapIndex();
  for (const StageClearRow& row : kStageClears) {
    if (row.map != map) continue;
    game.m_nLives = std::max(game.m_nLives + 1, 0);
    // Without a clear scene, the transition is still requested, only without a destination.
    if (GClearScene* clear = sd.getClearScene()) clear->setTransition(kClearResult, kSceneGame, row.nextMap);
    sd.requestTransition(kSceneClear, -1);
    sd.m_objectManager.m_player.reset();
    game.m_bAlliesHostile = false;
    // Three more kills of allies before they turn on the player again.
    game.m_cntAllyKills.reset();
    game.m_nStage = row.stage;
    return;
  }
  if (map == kFifthStageFirstBossMap) {
    // Straight on to the final boss: no result and no extra life.
    sd.requestTransition(kSceneGame, kFinalBossMap);
    game.m_nStage = 4;
  } else if (map == kFinalBossMap) {
    if (GClearScene* clear = sd.getClearScene()) clear->setTransition(kClearResult, kSceneEvent, -1);
    if (GEventScene* event = sd.getEventScene()) event->m_nMode = kEventEnding;
    sd.requestTransition(kSceneClear, -1);
    game.m_nStage = 5;
    // The game is cleared on this difficulty: the title's locked entries
    // count these.
    sd.m_userData.addCleared(game.m_nDifficulty);
  }
}

// Gates of types 2 and 3 open with an effect before breaking apart; type 15 only breaks apart.
// Neutrals that are dead or in a dead state are skipped.
void GEnemyManager::openGates() {
  GStaticData& sd = hub();
  for (const auto& neutral : sd.m_objectManager.m_neutralManager.m_lstObjects) {
    if (!neutral->m_bAlive || isDeadState(neutral->m_nState)) continue;
    if (neutral->m_nType == 2 || neutral->m_nType == 3) {
      neutral->setState(kGateOpenState);
      sd.m_objectManager.m_effectManager.create(kGateOpenEffect, true, neutral->m_fX, neutral->m_fY);
      neutral->breakApart();
    } else if (neutral->m_nType == 15) {
      neutral->breakApart();
    }
  }
}

// The steps run in the order shown. True is returned only for the player's blow or grab; every
// other path returns false, including the one where the player is hurt.
bool GEnemyManager::checkHitToPlayer(GEnemy& enemy, GPlayer& player) {
  GStaticData& sd = hub();
  // Type 68 in state 0 touches nobody.
  if (sd.m_game.m_bNoHit || (enemy.m_nFlags & QZLObjectFlag::HitToPlayer) == 0 || !player.m_bAlive ||
      player.m_fHP < 1.0f || isDeadState(player.m_nState) || isBlownState(player.m_nState) ||
      (enemy.m_nType == 68 && enemy.m_nState == 0)) {
    return false;
  }

  // 1. The arms first: type 0 only those of its current item.
  if (enemy.m_nType == 0) {
    const int group = getArmGroupOfAttack(enemy.m_nAttackType);
    if (group >= 0 && static_cast<std::size_t>(group) < enemy.m_lpvecArmManagers.size()) {
      checkArmsHitToPlayer(*enemy.m_lpvecArmManagers[static_cast<std::size_t>(group)], player);
    }
  } else {
    for (const auto& group : enemy.m_lpvecArmManagers) checkArmsHitToPlayer(*group, player);
  }

  // 2. Solid bodies push the player out and hurt nobody.
  const std::int32_t type = enemy.m_nType;
  // Type 4 is solid only while it stands on the ground, and type 57 except in state 20.
  const bool solid = (type == 4 && enemy.m_trigger.get(QZLTriggerIndex::Ground)) || isOneOf(type, {58, 59, 69, 70}) ||
                     (type == 57 && enemy.m_nState != 20) || type == 80;
  if (solid) {
    QZLChipHit xHit;
    QZLChipHit depthHit;
    collideSolidObject(player, player.m_info, enemy, enemy.m_info, xHit, depthHit, kContactDepth, 0, 1.0f, 1.0f);
    return false;
  }

  // 3. While the player blinks, only its own attacks touch.
  if (player.isDamageCounterRunning() && !isAttackState(player.m_nState)) return false;

  // 4. Both the hit rectangles and the floor rectangles must meet.
  if (!rectsOverlap(enemy.getHitRect(), player.getHitRect())) return false;
  // The enemy's rectangle follows its hit mode, while the player's is always the footprint (mode
  // 0).
  if (!rectsOverlap(getHitRectByMode(enemy.m_nHitMode, enemy, enemy.m_info, kContactDepth),
                    getHitRectByMode(0, player, player.m_info, kContactDepth))) {
    return false;
  }

  const GEnemySetting& setting = getEnemySetting(type);

  // 5. The player's blows and grab.
  if (enemy.m_nSide == 0 || enemy.m_nSide == 1) {
    const int key = player.getSequenceKey();
    if (key == kSwingKey || key == kBlowKey) {
      // SuperArmor only stops the knock-back; a swing still counts as a hit and fires shot 18.
      if (!setting.m_bSuperArmor || GEnemy::isBlowable(enemy)) {
        blowAway(player, enemy, enemy.m_info, player.m_info, kBlowSpeed, kBlowUpSpeed);
      }
      if (key == kSwingKey) {
        sd.m_objectManager.m_shotManager.create(0, kSwingShot, player.m_nID, player.m_nAim, player.m_fX,
                                                player.m_fY);
      }
      return true;
    }
    if (key == kGrabKey) {
      // What cannot be defeated by contact cannot be grabbed either.
      if (setting.m_bInvinsible) return false;
      // The catch is recorded as enemy kind, type and variant before the enemy is defeated with
      // the player as attacker.
      player.m_heldEnemy = GThrowInfo{QZLObjectType::ENEMY, type, enemy.m_nVariant};
      player.setState(kGrabState);
      GEnemy::onDefeated(enemy, &player);
      return true;
    }
  }

  // 6. The player is hurt.
  int reason = kHitState;
  bool knockBack = true;
  // These types always hold the player; the second group does so only on a draw below 30 in the
  // game scene and below 100 elsewhere.
  if (isOneOf(type, {45, 46, 57, 58, 59, 60, 65, 68, 69, 70})) {
    reason = kHeldState;
    knockBack = false;
  } else if (isOneOf(type, {49, 50, 51, 52, 71})) {
    const int chance = sd.m_sceneManager.m_nCurrentScene == kSceneGame ? 30 : 100;
    if (randomInt(100, 0) < chance) {
      reason = kHeldState;
      knockBack = false;
    }
  }
  if (reason == kHeldState) enemy.m_nCaught = 0;
  player.m_hitInfo.m_nAttackerType = type;
  player.m_hitInfo.m_nAttackerVariant = enemy.m_nVariant;
  player.m_hitInfo.m_nShotType = -1;
  player.m_hitInfo.m_nAttackerSerial = enemy.m_nID;
  // Example: a power rate of 1.5 with a damage factor of 1.0 deals 15.
  player.damage(getContactDamage(type), &enemy, true, reason);
  if (type == 30) enemy.setState(kLungeState);
  // The knock-back is skipped when the hit killed the player or when the enemy holds the player.
  if (player.m_bAlive && knockBack) {
    blowAway(enemy, player, player.m_info, enemy.m_info, setting.m_fBlowRate * kBlowSpeed,
             setting.m_fBlowRate * kBlowUpSpeed);
  }
  // The enemy itself may be removed or defeated after hurting the player.
  defeatOnContact(enemy, reason);
  return false;
}

// Null and dead arms are skipped.
void GEnemyManager::checkArmsHitToPlayer(QZLArmManager& arms, GPlayer& player) {
  for (GEnemy* arm : arms.m_vecArms) {
    if (arm != nullptr && arm->m_bAlive) checkHitToPlayer(*arm, player);
  }
}

// Tests an enemy that is not an ally against the allies, after first recursing into its arms. It
// stops at the first ally that is hit, so each enemy meets at most one ally per frame.
bool GEnemyManager::checkHitToEnemy(GEnemy& enemy) {
  if (!enemy.m_bAlive || isDeadState(enemy.m_nState) || enemy.m_nSide == 0) return false;
  const float a = getCollisionDamage(enemy.m_nType, kAllyCollisionFactor);
  for (const auto& group : enemy.m_lpvecArmManagers) {
    for (GEnemy* arm : group->m_vecArms) {
      if (arm != nullptr) checkHitToEnemy(*arm);
    }
  }

  const QZLRect hit = enemy.getHitRect();
  const QZLRect standing = getStandingHitRect(enemy, enemy.m_info);
  for (const auto& candidate : m_lstObjects) {
    GEnemy& ally = *candidate;
    // Allies never collide with an enemy of their own type.
    if (&ally == &enemy || ally.m_nSide != 0 || !ally.m_bAlive || isDeadState(ally.m_nState) ||
        ally.m_nType == enemy.m_nType) {
      continue;
    }
    // The first ally met that still blinks shields every ally behind it.
    if (ally.isDamageCounterRunning()) return false;
    if ((ally.m_nFlags & QZLObjectFlag::HitToEnemy) == 0) continue;
    if (isOutOfReach(ally, enemy)) continue;
    if (!rectsOverlap(hit, ally.getHitRect()) || !rectsOverlap(standing, getStandingHitRect(ally, ally.m_info))) {
      continue;
    }

    const float b = getCollisionDamage(ally.m_nType, kAllyCollisionFactor);
    // The contact defeat comes before the exchange of damage, and the later steps check m_bAlive.
    defeatOnContact(enemy, kHitState);
    bool enemyTakesDamage = true;
    if (enemy.m_nType == 75 && ally.m_nType == 55) {
      // The cage breaks and the ally inside comes out as a type 76.
      ally.m_bAlive = false;
      addPending(std::unique_ptr<GEnemy>(create(76, false, enemy.m_fX, enemy.m_fY)));
      hub().m_objectManager.m_effectManager.create(kFreedEffect, true, enemy.m_fX, enemy.m_fY);
      enemyTakesDamage = false;
    }
    if (enemy.m_bAlive && enemy.m_nType == 65) {
      // The tongue tip catches the ally.
      enemy.m_nCaught = ally.m_nType;
      GEnemy::onDefeated(ally, &enemy);
    }
    // Each side takes the other's collision damage: the enemy takes b and the ally takes a.
    if (enemyTakesDamage && enemy.m_bAlive) enemy.damage(&ally, b);
    if (ally.m_bAlive) {
      ally.damage(&enemy, a);
      if (ally.m_bAlive) {
        const float blow = getEnemySetting(enemy.m_nType).m_fBlowRate;
        // The ally is pushed by the enemy's blow rate.
        blowAway(enemy, ally, ally.m_info, enemy.m_info, blow * kBlowSpeed, blow * kBlowUpSpeed);
      }
    }
    hub().m_objectManager.m_shotManager.spawnHitEffect(enemy);
    return true;
  }
  return false;
}

// Example: a power rate of 2 and a damage factor of 1.5 gives 30.
float GEnemyManager::getContactDamage(std::int32_t type) {
  return getEnemySetting(type).m_fPowerRate * 10.0f * hub().m_game.getDifficultyTable().fDamageFactor;
}

float GEnemyManager::getCollisionDamage(std::int32_t type, float factor) {
  return getEnemySetting(type).m_fPowerRate * factor * 10.0f * hub().m_game.getDifficultyTable().fDamageFactor;
}

// True when the enemy is removed or defeated. Bosses, arm parts and invincible types never are; an
// enemy holding the player is removed without onDefeated.
bool GEnemyManager::defeatOnContact(GEnemy& enemy, int reason) {
  if (enemy.m_nSide == 2 || enemy.m_nSide == 3 || getEnemySetting(enemy.m_nType).m_bInvinsible) return false;
  if (reason == kHeldState) {
    // It holds the player: gone without a defeat.
    enemy.m_bAlive = false;
    return true;
  }
  // Type 80 is hurt only by the player's shots, so no contact defeats it.
  if (isOneOf(enemy.m_nType, {35, 36, 37, 48, 57, 58, 59, 65, 66, 69, 70, 72, 75, 80})) return false;
  GEnemy::onDefeated(enemy, nullptr);
  return true;
}

// Example: an HP rate of 4 with a score factor of 1.5 gives 30.
std::int64_t GEnemyManager::getScore(GEnemy& enemy) {
  const GStaticData& sd = hub();
  const double factor = static_cast<double>(sd.m_game.getDifficultyTable().fScoreFactor);
  return truncateToInt64(factor * static_cast<double>(getEnemySetting(enemy.m_nType).m_fHPRate) * 5.0);
}

// Every non-null arm explodes, alive or not.
void GEnemyManager::explodeArms(QZLArmManager& arms) {
  GEffectManager& effects = hub().m_objectManager.m_effectManager;
  for (GEnemy* arm : arms.m_vecArms) {
    if (arm != nullptr) effects.create(kExplosionEffect, true, arm->m_fX, arm->m_fY);
  }
}

// Returns the first match in list order; pending enemies are not searched, and the result is null
// when there is none.
GEnemy* GEnemyManager::findGateKeeperShip() const {
  for (const auto& enemy : m_lstObjects) {
    if (enemy->m_nType == 77) return enemy.get();
  }
  return nullptr;
}

GEnemy* GEnemyManager::findGateKeeperTank() const {
  for (const auto& enemy : m_lstObjects) {
    if (enemy->m_nType == 78) return enemy.get();
  }
  return nullptr;
}

// An index past the end gives a default-built entry.
GBossGaugeEntry GEnemyManager::getBossGaugeEntry(std::size_t index) const {
  return index < m_bossGauges.m_vecEntries.size() ? m_bossGauges.m_vecEntries[index] : GBossGaugeEntry{};
}

// With w 640, half is (620)/2 - 10 = 300 and the second column starts at x 320. With 5 entries,
// four thin gauges sit at h-13-t and h-26-t, and the fifth spans the width at h-39-t.
void GEnemyManager::drawBossGauges() {
  GStaticData& sd = hub();
  const std::vector<GBossGaugeEntry>& entries = m_bossGauges.m_vecEntries;
  const int w = sd.m_setting.m_nWindowWidth;
  const int h = sd.m_setting.m_nWindowHeight;
  const int t = sd.m_setting.m_nTileSize;
  const int half = (w - 20) / 2 - 10;
  const int count = static_cast<int>(entries.size());
  if (count == 1) {
    drawBossGauge(10, h - (t - 4) - t - 5, t - 4, w - 20, entries[0]);
  } else if (count == 2) {
    const int y = h - (t - 4) - t - 5;
    drawBossGauge(10, y, t - 4, half, entries[0]);
    drawBossGauge(half + 20, y, t - 4, half, entries[1]);
  } else if (count >= 3) {
    // Two columns of thin gauges from the bottom up; an odd last one spans
    // the full width in the row above them.
    const int paired = count % 2 == 0 ? count : count - 1;
    for (int i = 0; i < paired; ++i) {
      drawBossGauge(i % 2 == 0 ? 10 : half + 20, h - kBossGaugeRowStep * (i / 2 + 1) - t, 8, half,
                    entries[static_cast<std::size_t>(i)]);
    }
    if (paired < count) {
      drawBossGauge(10, h - (count / 2) * kBossGaugeRowStep - t - kBossGaugeRowStep, 8, w - 20, entries.back());
    }
  }
  // The fill counter advances while drawing, not in update, and it pauses while the game is
  // frozen.
  if (!sd.m_game.isFrozen() && !m_bossGauges.m_cntFill.isFinished()) m_bossGauges.m_cntFill.update(1);
}

// Draws a frame, then the full-bar background, then the partial bar; the frame is narrowed for a
// boss whose maximum is below one bar.
void GEnemyManager::drawBossGauge(int x, int y, int height, int width, const GBossGaugeEntry& entry) {
  // The life of one full bar; a setting so small that a bar would hold no
  // life at all counts as one point.
  const std::int32_t bar = truncateToInt32(getEnemySetting(kGaugeReferenceType).m_fHPRate * 5.0f);
  const std::int64_t g = std::max<std::int32_t>(bar, 1);

  int frameWidth = width;
  // Example: a maximum life of 50 with g 100 and width 300 gives a frame 150 + 4 = 154 wide.
  if (entry.m_nMaxLife < g) frameWidth = static_cast<int>(static_cast<std::int64_t>(entry.m_nMaxLife) * width / g) + 4;
  drawRect(x, y, x + frameWidth, y + height, packColor(250, 250, 200), true);
  drawRect(x + 2, y + 2, x + frameWidth - 2, y + height - 2, packColor(0, 0, 0), true);

  const QZLCounter& fill = m_bossGauges.m_cntFill;
  // The shown life grows from zero to the full value as the fill counter runs; a limit of 0 or
  // less shows it at once.
  const float t = fill.isFinished() || fill.getLimit() <= 0
                      ? 1.0f
                      : static_cast<float>(fill.m_nElapsed) / static_cast<float>(fill.getLimit());
  const auto v = static_cast<std::int64_t>(static_cast<float>(entry.m_nLife) * t);
  // Example: life 250 with g 100 gives layer 2 and rest 50, so the background is filled with layer
  // 1's yellow and half the inner width with layer 2's green.
  const auto layer = static_cast<int>(v / g);
  const std::int64_t rest = v % g;
  if (layer >= 1) drawRect(x + 2, y + 2, x + frameWidth - 2, y + height - 2, gaugeLayerColour(layer - 1), true);
  const auto restWidth = static_cast<int>(static_cast<double>(rest) / static_cast<double>(g) * (width - 4));
  drawRect(x + 2, y + 2, x + 2 + restWidth, y + height - 2, gaugeLayerColour(layer), true);

  if (entry.m_bBerserk) {
    if (g_cntBossGaugeBlink.m_nElapsed % kBerserkBlinkPeriod < kBerserkBlinkOn) {
      drawText(x + 2, y + 2, "Berserk!", packColor(255, 255, 0));
    }
    tickCounterUnlessFrozen(g_cntBossGaugeBlink);
  }
}
