/*
 * Builds each shot from its type, draws and animates it, and ends it. The constructor takes the
 * picture from image set 4 and the hit rectangle, facing rule and damage from the shot manager's
 * settings record. A switch on the type then changes flags and attaches the optional records
 * (vanish, contrail, target point, throw, life counter, halo), and the side flags come last.
 * draw() runs once per frame: it works out the rotation, draws the shadow, body, carried enemy,
 * halo and hit box, then advances the animation and life counter and may call vanish(). vanish()
 * marks the shot dead, creates what it leaves behind and may start the screen shake.
 */
#include "GShot.h"

#include <cmath>

#include "GEffect.h"
#include "GEventLookups.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {

constexpr int kShotImageSet = 4;
constexpr int kShadowImageSet = 0;
constexpr int kShadowKey = 1;
constexpr int kHaloEffect = 17;
constexpr int kBlastSE = 0;
// The life counter advances once per draw while the game is not frozen, so types 32, 46 and 49 end
// after this many such draws.
constexpr int kLifeFrames = 200;
constexpr float kPlayerBlastScale = 1.5f;

// These types ignore terrain and neutral objects and use the footprint hit rectangle. They play
// the blast sound, are drawn with an added glow, and when left behind by vanish() are enlarged or
// lose their hit flags.
bool isExplosionShot(std::int32_t type) { return type == 4 || type == 18 || type == 19; }

// The halo of these types shows only while the darkness box is on.
bool isHaloInDarkOnly(std::int32_t type) { return type == 2 || type == 9 || type == 35 || type == 40; }

void clearFlags(QZLShootingObject& object, std::uint32_t flags) { object.m_nFlags &= ~flags; }

// Gives null without static data, and the shot then draws no halo; the shot owns the effect that
// is made.
std::unique_ptr<GEffect> makeHalo() {
  GStaticData* sd = GStaticData::instance();
  if (sd == nullptr) return nullptr;
  return std::unique_ptr<GEffect>(sd->m_objectManager.m_effectManager.create(kHaloEffect, false, 0.0f, 0.0f));
}

// frames is the counter's limit: one effect of effectType is left each time it runs out.
std::unique_ptr<GContrailInfo> makeContrail(std::int32_t frames, std::int32_t effectType) {
  auto contrail = std::make_unique<GContrailInfo>();
  contrail->m_counter.setLimit(frames);
  contrail->m_nObjectType = QZLObjectType::EFFECT;
  contrail->m_nEffectType = effectType;
  return contrail;
}

std::unique_ptr<GVanishInfo> makeVanish(std::int32_t objectType, std::int32_t type, std::int32_t count) {
  auto vanish = std::make_unique<GVanishInfo>();
  vanish->m_nObjectType = objectType;
  vanish->m_nType = type;
  vanish->m_nCount = count;
  return vanish;
}

std::unique_ptr<GThrowInfo> makeThrowInfo(std::int32_t enemyType) {
  auto info = std::make_unique<GThrowInfo>();
  info->m_nObjectType = QZLObjectType::ENEMY;
  info->m_nEnemyType = enemyType;
  info->m_nVariant = 0;
  return info;
}

// The turn of the spin: once round per animation frame.
float spinAngle(const QZLSequence* sequence) {
  if (sequence == nullptr || sequence->getFrames().empty()) return 0.0f;
  return sequence->getProgress() * 360.0f;
}

// The image set that the enemy settings name for the type (its SpriteID);
// -1 for a type without one.
int carriedEnemyImageSet(std::int32_t enemyType) { return getEnemySpriteOf(enemyType); }

}  // namespace

GContrailInfo::GContrailInfo() : m_counter(5) {}

GContrailInfo::~GContrailInfo() = default;

