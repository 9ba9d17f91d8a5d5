#pragma once
// A pick-up lying on the floor: heals, gauge refills, power-ups, the
// airstrike, an ally and score items. Its life timer runs while it is drawn,
// and it blinks through the last 30 % of its life.

#include <cstdint>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"

// Item types; 20 to 31 are the twelve score pictures. 12 to 19 and 32 on
// have no meaning.
namespace GItemType {
enum Type : std::int32_t {
  HEAL = 0,
  GAUGE1 = 1,
  GAUGE2 = 2,
  POWER = 3,
  SPEED = 4,
  TRIPLE = 5,
  BIT = 6,
  ROCKET = 7,
  AIRSTRIKE = 8,
  FULL_HEAL = 9,
  SENTRY = 10,
  BONUS = 11,
  SCORE = 20,
};
inline constexpr std::int32_t kLastScore = 31;
}  // namespace GItemType

// The items' pictures, by item type.
inline constexpr int kItemImageSet = 5;
// Frames an item lies on the floor.
inline constexpr std::int32_t kItemLifeFrames = 1200;

class GItem : public QZLShootingObject {
 public:
  // A type without a picture in the items' image set is reported once and
  // makes an item of size 0 that draws nothing.
  explicit GItem(std::int32_t type);
  ~GItem() override;

  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return m_nType; }
  QZLSequence* getSequence() override;

  // Steps the life timer unless the game stands still; the frame the timer
  // ends is still drawn.
  void draw();
  // Hidden in this frame by the blinking of its last seconds.
  bool isBlinkedOut() const;

  QZLCounter m_cntLife{kItemLifeFrames};
  QZL3DInfo m_info;
  // Placed by the map set-up and not yet inside the view.
  bool m_bPlacedUnseen = false;
};
