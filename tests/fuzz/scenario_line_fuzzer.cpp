// Single event-script lines of any bytes, parsed as the pack reader parses
// them: the command and the records it must come with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "qzllib/game/scenario/QZLScenarioItem.h"

// The raw bytes form one line, and no file is read, so any byte, CR or LF included, reaches the
// parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  const std::string line(reinterpret_cast<const char*>(data), size);

  QZLScenarioItem item(line);
  const std::int32_t command = item.getCommand();
  // The test accepts -1 to 15 as the only command values.
  require(command >= -1 && command <= 15);
  // Each of the six sub-records exists exactly when its command was parsed, so callers may test
  // the pointer instead of the command.
  require((item.m_lpSelect != nullptr) == (command == QZLScenarioCommand::SELECT));
  require((item.m_lpSECounter != nullptr) == (command == QZLScenarioCommand::SE));
  require((item.m_lpCreateObject != nullptr) == (command == QZLScenarioCommand::CREATE));
  require((item.m_lpScroll != nullptr) == (command == QZLScenarioCommand::SCROLL));
  require((item.m_lpObjectManager != nullptr) == (command == QZLScenarioCommand::OBJECT_MANAGER));
  require((item.m_lpWait != nullptr) == (command == QZLScenarioCommand::WAIT));

  if (item.m_lpSelect) {
    const QZLSelectCommand& select = *item.m_lpSelect;
    // A default of 0 always passes, even with no choices. Otherwise it must index a choice: with 3
    // choices, 1 or 2.
    require(select.m_nDefault == 0 ||
            (select.m_nDefault > 0 && static_cast<std::size_t>(select.m_nDefault) < select.m_vecChoices.size()));
    require(select.m_nKeep == 0 || select.m_nKeep == 1);
    require(select.m_nMode == 0 || select.m_nMode == 1);
  }
  if (item.m_lpWait) {
    // Slot 5 of both kind arrays must be set whatever the line said.
    require(item.m_lpWait->m_abKinds1[5] && item.m_lpWait->m_abKinds2[5]);
    require(item.m_lpWait->m_cnt.getLimit() >= 0);
  }
  if (item.m_lpScroll) require(item.m_lpScroll->m_nMode == 0 || item.m_lpScroll->m_nMode == 1);
  if (item.m_lpObjectManager) {
    // The subcommand stays within 0 to 5.
    require(item.m_lpObjectManager->m_nSubcommand >= 0 && item.m_lpObjectManager->m_nSubcommand <= 5);
    require(item.m_lpObjectManager->m_cnt.getLimit() >= 0);
  }
  // Speech lines are pieces of the line, taken as they stand.
  for (const std::string& speech : item.m_vecLines) {
    require(!speech.empty() && speech.find(',') == std::string::npos);
    // Each speech piece is a substring of the raw line, so the parser copies text without changing
    // it.
    require(line.find(speech) != std::string::npos);
  }
  // The reset runs on whatever sub-records the line built.
  item.reset();
  return 0;
}
