/*
 * Builds the game-wide hub. The constructor registers the first instance as s_lpInstance, loads
 * settings, user data and the R.I.P. list, and sets the collision margins. setup, run afterwards,
 * loads the image sets, registers the scenes, builds the tile blocks and terrain, and loads the
 * sounds and the enemy catalog. Helpers draw the fade, shadows and menus, find an object's 3D info
 * by its type, and look up catalog entries and scenes.
 */
#include "GStaticData.h"

#include <cstdlib>
#include <memory>

#include "GClearScene.h"
#include "GEventScene.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GFreePlayScene.h"
#include "GGalleryScene.h"
#include "GGameScene.h"
#include "GItem.h"
#include "GLabScene.h"
#include "GNeutral.h"
#include "GShot.h"
#include "GSceneType.h"
#include "GSplashScene.h"
#include "GTitleScene.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLText.h"

// Set by the first GStaticData built and cleared only by that one's destructor.
GStaticData* GStaticData::s_lpInstance = nullptr;

namespace {

constexpr int kRefusalSE = 11;
constexpr int kShadowImageSet = 0;
constexpr int kShadowKey = 1;
constexpr int kMenuLineHeight = 17;

// Portrait and picture ids of the catalog's named codes.
struct CatalogCode {
  int code;
  int portraitId;
  int pictureId;
};
// A code found here overrides the computed ids and sets the entry's code to -1; other codes get
// portrait code + 15 and picture code + 53.
constexpr CatalogCode kCatalogCodes[] = {
    {100, 0, 0},  {101, 1, 16},  {102, 4, 17},  {103, 5, 18},  {104, 2, 16},
    {105, 3, 16}, {106, 10, 28}, {150, 6, 36},  {151, 6, 37},  {152, 7, 39},
    {153, 8, 40}, {154, 9, 43},  {155, 9, 41},
};

}  // namespace

GStaticData::GStaticData() {
  if (s_lpInstance == nullptr) s_lpInstance = this;
  initSinCosTables();
  m_cntFade.setLimit(20);
  m_blockManager.m_nTileSize = m_setting.m_nTileSize;
  if (QZLScroller* camera = getMainScroller()) {
    // The main scroller's screen is 640 pixels wide and 14 tiles high.
    camera->m_rcScreen = QZLRect{0.0f, 0.0f, 640.0f, 14.0f * static_cast<float>(m_setting.m_nTileSize)};
  }
  m_systemSetting.load();
  m_userData.load();
  loadRIP();

  // Starts from the current margins, so every field not set below keeps its value.
  QZLCollisionMargins margins = getCollisionMargins();
  margins.xLookAhead = 2;
  margins.xProbeTopOffset = 0;
  margins.xProbeHeightCut = 0;
  margins.wallGapLeft = 5;
  margins.wallGapRight = 5;
  margins.depthProbeLeftOffset = 3;
  margins.depthProbeWidthCut = 3;
  margins.depthLookAheadNear = 0;
  margins.depthLookAheadFar = 0;
  setCollisionMargins(margins);

  m_cntEnemyHold.setLimit(10);
  m_cntEnemyHold.reset();
}

GStaticData::~GStaticData() {
  if (s_lpInstance == this) s_lpInstance = nullptr;
}

