// What hits and deaths do to the player: HP, sparks, the hit pose, the
// invulnerability time, voices, the death with its lost life and scattered
// parts, and the portrait face that the status bar shows.

#include <vector>

#include "GPlayer.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

constexpr int kPortraitImageSet = 15;

constexpr int kHeld = 6;
constexpr int kDying = 17;
constexpr int kSeized = 47;

// Sparks of a hit: red debris.
constexpr std::int32_t kHitDebrisRow = 1;
constexpr int kDeathCrySE = 10;
constexpr int kFirstVoiceSE = 3;
constexpr int kVoiceCount = 7;
constexpr std::int32_t kDeathEffect = 14;

// Faces of image set 15.
constexpr int kFaceFine = 0;
constexpr int kFaceHurt = 1;
constexpr int kFaceWorried = 2;
constexpr int kFaceWeak = 3;
constexpr int kFaceBlasted = 4;
constexpr int kFaceBeamed = 5;
constexpr int kFaceDrained = 10;
constexpr int kFaceGrabbedBy82 = 12;
constexpr int kFaceTriggerSeized = 13;
constexpr int kFaceSeizedBy82 = 14;
constexpr int kFaceDying = 15;
constexpr int kFaceTouchedBy48 = 33;

// Enemy types with a hit rule of their own: a touch of 48 shows its own
// face, 63 and 82 leave the after-effect trigger behind.
constexpr int kAttacker48 = 48;
constexpr int kKnockingAttacker = 63;
constexpr int kSeizingAttacker = 82;

// The health ratio counts from the low-health line, not from 0.
constexpr float kLowHealthLine = 30.0f;

struct FaceOf {
  int attackerType;
  int face;
};
constexpr FaceOf kHeldObjectFaces[] = {
    {45, 6}, {46, 6}, {49, 7}, {60, 7}, {50, 8}, {52, 9}, {58, 36}, {59, 34}, {68, 11}, {69, 11}, {71, 11}, {70, 35},
};

// Rapid hits (beams, flames) leave only the short invulnerability.
bool isRapidHitShot(int shotType) {
  return shotType == 21 || shotType == 22 || shotType == 23 || shotType == 37 || shotType == 38;
}

// The parts a death scatters, by its kind.
std::vector<std::int32_t> scatteredParts(int deathKind) {
  switch (deathKind) {
    case 4:
      return {6};
    case 7:
      return {6, 7, 8, 9, 10};
    default:
      return {};
  }
}

// The shared face sequence of a key; none while no hub or picture exists.
QZLSequence* faceSequence(int key) {
  GStaticData* sd = GStaticData::instance();
  return sd == nullptr ? nullptr : sd->m_imageSets.findSequence(kPortraitImageSet, key);
}

}  // namespace

// --- Damage and death ---------------------------------------------------------

void GPlayer::damage(float amount, QZLShootingObject* attacker, bool invulnerable, int hitState) {
  GStaticData& sd = hub();
  const int before = static_cast<int>(m_fHP);
  // A negative amount heals.
  setHP(m_fHP - amount);
  const std::int32_t sparks = 5 + nextRandom() % 5;
  sd.m_objectManager.m_effectManager.burstDebris(kHitDebrisRow, sparks, m_fX, m_fY);
  setState(hitState);

  if (static_cast<int>(m_fHP) <= 0 && m_bAlive) {
    m_fHP = 0.0f;
    die(attacker);
  }

  if (m_fHP <= 0.0f) {
    // The cry comes once, with the hit that took the last HP.
    if (before > 0) sd.m_mixer.playSE(kDeathCrySE);
  } else {
    // A fresh grab needs a fresh round of button presses to break free.
    if (hitState == kHeld) m_cntHold.reset();
    setFaceKey(hitFaceKey(hitState));
    if (QZLSequence* face = faceSequence(m_nFaceKey)) face->reset();
    sd.m_mixer.playSE(kFirstVoiceSE + nextRandom() % kVoiceCount);
  }

  if (invulnerable) startInvincibility(isRapidHitShot(m_hitInfo.m_nShotType));
}

int GPlayer::hitFaceKey(int hitState) {
  const int shotType = m_hitInfo.m_nShotType;
  if (shotType >= 0) {
    if (shotType == 2 || shotType == 35 || shotType == 40) return kFaceBlasted;
    if (shotType == 15 || shotType == 57) return kFaceBeamed;
    return kFaceHurt;
  }
  const int attackerType = m_hitInfo.m_nAttackerType;
  int face = hitState == kHeld ? heldObjectFaceKey(kFaceHurt, attackerType) : kFaceHurt;
  if (attackerType == kAttacker48) {
    face = kFaceTouchedBy48;
  } else if (attackerType == kKnockingAttacker) {
    m_randomTrigger.start(1);
  } else if (attackerType == kSeizingAttacker) {
    if (hitState == kSeized) {
      face = kFaceSeizedBy82;
    } else {
      face = kFaceGrabbedBy82;
      m_randomTrigger.start(0);
    }
  }
  return face;
}

