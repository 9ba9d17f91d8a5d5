// The map part of the hub: a map index becomes a playable map.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GEffect.h"
#include "GEnemy.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GShot.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLEventPackManager.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLText.h"

namespace {

// The log lines of the set-up name the map part's source file, the
// function and a fixed line for each kind of message.
constexpr const char* kLogSource = "GSDMap";
constexpr const char* kLogFunction = "GStaticData::setupMap";
constexpr int kLogLineInvalidLine = 47;
constexpr int kLogLineUnknownKey = 67;
constexpr int kLogLineNoEmp = 73;

constexpr int kBossMusic = 4;
constexpr int kStartEffect = 9;
constexpr int kSweepStartRow = 5;
constexpr int kSweepEndRow = 0;
constexpr int kSweepInterval = 5;
constexpr float kRevivedHP = 30.0f;

void logWarning(int line, const std::string& text) {
  QZLLogPrint("WAR:%s:%s(%d):%s", kLogSource, kLogFunction, line, text.c_str());
}

void logNote(int line, const std::string& text) {
  QZLLogPrint("NML:%s:%s(%d):%s", kLogSource, kLogFunction, line, text.c_str());
}

// The layer files of a map: the defaults, or what its description names.
struct MapLayerPaths {
  std::string terrain;
  std::string objects;
};

// Reads <base>.emp. Keys match exactly, so "Terrain " with a blank before
// the "=" is an unknown key and the default layer stays.
void readMapDescription(const std::string& empPath, MapLayerPaths& paths) {
  for (const std::string& line : readLines(empPath)) {
    const std::vector<std::string> pieces = split(line, "=");
    if (pieces.size() < 2) {
      logWarning(kLogLineInvalidLine, "Invalid emp file[" + empPath + "]:" + line);
      continue;
    }
    const std::string& key = pieces[0];
    const std::string& value = pieces[1];
    if (key == "Terrain") {
      if (PathFileExistsA(value.c_str())) paths.terrain = value;
    } else if (key == "Objects") {
      if (PathFileExistsA(value.c_str())) paths.objects = value;
    } else if (key == "PlayerStartIndex") {
      // Read and not used: the start point comes from the exit taken.
      (void)std::atoi(value.c_str());
    } else if (key == "Size") {
      // Accepted and not used: the terrain gives the size.
    } else {
      logWarning(kLogLineUnknownKey, "Unknown setting found[" + empPath + "]:" + line);
    }
  }
}

// The music of a map, -1 for none: the first rule that applies.
int musicOfMap(int map) {
  if (isBossMap(map)) return kBossMusic;
  switch (map) {
    case 72:
    case 73:
    case 74:
    case 75:
      return 9;
    default:
      break;
  }
  if (isMidBossMap(map)) return kBossMusic;
  switch (map) {
    case 0:
    case 1:
    case 67:
      return 3;
    case 12:
    case 23:
      return 5;
    case 26:
    case 52:
      return 10;
    case 37:
    case 79:
      return 7;
    case 39:
      return 6;
    default:
      return -1;
  }
}

// The maps a game over by certain enemies leads to: the player arrives
// with a second chance.
bool isSecondChanceMap(int map) { return map == 80 || (map >= 107 && map <= 110); }

bool hasStartEffect(int map) {
  switch (map) {
    case 0:
    case 1:
    case 11:
    case 12:
    case 26:
    case 37:
    case 39:
    case 40:
      return true;
    default:
      return false;
  }
}

template <class List>
void markPlacedUnseen(List& objects) {
  for (auto& object : objects) object->m_bPlacedUnseen = true;
}

}  // namespace

