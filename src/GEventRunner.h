#pragma once
// Plays the held event pack inside the play and event scenes. It carries
// out TALK (a talk window that waits for decide, cancel or a held left
// Ctrl) and IMAGE (a picture for the event scene); on any other command
// the pack rests with the event-running flag set. The ending packs 100 to
// 106 go on with pack 108 after their last talk.

#include <cstdint>

class QZLEventBoxManager;
class QZLEventPackManager;
class QZLEventPack;
class QZLScenarioItem;

class GEventRunner {
 public:
  GEventRunner(QZLEventBoxManager& boxes, QZLEventPackManager& packs) : m_boxes(boxes), m_packs(packs) {}

  // One step of the held pack; the caller tests that one is held.
  void update();
  // The talk window of the item, and the step to the next item on input.
  void processTalk(QZLScenarioItem& item);
  // No pack and no picture, as after a map set-up.
  void drop();

  QZLEventBoxManager& m_boxes;
  QZLEventPackManager& m_packs;
  QZLEventPack* m_lpPack = nullptr;  // a pack of the pack manager, not owned
  bool m_bShowImage = false;
  std::int32_t m_nImageSet = 0;
  std::int32_t m_nImageKey = 0;
};

// The item's speech lines cut into pieces of at most wrapWidth bytes, one
// piece every 18 pixels down from (x, y).
void drawTalkText(int x, int y, const QZLScenarioItem& item, int r, int g, int b, int wrapWidth);
