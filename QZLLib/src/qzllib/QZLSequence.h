#pragma once
// Frame timing. A sequence is a list of frames, each shown for a number of
// ticks, played a number of loops or endlessly; every animation and timer of
// the game is one. update() reports what happened in three status flags.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZLRect.h"

struct QZLImageFrame {
  std::int32_t m_nImageIndex = 0;  // into the image-set container's handles
  QZLRect m_rcSource;
  std::int32_t m_nTime = 0;        // display time in ticks
  std::string m_strPath;           // the image file; empty in clones
};

struct QZLSequenceStatus {
  bool frameEnded = false;      // the current frame ended in the last update
  bool lastFrameEnded = false;  // the last frame of a loop ended in the last update
  bool finished = false;        // persists until the sequence is reset
};

class QZLSequence {
 public:
  explicit QZLSequence(std::int32_t loopMax = 0);
  virtual ~QZLSequence() = default;
  // Everything is held by value, so a copy never shares state with its
  // original; clone() is the copy with a fresh playback state.
  QZLSequence(const QZLSequence&) = default;
  QZLSequence& operator=(const QZLSequence&) = default;

  QZLSequenceStatus update(std::int32_t step = 1);
  void reset();
  void finish();
  void setToEnd();

  QZLImageFrame& getCurrentFrame();
  const QZLImageFrame& getCurrentFrame() const;
  float getProgress() const;
  float getPingPong() const;

  std::unique_ptr<QZLSequence> clone() const;
  void clearFrames();
  void addImageFrame(const QZLImageFrame& frame);

  const std::vector<QZLImageFrame>& getFrames() const { return m_vecFrames; }
  std::vector<QZLImageFrame>& getFrames() { return m_vecFrames; }
  const QZLSequenceStatus& getStatus() const { return m_status; }
  bool isFinished() const { return m_status.finished; }

  std::int32_t m_nElapsed = 0;
  std::int32_t m_nIndex = 0;
  std::int32_t m_nLoopCount = 0;
  std::int32_t m_nLoopMax = 0;
  std::int32_t m_nTotalElapsed = 0;
  std::int32_t m_nTotalLength = 0;

 protected:
  std::vector<QZLImageFrame> m_vecFrames;
  QZLSequenceStatus m_status;
};

// A sequence of one frame whose time is the limit: cool-downs, waits,
// blinking, fades.
class QZLCounter : public QZLSequence {
 public:
  QZLCounter();
  explicit QZLCounter(std::int32_t limit);

  void addFrame(std::int32_t time);
  void setLimit(std::int32_t limit);
  std::int32_t getLimit() const;
};
