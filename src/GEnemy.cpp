/*
 * Builds an enemy from its type. initialize copies the type's setting into picture, size, hit
 * rectangle, flags and life, sets side, hit mode and target, clones the type's attack pattern and
 * empties every optional holder; setupByType then fills only what its type needs. Rules derived
 * from the result run after setupByType, so a type's changes to Terrain or side carry into
 * HitToNeutral, the dying counters and the ally marker. GAttackCycle is a list of distinct attack
 * items walked in turn. The remaining methods keep the lazily made saved point, the facing shared
 * with arm groups and the damage stage.
 */
#include "GEnemy.h"

#include <algorithm>

#include "GArmManager.h"
#include "GEffect.h"
#include "GStaticData.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLText.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The attack flash and the ally marker are pictures of the effects' set.
constexpr int kEffectImageSet = 6;
constexpr int kAttackFlashKey = 6;
constexpr int kAllyMarkerKey = 13;
// Same value as GEffectType::HALO; the halo of type 81 is made from it.
constexpr int kHaloEffect = 17;
// Types 0 to 114 go through setupByType; any other type keeps only the common set-up of side 1 and
// hit mode 1.
constexpr std::int32_t kLastTableType = 114;

// Sets bit when on and clears it otherwise, leaving every other bit as it was.
void setFlag(std::uint32_t& flags, std::uint32_t bit, bool on) {
  if (on) {
    flags |= bit;
  } else {
    flags &= ~bit;
  }
}

// A clone of the shared sequence, or none (reported once) when the
// effects' set lacks it.
std::unique_ptr<QZLSequence> cloneEffectSequence(int key) {
  QZLDXImageSetContainer& sets = hub().m_imageSets;
  if (const QZLSequence* sequence = sets.findSequence(kEffectImageSet, key)) return sequence->clone();
  // noteMissing is true only the first time a key is missed, so each missing key is reported once.
  if (sets.noteMissing(kEffectImageSet, key)) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemy::initialize", __LINE__,
             format("image set %d key %d", kEffectImageSet, key).c_str());
  }
  return nullptr;
}

// A limit worked out from the wait divisor, cut to whole frames.
std::int32_t frames(double value) { return static_cast<std::int32_t>(value); }

}  // namespace

bool GAttackCycle::add(std::int32_t item) {
  // A duplicate is not added and gives true; a new item is appended and gives false.
  if (std::find(m_vecItems.begin(), m_vecItems.end(), item) != m_vecItems.end()) return true;
  m_vecItems.push_back(item);
  return false;
}

std::int32_t GAttackCycle::current() const {
  // A position out of range, an empty list included, gives -1.
  if (m_nPos < 0 || static_cast<std::size_t>(m_nPos) >= m_vecItems.size()) return -1;
  return m_vecItems[static_cast<std::size_t>(m_nPos)];
}

void GAttackCycle::advance() {
  // A cycle that does not loop stays on its current item; a looping one wraps from past the last
  // item back to 0.
  if (!m_bLoop) return;
  ++m_nPos;
  if (static_cast<std::size_t>(m_nPos) >= m_vecItems.size()) m_nPos = 0;
}

// Makes a type 0 object without calling initialize, so nothing from any type's setting is applied.
GEnemy::GEnemy() : QZLShootingObject(0) {}

GEnemy::GEnemy(std::int32_t type) : QZLShootingObject(type) { initialize(type); }

GEnemy::~GEnemy() {
  // In the order the enemy's records were always freed; the arms go with
  // their groups.
  m_lpGenerator.reset();
  m_lpAttackInfo.reset();
  m_lpStartDelay.reset();
  m_lpMoveIntervalCounter.reset();
  m_lpSavedPoint.reset();
  m_lpAttackFlash.reset();
  m_lpAllyMarker.reset();
  m_lpHomePoint.reset();
  m_lpDyingCounter.reset();
  m_lpBurstCounter.reset();
  m_lpAttackCycle.reset();
  m_lpHalo.reset();
  m_lpvecArmManagers.clear();
}

