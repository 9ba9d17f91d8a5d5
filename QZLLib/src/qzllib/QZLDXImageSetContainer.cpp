#include "qzllib/QZLDXImageSetContainer.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLException.h"
#include "qzllib/QZLSettingFile.h"
#include "qzllib/QZLText.h"

namespace {

// The display time of a frame list that names no frame: the missing-key
// text read as a number, as for a file without the key.
constexpr std::int32_t kMissingFrameTime = 123456;
constexpr double kMinimumScale = 0.00001;

const QZLImageFrame& currentFrameOf(const QZLSequence& sequence) {
  const std::vector<QZLImageFrame>& frames = sequence.getFrames();
  if (sequence.m_nIndex < 0 || static_cast<std::size_t>(sequence.m_nIndex) >= frames.size()) {
    throw QZLException("Out of bounds %d", static_cast<int>(frames.size()));
  }
  return frames[static_cast<std::size_t>(sequence.m_nIndex)];
}

// Sum of the frame times times the loop max. Both come from data, so the
// product is taken in 64 bits and held inside the 32-bit range.
std::int32_t totalLength(const std::vector<std::int32_t>& times, std::int32_t loopMax) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  if (loopMax < 0) return static_cast<std::int32_t>(kMax);
  // A line holds a few thousand values at most, far from the 64-bit limit.
  std::int64_t sum = 0;
  for (const std::int32_t time : times) sum += time;
  // A sum past the 32-bit range saturates the product whatever the loop
  // max above 0; held just outside it, the product stays inside 64 bits.
  if (sum > kMax) sum = kMax + 1;
  if (sum < kMin) sum = kMin - 1;
  std::int64_t total = sum * static_cast<std::int64_t>(loopMax);
  if (total > kMax) total = kMax;
  if (total < kMin) total = kMin;
  return static_cast<std::int32_t>(total);
}

}  // namespace

void QZLDXImageSetContainer::load() {
  QZLSequenceFileCache sequenceFiles;
  for (const std::string& line : readLines(kListPath)) {
    // A leading '*' has no meaning: the line loads as without it.
    const std::string body = !line.empty() && line[0] == '*' ? line.substr(1) : line;
    const std::vector<std::string> pieces = split(body, ";");
    std::string path;
    int color[3] = {kDefaultColorKey[0], kDefaultColorKey[1], kDefaultColorKey[2]};
    if (!pieces.empty()) path = pieces[0];
    if (pieces.size() >= 2) {
      const std::vector<std::string> values = split(pieces[1], ",");
      // The count is checked before anything is read, so a short colour
      // key never reads past its values.
      if (values.size() < 3) {
        showMessageBox("error", 0, "invalid sprite key color setting[%s] too few values", line.c_str());
      } else {
        for (int i = 0; i < 3; ++i) color[i] = std::atoi(values[static_cast<std::size_t>(i)].c_str());
      }
    }
    setColorKey(color[0], color[1], color[2]);
    addSprite(loadSprite(*this, path, &sequenceFiles));
  }
}

void QZLDXImageSetContainer::drawSequence(const QZLSequence* sequence, int x, int y, int facing, int blendMode,
                                          int blendValue, double angle, double scale) const {
  if (sequence == nullptr) return;
  // Looked up before the blend state changes, so a bad index cannot leave
  // the blend mode set behind it.
  const DXImageHandle handle = getImageHandle(currentFrameOf(*sequence).m_nImageIndex);
  if (blendMode != kBlendNone) setBlendMode(blendMode, blendValue);
  const double radians = angle * static_cast<double>(kPiF) / 180.0;
  if (!(scale >= kMinimumScale)) scale = kMinimumScale;
  drawImageRotated(x, y, scale, radians, handle, true, facing > 0);
  if (blendMode != kBlendNone) setBlendMode(kBlendNone, 255);
}

void QZLDXImageSetContainer::drawSequencePlain(const QZLSequence* sequence, int x, int y) const {
  if (sequence == nullptr) return;
  const DXImageHandle handle = getImageHandle(currentFrameOf(*sequence).m_nImageIndex);
  drawImageAt(x, y, handle, true);
}

DXImageHandle QZLDXImageSetContainer::getImageHandle(int imageIndex) const {
  return getCheckedInt(m_vecImageHandles, imageIndex);
}

int QZLDXImageSetContainer::addImageHandle(DXImageHandle handle) {
  m_vecImageHandles.push_back(handle);
  return static_cast<int>(m_vecImageHandles.size()) - 1;
}

QZLSequence* QZLDXImageSetContainer::findSequence(int setIndex, int key, int facing) const {
  const QZLSprite* sprite = findSprite(setIndex);
  return sprite == nullptr ? nullptr : sprite->getSequence(key, facing);
}

bool QZLDXImageSetContainer::noteMissing(int setIndex, int key) {
  return m_setReportedMissing.insert({setIndex, key}).second;
}

std::unique_ptr<QZLSprite> loadSprite(QZLDXImageSetContainer& container, const std::string& path,
                                      QZLSequenceFileCache* cache) {
  auto sprite = std::make_unique<QZLSprite>();
  const QZLLineList lines = readLines(path);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    sprite->setEntry(static_cast<int>(i), loadSequence(lines[i], container, cache));
  }
  return sprite;
}

std::unique_ptr<QZLSpriteEntry> loadSequence(const std::string& path, QZLDXImageSetContainer& container,
                                             QZLSequenceFileCache* cache) {
  QZLSettingMap read;
  const QZLSettingMap* found = nullptr;
  if (cache != nullptr) {
    const auto it = cache->find(path);
    if (it != cache->end()) found = &it->second;
  }
  if (found == nullptr) {
    const bool asWritten = loadSettingFile(read, path);
    found = cache != nullptr && asWritten ? &cache->emplace(path, std::move(read)).first->second : &read;
  }
  const QZLSettingMap& settings = *found;
  const std::string base = getSettingString("BASE", settings);
  const std::string ext = getSettingString("EXT", settings);
  std::vector<std::int32_t> times;
  getSettingIntList("FRAME_LIST", settings, times);
  if (times.empty()) {
    // A list of commas only: a sequence without frames could not be drawn
    // or stepped, so it gets the one frame of a missing list.
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "loadSequence", __LINE__, ("FRAME_LIST[" + path + "]").c_str());
    times.push_back(kMissingFrameTime);
  }
  const std::int32_t loopMax = getSettingInt("LOOP_NUM_MAX", settings);
  const QZLRect source = getSettingRect("SRC_RECT", settings, QZLRect{});

  auto sequence = std::make_unique<QZLSequence>(loopMax);
  for (std::size_t k = 0; k < times.size(); ++k) {
    QZLImageFrame frame;
    frame.m_strPath = base + std::to_string(k + 1) + "." + ext;
    const DXImageHandle handle = loadImageFile(frame.m_strPath.c_str());
    QZLError(handle >= 0, "Load image failed %s", frame.m_strPath.c_str());
    frame.m_nImageIndex = container.addImageHandle(handle);
    frame.m_rcSource = source;
    frame.m_nTime = times[k];
    sequence->addImageFrame(frame);
  }
  sequence->m_nTotalLength = totalLength(times, loopMax);
  return std::make_unique<QZLSpriteEntry>(std::move(sequence));
}
