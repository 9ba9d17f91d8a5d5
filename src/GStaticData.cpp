#include "GStaticData.h"

#include <memory>

#include "GSceneType.h"
#include "GStandInScene.h"
#include "GTitleScene.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"

GStaticData* GStaticData::s_lpInstance = nullptr;

GStaticData::GStaticData() {
  if (s_lpInstance == nullptr) s_lpInstance = this;
  initSinCosTables();
  m_cntFade.setLimit(20);
  m_blockManager.m_nTileSize = m_setting.m_nTileSize;
  if (QZLScroller* camera = getMainScroller()) {
    camera->m_rcScreen = QZLRect{0.0f, 0.0f, 640.0f, static_cast<float>(14 * m_setting.m_nTileSize)};
  }
}

GStaticData::~GStaticData() {
  if (s_lpInstance == this) s_lpInstance = nullptr;
}

void GStaticData::drawFade() {
  const QZLImageFrame& frame = m_cntFade.getCurrentFrame();
  const int opacity =
      static_cast<int>(static_cast<float>(m_cntFade.m_nElapsed) / static_cast<float>(frame.m_nTime) * 255.0);
  if (opacity == 0) return;
  setBlendMode(kBlendAlpha, opacity);
  drawRect(0, 0, m_setting.m_nWindowWidth, m_setting.m_nWindowHeight, packColor(1, 1, 1), true);
  setBlendMode(kBlendNone, 255);
}

void GStaticData::setupMap(int mapIndex, bool loadEvents) {
  // Stand-in: maps are not set up yet.
  (void)mapIndex;
  (void)loadEvents;
}

void GStaticData::setup() {
  m_imageSets.load();
  // Stand-ins until each scene is built.
  m_sceneManager.addScene(kSceneSplash, std::make_unique<GStandInScene>("Splash"));
  m_sceneManager.addScene(kSceneTitle, std::make_unique<GTitleScene>());
  m_sceneManager.addScene(kSceneEvent, std::make_unique<GStandInScene>("Event"));
  m_sceneManager.addScene(kSceneGame, std::make_unique<GStandInScene>("Game"));
  m_sceneManager.addScene(kSceneClear, std::make_unique<GStandInScene>("Clear"));
  m_sceneManager.addScene(kSceneGallery, std::make_unique<GStandInScene>("Gallery"));
  m_sceneManager.addScene(kSceneLab, std::make_unique<GStandInScene>("Lab"));
  m_sceneManager.addScene(kSceneFreePlay, std::make_unique<GStandInScene>("FreePlay"));
}

void GStaticData::saveRIP() {
  // Stand-in: the death log is not written yet.
}
