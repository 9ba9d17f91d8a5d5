// data\image\Enemy\AttackInfo.txt of any bytes: the patterns, their rings
// and counters, the copies the enemies play, and items and counters asked
// for outside the pattern.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "qzllib/game/QZLAttackInformation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/image/Enemy/AttackInfo.txt", data, size);

  QZLAttackInformationMap map;
  loadAttackInformation(map);
  for (const auto& [type, info] : map) {
    // A pattern under a negative header is never stored.
    require(type >= 0);
    require(info != nullptr);
    require(info->m_cntWaitForStart.getLimit() >= 0 && info->m_cntWaitForNext.getLimit() >= 0);
    require(!info->m_bStartEnded && !info->m_bWaitEnded);
    const int count = info->getItemCount();
    for (int i = 0; i < count; ++i) {
      QZLAttackItem* item = info->getItem(i);
      require(item != nullptr);
      // The ring links only items of the pattern.
      require(item->m_nNext >= -1 && item->m_nNext < count);
      require(info->findItem(item->m_strName) <= i && info->findItem(item->m_strName) >= 0);
      for (int slot = 0; slot < QZLAttackItem::kSlotCount; ++slot) {
        const std::int32_t value = item->getValue(slot);
        require(item->getCounter(slot)->getLimit() == (value < 0 ? 0 : value));
      }
    }
    require(info->getItem(-1) == nullptr && info->getItem(count) == nullptr);

    const std::unique_ptr<QZLAttackInformation> copy = info->clone();
    require(copy->getItemCount() == count);
    require(copy->m_cntWaitForStart.getLimit() == info->m_cntWaitForStart.getLimit());
    for (int i = 0; i < count; ++i) {
      QZLAttackItem* original = info->getItem(i);
      QZLAttackItem* cloned = copy->getItem(i);
      require(cloned->m_strName == original->m_strName && cloned->m_nNext == original->m_nNext);
      for (int slot = 0; slot < QZLAttackItem::kSlotCount; ++slot) {
        require(cloned->getValue(slot) == original->getValue(slot));
        require(cloned->getCounter(slot)->m_nElapsed == 0 && !cloned->getCounter(slot)->isFinished());
      }
      // A slot outside the four is reported and answers slot 0.
      require(cloned->getCounter(4) == cloned->getCounter(0));
      cloned->resetCounters();
    }
    // The ring may be set up again from any text without leaving the items.
    copy->setupOrder(count > 0 ? copy->getItem(0)->m_strName + ",x," + copy->getItem(count - 1)->m_strName : "x");
    for (int i = 0; i < count; ++i) require(copy->getItem(i)->m_nNext >= -1 && copy->getItem(i)->m_nNext < count);
  }
  clearAttackInformation(map);
  require(map.empty());
  return 0;
}
