// What the player does with the buttons: walking and aiming on the floor
// plane, the two commands (the charged attack, and the grab that ends in a
// throw), the struggle against an enemy's hold and the rules of low
// health.

#include <cstddef>
#include <memory>

#include "GPlayer.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLTerrainCollision.h"

namespace {

// Logical buttons.
constexpr int kButtonUp = 0;
constexpr int kButtonDown = 1;
constexpr int kButtonLeft = 2;
constexpr int kButtonRight = 3;
constexpr int kButtonFire = 4;
constexpr int kButtonShotMode = 5;
constexpr int kButtonCommand = 6;
constexpr int kButtonGiveUp = 7;
constexpr int kButtonGrab = 8;
constexpr int kDirectionButtons[] = {kButtonUp, kButtonDown, kButtonLeft, kButtonRight};
// Every press of one of these counts toward breaking free from a hold.
constexpr int kStruggleButtons[] = {kButtonDown, kButtonLeft, kButtonUp, kButtonRight,
                                    kButtonFire, kButtonShotMode, kButtonCommand};

// States of the controls.
constexpr int kStanding = 0;
constexpr int kWalking = 1;
constexpr int kKnockedDown = 3;
constexpr int kHeld = 6;
constexpr int kDying = 17;
constexpr int kSeized = 47;
constexpr int kCommandAttack = 56;
constexpr int kGrab = 57;
constexpr int kThrow = 58;

constexpr int kCommandAttackKind = 0;
constexpr int kGrabKind = 1;

// The walking speed of a weak player, and the SPEED super mode's factor.
constexpr float kWeakWalkSpeed = 0.2f;
constexpr float kSpeedModeFactor = 1.5f;

// The difficulties below this use the command charge instead of the
// button sequences.
constexpr int kFirstSequenceDifficulty = 2;
// The marker that shows the charged command is ready: image set 0.
constexpr int kCommandReadyKey = 29;

// Shots of the commands: the command attack's blast, the thrown enemy, and
// the burst that the throw leaves where the player stands.
constexpr std::int32_t kCommandAttackShot = 44;
constexpr std::int32_t kThrownEnemyShot = 32;
constexpr std::int32_t kThrowBurstShot = 18;
constexpr float kThrowSpeed = 20.0f;
// Shots go straight into the live list.
constexpr std::int32_t kLiveList = 0;

// What breaking free leaves behind.
constexpr std::int32_t kBreakFreeEffect = 5;
// A weak player leaves floor stains now and then, and can give up.
constexpr std::int32_t kFloorStainNeutral = 33;
constexpr int kFloorStainChance = 5;  // in 100, every 10 frames
constexpr int kGiveUpSE = 32;

// The after-effect trigger: kind 0 seizes the player again and heals it a
// little, any other kind knocks it down without harm.
constexpr std::int32_t kSeizingAttacker = 82;
constexpr std::int32_t kKnockingAttacker = 63;
constexpr float kSeizeHeal = -5.0f;

// The direction held: the aim code it gives (-1 for none) and the signs of
// the walk on the two axes.
struct HeldDirection {
  int code = -1;
  int xSign = 0;
  int depthSign = 0;
};

HeldDirection readDirection(const GPlayer& player) {
  const bool up = player.isButtonDown(kButtonUp);
  const bool down = player.isButtonDown(kButtonDown);
  const bool left = player.isButtonDown(kButtonLeft);
  const bool right = player.isButtonDown(kButtonRight);
  HeldDirection held;
  // A pad or keyboard can report opposite directions together: right wins
  // over left and up over down, so the aim and the walk always agree.
  if (right) {
    held.xSign = 1;
    held.code = up ? 5 : (down ? 7 : 6);
  } else if (left) {
    held.xSign = -1;
    held.code = up ? 3 : (down ? 1 : 2);
  } else if (up) {
    held.code = 4;
  } else if (down) {
    held.code = 0;
  }
  if (up) {
    held.depthSign = -1;
  } else if (down) {
    held.depthSign = 1;
  }
  return held;
}

// True in the frame in which the step makes the counter finish.
bool completes(QZLCounter& counter, std::int32_t step) {
  const bool before = counter.isFinished();
  counter.update(step);
  return !before && counter.isFinished();
}

}  // namespace

// --- Controls and commands ---------------------------------------------------

