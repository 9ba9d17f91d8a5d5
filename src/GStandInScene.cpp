/*
 * Each frame writes the scene's name in white at (16, 16).
 */
#include "GStandInScene.h"

#include "platform/Platform.h"

void GStandInScene::process() {
  drawText(16, 16, m_strName.c_str(), packColor(255, 255, 255));
}
