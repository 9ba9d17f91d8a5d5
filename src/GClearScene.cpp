#include "GClearScene.h"

#include "GStaticData.h"

GClearScene::GClearScene() : GStandInScene("Clear"), m_cntScreen(90), m_cntReveal(5) {}

void GClearScene::setTransition(int mode, int nextScene, int nextArgument) {
  m_nMode = mode;
  m_nNextScene = nextScene;
  m_nNextArgument = nextArgument;
  m_cntReveal.setLimit(hub().m_mapManager.getCurrentMapIndex() == 41 ? 4 : 5);
}
