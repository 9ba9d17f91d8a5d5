#pragma once
// One event-script line, parsed once when the pack file is read: the
// command number, its arguments and, for some commands, a record of its
// own. Speech lines are the line's Shift-JIS bytes as they stand.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZLSequence.h"
#include "qzllib/game/scenario/QZLObjectManagerCommand.h"
#include "qzllib/game/scenario/QZLScenarioCommand.h"
#include "qzllib/game/scenario/QZLScenarioCreateObject.h"
#include "qzllib/game/scenario/QZLScrollCommand.h"
#include "qzllib/game/scenario/QZLSelectCommand.h"
#include "qzllib/game/scenario/QZLWaitCommand.h"

class QZLScenarioItem {
 public:
  // Every problem of the line is reported and the item keeps what it could
  // read; an unknown keyword gives command -1.
  explicit QZLScenarioItem(const std::string& line);
  virtual ~QZLScenarioItem();
  QZLScenarioItem(const QZLScenarioItem&) = delete;
  QZLScenarioItem& operator=(const QZLScenarioItem&) = delete;

  // When a pack steps onto the item: its WAIT and SCROLL counters start over.
  void reset();

  std::int32_t getCommand() const { return m_nCommand; }
  const std::vector<std::string>& getLines() const { return m_vecLines; }

  std::int32_t m_nCommand = QZLScenarioCommand::NONE;
  std::uint32_t m_nFlags = 0;  // TALK and EMOTION 0x3, SELECT 0x1
  std::int32_t m_nA1 = -1;
  std::int32_t m_nA2 = 0;
  std::int32_t m_nA3 = -1;
  std::int32_t m_nA4 = 0;
  std::int32_t m_nEmotionSprite = -1;
  std::int32_t m_nEmotionSequence = 0;
  std::int32_t m_nEmotionIndex = 0;
  std::int32_t m_nMapScene = -1;
  std::int32_t m_nMapNumber = -1;
  std::int32_t m_nMapThird = 0;
  std::int32_t m_nMusicIndex = -1;
  std::int32_t m_nSEIndex = -1;
  std::int32_t m_nSEWait = 0;
  std::unique_ptr<QZLCounter> m_lpSECounter;
  std::int32_t m_anBG[3] = {0, 0, 0};
  std::int32_t m_anBGImage[2] = {-1, -1};
  std::int32_t m_nDark = 0;
  std::int32_t m_nImageSprite = -1;
  std::int32_t m_nImageSequence = 0;
  std::int32_t m_nImageX = 0;
  std::int32_t m_nImageY = 0;
  float m_fImageScale = 1.0f;
  std::int32_t m_nUnlock = -1;
  std::int32_t m_anFade[5] = {-1, -1, 0, 0, 0};
  std::unique_ptr<QZLScenarioCreateObject> m_lpCreateObject;
  std::vector<std::int32_t> m_vecExtraInts;
  std::unique_ptr<QZLScrollCommand> m_lpScroll;
  std::unique_ptr<QZLObjectManagerCommand> m_lpObjectManager;
  std::unique_ptr<QZLWaitCommand> m_lpWait;
  std::vector<std::string> m_vecLines;
  std::unique_ptr<QZLSelectCommand> m_lpSelect;

 private:
  void parseSelect(const std::vector<std::string>& fields);
  void parseCreate(const std::vector<std::string>& fields);
  void parseScroll(const std::vector<std::string>& fields);
  void parseObjectManager(std::vector<std::string> fields);
  void parseWait(const std::vector<std::string>& fields);
};
