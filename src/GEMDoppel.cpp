// The doppel (type 81), the boss that moves like the player: its current
// attack item decides where it goes, whether it turns to the player and
// which warnings it shows; the attack pattern then fires the item's shots.
#include <cstdint>
#include <iterator>
#include <vector>

#include "GEnemyManager.h"
#include "GPlayer.h"
#include "GShotManager.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

constexpr int kStateIdle = 0;
constexpr int kStateMoving = 1;
constexpr int kStateSlash = 56;
constexpr int kStateSweep = 58;
constexpr int kMarkEffect = 2;

// Where an item sends the doppel.
enum class MoveMode : std::uint8_t {
  FarSide,      // beyond the map centre, away from the player
  AbovePlayer,  // the player's x, three and a half tiles down the room
  FixedTile,    // the centre of tile (10, 3)
  OntoPlayer,   // the player's floor position
};

struct ItemRule {
  bool attack;
  MoveMode move;
  bool facePlayer;
};

// By attack item 0 to 11; items beyond the table neither attack nor stop
// turning, so a pattern that names one rests on it.
constexpr ItemRule kItemRules[] = {
    {true, MoveMode::FarSide, true},      // 0
    {true, MoveMode::FarSide, true},      // 1
    {true, MoveMode::OntoPlayer, true},   // 2
    {true, MoveMode::FarSide, true},      // 3
    {true, MoveMode::AbovePlayer, false}, // 4: charges first
    {true, MoveMode::OntoPlayer, true},   // 5
    {true, MoveMode::FarSide, true},      // 6
    {true, MoveMode::FixedTile, false},   // 7: marks where the rain falls
    {true, MoveMode::FixedTile, false},   // 8
    {true, MoveMode::FixedTile, true},    // 9
    {true, MoveMode::FixedTile, true},    // 10
    {true, MoveMode::FixedTile, false},   // 11
};
constexpr ItemRule kRestingRule{false, MoveMode::FarSide, true};

constexpr float kArriveDistance = 50.0f;
constexpr float kNearCentre = 250.0f;
constexpr float kFarOffset = 200.0f;
constexpr float kNearOffset = 100.0f;
constexpr float kJitterX = 50.0f;
constexpr float kJitterY = 40.0f;

QZLVector2 centreOf(const QZLShootingObject& object) { return QZLVector2{object.m_fX, object.m_fY}; }

// "Elapsed exactly k" holds only while the counter runs: a finished
// counter rests on its last count, which is no new frame.
bool hasRun(const QZLCounter& counter, std::int32_t frames) {
  return !counter.isFinished() && counter.m_nElapsed == frames;
}

// The sprite's direction 0 to 7 toward d: 0 down the screen, then round
// through left, up and right.
std::int32_t directionToward(const QZLVector2& d) {
  const float a = normalizeAngle(angleOf(d) - 90.0f);
  const auto direction = static_cast<std::int32_t>((a + 22.5f) / 45.0f) % 8;
  return direction >= 0 && direction <= 7 ? direction : 7;
}

QZLVector2 targetOf(MoveMode mode, const GPlayer& player, const GStaticData& sd) {
  const std::int32_t tile = sd.m_setting.m_nTileSize;
  switch (mode) {
    case MoveMode::FarSide: {
      const QZLVector2 m = getRectCenter(sd.m_blockManager.getMapRect(tile));
      const QZLVector2 v = subtractVector(m, centreOf(player));
      const float length = vectorLength(v) > kNearCentre ? kFarOffset : kNearOffset;
      const QZLVector2 beyond = setVectorLength(v, length);
      // A new jitter every frame keeps it restless around the point.
      QZLVector2 jitter;
      unitVector(static_cast<float>(randomInt(360, 0)), jitter);
      return QZLVector2{m.x + beyond.x + kJitterX * jitter.x, m.y + beyond.y + kJitterY * jitter.y};
    }
    case MoveMode::AbovePlayer:
      return QZLVector2{player.m_fX, static_cast<float>(tile) * 3.5f};
    case MoveMode::FixedTile:
      return tileCenter(10, 3, tile);
    case MoveMode::OntoPlayer:
      return get3DPosition(player, player.m_info);
  }
  return centreOf(player);
}

}  // namespace

