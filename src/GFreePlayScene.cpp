#include "GFreePlayScene.h"

#include "GGameScene.h"
#include "GInGame.h"
#include "GStaticData.h"
#include "platform/Platform.h"

void GFreePlayScene::process() {
  GStaticData& sd = hub();
  bool move = false;
  bool think = false;
  beginPlayFrame(move, think);
  runPlayFrameManagers(move, think, move, think);
  processPlayerDeath(false);
  if (m_nMode != kFreePlayAfterClear && sd.m_game.m_bGameOver) {
    drawText(100, 100, "Push 'R' key to give up", packColor(255, 255, 255));
    // Only reached while a stage-clear countdown holds the game-over
    // handling back; otherwise its own fade already runs.
    if (sd.m_cntFade.isFinished() && isKeyDown(kKeyR)) requestGameOver();
  }
  if (sd.m_bApplyAtOnce) sd.applyPendingChange();
}
