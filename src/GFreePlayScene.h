#pragma once
// Stand-in for the free-play scene: its mode, set before the change to it.

#include <cstdint>

#include "GStandInScene.h"

enum GFreePlayMode : int {
  kFreePlayBossRush = 0,
  kFreePlayMonsterHouse = 1,
  kFreePlayEnemyChamber = 2,
  kFreePlayAfterClear = 3,
  kFreePlayAfterGameOver = 4,
};

class GFreePlayScene : public GStandInScene {
 public:
  GFreePlayScene() : GStandInScene("FreePlay") {}

  std::int32_t m_nMode = kFreePlayBossRush;
};
