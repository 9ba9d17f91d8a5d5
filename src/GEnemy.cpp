#include "GEnemy.h"

#include <algorithm>

#include "GEffect.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"

namespace {

// Stand-in look until the enemy settings give each type its picture.
constexpr float kStandInSize = 32.0f;
constexpr float kStandInHP = 5.0f;

bool isOneOf(std::int32_t type, std::initializer_list<std::int32_t> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

std::int32_t sideOfType(std::int32_t type) {
  if (isOneOf(type, {40, 55, 74})) return 0;
  if (isOneOf(type, {0, 11, 32, 41, 56, 60, 61, 77, 78, 79, 81, 110})) return 2;
  if (isOneOf(type, {35, 57, 58, 59, 65, 66, 69, 70, 72}) || (type >= 84 && type <= 87) || (type >= 90 && type <= 97) ||
      (type >= 99 && type <= 103)) {
    return 3;
  }
  return 1;
}

std::int32_t hitModeOfType(std::int32_t type) {
  return isOneOf(type, {0,  4,  12, 13, 14, 15, 16, 17, 30, 31,  38,  39,  41,
                        49, 50, 55, 60, 61, 64, 67, 76, 82, 110, 112, 113, 114})
             ? 0
             : 1;
}

}  // namespace

bool GAttackCycle::add(std::int32_t item) {
  if (std::find(m_vecItems.begin(), m_vecItems.end(), item) != m_vecItems.end()) return true;
  m_vecItems.push_back(item);
  return false;
}

GEnemy::GEnemy() : QZLShootingObject(0) {}

GEnemy::GEnemy(std::int32_t type) : QZLShootingObject(type) { initialize(type); }

// Out of line, where the owned types are complete.
GEnemy::~GEnemy() = default;

void GEnemy::setState(int state) {
  if (state != m_nState) {
    if (QZLSequence* sequence = getSequence()) sequence->reset();
  }
  m_nState = state;
}

int GEnemy::getSequenceKey() { return m_nDirection; }

QZLSequence* GEnemy::getSequence() { return nullptr; }

void GEnemy::initialize(std::int32_t type) {
  // Stand-in set-up: what placement, the physics and the camps need.
  m_nType = type;
  m_nObjectType = QZLObjectType::ENEMY;
  m_nDirection = 0;
  m_fWidth = kStandInSize;
  m_fHeight = kStandInSize;
  m_rcHit = QZLRect{0.0f, 0.0f, kStandInSize, kStandInSize};
  m_nFlags = QZLObjectFlag::Terrain | QZLObjectFlag::HitToShot | QZLObjectFlag::HitToPlayer | QZLObjectFlag::Gravity;
  m_nHitMode = hitModeOfType(type);
  m_nSide = sideOfType(type);
  m_fMaxHP = kStandInHP;
  m_fHP = kStandInHP;
  m_nVariant = 0;
  if (GStaticData* sd = GStaticData::instance()) m_fFriction = sd->m_setting.m_fResist;
  if (isGeneratorType(type) || type == 32 || type == 33 || type == 88) {
    m_lpGenerator = std::make_unique<GGeneratorInfo>();
    if (type == 32) m_lpGenerator->m_nChildType = 38;
  }
  if (isOneOf(type, {2, 12, 17, 30, 31, 43, 51, 54, 74, 79})) m_nFlags &= ~std::uint32_t{QZLObjectFlag::Terrain};
  if ((m_nFlags & QZLObjectFlag::Terrain) != 0) m_nFlags |= QZLObjectFlag::HitToNeutral;
  if (m_nSide == 0) m_nFlags &= ~std::uint32_t{QZLObjectFlag::HitToPlayer};
  if (m_nSide == 2) {
    m_lpDyingCounter = std::make_unique<QZLCounter>(100);
    m_lpBurstCounter = std::make_unique<QZLCounter>(2);
  }
}

void GEnemy::draw() {
  // Stand-in picture: the hit box, red for enemies, blue for allies.
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  sd.drawShadow(this);
  const QZLRect hit = getHitRect();
  const QZLVector2 p = camera->toScreen(QZLVector2{hit.x, hit.y});
  const DXColor color = m_nSide == 0 ? packColor(60, 120, 255) : packColor(220, 40, 40);
  drawRect(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.x + hit.w), static_cast<int>(p.y + hit.h),
           color, true);
  sd.m_objectManager.drawHitBox(this, &m_info, m_nHitMode);
}

void GEnemy::createMoveIntervalCounter() {
  if (m_lpMoveIntervalCounter == nullptr) m_lpMoveIntervalCounter = std::make_unique<QZLCounter>(1);
}

void GEnemy::setDirection(std::int32_t facing) { m_nFacing = facing; }

std::int32_t GEnemy::getDamageStage() const {
  const GStaticData* sd = GStaticData::instance();
  return sd != nullptr && sd->m_game.m_nDifficulty > 2 ? m_nDamageStage : 0;
}

bool isGeneratorType(std::int32_t type) { return type == 2 || type == 43 || type == 54 || type == 74; }
