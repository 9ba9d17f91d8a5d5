// The player's weapons and power-ups: the four fire slots and the shot
// modes they serve, the two gauges, the timed super modes, what every item
// does to the player, and the airstrike that greets a player back from a
// death.

#include <algorithm>
#include <cstddef>

#include "GEffect.h"
#include "GItem.h"
#include "GPlayer.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLVector2.h"

namespace {

// Logical buttons.
constexpr int kButtonFire = 4;
constexpr int kButtonShotMode = 5;

// The states in which the player can fire.
constexpr int kStanding = 0;
constexpr int kWalking = 1;

// Shot modes: three chosen with the shot-mode button, and the rocket that
// only its super mode arms.
constexpr std::int32_t kChosenShotModes = 3;
constexpr std::int32_t kRocketShotMode = 3;
constexpr int kShotModeSE = 12;

// Shot modes 1 and 2 drain their gauge while fire is held, and need a
// whole unit left to fire at all.
constexpr float kGaugeNeeded = 1.0f;
constexpr float kGaugeDrain = 0.03f;
constexpr float kGaugeRefill = 5.0f;
constexpr float kGaugeMax = 99.0f;

// POWER makes the beam of shot mode 1 fire every frame; SPEED doubles the
// pace of every weapon.
constexpr std::int32_t kPowerBeamStep = 100;
constexpr std::int32_t kSpeedStep = 2;

constexpr std::int32_t kShortInvincibility = 5;
constexpr std::int32_t kLongInvincibility = 100;

constexpr float kHealAmount = 20.0f;
constexpr std::int32_t kSentryEnemyType = 40;

// The bombs of the airstrike and of the item that calls one.
constexpr std::int32_t kRainBombShot = 20;
constexpr int kAirstrikeBombs = 10;
constexpr float kAirstrikeSpeed = 32.0f;
// Shots wait in the pending list until the shot manager's next pass.
constexpr std::int32_t kPendingList = 1;

// The road of the killers: the player arrives there beaten and unarmed.
bool isUnarmedMap(std::int32_t map) { return map == 80 || (map >= 107 && map <= 110); }

// The sound effect of each item type, -1 for none.
int pickUpSound(int itemType) {
  switch (itemType) {
    case GItemType::HEAL:
    case GItemType::FULL_HEAL:
      return 25;
    case GItemType::GAUGE1:
      return 16;
    case GItemType::GAUGE2:
      return 17;
    case GItemType::POWER:
      return 18;
    case GItemType::SPEED:
      return 19;
    case GItemType::TRIPLE:
      return 20;
    case GItemType::BIT:
      return 21;
    case GItemType::ROCKET:
      return 22;
    case GItemType::AIRSTRIKE:
      return 23;
    case GItemType::SENTRY:
      return 24;
    default:
      return itemType >= GItemType::SCORE && itemType <= GItemType::kLastScore ? 15 : -1;
  }
}

}  // namespace

void GPlayer::fire() {
  GStaticData& sd = hub();
  const bool fireHeld = isButtonDown(kButtonFire);
  const bool next = isButtonTriggered(kButtonShotMode);

  if (isUnarmedMap(sd.m_mapManager.getCurrentMapIndex())) return;
  if (m_nState != kStanding && m_nState != kWalking) return;

  const bool rocket = m_superMode.m_nValue == kSuperModeRocket;
  const std::int32_t slotIndex = rocket ? kRocketShotMode : m_nShotMode;
  // The shot mode only ever holds 0 to 3; anything else has no weapon.
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= m_fireSlots.size()) return;
  QZLCounter& interval = m_fireSlots[static_cast<std::size_t>(slotIndex)].m_cntInterval;

  if (fireHeld) {
    bool armed = true;
    if (!rocket && (m_nShotMode == 1 || m_nShotMode == 2)) {
      // An empty gauge holds the slot as it is: its interval does not run
      // on while nothing can be fired.
      const float gauge = m_nShotMode == 1 ? m_fGauge1 : m_fGauge2;
      armed = gauge >= kGaugeNeeded;
      if (armed) spendGauge(m_nShotMode, kGaugeDrain);
    }
    if (armed) {
      std::int32_t step = 1;
      if (m_superMode.m_nValue == kSuperModePower && m_nShotMode == 1) {
        step = kPowerBeamStep;
      } else if (m_superMode.m_nValue == kSuperModeSpeed) {
        step = kSpeedStep;
      }
      if (interval.update(step).finished) {
        interval.reset();
        sd.m_shotFactory.createShots(this, m_nShotMode, m_nAim, 0);
      }
    }
  } else {
    // Released, the weapon is ready again: the next press fires at once.
    interval.finish();
  }

  if (next && m_nShotMode < kRocketShotMode) {
    setShotMode((m_nShotMode + 1) % kChosenShotModes);
    sd.m_mixer.playSE(kShotModeSE);
  }
}

