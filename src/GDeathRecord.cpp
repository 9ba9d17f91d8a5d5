#include "GDeathRecord.h"

#include <cstdlib>
#include <ctime>

#include "GSaveFile.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"

namespace {

constexpr std::size_t kFieldCount = 7;

// A score or time field: the file holds 32-bit values, so only the low 32
// bits of whatever number the text spells count, widened with their sign.
std::int64_t readLow32(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(value)));
}

}  // namespace

GDeathRecord::GDeathRecord() : m_llTime(static_cast<std::int64_t>(std::time(nullptr))) {}

GDeathRecord GDeathRecord::fromLine(const std::string& line) {
  const std::vector<std::string> fields = split(line, ",");
  QZLError(fields.size() >= kFieldCount, "RIP, too few arguments");
  GDeathRecord record;
  for (std::size_t i = 0; i < fields.size() && i < kFieldCount; ++i) {
    const char* text = fields[i].c_str();
    switch (i) {
      case 0: record.m_nKillerType = std::atoi(text); break;
      case 1: record.m_nKillerColor = std::atoi(text); break;
      case 2: record.m_nShotType = std::atoi(text); break;
      case 3: record.m_nMap = std::atoi(text); break;
      case 4: record.m_nDifficulty = std::atoi(text); break;
      case 5: record.m_llScore = readLow32(fields[i]); break;
      case 6: record.m_llTime = readLow32(fields[i]); break;
      default: break;
    }
  }
  return record;
}

std::string GDeathRecord::toLine() const {
  // CR LF on every system: the file is read back by the data reader, which
  // ends lines only there.
  return format("%d,%d,%d,%d,%d,%d,%d\r\n", m_nKillerType, m_nKillerColor, m_nShotType, m_nMap, m_nDifficulty,
                static_cast<std::int32_t>(m_llScore), static_cast<std::int32_t>(m_llTime));
}

std::vector<GDeathRecord> readDeathRecords(const char* path) {
  std::vector<GDeathRecord> records;
  for (const std::string& line : readLines(path)) records.push_back(GDeathRecord::fromLine(line));
  return records;
}

bool writeDeathRecords(const char* path, const std::vector<GDeathRecord>& records) {
  std::string bytes;
  for (const GDeathRecord& record : records) bytes += record.toLine();
  return replaceSaveFile(path, bytes);
}
