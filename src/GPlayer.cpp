#include "GPlayer.h"

#include <cstddef>
#include <memory>

#include "GEffect.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

constexpr float kPlayerSize = 64.0f;
constexpr QZLRect kPlayerHitRect{23.0f, 13.0f, 19.0f, 37.0f};
constexpr float kPlayerMaxHP = 130.0f;
// The invulnerability of a fresh start.
constexpr std::int32_t kLongInvincibility = 100;
constexpr float kStartGauge = 10.0f;
// Half the depth of the strip the map edges are tested against.
constexpr float kFootprintDepth = 5.0f;

// The option objects of the BIT super mode are enemies of this type,
// drawn turned by these angles.
constexpr std::int32_t kOptionEnemyType = 44;
constexpr float kOptionAngles[2] = {0.0f, 180.0f};
// The glow drawn around a swung enemy.
constexpr std::int32_t kSwingEffectType = 17;
// The talk prompt of image set 0.
constexpr int kTalkPromptKey = 14;

// Command kinds 0 (the charged attack) and 1 (the grab), as logical buttons.
constexpr int kCommandButtons[2][4] = {{0, 1, 3, 2}, {0, 1, 2, 3}};

struct FireSlotSetup {
  std::int32_t id;
  std::int32_t interval;
};
constexpr FireSlotSetup kFireSlotSetups[4] = {{0, 4}, {1, 10}, {2, 2}, {3, 20}};

// Poses of the body, by state; the stand and walk poses add the aim code.
constexpr int kStandKey = 0;
constexpr int kWalkKey = 8;
constexpr int kWeakStandKey = 20;
constexpr int kWeakWalkKey = 28;
constexpr int kHurtKey = 16;
constexpr int kDyingKey = 53;

// A key chosen by one number: a state, a shot type or an attacker type.
struct KeyOf {
  int value;
  int key;
};
// States whose pose is one fixed key.
constexpr KeyOf kFixedStateKeys[] = {{47, 48}, {56, 49}, {57, 50}, {58, 51}};

// Knocked down by a shot: the pose by the shot's type.
constexpr KeyOf kHurtByShotKeys[] = {{14, 17}, {35, 17}, {40, 17}, {15, 18}, {57, 18}};
// Knocked down without a shot: the pose by the attacker's enemy type.
constexpr KeyOf kHurtByContactKeys[] = {{48, 38}, {82, 47}};

constexpr KeyOf kHeldObjectPoses[] = {
    {45, 36}, {46, 37}, {49, 39}, {50, 40}, {51, 43}, {52, 41}, {57, 46}, {60, 52}, {68, 45}, {69, 45}, {71, 45},
};

// Kinds of death: by the hitting shot's type, and without a shot by the
// attacker's type. A kind that depends on the attacker as well lists it;
// -1 matches any attacker.
struct ShotDeath {
  int shotType;
  int attackerType;
  int kind;
};
constexpr ShotDeath kShotDeaths[] = {
    {3, -1, 7},   {4, -1, 7},   {18, -1, 7},  {19, -1, 7},  {41, -1, 7},  {42, -1, 7}, {54, -1, 7},
    {5, -1, 2},   {6, 15, 10},  {6, -1, 6},   {13, -1, 3},  {14, -1, 12}, {15, -1, 12}, {21, -1, 12},
    {22, -1, 12}, {35, -1, 12}, {37, -1, 12}, {38, -1, 12}, {40, -1, 12}, {57, -1, 12}, {16, -1, 8},
    {17, 13, 15}, {17, 14, 11}, {17, -1, 0},  {23, -1, 4},  {26, -1, 4},
};
struct ContactDeath {
  int firstType;
  int lastType;
  int kind;
};
constexpr ContactDeath kContactDeaths[] = {
    {4, 4, 1},   {8, 8, 5},   {9, 9, 9},   {16, 16, 13}, {18, 29, 3},  {30, 30, 14},
    {38, 38, 16}, {39, 39, 17}, {48, 48, 18}, {58, 58, 21}, {59, 59, 19}, {70, 70, 20},
};