// The type is not range-checked here: a type without a picture keeps the base size and an empty
// sprite, and one without a settings record falls back to neutral.
GShot::GShot(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::SHOT;
  const GStaticData* sd = GStaticData::instance();

  m_lpSprite = std::make_unique<QZLSprite>();
  const QZLSprite* set = sd != nullptr ? sd->m_imageSets.findSprite(kShotImageSet) : nullptr;
  if (const QZLSpriteEntry* entry = set != nullptr ? set->getEntry(type) : nullptr) {
    const QZLSequence* first = entry->getSequence(QZLSpriteEntry::kSlotLeft);
    if (first != nullptr && !first->getFrames().empty()) {
      m_fWidth = first->getFrames().front().m_rcSource.w;
      m_fHeight = first->getFrames().front().m_rcSource.h;
    }
    m_lpSprite->setEntry(type, entry->clone());
  }

  // The starting flags are no gravity, hits neutrals, stops at walls, follows terrain and no
  // friction; the cases below change them per type.
  clearFlags(*this, QZLObjectFlag::Gravity);
  m_nFlags |=
      QZLObjectFlag::HitToNeutral | QZLObjectFlag::StopAtWall | QZLObjectFlag::Terrain | QZLObjectFlag::NoFriction;

  // A type outside the table (the shot manager refuses to create one) takes
  // a record of no size and no power.
  const GShotSetting neutral;
  const GShotSetting* found = sd != nullptr ? sd->m_objectManager.m_shotManager.findShotSetting(type) : nullptr;
  const GShotSetting& setting = found != nullptr ? *found : neutral;
  m_rcHit = setting.m_rcHit;
  m_bFaceVelocity = setting.m_bFaceVelocity;
  // Example: a power of 2.5 in the table gives 12.5 damage.
  m_fDamage = setting.m_fPower * 5.0f;

  switch (type) {
    case 1:
    case 8:
    case 34:
      // These types bounce off walls instead of stopping.
      clearFlags(*this, QZLObjectFlag::StopAtWall);
      m_nFlags |= QZLObjectFlag::Bounce;
      break;
    case 2:
    case 9:
    case 35:
    case 40:
      // These cancellers fly over terrain and hit other shots; their halo shows only in the dark.
      clearFlags(*this, QZLObjectFlag::Terrain);
      m_nFlags |= QZLObjectFlag::HitToShot;
      m_lpHalo = makeHalo();
      break;
    case 28:
    case 56:
      clearFlags(*this, QZLObjectFlag::Gravity);
      // Only these two get a target point; they then fall through and share the vanish shot and
      // the contrail of the next group.
      m_lpTargetPoint = std::make_unique<QZLVector2>();
      [[fallthrough]];
    case 3:
    case 41:
    case 54:
    case 55:
      m_lpVanishInfo = makeVanish(QZLObjectType::SHOT, 4, 1);
      m_lpContrailInfo = makeContrail(2, 3);
      break;
    case 4:
    case 18:
    case 19:
      clearFlags(*this, QZLObjectFlag::Terrain | QZLObjectFlag::HitToNeutral);
      // 0 selects the footprint rectangle rather than the standing one.
      m_nHitRectMode = 0;
      break;
    case 13:
      m_bSpin = true;
      m_lpVanishInfo = makeVanish(QZLObjectType::EFFECT, 5, 1);
      break;
    case 20:
    case 42:
      // The rain hits nothing itself; when it ends it leaves shot type 19, one of the explosion
      // types.
      clearFlags(*this, QZLObjectFlag::Terrain | QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToEnemy |
                            QZLObjectFlag::HitToNeutral);
      m_lpVanishInfo = makeVanish(QZLObjectType::SHOT, 19, 1);
      break;
    case 29:
    case 30:
      m_bSpin = true;
      break;
    case 31:
      m_bHoming = true;
      // Starts homing at a random angle and turns by m_fAngleSpeed.
      m_fAngle = static_cast<float>(randomInt(360, 0));
      m_fAngleSpeed = 5.0f;
      break;
    case 32:
    case 46:
      // Type 32 carries enemy type 0 and type 46 carries 76; both live on a counter and leave shot
      // type 18.
      m_lpThrowInfo = makeThrowInfo(type == 32 ? 0 : 76);
      m_lpLifeCounter = std::make_unique<QZLCounter>(kLifeFrames);
      m_lpVanishInfo = makeVanish(QZLObjectType::SHOT, 18, 1);
      m_lpHalo = makeHalo();
      break;
    case 44:
    case 45:
      clearFlags(*this, QZLObjectFlag::Terrain);
      break;
    case 49:
      clearFlags(*this, QZLObjectFlag::Terrain | QZLObjectFlag::StopAtWall | QZLObjectFlag::HitToNeutral);
      m_bSpin = true;
      m_lpLifeCounter = std::make_unique<QZLCounter>(kLifeFrames);
      m_lpVanishInfo = makeVanish(QZLObjectType::SHOT, 4, 1);
      break;
    case 50:
      clearFlags(*this, QZLObjectFlag::Terrain);
      m_lpVanishInfo = makeVanish(QZLObjectType::SHOT, 4, 1);
      break;
    case 51:
      m_lpContrailInfo = makeContrail(5, 16);
      break;
    case 52:
      // The only type that gets gravity back after the flags were cleared above.
      m_nFlags |= QZLObjectFlag::Gravity;
      break;
    default:
      break;
  }

  // Set after the switch, so every canceller type hits shots, including those with no case of
  // their own, such as 21 or 13.
  if (isCancellerShot(type)) m_nFlags |= QZLObjectFlag::HitToShot;

  if (isExplosionShot(type) && sd != nullptr) {
    const DXSoundHandle blast = sd->m_mixer.getSE(kBlastSE);
    // The blast is started only when it is not already playing, so several explosions made in one
    // frame do not restart it.
    if (isSoundHandlePlaying(blast) != 1) playSoundHandle(blast, kPlayOnce, true);
  }

  // The falling shots of the rain stay without a side: while they fall they
  // meet only the player's allies, and the explosion they leave does the rest.
  if (type != 20 && type != 42) {
    // The side is set last and replaces any hit flags the switch left.
    if (setting.m_bEnemySide) {
      m_nFlags |= QZLObjectFlag::HitToPlayer;
      clearFlags(*this, QZLObjectFlag::HitToEnemy);
    } else {
      m_nFlags |= QZLObjectFlag::HitToEnemy;
      clearFlags(*this, QZLObjectFlag::HitToPlayer);
    }
  }
}