void GEnemy::setState(int state) {
  // The sequence rewound is the one getSequence gives before m_nState changes, so the animation of
  // the state being left starts over; setting the same state again rewinds nothing.
  if (state != m_nState) {
    if (QZLSequence* sequence = getSequence()) sequence->reset();
  }
  m_nState = state;
}

void GEnemy::initialize(std::int32_t type) {
  GStaticData& sd = hub();
  GEnemyManager& enemies = sd.m_objectManager.m_enemyManager;
  GPlayer& player = sd.m_objectManager.m_player;

  // 1. The type and its setting (the defaults for a type without one).
  m_nType = type;
  m_nObjectType = QZLObjectType::ENEMY;
  m_nDirection = 0;
  const GEnemySetting setting = enemies.getEnemySetting(type);

  // 2. The picture. A type whose SpriteID names no image set still plays,
  // unseen: it gets an empty sprite and the size 0.
  if (const QZLSprite* sprite = sd.m_imageSets.findSprite(setting.m_nSpriteID)) {
    m_lpSprite = sprite->clone();
  } else {
    m_lpSprite = std::make_unique<QZLSprite>();
    if (enemies.noteMissingSprite(type)) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemy::initialize", __LINE__,
               format("image set %d of enemy type %d", setting.m_nSpriteID, type).c_str());
    }
  }
  // The size comes from the current frame's source rectangle; with no sequence it stays 0 by 0.
  const QZLSequence* sequence = getSequence();
  m_fWidth = sequence != nullptr ? sequence->getCurrentFrame().m_rcSource.w : 0.0f;
  m_fHeight = sequence != nullptr ? sequence->getCurrentFrame().m_rcSource.h : 0.0f;

  // 3. Hit rectangle and flags.
  m_rcHit = setting.m_rcHit;
  // Terrain is set for every type here; setupByType clears it for the types that ignore terrain.
  m_nFlags |= QZLObjectFlag::Terrain;
  setFlag(m_nFlags, QZLObjectFlag::HitToShot, setting.m_bHitToShot);
  setFlag(m_nFlags, QZLObjectFlag::HitToPlayer, setting.m_bHitToPlayer);
  setFlag(m_nFlags, QZLObjectFlag::Gravity, setting.m_bGravity);

  // 4. Camp, target and life.
  m_nHitMode = 1;
  m_nSide = 1;
  m_lpTarget = &player;
  // An HPRate of 2 gives 10 hit points.
  m_fMaxHP = setting.m_fHPRate * 5.0f;
  setHP(m_fMaxHP);

  // 5. The wait divisor of the difficulty.
  const double f = static_cast<double>(sd.m_game.getDifficultyTable().fEnemyWaitDivisor);

  // 6. Attack, look and friction.
  m_nAttackType = 0;
  m_nVariant = 0;
  m_bOwnFriction = false;
  m_fFriction = sd.m_setting.m_fResist;
  m_bFireAllowed = true;

  // 7. The enemy's own copy of its type's pattern.
  const QZLAttackInformation* pattern = enemies.findAttackInformation(type);
  m_lpAttackInfo = pattern != nullptr ? pattern->clone() : nullptr;

  // 8. Nothing else held yet.
  m_trigger.set(QZLTriggerIndex::Ground, false);
  m_lpBurstCounter.reset();
  m_lpGenerator.reset();
  m_lpStartDelay.reset();
  m_lpvecArmManagers.clear();
  m_lpHomePoint.reset();
  m_lpAttackFlash.reset();
  m_lpDyingCounter.reset();
  m_lpAllyMarker.reset();
  m_lpAttackCycle.reset();
  m_lpHalo.reset();
  m_lpSavedPoint.reset();
  m_lpMoveIntervalCounter.reset();
  m_bBounced = false;
  m_nDamageStage = 0;

  // 9. The attack flash, shown only when an attack restarts it.
  m_lpAttackFlash = cloneEffectSequence(kAttackFlashKey);
  if (m_lpAttackFlash != nullptr) m_lpAttackFlash->setToEnd();

  // 10. By type.
  if (type >= 0 && type <= kLastTableType) setupByType(f);

  // 11. Whatever collides with the terrain also meets the neutrals' shots.
  setFlag(m_nFlags, QZLObjectFlag::HitToNeutral, (m_nFlags & QZLObjectFlag::Terrain) != 0);

  // 12. The rail riders.
  if (type == 21 || type == 25 || type == 29) setSavedPoint(QZLVector2{0.0f, 0.0f});
  if (type >= 18 && type <= 29) {
    // Types 18 to 29 shrink their hit rectangle by 2 on each side: {0, 0, 32, 32} becomes {2, 2,
    // 28, 28}.
    m_rcHit.x += 2.0f;
    m_rcHit.y += 2.0f;
    m_rcHit.w -= 4.0f;
    m_rcHit.h -= 4.0f;
  }

  // 13. By camp.
  if (m_nSide == 2) {
    m_lpDyingCounter = std::make_unique<QZLCounter>(100);
    m_lpBurstCounter = std::make_unique<QZLCounter>(2);
  } else if (m_nSide == 0) {
    m_nFlags &= ~std::uint32_t{QZLObjectFlag::HitToPlayer};
    if (!sd.m_game.m_bAlliesHostile) m_lpAllyMarker = cloneEffectSequence(kAllyMarkerKey);
  }
}