void GPlayer::setShotMode(int mode) {
  m_nShotMode = mode;
  if (mode < kRocketShotMode) m_nNormalShotMode = mode;
  m_cntShotModeIcon.reset();
}

bool GPlayer::spendGauge(int gauge, float amount) {
  float* value = nullptr;
  if (gauge == 1) {
    value = &m_fGauge1;
  } else if (gauge == 2) {
    value = &m_fGauge2;
  } else {
    return false;
  }
  *value -= amount;
  if (*value > 0.0f) return false;
  *value = 0.0f;
  return true;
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

void GPlayer::pickUpItem(int itemType) {
  GStaticData& sd = hub();
  // Priced before the effect, so a heal that fills the player up scores as
  // a heal taken below full health.
  sd.m_game.m_nScore += sd.m_objectManager.m_itemManager.getScore(itemType);
  switch (itemType) {
    case GItemType::HEAL:
      setHP(m_fHP + kHealAmount);
      break;
    case GItemType::GAUGE1:
      m_fGauge1 = std::min(m_fGauge1 + kGaugeRefill, kGaugeMax);
      break;
    case GItemType::GAUGE2:
      m_fGauge2 = std::min(m_fGauge2 + kGaugeRefill, kGaugeMax);
      break;
    case GItemType::POWER:
      startSuperMode(kSuperModePower);
      break;
    case GItemType::SPEED:
      startSuperMode(kSuperModeSpeed);
      break;
    case GItemType::TRIPLE:
      startSuperMode(kSuperModeTriple);
      break;
    case GItemType::BIT:
      startSuperMode(kSuperModeBit);
      break;
    case GItemType::ROCKET:
      startSuperMode(kSuperModeRocket);
      setShotMode(kRocketShotMode);
      break;
    case GItemType::AIRSTRIKE:
      // The rain takes the floor line as a whole number of pixels.
      sd.m_objectManager.m_shotManager.fireShotRain(m_fY, kRainBombShot, m_nID,
                                                    static_cast<std::int32_t>(m_info.m_fBaseY));
      break;
    case GItemType::FULL_HEAL:
      setHP(m_fMaxHP);
      break;
    case GItemType::SENTRY:
      sd.m_objectManager.m_enemyManager.create(kSentryEnemyType, true, m_fX, m_fY);
      break;
    default:
      break;
  }
  const int sound = pickUpSound(itemType);
  if (sound >= 0) sd.m_mixer.playSEUnlessPlaying(sound);
  // Another super mode disarms the rocket: back to the weapon used before.
  if (m_nShotMode == kRocketShotMode && m_superMode.m_nValue != kSuperModeNone &&
      m_superMode.m_nValue != kSuperModeRocket) {
    setShotMode(m_nNormalShotMode);
  }
}

void GPlayer::callAirstrike() {
  GShotManager& shots = hub().m_objectManager.m_shotManager;
  // One diagonal fall for all the bombs, down and to the left; unlike the
  // item's rain, the bombs keep the player's exact floor line.
  const QZLVector2 velocity = setVectorLength(QZLVector2{-1.0f, 2.0f}, kAirstrikeSpeed);
  const float angle = normalizeAngle(angleOf(velocity));
  for (int i = 0; i < kAirstrikeBombs; ++i) {
    const auto step = static_cast<float>(i);
    // Over the start of the map, wherever the player stands.
    const float x = 300.0f + 100.0f * step;
    const float y = m_fY - 600.0f - 50.0f * step;
    GShot* bomb = shots.create(kPendingList, kRainBombShot, m_nID, 0, x, y);
    if (bomb == nullptr) continue;
    bomb->m_lpHalo.reset();
    bomb->m_nFlags |= QZLObjectFlag::Gravity;
    bomb->m_trigger.set(QZLTriggerIndex::Ground, false);
    bomb->m_info.m_fBaseY = m_info.m_fBaseY;
    bomb->m_info.m_fBaseVY = 0.0f;
    bomb->m_fVX = velocity.x;
    bomb->m_fVY = velocity.y;
    bomb->m_fAngle = angle;
  }
}
