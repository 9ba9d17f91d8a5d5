#pragma once
// One death of the player, as the R.I.P. list shows it and RIP.rip keeps it:
// one line of seven comma-separated numbers per death.

#include <cstdint>
#include <string>
#include <vector>

class GDeathRecord {
 public:
  // Nobody, no shot, no map, score 0 on NOVICE, at the current time.
  GDeathRecord();

  // The record of one line of RIP.rip. A line of fewer than seven fields is
  // reported and keeps the defaults for the fields it lacks; further fields
  // are ignored.
  static GDeathRecord fromLine(const std::string& line);
  // The line of RIP.rip, CR LF included. The score and the time go in as
  // their low 32 bits.
  std::string toLine() const;

  std::int32_t m_nKillerType = -1;
  std::int32_t m_nKillerColor = -1;
  std::int32_t m_nShotType = -1;  // -1: contact
  std::int32_t m_nKillerId = -1;  // kept in memory only
  std::int64_t m_llTime = 0;      // seconds since 1970
  std::int32_t m_nMap = -1;
  std::int64_t m_llScore = 0;
  std::int32_t m_nDifficulty = 0;
};

// The records of a RIP.rip: comment and empty lines skipped, a missing file
// reported by the line reader and giving none.
std::vector<GDeathRecord> readDeathRecords(const char* path);
// All records into the file, replacing it; false when it cannot be written.
bool writeDeathRecords(const char* path, const std::vector<GDeathRecord>& records);
