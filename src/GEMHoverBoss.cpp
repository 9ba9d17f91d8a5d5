// The hovering boss (type 61): it charges at its home near the top of the
// room, glides to points above or beside the player before it fires, and
// hunts the player during its reflecting item. Its single arm is switched
// on and off by the arm group, not here.
#include "GEnemyManager.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

constexpr int kLeadInSlot = 2;

// The move chosen for the frame.
enum class HoverMove { None, Home, Chase, AbovePlayer, BesidePlayer };

constexpr int kFiringState = 20;        // items 0 to 2 once their wait is over
constexpr int kCloseFiringState = 56;   // items 3 to 6 once their wait is over
constexpr int kCloseWaitingState = 91;  // items 3 to 6 during their wait
constexpr int kWaitingState = 0;        // every other item during its wait
constexpr int kLastAttackingItem = 6;
constexpr float kAbovePlayer = 150.0f;  // how far above the player it stops
constexpr float kHighestStop = 100.0f;  // never closer to the top than this

// "Elapsed exactly k" counts only while the counter runs: a finished one
// rests on its last frame, which is no new frame.
bool hasElapsed(const QZLCounter& counter, std::int32_t k) { return !counter.isFinished() && counter.m_nElapsed == k; }

}  // namespace

QZLVector2 getEnemy61Home() { return tileCenter(10, 3, hub().m_setting.m_nTileSize); }

void GEnemyManager::doEnemy61(GEnemy& enemy) {
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) return;
  const std::int32_t itemIndex = enemy.m_nAttackType;
  QZLAttackItem* item = info->getItem(itemIndex);
  if (item == nullptr) return;

  GStaticData& sd = hub();
  GEffectManager& effects = sd.m_objectManager.m_effectManager;
  const GPlayer& player = sd.m_objectManager.m_player;
  const QZLCounter& wait = info->m_cntWaitForNext;
  const QZLCounter& leadIn = *item->getCounter(kLeadInSlot);
  const QZLVector2 e{enemy.m_fX, enemy.m_info.m_fBaseY};
  HoverMove move = HoverMove::None;
  bool attack = false;

  switch (itemIndex) {
    case 0:
      attack = true;
      if (hasElapsed(wait, 0)) {
        effects.startChargeEffect(enemy.m_fX, enemy.m_fY);
        move = HoverMove::Home;
      } else if (wait.m_nElapsed < wait.getLimit() - 1) {
        effects.m_charge.m_fX = enemy.m_fX;
        effects.m_charge.m_fY = enemy.m_fY;
      } else if (wait.isFinished() && effects.m_charge.m_bActive) {
        effects.stopChargeEffect();
      }
      break;
    case 1:
      attack = true;
      if (wait.isFinished() && hasElapsed(leadIn, 1)) move = HoverMove::BesidePlayer;
      break;
    case 2:
      attack = true;
      if (hasElapsed(leadIn, 1)) move = HoverMove::AbovePlayer;
      break;
    case 3:
      attack = true;
      move = HoverMove::Chase;
      break;
    case 4:
    case 5:
      attack = true;
      if (wait.isFinished() && hasElapsed(leadIn, 1)) move = HoverMove::AbovePlayer;
      break;
    case 6:
      attack = true;
      break;
    default:
      break;
  }

  const bool close = itemIndex >= 3 && itemIndex <= kLastAttackingItem;
  if (wait.isFinished()) {
    if (itemIndex >= 0 && itemIndex <= kLastAttackingItem) enemy.setState(close ? kCloseFiringState : kFiringState);
  } else {
    enemy.setState(close ? kCloseWaitingState : kWaitingState);
  }

  // The glides are set on one frame and run out under the boss's own
  // friction; the chase is renewed every frame.
  const auto glideTo = [&enemy, &e](int frames, const QZLVector2& target) {
    set3DVelocity(enemy, enemy.m_info, getArrivalVelocity(frames, enemy.m_fFriction, e, target));
  };
  switch (move) {
    case HoverMove::Home:
      glideTo(wait.getLimit() / 2, getEnemy61Home());
      break;
    case HoverMove::Chase: {
      const float resist = sd.m_setting.m_fResist;
      enemy.m_fFriction = resist;
      QZLHomingParam param;
      param.accel = resist + 0.5f;
      param.maxSpeed = resist + 1.0f;
      param.mode = 1;
      param.active = true;
      set3DVelocity(enemy, enemy.m_info,
                    steerToward(e, QZLVector2{player.m_fX, player.m_fY}, get3DVelocity(enemy, enemy.m_info), param));
      break;
    }
    case HoverMove::AbovePlayer: {
      const float y = player.m_fY - kAbovePlayer < kHighestStop ? kHighestStop : player.m_fY - kAbovePlayer;
      glideTo(leadIn.getLimit() / 2, QZLVector2{player.m_fX, y});
      break;
    }
    case HoverMove::BesidePlayer:
      glideTo(leadIn.getLimit() / 2, QZLVector2{player.m_fX, getEnemy61Home().y});
      break;
    case HoverMove::None:
      break;
  }

  if (attack) updateAttack(enemy);
}
