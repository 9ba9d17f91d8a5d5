#include "qzllib/QZLMapData.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "qzllib/QZLError.h"
#include "qzllib/QZLMapDataItemObject.h"
#include "qzllib/QZLText.h"
#include "qzllib/QZLTexts.h"

namespace {

bool isCommentLine(const std::string& line) {
  return line.empty() || line[0] == '#' || line[0] == '/' || line[0] == ';';
}

// "DUMMY" keeps a column free in the file without giving a parameter.
constexpr char kDummyParameter[] = "DUMMY";

}  // namespace

QZLMapDataItem::QZLMapDataItem(std::int32_t command, std::unique_ptr<QZLMapDataItemObject> prototype,
                               std::vector<std::string> stringParams)
    : m_vecStringParams(std::move(stringParams)), m_nCommand(command), m_lpPrototype(std::move(prototype)) {
  m_vecIntParams.reserve(m_vecStringParams.size());
  for (const std::string& param : m_vecStringParams) m_vecIntParams.push_back(std::atoi(param.c_str()));
}

QZLMapDataItem::~QZLMapDataItem() = default;

QZLMapData::QZLMapData() = default;

QZLMapData::~QZLMapData() { clearItems(); }

void QZLMapData::loadCommandList(const std::string& commandListPath, const std::string& itemListPath) {
  clearItems();
  // Names are taken untrimmed; a name that stands twice keeps the later kind.
  const QZLLineList names = readLines(commandListPath, true);
  for (std::size_t kind = 0; kind < names.size(); ++kind) m_mapCommands[names[kind]] = static_cast<std::int32_t>(kind);
  loadMapData(itemListPath);
}

void QZLMapData::loadMapData(const std::string& itemListPath) {
  clearItems();
  // Every line is counted, comments included, so the reports name the line
  // as an editor shows it (counting from 0).
  const QZLLineList lines = readLines(itemListPath, false);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (isCommentLine(line)) continue;
    const int lineNumber = static_cast<int>(n);

    std::vector<std::string> pieces = split(line, ",");
    for (std::string& piece : pieces) piece = trim(piece);
    const int count = static_cast<int>(pieces.size());

    if (count < 2) {
      QZLError(false, qzltext::kMapItemTooFewElements, itemListPath.c_str(), lineNumber, line.c_str());
      continue;
    }

    const std::int32_t chipId = std::atoi(pieces[0].c_str());
    std::int32_t kind = 0;
    const auto found = m_mapCommands.find(pieces[1]);
    if (found == m_mapCommands.end()) {
      QZLError(false, qzltext::kMapItemNoChipType, pieces[1].c_str(), lineNumber, line.c_str());
      // Entered as kind 0, so later lines with the same name stay quiet.
      m_mapCommands[pieces[1]] = 0;
    } else {
      kind = found->second;
    }

    if (count < 3) {
      QZLError(false, "%s:too few arguments:%d<%d", "QZLMapData::loadMapData", count, 3);
      // Without a type number there is nothing to create.
      continue;
    }

    std::vector<std::string> params;
    for (int i = 3; i < count; ++i) {
      if (pieces[static_cast<std::size_t>(i)] != kDummyParameter) params.push_back(pieces[static_cast<std::size_t>(i)]);
    }
    auto prototype = std::make_unique<QZLMapDataItemObject>(std::atoi(pieces[2].c_str()));
    // A repeated chip id replaces the earlier item, which goes with its prototype.
    m_mapItems[chipId] = std::make_unique<QZLMapDataItem>(kind, std::move(prototype), std::move(params));
  }
}

void QZLMapData::clearItems() { m_mapItems.clear(); }

const QZLMapDataItem* QZLMapData::getItem(std::int32_t chipId) const {
  const auto found = m_mapItems.find(chipId);
  return found == m_mapItems.end() ? nullptr : found->second.get();
}

std::int32_t QZLMapData::getCommandKind(const std::string& name) const {
  const auto found = m_mapCommands.find(name);
  return found == m_mapCommands.end() ? -1 : found->second;
}
