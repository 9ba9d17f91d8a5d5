// The drawing of an enemy and the choice of its picture by type, state
// and direction.
#include <cmath>

#include "GArmManager.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GEventLookups.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLSpriteEntry.h"
#include "qzllib/QZLText.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The entry offset of the four facings on the floor: left 1, up 2 (with
// its diagonals), right 3, anything else (down and its diagonals) 0.
int dir4(std::int32_t direction) {
  // Any direction outside 2 to 6, negative ones included, falls to 0, so the offset added to a key
  // always stays within 0 to 3.
  switch (direction) {
    case 2:
      return 1;
    case 3:
    case 4:
    case 5:
      return 2;
    case 6:
      return 3;
    default:
      return 0;
  }
}

// Types whose pictures are mirrored by their facing; all others face left.
bool usesFacing(std::int32_t type) {
  switch (type) {
    case 17:
    case 45:
    case 46:
    case 47:
    case 49:
    case 50:
    case 51:
    case 52:
    case 71:
    case 77:
    case 78:
    case 79:
    case 84:
    case 85:
    case 86:
    case 87:
      return true;
    default:
      // The whole range 90 to 102 is mirrored besides the types listed; 103 and above face left
      // like the rest.
      return type >= 90 && type <= 102;
  }
}

}  // namespace

// The key picks the sprite entry: each type maps its state, its facing or both onto a small block
// of keys. For example, type 60 in state 20 with direction 6 gives 8 + 3 = 11. Types not listed
// always use key 0.
int GEnemy::getSequenceKey() {
  const int state = m_nState;
  const int d4 = dir4(m_nDirection);
  switch (m_nType) {
    case 0:
      switch (state) {
        case 17:
          return 1;
        case 20:
          return 2;
        case 56:
          return 3;
        case 57:
          return 4;
        default:
          return 0;
      }
    case 5:
    case 8:
    case 9:
    case 10:
    case 12:
    case 18:
    case 22:
    case 26:
    case 31:
    case 38:
    case 39:
    case 64:
    case 73:
      return d4;
    case 7:
    case 13:
    case 14:
    case 30:
    case 36:
    case 57:
      return state == 20 ? 1 : 0;
    case 16:
    case 19:
    case 23:
    case 27:
      // Directions 0 and 4, and any number outside 0 to 7, give key 0; every other direction gives
      // key 1.
      return m_nDirection == 0 || m_nDirection == 4 || m_nDirection < 0 || m_nDirection > 7 ? 0 : 1;
    case 20:
    case 21:
    case 24:
    case 25:
    case 28:
    case 29: {
      const GPlayer& player = hub().m_objectManager.m_player;
      // These types look toward the player rather than along their own direction, and only 2, 4
      // and 6 change the key. A direction of 3 or 5 gives 0 here, where dir4 would give 2.
      switch (getDirectionTo(*this, QZLVector2{player.m_fX, player.m_fY})) {
        case 2:
          return 1;
        case 4:
          return 2;
        case 6:
          return 3;
        default:
          return 0;
      }
    }
    case 41:
      return state == 20 ? 1 : state == 56 ? 2 : 0;
    case 42:
      return state == 1 ? 1 : 0;
    case 49:
    case 82:
      return state == 12 ? 1 : 0;
    case 55:
    case 76:
      // State 1 moves these types to the second block of four, so keys 4 to 7 hold the same four
      // facings.
      return (state == 1 ? 4 : 0) + d4;
    case 60:
    case 113:
      // Blocks of four keys, one per state group, each with the facing offset added. State 56
      // facing right gives 12 + 3 = 15; state 6 ignores the facing and gives 16.
      switch (state) {
        case 6:
          return 16;
        case 10:
        case 12:
          return 4 + d4;
        case 20:
          return 8 + d4;
        case 56:
          return 12 + d4;
        default:
          return d4;
      }
    case 61:
    case 114:
      return state == 20 ? 1 : state == 56 ? 2 : state == 91 ? 3 : 0;
    case 62:
    case 68:
      return state == 20 ? 1 : state == 56 ? 2 : state == 57 ? 3 : 0;
    case 67:
      return state == 12 ? 4 + d4 : d4;
    case 80:
      return state == 17 ? 1 : 0;
    case 81:
      switch (state) {
        case 1:
          // The raw direction is used, not dir4. For a direction of 0 to 7, state 1 gives keys 8
          // to 15, other states 0 to 7, and the four listed states 16 to 19.
          return 8 + m_nDirection;
        case 17:
          return 16;
        case 56:
          return 17;
        case 57:
          return 18;
        case 58:
          return 19;
        default:
          return m_nDirection;
      }
    default:
      return 0;
  }
}

