#pragma once
// The first scene: two logo pictures, each for at most 200 frames or until
// decide is pressed, then a fade to the title.

#include <cstdint>

#include "qzllib/AbstractScene.h"
#include "qzllib/QZLSequence.h"

class GSplashScene : public AbstractScene {
 public:
  GSplashScene();

  void enter() override;
  void process() override;

  std::int32_t m_nSplashState = 0;  // 0 first logo, 1 second logo, 2 fading to the title
  QZLCounter m_cntWait;

 private:
  void advance();
};
