#pragma once
// The screens between the parts of a run: the stage result, whose lines
// appear one by one after a stage boss and which leads to the intermission
// map or the ending, and the current-place screen, which shows the road of
// the five stages and then starts the next stage from the same random
// numbers every time.

#include <cstdint>

#include "qzllib/AbstractScene.h"
#include "qzllib/QZLSequence.h"

enum GClearSceneMode : int {
  kClearResult = 0,
  kClearCurrentPlace = 1,
};

class GClearScene : public AbstractScene {
 public:
  GClearScene() = default;

  // Stores where the scene leads. The result after the bosses of maps 41
  // and 106 reveals 4 steps: no extra life is given there, so the line
  // that announces one is never reached.
  void setTransition(int mode, int nextScene, int nextArgument);
  void enter() override;
  void process() override;

  QZLCounter m_cntScreen{90};
  QZLCounter m_cntReveal{5};
  QZLCounter m_cntInterval{20};
  std::int32_t m_nNextScene = -1;
  std::int32_t m_nNextArgument = -1;
  std::int32_t m_nMode = kClearResult;

 private:
  void drawResult();
  void drawCurrentPlace();
};
