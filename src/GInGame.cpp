#include "GInGame.h"

#include <algorithm>
#include <cinttypes>
#include <ctime>
#include <string>
#include <vector>

#include "GEnemyManager.h"
#include "GEventScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "platform/Platform.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLText.h"
#include "qzllib/QZLVector2.h"

namespace {

constexpr int kPauseButton = 12;
constexpr int kPlayAreaRows = 14;

constexpr int kCommonImageSet = 0;
constexpr int kLivesKey = 6;
constexpr int kDeathOverlayKey = 10;
constexpr int kIconImageSet = 5;
constexpr int kIconFrameKey = 0;
constexpr int kPortraitImageSet = 15;

// Face keys from here on are the dying faces, drawn nearly opaque.
constexpr int kFirstDyingFace = 15;
// How near a window edge the player comes before the portrait changes side.
constexpr int kPortraitSideMargin = 300;

// The label in the status bar: the super mode's while one runs (the BIT
// mode shows the shot mode's), else the shot mode's.
struct WeaponLabel {
  const char* text;
  int r, g, b;
  int iconKey;  // of the item pictures; -1: no icon
};
constexpr WeaponLabel kSuperModeLabels[] = {
    {"POWER", 255, 0, 0, 3},
    {"SPEED", 0, 0, 255, 4},
    {"TRIPLE", 0, 255, 0, 5},
    {nullptr, 0, 0, 0, -1},  // BIT
    {"ROCKET", 100, 100, 100, 7},
};
constexpr WeaponLabel kShotModeLabels[] = {
    {"BULLET", 200, 200, 200, -1},
    {"PLASMA", 255, 0, 255, -1},
    {"FIRE", 200, 150, 0, -1},
};

const WeaponLabel* weaponLabelOf(std::int32_t superMode, std::int32_t shotMode) {
  if (superMode >= 0 && superMode < static_cast<std::int32_t>(std::size(kSuperModeLabels)) &&
      kSuperModeLabels[superMode].text != nullptr) {
    return &kSuperModeLabels[superMode];
  }
  if (shotMode >= 0 && shotMode < static_cast<std::int32_t>(std::size(kShotModeLabels))) {
    return &kShotModeLabels[shotMode];
  }
  return nullptr;
}

// Where a game over by these enemies leads: a free-play map.
struct KillerMap {
  std::int32_t killerType;
  std::int32_t map;
};
constexpr KillerMap kKillerMaps[] = {
    {38, 80}, {39, 80}, {64, 80}, {45, 108}, {46, 108}, {49, 109}, {50, 109}, {51, 110}, {52, 107},
};

std::int32_t killerMapOf(std::int32_t killerType) {
  for (const KillerMap& entry : kKillerMaps) {
    if (entry.killerType == killerType) return entry.map;
  }
  return -1;
}

constexpr int kSlotMapA = 25;
constexpr int kSlotMapB = 65;
constexpr int kGateKeeperMap = 88;
// The slot machine stands at this column of the top row.
constexpr int kSlotColumn = 5;

void updateSlotMachine(GEnemyManager& enemies) { enemies.m_slotManager.update(); }
void drawSlotMachine(GEnemyManager& enemies, int x, int y) { enemies.m_slotManager.draw(x, y); }
bool checkSlotStopButtons(GEnemyManager& enemies) { return enemies.m_slotManager.checkStopButtons(); }
void drawGateKeeperOverlay(GEnemyManager& enemies, QZLSequence* overlay) { enemies.drawGateKeeperOverlay(overlay); }

int statusBarTop(const GStaticData& sd) { return kPlayAreaRows * sd.m_setting.m_nTileSize; }

void drawStatusText(int x, int y, const std::string& text, DXColor color) { drawText(x, y, text.c_str(), color); }

// Shot modes 1 and 2 show what is left of their gauge; the basic weapon
// never runs dry.
void drawGaugeNumber(const GPlayer& player, int x, int y) {
  switch (player.m_nShotMode) {
    case 0:
      drawStatusText(x, y, "99", packColor(255, 255, 255));
      break;
    case 1: {
      const float gauge = player.m_fGauge1;
      const DXColor color = gauge >= 10.0f ? packColor(180, 100, 255) : packColor(255, 100, 180);
      drawStatusText(x, y, format("%2d", static_cast<int>(gauge)), color);
      break;
    }
    case 2: {
      const float gauge = player.m_fGauge2;
      const DXColor color = gauge >= 10.0f ? packColor(200, 100, 100) : packColor(255, 0, 0);
      drawStatusText(x, y, format("%2d", static_cast<int>(gauge)), color);
      break;
    }
    default:
      break;
  }
}

void drawWeaponLabel(GStaticData& sd, const GPlayer& player, int top) {
  const std::int32_t superMode = player.m_superMode.m_nValue;
  const WeaponLabel* label = weaponLabelOf(superMode, player.m_nShotMode);
  if (label == nullptr) return;
  bool labelShown = true;
  if (superMode >= 0) {
    const QZLCounter& timer = player.m_superMode.m_cntTimer;
    drawRect(80, top, 180, top + 32, packColor(255, 255, 255), false);
    drawRect(81, top + 1, 179, top + 31, packColor(250, 250, 250), true);
    const float left = 1.0f - static_cast<float>(timer.m_nElapsed) / static_cast<float>(timer.getLimit());
    if (left >= 0.0f) {
      drawRect(81, top + 1, static_cast<int>(left * 100.0f + 80.0f - 1.0f), top + 31, packColor(180, 180, 0), true);
    }
    // The last stretch of a super mode blinks its name as a warning.
    if (left < 0.3 && timer.m_nElapsed % 8 < 4) labelShown = false;
  }
  if (labelShown) drawStatusText(80, top, label->text, packColor(label->r, label->g, label->b));
  if (label->iconKey >= 0) {
    sd.m_imageSets.drawSequencePlain(sd.getSequence(kIconImageSet, label->iconKey), 216, top + 16);
  }
}

void drawLifeBar(const GPlayer& player, int top) {
  drawRect(240, top, 340, top + 32, packColor(255, 255, 255), false);
  drawRect(241, top + 1, 339, top + 31, packColor(10, 10, 10), true);
  // At low health the player counts as down: no bar, and no firing either.
  if (static_cast<int>(player.m_fHP) > kPlayerLowHealthHP) {
    const float ratio = player.m_fHP / player.m_fMaxHP;
    const DXColor color = ratio > 0.3 ? packColor(0, 0, 255) : packColor(255, 0, 0);
    drawRect(241, top + 1, static_cast<int>(ratio * 100.0f + 240.0f - 1.0f), top + 31, color, true);
  } else {
    drawStatusText(241, top + 1, "Dead", packColor(255, 0, 0));
  }
}

int barRedOf(const GPlayer& player) {
  if (isDeadState(player.m_nState)) return 70;
  if (isPlayerStateLocked(player.m_nState)) return 100;
  const float ratio = player.m_fHP / player.m_fMaxHP;
  if (ratio < 0.3) return 20;
  if (ratio < 0.5) return 50;
  return 5;
}

}  // namespace

