/*
 * Runs the lab's frame: it draws the map and objects, steps the player and every object manager
 * with the same move and think flags that play uses, then draws the selection panel. Reading input
 * and reviving a dead player wait until any fade has finished. The panel's type and colour are
 * used both for the kill-count display and for spawning, and a pair with zero kills is refused
 * with the error sound.
 */
#include "GLabScene.h"

#include "GEnemy.h"
#include "GEventLookups.h"
#include "GInGame.h"
#include "GPanelTexts.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kUpButton = 0;
constexpr int kDownButton = 1;
constexpr int kLeftButton = 2;
constexpr int kRightButton = 3;
constexpr int kSpawnButton = 4;
constexpr int kCancelButton = 5;
constexpr int kResetButton = 6;
constexpr int kColoredType = 1;
constexpr int kColoredTypeColors = 3;

DXColor white() { return packColor(255, 255, 255); }

// Only type 1 has three colours; every other type has one, so processInput keeps m_nColor at 0 for
// them.
int colorCountOf(int type) { return type == kColoredType ? kColoredTypeColors : 1; }

}  // namespace

GLabScene::GLabScene() { m_cntRevival.reset(); }

void GLabScene::enter() {
  m_cntRevival.reset();
  // The player takes no buttons here; what it held when the last play
  // frame ended would otherwise keep it walking or firing all visit.
  GPlayer& player = hub().m_objectManager.m_player;
  player.m_bsButtons.reset();
  player.m_bsPreviousButtons.reset();
}

void GLabScene::process() {
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  GObjectManager& objects = sd.m_objectManager;

  // The camera stays where the map set-up pointed it.
  if (const QZLScroller* camera = sd.getMainScroller()) sd.m_blockManager.draw(*camera);
  objects.draw();

  // Move stops while paused, frozen or stopped, and think stops while an event runs; every manager
  // gets the same pair, so all objects halt together.
  const bool move = !(game.m_bPause || game.m_bFreeze || game.m_bStop);
  const bool think = !game.m_bEventRunning;
  stepPlayer(move, think);
  objects.m_enemyManager.update(move, think);
  objects.m_neutralManager.update(move, think);
  objects.m_itemManager.update(move, think);
  objects.m_shotManager.update(move, think);
  objects.m_effectManager.update(move, think);
  processPause();
  drawHud(objects.m_player);

  drawPanel();

  // While a fade runs, no button is read and a dead player's counter does not advance.
  if (!sd.m_cntFade.isFinished()) return;
  processInput();
  // The counter restarts only on entering, so after the first revival of
  // a visit the next death is revived on the following frame.
  GPlayer& player = objects.m_player;
  if (!player.m_bAlive) {
    m_cntRevival.update(1);
    if (m_cntRevival.isFinished()) player.reset();
  }
}

void GLabScene::drawPanel() {
  GStaticData& sd = hub();
  // The count is for the exact type and colour pair; zero shows the not-spawnable line, the same
  // test that makes processInput refuse the spawn.
  const std::int32_t kills = sd.m_userData.getKillCount(m_nEnemyType, m_nColor);
  drawText(50, 50, format("Enemy Type: %5d", m_nEnemyType).c_str(), white());
  drawText(50, 70,
           format("Name      : %s", sd.m_objectManager.m_enemyManager.getEnemyLabel(m_nEnemyType).c_str()).c_str(),
           white());
  if (m_nEnemyType == kColoredType) drawText(50, 90, format("     Color: %5d", m_nColor).c_str(), white());
  const std::string killLine =
      kills == 0 ? std::string(gpaneltext::kLabNotSpawnable) : format(gpaneltext::kLabKills, kills);
  drawText(50, 110, killLine.c_str(), white());

  // A type whose SpriteID names no image set shows no preview; the
  // look-up reports it once.
  const QZLSequence* preview = sd.getSequence(getEnemySpriteOf(m_nEnemyType), 0);
  sd.m_imageSets.drawSequence(preview, 100, 200, -1, kBlendNone, 255, 0.0, 1.0);

  for (int i = 0; i < 5; ++i) drawText(100, 320 + 20 * i, gpaneltext::kLabHelp[i], white());
}

void GLabScene::processInput() {
  GStaticData& sd = hub();
  const DXPadInput& pad = sd.m_padInput;

  // Left wins when both are triggered in one frame. Wrap example for type 1: colour 2 plus right
  // gives 3, which is at least 3, so 0; colour 0 plus left gives -1, so 2.
  const int colorStep = pad.isTriggered(kLeftButton) ? -1 : pad.isTriggered(kRightButton) ? 1 : 0;
  if (colorStep != 0) {
    const int colors = colorCountOf(m_nEnemyType);
    m_nColor += colorStep;
    if (m_nColor >= colors) m_nColor = 0;
    if (m_nColor < 0) m_nColor = colors - 1;
  }

  // Up wins over down. The colour is zeroed before the type moves, so it is always valid for the
  // new type. Wrap: 0 minus 1 becomes 116, and 116 plus 1 becomes 0.
  const int typeStep = pad.isTriggered(kUpButton) ? -1 : pad.isTriggered(kDownButton) ? 1 : 0;
  if (typeStep != 0) {
    m_nColor = 0;
    m_nEnemyType += typeStep;
    if (m_nEnemyType < 0) m_nEnemyType = kTypeCount - 1;
    if (m_nEnemyType >= kTypeCount) m_nEnemyType = 0;
  }

  GObjectManager& objects = sd.m_objectManager;
  // Spawn, cancel and reset are exclusive in one frame, and spawn is tested first.
  if (pad.isTriggered(kSpawnButton)) {
    if (sd.m_userData.getKillCount(m_nEnemyType, m_nColor) == 0) {
      sd.playErrorSE();
    } else {
      // The window size is halved in integers before the conversion: a width of 641 gives 320.
      const float x = static_cast<float>(sd.m_setting.m_nWindowWidth / 2);
      const float y = static_cast<float>(sd.m_setting.m_nWindowHeight / 2);
      // Creation may return null, and then no colour is set; otherwise the colour goes in as the
      // enemy's variant after creation.
      if (GEnemy* enemy = objects.m_enemyManager.create(m_nEnemyType, true, x, y)) enemy->m_nVariant = m_nColor;
    }
  } else if (pad.isTriggered(kCancelButton)) {
    sd.requestTransition(kSceneTitle, -1);
  } else if (pad.isTriggered(kResetButton)) {
    // Every manager is emptied first, then the player stands again at its reset state.
    objects.clear();
    objects.m_player.reset();
  }
}
