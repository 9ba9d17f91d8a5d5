#pragma once
// Stand-in for the object container: no game objects exist yet.

#include "GEnemyManager.h"
#include "GPlayer.h"

class GObjectManager {
 public:
  void clear() {}
  void initialize() {}

  GEnemyManager m_enemyManager;
  GPlayer m_player;
};