// Null when the enemy has no sprite or the sprite has no entry for the key. The left slot is
// always taken; drawing applies the facing.
QZLSequence* GEnemy::getSequence() {
  if (m_lpSprite == nullptr) return nullptr;
  const QZLSpriteEntry* entry = m_lpSprite->getEntry(getSequenceKey());
  return entry == nullptr ? nullptr : entry->getSequence(QZLSpriteEntry::kSlotLeft);
}

namespace {

constexpr int kPlaneShadowKey = 19;
constexpr float kPlaneShadowDrop = 100.0f;
constexpr int kShadowOpacity = 180;
constexpr int kBlinkOpacity = 100;
constexpr int kBlinkPeriod = 8;
constexpr int kBlinkOn = 4;
constexpr int kGhostOpacity = 180;
// The debris colours are the variants' colour table.
constexpr int kVariantColours = 11;
constexpr int kHardDifficulty = 3;
// While type 81 shows its swing key, a picture of type 76 is drawn swinging behind it, timed by
// the body's progress.
constexpr int kSwungEnemyType = 76;
constexpr int kSwingKey = 19;
constexpr int kGrabRangeKey = 20;
// Distance between links of type 47's chain, in the same units as the span from body to ball.
constexpr float kChainSpacing = 10.0f;
// Type 60's arms are drawn for this attack only once its wait for the next attack has finished.
constexpr int kCatchItem = 2;

// A colour passed to setBrightness for the body alone; 255 in every channel means no tint.
struct Tint {
  int r;
  int g;
  int b;
};

// A key the image set lacks draws nothing; it is reported the first time.
void reportMissingKey(int set, int key) {
  if (hub().m_imageSets.noteMissing(set, key)) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemy::draw", __LINE__,
             format("image set %d key %d", set, key).c_str());
  }
}

// The enemy's own picture of the key for the facing, or none.
QZLSequence* ownSequence(const GEnemy& enemy, int key, int facing = -1) {
  // A missing sprite is reported the same way as a missing key, under the image set of the enemy's
  // type.
  QZLSequence* sequence = enemy.m_lpSprite != nullptr ? enemy.m_lpSprite->getSequence(key, facing) : nullptr;
  if (sequence == nullptr) reportMissingKey(getEnemySpriteOf(enemy.m_nType), key);
  return sequence;
}

// Key 0 of the image set of another enemy type: a type from data may name
// no set at all.
QZLSequence* typeSequence(std::int32_t type) {
  const int set = getEnemySpriteOf(type);
  QZLSequence* sequence = hub().m_imageSets.findSequence(set, 0);
  if (sequence == nullptr) reportMissingKey(set, 0);
  return sequence;
}

// The position is truncated to whole pixels. Facing -1 draws unmirrored, and the angle is in the
// degrees the callers compute, such as progress times 360.
void drawAt(const QZLSequence* sequence, float x, float y, int facing, int blend, int alpha, double angle,
            double scale) {
  hub().m_imageSets.drawSequence(sequence, static_cast<int>(x), static_cast<int>(y), facing, blend, alpha, angle,
                                 scale);
}

// Opaque and upright, as the plain layers are drawn.
void drawPlain(const QZLSequence* sequence, const QZLVector2& at) {
  drawAt(sequence, at.x, at.y, -1, kBlendNone, 255, 0.0, 1.0);
}

