#pragma once
// The engine's settings: window, game range, tile size and physics, read from
// data\General.txt. The game derives its own settings from this record.

#include <cstdint>
#include <vector>

#include "qzllib/QZLRect.h"
#include "qzllib/QZLSettingFile.h"

class QZLSetting {
 public:
  QZLSetting();
  virtual ~QZLSetting() = default;

  void readGeneralSettings(const QZLSettingMap& map);
  // A float of the file; a value that is no finite number is reported and
  // the built-in value given stands in.
  static float readFiniteFloat(const char* key, const QZLSettingMap& map, float builtIn);

  float m_fWalkMaxSpeed = 0.0f;
  float m_fWalkAccel = 0.0f;
  float m_fAirMaxSpeed = 0.0f;
  float m_fAirAccel = 0.0f;
  float m_fJumpSpeed = 0.0f;
  float m_fJumpAccel = 0.0f;
  std::vector<std::vector<std::int32_t>> m_vecStages;
  std::int32_t m_nStageLine = 0;
  std::int32_t m_nWindowHeight = 480;
  std::int32_t m_nWindowWidth = 640;
  std::int32_t m_nBitPerPixels = 32;
  QZLRect m_rcGameRange{0.0f, 0.0f, 640.0f, 480.0f};
  std::int32_t m_nTileSize = 32;
  std::int32_t m_nScreenOutMargin = 100;
  QZLRect m_rcScreenOut{0.0f, 0.0f, 0.0f, 0.0f};
  float m_fResist = 2.0f;
  float m_fGravity = 0.45f;
  float m_fFallMaxSpeed = 3.0f;
  float m_fWallBoundReflection = 0.5f;
  float m_fFloorBoundReflection = 0.5f;
  float m_fFlyDownSpeedThreshold = -3.5f;
  bool m_bFullScreen = false;
  bool m_bPlaySE = true;
  bool m_bPlayBGM = true;
};
