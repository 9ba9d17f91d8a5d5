// The per-frame algorithm of the arm groups, by the parent's type.
#include <initializer_list>
#include <span>
#include <string>

#include "GArmManager.h"
#include "GEnemy.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

constexpr int kMarkEffect = 2;
// The type 32 branch gives arm 0 this state when its attack update leaves it outside every attack
// state.
constexpr int kSlotKingStrikeState = 20;
// A type 0 group k is active only while the parent item lies in 3k..3k+2, and its arms then get
// the item minus 3k. For example, group 1 is active for items 3 to 5, and item 4 gives its arms
// attack type 1.
constexpr int kOrbiterItemsPerGroup = 3;
// Dead type 32 arms from index 2 up are moved to this height and have their ground trigger
// cleared.
constexpr float kHiddenY = -100.0f;
// Counter slots that prepareMarkingPart reads from the marking part's current item.
constexpr int kLeadInSlot = 2;
constexpr int kSalvoSlot = 3;

QZLVector2 centreOf(const QZLShootingObject& object) { return QZLVector2{object.m_fX, object.m_fY}; }

// Linear scan of the list; an empty list answers false.
bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  for (const std::int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

// The arm stands with the bottom of its hit rectangle on its ground line.
void putFeetOnLine(GEnemy& arm) {
  // Worked case: m_fY 100, hit.y -10, hit.h 40 and height 40 give a base line of 100 - 10 + 40 -
  // 20 = 110.
  const QZLRect hit = arm.getHitOffset();
  arm.m_info.m_fBaseY = arm.m_fY + hit.y + hit.h - arm.m_fHeight / 2.0f;
}

// Delegates to placeOnGround with the arm's own floor info and the centre's x and y.
void standAt(GEnemy& arm, const QZLVector2& centre) { placeOnGround(arm, arm.m_info, centre.x, centre.y); }

void moveWithPhysics(GEnemy& arm) {
  const GStaticData& sd = hub();
  // Resistance and gravity come from the shared settings, so every arm moved here uses the same
  // values.
  moveWithGround(arm.m_info, arm, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
}

void setFlag(GEnemy& enemy, std::uint32_t bit, bool on) {
  if (on) {
    enemy.m_nFlags |= bit;
  } else {
    enemy.m_nFlags &= ~bit;
  }
}

// Steers the arm's floor velocity from its centre toward the target.
void steerArm(GEnemy& arm, const QZLVector2& target, float accel, float maxSpeed) {
  // The parameters are built fresh on each call, so nothing carries between frames. The new floor
  // velocity comes from steerToward, given the arm's current one.
  QZLHomingParam param;
  param.accel = accel;
  param.maxSpeed = maxSpeed;
  param.mode = 1;
  param.active = true;
  set3DVelocity(arm, arm.m_info, steerToward(centreOf(arm), target, get3DVelocity(arm, arm.m_info), param));
}

// "Elapsed exactly k" holds only for a counter still running: a finished
// one rests on its last frame.
bool hasElapsed(const QZLCounter& counter, std::int32_t k) { return !counter.isFinished() && counter.m_nElapsed == k; }

// Elapsed over limit; a wait of no length is over at once.
float progressOf(const QZLCounter& counter) {
  // Worked case: limit 50 with 40 elapsed gives 0.8, the point where the type 47 ball doubles its
  // turn.
  const std::int32_t limit = counter.getLimit();
  return limit > 0 ? static_cast<float>(counter.m_nElapsed) / static_cast<float>(limit) : 1.0f;
}

// The part that marks where it will strike: on the frame its parent's wait
// ends it starts its item over; then, through the first frame of every
// lead-in but the last salvo's, it takes the point and the marks appear.
// Answers whether the marks are due this frame.
bool prepareMarkingPart(GEnemy& parent, GEnemy& part) {
  // Without attack info, or without an item for the part's attack type, there is nothing to time,
  // so no marks are due.
  if (part.m_lpAttackInfo == nullptr) return false;
  QZLAttackInformation& info = *part.m_lpAttackInfo;
  QZLAttackItem* item = info.getItem(part.m_nAttackType);
  if (item == nullptr) return false;
  // Resetting on the parent's wait-ended frame starts the part's lead-in and salvo counters from
  // zero, in step with the parent's next attack.
  if (parent.m_lpAttackInfo != nullptr && parent.m_lpAttackInfo->m_bWaitEnded) {
    info.m_cntWaitForNext.reset();
    item->resetCounters();
  }
  const QZLCounter& leadIn = *item->getCounter(kLeadInSlot);
  const QZLCounter& salvos = *item->getCounter(kSalvoSlot);
  // Worked case: with a salvo limit of 3, marks are due at lead-in frame 0 while salvos elapsed is
  // 0 or 1, but not at 2, the last salvo.
  return hasElapsed(leadIn, 0) && salvos.m_nElapsed < salvos.getLimit() - 1;
}

// The parts that attack in each of the tank's and the plane's items, in
// the order they fire.
std::span<const int> tankPartsOf(std::int32_t item) {
  // Entries are arm indices, looked up through arm(), whose null answers the caller skips. An item
  // not listed gives an empty span, so no part attacks for it.
  static constexpr int kItem0[] = {0, 1};
  static constexpr int kItem2[] = {7};
  static constexpr int kItem3[] = {2};
  static constexpr int kItem5[] = {3};
  static constexpr int kItem6[] = {4};
  static constexpr int kItem7[] = {5, 6};
  switch (item) {
    case 0:
      return kItem0;
    case 2:
      return kItem2;
    case 3:
      return kItem3;
    case 5:
      return kItem5;
    case 6:
      return kItem6;
    case 7:
      return kItem7;
    default:
      return {};
  }
}

std::span<const int> planePartsOf(std::int32_t item) {
  // Item 1 fires six parts in this order. Items 0 and 3 give an empty span.
  static constexpr int kItem1[] = {8, 9, 10, 5, 6, 7};
  static constexpr int kItem2[] = {3, 4};
  static constexpr int kItem4[] = {1, 2};
  static constexpr int kItem5[] = {0};
  switch (item) {
    case 1:
      return kItem1;
    case 2:
      return kItem2;
    case 4:
      return kItem4;
    case 5:
      return kItem5;
    default:
      return {};
  }
}

}  // namespace

void GArmManager::algorithm() {
  // Without a parent there is no centre or item to follow, so the arms are left untouched this
  // frame.
  if (m_lpParent == nullptr) return;
  GStaticData& sd = hub();
  GEnemyManager& enemies = sd.m_objectManager.m_enemyManager;
  GEffectManager& effects = sd.m_objectManager.m_effectManager;
  GPlayer& player = sd.m_objectManager.m_player;
  GEnemy& parent = *m_lpParent;
  const QZLVector2 p = centreOf(parent);
  const int n = getArmCount();
  const std::int32_t item = parent.m_nAttackType;
  // Out-of-range indices, including -1, answer null instead of reading past m_vecArms.
  const auto arm = [this](int i) -> GEnemy* {
    return i >= 0 && i < getArmCount() ? m_vecArms[static_cast<std::size_t>(i)] : nullptr;
  };
  // The gatekeepers' parts stand on their anchors, facing as the body does.
  const auto standOnAnchors = [&] {
    for (int i = 0; i < n; ++i) {
      GEnemy* a = arm(i);
      if (a == nullptr) continue;
      standAt(*a, getArmAnchor(i, n));
      a->setDirection(parent.m_nFacing);
    }
  };

  switch (parent.m_nType) {
    case 0: {
      // m_nIndex picks which three-item block of the parent's attacks this group answers to.
      const int k = m_nIndex;
      const bool active = item >= kOrbiterItemsPerGroup * k && item <= kOrbiterItemsPerGroup * k + 2;
      if (active) {
        for (GEnemy* a : m_vecArms) {
          if (a != nullptr) a->m_nAttackType = item - kOrbiterItemsPerGroup * k;
        }
      }
      // The wait is read once before the loop, so every arm in the group sees the same answer this
      // frame.
      const bool waiting = isArmWaiting(&parent);
      for (int i = 0; i < n; ++i) {
        GEnemy* a = arm(i);
        if (a == nullptr) continue;
        // The layout point becomes the ground line with the height kept;
        // the feet then go back on the line from the new centre.
        const QZLVector2 place = layoutArm(i, n, parent.m_fAngle / 360.0f, p);
        set3DPosition(*a, a->m_info, place.x, place.y);
        putFeetOnLine(*a);
        // Inactive or waiting groups are still laid out every frame; only attacking and reviving
        // are skipped.
        if (!active || waiting) continue;
        if (a->m_bAlive) {
          // Only group 0 on item 2 records the parent centre as each arm's saved point before its
          // attack update.
          if (k == 0 && item == 2) a->setSavedPoint(p);
          enemies.updateAttack(*a);
        } else {
          // In an active group, a dead arm is revived instead of updated, so it comes back on the
          // next active frame.
          reviveArm(a);
        }
      }
      break;
    }

    case 32:
      for (int i = 0; i < n; ++i) {
        GEnemy* a = arm(i);
        if (a == nullptr) continue;
        if (!a->m_bAlive) {
          // Dead arms 0 and 1 stay where they fell; only dead arms from index 2 up are hidden.
          if (i >= 2) {
            a->m_fY = kHiddenY;
            a->m_trigger.set(QZLTriggerIndex::Ground, false);
          }
          continue;
        }
        moveWithPhysics(*a);
        if (i <= 1) {
          // Worked case: a parent centre at (300, 200) gives targets (250, 225) for arm 0 and
          // (350, 225) for arm 1.
          QZLVector2 target{p.x + (i == 0 ? -50.0f : 50.0f), p.y + 25.0f};
          if (i == 0) {
            // Arm 0 spins by its own angle speed every frame, but attacks only while the parent's
            // ground trigger is set.
            a->setAngle(a->m_fAngle + a->m_fAngleSpeed);
            if (parent.m_trigger.get(QZLTriggerIndex::Ground)) {
              enemies.updateAttack(*a);
              if (!isAttackState(a->m_nState)) a->setState(kSlotKingStrikeState);
            }
          }
          steerArm(*a, target, 2.0f, 32.0f);
          // They ride at the parent's height; their ground line follows, so
          // the depth speed cannot carry it away from them.
          a->m_fY = parent.m_fY;
          putFeetOnLine(*a);
        } else {
          // Arms from index 2 up run their own enemy algorithm instead of being steered.
          enemies.algorithm(*a);
        }
      }
      break;

    case 34:
      m_fRingPhase += m_fRingSpeed;
      // Worked case: phase 355 with speed 10 reaches 365 and wraps to 5.
      if (m_fRingPhase >= 360.0f) m_fRingPhase -= 360.0f;
      for (int i = 0; i < n; ++i) {
        GEnemy* a = arm(i);
        if (a == nullptr) continue;
        // Each arm stands at the parent centre plus its ring offset, then runs its own algorithm.
        const QZLVector2 offset = getRingOffset(i, n);
        standAt(*a, QZLVector2{p.x + offset.x, p.y + offset.y});
        enemies.algorithm(*a);
      }
      break;

    case 47: {
      GEnemy* ball = arm(0);
      if (ball == nullptr) break;
      // The angle is taken before the physics step, so the turn below adds to the angle the frame
      // started with.
      const float startAngle = ball->m_fAngle;
      moveWithPhysics(*ball);
      QZLCounter* wait = parent.m_lpAttackInfo != nullptr ? &parent.m_lpAttackInfo->m_cntWaitForNext : nullptr;
      // Worked case: with a wait limit of 60, the throw happens on elapsed frame 58. Every other
      // frame, the ball is steered toward a point 40 across and 36 along y from the parent, in the
      // direction of the ball's angle.
      if (wait != nullptr && hasElapsed(*wait, wait->getLimit() - 2)) {
        // Thrown at the player's feet.
        const QZLVector2 feet{player.m_fX, player.m_info.m_fBaseY};
        const QZLVector2 unit = normalizeVector(subtractVector(feet, centreOf(*ball)));
        // The throw sets the velocity outright at 10 per frame along the unit direction, not
        // steered.
        set3DVelocity(*ball, ball->m_info, QZLVector2{10.0f * unit.x, 10.0f * unit.y});
      } else {
        QZLVector2 unit;
        unitVector(ball->m_fAngle, unit);
        steerArm(*ball, QZLVector2{p.x + 40.0f * unit.x, p.y + 36.0f * unit.y}, 2.0f, 8.0f);
      }
      float turn = 10.0f;
      if (wait != nullptr) {
        // The spin doubles for the last fifth of the wait.
        if (progressOf(*wait) >= 0.8) turn = 20.0f;
        // This branch advances the parent's wait itself and restarts it when it finishes, so the
        // throw repeats every cycle.
        wait->update(1);
        if (wait->isFinished()) wait->reset();
      }
      ball->setAngle(startAngle + turn);
      break;
    }

    case 56: {
      // Ten arms are needed: arms 4 and 5 reach toward arm 6, and arms 7 and 8 toward arm 9.
      if (n < 10) break;
      solveTwoBoneArm(true, arm(4), arm(5), p, centreOf(*arm(6)));
      solveTwoBoneArm(false, arm(7), arm(8), p, centreOf(*arm(9)));
      // On these items arms 6 and 9 are not hovered, so they move only by their own velocity and
      // physics.
      if (!isOneOf(item, {1, 3, 5, 7, 9, 10, 11, 12, 13})) {
        hoverArm(arm(6), true, p);
        hoverArm(arm(9), false, p);
      }
      moveWithPhysics(*arm(6));
      moveWithPhysics(*arm(9));
      for (GEnemy* a : m_vecArms) {
        // Any arm that holds the player carries the player along, matched on the two base lines.
        if (a != nullptr && isPlayerHeldBy(player, *a)) {
          placeHeldObject(*a, player, a->m_info.m_fBaseY, player.m_info.m_fBaseY);
        }
      }
      // Items 14 to 17 each drive one of arms 2, 3, 0 and 1. Items 0 to 13 run no attack here, and
      // anything else is reported.
      switch (item) {
        case 14:
          enemies.updateAttack(*arm(2));
          break;
        case 15:
          enemies.updateAttack(*arm(3));
          break;
        case 16:
          enemies.updateAttack(*arm(0));
          break;
        case 17:
          enemies.updateAttack(*arm(1));
          break;
        default:
          if (item < 0 || item > 13) {
            // Checked every frame: reported the first time only.
            if (sd.noteReport("GArmManager::algorithm item " + std::to_string(item))) {
              QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE,
                       "GArmManager::algorithm", __LINE__, item, "lpParentEnemy->getAttackType()");
            }
          }
          break;
      }
      break;
    }

    case 60: {
      GEnemy* tip = getLastArm();
      if (tip == nullptr) break;
      // The parent takes its caught value from the chain's tip every frame.
      parent.m_nCaught = tip->m_nCaught;
      // On any item but 2 the whole chain gathers at a point 10 along y from the parent centre and
      // cannot hit enemies.
      if (item != 2) {
        for (GEnemy* a : m_vecArms) {
          if (a == nullptr) continue;
          standAt(*a, QZLVector2{p.x, p.y + 10.0f});
          setFlag(*a, QZLObjectFlag::HitToEnemy, false);
        }
        break;
      }
      setFlag(*tip, QZLObjectFlag::HitToEnemy, true);
      if (isPlayerHeldBy(player, *tip)) placeHeldObject(*tip, player, tip->m_info.m_fBaseY, player.m_info.m_fBaseY);
      const QZLVector2 reach = subtractVector(centreOf(*tip), p);
      // Worked case: a tip 120 from the parent with n = 4 gives links of 30. Arms 0 to 2 stand at
      // 15, 45 and 75 along the line, and the tip (index 3) is not moved by the loop.
      const float link = vectorLength(reach) / static_cast<float>(n);
      const QZLVector2 u = normalizeVector(reach);
      const float angle = angleOf(QZLVector2{u.x * link, u.y * link});
      for (int i = 0; i <= n - 2; ++i) {
        GEnemy* a = arm(i);
        if (a == nullptr) continue;
        const float along = link / 2.0f + static_cast<float>(i) * link;
        standAt(*a, QZLVector2{p.x + u.x * along, p.y + u.y * along});
        a->setAngle(angle);
        setFlag(*a, QZLObjectFlag::HitToEnemy, true);
      }
      break;
    }

    case 61: {
      GEnemy* a = arm(0);
      if (a == nullptr) break;
      standAt(*a, p);
      // The arm is alive only on items 3 and 6, and is dead on every other item.
      a->m_bAlive = item == 3 || item == 6;
      break;
    }

    case 77: {
      standOnAnchors();
      for (GEnemy* a : m_vecArms) {
        // Attack type 0 is used while an arm is alive and 1 once it is dead.
        if (a != nullptr) a->m_nAttackType = a->m_bAlive ? 0 : 1;
      }
      int active = -1;
      // Items 2, 5 and any unlisted item leave the index at -1, where arm() answers null and no
      // part attacks.
      switch (item) {
        case 0:
          active = 0;
          break;
        case 1:
          active = 1;
          break;
        case 3:
          active = 2;
          break;
        case 4:
          active = 3;
          break;
        case 6:
          active = 4;
          break;
        default:
          break;
      }
      if (item == 4) {
        // On item 4, arm 3 marks the player's feet with a single effect.
        GEnemy* gun = arm(3);
        if (gun != nullptr && prepareMarkingPart(parent, *gun)) {
          const QZLVector2 feet{player.m_fX, player.m_info.m_fBaseY};
          gun->setSavedPoint(feet);
          effects.create(kMarkEffect, true, feet.x, feet.y);
        }
      }
      if (!isArmWaiting(&parent) && arm(active) != nullptr) enemies.updateAttack(*arm(active));
      break;
    }

    case 78: {
      standOnAnchors();
      if (isArmWaiting(&parent)) break;
      const std::span<const int> parts = tankPartsOf(item);
      if (item == 5) {
        GEnemy* gun = arm(3);
        if (gun != nullptr && prepareMarkingPart(parent, *gun)) {
          gun->setSavedPoint(centreOf(player));
          // The marks cover the player's tile and the diamond around it.
          const std::int32_t size = sd.m_setting.m_nTileSize;
          // The float-to-int casts truncate toward zero. Worked case: tile size 32 and player x
          // 100 give column 3.
          const auto column = static_cast<std::int32_t>(player.m_fX / static_cast<float>(size));
          const auto row = static_cast<std::int32_t>(player.m_fY / static_cast<float>(size));
          const QZLVector2 centre = tileCenter(column, row, size);
          // Thirteen marks are made: one effect per neighbour offset, around the player's tile
          // centre.
          for (std::int32_t k = 0; k < 13; ++k) {
            const QZLVector2 offset = getNeighbourOffset13(k);
            effects.create(kMarkEffect, true, centre.x + offset.x, centre.y + offset.y);
          }
        }
      }
      for (const int i : parts) {
        if (GEnemy* a = arm(i)) enemies.updateAttack(*a);
      }
      break;
    }

    case 79: {
      standOnAnchors();
      if (isArmWaiting(&parent)) break;
      const std::span<const int> parts = planePartsOf(item);
      for (const int i : parts) {
        GEnemy* a = arm(i);
        if (a == nullptr) continue;
        // Each firing part gets attack type 0 while alive and 1 once dead, just before its attack
        // update.
        a->m_nAttackType = a->m_bAlive ? 0 : 1;
        enemies.updateAttack(*a);
      }
      break;
    }

    case 110: {
      // The marchers hurry as the body weakens: 5 pixels a frame at full
      // life, 10 at none.
      const float life = parent.m_fMaxHP > 0.0f ? parent.m_fHP / parent.m_fMaxHP : 0.0f;
      const float speed = (1.0f - life) * 5.0f + 5.0f;
      const auto width = static_cast<float>(sd.m_setting.m_nWindowWidth);
      for (GEnemy* a : m_vecArms) {
        if (a == nullptr) continue;
        a->m_fX -= speed;
        // A marcher that passes x = -200 wraps to 200 past the window's right edge, so the line
        // keeps cycling.
        if (a->m_fX < -200.0f) a->m_fX = width + 200.0f;
        putFeetOnLine(*a);
        // Dead marchers still move and wrap, but only living ones attack.
        if (a->m_bAlive) enemies.updateAttack(*a);
      }
      break;
    }

    default:
      break;
  }
}
