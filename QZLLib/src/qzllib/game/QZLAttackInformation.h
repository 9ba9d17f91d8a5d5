#pragma once
// The attack pattern of an enemy type, read from
// data\image\Enemy\AttackInfo.txt: a wait before the first attack, a wait
// before each attack, and named attacks of four numbers, each number with a
// counter, linked into a ring by the pattern's Order line. The enemy
// manager keeps the patterns by type; every enemy plays a clone of its own.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZLSequence.h"
#include "qzllib/QZLText.h"

// One number of an attack and the counter it paces.
struct QZLAttackSlot {
  std::int32_t m_nValue = 0;  // as read, also when negative
  QZLCounter m_cntCounter;    // limit max(value, 0)
};

class QZLAttackItem {
 public:
  static constexpr int kSlotCount = 4;

  QZLAttackItem() = default;
  QZLAttackItem(const QZLAttackItem&) = delete;
  QZLAttackItem& operator=(const QZLAttackItem&) = delete;

  // Stores the value and gives the slot's counter the limit max(value, 0).
  void setValue(int slot, std::int32_t value);
  // The counter of slot 0 to 3. Any other index is reported and answers
  // slot 0's counter, so a caller's slip never reaches past the slots.
  QZLCounter* getCounter(int index);
  std::int32_t getValue(int index) const;
  // Name, successor, values and counters of the same limits, all fresh.
  std::unique_ptr<QZLAttackItem> clone() const;
  void resetCounters();

  std::array<QZLAttackSlot, kSlotCount> m_aSlots;
  std::int32_t m_nNext = -1;  // the item that follows in the ring, -1 none
  std::string m_strName;
};

class QZLAttackInformation {
 public:
  QZLAttackInformation() = default;
  QZLAttackInformation(const QZLAttackInformation&) = delete;
  QZLAttackInformation& operator=(const QZLAttackInformation&) = delete;

  // Links the items named in the comma-separated order into a ring.
  void setupOrder(const std::string& order);
  // The first item of exactly that name, -1 when none.
  int findItem(const std::string& name) const;
  // None for an index outside the items.
  QZLAttackItem* getItem(int index) const;
  int getItemCount() const { return static_cast<int>(m_vecItems.size()); }
  // Waits, items and links of the same numbers, every counter fresh and
  // both flags clear.
  std::unique_ptr<QZLAttackInformation> clone() const;

  QZLCounter m_cntWaitForStart{0};
  QZLCounter m_cntWaitForNext{0};
  std::vector<std::unique_ptr<QZLAttackItem>> m_vecItems;
  // Set by the enemy code for the single frame on which a wait ends.
  bool m_bStartEnded = false;
  bool m_bWaitEnded = false;
};

using QZLAttackInformationMap = std::map<std::int32_t, std::unique_ptr<QZLAttackInformation>>;

inline constexpr const char* kAttackInformationPath = "data\\image\\Enemy\\AttackInfo.txt";

// Reads data\image\Enemy\AttackInfo.txt into the map.
void loadAttackInformation(QZLAttackInformationMap& map);
// The same from lines already read (comment lines dropped).
void parseAttackInformation(QZLAttackInformationMap& map, const QZLLineList& lines);
// Stores the pattern under the type; one already stored there is deleted.
void setAttackInformation(QZLAttackInformationMap& map, std::int32_t type,
                          std::unique_ptr<QZLAttackInformation> pattern);
void clearAttackInformation(QZLAttackInformationMap& map);
// The map is held by its owner; freeing it leaves it empty.
void freeAttackInformationMap(QZLAttackInformationMap& map);
