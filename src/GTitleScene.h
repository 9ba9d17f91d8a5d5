#pragma once
// Stand-in for the title scene: the fields the frame loop resets on F2.

#include <cstdint>

#include "GStandInScene.h"

class GTitleScene : public GStandInScene {
 public:
  GTitleScene() : GStandInScene("Title") {}

  std::int32_t m_nState = 0;
  std::int32_t m_nCursor = 0;
  std::int32_t m_nStartStage = 0;
};
