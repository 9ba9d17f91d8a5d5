#pragma once
// The game's one hub: it owns every long-lived part of the game by value.
// Its constructor loads what needs no platform; setup() loads pictures,
// sounds and the scenes once the platform runs. Besides, it carries the
// fade overlay, the immediate change of a map exit and a few services the
// scenes share: the shadow, the text menu, the refusal sound, the boss-map
// tests and the enemy catalog.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GDeathRecord.h"
#include "GEnemyCatalogEntry.h"
#include "GEventRunner.h"
#include "GGame.h"
#include "GObjectManager.h"
#include "GObjectPlacer.h"
#include "GSetting.h"
#include "GSystemSetting.h"
#include "GTimedValue.h"
#include "GUserData.h"
#include "ShotFactory.h"
#include "qzllib/AbstractDXStaticData.h"
#include "qzllib/DXMixerManager.h"
#include "qzllib/QZLTerrainCollision.h"

class GEventScene;
class GClearScene;
class GFreePlayScene;
class QZLShootingObject;
struct QZL3DInfo;

class GStaticData : public AbstractDXStaticData {
 public:
  GStaticData();
  ~GStaticData() override;

  void initialize() override {}
  QZLSetting* getSetting() override { return &m_setting; }
  void drawFade() override;
  void setupMap(int mapIndex, bool loadEvents) override;
  void setup() override;

  // Points the main camera at the player without the screen shake and
  // recomputes the view, as the map set-up leaves it.
  void focusCameraOnPlayer();
  // Carries out the change a map exit stored, at the end of the play frame.
  void applyPendingChange();
  QZL3DInfo* get3DInfo(QZLShootingObject* object);
  void drawShadow(QZLShootingObject* object);
  void drawMenuCursor(int x, int y);
  // A column of lines centred on the window, greyed lines in grey, the
  // cursor picture left of the selected one.
  void drawMenu(const std::vector<std::string>& items, int cursor, const std::vector<int>& greyed);
  void playErrorSE();
  // The catalog entry of an enemy look, the first entry when none matches,
  // none when the catalog is empty.
  const GEnemyCatalogEntry* findEnemyCatalogEntry(int type, int color, int shotType) const;
  void loadEnemyImageList();

  GEventScene* getEventScene() const;
  GClearScene* getClearScene() const;
  GFreePlayScene* getFreePlayScene() const;

  // Reads RIP.rip into the death records; a missing file leaves them empty.
  bool loadRIP();
  // Writes RIP.rip from the death records.
  bool saveRIP();

  // True the first time the text is noted: a check that fails every frame
  // is reported once a run.
  bool noteReport(const std::string& text) { return m_setReportedTexts.insert(text).second; }

  // The run's hub, once it is built.
  static GStaticData* instance() { return s_lpInstance; }

  GObjectManager m_objectManager;
  GGame m_game;
  GSetting m_setting;
  GObjectPlacer m_placer;
  ShotFactory m_shotFactory;
  DXMixerManager m_mixer;
  GUserData m_userData;
  GSystemSetting m_systemSetting;
  // What the enemies, the player and the shots pass to the terrain move.
  QZLTerrainContext m_terrain;
  QZLCounter m_cntEnemyHold;
  GTimedValue m_portrait{0, 1000};
  std::int32_t m_nCaptionLine = 0;
  // Set on the first frame a gatekeeper ship is seen on its map; the room's
  // overlay is drawn from the next frame on.
  bool m_bGateKeeperOverlay = false;
  std::vector<GEnemyCatalogEntry> m_vecEnemyCatalog;
  std::vector<GDeathRecord> m_vecDeathRecords;
  GEventRunner m_eventRunner{m_eventBoxManager, m_eventPackManager};
  std::int32_t m_nPendingStartIndex = 0;
  bool m_bApplyAtOnce = false;

 private:
  static GStaticData* s_lpInstance;
  std::set<std::string> m_setReportedTexts;
};

// The hub of the run. Only valid while one exists.
inline GStaticData& hub() { return *GStaticData::instance(); }

// Maps whose boss ends a stage, and the boss maps inside a stage.
bool isBossMap(int map);
bool isMidBossMap(int map);