// While the game is frozen the layer holds its current frame.
void stepUnlessFrozen(QZLSequence* sequence) {
  if (sequence != nullptr && !hub().m_game.isFrozen()) sequence->update(1);
}

// Loops the sequence. It steps even while frozen, so callers that should pause must check isFrozen
// themselves, as type 17 does.
void stepAndRestart(QZLSequence* sequence) {
  if (sequence == nullptr) return;
  sequence->update(1);
  if (sequence->isFinished()) sequence->reset();
}

// How far the sequence is through its current frame, 0 for a frame of no
// time.
float progressOf(const QZLSequence* sequence) {
  // For example, 3 frames elapsed of a 12-frame frame give 0.25, which the spinning layers turn
  // into 90 degrees.
  if (sequence == nullptr) return 0.0f;
  const std::int32_t time = sequence->getCurrentFrame().m_nTime;
  return time != 0 ? static_cast<float>(sequence->m_nElapsed) / static_cast<float>(time) : 0.0f;
}

// Group 0 cast to GArmManager, or null when the enemy has no groups at all.
GArmManager* firstGroup(const GEnemy& enemy) {
  return enemy.m_lpvecArmManagers.empty() ? nullptr : static_cast<GArmManager*>(enemy.m_lpvecArmManagers[0].get());
}

// Types 60 and 111 change their size; all others keep their picture's.
double scaleOf(GEnemy& enemy) {
  if (enemy.m_nType == 111) return 5.0;
  if (enemy.m_nType != 60) return 1.0;
  const GEnemySetting& setting = hub().m_objectManager.m_enemyManager.getEnemySetting(enemy.m_nType);
  if (enemy.m_nCaught >= 0) {
    // Grown once when it catches, however its box compares with the
    // setting's.
    if (!enemy.m_bHitRectScaled) {
      enemy.scaleHitRect(1.5f);
      enemy.m_bHitRectScaled = true;
    }
    return 2.0;
  }
  // The box is restored to the setting's once after a release, so the 1.5 growth is never applied
  // twice.
  if (enemy.m_bHitRectScaled) {
    enemy.m_rcHit = setting.m_rcHit;
    enemy.m_bHitRectScaled = false;
  }
  return 1.0;
}

// A spinning body turns once per frame of its sequence. The sequence is restarted here when
// finished so the turn keeps going, and type 44 turns the other way.
double angleOfBody(const GEnemy& enemy, QZLSequence* sequence) {
  if (enemy.m_bSpinDraw) {
    const float turn = progressOf(sequence) * 360.0f;
    if (sequence != nullptr && sequence->isFinished()) sequence->reset();
    return enemy.m_nType == 44 ? -turn : turn;
  }
  switch (enemy.m_nType) {
    case 32:
    case 72:
      return enemy.m_fAngle;
    case 65:
    case 66:
    case 115:
    case 116:
      // These types' pictures are drawn 90 degrees off their movement angle.
      return enemy.m_fAngle - 90.0f;
    default:
      return 0.0;
  }
}

// The tint of the body, or none.
bool tintOf(const GEnemy& enemy, Tint& tint) {
  // Type 1 is tinted by variant: 1 red, 2 yellow, the others untinted. A variant outside the
  // colour table is reported once per message text and drawn untinted.
  if (enemy.m_nType == 1) {
    const std::int32_t variant = enemy.m_nVariant;
    if (variant < 0 || variant >= kVariantColours) {
      if (hub().noteReport(format("GEnemy::draw variant %d", variant))) {
        QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, "GEnemy::draw", __LINE__, variant, 0,
                 kVariantColours);
      }
      return false;
    }
    if (variant == 1) {
      tint = Tint{255, 0, 0};
      return true;
    }
    if (variant == 2) {
      tint = Tint{255, 255, 0};
      return true;
    }
    return false;
  }
  // Difficulty 3 is MASTER, so type 11 reddens once damaged on MASTER and every harder difficulty.
  if (enemy.m_nType == 11 && hub().m_game.m_nDifficulty >= kHardDifficulty && enemy.m_nDamageStage >= 1) {
    tint = Tint{255, 0, 0};
    return true;
  }
  return false;
}

