#pragma once
// The lab: an enemy test room. Its map runs as a play frame without the
// camera step, the event runner, the death handling or the score drain,
// with the player standing idle; a panel picks any enemy type and colour
// and spawns it in the middle of the screen, but only types the player has
// already defeated. X goes back to the title, C clears the room, and a
// dead player stands again after a while.

#include <cstdint>

#include "qzllib/AbstractScene.h"
#include "qzllib/QZLSequence.h"

class GLabScene : public AbstractScene {
 public:
  static constexpr int kTypeCount = 117;
  static constexpr int kRevivalFrames = 200;

  GLabScene();

  void enter() override;
  void process() override;

  std::int32_t m_nEnemyType = 0;
  // 0 to 2 for enemy type 1, always 0 otherwise.
  std::int32_t m_nColor = 0;
  QZLCounter m_cntRevival{kRevivalFrames};

 private:
  void drawPanel();
  void processInput();
};
