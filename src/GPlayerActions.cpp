// What the player offers the rest of the game besides its body and
// drawing: the controls, the weapons and the damage. Entry points marked
// "Stand-in" keep the game running until their own rules are built.

#include "GPlayer.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLTerrainCollision.h"

namespace {

constexpr int kPortraitImageSet = 15;
constexpr std::int32_t kShortInvincibility = 5;
constexpr std::int32_t kLongInvincibility = 100;
constexpr int kDyingState = 17;
constexpr int kHeldState = 6;
// The logical direction buttons: up, down, left, right.
constexpr int kDirectionButtons[] = {0, 1, 2, 3};

// Shots whose hit leaves only the short invulnerability.
bool isRapidHitShot(int shotType) {
  return shotType == 21 || shotType == 22 || shotType == 23 || shotType == 37 || shotType == 38;
}

}  // namespace

// --- Controls and commands ---------------------------------------------------

// Stand-in until the controls are built: no walking, aiming, commands or
// struggling yet.
void GPlayer::processInput(float& vx) { (void)vx; }

void GPlayer::checkStopWalking() {
  if (m_nState != 1 || isAttackState(m_nState)) return;
  for (const int button : kDirectionButtons) {
    if (isButtonDown(button)) return;
  }
  setState(0);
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

// --- Weapons and power-ups ---------------------------------------------------

// Stand-in until the weapons are built: nothing is fired.
void GPlayer::fire() {}

void GPlayer::setShotMode(int mode) {
  m_nShotMode = mode;
  if (mode < 3) m_nNormalShotMode = mode;
  m_cntShotModeIcon.reset();
}

void GPlayer::startSuperMode(int mode) {
  m_superMode.m_nValue = mode;
  m_superMode.m_cntTimer.setLimit(kSuperModeFrames);
  m_superMode.m_cntTimer.reset();
}

void GPlayer::endSuperMode() {
  if (m_superMode.m_nValue == kSuperModeRocket) {
    m_nShotMode = m_nNormalShotMode;
    m_cntShotModeIcon.reset();
  }
  m_superMode.m_nValue = kSuperModeNone;
  m_superMode.m_cntTimer.finish();
}

void GPlayer::startInvincibility(bool shortTime) {
  m_lpDamageCounter->setLimit(shortTime ? kShortInvincibility : kLongInvincibility);
  m_lpDamageCounter->reset();
}

// Stand-in until the weapons are built: no airstrike after a death yet.
void GPlayer::callAirstrike() {}

// --- Damage, death and faces -------------------------------------------------

// Stand-in until damage is built in full: HP, the hit state, death, the
// hold and the invulnerability time. Sparks, the death cry and voices, the
// portrait face and the random trigger come later.
void GPlayer::damage(float amount, QZLShootingObject* attacker, bool invulnerable, int hitState) {
  setHP(m_fHP - amount);
  setState(hitState);
  if (static_cast<int>(m_fHP) <= 0 && m_bAlive) {
    m_fHP = 0.0f;
    die(attacker);
  }
  if (m_fHP > 0.0f && hitState == kHeldState) m_cntHold.reset();
  if (invulnerable) startInvincibility(isRapidHitShot(m_hitInfo.m_nShotType));
}

// Stand-in until death is built in full: the player falls (a second death
// of a player already dead changes nothing more), the super mode ends and a
// life is lost in the game scene. The death effect, scattered parts and the
// dying face come later.
void GPlayer::die(QZLShootingObject* attacker) {
  (void)attacker;
  const bool wasAlive = m_bAlive;
  m_bAlive = false;
  if (!isBlownState(m_nState)) setState(kDyingState);
  if (!wasAlive) return;
  endSuperMode();
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  if (sd.m_sceneManager.m_nCurrentScene == kSceneGame && !game.m_bInfiniteLives) {
    if (game.m_nLives == 0) {
      game.m_bGameOver = true;
    } else {
      game.m_nLives = game.m_nLives > 0 ? game.m_nLives - 1 : 0;
    }
  }
}

void GPlayer::setFaceKey(int key) {
  if (m_nFaceKey >= 0 && m_nFaceKey != key) {
    if (GStaticData* sd = GStaticData::instance()) {
      if (QZLSequence* face = sd->m_imageSets.findSequence(kPortraitImageSet, m_nFaceKey)) face->reset();
    }
  }
  m_nFaceKey = key;
}

// Stand-in until the portrait faces are built: the face never changes by
// itself.
bool GPlayer::updateFace() { return false; }
