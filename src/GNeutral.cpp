/*
 * Builds a neutral from its type: the type's sprite entry is copied from the neutral image set,
 * the first frame sets the size, and a per-type branch sets the hit box, flags and extra sequence
 * entries. Loose parts take a fixed small box, gravity only, a random angle and a random spin
 * instead. The state picks the sequence key, draw uses the type to choose angle, opacity and
 * blend, and breakApart either puts a gate into its dead state or kills the object, then spawns a
 * blast. The free predicates group types into ranges for the managers.
 */
#include "GNeutral.h"

#include "GStaticData.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

constexpr int kNeutralImageSet = 7;
constexpr std::uint32_t kAllHitFlags =
    QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToEnemy | QZLObjectFlag::HitToShot;
constexpr int kDeadState = 17;
constexpr int kTalkingState = 20;

// The clone is stored under the same key; a null set or a missing key adds nothing, so later
// sequence look-ups for that key return null.
void addEntry(QZLSprite& sprite, const QZLSprite* set, int key) {
  if (const QZLSpriteEntry* entry = set != nullptr ? set->getEntry(key) : nullptr) sprite.setEntry(key, entry->clone());
}

}  // namespace

// 34 to 36 are loose parts too, but they neither spin nor are drawn turned.
bool isSpinningPartType(std::int32_t type) {
  // The four spinning ranges are 6–10, 16–21, 24–26 and 29–31.
  return (type >= 6 && type <= 10) || (type >= 16 && type <= 21) || (type >= 24 && type <= 26) ||
         (type >= 29 && type <= 31);
}

bool isLoosePartType(std::int32_t type) { return isSpinningPartType(type) || (type >= 34 && type <= 36); }

bool isNeutralFixtureType(std::int32_t type) {
  return (type >= 0 && type <= 5) || (type >= 11 && type <= 15) || type == 22 || type == 23 || type == 27 ||
         type == 28 || type == 32;
}

bool isExitType(std::int32_t type) { return type == 2 || type == 3 || type == 28; }

GNeutral::GNeutral(std::int32_t type) : QZLShootingObject(type) {
  m_nObjectType = QZLObjectType::NEUTRAL;
  const GStaticData* sd = GStaticData::instance();
  const QZLSprite* set = sd != nullptr ? sd->m_imageSets.findSprite(kNeutralImageSet) : nullptr;
  m_lpSprite = std::make_unique<QZLSprite>();
  addEntry(*m_lpSprite, set, type);
  // Without a first frame, width and height keep the base object's values and the box below uses
  // those.
  if (const QZLSequence* first = m_lpSprite->getSequence(type, -1); first != nullptr && !first->getFrames().empty()) {
    m_fWidth = first->getFrames().front().m_rcSource.w;
    m_fHeight = first->getFrames().front().m_rcSource.h;
  }
  // The default is the whole frame with all three hit flags; the branches below replace one or
  // both.
  const QZLRect frameBox{0.0f, 0.0f, m_fWidth, m_fHeight};
  m_rcHit = frameBox;
  m_nFlags = kAllHitFlags;
  // Loose parts return before the switch, so no type branch applies to them; they carry gravity
  // but no hit flags, and spin between 3 and 6 per frame in a random direction.
  if (isLoosePartType(type)) {
    m_rcHit = QZLRect{8.0f, 13.0f, 15.0f, 6.0f};
    m_nFlags = QZLObjectFlag::Gravity;
    setAngle(static_cast<float>(randomInt(360, 0)));
    const float spin = randomBetween(3.0f, 6.0f);
    m_fAngleSpeed = nextRandom() % 2 == 0 ? spin : -spin;
    return;
  }
  switch (type) {
    case 0:
      m_rcHit = QZLRect{16.0f, 4.0f, 32.0f, 44.0f};
      break;
    case 1:
      m_rcHit = QZLRect{16.0f, 4.0f, 35.0f, 44.0f};
      break;
    case 2:
      m_rcHit = QZLRect{1.0f, 2.0f, 126.0f, 60.0f};
      // Types 2, 3, 23 and 27 also copy the entry with keys 37 to 40, which getSequenceKey and
      // draw look up later.
      addEntry(*m_lpSprite, set, 37);
      break;
    case 3:
      m_rcHit = QZLRect{1.0f, 2.0f, 62.0f, 124.0f};
      addEntry(*m_lpSprite, set, 38);
      break;
    case 4:
      m_rcHit = QZLRect{1.0f, 2.0f, 126.0f, 60.0f};
      break;
    case 5:
      m_rcHit = QZLRect{1.0f, 2.0f, 62.0f, 124.0f};
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      // The marker box grows by 3 on every side: a 32 by 32 frame gives a box at -3, -3 sized 38
      // by 38.
      m_rcHit = QZLRect{-3.0f, -3.0f, m_fWidth + 6.0f, m_fHeight + 6.0f};
      m_nFlags = 0;
      break;
    case 15:
      m_nFlags = 0;
      break;
    case 23:
      m_rcHit = QZLRect{16.0f, 5.0f, 32.0f, 45.0f};
      addEntry(*m_lpSprite, set, 39);
      break;
    case 27:
      m_rcHit = QZLRect{10.0f, 44.0f, 76.0f, 49.0f};
      addEntry(*m_lpSprite, set, 40);
      break;
    case 28:
      // Type 28 starts dead; the neutral manager treats a dead exit type as open and lets the
      // player through it.
      m_nState = kDeadState;
      break;
    case 33:
      m_nFlags = 0;
      // Type 33 gets a random angle but no spin speed and no hit flags.
      setAngle(static_cast<float>(randomInt(360, 0)));
      break;
    default:
      break;
  }
}

