#pragma once
// The platform-free part of the one object that holds all long-lived state:
// event boxes and packs, map data, cameras, the map list, the scenes,
// blocks, the screen shake, the fade with its pending change, and the view
// and cull rectangles of the frame.

#include <cstdint>

#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLEventBoxManager.h"
#include "qzllib/QZLEventPackManager.h"
#include "qzllib/QZLMapData.h"
#include "qzllib/QZLMapManager.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLSceneManager.h"
#include "qzllib/QZLScreenShake.h"
#include "qzllib/QZLScrollManager.h"
#include "qzllib/QZLSequence.h"

class QZLSetting;
class QZLShootingObject;

class QZLCommonStaticData {
 public:
  QZLCommonStaticData();
  virtual ~QZLCommonStaticData();
  QZLCommonStaticData(const QZLCommonStaticData&) = delete;
  QZLCommonStaticData& operator=(const QZLCommonStaticData&) = delete;

  virtual void initialize() = 0;
  virtual QZLSetting* getSetting() = 0;

  // The view rectangle (the world inside the game range) and the cull
  // rectangle (the same widened by the out-of-screen margin) of this frame.
  void updateViewRect();
  const QZLRect& getViewRect() const { return m_rcView; }
  const QZLRect& getCullRect() const { return m_rcCull; }

  QZLScroller* getMainScroller() const { return m_scrollManager.getScroller(); }

  // Moves the main camera so that (tx, ty) shows at the centre of rect, a
  // rectangle in screen coordinates (the game range of the settings), clamped
  // to the map, then adds the screen shake and steps it.
  void scrollTo(float tx, float ty, const QZLRect& rect);
  // Draws the sequence half-transparent on the floor under the object, at
  // its x and the given ground line (shadows and floor marks).
  void drawAtObject(const QZLShootingObject& obj, const QZLSequence* sequence, float groundY);

  // The one instance, once it is built.
  static QZLCommonStaticData* instance() { return s_lpInstance; }

  QZLEventBoxManager m_eventBoxManager;
  QZLEventPackManager m_eventPackManager;
  QZLMapData m_mapData;
  QZLScrollManager m_scrollManager;
  bool m_bRunning = false;
  QZLMapManager m_mapManager;
  QZLSceneManager m_sceneManager;
  QZLBlockManager m_blockManager;
  QZLScreenShake m_screenShake;
  std::int32_t m_nSeed = 0;
  QZLCounter m_cntFade;
  std::int32_t m_nNextMap = -1;
  std::int32_t m_nNextScene = -1;
  QZLRect m_rcView{};
  QZLRect m_rcCull{};

 private:
  static QZLCommonStaticData* s_lpInstance;
};
