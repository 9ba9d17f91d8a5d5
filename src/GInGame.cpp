#include "GInGame.h"

#include <cinttypes>
#include <ctime>
#include <string>
#include <vector>

#include "GEventScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kPauseButton = 12;
constexpr int kPlayAreaRows = 14;
constexpr int kAliveHPLimit = 30;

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

}  // namespace

void stepPlayer(bool move, bool think) {
  GStaticData& sd = hub();
  if (!move || !think || sd.m_game.m_bEventRunning) return;
  GPlayer& player = sd.m_objectManager.m_player;
  player.moveOnTerrain();
  moveWithGround(player.m_info, player, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
  float vx = player.m_fVX;
  player.algorithm(vx);
  player.m_fVX = vx;
  if (static_cast<int>(player.m_fHP) > kAliveHPLimit) player.fire();
}

void processPause() {
  GStaticData& sd = hub();
  if (sd.m_game.m_bPause) {
    sd.drawMenu({"PAUSE", "ESC - Resume game.", "F2 - Back to title."}, -1, {});
  }
  if (sd.m_cntFade.isFinished() && sd.m_padInput.isTriggered(kPauseButton)) sd.m_game.m_bPause = !sd.m_game.m_bPause;
}

void drawHud(GPlayer& player) {
  // STAND-IN: the bar, the life bar, the lives and the score; the gauges,
  // the weapon label, the icons, the death overlay, the portrait with its
  // caption and the F5 key come later.
  GStaticData& sd = hub();
  const int tile = sd.m_setting.m_nTileSize;
  const int w = sd.m_setting.m_nWindowWidth;
  const int h = sd.m_setting.m_nWindowHeight;
  const int top = kPlayAreaRows * tile;
  drawRect(0, top, w, h, packColor(5, 5, 5), true);
  const DXColor white = packColor(255, 255, 255);
  drawRect(240, top, 340, top + 32, white, false);
  drawRect(241, top + 1, 339, top + 31, packColor(10, 10, 10), true);
  if (static_cast<int>(player.m_fHP) > kAliveHPLimit && player.m_fMaxHP > 0.0f) {
    const float ratio = player.m_fHP / player.m_fMaxHP;
    const DXColor color = ratio > 0.3 ? packColor(0, 0, 255) : packColor(255, 0, 0);
    drawRect(241, top + 1, static_cast<int>(ratio * 100.0f + 240.0f - 1.0f), top + 31, color, true);
  } else {
    drawText(241, top + 1, "Dead", packColor(255, 0, 0));
  }
  drawText(432, top, format("x%2d", sd.m_game.m_nLives).c_str(), white);
  drawText(500, top, format("%10" PRId64, sd.m_game.m_nScore).c_str(), white);
}

void drawCornerPortrait(std::int32_t& side, std::int32_t portraitId, std::int32_t x, std::int32_t alpha) {
  // STAND-IN: no portrait is drawn yet.
  (void)side;
  (void)portraitId;
  (void)x;
  (void)alpha;
}

void drawPortraitCaption(GTimedValue& portrait) {
  // STAND-IN: no caption is drawn yet.
  (void)portrait;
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
  // STAND-IN: the slot machine of maps 25 and 65 and the gate overlay of
  // map 88 come with their enemies.
}
