#pragma once
// Stand-in for the clear scene: the fields that lead into it.

#include <cstdint>

#include "GStandInScene.h"
#include "qzllib/QZLSequence.h"

enum GClearSceneMode : int {
  kClearResult = 0,
  kClearCurrentPlace = 1,
};

class GClearScene : public GStandInScene {
 public:
  GClearScene();

  // Stores where the scene leads; the reveal takes 4 steps when set while
  // map 41 is current, else 5.
  void setTransition(int mode, int nextScene, int nextArgument);
  // Stand-in: the current-place screen leads straight on to its scene and
  // map; the stage result shows only the scene's name.
  void process() override;

  QZLCounter m_cntScreen;
  QZLCounter m_cntReveal;
  std::int32_t m_nMode = kClearResult;
  std::int32_t m_nNextScene = -1;
  std::int32_t m_nNextArgument = -1;
};