template <std::size_t N>
int lookUp(const KeyOf (&table)[N], int value, int fallback) {
  for (const KeyOf& row : table) {
    if (row.value == value) return row.key;
  }
  return fallback;
}

}  // namespace

GPlayer::GPlayer() : m_superMode(kSuperModeNone, kSuperModeFrames) {
  m_fWidth = kPlayerSize;
  m_fHeight = kPlayerSize;
  m_rcHit = kPlayerHitRect;
  m_fMaxHP = kPlayerMaxHP;
  m_fHP = kPlayerMaxHP;
  m_nFlags = QZLObjectFlag::Gravity | QZLObjectFlag::Terrain | QZLObjectFlag::HitToEnemy;
  m_nObjectType = QZLObjectType::PLAYER;
  m_trigger.set(QZLTriggerIndex::Ground, false);
  m_lpDamageCounter = std::make_unique<QZLCounter>(kLongInvincibility);

  m_cntHold.finish();
  for (const auto& buttons : kCommandButtons) {
    auto command = std::make_unique<GCommandSequence>();
    command->addSteps(buttons[0], buttons[1], buttons[2], buttons[3]);
    m_vecCommands.push_back(std::move(command));
  }
  for (std::size_t i = 0; i < m_fireSlots.size(); ++i) {
    m_fireSlots[i].m_nId = kFireSlotSetups[i].id;
    m_fireSlots[i].m_cntInterval.setLimit(kFireSlotSetups[i].interval);
  }
  m_cntShotModeIcon.finish();
}

GPlayer::~GPlayer() {
  m_lpTalkPrompt.reset();
  m_lpSwingEffect.reset();
}

void GPlayer::setState(int state) {
  if (state != m_nState) {
    // The pose still showing is that of the old state: rewound, it starts
    // from its first frame the next time it is shown.
    if (QZLSequence* showing = getSequence()) showing->reset();
  }
  m_nState = state;
}

int GPlayer::getSequenceKey() {
  const bool weak = static_cast<int>(m_fHP - static_cast<float>(kPlayerLowHealthHP)) <= 0;
  switch (m_nState) {
    case 0:
      return (weak ? kWeakStandKey : kStandKey) + m_nAim;
    case 1:
      return (weak ? kWeakWalkKey : kWalkKey) + m_nAim;
    case 3:
      if (m_hitInfo.m_nShotType >= 0) return lookUp(kHurtByShotKeys, m_hitInfo.m_nShotType, kHurtKey);
      return lookUp(kHurtByContactKeys, m_hitInfo.m_nAttackerType, kHurtKey);
    case 6:
      return heldObjectPoseKey(kHurtKey, m_hitInfo.m_nAttackerType);
    case 17:
      return heldObjectPoseKey(kDyingKey + getDeathKind(m_hitInfo.m_nAttackerType, m_hitInfo.m_nAttackerVariant,
                                                        m_hitInfo.m_nShotType, m_hitInfo.m_nAttackerSerial),
                               m_hitInfo.m_nAttackerType);
    default:
      return lookUp(kFixedStateKeys, m_nState, m_nAim);
  }
}

QZLSequence* GPlayer::getSequence() {
  if (!m_lpSprite) return nullptr;
  const QZLSpriteEntry* entry = m_lpSprite->getEntry(getSequenceKey());
  return entry == nullptr ? nullptr : entry->getSequence(QZLSpriteEntry::kSlotLeft);
}

void GPlayer::initialize() {
  GStaticData& sd = hub();
  if (const QZLSprite* body = sd.m_imageSets.findSprite(kPlayerImageSet)) {
    m_lpSprite = body->clone();
  } else {
    // Without its pictures the player still plays; it is just not seen.
    m_lpSprite = std::make_unique<QZLSprite>();
    if (sd.m_imageSets.noteMissing(kPlayerImageSet, -1)) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GPlayer::initialize", __LINE__, "m_imageSets[1]");
    }
  }
  reset();
  for (std::size_t i = 0; i < m_options.size(); ++i) {
    m_options[i].initialize(kOptionEnemyType);
    m_options[i].m_fAngle = kOptionAngles[i];
  }
  const QZLSequence* prompt = sd.getSequence(0, kTalkPromptKey);
  m_lpTalkPrompt = prompt == nullptr ? nullptr : prompt->clone();
  // Made without joining the effect list: the player owns and draws it.
  m_lpSwingEffect.reset(sd.m_objectManager.m_effectManager.create(kSwingEffectType, false, 0.0f, 0.0f));
}

