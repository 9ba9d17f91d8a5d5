/*
 * Loads attack patterns for each enemy type from a text file and links each pattern's items into a
 * loop. parseAttackInformation walks the lines with one PatternInProgress: a "[type]" line closes
 * the previous pattern and opens a new one, "key=value" lines set its waits or remember its Order,
 * and other lines become items. finishPattern stores a pattern in the map before setupOrder links
 * its items through m_nNext, with the last pointing back to the first. Items and patterns clone
 * with counters built afresh from their limits.
 */
#include "qzllib/game/QZLAttackInformation.h"

#include <algorithm>
#include <cstdlib>

#include "qzllib/QZLError.h"
#include "qzllib/QZLLog.h"

namespace {

// The fewest comma pieces an item line needs: its name and the slot values after it.
constexpr int kItemPieces = 5;

std::int32_t nonNegative(std::int32_t value) { return std::max<std::int32_t>(value, 0); }

// The pattern being read and what it has gathered so far.
struct PatternInProgress {
  std::unique_ptr<QZLAttackInformation> pattern;
  std::int32_t type = -1;
  std::string order;
};

// A finished pattern of a type 0 or more is stored and linked; one under a
// negative header is read but dropped here.
void finishPattern(QZLAttackInformationMap& map, PatternInProgress& current) {
  // Nothing is open, as before the first header, so there is nothing to store.
  if (current.pattern == nullptr) return;
  if (current.type >= 0) {
    // The raw pointer is taken before the move because the map takes ownership; setupOrder then
    // changes the pattern the map owns.
    QZLAttackInformation* stored = current.pattern.get();
    setAttackInformation(map, current.type, std::move(current.pattern));
    QZLLogPrint("type=%d", current.type);
    // Order is applied only here, so an Order line may come before or after the items it names.
    stored->setupOrder(current.order);
  }
  current.pattern.reset();
}

void readKeyLine(PatternInProgress& current, const std::string& key, const std::string& value,
                 const std::string& line) {
  if (key == "WaitForStart") {
    // atoi gives 0 for text that is not a number, and a negative wait is held at 0.
    current.pattern->m_cntWaitForStart.setLimit(nonNegative(std::atoi(value.c_str())));
  } else if (key == "WaitForNext") {
    current.pattern->m_cntWaitForNext.setLimit(nonNegative(std::atoi(value.c_str())));
  } else if (key == "Order") {
    // A later Order of the same pattern replaces an earlier one.
    current.order = value;
  } else {
    // An unknown key is shown and otherwise ignored.
    showMessageBox("error", 0, "Unknown [type=%d][%s]", current.type, line.c_str());
  }
}

void readItemLine(PatternInProgress& current, const std::string& line) {
  const std::vector<std::string> pieces = split(line, ",");
  // A short line is shown and skipped, so the pattern simply lacks that item.
  if (static_cast<int>(pieces.size()) < kItemPieces) {
    showMessageBox("error", 0, "Too few arguments[type=%d][%s]", current.type, line.c_str());
    return;
  }
  auto item = std::make_unique<QZLAttackItem>();
  item->m_strName = trim(pieces[0]);
  for (int slot = 0; slot < QZLAttackItem::kSlotCount; ++slot) {
    // Piece 0 is the name, so slot k reads piece k + 1; any pieces beyond the slots are ignored.
    item->setValue(slot, std::atoi(pieces[static_cast<std::size_t>(slot) + 1].c_str()));
  }
  current.pattern->m_vecItems.push_back(std::move(item));
}

}  // namespace

void QZLAttackItem::setValue(int slot, std::int32_t value) {
  if (slot < 0 || slot >= kSlotCount) return;
  QZLAttackSlot& s = m_aSlots[static_cast<std::size_t>(slot)];
  s.m_nValue = value;
  // The raw value is kept even when negative, but the counter's limit never is: -3 keeps m_nValue
  // at -3 with a limit of 0.
  s.m_cntCounter = QZLCounter(nonNegative(value));
}

QZLCounter* QZLAttackItem::getCounter(int index) {
  const bool inside = index >= 0 && index < kSlotCount;
  QZLError(inside, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, "QZLAttackItem::getCounter", __LINE__,
           index, 0, kSlotCount);
  // A bad index is reported and slot 0's counter is returned, so the result is never null.
  return &m_aSlots[inside ? static_cast<std::size_t>(index) : 0].m_cntCounter;
}

std::int32_t QZLAttackItem::getValue(int index) const {
  // An index out of range reads as 0.
  return index >= 0 && index < kSlotCount ? m_aSlots[static_cast<std::size_t>(index)].m_nValue : 0;
}

