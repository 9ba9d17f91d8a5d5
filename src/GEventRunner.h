#pragma once
// Plays the running event pack inside the play and event scenes.
// STAND-IN: it holds the pack and the picture and keeps the event-running
// flag, stepping past every item without showing it; the talk window and
// the IMAGE command come later (update and processTalk are to be filled).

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
