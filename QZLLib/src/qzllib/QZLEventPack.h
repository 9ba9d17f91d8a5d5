#pragma once
// A numbered pack of event-script items, played one item after the other.
// Loading leaves a pack at its first item and running; a pack plays once
// until it is loaded or restarted again.

#include <cstdint>
#include <memory>
#include <vector>

#include "qzllib/game/scenario/QZLScenarioItem.h"

class QZLEventPack {
 public:
  explicit QZLEventPack(std::int32_t packIndex);
  virtual ~QZLEventPack();
  QZLEventPack(const QZLEventPack&) = delete;
  QZLEventPack& operator=(const QZLEventPack&) = delete;

  // The item the pack stands on while it runs; none when it does not run.
  // A negative index is reported and gives none as well.
  QZLScenarioItem* get();
  // Steps to the next item (which starts over); false, and the pack stops,
  // once the last item is left behind; false without change when stopped.
  bool next();
  void addItem(std::unique_ptr<QZLScenarioItem> item);
  // From the first item again, running.
  void restart();

  std::int32_t getItemCount() const { return static_cast<std::int32_t>(m_vecItems.size()); }
  const std::vector<std::unique_ptr<QZLScenarioItem>>& getItems() const { return m_vecItems; }
  std::int32_t getPackIndex() const { return m_nPackIndex; }

  std::int32_t m_nNowIndex = 0;
  bool m_bRunning = true;

 private:
  std::vector<std::unique_ptr<QZLScenarioItem>> m_vecItems;
  std::int32_t m_nPackIndex = 0;
};