GShot::~GShot() {
  m_lpVanishInfo.reset();
  m_lpContrailInfo.reset();
  m_lpTargetPoint.reset();
  m_lpThrowInfo.reset();
  m_lpLifeCounter.reset();
  m_lpHalo.reset();
}

QZLSequence* GShot::getSequence() { return m_lpSprite ? m_lpSprite->getSequence(getSequenceKey(), -1) : nullptr; }

void GShot::draw() {
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  // Without a main camera nothing is drawn, and the animation and life counter do not advance
  // either.
  if (camera == nullptr) return;
  const QZLVector2 screen = camera->toScreen(getPosition());
  const int x = static_cast<int>(screen.x);
  const int y = static_cast<int>(screen.y);
  QZLSequence* sequence = getSequence();

  float angle = 0.0f;
  if (m_bFaceVelocity) {
    // Uses the ground-plane speeds (horizontal and m_info.m_fBaseVY), so a jump's arc does not
    // tilt the shot. When both are about zero it keeps m_fAngle: with no motion, the drawn angle
    // is m_fAngle + 180.
    const QZLVector2 floor{m_fVX, m_info.m_fBaseVY};
    angle = (vectorLength(floor) > 1e-8 ? angleOf(floor) : m_fAngle) + 180.0f;
  } else if (m_bSpin) {
    angle = spinAngle(sequence);
  } else {
    switch (m_nType) {
      case 20:
      case 42:
        angle = m_fAngle + 180.0f;
        break;
      case 28:
      case 56:
        // The mortar instead faces its full velocity, vertical speed included.
        angle = angleOf(QZLVector2{m_fVX, m_fVY}) + 180.0f;
        break;
      case 55:
        // The eight direction codes map to four rotations; an unknown code draws at 90 and resets
        // the facing to 0.
        switch (m_nDirection) {
          case 0:
          case 1:
          case 7:
            angle = 90.0f;
            break;
          case 2:
            angle = 180.0f;
            break;
          case 3:
          case 4:
          case 5:
            angle = 270.0f;
            break;
          case 6:
            angle = 0.0f;
            break;
          default:
            angle = 90.0f;
            m_nFacing = 0;
            break;
        }
        break;
      default:
        break;
    }
  }

  // The shadow is drawn at the base height only while the shot moves vertically faster than 0.1.
  if (std::fabs(m_fVY) > 0.1f) {
    sd.drawAtObject(*this, sd.m_imageSets.findSequence(kShadowImageSet, kShadowKey), m_info.m_fBaseY);
  }

  int blend = kBlendNone;
  int blendValue = 255;
  if (m_nType == 44 || m_nType == 45) {
    blend = kBlendAdd;
    blendValue = 180;
  } else if (isExplosionShot(m_nType)) {
    blend = kBlendAlpha;
    blendValue = 200;
  }

  if (m_lpSprite != nullptr) {
    // The explosions glow: their frame once more, added on, before the body.
    if (isExplosionShot(m_nType)) sd.m_imageSets.drawSequence(sequence, x, y, -1, kBlendAdd, 100, angle, 1.0);
    sd.m_imageSets.drawSequence(sequence, x, y, m_nFacing, blend, blendValue, angle, 1.0);
  }

  // Only type 32 draws the enemy it carries, rotated with the shot's own spin.
  if (m_nType == 32 && m_lpThrowInfo != nullptr) {
    if (m_lpThrowInfo->m_nObjectType != QZLObjectType::ENEMY) {
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GShot::draw", __LINE__,
               m_lpThrowInfo->m_nObjectType, "this->m_lpThrowInfo->m_nObjectType");
    } else {
      const int imageSet = carriedEnemyImageSet(m_lpThrowInfo->m_nEnemyType);
      const QZLSequence* thrown = sd.m_imageSets.findSequence(imageSet, 0);
      if (thrown != nullptr) {
        sd.m_imageSets.drawSequence(thrown, x, y, -1, kBlendNone, 255, spinAngle(sequence), 1.0);
      } else if (sd.m_imageSets.noteMissing(imageSet, 0)) {
        // Once per missing picture: it would be asked for on every frame.
        QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GShot::draw", __LINE__, "lpThrowSeq");
      }
    }
  }

  // The halo follows the shot to its current position each draw; types 32 and 46 always show it.
  if (m_lpHalo != nullptr && (!isHaloInDarkOnly(m_nType) || sd.m_objectManager.m_effectManager.m_dark.m_nMode != -1)) {
    m_lpHalo->m_fX = m_fX;
    m_lpHalo->m_fY = m_fY;
    m_lpHalo->draw();
  }

  sd.m_objectManager.drawHitBox(this, &m_info, m_nHitRectMode);

  // While the game is frozen, shots neither animate nor age, so none of them ends here.
  if (sd.m_game.isFrozen()) return;
  bool animationEnded = m_bStoppedByWall;
  if (sequence != nullptr) {
    const QZLSequenceStatus status = sequence->update(1);
    // A finished sequence ends the shot only when m_nLoopMax is not negative; a wall stop ends it
    // either way.
    animationEnded = animationEnded || (status.finished && sequence->m_nLoopMax >= 0);
  }
  if (animationEnded) {
    // A shot with a life counter only restarts its animation when it ends, even after a wall stop;
    // only the counter ends that shot.
    if (m_lpLifeCounter != nullptr) {
      if (sequence != nullptr) sequence->reset();
    } else {
      vanish();
    }
  }
  if (m_lpLifeCounter != nullptr) {
    m_lpLifeCounter->update(1);
    if (m_lpLifeCounter->isFinished()) vanish();
  }
}

