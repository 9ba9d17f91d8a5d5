#include "GItem.h"

#include "GStaticData.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {
constexpr int kItemImageSet = 5;
}  // namespace

GItem::GItem(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::ITEM;
  m_lpSprite = std::make_unique<QZLSprite>();
  const GStaticData* sd = GStaticData::instance();
  const QZLSequence* source = sd != nullptr ? sd->m_imageSets.findSequence(kItemImageSet, type) : nullptr;
  if (source != nullptr) {
    if (!source->getFrames().empty()) {
      m_fWidth = source->getFrames().front().m_rcSource.w;
      m_fHeight = source->getFrames().front().m_rcSource.h;
    }
    m_lpSprite->setEntry(type, std::make_unique<QZLSpriteEntry>(source->clone()));
  }
  m_rcHit = type < 20 ? QZLRect{19.0f, 19.0f, 26.0f, 26.0f} : QZLRect{3.0f, 3.0f, 26.0f, 26.0f};
  m_nFlags &= ~std::uint32_t{QZLObjectFlag::NoFriction};
  m_nFlags |= QZLObjectFlag::Gravity;
}

GItem::~GItem() = default;

QZLSequence* GItem::getSequence() { return m_lpSprite ? m_lpSprite->getSequence(getSequenceKey(), -1) : nullptr; }

void GItem::draw() {
  // Stand-in: the picture and the life timer, no blinking and no shadow.
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  const bool frozen = sd.m_game.isFrozen();
  if (!frozen) {
    m_cntLife.update(1);
    if (m_cntLife.isFinished()) m_bAlive = false;
  }
  if (QZLSequence* sequence = getSequence()) {
    const QZLVector2 p = camera->toScreen(getPosition());
    sd.m_imageSets.drawSequence(sequence, static_cast<int>(p.x), static_cast<int>(p.y), m_nFacing, kBlendAlpha, 250,
                                0.0, 1.0);
    if (!frozen) {
      sequence->update(1);
      if (sequence->isFinished()) sequence->reset();
    }
  }
}
