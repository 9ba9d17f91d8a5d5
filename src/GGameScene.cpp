#include "GGameScene.h"

#include "GInGame.h"
#include "GStaticData.h"
#include "qzllib/QZLEventPackManager.h"

void GGameScene::leave() { hub().m_game.m_bFreeze = false; }

void GGameScene::process() {
  GStaticData& sd = hub();
  bool move = false;
  bool think = false;
  beginPlayFrame(move, think);
  // The enemies stand still for the first frames of every map, whatever
  // the flags; the hold counts on while the game is paused.
  sd.m_cntEnemyHold.update(1);
  const bool held = !sd.m_cntEnemyHold.isFinished();
  runPlayFrameManagers(held ? false : move, held ? false : think, move, think);
  processPlayerDeath(true);
  const GPlayer& player = sd.m_objectManager.m_player;
  sd.m_game.drainScore(player.m_bAlive, player.m_nState, player.m_fHP);
  if (sd.m_bApplyAtOnce) sd.applyPendingChange();
}

void beginPlayFrame(bool& move, bool& think) {
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  GPlayer& player = sd.m_objectManager.m_player;
  // The game range is in screen coordinates: the player is held at its
  // centre and the map edges clamp.
  sd.scrollTo(player.m_fX, player.m_fY, sd.m_setting.m_rcGameRange);
  if (const QZLScroller* camera = sd.m_scrollManager.getScroller()) sd.m_blockManager.draw(*camera);
  if (sd.m_eventRunner.m_lpPack == nullptr) {
    const float tile = static_cast<float>(sd.m_setting.m_nTileSize);
    if (QZLEventPack* pack =
            findEventPackAt(sd.m_eventBoxManager, sd.m_eventPackManager, tile, player.m_fX, player.m_fY)) {
      sd.m_eventRunner.m_lpPack = pack;
    }
  }
  processMapSpecials();
  sd.m_objectManager.draw();
  move = !(game.m_bPause || game.m_bFreeze || game.m_bStop);
  think = move && !game.m_bEventRunning;
  player.updateButtons(sd.m_padInput);
  stepPlayer(move, think);
}

void runPlayFrameManagers(bool enemyMove, bool enemyThink, bool move, bool think) {
  GStaticData& sd = hub();
  GObjectManager& objects = sd.m_objectManager;
  objects.m_enemyManager.update(enemyMove, enemyThink);
  objects.m_neutralManager.update(move, think);
  objects.m_itemManager.update(move, think);
  // Shots and effects draw during their update, over everything above.
  objects.m_shotManager.update(move, think);
  objects.m_effectManager.update(move, think);
  objects.m_enemyManager.drawBossGauges();
  processPause();
  drawHud(objects.m_player);
  if (sd.m_eventRunner.m_lpPack != nullptr) sd.m_eventRunner.update();
}
