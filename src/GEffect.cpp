#include "GEffect.h"

#include <cstdio>

#include "GEventLookups.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {

// The speech bubble drawn behind a talking enemy's picture.
constexpr int kBubbleKey = 20;
constexpr float kBubbleRise = 32.0f;
constexpr int kBubbleLineSpacing = 15;
constexpr int kEffectOpacity = 200;
constexpr int kHaloDimOpacity = 50;
constexpr int kHaloBrightOpacity = 100;
constexpr int kDebrisSize = 3;
constexpr std::array<std::int32_t, 3> kScoreColor = {255, 255, 80};
constexpr std::array<std::int32_t, 3> kDebrisColor = {255, 80, 80};

// The width and height of the first frame of an entry's first sequence.
QZLVector2 firstFrameSize(const QZLSpriteEntry& entry) {
  const QZLSequence* sequence = entry.getSequence(QZLSpriteEntry::kSlotLeft);
  if (sequence == nullptr || sequence->getFrames().empty()) return QZLVector2{};
  const QZLRect& source = sequence->getFrames().front().m_rcSource;
  return QZLVector2{source.w, source.h};
}

const QZLSpriteEntry* findEffectEntry(int key) {
  const GStaticData* sd = GStaticData::instance();
  const QZLSprite* set = sd != nullptr ? sd->m_imageSets.findSprite(kEffectImageSet) : nullptr;
  return set != nullptr ? set->getEntry(key) : nullptr;
}

DXColor colorOf(const std::array<std::int32_t, 3>* color, const std::array<std::int32_t, 3>& fallback) {
  const std::array<std::int32_t, 3>& c = color != nullptr ? *color : fallback;
  return packColor(c[0], c[1], c[2]);
}

// The halo pulses: dim through the first half of its first frame's time.
int haloOpacity(const QZLSequence& sequence) {
  const std::int32_t firstTime = sequence.getFrames().empty() ? 0 : sequence.getFrames().front().m_nTime;
  return 2 * sequence.m_nElapsed < firstTime ? kHaloDimOpacity : kHaloBrightOpacity;
}

// The swung enemy's picture is key 0 of the image set that its type's
// SpriteID names; a type without one shows only the glow.
const QZLSequence* findSwungEnemySequence(int enemyType) {
  return hub().m_imageSets.findSequence(getEnemySpriteOf(enemyType), 0);
}

}  // namespace

GEffect::GEffect(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::EFFECT;
  if (type == GEffectType::DEBRIS) {
    m_fWidth = 1.0f;
    m_fHeight = 1.0f;
    m_rcHit = QZLRect{0.0f, 0.0f, 1.0f, 1.0f};
  } else {
    m_lpSprite = std::make_unique<QZLSprite>();
    if (const QZLSpriteEntry* entry = findEffectEntry(type)) {
      const QZLVector2 size = firstFrameSize(*entry);
      m_fWidth = size.x;
      m_fHeight = size.y;
      m_lpSprite->setEntry(type, entry->clone());
    }
    m_rcHit = QZLRect{0.0f, 0.0f, m_fWidth, m_fHeight};
  }
  switch (type) {
    case GEffectType::TIMED:
      m_lpTimer = std::make_unique<QZLCounter>(120);
      break;
    case GEffectType::SCORE:
      m_lpTimer = std::make_unique<QZLCounter>(50);
      m_lpColor = std::make_unique<std::array<std::int32_t, 3>>(kScoreColor);
      break;
    case GEffectType::BUBBLE:
      if (const QZLSpriteEntry* bubble = findEffectEntry(kBubbleKey)) m_lpSprite->setEntry(kBubbleKey, bubble->clone());
      m_lpvecLines = std::make_unique<std::vector<std::string>>();
      break;
    case GEffectType::DEBRIS:
      m_lpTimer = std::make_unique<QZLCounter>(200);
      m_lpColor = std::make_unique<std::array<std::int32_t, 3>>(kDebrisColor);
      m_nFlags |= QZLObjectFlag::Gravity;
      break;
    case GEffectType::FLY_BY:
      m_nFlags |= QZLObjectFlag::NoFriction;
      break;
    default:
      break;
  }
}

GEffect::~GEffect() = default;

QZLSequence* GEffect::getSequence() {
  QZLSequence* sequence = m_lpSprite != nullptr ? m_lpSprite->getSequence(getSequenceKey(), -1) : nullptr;
  if (sequence != nullptr) return sequence;
  // Every frame asks again: each type is reported the first time only.
  GStaticData* sd = GStaticData::instance();
  if (sd != nullptr && sd->m_imageSets.noteMissing(kEffectImageSet, m_nType)) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEffect::getSequence", __LINE__,
             m_lpSprite == nullptr ? "lpSprite" : "lpSeq");
  }
  return nullptr;
}