GNeutral::~GNeutral() = default;

void GNeutral::setState(int state) {
  // The sequence reset happens before m_nState changes, so it is the sequence of the state being
  // left that restarts; setting the current state again does not restart it.
  if (state != m_nState) {
    if (QZLSequence* sequence = getSequence()) sequence->reset();
  }
  m_nState = state;
}

int GNeutral::getSequenceKey() {
  // Gates 2 and 3 show their open entries once dead, and type 23 shows entry 39 while talking.
  if (m_nType == 2 && isDeadState(m_nState)) return 37;
  if (m_nType == 3 && isDeadState(m_nState)) return 38;
  if (m_nType == 23 && m_nState == kTalkingState) return 39;
  return m_nType;
}

QZLSequence* GNeutral::getSequence() { return m_lpSprite ? m_lpSprite->getSequence(getSequenceKey(), -1) : nullptr; }

void GNeutral::breakApart() {
  GStaticData& sd = hub();
  // Gates stay alive in the dead state, which makes them open exits; every other type is marked
  // dead and its manager removes it.
  if (m_nType == 2 || m_nType == 3) {
    setState(kDeadState);
  } else {
    m_bAlive = false;
  }
  QZLShootingObject* blast = nullptr;
  if (m_nType == 0) {
    blast = sd.m_objectManager.m_effectManager.create(5, true, m_fX, m_fY);
  } else {
    blast = sd.m_objectManager.m_shotManager.create(0, 4, m_nID, 0, m_fX, m_fY);
  }
  // The blast may be null, and then there is nothing to enlarge.
  if (blast != nullptr) blast->scaleHitRect(1.5f);
}

void GNeutral::draw() {
  if (m_lpSprite == nullptr) return;
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  const QZLVector2 p = camera->toScreen(getPosition());
  int opacity = 255;
  int blend = kBlendNone;
  float angle = 0.0f;
  // Spinning parts are drawn turned with a shadow; type 33 is turned and drawn at opacity 180 with
  // alpha blending.
  if (isSpinningPartType(m_nType)) {
    angle = m_fAngle;
    sd.drawShadow(this);
  } else if (m_nType == 33) {
    angle = m_fAngle;
    opacity = 180;
    blend = kBlendAlpha;
  }
  QZLSequence* sequence = getSequence();
  // Type 27 draws glow entry 40 thirty pixels lower. During the first half of the current frame's
  // time it also draws the sequence at full opacity, then again additively at opacity 10: with a
  // frame time of 10, elapsed 0 to 4 gives both draws and 5 onward gives only the plain one.
  if (m_nType == 27) {
    const QZLSequence* glow = m_lpSprite->getSequence(40, -1);
    sd.m_imageSets.drawSequence(glow, static_cast<int>(p.x), static_cast<int>(p.y + 30.0f), -1, kBlendNone, 255, 0.0,
                                1.0);
    if (sequence != nullptr && !sequence->getFrames().empty()) {
      const QZLImageFrame& frame = sequence->getCurrentFrame();
      if (static_cast<float>(sequence->m_nElapsed) < static_cast<float>(frame.m_nTime) / 2.0f) {
        sd.m_imageSets.drawSequence(sequence, static_cast<int>(p.x), static_cast<int>(p.y), m_nFacing, kBlendNone, 255,
                                    0.0, 1.0);
        opacity = 10;
        blend = kBlendAdd;
      }
    }
  }
  // The blend applies only below full opacity.
  sd.m_imageSets.drawSequence(sequence, static_cast<int>(p.x), static_cast<int>(p.y), m_nFacing,
                              opacity < 255 ? blend : kBlendNone, opacity, angle, 1.0);
  sd.m_objectManager.drawHitBox(this, &m_info, 1);
  // The sequence advances after drawing, and not while the game is frozen.
  if (sequence != nullptr && !sd.m_game.isFrozen()) sequence->update(1);
}