void drawShadowOf(GEnemy& enemy, const QZLVector2& s, int facing) {
  GStaticData& sd = hub();
  // Hit mode 0 always casts a shadow; hit mode 1 casts one only while its vertical speed is at
  // least 0.1 either way.
  const bool flag = enemy.m_nHitMode == 0 || (enemy.m_nHitMode == 1 && std::fabs(enemy.m_fVY) >= 0.1);
  switch (enemy.m_nType) {
    case 36:
    case 37:
      return;
    case 79: {
      // The plane's shadow is the fly-by's first frame, laid a fixed way
      // below it; the picture puts the silhouette on the plane's own line.
      QZLSequence* shadow = sd.m_imageSets.findSequence(kEffectImageSet, kPlaneShadowKey);
      if (shadow == nullptr) reportMissingKey(kEffectImageSet, kPlaneShadowKey);
      drawAt(shadow, s.x, s.y + kPlaneShadowDrop, facing, kBlendAlpha, kShadowOpacity, 0.0, 1.0);
      return;
    }
    case 89:
      // Type 89 also loses its shadow while its Ground trigger is set.
      if (flag && !enemy.m_trigger.get(QZLTriggerIndex::Ground)) sd.drawShadow(&enemy);
      return;
    default:
      if (flag) sd.drawShadow(&enemy);
      return;
  }
}

// Drawn before the body, so the body covers whatever these layers put under it.
void drawLayersBehind(GEnemy& enemy, const QZLVector2& s, int key, QZLSequence* body) {
  switch (enemy.m_nType) {
    case 20:
    case 21:
    case 24:
    case 25:
    case 28:
    case 29:
      // The base of these types uses key 4 for directions 0 and 4 and key 5 for every other
      // direction.
      drawPlain(ownSequence(enemy, enemy.m_nDirection == 0 || enemy.m_nDirection == 4 ? 4 : 5), s);
      break;
    case 34:
      if (GArmManager* ring = firstGroup(enemy)) {
        // The back half of the ring, behind the body.
        const int n = ring->getArmCount();
        for (int i = 0; i < n; ++i) {
          const float angle = ring->getRingAngle(i, n);
          GEnemy* arm = ring->getArm(i);
          // Only arms at ring angles from 180 up to, but not including, 360 are drawn here, before
          // the body.
          if (arm != nullptr && angle >= 180.0f && angle < 360.0f) arm->draw();
        }
      }
      break;
    case 51: {
      QZLSequence* blade = ownSequence(enemy, 1);
      drawPlain(blade, s);
      if (blade != nullptr && !hub().m_game.isFrozen()) {
        blade->update(1);
        if (blade->isFinished()) blade->reset();
      }
      break;
    }
    case 78:
      if (GArmManager* parts = firstGroup(enemy); parts != nullptr && parts->getArmCount() > 6) {
        // Part 6 is the wheel; it is drawn behind the body, and the loop in front skips it.
        GEnemy* wheel = parts->getArm(6);
        if (wheel != nullptr && wheel->m_bAlive) wheel->draw();
      }
      break;
    case 81:
      if (key == kSwingKey) drawSwing(progressOf(body), -1, kSwungEnemyType, s.x, s.y, enemy.m_lpHalo.get());
      break;
    case 110:
      if (GArmManager* marchers = firstGroup(enemy)) marchers->draw();
      break;
    default:
      break;
  }
}

// Type 40 points by its direction: direction 2 gives (2 + 2) × 45 = 180 degrees. Types 5 and 83
// aim at the player instead, 90 degrees less than the angle of the vector to them.
void drawTurret(GEnemy& enemy, const QZLVector2& s) {
  const GPlayer& player = hub().m_objectManager.m_player;
  double angle = 0.0;
  if (enemy.m_nType == 40) {
    angle = static_cast<double>((enemy.m_nDirection + 2) * 45);
  } else {
    angle = angleOf(QZLVector2{player.m_fX - enemy.m_fX, player.m_fY - enemy.m_fY}) - 90.0f;
  }
  drawAt(ownSequence(enemy, enemy.m_nType == 5 ? 4 : 1), s.x, s.y, -1, kBlendNone, 255, angle, 1.0);
}