void GPlayer::processInput(float& vx) {
  GStaticData& sd = hub();
  // Every decision by state below is taken on the state the frame began
  // with, though walking or a command may change it on the way.
  const int entryState = m_nState;

  const HeldDirection direction = readDirection(*this);
  // Down alone is also the brake: it stops the player at once, whatever
  // it is doing.
  if (direction.code == 0) {
    vx = 0.0f;
    m_info.m_fBaseVY = 0.0f;
  }

  bool walkable = entryState == kStanding || entryState == kWalking;
  const bool weak = static_cast<int>(m_fHP) <= kPlayerLowHealthHP;
  const bool attacking = isAttackState(entryState);

  // Holding fire keeps the aim while standing or walking, so the player
  // can walk backwards firing; during a command the aim still turns.
  if (direction.code >= 0) {
    if (!weak && isButtonDown(kButtonFire)) {
      if (attacking) m_nAim = direction.code;
    } else if (walkable || (!weak && attacking)) {
      m_nAim = direction.code;
    }
  }

  if (!weak && !attacking && !isButtonDown(kButtonFire) && !isButtonDown(kButtonShotMode)) {
    if (sd.m_game.m_nDifficulty < kFirstSequenceDifficulty) {
      // The easy difficulties trade the button sequences for a charge and
      // one button. The walk below still runs, so a command given with a
      // direction held ends at once in walking.
      if (completes(m_cntCommandCharge, 1)) {
        if (QZLSequence* ready = sd.getSequence(0, kCommandReadyKey)) ready->reset();
      }
      if (m_cntCommandCharge.isFinished()) {
        if (isButtonTriggered(kButtonCommand)) {
          doCommandSpecial(kCommandAttackKind);
          m_cntCommandCharge.reset();
        } else if (isButtonTriggered(kButtonGrab)) {
          doCommandSpecial(kGrabKind);
          m_cntCommandCharge.reset();
        }
      }
    } else {
      for (std::size_t kind = 0; kind < m_vecCommands.size(); ++kind) {
        if (!m_vecCommands[kind]->input(m_bsButtons)) continue;
        // The command roots the player; a fall goes on.
        m_fVX = 0.0f;
        m_info.m_fBaseVY = 0.0f;
        vx = 0.0f;
        walkable = false;
        doCommandSpecial(static_cast<int>(kind));
        break;
      }
    }
  } else {
    for (const auto& command : m_vecCommands) command->reset();
  }

  if (walkable) {
    float speed = sd.m_setting.m_fWalkMaxSpeed;
    if (weak) {
      speed = kWeakWalkSpeed;
    } else if (m_superMode.m_nValue == kSuperModeSpeed) {
      speed = sd.m_setting.m_fWalkMaxSpeed * kSpeedModeFactor;
    }
    // The floor's friction takes RESIST off again at the next physics
    // step, so the player walks at the speed chosen above.
    speed += sd.m_setting.m_fResist;
    // The axes are not normalised: a diagonal walk is faster.
    vx = static_cast<float>(direction.xSign) * speed;
    m_info.m_fBaseVY = static_cast<float>(direction.depthSign) * speed;
    if (direction.xSign != 0 || direction.depthSign != 0) setState(kWalking);
  }

  switch (entryState) {
    case kHeld: {
      // Mashing breaks free: every press counts, two in one frame twice.
      int presses = 0;
      for (const int button : kStruggleButtons) {
        if (isButtonTriggered(button)) ++presses;
      }
      if (presses > 0 && completes(m_cntHold, presses)) {
        setState(kKnockedDown);
        sd.m_objectManager.m_effectManager.create(kBreakFreeEffect, true, m_fX, m_fY);
      }
      break;
    }
    case kCommandAttack: {
      // A pose without a picture has nothing to wait for.
      const QZLSequence* pose = getSequence();
      if (pose == nullptr || pose->isFinished()) {
        setState(kStanding);
        startInvincibility(true);
      }
      break;
    }
    case kGrab: {
      const QZLSequence* pose = getSequence();
      if (pose == nullptr || pose->isFinished()) setState(m_heldEnemy.m_nEnemyType >= 0 ? kThrow : kStanding);
      break;
    }
    case kThrow: {
      const QZLSequence* pose = getSequence();
      if (pose == nullptr || pose->isFinished()) throwHeldEnemy();
      break;
    }
    default:
      break;
  }

  if (weak) {
    // Giving up is a way out for a player too weak to fight on; it is not
    // a death by an enemy, so the record of the last hit is cleared.
    if (isButtonTriggered(kButtonGiveUp)) {
      m_bAlive = false;
      m_hitInfo.clear();
      setState(kDying);
      sd.m_mixer.playSEUnlessPlaying(kGiveUpSE);
    }
    if (m_cntLowHealth.update(1).finished) {
      m_cntLowHealth.reset();
      if (nextRandom() % 100 < kFloorStainChance) {
        sd.m_objectManager.m_neutralManager.create(kFloorStainNeutral, m_fX, m_info.m_fBaseY);
      }
      // The drain never kills: it stops at 1.
      if (static_cast<int>(m_fHP) >= 2) setHP(m_fHP - 1.0f);
    }
  }

  // The trigger runs out whatever the player does, but only strikes a
  // player standing or walking.
  if (m_randomTrigger.update() && (entryState == kStanding || entryState == kWalking)) {
    const bool seize = m_randomTrigger.m_nKind == 0;
    m_hitInfo.m_nAttackerType = seize ? kSeizingAttacker : kKnockingAttacker;
    m_hitInfo.m_nAttackerVariant = 0;
    m_hitInfo.m_nShotType = -1;
    m_hitInfo.m_nAttackerSerial = -1;
    damage(seize ? kSeizeHeal : 0.0f, nullptr, false, seize ? kSeized : kKnockedDown);
  }

  if (m_superMode.m_nValue == kSuperModeBit) runOptions();
  if (m_superMode.m_nValue != kSuperModeNone && completes(m_superMode.m_cntTimer, 1)) endSuperMode();
}

