#pragma once
// Owns every shot and the shot settings table. Once a frame its update
// culls the shots that left the view, moves them on the floor, steers them
// by type, runs the hit checks, stops them at the terrain and draws them,
// so shots lie over every object but the effects. It also creates shots and
// fires the diagonal shot rain.
// GShotManager.cpp holds the pass and the creation, GSMAlgorithm.cpp the
// steering by type, GSMShotSettings.cpp the settings file, GSMHitCheck.cpp
// the hit checks.

#include <cstdint>
#include <vector>

#include "GShot.h"
#include "GShotSetting.h"
#include "qzllib/QZLObjectManager.h"

class GShotManager : public QZLObjectManager<GShot> {
 public:
  // The shot types that the game uses; the settings table holds at least
  // this many records.
  static constexpr std::int32_t kShotTypeCount = 58;
  static constexpr const char* kShotSettingsPath = "data\\image\\shot\\ShotSettings.txt";

  // Reads the settings table, so a manager holds its records from the start.
  GShotManager();
  ~GShotManager() override;

  void update(bool move, bool think) override;

  // Fills the settings table from the settings file; a table left short of
  // the 58 shot types is reported once and padded with default records.
  void loadShotSettings();
  // The record of a type, or none for a type outside the table.
  const GShotSetting* findShotSetting(std::int32_t type) const;

  // A new shot at (x, y) standing on the line y: add type 0 joins the live
  // list, 1 the pending list; any other is reported and the shot is the
  // caller's. A type without a settings record is reported and makes none.
  GShot* create(std::int32_t nAddType, std::int32_t type, std::int32_t ownerID, std::int32_t direction, float x,
                float y);
  // The steering of the shot's type, then homing, contrail and speed-up.
  void algorithm(GShot& shot);
  static bool isVanishOnHit(std::int32_t type);
  // Effect 10 for the beams 21 and 22, else 1, at the shot's centre.
  void spawnHitEffect(const QZLShootingObject& object);
  static float getHitMargin(const GShot& shot);
  // Ten shots of the type fall diagonally from above the view onto the
  // ground line.
  void fireShotRain(float yRef, std::int32_t type, std::int32_t ownerID, std::int32_t groundLine);

  std::vector<GShotSetting> m_vecShotSettings;

 private:
  // Type 55 turns once or twice toward the player.
  void reaimCornerShot(GShot& shot);
};

// The ten x positions where the shot rain comes down.
void getShotRainPositions(std::vector<float>& positions);
