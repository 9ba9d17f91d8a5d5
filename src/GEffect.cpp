#include "GEffect.h"

#include "GStaticData.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {

constexpr int kEffectImageSet = 6;
constexpr int kBubbleKey = 20;

// The width and height of the first frame of an entry's first sequence.
QZLVector2 firstFrameSize(const QZLSpriteEntry& entry) {
  const QZLSequence* sequence = entry.getSequence(QZLSpriteEntry::kSlotLeft);
  if (sequence == nullptr || sequence->getFrames().empty()) return QZLVector2{};
  const QZLRect& source = sequence->getFrames().front().m_rcSource;
  return QZLVector2{source.w, source.h};
}

}  // namespace

GEffect::GEffect(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::EFFECT;
  if (type == 12) {
    m_fWidth = 1.0f;
    m_fHeight = 1.0f;
    m_rcHit = QZLRect{0.0f, 0.0f, 1.0f, 1.0f};
  } else {
    m_lpSprite = std::make_unique<QZLSprite>();
    const GStaticData* sd = GStaticData::instance();
    const QZLSprite* set = sd != nullptr ? sd->m_imageSets.findSprite(kEffectImageSet) : nullptr;
    if (const QZLSpriteEntry* entry = set != nullptr ? set->getEntry(type) : nullptr) {
      const QZLVector2 size = firstFrameSize(*entry);
      m_fWidth = size.x;
      m_fHeight = size.y;
      m_lpSprite->setEntry(type, entry->clone());
    }
    m_rcHit = QZLRect{0.0f, 0.0f, m_fWidth, m_fHeight};
  }
  switch (type) {
    case 2:
      m_lpTimer = std::make_unique<QZLCounter>(120);
      break;
    case 4:
      m_lpTimer = std::make_unique<QZLCounter>(50);
      m_lpColor = std::make_unique<std::array<std::int32_t, 3>>(std::array<std::int32_t, 3>{255, 255, 80});
      break;
    case 11:
      if (const GStaticData* sd = GStaticData::instance()) {
        const QZLSprite* set = sd->m_imageSets.findSprite(kEffectImageSet);
        if (const QZLSpriteEntry* bubble = set != nullptr ? set->getEntry(kBubbleKey) : nullptr) {
          m_lpSprite->setEntry(kBubbleKey, bubble->clone());
        }
      }
      m_lpvecLines = std::make_unique<std::vector<std::string>>();
      break;
    case 12:
      m_lpTimer = std::make_unique<QZLCounter>(200);
      m_lpColor = std::make_unique<std::array<std::int32_t, 3>>(std::array<std::int32_t, 3>{255, 80, 80});
      m_nFlags |= QZLObjectFlag::Gravity;
      break;
    case 19:
      m_nFlags |= QZLObjectFlag::NoFriction;
      break;
    default:
      break;
  }
}

GEffect::~GEffect() = default;

QZLSequence* GEffect::getSequence() {
  if (m_lpSprite == nullptr) return nullptr;
  return m_lpSprite->getSequence(getSequenceKey(), -1);
}

void GEffect::draw() {
  // Stand-in: every type plays as a plain animation.
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  const bool frozen = sd.m_game.isFrozen();
  if (QZLSequence* sequence = getSequence()) {
    const QZLVector2 p = camera->toScreen(getPosition());
    sd.m_imageSets.drawSequence(sequence, static_cast<int>(p.x), static_cast<int>(p.y), m_nFacing, kBlendAlpha, 200,
                                0.0, 1.0);
    if (!frozen) {
      sequence->update(1);
      if (sequence->isFinished() && sequence->m_nLoopMax >= 0) m_bAlive = false;
    }
  }
  if (m_lpTimer != nullptr && !frozen) {
    m_lpTimer->update(1);
    if (m_lpTimer->isFinished() && m_lpTimer->m_nLoopMax >= 0) m_bAlive = false;
  }
}
