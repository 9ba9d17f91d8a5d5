// The player's weapons and power-ups that the items hand over.

#include <algorithm>

#include "GItem.h"
#include "GPlayer.h"
#include "GStaticData.h"
#include "GSuperMode.h"

namespace {

constexpr float kHealAmount = 20.0f;
constexpr float kGaugeRefill = 5.0f;
constexpr float kGaugeMax = 99.0f;
constexpr int kRocketShotMode = 3;
constexpr std::int32_t kSentryEnemyType = 40;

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

// Stand-in until the weapons are built: the score and every item's effect
// on the player, except that the airstrike item fires no shot rain yet (it
// waits for GShotManager::fireShotRain(yRef, type, ownerID, groundLine)).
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
  if (m_nShotMode == kRocketShotMode && m_superMode.m_nValue != kSuperModeNone &&
      m_superMode.m_nValue != kSuperModeRocket) {
    setShotMode(m_nNormalShotMode);
  }
}