void GEffect::draw() {
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  const QZLVector2 screen = camera->toScreen(getPosition());
  const int sx = static_cast<int>(screen.x);
  const int sy = static_cast<int>(screen.y);
  const bool paused = sd.m_game.isFrozen();

  if (m_lpSprite != nullptr) {
    if (m_nType == GEffectType::SCORE) {
      char number[32];
      std::snprintf(number, sizeof number, "%d", m_nNumber);
      drawText(sx, sy, number, colorOf(m_lpColor.get(), kScoreColor));
      // Stepped here and again below: the pop-up lasts half its timer.
      if (m_lpTimer != nullptr && !paused) {
        m_lpTimer->update(1);
        if (m_lpTimer->isFinished()) m_bAlive = false;
      }
    } else {
      if (m_nType == GEffectType::BUBBLE) {
        // Drawn but never stepped: the effect's own picture times the bubble.
        const QZLSequence* bubble = m_lpSprite->getSequence(kBubbleKey, -1);
        sd.m_imageSets.drawSequence(bubble, sx, static_cast<int>(screen.y - kBubbleRise), m_nFacing, kBlendAlpha, 255,
                                    0.0, 1.0);
      }
      if (QZLSequence* sequence = getSequence()) {
        if (m_nType == GEffectType::HALO) {
          sd.m_imageSets.drawSequence(sequence, sx, sy, m_nFacing, kBlendAdd, haloOpacity(*sequence), 0.0, 1.0);
        } else {
          sd.m_imageSets.drawSequence(sequence, sx, sy, m_nFacing, kBlendAlpha, kEffectOpacity, 0.0, 1.0);
        }
        if (!paused) {
          sequence->update(1);
          if (sequence->isFinished() && sequence->m_nLoopMax >= 0) m_bAlive = false;
        }
      }
      if (m_nType == GEffectType::BUBBLE && m_lpvecLines != nullptr) {
        const QZLRect hit = getHitRect();
        const QZLVector2 corner = camera->toScreen(QZLVector2{hit.x, hit.y});
        int y = static_cast<int>(corner.y);
        // Lines are shown as they stand, never read as formats.
        for (const std::string& line : *m_lpvecLines) {
          drawText(static_cast<int>(corner.x), y, line.c_str(), packColor(0, 0, 0));
          y += kBubbleLineSpacing;
        }
      }
    }
  } else if (m_nType == GEffectType::DEBRIS) {
    drawRect(sx, sy, sx + kDebrisSize, sy + kDebrisSize, colorOf(m_lpColor.get(), kDebrisColor), true);
  }

  // A timer always ends its effect; the endless-loop exception belongs to
  // the pictures only.
  if (m_lpTimer != nullptr && !paused) {
    m_lpTimer->update(1);
    if (m_lpTimer->isFinished()) m_bAlive = false;
  }
}

void drawSwing(float progress, int mirror, int enemyType, float x, float y, GEffect* glow) {
  if (glow == nullptr) return;
  const float a = progress * 360.0f;
  QZLVector2 unitA;
  unitVector(a, unitA);
  // A point running round an ellipse 40 pixels wide and 20 high.
  const float r = vectorLength(QZLVector2{20.0f * unitA.x, 10.0f * unitA.y});
  const float b = mirror != -1 ? a + 45.0f : a - 45.0f;
  QZLVector2 unitB;
  unitVector(b, unitB);
  const QZLVector2 p{x + 10.0f * static_cast<float>(mirror) + r * unitB.x, y + r * unitB.y - 10.0f};

  GStaticData& sd = hub();
  // (x, y) is a screen point, while the glow draws itself from its world
  // position through the camera: it is put where it shows at P, so it stays
  // behind the swung enemy on a scrolled map.
  const QZLScroller* camera = sd.getMainScroller();
  const QZLRect offset = camera != nullptr ? camera->getWorldRect() : QZLRect{};
  glow->m_fX = p.x - offset.x;
  glow->m_fY = p.y - offset.y;
  glow->draw();

  const QZLSequence* enemy = findSwungEnemySequence(enemyType);
  sd.m_imageSets.drawSequence(enemy, static_cast<int>(p.x), static_cast<int>(p.y), mirror, kBlendNone, 255, b, 1.0);
}