void GShot::vanish() {
  // The shot is only marked dead here; the manager deletes it.
  m_bAlive = false;
  GStaticData& sd = hub();
  GObjectManager& objects = sd.m_objectManager;
  if (m_lpVanishInfo != nullptr) {
    for (std::int32_t i = 0; i < m_lpVanishInfo->m_nCount; ++i) {
      switch (m_lpVanishInfo->m_nObjectType) {
        case QZLObjectType::SHOT: {
          // A leftover shot takes the owner and direction of the shot that made it.
          GShot* left = objects.m_shotManager.create(1, m_lpVanishInfo->m_nType, m_nOwnerID, m_nDirection, m_fX, m_fY);
          if (left == nullptr || !isExplosionShot(left->m_nType)) break;
          // The player's blasts reach further; those of anyone else hurt
          // neither the player nor the enemies.
          if (m_nOwnerID == objects.m_player.m_nID) {
            left->scaleHitRect(kPlayerBlastScale);
          } else {
            clearFlags(*left, QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToEnemy);
          }
          break;
        }
        case QZLObjectType::EFFECT:
          objects.m_effectManager.create(m_lpVanishInfo->m_nType, true, m_fX, m_fY);
          break;
        default:
          break;
      }
    }
  }
  const GShotSetting* setting = objects.m_shotManager.findShotSetting(m_nType);
  // The shake follows the type's shake-on-vanish column in the settings table.
  if (setting != nullptr && setting->m_bShakeOnVanish) sd.m_screenShake.start();
}

bool isCancellerShot(std::int32_t type) {
  switch (type) {
    case 2:
    case 9:
    case 13:
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 35:
    case 37:
    case 38:
    case 39:
    case 40:
      return true;
    default:
      return false;
  }
}

// Types 13 and 23 appear in both lists: they cancel other shots and cannot be cancelled
// themselves.
bool isUncancellableShot(std::int32_t type) {
  switch (type) {
    case 3:
    case 4:
    case 13:
    case 17:
    case 18:
    case 19:
    case 23:
    case 24:
    case 54:
    case 55:
      return true;
    default:
      return false;
  }
}
