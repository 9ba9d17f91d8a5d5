#pragma once
// The player's records kept in user.sav: the high-score table, the kill
// count of every enemy type and the cleared counter of each difficulty.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GDifficulty.h"

// One row of the high-score table.
class GHighScoreEntry {
 public:
  void setDefault();

  std::int64_t m_llScore = 0;
  std::string m_strName;  // Shift-JIS bytes; the name entry gives at most 6 letters
};

class GUserData {
 public:
  static constexpr int kHighScoreRows = 10;
  static constexpr int kEnemyTypeCount = 117;
  // Type 1 comes in three colours and is counted per colour.
  static constexpr int kColoredEnemyType = 1;
  static constexpr int kColoredEnemyColors = 3;
  // Bytes of one name field, its zero included.
  static constexpr std::size_t kNameFieldSize = 256;
  static constexpr std::size_t kFileSize = 3140;

  GUserData();

  // user.sav into the records. A missing file is announced and written at
  // once with the current contents; false only when that write fails.
  bool load();
  // The records into user.sav; false (after a message box) when it cannot
  // be written.
  bool save() const;

  // Puts a score into the table: the row taken, or -1 when every row holds
  // at least as much. An equal score goes below the existing row.
  int insertHighScore(std::int64_t score, const std::string& name);

  // One more defeat of an enemy of this type and colour.
  void addKillCount(int type, int color);
  std::int32_t getKillCount(int type, int color) const;
  // One more completed run at the difficulty; the counter stops at its top
  // and a difficulty outside the table changes nothing.
  void addCleared(int difficulty);

  // The bytes of user.sav for the records, and the records read back from
  // such bytes (fields the bytes do not hold become 0 or empty).
  std::string toBytes() const;
  void fromBytes(const std::string& bytes);

  std::vector<GHighScoreEntry> m_vecHighScores;
  std::vector<std::vector<std::int32_t>> m_vecKillCounts;
  std::array<std::int32_t, kDifficultyCount> m_nCleared{};
};
