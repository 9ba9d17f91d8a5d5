#include "qzllib/AbstractDXStaticData.h"

#include "qzllib/QZLError.h"
#include "qzllib/QZLSprite.h"

void AbstractDXStaticData::requestTransition(int scene, int map) {
  m_cntFade.reset();
  m_nNextScene = scene;
  m_nNextMap = map;
}

bool AbstractDXStaticData::updateTransition() {
  m_cntFade.update(1);
  if (!m_cntFade.isFinished()) return true;
  changeToPending();
  return false;
}

void AbstractDXStaticData::changeToPending() {
  if (m_nNextScene >= 0) {
    if (m_sceneManager.hasScene(m_nNextScene)) {
      m_sceneManager.changeScene(m_nNextScene);
    } else {
      QZLError(false, "%s:invalid type:%d {0,%d}", "AbstractDXStaticData::changeToPending", m_nNextScene, 7);
    }
  }
  if (m_nNextMap >= 0) setupMap(m_nNextMap, true);
  m_nNextScene = -1;
  m_nNextMap = -1;
}

QZLSequence* AbstractDXStaticData::getSequence(int setIndex, int key) {
  QZLSprite* sprite = m_imageSets.getSprite(setIndex);
  if (sprite == nullptr) return nullptr;
  return sprite->getSequence(key, -1);
}

DXImageHandle AbstractDXStaticData::getImageHandle(int frameIndex, int setIndex, int key) {
  (void)frameIndex;
  (void)setIndex;
  (void)key;
  return -1;
}