void GPlayer::die(QZLShootingObject* attacker) {
  (void)attacker;
  const bool wasAlive = m_bAlive;
  m_bAlive = false;
  // A player that dies held or blown away keeps that pose.
  if (!isBlownState(m_nState)) setState(kDying);
  // A player already down cannot die again: a dead player landing in a
  // locked state, or a second death from the console, costs no other life.
  if (!wasAlive) return;

  endSuperMode();
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  // Free play costs no life.
  if (sd.m_sceneManager.m_nCurrentScene == kSceneGame && !game.m_bInfiniteLives) {
    if (game.m_nLives == 0) {
      game.m_bGameOver = true;
    } else {
      game.m_nLives = game.m_nLives > 0 ? game.m_nLives - 1 : 0;
    }
  }
  GObjectManager& objects = sd.m_objectManager;
  objects.m_effectManager.create(kDeathEffect, true, m_fX, m_fY);
  const int kind = getDeathKind(m_hitInfo.m_nAttackerType, m_hitInfo.m_nAttackerVariant, m_hitInfo.m_nShotType,
                                m_hitInfo.m_nAttackerSerial);
  const std::vector<std::int32_t> parts = scatteredParts(kind);
  if (!parts.empty()) objects.m_neutralManager.scatter(parts, m_fX, m_fY);
  setFaceKey(heldObjectFaceKey(kFaceDying + kind, m_hitInfo.m_nAttackerType));
}

// --- Portrait faces -------------------------------------------------------------

void GPlayer::setFaceKey(int key) {
  if (m_nFaceKey >= 0 && m_nFaceKey != key) {
    if (QZLSequence* face = faceSequence(m_nFaceKey)) face->reset();
  }
  m_nFaceKey = key;
}

int GPlayer::getHealthFaceKey() const {
  if (m_randomTrigger.m_bActive && m_randomTrigger.m_nKind == 0) return kFaceTriggerSeized;
  const float ratio = (m_fHP - kLowHealthLine) / (m_fMaxHP - kLowHealthLine);
  if (ratio < 0.0f) return kFaceDrained;
  // Compared in double: a ratio of exactly 0.3f lies just above 0.3.
  if (ratio <= 0.3) return kFaceWeak;
  if (ratio <= 0.5) return kFaceWorried;
  return kFaceFine;
}

bool GPlayer::updateFace() {
  if (m_nFaceKey < 0) return false;
  if (hub().m_game.isFrozen()) return false;
  const int before = m_nFaceKey;
  QZLSequence* face = faceSequence(m_nFaceKey);
  if (face != nullptr) face->update(1);
  const int attackerType = m_hitInfo.m_nAttackerType;

  if (isBlownState(m_nState) || isTransientFaceKey(m_nFaceKey)) {
    // The face of a hold stays on its first frame until the player has
    // broken free.
    if (!m_cntHold.isFinished()) {
      if (face != nullptr) face->reset();
      return false;
    }
    if (m_bAlive) setFaceKey(kFaceHurt);
    return m_nFaceKey != before;
  }
  if (!m_bAlive || isDeadState(m_nState)) {
    setFaceKey(attackerType < 0 ? kFaceDying : heldObjectFaceKey(kFaceDying, attackerType));
    return m_nFaceKey != before;
  }
  if (isPlayerStateLocked(m_nState)) {
    if (face != nullptr && face->isFinished()) face->reset();
    return false;
  }
  const int current = m_nFaceKey;
  const bool healthShows = (current >= kFaceFine && current <= kFaceBeamed) ||
                           (current >= kFaceGrabbedBy82 && current <= kFaceSeizedBy82) || current == kFaceTouchedBy48;
  if (healthShows || heldObjectFaceKey(-1, attackerType) >= 0) setFaceKey(getHealthFaceKey());
  return m_nFaceKey != before;
}

bool isTransientFaceKey(int key) {
  switch (key) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 34:
    case 35:
    case 36:
      return true;
    default:
      return false;
  }
}

int heldObjectFaceKey(int defaultKey, int attackerType) {
  for (const FaceOf& row : kHeldObjectFaces) {
    if (row.attackerType == attackerType) return row.face;
  }
  return defaultKey;
}