// Called from initialize for types 0 to kLastTableType after every holder was emptied; each case
// sets side and hit mode through camp, then any extras the type needs.
void GEnemy::setupByType(double f) {
  GStaticData& sd = hub();
  const GPlayer& player = sd.m_objectManager.m_player;
  const auto camp = [this](std::int32_t side, std::int32_t hitMode) {
    m_nSide = side;
    m_nHitMode = hitMode;
  };
  const auto moveCounter = [this](std::int32_t limit) { m_lpMoveIntervalCounter = std::make_unique<QZLCounter>(limit); };
  const auto ownFriction = [this]() { m_bOwnFriction = true; };
  const auto set = [this](std::uint32_t bit) { m_nFlags |= bit; };
  const auto clear = [this](std::uint32_t bit) { m_nFlags &= ~bit; };
  const auto spin = [this](float speed) { m_fAngleSpeed = speed; };
  const auto randomAngle = [this]() { setAngle(static_cast<float>(randomInt(360, 0))); };
  // speed writes slot 2 of the move work array; types 18 to 29 put 9, 3 or 1 there.
  const auto speed = [this](float value) { m_afMoveWork[2] = value; };
  // Arm groups are appended and numbered 0 to count - 1.
  const auto armGroups = [this](int count) {
    for (int k = 0; k < count; ++k) m_lpvecArmManagers.push_back(std::make_unique<GArmManager>(k));
  };
  const auto generator = [this]() { m_lpGenerator = std::make_unique<GGeneratorInfo>(); };
  // cycle builds a fresh attack cycle in the given order; a repeated item would be dropped by add.
  const auto cycle = [this](std::initializer_list<std::int32_t> items) {
    m_lpAttackCycle = std::make_unique<GAttackCycle>();
    for (const std::int32_t item : items) m_lpAttackCycle->add(item);
  };
  // The player's position at set-up time, used as the saved point of types 56, 60 and 81.
  const QZLVector2 playerCentre{player.m_fX, player.m_fY};

  switch (m_nType) {
    case 0:
      camp(2, 0);
      ownFriction();
      armGroups(5);
      moveCounter(20);
      break;
    case 1:
      camp(1, 1);
      set(QZLObjectFlag::Bounce | QZLObjectFlag::NoFriction);
      m_bSpinDraw = true;
      m_nVariant = 0;
      break;
    case 2:
    case 43:
    case 54:
      camp(1, 1);
      clear(QZLObjectFlag::Terrain);
      generator();
      break;
    case 3:
      camp(1, 1);
      set(QZLObjectFlag::Bounce | QZLObjectFlag::NoFriction);
      m_bSpinDraw = true;
      break;
    case 4:
    case 16:
    case 76:
    case 112:
    case 113:
    case 114:
      camp(1, 0);
      break;
    case 5:
      camp(1, 1);
      m_lpStartDelay = std::make_unique<QZLCounter>(100);
      break;
    case 7:
      camp(1, 1);
      moveCounter(50);
      break;
    case 8:
    case 9:
    case 52:
    case 71:
      camp(1, 1);
      // At f = 2 the limit is 23 frames; a larger divisor shortens it.
      moveCounter(frames(25.0 - f));
      ownFriction();
      break;
    case 11:
      camp(2, 1);
      m_bSpinDraw = true;
      moveCounter(45);
      set(QZLObjectFlag::Bounce);
      ownFriction();
      break;
    case 12:
    case 31:
      camp(1, 0);
      clear(QZLObjectFlag::Terrain);
      set(QZLObjectFlag::NoFriction);
      spin(1.0f);
      randomAngle();
      break;
    case 13:
    case 14:
      camp(1, 0);
      setSavedPoint(QZLVector2{0.0f, 0.0f});
      break;
    case 15:
      camp(1, 0);
      set(QZLObjectFlag::Bounce | QZLObjectFlag::NoFriction);
      spin(1.0f);
      break;
    case 17:
      camp(1, 0);
      moveCounter(80);
      clear(QZLObjectFlag::Terrain);
      break;
    case 18:
    case 19:
    case 20:
    case 21:
      camp(1, 1);
      set(QZLObjectFlag::NoFriction);
      speed(9.0f);
      break;
    case 22:
    case 23:
    case 24:
    case 25:
      camp(1, 1);
      set(QZLObjectFlag::NoFriction);
      speed(3.0f);
      break;
    case 26:
    case 27:
    case 28:
    case 29:
      camp(1, 1);
      set(QZLObjectFlag::NoFriction);
      speed(1.0f);
      break;
    case 30:
      camp(1, 0);
      clear(QZLObjectFlag::Terrain);
      ownFriction();
      // At f = 2, 50 / f gives 25; f = 1.5 gives 33.33, cut to 33.
      moveCounter(frames(50.0 / f));
      break;
    case 32:
      camp(2, 1);
      armGroups(1);
      generator();
      m_lpGenerator->m_nChildType = 38;
      break;
    case 33:
      camp(1, 1);
      generator();
      // At f = 2 the start, interval and spawn limits become 50, 25 and 100.
      m_lpGenerator->m_cntStart.setLimit(frames(100.0 / f));
      m_lpGenerator->m_cntInterval.setLimit(frames(50.0 / f));
      m_lpGenerator->m_cntSpawns.setLimit(frames(f * 50.0));
      m_lpGenerator->m_nVariant = 0;
      m_lpGenerator->m_nChildType = -1;
      m_lpGenerator->m_nDirection = -1;
      break;
    case 34:
      camp(1, 1);
      armGroups(1);
      setAngle(45.0f);
      spin(1.0f);
      break;
    case 36:
      camp(1, 1);
      randomAngle();
      spin(1.0f);
      clear(QZLObjectFlag::Gravity);
      break;
    case 37:
      camp(1, 1);
      clear(QZLObjectFlag::Gravity);
      break;
    case 38:
    case 39:
    case 50:
    case 64:
    case 67:
      camp(1, 0);
      set(QZLObjectFlag::Bounce | QZLObjectFlag::NoFriction);
      break;
    case 40:
      camp(0, 1);
      break;
    case 41:
      camp(2, 0);
      ownFriction();
      break;
    case 42:
      camp(1, 1);
      moveCounter(10);
      break;
    case 44:
      camp(1, 1);
      set(QZLObjectFlag::HitToEnemy);
      spin(5.0f);
      m_bSpinDraw = true;
      break;
    case 45:
    case 46:
      camp(1, 1);
      moveCounter(30);
      break;
    case 47:
      camp(1, 1);
      armGroups(1);
      break;
    case 48:
      camp(1, 1);
      randomAngle();
      break;
    case 49:
    case 82:
      camp(1, 0);
      moveCounter(100);
      set(QZLObjectFlag::Bounce | QZLObjectFlag::NoFriction);
      break;
    case 51:
      camp(1, 1);
      moveCounter(frames(25.0 - f));
      clear(QZLObjectFlag::Terrain);
      spin(1.0f);
      ownFriction();
      randomAngle();
      // Its dash time starts spent. A pattern of fewer than two items has
      // no item 1 to hold it: the dash is left out.
      if (m_lpAttackInfo != nullptr) {
        if (QZLAttackItem* item = m_lpAttackInfo->getItem(1)) item->getCounter(0)->setToEnd();
      }
      break;
    case 53:
      camp(1, 1);
      spin(1.0f);
      break;
    case 55:
      camp(0, 0);
      set(QZLObjectFlag::HitToEnemy);
      // It cannot be hit in its first 20 frames.
      m_lpDamageCounter = std::make_unique<QZLCounter>(20);
      break;
    case 56:
      camp(2, 1);
      armGroups(1);
      setSavedPoint(playerCentre);
      cycle({10, 11, 12, 13});
      moveCounter(4);
      spin(5.0f);
      break;
    case 57:
      camp(3, 1);
      moveCounter(50);
      set(QZLObjectFlag::NoFriction);
      break;
    case 60:
      camp(2, 0);
      ownFriction();
      // Its own friction of 8 replaces the setting's resistance copied in initialize.
      m_fFriction = 8.0f;
      m_trigger.set(QZLTriggerIndex::Ground, true);
      armGroups(1);
      cycle({6, 3, 4, 5, 7});
      setSavedPoint(playerCentre);
      randomAngle();
      spin(2.0f);
      break;
    case 61:
      camp(2, 0);
      ownFriction();
      armGroups(1);
      break;
    case 62:
    case 68:
      camp(1, 1);
      moveCounter(frames(f + 50.0));
      break;
    case 63:
      camp(1, 1);
      ownFriction();
      m_fFriction = 0.1f;
      break;
    case 65:
    case 66:
      camp(3, 1);
      set(QZLObjectFlag::HitToEnemy);
      break;
    case 74:
      camp(0, 1);
      clear(QZLObjectFlag::Terrain);
      generator();
      break;
    case 77:
    case 78:
      camp(2, 1);
      armGroups(1);
      setSavedPoint(QZLVector2{0.0f, 0.0f});
      break;
    case 79:
      camp(2, 1);
      armGroups(1);
      setSavedPoint(QZLVector2{0.0f, 0.0f});
      // Nor HitToNeutral, which the common set-up then leaves off.
      clear(QZLObjectFlag::Terrain);
      break;
    case 81:
      camp(2, 1);
      setSavedPoint(playerCentre);
      // Made outside the effect list: the enemy owns and draws it.
      m_lpHalo.reset(sd.m_objectManager.m_effectManager.create(kHaloEffect, false, 0.0f, 0.0f));
      break;
    case 88: {
      camp(1, 1);
      generator();
      std::int32_t weights[] = {60, 35, 5};
      constexpr std::int32_t kChildren[] = {38, 39, 64};
      // The weights 60, 35 and 5 pick an index into kChildren, giving child type 38, 39 or 64.
      m_lpGenerator->m_nChildType = kChildren[randomWeightedIndex(3, weights)];
      break;
    }
    case 104:
    case 105:
    case 106:
    case 107:
    case 108: {
      constexpr std::int32_t kLimits[] = {50, 100, 150, 300, 500};
      camp(1, 1);
      // The type picks its limit in order: 104 gets 50, 106 gets 150, 108 gets 500.
      moveCounter(kLimits[m_nType - 104]);
      break;
    }
    case 110:
      camp(2, 0);
      ownFriction();
      armGroups(1);
      break;
    case 111:
      camp(1, 1);
      moveCounter(300);
      // Size and hit rectangle are scaled by 5 after initialize set them: a hit rectangle {2, 2,
      // 28, 28} becomes {10, 10, 140, 140}.
      m_fWidth *= 5.0f;
      m_fHeight *= 5.0f;
      m_rcHit.x *= 5.0f;
      m_rcHit.y *= 5.0f;
      m_rcHit.w *= 5.0f;
      m_rcHit.h *= 5.0f;
      break;
    case 35:
    case 58:
    case 59:
    case 69:
    case 70:
    case 72:
    case 84:
    case 85:
    case 86:
    case 87:
    case 90:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
    case 97:
    case 99:
    case 100:
    case 101:
    case 102:
    case 103:
      camp(3, 1);
      break;
    default:
      // 6, 10, 73, 75, 80, 83, 89, 98, 109: an ordinary enemy as set up.
      camp(1, 1);
      break;
  }
}