// The image sets load first because the tile sprite is cloned from sprite set 0; without that set,
// the block manager gets an empty sprite. The terrain context is built after the block manager it
// points to.
void GStaticData::setup() {
  m_imageSets.load();

  m_sceneManager.addScene(kSceneSplash, std::make_unique<GSplashScene>());
  m_sceneManager.addScene(kSceneTitle, std::make_unique<GTitleScene>());
  m_sceneManager.addScene(kSceneEvent, std::make_unique<GEventScene>());
  m_sceneManager.addScene(kSceneGame, std::make_unique<GGameScene>());
  m_sceneManager.addScene(kSceneClear, std::make_unique<GClearScene>());
  m_sceneManager.addScene(kSceneGallery, std::make_unique<GGalleryScene>());
  m_sceneManager.addScene(kSceneLab, std::make_unique<GLabScene>());
  m_sceneManager.addScene(kSceneFreePlay, std::make_unique<GFreePlayScene>());

  std::unique_ptr<QZLSprite> tileSprite;
  if (const QZLSprite* set0 = m_imageSets.findSprite(0)) tileSprite = set0->clone();
  m_blockManager.load(std::move(tileSprite), getImageHandle(-1, 0, 0));
  m_blockManager.addPlayerBlockSet();
  m_blockManager.setCurrentSet(0);
  m_terrain = QZLTerrainContext{&m_blockManager, m_setting.m_nTileSize};

  m_objectManager.initialize();
  loadSoundLists(m_mixer);
  loadEnemyImageList();
}

void GStaticData::drawFade() {
  const QZLImageFrame& frame = m_cntFade.getCurrentFrame();
  // The elapsed fraction of the fade times 255, truncated: 10 of 20 frames gives 127. At zero
  // nothing is drawn.
  const int opacity =
      static_cast<int>(static_cast<float>(m_cntFade.m_nElapsed) / static_cast<float>(frame.m_nTime) * 255.0);
  if (opacity == 0) return;
  setBlendMode(kBlendAlpha, opacity);
  drawRect(0, 0, m_setting.m_nWindowWidth, m_setting.m_nWindowHeight, packColor(1, 1, 1), true);
  setBlendMode(kBlendNone, 255);
}

void GStaticData::applyPendingChange() {
  // Runs only when an immediate change was asked for; the flag and start index are cleared whether
  // or not the change went through.
  if (!m_bApplyAtOnce) return;
  // A faded change requested meanwhile shares the pending pair: it keeps
  // its fade, and the exit's change is dropped.
  if (m_cntFade.isFinished()) changeToPending();
  m_nPendingStartIndex = -1;
  m_bApplyAtOnce = false;
}

// Null gives null, and an unknown type is reported and gives null; each cast relies on the
// object's type matching its class.
QZL3DInfo* GStaticData::get3DInfo(QZLShootingObject* object) {
  if (object == nullptr) return nullptr;
  switch (object->getObjectType()) {
    case QZLObjectType::PLAYER:
      return &static_cast<GPlayer*>(object)->m_info;
    case QZLObjectType::ENEMY:
      return &static_cast<GEnemy*>(object)->m_info;
    case QZLObjectType::SHOT:
      return &static_cast<GShot*>(object)->m_info;
    case QZLObjectType::NEUTRAL:
      return &static_cast<GNeutral*>(object)->m_info;
    case QZLObjectType::ITEM:
      return &static_cast<GItem*>(object)->m_info;
    case QZLObjectType::EFFECT:
      return &static_cast<GEffect*>(object)->m_info;
    default:
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GStaticData::get3DInfo",
               __LINE__, object->getObjectType(), "lpObject->getObjectType()");
      return nullptr;
  }
}

void GStaticData::drawShadow(QZLShootingObject* object) {
  const QZL3DInfo* info = get3DInfo(object);
  if (info == nullptr) return;
  // drawAtObject draws at opacity 180, mirrored by the object's facing.
  drawAtObject(*object, m_imageSets.findSequence(kShadowImageSet, kShadowKey), info->m_fBaseY);
}

void GStaticData::drawMenuCursor(int x, int y) {
  QZLSequence* cursor = m_imageSets.findSequence(0, 4);
  if (cursor == nullptr) return;
  m_imageSets.drawSequencePlain(cursor, x, y);
  // While the game is frozen the cursor is still drawn, but its animation stands still.
  if (!m_game.isFrozen()) cursor->update(1);
}

