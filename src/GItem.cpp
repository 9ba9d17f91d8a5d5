#include "GItem.h"

#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {

// Items blink once fewer than this share of their life is left.
constexpr double kBlinkShare = 0.3;
constexpr int kItemOpacity = 250;

}  // namespace

GItem::GItem(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::ITEM;
  m_lpSprite = std::make_unique<QZLSprite>();
  GStaticData* sd = GStaticData::instance();
  const QZLSequence* source = sd != nullptr ? sd->m_imageSets.findSequence(kItemImageSet, type) : nullptr;
  if (source != nullptr) {
    if (!source->getFrames().empty()) {
      m_fWidth = source->getFrames().front().m_rcSource.w;
      m_fHeight = source->getFrames().front().m_rcSource.h;
    }
    m_lpSprite->setEntry(type, std::make_unique<QZLSpriteEntry>(source->clone()));
  } else if (sd != nullptr && sd->m_imageSets.noteMissing(kItemImageSet, type)) {
    // Such an item can still be picked up; it is simply never seen.
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GItem::GItem", __LINE__, "lpSeq");
  }
  m_rcHit = type < GItemType::SCORE ? QZLRect{19.0f, 19.0f, 26.0f, 26.0f} : QZLRect{3.0f, 3.0f, 26.0f, 26.0f};
  m_nFlags &= ~std::uint32_t{QZLObjectFlag::NoFriction};
  m_nFlags |= QZLObjectFlag::Gravity;
}

GItem::~GItem() = default;

QZLSequence* GItem::getSequence() { return m_lpSprite ? m_lpSprite->getSequence(getSequenceKey(), -1) : nullptr; }

bool GItem::isBlinkedOut() const {
  if (m_cntLife.isFinished()) return false;
  // The share is a float quotient held against a double 0.3: at elapsed
  // 840 it is a hair above 0.3, so the blinking starts at 841.
  const float used = static_cast<float>(m_cntLife.m_nElapsed) / static_cast<float>(kItemLifeFrames);
  const float left = 1.0f - used;
  return left < kBlinkShare && m_cntLife.m_nElapsed % 8 < 4;
}

void GItem::draw() {
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  const QZLVector2 p = camera->toScreen(getPosition());
  if (m_fVY >= 1.0f) sd.drawShadow(this);
  const bool paused = sd.m_game.isFrozen();
  if (!paused) {
    m_cntLife.update(1);
    if (m_cntLife.isFinished()) m_bAlive = false;
  }
  if (isBlinkedOut()) return;
  QZLSequence* sequence = getSequence();
  if (sequence == nullptr) return;
  sd.m_imageSets.drawSequence(sequence, static_cast<int>(p.x), static_cast<int>(p.y), m_nFacing, kBlendAlpha,
                              kItemOpacity, 0.0, 1.0);
  if (!paused) {
    sequence->update(1);
    if (sequence->isFinished()) sequence->reset();
  }
}
