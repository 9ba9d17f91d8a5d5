#pragma once
// Owns every shot: culls, moves and draws them during its update.
// STAND-IN: the shot settings file, the per-type steering, the hit checks
// and the shot rain come later (loadShotSettings, algorithm, the hit checks
// and fireShotRain are to be filled); the pass already culls, moves on the
// floor and the terrain, draws and merges the pending shots.

#include <cstdint>

#include "GShot.h"
#include "qzllib/QZLObjectManager.h"

class GShotManager : public QZLObjectManager<GShot> {
 public:
  GShotManager() = default;
  ~GShotManager() override;

  void update(bool move, bool think) override;

  // A new shot at (x, y): add type 0 joins the live list, 1 the pending list.
  GShot* create(std::int32_t nAddType, std::int32_t type, std::int32_t ownerID, std::int32_t direction, float x,
                float y);
  void algorithm(GShot& shot);
  static bool isVanishOnHit(std::int32_t type);
  void spawnHitEffect(const GShot& shot);
  static float getHitMargin(const GShot& shot);
};
