// RIP.rip of any bytes: every line becomes a record, and the records written
// back as CR LF lines read as the same records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "GDeathRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("RIP.rip", data, size);

  const std::vector<GDeathRecord> records = readDeathRecords("RIP.rip");
  require(writeDeathRecords("RIP.rip", records));
  const std::vector<GDeathRecord> again = readDeathRecords("RIP.rip");
  require(again.size() == records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const GDeathRecord& a = records[i];
    const GDeathRecord& b = again[i];
    require(a.m_nKillerId == -1 && b.m_nKillerId == -1);
    require(a.m_nKillerType == b.m_nKillerType && a.m_nKillerColor == b.m_nKillerColor);
    require(a.m_nShotType == b.m_nShotType && a.m_nMap == b.m_nMap && a.m_nDifficulty == b.m_nDifficulty);
    // The file holds 32 bits of each: a default time of a short line may
    // need more, what was read from the file never does.
    require(a.m_llScore == b.m_llScore);
    require(static_cast<std::int32_t>(a.m_llTime) == b.m_llTime);
  }
  return 0;
}
