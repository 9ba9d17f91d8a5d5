/*
 * Reads the event pack file into packs keyed by number and hands them out by index. Each "[n]"
 * header closes the pack being filled and opens pack n; every other line becomes one scenario item
 * of the open pack. The map helpers at the end join these packs to the map's event boxes.
 */
#include "qzllib/QZLEventPackManager.h"

#include <cstdlib>
#include <utility>

#include "platform/Platform.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLEventBoxManager.h"
#include "qzllib/QZLText.h"

namespace {

bool isHeaderLine(const std::string& line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

}  // namespace

QZLEventPackManager::QZLEventPackManager() = default;

QZLEventPackManager::~QZLEventPackManager() { clear(); }

void QZLEventPackManager::load(const std::string& path) {
  clear();
  std::unique_ptr<QZLEventPack> pack;
  // A pack without items is dropped; a later pack under the same number
  // replaces the earlier one.
  auto finishPack = [&] {
    if (pack && pack->getItemCount() > 0) m_mapPacks[pack->getPackIndex()] = std::move(pack);
    pack.reset();
  };
  for (const std::string& line : readLines(path, true)) {
    if (isHeaderLine(line)) {
      finishPack();
      // The text between the brackets goes through atoi, so "[12]" opens pack 12 and a header with
      // no number at its start opens pack 0.
      pack = std::make_unique<QZLEventPack>(std::atoi(line.substr(1, line.size() - 2).c_str()));
      continue;
    }
    // Lines above the first header have no pack to join, so they are reported and skipped.
    if (!pack) {
      QZLError(false, "%s", "Must write [index] first");
      continue;
    }
    pack->addItem(std::make_unique<QZLScenarioItem>(line));
  }
  // The last pack has no header after it to close it.
  finishPack();
}

void QZLEventPackManager::clear() { m_mapPacks.clear(); }

QZLEventPack* QZLEventPackManager::getEventPack(std::int32_t index) {
  // The index is recorded before the look-up, so a failed look-up still changes the current index.
  m_nCurrentIndex = index;
  const auto found = index < 0 ? m_mapPacks.end() : m_mapPacks.find(index);
  if (found == m_mapPacks.end()) {
    QZLError(false, "Event Pack not found(index=%d)", index);
    return nullptr;
  }
  return found->second.get();
}

void reloadMapEvents(QZLEventPackManager& packs, QZLEventBoxManager& boxes, const std::string& mapBasePath) {
  packs.load(kEventPackPath);
  const std::string boxPath = mapBasePath + ".txt";
  boxes.load(PathFileExistsA(boxPath.c_str()) ? boxPath : std::string(kNullEventBoxPath));
}

QZLEventPack* findEventPackAt(QZLEventBoxManager& boxes, QZLEventPackManager& packs, float tileSize, float x,
                              float y) {
  QZLEventBox* box = boxes.findBox(tileSize, x, y);
  if (box == nullptr) return nullptr;
  QZLEventPack* pack = packs.getEventPack(box->m_nEventIndex);
  // An inactive box is skipped by findBox from the next frame on.
  if (pack == nullptr) box->m_bActive = false;
  return pack;
}
