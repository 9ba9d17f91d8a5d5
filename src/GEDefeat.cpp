// What happens when an enemy is hurt and when it is defeated: life and
// damage stages, the burst and its sound, dropped parts and items, the kill
// count, the score, the start of a boss's death and the allies' turning.
#include <cstdint>
#include <limits>
#include <vector>

#include "GEnemy.h"
#include "GItem.h"
#include "GStaticData.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLArmManager.h"

namespace {

constexpr int kDeadState = 17;
constexpr std::int32_t kBurstEffect = 5;
constexpr int kBurstSE = 26;
// The darkness of type 80's room: on while it stands, dimmed once defeated.
constexpr std::int32_t kDarknessOn = 1;
constexpr std::int32_t kDarknessDim = 0;
// Type 63 goes without a burst, a sound or a shake.
constexpr std::int32_t kQuietType = 63;
constexpr std::int32_t kDarkRoomType = 80;
constexpr std::int32_t kBomberType = 89;
constexpr double kDamageStageRatio = 0.3;
constexpr std::int32_t kLastDamageStage = 2;
// On this map allies may be shot without turning the others hostile.
constexpr std::int32_t kAllyFreeMap = 49;

constexpr std::int32_t kBossScoreItems = 30;
constexpr std::int32_t kFirstScoreItem = 20;
constexpr std::int32_t kScoreItemKinds = 12;
constexpr std::int32_t kDropChance = 9;
// The kinds of a drop: score item, item 1 or 2, item 0, item 9, power-up.
constexpr std::int32_t kDropWeights[] = {50, 30, 9, 1, 10};
constexpr std::int32_t kPowerUps[] = {3, 5, 4, 6, 8, 10, 7};

// The parts a type leaves behind, each with its own chance.
struct PartsOf {
  std::int32_t type;
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
};
constexpr PartsOf kParts[] = {
    {38, 16, 17, 18}, {39, 19, 20, 21}, {55, 24, 25, 26}, {64, 29, 30, 31}, {76, 34, 35, 36},
};
constexpr std::int32_t kPartChanceA = 3;
constexpr std::int32_t kPartChanceB = 5;
constexpr std::int32_t kPartChanceC = 5;

// The player's shots that may hurt type 80.
bool hurtsDarkRoomType(std::int32_t shotType) {
  return shotType == 2 || shotType == 9 || shotType == 35 || shotType == 40;
}

bool isShotOfPlayer(const QZLShootingObject* attacker) {
  return attacker != nullptr && attacker->getObjectType() == QZLObjectType::SHOT &&
         attacker->m_nOwnerID == hub().m_objectManager.m_player.m_nID;
}

// A score from a settings file may be as large as the type allows.
std::int64_t addScore(std::int64_t score, std::int64_t add) {
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kBottom = std::numeric_limits<std::int64_t>::min();
  if (add > 0 && score > kTop - add) return kTop;
  if (add < 0 && score < kBottom - add) return kBottom;
  return score + add;
}

std::int32_t drawScoreItem() { return kFirstScoreItem + nextRandom() % kScoreItemKinds; }

// The kind of an ordinary drop, drawn only for the winning kind.
std::int32_t drawDropItem(std::int32_t map) {
  std::int32_t r = nextRandom() % 100;
  int kind = 0;
  for (const std::int32_t weight : kDropWeights) {
    r -= weight;
    if (r < 0) break;
    ++kind;
  }
  switch (kind) {
    case 0:
      return drawScoreItem();
    case 1:
      return nextRandom() % 2 == 1 ? 2 : 1;
    case 2:
      return 0;
    case 3:
      return 9;
    default:
      // No power-ups in a boss's arena.
      if (isBossMap(map) || isMidBossMap(map)) return drawScoreItem();
      return kPowerUps[nextRandom() % 7];
  }
}

}  // namespace

void GEnemy::damage(QZLShootingObject* attacker, float amount) {
  GStaticData& sd = hub();
  // 1.
  if (sd.m_objectManager.m_enemyManager.getEnemySetting(m_nType).m_bInvinsible) return;
  // 2.
  if (m_nType == kDarkRoomType && !(isShotOfPlayer(attacker) && hurtsDarkRoomType(attacker->m_nType))) return;
  // 3.
  const std::int32_t before = truncateToInt32(m_fHP);
  setHP(m_fHP - amount);
  // 4. Only the blow that takes the life below 1 defeats: a dying boss is
  // not defeated again.
  if (before >= 1 && m_fHP < 1.0f) onDefeated(*this, attacker);
  // 5. Compared in double, as the ratio is written.
  if (static_cast<double>(m_fHP) <= kDamageStageRatio * static_cast<double>(m_fMaxHP) &&
      m_nDamageStage < kLastDamageStage) {
    ++m_nDamageStage;
  }
  // 6. The hurt ally cannot be touched again until its counter ends.
  if (m_nSide == 0 && m_lpDamageCounter != nullptr) m_lpDamageCounter->reset();
}