std::unique_ptr<QZLAttackItem> QZLAttackItem::clone() const {
  auto copy = std::make_unique<QZLAttackItem>();
  copy->m_strName = m_strName;
  copy->m_nNext = m_nNext;
  for (std::size_t slot = 0; slot < m_aSlots.size(); ++slot) {
    copy->m_aSlots[slot].m_nValue = m_aSlots[slot].m_nValue;
    // The counter is rebuilt from its limit rather than copied, as are the wait counters of a
    // pattern clone.
    copy->m_aSlots[slot].m_cntCounter = QZLCounter(nonNegative(m_aSlots[slot].m_cntCounter.getLimit()));
  }
  return copy;
}

void QZLAttackItem::resetCounters() {
  for (QZLAttackSlot& slot : m_aSlots) slot.m_cntCounter.reset();
}

void QZLAttackInformation::setupOrder(const std::string& order) {
  const std::vector<std::string> names = split(order, ",");
  // Names beyond the item count are not read: with three items, an order of five names uses only
  // the first three names.
  const std::size_t n = std::min(names.size(), m_vecItems.size());
  int first = -1;
  int last = -1;
  int previous = -1;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string name = trim(names[k]);
    const int i = findItem(name);
    // An unknown name is reported and gives -1, which the previous item takes as its next and
    // which skips the following link; first is the first name that was found.
    QZLError(i != -1, "[%s] not found", name.c_str());
    if (first == -1) first = i;
    // last is the final name's index, -1 when that name is unknown, in which case the link back to
    // the first item is skipped.
    if (k == n - 1) last = i;
    if (previous >= 0) {
      m_vecItems[static_cast<std::size_t>(previous)]->m_nNext = i;
      QZLLogPrint("nPrev[%d]'s next attack=%d,", previous, i);
    }
    previous = i;
  }
  if (n == 0) return;
  QZLError(last != -1, "Last index invalid:%d", last);
  QZLError(first != -1, "First index invalid:%d", first);
  if (last >= 0) {
    // With items A, B and C and the order "B,A", B's next is A, A's next is B, and C keeps its own
    // m_nNext.
    m_vecItems[static_cast<std::size_t>(last)]->m_nNext = first;
    QZLLogPrint("nLast[%d]'s next attack(nFirst)=%d,", last, first);
  }
}

int QZLAttackInformation::findItem(const std::string& name) const {
  for (std::size_t i = 0; i < m_vecItems.size(); ++i) {
    // An exact match on the trimmed name; with duplicate names, the first one wins.
    if (m_vecItems[i]->m_strName == name) return static_cast<int>(i);
  }
  return -1;
}

QZLAttackItem* QZLAttackInformation::getItem(int index) const {
  // An index out of range gives null.
  if (index < 0 || index >= getItemCount()) return nullptr;
  return m_vecItems[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<QZLAttackInformation> QZLAttackInformation::clone() const {
  auto copy = std::make_unique<QZLAttackInformation>();
  copy->m_cntWaitForStart = QZLCounter(nonNegative(m_cntWaitForStart.getLimit()));
  copy->m_cntWaitForNext = QZLCounter(nonNegative(m_cntWaitForNext.getLimit()));
  copy->m_vecItems.reserve(m_vecItems.size());
  for (const auto& item : m_vecItems) copy->m_vecItems.push_back(item->clone());
  return copy;
}

void loadAttackInformation(QZLAttackInformationMap& map) {
  parseAttackInformation(map, readLines(kAttackInformationPath));
}

void parseAttackInformation(QZLAttackInformationMap& map, const QZLLineList& lines) {
  PatternInProgress current;
  for (const std::string& raw : lines) {
    const std::string line = trim(raw);
    // Lines are trimmed first, so an indented header still counts as a header.
    if (!line.empty() && line[0] == '[') {
      finishPattern(map, current);
      current.pattern = std::make_unique<QZLAttackInformation>();
      // The text between the first and the last byte; "[" alone has none.
      const std::string inside = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
      // "[12]" gives 12; atoi gives 0 for a header that holds no number.
      current.type = std::atoi(inside.c_str());
      current.order.clear();
      continue;
    }
    if (current.pattern == nullptr) {
      // Nothing to put it in: it belongs to no enemy type.
      QZLLogPrint("line before first header ignored[%s]", line.c_str());
      continue;
    }
    // A line without '=' is always an item line; with one, "Key=" splits into one piece and is
    // read as an item line, and in "a=b=c" the c is dropped.
    const std::vector<std::string> keyValue = line.find('=') != std::string::npos ? split(line, "=")
                                                                                  : std::vector<std::string>{};
    if (keyValue.size() >= 2) {
      readKeyLine(current, trim(keyValue[0]), trim(keyValue[1]), line);
    } else {
      readItemLine(current, line);
    }
  }
  // The last pattern has no header after it to close it.
  finishPattern(map, current);
}

void setAttackInformation(QZLAttackInformationMap& map, std::int32_t type,
                          std::unique_ptr<QZLAttackInformation> pattern) {
  // A second pattern of the same type replaces and frees the first.
  map[type] = std::move(pattern);
}

void clearAttackInformation(QZLAttackInformationMap& map) { map.clear(); }

void freeAttackInformationMap(QZLAttackInformationMap& map) { clearAttackInformation(map); }
