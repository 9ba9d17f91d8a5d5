#pragma once
// Stand-in for the event scene: the front-end sets its mode before it
// requests the change to it.

#include <cstdint>

#include "GStandInScene.h"

enum GEventSceneMode : int {
  kEventOpening = 0,
  kEventGameOver = 1,
  kEventEnding = 2,
  kEventHighScoreEntry = 4,
  kEventHighScoreList = 5,
  kEventRIP = 6,
};

class GEventScene : public GStandInScene {
 public:
  GEventScene() : GStandInScene("Event") {}

  std::int32_t m_nMode = 0;
};