void GEnemyManager::doDoppel(GEnemy& enemy) {
  GStaticData& sd = hub();
  GEffectManager& effects = sd.m_objectManager.m_effectManager;
  const GPlayer& player = sd.m_objectManager.m_player;

  // 1. Without its pattern the doppel has nothing to go by: it stands.
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) {
    // Checked every frame: reported the first time only.
    if (sd.noteReport("GEnemyManager::doDoppel lpInfo")) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemyManager::doDoppel", __LINE__, "lpInfo");
    }
    return;
  }
  const QZLCounter& wait = info->m_cntWaitForNext;

  // 2. What it was doing as the frame began.
  const int stateAtEntry = enemy.m_nState;
  const QZLSequence* sequenceAtEntry = enemy.getSequence();
  const QZLVector2 d = subtractVector(centreOf(player), centreOf(enemy));

  // 3. The item's rule and its extras.
  const std::int32_t item = enemy.m_nAttackType;
  const bool known = item >= 0 && static_cast<std::size_t>(item) < std::size(kItemRules);
  const ItemRule& rule = known ? kItemRules[item] : kRestingRule;
  switch (item) {
    case 4:
      if (hasRun(wait, 0)) {
        effects.startChargeEffect(enemy.m_fX, enemy.m_fY);
      } else if (info->m_bWaitEnded) {
        effects.stopChargeEffect();
      } else if (!wait.isFinished()) {
        effects.m_charge.m_fX = enemy.m_fX;
        effects.m_charge.m_fY = enemy.m_fY;
      }
      break;
    case 7:
      if (hasRun(wait, 0)) {
        enemy.setSavedPoint(centreOf(player));
        std::vector<float> columns;
        getShotRainPositions(columns);
        for (const float x : columns) effects.create(kMarkEffect, true, x, player.m_fY);
      }
      break;
    case 9:
      if (wait.isFinished()) enemy.setState(kStateSlash);
      break;
    case 10:
      if (wait.isFinished()) enemy.setState(kStateSweep);
      break;
    default:
      break;
  }

  // 4. Turning.
  enemy.m_nDirection = rule.facePlayer ? directionToward(d) : 0;

  // 5. and 6. Once the first wait is over: a target every frame, and the
  // walk there.
  if (info->m_cntWaitForStart.isFinished()) {
    const QZLVector2 target = targetOf(rule.move, player, sd);
    enemy.setSavedPoint(target);
    const QZLVector2 feet = get3DPosition(enemy, enemy.m_info);
    if (vectorLength(subtractVector(target, feet)) <= kArriveDistance) {
      if (stateAtEntry == kStateMoving) enemy.setState(kStateIdle);
      // A jump or a fall goes on: only the floor motion stops.
      set3DVelocity(enemy, enemy.m_info, QZLVector2{0.0f, 0.0f});
    } else {
      if (stateAtEntry == kStateIdle) enemy.setState(kStateMoving);
      QZLHomingParam homing;
      homing.accel = sd.m_setting.m_fWalkAccel;
      homing.maxSpeed = sd.m_setting.m_fWalkMaxSpeed;
      homing.mode = 1;
      homing.active = true;
      homingStep(enemy, enemy.m_info, homing, target.x, target.y);
    }
  }

  // 7. An attack pose ends with its animation.
  if (isAttackState(enemy.m_nState) && sequenceAtEntry != nullptr && sequenceAtEntry->isFinished()) {
    enemy.setState(kStateIdle);
  }

  // 8. The attack.
  if (rule.attack && updateAttack(enemy)) enemy.setState(kStateIdle);
}
