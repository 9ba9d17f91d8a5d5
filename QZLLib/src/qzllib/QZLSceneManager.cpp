#include "qzllib/QZLSceneManager.h"

#include "qzllib/QZLError.h"

void QZLSceneManager::changeScene(int id) {
  if (!hasScene(id)) {
    // An id without a scene would leave the program with nothing to run:
    // report it and stay where we are.
    QZLError(false, "%s:invalid type:%d {0,%d}", "QZLSceneManager::changeScene", id,
             static_cast<int>(m_mapScenes.size()) - 1);
    return;
  }
  if (m_nCurrentScene >= 0) {
    if (AbstractScene* current = getScene(m_nCurrentScene)) current->leave();
  }
  m_nCurrentScene = id;
  getScene(id)->enter();
}

AbstractScene* QZLSceneManager::getScene(int id) const {
  const auto it = m_mapScenes.find(id);
  return it == m_mapScenes.end() ? nullptr : it->second.get();
}

void QZLSceneManager::addScene(int id, std::unique_ptr<AbstractScene> scene) {
  m_mapScenes[id] = std::move(scene);
}
