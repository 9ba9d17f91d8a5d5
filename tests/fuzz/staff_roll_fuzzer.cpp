// data\event\StaffRoll.txt of any bytes: the event scene reads its lines,
// and every line parses into a plain text or a code with a text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GEventScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/event/StaffRoll.txt", data, size);

  const GEventScene scene;
  for (const std::string& line : scene.m_vecStaffLines) {
    require(!line.empty());
    const GStaffLine staff = parseStaffLine(line);
    if (staff.m_bPlain) {
      require(staff.m_strText == line);
    } else {
      // The text is the second piece between commas: never empty, never
      // holding a comma.
      require(!staff.m_strText.empty());
      require(staff.m_strText.find(',') == std::string::npos);
      require(line.find(',') != std::string::npos);
    }
  }
  return 0;
}
