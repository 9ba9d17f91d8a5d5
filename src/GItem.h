#pragma once
// A pick-up lying on the floor: heals, gauge refills, power-ups, the
// airstrike, an ally and score items. STAND-IN for its drawing: GItem::draw
// shows the picture without the blinking of its last seconds and without
// the falling shadow; its life timer already runs.

#include <cstdint>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"

// Item types; 20 to 31 are the twelve score pictures.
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
}  // namespace GItemType

class GItem : public QZLShootingObject {
 public:
  explicit GItem(std::int32_t type);
  ~GItem() override;

  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return m_nType; }
  QZLSequence* getSequence() override;

  void draw();

  QZLCounter m_cntLife{1200};
  QZL3DInfo m_info;
  // Placed by the map set-up and not yet inside the view.
  bool m_bPlacedUnseen = false;
};
