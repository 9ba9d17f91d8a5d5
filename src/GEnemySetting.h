#pragma once
// The fixed properties of an enemy type, read once from
// data\image\Enemy\EnemySetting.dat, and the enemy labels of
// data\image\Enemy\EnemyLabel.txt. A type without a record behaves with
// the defaults of a fresh record.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qzllib/QZLRect.h"
#include "qzllib/QZLText.h"

struct GEnemySetting {
  std::int32_t m_nSpriteID = -1;                          // image set of the type's pictures
  QZLRect m_rcHit{0.0f, 0.0f, 2.0f, 2.0f};                // hit-rectangle offsets
  float m_fHPRate = 1.0f;                                 // life: HPRate x 5
  float m_fPowerRate = 1.0f;                              // contact damage
  float m_fBlowRate = 1.0f;                               // knock-back
  std::int32_t m_nReserved = 0;                           // nothing fills or reads it
  // The nine flags, in the order of their keys (kEnemySettingFlagKeys).
  bool m_bReturnAtEdge = true;
  bool m_bNoRecognize = false;
  bool m_bHasDead = false;
  bool m_bHitToPlayer = true;
  bool m_bHitToShot = true;
  bool m_bInvinsible = false;
  bool m_bGravity = true;
  bool m_bSuperArmor = false;
  bool m_bJumpOverCollision = false;
};

using GEnemySettingMap = std::map<std::int32_t, GEnemySetting>;

inline constexpr const char* kEnemySettingPath = "data\\image\\Enemy\\EnemySetting.dat";
inline constexpr const char* kEnemyLabelPath = "data\\image\\Enemy\\EnemyLabel.txt";

// Fills the map from data\image\Enemy\EnemySetting.dat; always true.
bool loadEnemySetting(GEnemySettingMap& map);
// The same from lines already read (comment lines dropped); a section that
// is dropped for want of a required key is logged with the file's name.
void parseEnemySetting(GEnemySettingMap& map, const QZLLineList& lines, const char* fileName = kEnemySettingPath);
