#pragma once
// The six difficulties and the tables indexed by them. Every rule that
// scales with the difficulty reads these tables; none writes its own copy.

#include <cstdint>
#include <limits>

enum GDifficulty : std::int32_t {
  kDifficultyNovice = 0,
  kDifficultyMarine = 1,
  kDifficultyCaptain = 2,
  kDifficultyMaster = 3,
  kDifficultyGoddessOfWar = 4,
  kDifficultyTheGreatOne = 5,
};

inline constexpr int kDifficultyCount = 6;

// As the title draws them.
inline constexpr const char* kDifficultyNames[kDifficultyCount] = {
    "NOVICE", "MARINE", "CAPTAIN", "MASTER", "GODDESS OF WAR", "THE GREAT ONE",
};

// One difficulty's row. The factors are single precision on purpose: the
// products of the game's rules are taken from the float value (1.4f is a
// little below 1.4, so 100 points become 139 on MASTER).
struct GDifficultyTable {
  std::int32_t nLives;               // lives at a new run
  float fScoreFactor;                // enemy kill and item scores
  float fAttackCounterDivisor;       // lead-in of every attack item
  float fEnemyWaitDivisor;           // enemy waits, fire chance, shot factory
  float fEnemyCountFactor;           // children of a generator
  float fDamageFactor;               // contact and collision damage of enemies
  std::int32_t nCommandChargeLimit;  // the player's command charge
};

// THE GREAT ONE scores like MARINE, and its lead-in divisor (2.0) is the
// only place where the score factor and the lead-in divisor differ.
inline constexpr GDifficultyTable kDifficultyTables[kDifficultyCount] = {
    {5, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 50},
    {4, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 100},
    {3, 1.2f, 1.2f, 1.5f, 1.1f, 2.0f, 0},
    {2, 1.4f, 1.4f, 2.0f, 1.2f, 2.0f, 0},
    {1, 1.6f, 1.6f, 4.0f, 1.3f, 2.0f, 0},
    {0, 1.0f, 2.0f, 10.0f, 1.5f, 2.0f, 0},
};

// The row of a difficulty. Only the title sets the difficulty, clamped to
// 0..5; an index outside that range reads the nearest row instead of memory
// past the table.
constexpr const GDifficultyTable& difficultyTable(int difficulty) {
  if (difficulty < 0) difficulty = 0;
  if (difficulty >= kDifficultyCount) difficulty = kDifficultyCount - 1;
  return kDifficultyTables[difficulty];
}

// trunc(value) for the products below, held inside the 64-bit range: a
// score read from a save file may be as large as the type allows.
constexpr std::int64_t truncateToInt64(double value) {
  if (!(value == value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

constexpr std::int32_t truncateToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// A kill or item score on a difficulty: the float factor times the base,
// multiplied in double (not rounded back to float) and truncated.
constexpr std::int64_t scaleScore(std::int64_t base, int difficulty) {
  return truncateToInt64(static_cast<double>(difficultyTable(difficulty).fScoreFactor) * static_cast<double>(base));
}

// A number of enemies on a difficulty, computed like the score.
constexpr std::int32_t scaleEnemyCount(std::int32_t count, int difficulty) {
  return truncateToInt32(static_cast<double>(difficultyTable(difficulty).fEnemyCountFactor) *
                         static_cast<double>(count));
}

// An attack item's lead-in on a difficulty: 6 frames become 4 on CAPTAIN
// (6 / 1.2f is a little below 5).
constexpr std::int32_t divideLeadIn(std::int32_t leadIn, int difficulty) {
  return truncateToInt32(static_cast<double>(leadIn) /
                         static_cast<double>(difficultyTable(difficulty).fAttackCounterDivisor));
}