// Type 56's mark of what it is about to do; it pulses with its move-interval
// counter.
void drawGrabberOverlay(GEnemy& enemy, const QZLVector2& s, int facing, double angle, double scale) {
  GStaticData& sd = hub();
  // Attack type 3 gives key 5. Key 1 replaces it while the start wait is still running, and the
  // grab-range key overrides both.
  int key = enemy.m_nAttackType + 2;
  if (enemy.m_lpAttackInfo != nullptr && !enemy.m_lpAttackInfo->m_cntWaitForStart.isFinished()) key = 1;
  if (isPlayerInGrabRange(enemy, sd.m_objectManager.m_player)) key = kGrabRangeKey;
  QZLCounter* pulse = enemy.m_lpMoveIntervalCounter.get();
  // Integer halving: with a limit of 30, elapsed 0 to 14 draws at 150 and 15 onward at 200.
  const bool dim = pulse != nullptr && pulse->m_nElapsed < pulse->getLimit() / 2;
  drawAt(ownSequence(enemy, key, facing), s.x, s.y, facing, kBlendAdd, dim ? 150 : 200, angle, scale);
  // The pulse loops, but only while the enemy is drawn and the game is not frozen.
  if (pulse != nullptr && !sd.m_game.isFrozen()) {
    pulse->update(1);
    if (pulse->isFinished()) pulse->reset();
  }
}

void drawLeaperLayers(GEnemy& enemy) {
  GStaticData& sd = hub();
  const QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (enemy.m_nAttackType == kCatchItem && info != nullptr && info->m_cntWaitForNext.isFinished()) enemy.drawArms();
  // m_nCaught is an enemy type here, drawn by its image set's key 0 at the tongue's last arm.
  if (enemy.m_nCaught <= 0) return;
  // The caught ally hangs at the tip of the tongue.
  GArmManager* tongue = firstGroup(enemy);
  const GEnemy* tip = tongue != nullptr ? tongue->getLastArm() : nullptr;
  const QZLScroller* camera = sd.getMainScroller();
  if (tip == nullptr || camera == nullptr) return;
  drawPlain(typeSequence(enemy.m_nCaught), camera->toScreen(QZLVector2{tip->m_fX, tip->m_fY}));
}

