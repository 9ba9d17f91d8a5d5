#include "qzllib/QZLSettingFile.h"

#include <cstdlib>

#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"

void loadSettingFile(QZLSettingMap& map, const std::string& path) {
  map.clear();
  for (const std::string& line : readLines(path, false)) {
    if (line.empty() || line[0] == '#' || line[0] == '/' || line[0] == ';') continue;
    const std::vector<std::string> pieces = split(line, "=");
    if (pieces.size() < 2) continue;
    setSettingString(pieces[0], map, pieces[1]);
  }
}

void setSettingString(const std::string& key, QZLSettingMap& map, const std::string& value) {
  map[key] = value;
}

std::string getSettingString(const std::string& key, const QZLSettingMap& map) {
  const auto it = map.find(key);
  return it == map.end() ? std::string(kMissingSettingText) : it->second;
}

std::int32_t getSettingInt(const std::string& key, const QZLSettingMap& map) {
  const std::string text = getSettingString(key, map);
  if (text == kMissingSettingText) return 999;
  return std::atoi(text.c_str());
}

double getSettingFloat(const std::string& key, const QZLSettingMap& map) {
  const std::string text = getSettingString(key, map);
  if (text == kMissingSettingText) return 999.0;
  return std::atof(text.c_str());
}

bool getSettingBool(const std::string& key, const QZLSettingMap& map) {
  const std::string text = getSettingString(key, map);
  return text == "true" || text == "TRUE" || text == "True";
}

QZLRect getSettingRect(const std::string& key, const QZLSettingMap& map, const QZLRect& fallback) {
  const std::vector<std::string> pieces = split(getSettingString(key, map), ",");
  if (pieces.size() < 4) {
    // A program cannot lay out its screen from half a rectangle: say which
    // key is short (the height, piece 3, is past the pieces there are) and
    // keep the built-in one.
    QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE,
             ("getSettingRect[" + key + "]").c_str(), __LINE__, 3, 0, static_cast<int>(pieces.size()));
    return fallback;
  }
  QZLRect rect;
  rect.x = static_cast<float>(std::atof(pieces[0].c_str()));
  rect.y = static_cast<float>(std::atof(pieces[1].c_str()));
  rect.w = static_cast<float>(std::atof(pieces[2].c_str()));
  rect.h = static_cast<float>(std::atof(pieces[3].c_str()));
  return rect;
}

void getSettingIntList(const std::string& key, const QZLSettingMap& map, std::vector<std::int32_t>& list) {
  for (const std::string& piece : split(getSettingString(key, map), ",")) {
    list.push_back(std::atoi(piece.c_str()));
  }
}
