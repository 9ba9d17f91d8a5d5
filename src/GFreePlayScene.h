#pragma once
// The play frame on maps outside the stage road: the boss rush, the
// monster house, the enemy chamber, the intermissions between stages and
// the special maps after some game overs. Enemies act from the first frame
// and the score never drains.

#include <cstdint>

#include "qzllib/AbstractScene.h"

enum GFreePlayMode : int {
  kFreePlayBossRush = 0,
  kFreePlayMonsterHouse = 1,
  kFreePlayEnemyChamber = 2,
  kFreePlayAfterClear = 3,
  kFreePlayAfterGameOver = 4,
};

class GFreePlayScene : public AbstractScene {
 public:
  void process() override;

  // Set by whoever requests the change to this scene.
  std::int32_t m_nMode = kFreePlayBossRush;
};
