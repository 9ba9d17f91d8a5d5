#pragma once
// A short-lived picture without collision: explosions, flashes, dust,
// contrails, halos, score pop-ups, speech bubbles, debris. An effect with a
// picture dies when its animation has played out (an endless one lives on),
// one with a timer when the timer ends; both run only while it is drawn.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"

// The effects' pictures, by effect type.
inline constexpr int kEffectImageSet = 6;

// Effect types with rules of their own; every other type is a plain
// animation.
namespace GEffectType {
enum Type : std::int32_t {
  TIMED = 2,
  SCORE = 4,
  EXPLOSION = 5,
  BUBBLE = 11,
  DEBRIS = 12,
  GATHER = 15,
  HALO = 17,
  FLY_BY = 19,
};
}  // namespace GEffectType

class GEffect : public QZLShootingObject {
 public:
  // A type without a picture in the effects' image set gets an empty
  // sprite: it is reported when it is drawn and shows nothing.
  explicit GEffect(std::int32_t type);
  ~GEffect() override;

  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return m_nType; }
  // The first sequence of the type's entry; a missing sprite or sequence
  // is reported once per type and gives none.
  QZLSequence* getSequence() override;

  void draw();

  QZL3DInfo m_info;
  std::unique_ptr<std::array<std::int32_t, 3>> m_lpColor;
  std::int32_t m_nNumber = 0;
  std::unique_ptr<QZLCounter> m_lpTimer;
  std::unique_ptr<std::vector<std::string>> m_lpvecLines;
  // Made by the map set-up and not yet inside the view.
  bool m_bPlacedUnseen = false;
};

// An enemy swung around the point (x, y) on the screen, with the glow
// behind it: the player's throw and the enemies that swing the player.
// progress runs from 0 to 1 over one turn; mirror is 1 when mirrored and -1
// otherwise. Nothing is drawn without a glow.
void drawSwing(float progress, int mirror, int enemyType, float x, float y, GEffect* glow);
