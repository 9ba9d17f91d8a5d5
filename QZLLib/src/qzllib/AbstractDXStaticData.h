#pragma once
// The platform-bound part of the static data: the image sets and the pad.
// It carries the faded change of scene and map: the screen darkens over the
// fade's frames while the old scene goes on, then the change happens at once.

#include "platform/Platform.h"
#include "qzllib/DXPadInput.h"
#include "qzllib/QZLCommonStaticData.h"
#include "qzllib/QZLDXImageSetContainer.h"

class AbstractDXStaticData : public QZLCommonStaticData {
 public:
  AbstractDXStaticData() = default;
  ~AbstractDXStaticData() override = default;

  virtual void drawFade() = 0;
  virtual void setupMap(int mapIndex, bool loadEvents) = 0;
  virtual void setup() = 0;

  // scene -1 keeps the current scene; map -1 sets up no map. A request
  // replaces any pending one and restarts the fade.
  void requestTransition(int scene, int map);
  // One step of a running fade; false once it has ended now.
  bool updateTransition();
  // Carries out the pending change at once: the scene, then the map.
  void changeToPending();

  QZLSequence* getSequence(int setIndex, int key);
  DXImageHandle getImageHandle(int frameIndex, int setIndex, int key);

  QZLDXImageSetContainer m_imageSets;
  DXPadInput m_padInput;
};
