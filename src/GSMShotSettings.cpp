// The shot settings file: one line per shot type, by position.
#include <cstdlib>
#include <string>
#include <vector>

#include "GShotManager.h"
#include "GShotSetting.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"

namespace {

// A line with fewer columns than this is reported, but it is still read.
constexpr int kFieldCount = 10;

// Positions of the comma-separated columns in a line; the ten entries match kFieldCount.
enum Column : std::size_t {
  kName = 0,
  kType,
  kHitX,
  kHitY,
  kHitW,
  kHitH,
  kPower,
  kEnemySide,
  kFaceVelocity,
  kShakeOnVanish,
};

}  // namespace

// index picks the flag (0 enemy side, 1 face velocity, 2 shake on vanish). The flag is true only
// when the trimmed text is exactly "TRUE"; any other text sets it false. The answer is true only
// for "TRUE" or "FALSE". An index outside 0..2 is reported and sets no flag.
bool parseShotSettingBool(GShotSetting& record, const std::string& text, int index, const std::string& line) {
  const std::string value = trim(text);
  const bool isTrue = value == "TRUE";
  switch (index) {
    case 0:
      record.m_bEnemySide = isTrue;
      break;
    case 1:
      record.m_bFaceVelocity = isTrue;
      break;
    case 2:
      record.m_bShakeOnVanish = isTrue;
      break;
    default:
      QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, "parseShotSettingBool", __LINE__, index,
               0, 2);
      return false;
  }
  // The flag is already stored by now, so text such as "yes" leaves it false and is reported with
  // its line.
  if (isTrue || value == "FALSE") return true;
  QZLError(false, "%s:line[%s], strTrim=%s", GShotManager::kShotSettingsPath, line.c_str(), value.c_str());
  return false;
}

// Each line becomes the record at its own position, and findShotSetting looks a record up by that
// position, not by its type column. A line whose type column disagrees is reported but kept: if
// the fourth line names type 5, type 3 still finds it.
void GShotManager::loadShotSettings() {
  const char* path = kShotSettingsPath;
  m_vecShotSettings.clear();
  const QZLLineList lines = readLines(path);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::vector<std::string> fields = split(line, ",");
    const auto count = static_cast<int>(fields.size());
    QZLError(count >= kFieldCount, "%s:line[%s], vecItems.size()=%d < MaxNum=%d", path, line.c_str(), count,
             kFieldCount);
    // A short line still reads what it has; the rest keeps the defaults,
    // and the record holds its place so the later lines keep their types.
    const auto has = [&fields](Column column) { return column < fields.size(); };
    GShotSetting setting;
    if (has(kName)) setting.m_strName = fields[kName];
    if (has(kType)) {
      // atoi gives 0 for text that is not a number.
      setting.m_nType = std::atoi(fields[kType].c_str());
      QZLError(setting.m_nType == static_cast<int>(i), "%s:line[%s], setting.m_nType=%d != i=%d", path, line.c_str(),
               setting.m_nType, static_cast<int>(i));
    }
    // The hit rectangle is read as whole numbers, so "2.5" becomes 2.0.
    if (has(kHitX)) setting.m_rcHit.x = static_cast<float>(std::atoi(fields[kHitX].c_str()));
    if (has(kHitY)) setting.m_rcHit.y = static_cast<float>(std::atoi(fields[kHitY].c_str()));
    if (has(kHitW)) setting.m_rcHit.w = static_cast<float>(std::atoi(fields[kHitW].c_str()));
    if (has(kHitH)) setting.m_rcHit.h = static_cast<float>(std::atoi(fields[kHitH].c_str()));
    // Read as a decimal; a shot's damage is five times this value.
    if (has(kPower)) setting.m_fPower = static_cast<float>(std::atof(fields[kPower].c_str()));
    if (has(kEnemySide)) parseShotSettingBool(setting, fields[kEnemySide], 0, line);
    if (has(kFaceVelocity)) parseShotSettingBool(setting, fields[kFaceVelocity], 1, line);
    if (has(kShakeOnVanish)) parseShotSettingBool(setting, fields[kShakeOnVanish], 2, line);
    m_vecShotSettings.push_back(setting);
  }
  // Every shot type the game makes must find its record: a short table is
  // reported once and the missing types get records that hit nothing hard.
  const auto loaded = static_cast<int>(m_vecShotSettings.size());
  QZLError(loaded >= kShotTypeCount, "%s:vecShotSettings.size()=%d < MaxNum=%d", path, loaded, kShotTypeCount);
  // resize only pads with default records; a table longer than kShotTypeCount keeps its extra
  // lines.
  if (loaded < kShotTypeCount) m_vecShotSettings.resize(static_cast<std::size_t>(kShotTypeCount));
}

// Gives null for a negative type or one past the table. The pointer points into the vector, so a
// later loadShotSettings, which clears and refills it, can leave the pointer dangling.
const GShotSetting* GShotManager::findShotSetting(std::int32_t type) const {
  if (type < 0 || static_cast<std::size_t>(type) >= m_vecShotSettings.size()) return nullptr;
  return &m_vecShotSettings[static_cast<std::size_t>(type)];
}