void GPlayer::reset() {
  m_bAlive = true;
  m_hitInfo.clear();
  // The rocket stays armed while its super mode runs, or fire slot 3 would
  // fire the basic weapon until the mode ends.
  m_nShotMode = m_superMode.m_nValue == kSuperModeRocket ? 3 : 0;
  m_nNormalShotMode = 0;
  m_cntShotModeIcon.reset();
  setState(0);
  m_nAim = 6;
  setHP(m_fMaxHP);
  setFaceKey(0);
  setState(0);
  m_bTalkPrompt = false;
  startInvincibility(false);
  m_cntCommandCharge.reset();
}

void GPlayer::resetForRun() {
  reset();
  m_fGauge1 = kStartGauge;
  m_fGauge2 = kStartGauge;
  endSuperMode();
  GGame& game = hub().m_game;
  const GDifficultyTable& table = game.getDifficultyTable();
  game.m_nLives = table.nLives;
  // The title can change the difficulty without touching the charge, so
  // every run takes the charge time of its difficulty here.
  m_cntCommandCharge.setLimit(table.nCommandChargeLimit);
  m_cntCommandCharge.reset();
}

void GPlayer::algorithm(float& vx) {
  GStaticData& sd = hub();

  // Kept inside the map: the footprint's x span and a strip around the
  // ground line. Only the ground line moves in depth; the body follows at
  // the next physics step.
  const QZLRect map = sd.m_blockManager.getMapRect(sd.m_setting.m_nTileSize);
  const QZLRect foot = getFootprintRect(*this, m_info, kFootprintDepth);
  if (foot.x < 0.0f) {
    m_fX += -foot.x;
    vx = 0.0f;
  } else if (foot.x + foot.w > map.w) {
    m_fX -= foot.x + foot.w - map.w;
    vx = 0.0f;
  }
  if (foot.y < 0.0f) {
    m_info.m_fBaseY += -foot.y;
    m_info.m_fBaseVY = 0.0f;
  } else if (foot.y + foot.h > map.h) {
    m_info.m_fBaseY -= foot.y + foot.h - map.h;
    m_info.m_fBaseVY = 0.0f;
  }

  const QZLSequence* before = getSequence();
  const bool onGround = m_trigger.get(QZLTriggerIndex::Ground);

  if (m_bAlive && !sd.m_game.m_bGameOver && !isPlayerStateLocked(m_nState)) {
    processInput(vx);
    checkStopWalking();
  }

  if (isPlayerStateLocked(m_nState) && onGround) {
    if (m_bAlive && m_fHP > 0.0f) {
      // A pose without a picture has nothing to wait for: the state ends
      // at once rather than locking the player for good.
      if (before == nullptr || before->isFinished()) setState(0);
    } else {
      die(nullptr);
    }
  }
}

bool GPlayer::isAliveAndWell() const { return m_bAlive && m_fHP > 0.0f && !isDeadState(m_nState); }

bool isPlayerStateLocked(int state) {
  switch (state) {
    case 3:
    case 4:
    case 5:
    case 14:
    case 15:
    case 81:
    case 115:
    case 116:
      return true;
    default:
      return state >= 47 && state <= 52;
  }
}

int heldObjectPoseKey(int defaultKey, int attackerType) {
  return lookUp(kHeldObjectPoses, attackerType, defaultKey);
}

int getDeathKind(int attackerType, int attackerVariant, int shotType, int attackerSerial) {
  (void)attackerVariant;
  (void)attackerSerial;
  if (shotType >= 0) {
    for (const ShotDeath& row : kShotDeaths) {
      if (row.shotType == shotType && (row.attackerType < 0 || row.attackerType == attackerType)) return row.kind;
    }
    return 0;
  }
  for (const ContactDeath& row : kContactDeaths) {
    if (attackerType >= row.firstType && attackerType <= row.lastType) return row.kind;
  }
  return 0;
}
