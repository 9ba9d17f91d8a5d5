#pragma once
// Setting files: lines of a key, "=" and a value. The reader splits at "="
// without trimming, so blanks belong to the key or the value, and the value
// ends at the next "=".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qzllib/QZLRect.h"

// The keys of one setting file. It keeps the file's path, so that a value
// the getters cannot read as written is reported with the file it came from.
class QZLSettingMap : public std::map<std::string, std::string> {
 public:
  using std::map<std::string, std::string>::map;

  std::string m_strPath;  // empty for a map not read from a file
};

// What getSettingString answers for a key the file does not hold.
inline constexpr char kMissingSettingText[] = "123456ERROR!!";

// True when the file was read as written (see readLinesInto).
bool loadSettingFile(QZLSettingMap& map, const std::string& path);
void setSettingString(const std::string& key, QZLSettingMap& map, const std::string& value);
std::string getSettingString(const std::string& key, const QZLSettingMap& map);
// The number getters read as atoi and atof do; a value that is not a number
// as a whole (abc, 12px, 1.5 for an int) is read all the same and reported
// in the log with the file, the key and the text.
std::int32_t getSettingInt(const std::string& key, const QZLSettingMap& map);     // 999 when missing
double getSettingFloat(const std::string& key, const QZLSettingMap& map);         // 999.0 when missing
bool getSettingBool(const std::string& key, const QZLSettingMap& map);            // "true", "TRUE", "True"
// A value with fewer than four numbers is reported and gives the fallback.
QZLRect getSettingRect(const std::string& key, const QZLSettingMap& map, const QZLRect& fallback);
// Appends; a missing key appends the one value 123456.
void getSettingIntList(const std::string& key, const QZLSettingMap& map, std::vector<std::int32_t>& list);