void GStaticData::drawMenu(const std::vector<std::string>& items, int cursor, const std::vector<int>& greyed) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return;
  const int w = m_setting.m_nWindowWidth;
  const int h = m_setting.m_nWindowHeight;
  for (int i = 0; i < n; ++i) {
    const std::string& item = items[static_cast<std::size_t>(i)];
    // Lines are 17 pixels apart, and the block is centred, then pushed 100 pixels down; each item
    // is centred at 5 pixels per character. Example: three items in a 640 by 480 window start at y
    // = 240 - 25 + 100 = 315, and "START" sits at x = 320 - 22.5, truncated to 297.
    const int y = h / 2 - (kMenuLineHeight * n) / 2 + 100 + kMenuLineHeight * i;
    const int x = static_cast<int>(w / 2 - (static_cast<double>(item.size()) - 0.5) * 5.0);
    bool grey = false;
    for (int g : greyed) grey = grey || g == i;
    const DXColor color = grey ? packColor(80, 80, 80) : packColor(255, 255, 255);
    drawText(x, y, item.c_str(), color);
    if (i == cursor) drawMenuCursor(x - 50, y);
  }
}

void GStaticData::playErrorSE() { playSoundHandle(m_mixer.getSE(kRefusalSE), kPlayOnce, true); }

// When no entry matches all three keys, the first entry is returned, so null means only an empty
// catalog.
const GEnemyCatalogEntry* GStaticData::findEnemyCatalogEntry(int type, int color, int shotType) const {
  if (m_vecEnemyCatalog.empty()) return nullptr;
  for (const GEnemyCatalogEntry& entry : m_vecEnemyCatalog) {
    if (entry.m_nEnemyType == type && entry.m_nColor == color && entry.m_nShotType == shotType) return &entry;
  }
  return &m_vecEnemyCatalog.front();
}

void GStaticData::loadEnemyImageList() {
  // Each line holds type, colour, shot type, code, name and an optional caption split at '/';
  // lines with fewer than five pieces are skipped. Example: code 7, not named in kCatalogCodes,
  // gives portrait 22 and picture 60.
  for (const std::string& line : readLines("data\\image\\Enemy\\ImageList.txt")) {
    const std::vector<std::string> pieces = split(line, ",");
    if (pieces.size() < 5) continue;
    GEnemyCatalogEntry entry;
    entry.m_nEnemyType = std::atoi(pieces[0].c_str());
    entry.m_nColor = std::atoi(pieces[1].c_str());
    entry.m_nShotType = std::atoi(pieces[2].c_str());
    const int code = std::atoi(pieces[3].c_str());
    entry.m_nPortraitId = code + 15;
    entry.m_nPictureId = code + 53;
    entry.m_nCode = code;
    for (const CatalogCode& named : kCatalogCodes) {
      if (named.code == code) {
        entry.m_nPortraitId = named.portraitId;
        entry.m_nPictureId = named.pictureId;
        entry.m_nCode = -1;
      }
    }
    entry.m_strName = pieces[4];
    // A line of exactly five pieces has no caption.
    if (pieces.size() > 5) entry.m_vecCaptionLines = split(pieces[5], "/");
    m_vecEnemyCatalog.push_back(std::move(entry));
  }
}

GEventScene* GStaticData::getEventScene() const {
  // Null when the scene under that id is not of this class.
  return dynamic_cast<GEventScene*>(m_sceneManager.getScene(kSceneEvent));
}

GClearScene* GStaticData::getClearScene() const {
  return dynamic_cast<GClearScene*>(m_sceneManager.getScene(kSceneClear));
}

GFreePlayScene* GStaticData::getFreePlayScene() const {
  return dynamic_cast<GFreePlayScene*>(m_sceneManager.getScene(kSceneFreePlay));
}

bool isBossMap(int map) {
  return map == 10 || map == 25 || map == 41 || map == 56 || map == 88 || map == 106;
}

bool isMidBossMap(int map) { return map == 15 || map == 49 || map == 63 || map == 91; }
