#include "qzllib/QZLSetting.h"

#include "qzllib/QZLError.h"

QZLSetting::QZLSetting() = default;

void QZLSetting::readGeneralSettings(const QZLSettingMap& map) {
  // Every key is stored over its built-in value: a key missing from the
  // file reads as 999, 999.0 or false, not as the built-in value.
  m_nBitPerPixels = getSettingInt("BIT_PER_PIXELS", map);
  m_nWindowWidth = getSettingInt("WINDOW_WIDTH", map);
  m_nWindowHeight = getSettingInt("WINDOW_HEIGHT", map);
  m_rcGameRange = getSettingRect("GAME_RANGE", map, QZLRect{0.0f, 0.0f, 640.0f, 480.0f});
  m_nTileSize = getSettingInt("TILE_SIZE", map);
  if (m_nTileSize < 1) {
    // Every grid computation divides by the tile size.
    QZLError(false, "%s:%s(%d):TILE_SIZE must be 1 or more, not %d; 32 is used", QZL_FILE,
             "QZLSetting::readGeneralSettings", __LINE__, m_nTileSize);
    m_nTileSize = 32;
  }
  m_nScreenOutMargin = getSettingInt("SCREEN_OUT_MERGIN", map);
  const float m = static_cast<float>(m_nScreenOutMargin);
  m_rcScreenOut = QZLRect{m_rcGameRange.x - m, m_rcGameRange.y - m, m_rcGameRange.w + 2 * m,
                          m_rcGameRange.h + 2 * m};
  m_fResist = static_cast<float>(getSettingFloat("RESIST", map));
  m_fGravity = static_cast<float>(getSettingFloat("GRAVITY", map));
  m_fFallMaxSpeed = static_cast<float>(getSettingFloat("FALL_MAX_SPEED", map));
  m_fWallBoundReflection = static_cast<float>(getSettingFloat("WALL_BOUND_REFRECTION", map));
  m_fFloorBoundReflection = static_cast<float>(getSettingFloat("FLOOR_BOUND_REFRECTION", map));
  m_fFlyDownSpeedThreshold = static_cast<float>(getSettingFloat("FLYDOWN_SPEED_THRESHOLD", map));
  m_bFullScreen = getSettingBool("FULL_SCREEN", map);
  m_bPlaySE = getSettingBool("PLAY_SE", map);
  m_bPlayBGM = getSettingBool("PLAY_BGM", map);
}
