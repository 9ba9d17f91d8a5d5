/*
 * Builds the shared state: the first instance built is the one instance() answers until it is
 * destroyed, random numbers are seeded from the clock, one camera is set up over a 640x480 screen
 * and the map list is loaded. updateViewRect moves the game range and cull rectangles into the
 * world by the camera offset.
 */
#include "qzllib/QZLCommonStaticData.h"

#include <ctime>
#include <memory>

#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSetting.h"

QZLCommonStaticData* QZLCommonStaticData::s_lpInstance = nullptr;

QZLCommonStaticData::QZLCommonStaticData() : m_cntFade(50) {
  if (s_lpInstance == nullptr) s_lpInstance = this;
  m_nSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr)));
  seedRandom(static_cast<std::uint32_t>(m_nSeed));
  m_mapData.loadCommandList();
  const QZLRect screen{0.0f, 0.0f, 640.0f, 480.0f};
  m_scrollManager.addScroller(std::make_unique<QZLScroller>(screen, screen));
  m_bRunning = true;
  m_mapManager.load();
  // No fade runs at start.
  m_cntFade.finish();
  m_screenShake = QZLScreenShake{};
  m_nNextMap = -1;
  m_nNextScene = -1;
}

QZLCommonStaticData::~QZLCommonStaticData() {
  if (s_lpInstance == this) s_lpInstance = nullptr;
}

void QZLCommonStaticData::updateViewRect() {
  const QZLSetting* setting = getSetting();
  const QZLScroller* camera = getMainScroller();
  if (setting == nullptr || camera == nullptr) return;
  const QZLRect& r = setting->m_rcGameRange;
  const QZLRect& s = setting->m_rcScreenOut;
  const float ox = camera->getWorldRect().x;
  const float oy = camera->getWorldRect().y;
  // A camera offset of -100 and a game range at x 32 give a view from world x 132.
  m_rcView = QZLRect{r.x - ox, r.y - oy, r.w, r.h};
  m_rcCull = QZLRect{s.x - ox, s.y - oy, s.w, s.h};
}
