#include "GShot.h"

#include "GEffect.h"
#include "GStaticData.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {
constexpr int kShotImageSet = 4;
}  // namespace

GShot::GShot(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::SHOT;
  m_lpSprite = std::make_unique<QZLSprite>();
  const GStaticData* sd = GStaticData::instance();
  const QZLSprite* set = sd != nullptr ? sd->m_imageSets.findSprite(kShotImageSet) : nullptr;
  if (const QZLSpriteEntry* entry = set != nullptr ? set->getEntry(type) : nullptr) {
    const QZLSequence* first = entry->getSequence(QZLSpriteEntry::kSlotLeft);
    if (first != nullptr && !first->getFrames().empty()) {
      m_fWidth = first->getFrames().front().m_rcSource.w;
      m_fHeight = first->getFrames().front().m_rcSource.h;
    }
    m_lpSprite->setEntry(type, entry->clone());
  }
  // Stand-in until the shot settings give the hit rectangle.
  m_rcHit = QZLRect{0.0f, 0.0f, m_fWidth, m_fHeight};
  m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  m_nFlags |=
      QZLObjectFlag::HitToNeutral | QZLObjectFlag::StopAtWall | QZLObjectFlag::Terrain | QZLObjectFlag::NoFriction;
  if (type == 4 || type == 18 || type == 19) {
    m_nFlags &= ~std::uint32_t{QZLObjectFlag::Terrain | QZLObjectFlag::HitToNeutral};
    m_nHitRectMode = 0;
  }
}

GShot::~GShot() = default;

QZLSequence* GShot::getSequence() { return m_lpSprite ? m_lpSprite->getSequence(getSequenceKey(), -1) : nullptr; }

void GShot::draw() {
  // Stand-in: the plain picture; it vanishes when its animation ends.
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  QZLSequence* sequence = getSequence();
  const QZLVector2 p = camera->toScreen(getPosition());
  sd.m_imageSets.drawSequence(sequence, static_cast<int>(p.x), static_cast<int>(p.y), m_nFacing, kBlendNone, 255, 0.0,
                              1.0);
  sd.m_objectManager.drawHitBox(this, &m_info, m_nHitRectMode);
  if (sd.m_game.isFrozen()) return;
  if (sequence != nullptr) {
    sequence->update(1);
    if (sequence->isFinished() && sequence->m_nLoopMax >= 0) {
      if (m_lpLifeCounter != nullptr) {
        sequence->reset();
      } else {
        vanish();
      }
    }
  }
  if (m_lpLifeCounter != nullptr) {
    m_lpLifeCounter->update(1);
    if (m_lpLifeCounter->isFinished()) vanish();
  }
}

void GShot::vanish() { m_bAlive = false; }
