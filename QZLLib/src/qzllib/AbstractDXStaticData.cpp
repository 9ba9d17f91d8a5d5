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
  // Set numbers and keys reach here from the event and catalog data too: a
  // missing one is reported once and answers none, and the caller draws
  // nothing rather than reading through it.
  QZLSequence* sequence = nullptr;
  if (const QZLSprite* sprite = m_imageSets.findSprite(setIndex)) {
    if (const QZLSpriteEntry* entry = sprite->getEntry(key)) sequence = entry->getSequence(QZLSpriteEntry::kSlotLeft);
  }
  if (sequence == nullptr && m_imageSets.noteMissing(setIndex, key)) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "AbstractDXStaticData::getSequence", __LINE__,
             ("m_imageSets[" + std::to_string(setIndex) + "][" + std::to_string(key) + "]").c_str());
  }
  return sequence;
}

DXImageHandle AbstractDXStaticData::getImageHandle(int frameIndex, int setIndex, int key) {
  const QZLSequence* sequence = getSequence(setIndex, key);
  if (sequence == nullptr) return -1;
  const std::vector<QZLImageFrame>& frames = sequence->getFrames();
  const int index = frameIndex < 0 ? sequence->m_nIndex : frameIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) {
    QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, "AbstractDXStaticData::getImageHandle",
             __LINE__, index, 0, static_cast<int>(frames.size()));
    return -1;
  }
  // An image index outside the handles is the program's own fault: it throws.
  return m_imageSets.getImageHandle(frames[static_cast<std::size_t>(index)].m_nImageIndex);
}
