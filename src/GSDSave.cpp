// The hub's part of the saved state: the death log RIP.rip.
#include "GDeathRecord.h"
#include "GStaticData.h"

namespace {
constexpr const char* kDeathLogFileName = "RIP.rip";
}  // namespace

bool GStaticData::loadRIP() {
  m_vecDeathRecords.clear();
  try {
    m_vecDeathRecords = readDeathRecords(kDeathLogFileName);
  } catch (...) {
    // Whatever went wrong, the log starts over rather than the run failing.
    m_vecDeathRecords.clear();
    return saveRIP();
  }
  return true;
}

bool GStaticData::saveRIP() { return writeDeathRecords(kDeathLogFileName, m_vecDeathRecords); }