void GPlayer::checkStopWalking() {
  if (m_nState != kWalking || isAttackState(m_nState)) return;
  for (const int button : kDirectionButtons) {
    if (isButtonDown(button)) return;
  }
  setState(kStanding);
}

bool GPlayer::doCommandSpecial(int kind) {
  switch (kind) {
    case kCommandAttackKind:
      setState(kCommandAttack);
      hub().m_objectManager.m_shotManager.create(kLiveList, kCommandAttackShot, m_nID, 0, m_fX, m_fY);
      return true;
    case kGrabKind:
      // Empty-handed until the enemy contact check finds an enemy to grab.
      setState(kGrab);
      m_heldEnemy.m_nEnemyType = -1;
      return true;
    default:
      return false;
  }
}

void GPlayer::throwHeldEnemy() {
  GShotManager& shots = hub().m_objectManager.m_shotManager;
  if (GShot* thrown = shots.create(kLiveList, kThrownEnemyShot, m_nID, m_nAim, m_fX, m_fY)) {
    // The shot draws the enemy it carries.
    if (thrown->m_lpThrowInfo) {
      *thrown->m_lpThrowInfo = m_heldEnemy;
    } else {
      thrown->m_lpThrowInfo = std::make_unique<GThrowInfo>(m_heldEnemy);
    }
    QZLVector2 unit;
    unitVector(static_cast<float>((m_nAim + 2) * 45), unit);
    thrown->m_fVX = kThrowSpeed * unit.x;
    thrown->m_info.m_fBaseVY = kThrowSpeed * unit.y;
  }
  setState(kStanding);
  shots.create(kLiveList, kThrowBurstShot, m_nID, m_nAim, m_fX, m_fY);
  startInvincibility(false);
}

// The options are enemies of the player's side that no manager owns: they
// run the enemy behaviour and contact rules themselves.
void GPlayer::runOptions() {
  GEnemyManager& enemies = hub().m_objectManager.m_enemyManager;
  for (GEnemy& option : m_options) {
    enemies.algorithm(option);
    enemies.checkHitToEnemy(option);
  }
}

void GPlayer::moveOnTerrain() {
  GStaticData& sd = hub();
  QZLBlockManager& blocks = sd.m_blockManager;
  // The player alone collides with its own block set; everything else
  // moves against set 0, so the set is put back at once.
  const int previous = blocks.getCurrentSet();
  blocks.setCurrentSet(kPlayerBlockSet);
  QZLChipHit xHit;
  QZLChipHit depthHit;
  moveWithTerrain(*this, m_info, sd.m_terrain, xHit, depthHit, 1.0f, 1.0f);
  blocks.setCurrentSet(previous);
}