void GEnemy::createMoveIntervalCounter() {
  // An existing counter is kept; only a missing one is made, with a limit of 1.
  if (m_lpMoveIntervalCounter == nullptr) m_lpMoveIntervalCounter = std::make_unique<QZLCounter>(1);
}

QZLVector2 GEnemy::getSavedPoint() {
  // Made on first read from the x position and the floor line when none was set.
  if (m_lpSavedPoint == nullptr) m_lpSavedPoint = std::make_unique<QZLVector2>(QZLVector2{m_fX, m_info.m_fBaseY});
  return *m_lpSavedPoint;
}

void GEnemy::setSavedPoint(const QZLVector2& point) {
  // Creates the point when none exists, otherwise overwrites it in place.
  if (m_lpSavedPoint == nullptr) {
    m_lpSavedPoint = std::make_unique<QZLVector2>(point);
  } else {
    *m_lpSavedPoint = point;
  }
}

void GEnemy::setDirection(std::int32_t facing) {
  // Facing passes to every arm of every group only when it changes; each arm passes it on to its
  // own arms the same way, and null arms are skipped.
  if (facing != m_nFacing) {
    for (const auto& group : m_lpvecArmManagers) {
      for (GEnemy* arm : group->m_vecArms) {
        if (arm != nullptr) arm->setDirection(facing);
      }
    }
  }
  m_nFacing = facing;
}

std::int32_t GEnemy::getDamageStage() const {
  const GStaticData* sd = GStaticData::instance();
  // Damage stages count only above difficulty 2; lower difficulties, or no static data, give stage
  // 0.
  return sd != nullptr && sd->m_game.m_nDifficulty > 2 ? m_nDamageStage : 0;
}

bool GEnemy::isBlowable(const GEnemy& enemy) {
  // An enemy is blowable only with gravity, on side 1 and of one of the listed types.
  if ((enemy.m_nFlags & QZLObjectFlag::Gravity) == 0 || enemy.m_nSide != 1) return false;
  switch (enemy.m_nType) {
    case 1:
    case 3:
    case 8:
    case 9:
    case 12:
    case 17:
    case 30:
    case 31:
    case 38:
    case 39:
    case 52:
    case 63:
    case 64:
      return true;
    default:
      return false;
  }
}

// True for 2, 43, 54 and 74, the setupByType cases that clear Terrain and make a default
// generator.
bool isGeneratorType(std::int32_t type) { return type == 2 || type == 43 || type == 54 || type == 74; }
