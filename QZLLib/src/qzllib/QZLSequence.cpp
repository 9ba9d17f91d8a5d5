/*
 * Advances frames tick by tick: update adds the step, moves on when a frame's time is reached, and
 * after the last frame either loops, rests there once for an endless sequence, or finishes parked
 * on it. reset, finish and setToEnd set the playback state directly, and QZLCounter is one frame
 * played once.
 */
#include "qzllib/QZLSequence.h"

#include <algorithm>

QZLSequence::QZLSequence(std::int32_t loopMax) : m_nLoopMax(loopMax) {}

QZLSequenceStatus QZLSequence::update(std::int32_t step) {
  if (m_status.finished) {
    // A finished sequence with a loop max of 0 or more stays as it is; only a negative loop max
    // restarts.
    if (m_nLoopMax >= 0) return m_status;
    reset();  // an endless sequence starts its next loop
  }
  if (m_vecFrames.empty()) return m_status;

  QZLImageFrame& frame = m_vecFrames[static_cast<std::size_t>(m_nIndex)];
  m_status.lastFrameEnded = false;
  // A frame of 0 ticks is not below an elapsed 0, so it ends at once and adds nothing to
  // m_nTotalElapsed.
  if (m_nElapsed < frame.m_nTime) {
    m_nTotalElapsed += step;
    m_nElapsed += step;
    if (m_nElapsed < frame.m_nTime) {
      m_status.frameEnded = false;
      return m_status;
    }
  }
  // The frame has ended; ticks beyond its time are dropped.
  m_status.frameEnded = true;
  m_nElapsed = 0;
  ++m_nIndex;
  if (m_nIndex < static_cast<std::int32_t>(m_vecFrames.size())) return m_status;

  m_status.lastFrameEnded = true;
  const std::int32_t last = static_cast<std::int32_t>(m_vecFrames.size()) - 1;
  if (m_nLoopMax < 0) {
    // Endless: rests on the last frame for this update, restarts on the next.
    m_nIndex = last;
    m_status.finished = true;
    return m_status;
  }
  // With m_nLoopMax 2 the first end raises the count to 1 and restarts, the second raises it to 2
  // and finishes: two plays, while 0 and 1 both give one.
  if (m_nLoopCount < m_nLoopMax) {
    ++m_nLoopCount;
    if (m_nLoopCount < m_nLoopMax) {
      m_nIndex = 0;
      return m_status;
    }
  }
  m_status.finished = true;
  m_nIndex = last;
  // One tick short of the last frame's time, so getProgress stays below 1.
  m_nElapsed = m_vecFrames[static_cast<std::size_t>(last)].m_nTime - 1;
  return m_status;
}

void QZLSequence::reset() {
  m_nElapsed = 0;
  m_nIndex = 0;
  m_nLoopCount = 0;
  m_nTotalElapsed = 0;
  m_status = QZLSequenceStatus{};
}

void QZLSequence::finish() {
  // Index and elapsed stay as they are, so the current frame keeps showing.
  m_nLoopCount = m_nLoopMax;
  m_status = QZLSequenceStatus{true, true, true};
}

void QZLSequence::setToEnd() {
  m_nLoopCount = m_nLoopMax;
  m_nIndex = std::max<std::int32_t>(0, static_cast<std::int32_t>(m_vecFrames.size()) - 1);
  m_nElapsed = m_vecFrames.empty() ? 0 : m_vecFrames.back().m_nTime;
  m_status = QZLSequenceStatus{true, true, true};
  m_nTotalElapsed = m_nTotalLength;
}

QZLImageFrame& QZLSequence::getCurrentFrame() {
  return m_vecFrames[static_cast<std::size_t>(m_nIndex)];
}

const QZLImageFrame& QZLSequence::getCurrentFrame() const {
  return m_vecFrames[static_cast<std::size_t>(m_nIndex)];
}

float QZLSequence::getProgress() const {
  return static_cast<float>(m_nElapsed) / static_cast<float>(getCurrentFrame().m_nTime);
}

float QZLSequence::getPingPong() const {
  const std::int32_t time = getCurrentFrame().m_nTime;
  const std::int32_t half = time / 2;
  // A frame of one tick has no half; an odd time would overshoot the top.
  if (half == 0) return 0.0f;
  // Rises from 0 to 1 over the first half, then falls: time 10 and elapsed 7 give 3/5 = 0.6, while
  // time 5 and elapsed 2 would give 1.5, hence the min.
  const float value = m_nElapsed < half ? static_cast<float>(m_nElapsed) / static_cast<float>(half)
                                        : static_cast<float>(time - m_nElapsed) / static_cast<float>(half);
  return std::min(value, 1.0f);
}

std::unique_ptr<QZLSequence> QZLSequence::clone() const {
  // Only loop max, total length and each frame's image index, source and time are copied; the path
  // and playback state start fresh.
  auto copy = std::make_unique<QZLSequence>(m_nLoopMax);
  copy->m_nTotalLength = m_nTotalLength;
  for (const QZLImageFrame& frame : m_vecFrames) {
    QZLImageFrame f;
    f.m_nImageIndex = frame.m_nImageIndex;
    f.m_rcSource = frame.m_rcSource;
    f.m_nTime = frame.m_nTime;
    copy->m_vecFrames.push_back(f);
  }
  return copy;
}

void QZLSequence::clearFrames() { m_vecFrames.clear(); }

void QZLSequence::addImageFrame(const QZLImageFrame& frame) { m_vecFrames.push_back(frame); }

QZLCounter::QZLCounter() : QZLCounter(0) {}

// Loop max 1 plays once: with limit 3 the third update(1) sets finished.
QZLCounter::QZLCounter(std::int32_t limit) : QZLSequence(1) { addFrame(limit); }

void QZLCounter::addFrame(std::int32_t time) {
  QZLImageFrame frame;
  frame.m_nTime = time;
  m_vecFrames.push_back(frame);
}

// A negative limit becomes 0, which ends the frame on the next update without counting.
void QZLCounter::setLimit(std::int32_t limit) { m_vecFrames.front().m_nTime = std::max<std::int32_t>(limit, 0); }

std::int32_t QZLCounter::getLimit() const { return m_vecFrames.front().m_nTime; }
