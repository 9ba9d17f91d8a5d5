#include "GUserData.h"

#include <limits>

#include "GSaveFile.h"
#include "GStaticData.h"
#include "GTexts.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLLog.h"

namespace {

constexpr const char* kUserFileName = "user.sav";

constexpr std::int64_t kDefaultHighScore = 10000;
constexpr const char* kDefaultHighScoreName = "TARVEN";

// The count of a type and colour in the rows; none for a type outside the
// rows. A colour the row does not count (any colour of a one-colour type, a
// negative one) counts as colour 0.
template <typename Rows>
auto findKillCount(Rows& rows, int type, int color) -> decltype(&rows[0][0]) {
  if (type < 0 || type >= static_cast<int>(rows.size())) return nullptr;
  auto& row = rows[static_cast<std::size_t>(type)];
  if (row.empty()) return nullptr;
  const bool counted = color >= 0 && color < static_cast<int>(row.size());
  return &row[counted ? static_cast<std::size_t>(color) : 0];
}

}  // namespace

void GHighScoreEntry::setDefault() {
  m_llScore = kDefaultHighScore;
  m_strName = kDefaultHighScoreName;
}

GUserData::GUserData() : m_vecHighScores(kHighScoreRows), m_vecKillCounts(kEnemyTypeCount) {
  for (GHighScoreEntry& entry : m_vecHighScores) entry.setDefault();
  for (int type = 0; type < kEnemyTypeCount; ++type) {
    m_vecKillCounts[static_cast<std::size_t>(type)].assign(type == kColoredEnemyType ? kColoredEnemyColors : 1, 0);
  }
}

bool GUserData::load() {
  std::string bytes;
  if (!readSaveFile(kUserFileName, bytes)) {
    showMessageBox("Warning", 0, "%s", gtext::kMissingUserFile);
    if (!save()) {
      showMessageBox("Error", 0, "%s", "Cannot write save data");
      return false;
    }
    return true;
  }
  fromBytes(bytes);
  if (bytes.size() < kFileSize) {
    // What the short file held is read as far as it goes; the rest of the
    // records start from zero. The exit writes the whole layout over it, so
    // a copy of the original is kept beside it for the player to recover.
    // The file itself stays: a run that ends without its exit (a crash, a
    // kill) must still find the records it was started with.
    const bool kept = copySaveFileAside(kUserFileName, bytes);
    QZLLogPrint("WAR:%s is %zu bytes, shorter than %zu:%s", kUserFileName, bytes.size(), kFileSize,
                kept ? "copied to user.sav.bad" : "could not be copied aside");
  }
  return true;
}

bool GUserData::save() const {
  if (!replaceSaveFile(kUserFileName, toBytes())) {
    showMessageBox("Error", 0, "%s", "Save faild");
    return false;
  }
  return true;
}

std::string GUserData::toBytes() const {
  GSaveWriter writer;
  for (const GHighScoreEntry& entry : m_vecHighScores) {
    writer.writeInt64(entry.m_llScore);
    writer.writeName(entry.m_strName, kNameFieldSize);
  }
  for (const std::vector<std::int32_t>& row : m_vecKillCounts) {
    for (std::int32_t count : row) writer.writeInt32(count);
  }
  for (std::int32_t cleared : m_nCleared) writer.writeInt32(cleared);
  return writer.bytes();
}

void GUserData::fromBytes(const std::string& bytes) {
  GSaveReader reader(bytes);
  for (GHighScoreEntry& entry : m_vecHighScores) {
    entry.m_llScore = reader.readInt64();
    entry.m_strName = reader.readName(kNameFieldSize);
  }
  for (std::vector<std::int32_t>& row : m_vecKillCounts) {
    for (std::int32_t& count : row) count = reader.readInt32();
  }
  for (std::int32_t& cleared : m_nCleared) cleared = reader.readInt32();
}

int GUserData::insertHighScore(std::int64_t score, const std::string& name) {
  int row = 0;
  const int rows = static_cast<int>(m_vecHighScores.size());
  while (row < rows && m_vecHighScores[static_cast<std::size_t>(row)].m_llScore >= score) ++row;
  if (row >= rows) return -1;
  if (GStaticData* sd = GStaticData::instance()) sd->m_game.m_nHighScoreRank = row;
  for (int i = rows - 1; i > row; --i) {
    m_vecHighScores[static_cast<std::size_t>(i)] = m_vecHighScores[static_cast<std::size_t>(i - 1)];
  }
  GHighScoreEntry& entry = m_vecHighScores[static_cast<std::size_t>(row)];
  entry.m_llScore = score;
  entry.m_strName = name;
  return row;
}

void GUserData::addKillCount(int type, int color) {
  std::int32_t* count = findKillCount(m_vecKillCounts, type, color);
  // A count loaded from the file may already stand at the top.
  if (count != nullptr && *count < std::numeric_limits<std::int32_t>::max()) ++*count;
}

void GUserData::addCleared(int difficulty) {
  if (difficulty < 0 || difficulty >= kDifficultyCount) return;
  std::int32_t& cleared = m_nCleared[static_cast<std::size_t>(difficulty)];
  if (cleared < std::numeric_limits<std::int32_t>::max()) ++cleared;
}

std::int32_t GUserData::getKillCount(int type, int color) const {
  const std::int32_t* count = findKillCount(m_vecKillCounts, type, color);
  return count != nullptr ? *count : 0;
}
