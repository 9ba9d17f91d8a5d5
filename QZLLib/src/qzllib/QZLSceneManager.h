#pragma once
// The scenes by id, and which one is current. The scenes live for the whole
// run; the map is filled once at start-up.

#include <cstdint>
#include <map>
#include <memory>

#include "qzllib/AbstractScene.h"

class QZLSceneManager {
 public:
  // Leaves the current scene (if any), makes id current and enters it.
  void changeScene(int id);
  AbstractScene* getScene(int id) const;
  AbstractScene* getCurrentScene() const { return getScene(m_nCurrentScene); }
  void addScene(int id, std::unique_ptr<AbstractScene> scene);
  bool hasScene(int id) const { return m_mapScenes.count(id) != 0; }

  std::int32_t m_nCurrentScene = -1;
  std::map<int, std::unique_ptr<AbstractScene>> m_mapScenes;
};
