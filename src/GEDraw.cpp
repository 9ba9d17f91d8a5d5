// The drawing of an enemy and the choice of its picture by type, state
// and direction.
#include <cmath>

#include "GEnemy.h"
#include "GStaticData.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLSpriteEntry.h"

namespace {

// The entry offset of the four facings on the floor: left 1, up 2 (with
// its diagonals), right 3, anything else (down and its diagonals) 0.
int dir4(std::int32_t direction) {
  switch (direction) {
    case 2:
      return 1;
    case 3:
    case 4:
    case 5:
      return 2;
    case 6:
      return 3;
    default:
      return 0;
  }
}

// Types whose pictures are mirrored by their facing; all others face left.
bool usesFacing(std::int32_t type) {
  switch (type) {
    case 17:
    case 45:
    case 46:
    case 47:
    case 49:
    case 50:
    case 51:
    case 52:
    case 71:
    case 77:
    case 78:
    case 79:
    case 84:
    case 85:
    case 86:
    case 87:
      return true;
    default:
      return type >= 90 && type <= 102;
  }
}

}  // namespace

int GEnemy::getSequenceKey() {
  const int state = m_nState;
  const int d4 = dir4(m_nDirection);
  switch (m_nType) {
    case 0:
      switch (state) {
        case 17:
          return 1;
        case 20:
          return 2;
        case 56:
          return 3;
        case 57:
          return 4;
        default:
          return 0;
      }
    case 5:
    case 8:
    case 9:
    case 10:
    case 12:
    case 18:
    case 22:
    case 26:
    case 31:
    case 38:
    case 39:
    case 64:
    case 73:
      return d4;
    case 7:
    case 13:
    case 14:
    case 30:
    case 36:
    case 57:
      return state == 20 ? 1 : 0;
    case 16:
    case 19:
    case 23:
    case 27:
      return m_nDirection == 0 || m_nDirection == 4 || m_nDirection < 0 || m_nDirection > 7 ? 0 : 1;
    case 20:
    case 21:
    case 24:
    case 25:
    case 28:
    case 29: {
      const GPlayer& player = hub().m_objectManager.m_player;
      switch (getDirectionTo(*this, QZLVector2{player.m_fX, player.m_fY})) {
        case 2:
          return 1;
        case 4:
          return 2;
        case 6:
          return 3;
        default:
          return 0;
      }
    }
    case 41:
      return state == 20 ? 1 : state == 56 ? 2 : 0;
    case 42:
      return state == 1 ? 1 : 0;
    case 49:
    case 82:
      return state == 12 ? 1 : 0;
    case 55:
    case 76:
      return (state == 1 ? 4 : 0) + d4;
    case 60:
    case 113:
      switch (state) {
        case 6:
          return 16;
        case 10:
        case 12:
          return 4 + d4;
        case 20:
          return 8 + d4;
        case 56:
          return 12 + d4;
        default:
          return d4;
      }
    case 61:
    case 114:
      return state == 20 ? 1 : state == 56 ? 2 : state == 91 ? 3 : 0;
    case 62:
    case 68:
      return state == 20 ? 1 : state == 56 ? 2 : state == 57 ? 3 : 0;
    case 67:
      return state == 12 ? 4 + d4 : d4;
    case 80:
      return state == 17 ? 1 : 0;
    case 81:
      switch (state) {
        case 1:
          return 8 + m_nDirection;
        case 17:
          return 16;
        case 56:
          return 17;
        case 57:
          return 18;
        case 58:
          return 19;
        default:
          return m_nDirection;
      }
    default:
      return 0;
  }
}

QZLSequence* GEnemy::getSequence() {
  if (m_lpSprite == nullptr) return nullptr;
  const QZLSpriteEntry* entry = m_lpSprite->getEntry(getSequenceKey());
  return entry == nullptr ? nullptr : entry->getSequence(QZLSpriteEntry::kSlotLeft);
}

// Stand-in: the shadow, the body at its centre, its animation and the hit
// box. The turning and spinning, the tints, the damage blink, the layers
// of the types behind and before the body, the attack flash, the ally
// marker and the debug life bar come with the enemy drawing.
void GEnemy::draw() {
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (camera == nullptr) return;
  const QZLVector2 s = camera->toScreen(QZLVector2{m_fX, m_fY});
  QZLSequence* sequence = getSequence();
  if (m_lpSprite != nullptr && !m_lpSprite->empty()) {
    if (m_nHitMode == 0 || std::fabs(m_fVY) >= 0.1f) sd.drawShadow(this);
    const int facing = usesFacing(m_nType) ? m_nFacing : -1;
    sd.m_imageSets.drawSequence(sequence, static_cast<int>(s.x), static_cast<int>(s.y), facing, kBlendNone, 255,
                                0.0, 1.0);
    if (sequence != nullptr && !sd.m_game.isFrozen()) sequence->update(1);
  }
  sd.m_objectManager.drawHitBox(this, &m_info, m_nHitMode);
}

// Stand-in: the chain of links from the body to the ball comes with the
// enemy drawing.
void drawChain(GEnemy& /*enemy*/, QZLSequence* /*link*/, float /*spacing*/, GEnemy* /*ball*/,
               const QZLVector2& /*screenPoint*/) {}