// The layers in front of the body; false when the drawing ends here.
bool drawLayersInFront(GEnemy& enemy, const QZLVector2& s, int facing, int alpha, double angle, double scale) {
  switch (enemy.m_nType) {
    case 0: {
      // Only the arm group that belongs to the current attack is drawn, and only when that index
      // exists.
      const int group = getArmGroupOfAttack(enemy.m_nAttackType);
      if (group >= 0 && static_cast<std::size_t>(group) < enemy.m_lpvecArmManagers.size()) {
        enemy.m_lpvecArmManagers[static_cast<std::size_t>(group)]->draw();
      }
      break;
    }
    case 5:
    case 40:
    case 83:
      drawTurret(enemy, s);
      break;
    case 6:
    case 53: {
      QZLSequence* top = ownSequence(enemy, 1);
      // The top turns once per frame of its own sequence; for type 53 a negative angular speed
      // reverses the turn.
      float turn = progressOf(top) * 360.0f;
      if (enemy.m_nType == 53 && enemy.m_fAngleSpeed < 0.0f) turn = -turn;
      drawAt(top, s.x, s.y, facing, kBlendAlpha, alpha, turn, 1.0);
      stepUnlessFrozen(top);
      break;
    }
    case 15: {
      QZLSequence* layer = ownSequence(enemy, 4);
      drawAt(layer, s.x, s.y, facing, kBlendNone, 255, 0.0, 1.0);
      stepUnlessFrozen(layer);
      break;
    }
    case 17: {
      QZLSequence* layer = ownSequence(enemy, 1);
      drawAt(layer, s.x, s.y, facing, kBlendNone, 255, 0.0, 1.0);
      if (!hub().m_game.isFrozen()) stepAndRestart(layer);
      break;
    }
    case 44: {
      QZLSequence* layer = ownSequence(enemy, 1);
      drawAt(layer, s.x, s.y, facing, kBlendAlpha, kGhostOpacity, 0.0, 1.0);
      stepAndRestart(layer);
      break;
    }
    case 32:
    case 34:
    case 77:
    case 79:
      enemy.drawArms();
      break;
    case 47: {
      const GArmManager* group = firstGroup(enemy);
      // The ball is the first arm of group 0, and the link picture is the ball's own key 1.
      GEnemy* ball = group != nullptr && group->getArmCount() > 0 ? group->getArm(0) : nullptr;
      QZLSequence* link = ball != nullptr ? ownSequence(*ball, 1) : nullptr;
      drawChain(enemy, link, kChainSpacing, ball, s);
      enemy.drawArms();
      break;
    }
    case 56:
      drawGrabberOverlay(enemy, s, facing, angle, scale);
      enemy.drawArms();
      break;
    case 58:
      drawAt(ownSequence(enemy, 1), s.x, s.y, facing, kBlendNone, 255, angle, 1.0);
      break;
    case 60:
      drawLeaperLayers(enemy);
      break;
    case 61:
      if (enemy.m_nAttackType == 3 || enemy.m_nAttackType == 6) {
        if (GArmManager* group = firstGroup(enemy)) group->draw();
      }
      break;
    case 75: {
      drawAt(ownSequence(enemy, 1), s.x, s.y, facing, kBlendAdd, 150, 0.0, 1.0);
      QZLSequence* glow = ownSequence(enemy, 2);
      drawAt(glow, s.x, s.y, facing, kBlendAdd, 200, 0.0, 1.0);
      stepAndRestart(glow);
      break;
    }
    case 78:
      if (GArmManager* parts = firstGroup(enemy)) {
        for (int i = 0; i < parts->getArmCount(); ++i) {
          GEnemy* part = parts->getArm(i);
          if (i != 6 && part != nullptr && part->m_bAlive) part->draw();
        }
      }
      break;
    case 88:
      // A pod shows what it will let out; without a record it shows no more.
      if (enemy.m_lpGenerator == nullptr) return false;
      drawPlain(typeSequence(enemy.m_lpGenerator->m_nChildType), s);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// The steps run in order: the screen point, the scale (which can change the hit box), the body's
// key and angle, the blink, then the layers behind, the body and the layers in front. Animations
// step last.
void GEnemy::draw() {
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  // Without a main scroller nothing is drawn and no animation steps.
  if (camera == nullptr) return;
  const bool frozen = sd.m_game.isFrozen();

  // 1. Screen point and size.
  const QZLVector2 s = camera->toScreen(QZLVector2{m_fX, m_fY});
  // Taken first, because scaleOf may resize m_rcHit, which the debug bar below places itself by.
  const double scale = scaleOf(*this);

  // 2. The picture of the type in its state.
  QZLSequence* sequence = getSequence();
  const int key = getSequenceKey();
  const bool hasPictures = m_lpSprite != nullptr && !m_lpSprite->empty();
  // A type without pictures was reported when it was made.
  if (sequence == nullptr && hasPictures) reportMissingKey(getEnemySpriteOf(m_nType), key);

  // 3. Angle.
  const double angle = angleOfBody(*this, sequence);

  // 4. Opacity: the damage blink, 4 frames faint and 4 full.
  int alpha = 255;
  if (m_lpDamageCounter != nullptr && !m_lpDamageCounter->isFinished()) {
    // Elapsed 0 to 3 of every 8 frames draws faint, 4 to 7 at full opacity.
    if (m_lpDamageCounter->m_nElapsed % kBlinkPeriod < kBlinkOn) alpha = kBlinkOpacity;
    // The damage counter runs only while the enemy is drawn and the game is not frozen.
    if (!frozen) m_lpDamageCounter->update(1);
  }
  // These types are always semi-transparent, which also hides the damage blink.
  if (m_nType == 63 || m_nType == 74) alpha = kGhostOpacity;

  // 5. Facing.
  const int facing = usesFacing(m_nType) ? m_nFacing : -1;

  // 6. to 11. The picture with its layers.
  if (hasPictures) {
    Tint tint{255, 255, 255};
    const bool tinted = tintOf(*this, tint);
    drawShadowOf(*this, s, facing);
    drawLayersBehind(*this, s, key, sequence);
    // The brightness is set for the body alone and put back to 255 right after, so the shadow and
    // every other layer stay untinted.
    if (tinted) setBrightness(tint.r, tint.g, tint.b);
    // Alpha blending only when the opacity is below 255; a full-opacity body draws without
    // blending.
    drawAt(sequence, s.x, s.y, facing, alpha < 255 ? kBlendAlpha : kBlendNone, alpha, angle, scale);
    setBrightness(255, 255, 255);
    if (!drawLayersInFront(*this, s, facing, alpha, angle, scale)) return;
  }

  // 12. The attack flash and the ally marker; the animations step.
  if (m_lpAttackFlash != nullptr && !m_lpAttackFlash->isFinished()) {
    drawPlain(m_lpAttackFlash.get(), QZLVector2{s.x + m_vFlashOffset.x, s.y + m_vFlashOffset.y});
  }
  if (m_lpAllyMarker != nullptr) {
    // The marker sits 20 to the left of and 10 above the body, and keeps stepping after it has
    // finished.
    if (!m_lpAllyMarker->isFinished()) drawPlain(m_lpAllyMarker.get(), QZLVector2{s.x - 20.0f, s.y - 10.0f});
    if (!frozen) m_lpAllyMarker->update(1);
  }
  if (!frozen) {
    // The body steps after it is drawn and is not restarted here; only spinning bodies are looped,
    // in angleOfBody.
    if (sequence != nullptr) sequence->update(1);
    if (m_lpAttackFlash != nullptr) m_lpAttackFlash->update(1);
  }

  // 13. Debug overlays.
  sd.m_objectManager.drawHitBox(this, &m_info, m_nHitMode);
  if (sd.m_game.m_bShowDebug) {
    const float x0 = s.x - 30.0f;
    // The life bar sits 20 above the top of the hit box and is 60 wide.
    const float y0 = s.y - m_rcHit.h / 2.0f - 20.0f;
    // A life of no maximum shows an empty bar.
    const float filled = m_fMaxHP > 0.0f ? 60.0f * m_fHP / m_fMaxHP : 0.0f;
    drawRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + 60.0f), static_cast<int>(y0 + 2.0f),
             packColor(0, 0, 0), true);
    drawRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + filled), static_cast<int>(y0 + 2.0f),
             packColor(255, 0, 0), true);
  }
}

void drawChain(GEnemy& enemy, QZLSequence* link, float spacing, GEnemy* ball, const QZLVector2& screenPoint) {
  // Reported once per message text, then nothing is drawn.
  if (enemy.m_lpvecArmManagers.empty()) {
    if (hub().noteReport("drawChain without arm groups")) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "drawChain", __LINE__, "lpEnemy->m_lpvecArmManagers");
    }
    return;
  }
  // A body whose group was never filled has no ball to chain.
  if (ball == nullptr || link == nullptr || !(spacing > 0.0f)) return;
  const QZLVector2 span{ball->m_fX - enemy.m_fX, ball->m_fY - enemy.m_fY};
  // For example, a ball 35 away with spacing 10 gives 3 links at 10, 20 and 30. No link is drawn
  // at the body itself.
  const auto count = static_cast<int>(vectorLength(span) / spacing);
  const QZLVector2 u = normalizeVector(span);
  // Every link is rotated to the chain's direction, from the body toward the ball.
  const float angle = angleOf(u);
  for (int k = 1; k <= count; ++k) {
    const float along = spacing * static_cast<float>(k);
    drawAt(link, screenPoint.x + u.x * along, screenPoint.y + u.y * along, -1, kBlendNone, 255, angle, 1.0);
  }
}
