#include "GEnemySetting.h"

#include <cstdlib>
#include <iterator>

#include "qzllib/QZLError.h"
#include "qzllib/QZLLog.h"

namespace {

// The flags by their place: the loader finds a flag by its key's position.
struct FlagKey {
  const char* key;
  bool GEnemySetting::*flag;
};
constexpr FlagKey kEnemySettingFlagKeys[] = {
    {"ReturnAtEdge", &GEnemySetting::m_bReturnAtEdge},
    {"NoRecognize", &GEnemySetting::m_bNoRecognize},
    {"HasDead", &GEnemySetting::m_bHasDead},
    {"HitToPlayer", &GEnemySetting::m_bHitToPlayer},
    {"HitToShot", &GEnemySetting::m_bHitToShot},
    {"Invinsible", &GEnemySetting::m_bInvinsible},
    {"Gravity", &GEnemySetting::m_bGravity},
    {"SuperArmor", &GEnemySetting::m_bSuperArmor},
    {"JumpOverCollision", &GEnemySetting::m_bJumpOverCollision},
};

// The five keys a section must give before its record is stored.
enum RequiredKey : unsigned {
  kSeenSpriteID = 1u << 0,
  kSeenHitRect = 1u << 1,
  kSeenHPRate = 1u << 2,
  kSeenPowerRate = 1u << 3,
  kSeenBlowRate = 1u << 4,
  kSeenAll = (1u << 5) - 1,
};

constexpr const char* kRequiredKeyNames[] = {"SpriteID", "HitRect", "HPRate", "PowerRate", "BlowRate"};

// A dropped section is easy to miss (its enemies only show up later,
// without pictures), so the modder is told which keys it lacked.
void reportDroppedSection(const char* fileName, const std::string& section, unsigned seen) {
  std::string missing;
  for (unsigned i = 0; i < std::size(kRequiredKeyNames); ++i) {
    if ((seen & (1u << i)) != 0) continue;
    if (!missing.empty()) missing += ", ";
    missing += kRequiredKeyNames[i];
  }
  QZLLogPrint("%s: section %s lacks %s and is not stored; the keys it gave carry over into the next section",
              fileName, section.c_str(), missing.c_str());
}

float hitRectPiece(const std::vector<std::string>& pieces, std::size_t index) {
  // Fractions are cut off on purpose: the file's rectangles are whole pixels.
  return index < pieces.size() ? static_cast<float>(std::atoi(pieces[index].c_str())) : 0.0f;
}

void readKey(GEnemySetting& record, unsigned& seen, const std::string& key, const std::string& value) {
  if (key == "SpriteID") {
    record.m_nSpriteID = std::atoi(value.c_str());
    seen |= kSeenSpriteID;
  } else if (key == "HitRect") {
    // Numbers missing from a short value read 0.
    const std::vector<std::string> pieces = split(value, ",");
    record.m_rcHit = QZLRect{hitRectPiece(pieces, 0), hitRectPiece(pieces, 1), hitRectPiece(pieces, 2),
                             hitRectPiece(pieces, 3)};
    seen |= kSeenHitRect;
  } else if (key == "HPRate") {
    record.m_fHPRate = static_cast<float>(std::atof(value.c_str()));
    seen |= kSeenHPRate;
  } else if (key == "PowerRate") {
    record.m_fPowerRate = static_cast<float>(std::atof(value.c_str()));
    seen |= kSeenPowerRate;
  } else if (key == "BlowRate") {
    record.m_fBlowRate = static_cast<float>(std::atof(value.c_str()));
    seen |= kSeenBlowRate;
  } else {
    for (const FlagKey& flag : kEnemySettingFlagKeys) {
      // Only "true" itself: "TRUE" and "True" are false in this file.
      if (key == flag.key) record.*flag.flag = value == "true";
    }
  }
}

}  // namespace

bool loadEnemySetting(GEnemySettingMap& map) {
  parseEnemySetting(map, readLines(kEnemySettingPath), kEnemySettingPath);
  return true;
}

void parseEnemySetting(GEnemySettingMap& map, const QZLLineList& lines, const char* fileName) {
  GEnemySetting record;
  unsigned seen = 0;
  std::int32_t type = 0;
  // The section being read, by its header as written; lines before the
  // first header make a section of their own.
  std::string section = "(before the first header)";
  bool sectionOpen = false;
  // A section is stored only once all five required keys came; until then
  // what it gave carries over into the next section.
  const auto storeIfComplete = [&]() {
    if (seen != kSeenAll) {
      if (sectionOpen) reportDroppedSection(fileName, section, seen);
      return;
    }
    map[type] = record;
    record = GEnemySetting{};
    seen = 0;
  };
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '[') {
      storeIfComplete();
      const std::string inside = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
      type = std::atoi(inside.c_str());
      section = line;
      sectionOpen = true;
      continue;
    }
    sectionOpen = true;
    const std::vector<std::string> pieces = split(line, "=");
    if (pieces.size() < 2) {
      showMessageBox("Warning", 0, "Error:%s", line.c_str());
      continue;
    }
    readKey(record, seen, pieces[0], pieces[1]);
  }
  storeIfComplete();
}