void stepPlayer(bool move, bool think) {
  GStaticData& sd = hub();
  if (!move || !think || sd.m_game.m_bEventRunning) return;
  GPlayer& player = sd.m_objectManager.m_player;
  // The player's own block set is selected around this move alone.
  player.moveOnTerrain();
  moveWithGround(player.m_info, player, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
  // The logic works on a copy, and the whole copy is written back.
  QZLVector2 velocity{player.m_fVX, player.m_fVY};
  player.algorithm(velocity.x);
  player.m_fVX = velocity.x;
  player.m_fVY = velocity.y;
  if (static_cast<int>(player.m_fHP) > kPlayerLowHealthHP) {
    // Firing leaves the player's speed as it found it.
    const QZLVector2 saved{player.m_fVX, player.m_fVY};
    player.fire();
    player.m_fVX = saved.x;
    player.m_fVY = saved.y;
  }
}

void processPause() {
  GStaticData& sd = hub();
  if (sd.m_game.m_bPause) {
    sd.drawMenu({"PAUSE", "ESC - Resume game.", "F2 - Back to title."}, -1, {});
  }
  if (sd.m_cntFade.isFinished() && sd.m_padInput.isTriggered(kPauseButton)) sd.m_game.m_bPause = !sd.m_game.m_bPause;
}

void drawHud(GPlayer& player) {
  GStaticData& sd = hub();
  const int tile = sd.m_setting.m_nTileSize;
  const int w = sd.m_setting.m_nWindowWidth;
  const int h = sd.m_setting.m_nWindowHeight;
  const int top = statusBarTop(sd);
  const DXColor white = packColor(255, 255, 255);

  drawRect(0, top, w, h, packColor(barRedOf(player), 5, 5), true);
  drawGaugeNumber(player, tile, top);
  drawWeaponLabel(sd, player, top);
  sd.m_imageSets.drawSequence(sd.getSequence(kIconImageSet, kIconFrameKey), 216, top + 16, -1, kBlendNone, 255, 0.0,
                              1.0);
  drawLifeBar(player, top);
  sd.m_imageSets.drawSequencePlain(sd.getSequence(kCommonImageSet, kLivesKey), 400, top);
  drawStatusText(432, top, format("x%2d", sd.m_game.m_nLives), white);
  drawStatusText(500, top, format("%10" PRId64, sd.m_game.m_nScore), white);

  if (!player.m_bAlive || isDeadState(player.m_nState)) {
    sd.m_imageSets.drawSequence(sd.getSequence(kCommonImageSet, kDeathOverlayKey), w / 2, h / 2, -1, kBlendAlpha, 180,
                                0.0, 1.0);
  }

  const std::int32_t face = player.m_nFaceKey;
  drawCornerPortrait(sd.m_portrait.m_nValue, face, static_cast<std::int32_t>(player.m_fX),
                     face < kFirstDyingFace ? 180 : 250);
  if (face >= 0 && !sd.m_game.isFrozen()) player.updateFace();
  drawPortraitCaption(sd.m_portrait);

  // A test key kept in every build: one hit from death.
  if (isKeyDown(kKeyF5)) player.m_fHP = player.m_fMaxHP < 1.0f ? player.m_fMaxHP : 1.0f;
}

void drawCornerPortrait(std::int32_t& side, std::int32_t portraitId, std::int32_t x, std::int32_t alpha) {
  if (portraitId < 0) return;
  GStaticData& sd = hub();
  // Portrait ids come from the catalog data too: a missing picture is
  // reported once and nothing is drawn.
  QZLSequence* sequence = sd.getSequence(kPortraitImageSet, portraitId);
  if (sequence == nullptr || sequence->getFrames().empty()) return;
  // The player's own faces are drawn large and shrunk to the corner.
  double scale = 1.0;
  if (portraitId == 0) {
    scale = 0.25;
  } else if (portraitId <= 5) {
    scale = 0.5;
  }
  const QZLRect& source = sequence->getFrames().front().m_rcSource;
  const int w = static_cast<int>(source.w * scale);
  const int h = static_cast<int>(source.h * scale);

  // The portrait keeps out of the player's way, with a dead band between
  // the two edges so that it does not flip back and forth.
  const int windowWidth = sd.m_setting.m_nWindowWidth;
  if (side != 0 && x < kPortraitSideMargin) {
    side = 0;
  } else if (side == 0 && x > windowWidth - kPortraitSideMargin) {
    side = 1;
  }
  const int left = side != 0 ? 0 : windowWidth - w;
  const int top = std::max(statusBarTop(sd) - h, 0);

  const bool smooth = scale < 1.0;
  if (smooth) setFilterMode(1);
  // The pictures look left; on the left edge they are turned to the room.
  sd.m_imageSets.drawSequence(sequence, left + w / 2, top + h / 2, side != 0 ? 1 : -1,
                              alpha < 255 ? kBlendAlpha : kBlendNone, alpha, 0.0, scale);
  if (smooth) setFilterMode(0);

  if (!sd.m_game.isFrozen()) {
    sequence->update(1);
    if (sequence->isFinished()) sequence->reset();
  }
}

void drawPortraitCaption(GTimedValue& portrait) {
  GStaticData& sd = hub();
  const std::int32_t face = sd.m_objectManager.m_player.m_nFaceKey;
  for (const GEnemyCatalogEntry& entry : sd.m_vecEnemyCatalog) {
    if (entry.m_nPortraitId != face) continue;
    const std::vector<std::string>& lines = entry.m_vecCaptionLines;
    if (sd.m_nCaptionLine >= static_cast<std::int32_t>(lines.size())) sd.m_nCaptionLine = 0;
    // Caption lines are data: drawn as they stand, never used as a format.
    if (!lines.empty()) {
      drawText(10, statusBarTop(sd) - 32, lines[static_cast<std::size_t>(sd.m_nCaptionLine)].c_str(),
               packColor(255, 255, 255));
    }
    break;
  }
  if (!sd.m_game.isFrozen() && portrait.m_cntTimer.update(1).finished) {
    portrait.m_cntTimer.reset();
    ++sd.m_nCaptionLine;
  }
}

void recordDeath(std::int32_t killerType, std::int32_t killerColor, std::int32_t shotType, std::int32_t killerId) {
  GStaticData& sd = hub();
  GDeathRecord record;
  record.m_nKillerType = killerType;
  record.m_nKillerColor = killerColor;
  record.m_nShotType = shotType;
  record.m_nKillerId = killerId;
  record.m_llTime = static_cast<std::int64_t>(std::time(nullptr));
  record.m_nMap = sd.m_mapManager.getCurrentMapIndex();
  record.m_llScore = sd.m_game.m_nScore;
  record.m_nDifficulty = sd.m_game.m_nDifficulty;
  sd.m_vecDeathRecords.push_back(record);
}

void processPlayerDeath(bool inGame) {
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  GPlayer& player = sd.m_objectManager.m_player;
  // A stage clear is on its way: neither a death nor a game over answers.
  if (!sd.m_objectManager.m_cntStageClear.isFinished()) return;
  const GHitInfo& hit = player.m_hitInfo;
  if (game.m_bGameOver) {
    drawText(100, 100, "Game Over... Push 'R' Key", packColor(255, 255, 255));
    // R is read as held, not pressed: the fade that R starts keeps a second
    // request out.
    if (!sd.m_cntFade.isFinished() || !isKeyDown(kKeyR)) return;
    if (inGame) {
      const std::int32_t map = killerMapOf(hit.m_nAttackerType);
      if (sd.m_sceneManager.m_nCurrentScene == kSceneGame && map >= 0) {
        if (GFreePlayScene* freePlay = sd.getFreePlayScene()) freePlay->m_nMode = kFreePlayAfterGameOver;
        sd.requestTransition(kSceneFreePlay, map);
      } else {
        requestGameOver();
      }
      recordDeath(hit.m_nAttackerType, hit.m_nAttackerVariant, hit.m_nShotType, hit.m_nAttackerSerial);
    } else {
      sd.requestTransition(kSceneTitle, -1);
    }
    return;
  }
  // The respawn clears the dead state at once, so a held R records one
  // death only.
  if ((!player.m_bAlive || isDeadState(player.m_nState)) && isKeyDown(kKeyR)) {
    recordDeath(hit.m_nAttackerType, hit.m_nAttackerVariant, hit.m_nShotType, hit.m_nAttackerSerial);
    player.reset();
    player.callAirstrike();
  }
}

void requestGameOver() {
  GStaticData& sd = hub();
  if (GEventScene* event = sd.getEventScene()) event->m_nMode = kEventGameOver;
  sd.requestTransition(kSceneEvent, -1);
}

void processMapSpecials() {
  GStaticData& sd = hub();
  GEnemyManager& enemies = sd.m_objectManager.m_enemyManager;
  switch (sd.m_mapManager.getCurrentMapIndex()) {
    case kSlotMapA:
    case kSlotMapB: {
      updateSlotMachine(enemies);
      if (const QZLScroller* camera = sd.m_scrollManager.getScroller()) {
        const QZLVector2 screen =
            worldToScreen(QZLVector2{static_cast<float>(kSlotColumn * sd.m_setting.m_nTileSize), 0.0f}, *camera);
        drawSlotMachine(enemies, static_cast<int>(screen.x), static_cast<int>(screen.y));
      }
      checkSlotStopButtons(enemies);
      break;
    }
    case kGateKeeperMap:
      // The overlay waits one frame after a ship appears.
      if (enemies.findGateKeeperShip() != nullptr) {
        if (sd.m_bGateKeeperOverlay) {
          drawGateKeeperOverlay(enemies, enemies.m_lpGateKeeperOverlay.get());
        } else {
          sd.m_bGateKeeperOverlay = true;
        }
      } else {
        sd.m_bGateKeeperOverlay = false;
      }
      break;
    default:
      break;
  }
}