void GStaticData::setupMap(int mapIndex, bool loadEvents) {
  // A map outside the list is reported by the look-up and not set up: the
  // map that runs stays as it is.
  if (mapIndex < 0 || mapIndex >= m_mapManager.getMapCount()) {
    m_mapManager.getMapFilePath(mapIndex);
    return;
  }
  const std::string base = m_mapManager.getMapFilePath(mapIndex);
  const std::string empPath = base + ".emp";
  MapLayerPaths paths{base + ".csv", base + "-object.csv"};
  if (PathFileExistsA(empPath.c_str())) {
    readMapDescription(empPath, paths);
  } else {
    logNote(kLogLineNoEmp, "No emp file found. Loading by default name pattern.[" + empPath + "]");
  }

  if (loadEvents) {
    // The packs are read again, so every pack can play once more.
    reloadMapEvents(m_eventPackManager, m_eventBoxManager, base);
    m_eventRunner.drop();
  }

  m_objectManager.clear();

  std::unique_ptr<QZLIntTable> oldTerrain = std::move(m_blockManager.m_lpTerrain);
  deleteIntTable(oldTerrain);
  m_blockManager.setTerrain(readIntTable(paths.terrain));

  const std::int32_t tile = m_setting.m_nTileSize;
  if (QZLScroller* camera = m_scrollManager.getScroller()) camera->setWorldRect(m_blockManager.getMapRect(tile));

  m_game.m_bGameOver = false;
  m_game.m_bPause = false;
  m_game.m_bEventRunning = false;
  m_game.m_bFreeze = false;

  {
    std::unique_ptr<QZLIntTable> objects = readIntTable(paths.objects);
    if (objects != nullptr) m_placer.place(mapIndex, *objects, tile, m_mapData);
  }

  GPlayer& player = m_objectManager.m_player;
  if (!m_game.m_bAlliesHostile) {
    for (const GCarriedEnemy& carried : m_game.m_vecCarried) {
      const float dy = static_cast<float>(nextRandom() % 6 - 3);
      const float dx = static_cast<float>(nextRandom() % 6 - 3);
      GEnemy* ally =
          m_objectManager.m_enemyManager.create(carried.m_nEnemyType, true, player.m_fX + dx, player.m_fY + dy);
      ally->m_nVariant = carried.m_nVariant;
      ally->setHP(static_cast<float>(carried.m_nHP));
    }
  }
  // Allies that turned hostile are lost with the record.
  m_game.m_vecCarried.clear();

  const int music = musicOfMap(mapIndex);
  if (isBossMap(mapIndex)) player.endSuperMode();
  const int scene = m_sceneManager.m_nCurrentScene;
  if ((scene == kSceneGame || scene == kSceneFreePlay) && music != -1) m_mixer.playMusic(music, true);

  m_cntEnemyHold.reset();
  if (!m_objectManager.m_cntStageClear.isFinished()) m_objectManager.m_cntStageClear.finish();

  if (hasStartEffect(mapIndex)) m_objectManager.m_effectManager.create(kStartEffect, true, player.m_fX, player.m_fY);
  if (isSecondChanceMap(mapIndex)) {
    // A game over brings the player here dead: it stands up without a new
    // death record, then gets its second-chance life.
    if (!player.m_bAlive || isDeadState(player.m_nState)) player.reset();
    player.m_fHP = std::min(kRevivedHP, player.m_fMaxHP);
  }
  switch (mapIndex) {
    case 15:
      m_game.m_abRouteFlags[0] = true;
      break;
    case 49:
      m_game.m_abRouteFlags[1] = true;
      m_game.m_bAlliesHostile = false;
      m_game.m_cntAllyKills.reset();
      break;
    case 63:
      m_game.m_abRouteFlags[2] = true;
      break;
    case 41:
      m_game.m_abRouteFlags[3] = true;
      break;
    case 106: {
      GEffectRowSweep& sweep = m_objectManager.m_effectManager.m_rowSweep;
      sweep.m_nStartRow = kSweepStartRow;
      sweep.m_nRow = sweep.m_nStartRow;
      sweep.m_nEndRow = kSweepEndRow;
      sweep.m_cntInterval.setLimit(kSweepInterval);
      sweep.m_cntInterval.reset();
      sweep.m_bActive = true;
      sweep.m_nRowStep = -1;
      break;
    }
    default:
      break;
  }

  // Everything that exists now was made by this set-up: it stays until it
  // has been in view once, wherever on the map it lies.
  markPlacedUnseen(m_objectManager.m_enemyManager.m_lstObjects);
  markPlacedUnseen(m_objectManager.m_itemManager.m_lstObjects);
  markPlacedUnseen(m_objectManager.m_effectManager.m_lstObjects);
  markPlacedUnseen(m_objectManager.m_neutralManager.m_lstObjects);
  focusCameraOnPlayer();
}

void GStaticData::focusCameraOnPlayer() {
  QZLScroller* camera = getMainScroller();
  if (camera == nullptr) return;
  const GPlayer& player = m_objectManager.m_player;
  camera->setTarget(player.m_fX, player.m_fY, m_setting.m_rcGameRange);
  updateViewRect();
}