void GEnemy::onDefeated(GEnemy& enemy, QZLShootingObject* attacker) {
  GStaticData& sd = hub();
  GObjectManager& objects = sd.m_objectManager;
  const std::int32_t type = enemy.m_nType;
  // 1.
  if (enemy.m_nSide == 2 || type == 112 || type == 113 || type == 114) objects.m_effectManager.stopChargeEffect();

  if (enemy.m_nSide == 2) {
    // 2. The enemy manager plays the boss's death from here.
    if (enemy.m_lpDyingCounter != nullptr) enemy.m_lpDyingCounter->reset();
    if (enemy.m_lpBurstCounter != nullptr) enemy.m_lpBurstCounter->reset();
    enemy.setState(kDeadState);
  } else if (type == kDarkRoomType) {
    // 3. It stays where it stands; the room brightens.
    enemy.setState(kDeadState);
    sd.m_userData.addKillCount(type, enemy.m_nVariant);
    if (objects.m_effectManager.m_dark.m_nMode == kDarknessOn) objects.m_effectManager.m_dark.m_nMode = kDarknessDim;
    return;
  } else {
    // 4.
    enemy.m_bAlive = false;
    if (type != kQuietType) {
      objects.m_effectManager.create(kBurstEffect, true, enemy.m_fX, enemy.m_fY);
      sd.m_mixer.playSEUnlessPlaying(kBurstSE);
    }
    for (const PartsOf& parts : kParts) {
      if (parts.type == type) dropParts(parts.a, parts.b, parts.c, enemy.m_fX, enemy.m_fY);
    }
    if (type == kBomberType) sd.m_shotFactory.createShots(&enemy, 0, 0, 0);
  }

  // 5.
  if (type != kQuietType) sd.m_screenShake.start();

  // 6. Only a defeat by the player's shot counts, scores and drops.
  if (!isShotOfPlayer(attacker)) return;
  GGame& game = sd.m_game;
  sd.m_userData.addKillCount(type, enemy.m_nVariant);
  game.m_nScore = addScore(game.m_nScore, objects.m_enemyManager.getScore(enemy));

  const std::int32_t map = sd.m_mapManager.getCurrentMapIndex();
  const std::int32_t shotType = attacker->m_nType;
  if (enemy.m_nSide == 0 && shotType != 4 && shotType != 18 && shotType != 19 && map != kAllyFreeMap) {
    // The third ally shot down turns the others on the player.
    const bool wasFinished = game.m_cntAllyKills.isFinished();
    game.m_cntAllyKills.update(1);
    if (!wasFinished && game.m_cntAllyKills.isFinished()) game.m_bAlliesHostile = true;
  }

  if (enemy.m_nSide == 2) {
    for (std::int32_t i = 0; i < kBossScoreItems; ++i) {
      GItem* item = objects.m_itemManager.create(drawScoreItem(), enemy.m_fX, enemy.m_fY);
      if (item != nullptr) scatterObject(*item, item->m_info, 1.0f);
    }
    return;
  }
  if (isGeneratorType(type)) return;
  if (randomInt(100, 0) >= kDropChance) return;
  objects.m_itemManager.create(drawDropItem(map), enemy.m_fX, enemy.m_fY);
}

void GEnemy::dropParts(std::int32_t a, std::int32_t b, std::int32_t c, float x, float y) {
  std::vector<std::int32_t> parts;
  if (nextRandom() % 100 < kPartChanceA) parts.push_back(a);
  if (nextRandom() % 100 < kPartChanceB) parts.push_back(b);
  if (nextRandom() % 100 < kPartChanceC) parts.push_back(c);
  if (!parts.empty()) hub().m_objectManager.m_neutralManager.scatter(parts, x, y);
}

void GEnemy::drawArms() {
  for (const auto& group : m_lpvecArmManagers) group->draw();
}
