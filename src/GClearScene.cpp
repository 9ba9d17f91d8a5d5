// STAND-IN for the clear scene: the stage result and the current-place
// screen are not drawn yet; the current place leads on at once.
#include "GClearScene.h"

#include "GStaticData.h"

GClearScene::GClearScene() : GStandInScene("Clear"), m_cntScreen(90), m_cntReveal(5) {}

void GClearScene::setTransition(int mode, int nextScene, int nextArgument) {
  m_nMode = mode;
  m_nNextScene = nextScene;
  m_nNextArgument = nextArgument;
  m_cntReveal.setLimit(hub().m_mapManager.getCurrentMapIndex() == 41 ? 4 : 5);
}

void GClearScene::process() {
  GStandInScene::process();
  GStaticData& sd = hub();
  // Once: a request made while the fade runs would restart it.
  if (m_nMode == kClearCurrentPlace && sd.m_cntFade.isFinished()) sd.requestTransition(m_nNextScene, m_nNextArgument);
}
