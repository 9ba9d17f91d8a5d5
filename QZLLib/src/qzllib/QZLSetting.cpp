#include "qzllib/QZLSetting.h"

#include <cmath>
#include <string>

#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"

namespace {

// A map's pixel size is its tile count times the tile size, and the
// terrain, the placer and the screens hold it in an int: with tiles of at
// most 65536 pixels, a map of 32767 tiles a side still fits.
constexpr std::int32_t kMaxTileSize = 65536;

bool isFinite(const QZLRect& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) && std::isfinite(rect.h);
}

// Reported as every bad setting is: the file, the key, why, and the value
// used in its place.
void reportBadSetting(const QZLSettingMap& map, const char* function, int line, const std::string& problem,
                      const std::string& used) {
  const std::string file = map.m_strPath.empty() ? std::string("a setting") : map.m_strPath;
  QZLError(false, "%s:%s(%d):%s: %s; %s is used", QZL_FILE, function, line, file.c_str(), problem.c_str(),
           used.c_str());
}

constexpr char kReadGeneral[] = "QZLSetting::readGeneralSettings";

}  // namespace

QZLSetting::QZLSetting() = default;

float QZLSetting::readFiniteFloat(const char* key, const QZLSettingMap& map, float builtIn) {
  const float value = static_cast<float>(getSettingFloat(key, map));
  // nan, inf or a number beyond a float would reach every position and
  // speed, and from there the conversion of each drawn position to pixels.
  if (std::isfinite(value)) return value;
  reportBadSetting(map, "QZLSetting::readFiniteFloat", __LINE__,
                   format("%s must be a finite number, not %s", key, getSettingString(key, map).c_str()),
                   format("%g", builtIn));
  return builtIn;
}

void QZLSetting::readGeneralSettings(const QZLSettingMap& map) {
  const QZLSetting builtIn;
  // Every key is stored over its built-in value: a key missing from the
  // file reads as 999, 999.0 or false, not as the built-in value.
  m_nBitPerPixels = getSettingInt("BIT_PER_PIXELS", map);
  m_nWindowWidth = getSettingInt("WINDOW_WIDTH", map);
  m_nWindowHeight = getSettingInt("WINDOW_HEIGHT", map);
  const QZLRect fallbackRange = builtIn.m_rcGameRange;
  m_rcGameRange = getSettingRect("GAME_RANGE", map, fallbackRange);
  if (!isFinite(m_rcGameRange)) {
    reportBadSetting(map, kReadGeneral, __LINE__,
                     "GAME_RANGE must be four finite numbers, not " + getSettingString("GAME_RANGE", map),
                     format("%g,%g,%g,%g", fallbackRange.x, fallbackRange.y, fallbackRange.w, fallbackRange.h));
    m_rcGameRange = fallbackRange;
  }
  m_nTileSize = getSettingInt("TILE_SIZE", map);
  // Every grid computation divides by the tile size.
  if (m_nTileSize < 1) {
    reportBadSetting(map, kReadGeneral, __LINE__, format("TILE_SIZE must be 1 or more, not %d", m_nTileSize),
                     format("%d", builtIn.m_nTileSize));
    m_nTileSize = builtIn.m_nTileSize;
  } else if (m_nTileSize > kMaxTileSize) {
    reportBadSetting(map, kReadGeneral, __LINE__,
                     format("TILE_SIZE must be at most %d, not %d", kMaxTileSize, m_nTileSize),
                     format("%d", builtIn.m_nTileSize));
    m_nTileSize = builtIn.m_nTileSize;
  }
  m_nScreenOutMargin = getSettingInt("SCREEN_OUT_MERGIN", map);
  const float m = static_cast<float>(m_nScreenOutMargin);
  m_rcScreenOut = QZLRect{m_rcGameRange.x - m, m_rcGameRange.y - m, m_rcGameRange.w + 2 * m,
                          m_rcGameRange.h + 2 * m};
  m_fResist = readFiniteFloat("RESIST", map, builtIn.m_fResist);
  m_fGravity = readFiniteFloat("GRAVITY", map, builtIn.m_fGravity);
  m_fFallMaxSpeed = readFiniteFloat("FALL_MAX_SPEED", map, builtIn.m_fFallMaxSpeed);
  m_fWallBoundReflection = readFiniteFloat("WALL_BOUND_REFRECTION", map, builtIn.m_fWallBoundReflection);
  m_fFloorBoundReflection = readFiniteFloat("FLOOR_BOUND_REFRECTION", map, builtIn.m_fFloorBoundReflection);
  m_fFlyDownSpeedThreshold = readFiniteFloat("FLYDOWN_SPEED_THRESHOLD", map, builtIn.m_fFlyDownSpeedThreshold);
  m_bFullScreen = getSettingBool("FULL_SCREEN", map);
  m_bPlaySE = getSettingBool("PLAY_SE", map);
  m_bPlayBGM = getSettingBool("PLAY_BGM", map);
}
