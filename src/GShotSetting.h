#pragma once
// What a shot type takes from its line of data\image\shot\ShotSettings.txt:
// its hit rectangle, its power, its side and two drawing switches. The shot
// manager keeps one record per type, found by its place in the table.

#include <cstdint>
#include <string>

#include "qzllib/QZLRect.h"

struct GShotSetting {
  std::int32_t m_nType = -1;     // the type written on the line; only checked
  std::string m_strName;         // the name the R.I.P. list shows
  QZLRect m_rcHit;               // offsets from the top-left corner of the box
  float m_fPower = 0.0f;         // a hit deals five times this
  bool m_bEnemySide = false;     // true: hits the player; false: hits enemies
  bool m_bFaceVelocity = false;  // drawn turned along its floor velocity
  bool m_bShakeOnVanish = false; // the screen shakes when the shot ends
};

// Boolean field index (0 enemy side, 1 face velocity, 2 shake) of the record
// becomes true for exactly "TRUE" once blanks, tabs, CR and LF are trimmed
// from both ends. Anything but "TRUE" or "FALSE" is reported with the whole
// line it came from and reads as false; answers whether it was one of them.
bool parseShotSettingBool(GShotSetting& record, const std::string& text, int index, const std::string& line);
