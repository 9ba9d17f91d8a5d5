/*
 * The title menu scene. enter() puts it on the menu page, starts the title music and zeroes the
 * start stage and the score. Each frame, process() first draws the current page, then reads the
 * pad's triggered buttons. While the hub's fade runs it plays the cursor sound and stops there.
 * Once the fade ends it hands the input to the credit page, the option page or processMenu().
 * processMenu() either moves the cursor, changes a value or calls decideItem(), which switches
 * pages or asks the hub for a scene change. Menu locks are recomputed from the cleared counters in
 * user data each time they are needed.
 */
#include "GTitleScene.h"

#include <algorithm>

#include "GClearScene.h"
#include "GDifficulty.h"
#include "GEventScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kDecideButton = 4;
constexpr int kCancelButton = 5;
constexpr int kUpButton = 0;
constexpr int kDownButton = 1;
constexpr int kLeftButton = 2;
constexpr int kRightButton = 3;
constexpr int kCursorSE = 12;
constexpr int kTitleMusic = 0;
constexpr int kStageCount = 5;
// The map each stage opens on, indexed by stage. startFromStage clamps the index to 0..4, so stage
// 2 starts on map 26.
constexpr int kStageFirstMaps[kStageCount] = {1, 12, 26, 37, 39};

// An entry with a lock rule opens once any of these difficulties has been
// cleared at least once.
struct ItemLock {
  int item;
  int firstDifficulty;
};
// Entries not listed here are never locked. anyCleared counts every difficulty from
// firstDifficulty upward. So MONSTER HOUSE opens on a clear of difficulty 2 or any harder one, and
// BOSS RUSH opens on a clear at any difficulty.
constexpr ItemLock kItemLocks[] = {
    {kItemBossRush, 0}, {kItemMonsterHouse, 2}, {kItemEnemyChamber, 1}, {kItemGallery, 1}, {kItemLab, 1},
};

// The names on the CREDIT page are ours to choose.
const std::vector<std::string> kCreditLines = {
    "PROJECT DIRECTOR : SORVEN TEAM",
    "PROGRAM AND MANAGEMENT : SORVEN TEAM",
    "GRAPHICS : SAMPLE DATA GENERATOR",
    "           PIXEL PAINTER",
    "           TILE SETTER",
    "SE : SAMPLE DATA GENERATOR",
    "BGM : SAMPLE DATA GENERATOR",
    "OTHER MISC : EVERYONE WHO PLAYS",
};

// The option page has this single line and reacts only to cancel.
const std::vector<std::string> kOptionLines = {"SE"};

// True when any cleared counter from firstDifficulty to the last difficulty is at least 1. A
// firstDifficulty at or past kDifficultyCount is never met.
bool anyCleared(int firstDifficulty) {
  const auto& cleared = hub().m_userData.m_nCleared;
  for (int d = firstDifficulty; d < kDifficultyCount; ++d) {
    if (cleared[static_cast<std::size_t>(d)] >= 1) return true;
  }
  return false;
}

// x of a line of text centred on the window, 10 pixels to the byte.
int centredX(const std::string& text) {
  // The result is truncated to int. With a 640-wide window and a 5-byte text: 320 - 4.5 * 5 =
  // 297.5, giving 297.
  return static_cast<int>(hub().m_setting.m_nWindowWidth / 2 - (static_cast<double>(text.size()) - 0.5) * 5);
}

}  // namespace

// Help texts are indexed by menu item. Entry 0 is never shown, because the CHANGE DIFFICULTY entry
// shows the matching line of m_vecDifficultyTexts instead. That table has one line per difficulty
// index.
GTitleScene::GTitleScene()
    : m_vecHelpTexts{"Change Difficulty", "Start New Game", "Select Start Stage", "High Score List",
                     "Option",            "Credit",         "Boss Rush",          "Battle With All Bosses",
                     "Enemy Chamber",     "Rest In Peace",  "Gallery",            "Lab",
                     "Exit"},
      m_vecDifficultyTexts{"x0.5 Damage, x5 Life, x0.5 Score", "x1 Damage, x4 Life, x1 Score",
                           "x1 Damage, x3 Life, x1.2 Score",   "x1 Damage, x2 Life, x1.4 Score",
                           "x1 Damage, x1 Life, x1.6 Score",   "x1 Damage, No extra life, x1 Score"} {}

// The cursor is left as it was, so returning to the title keeps the last selected entry.
void GTitleScene::enter() {
  GStaticData& sd = hub();
  m_nState = kTitleMenu;
  sd.m_mixer.playMusic(kTitleMusic, true);
  m_nStartStage = 0;
  sd.m_game.m_nScore = 0;
}

// Built fresh on every call, so a clear that was just recorded unlocks its entries at once.
std::vector<int> GTitleScene::getLockedItems() const {
  std::vector<int> locked;
  for (const ItemLock& lock : kItemLocks) {
    if (!anyCleared(lock.firstDifficulty)) locked.push_back(lock.item);
  }
  return locked;
}

void GTitleScene::process() {
  GStaticData& sd = hub();
  // Drawing comes before the fade test, so the page stays visible while a fade runs.
  drawPage();

  const DXPadInput& pad = sd.m_padInput;
  const bool decide = pad.isTriggered(kDecideButton);
  const bool cancel = pad.isTriggered(kCancelButton);
  const int vertical = pad.isTriggered(kUpButton) ? -1 : pad.isTriggered(kDownButton) ? 1 : 0;
  const int horizontal = pad.isTriggered(kLeftButton) ? -1 : pad.isTriggered(kRightButton) ? 1 : 0;
  // The cursor sound plays on any page and even during a fade, because it comes before the fade
  // test.
  if (horizontal != 0 || vertical != 0) sd.m_mixer.playSE(kCursorSE);
  // Input is dropped until the fade finishes, so a press during a scene change cannot pick an
  // entry.
  if (!sd.m_cntFade.isFinished()) return;

  switch (m_nState) {
    case kTitleCredit:
      if (decide || cancel) {
        m_nState = kTitleMenu;
        m_nCursor = kItemCredit;
      }
      break;
    case kTitleOption:
      // A cancel pressed together with decide in the same frame does not leave the page.
      if (cancel && !decide) {
        m_nState = kTitleMenu;
        m_nCursor = kItemOption;
      }
      break;
    case kTitleMenu:
      processMenu(vertical, horizontal, decide);
      break;
    default:
      break;
  }
}

void GTitleScene::drawPage() {
  GStaticData& sd = hub();
  switch (m_nState) {
    case kTitleMenu: {
      const int width = sd.m_setting.m_nWindowWidth;
      sd.m_imageSets.drawSequence(sd.m_imageSets.findSequence(0, 30), width / 2, 120, -1, kBlendNone, 255, 0.0,
                                  1.0);
      const int difficulty = sd.m_game.m_nDifficulty;
      // The cleared mark is drawn only for a difficulty inside the table that has been cleared at
      // least once.
      if (difficulty >= 0 && difficulty < kDifficultyCount &&
          sd.m_userData.m_nCleared[static_cast<std::size_t>(difficulty)] >= 1) {
        sd.m_imageSets.drawSequence(sd.m_imageSets.findSequence(0, 9), 500, 100, -1, kBlendNone, 255, 0.0, 1.0);
      }
      const char* name = difficulty >= 0 && difficulty < kDifficultyCount ? kDifficultyNames[difficulty] : "";
      const std::vector<std::string> labels = {
          format("CHANGE DIFFICULTY : %s", name),
          "START",
          format("SELECT STAGE : STAGE %d", m_nStartStage + 1),
          "HIGH SCORE LIST",
          "OPTION",
          "CREDIT",
          "BOSS RUSH",
          "MONSTER HOUSE",
          "ENEMY CHAMBER",
          "R.I.P.",
          "GALLERY",
          "LAB",
          "EXIT",
      };
      // Locked entries are passed along to be drawn grey.
      sd.drawMenu(labels, m_nCursor, getLockedItems());
      std::string help;
      // If the cursor is somehow outside 1..12, the help text stays empty and is still centred and
      // drawn.
      if (m_nCursor == kItemChangeDifficulty) {
        if (difficulty >= 0 && difficulty < kDifficultyCount) help = m_vecDifficultyTexts[difficulty];
      } else if (m_nCursor > 0 && m_nCursor < kTitleMenuItemCount) {
        help = m_vecHelpTexts[static_cast<std::size_t>(m_nCursor)];
      }
      drawText(centredX(help), 460, help.c_str(), packColor(255, 255, 180));
      break;
    }
    case kTitleOption:
      sd.drawMenu(kOptionLines, m_nCursor, {});
      break;
    case kTitleCredit:
      sd.drawMenu(kCreditLines, m_nCursor, {});
      break;
    default:
      break;
  }
}

// Only one action is taken per frame. Vertical movement wins over horizontal, and horizontal wins
// over decide. Up from entry 0 wraps to 12 (EXIT), and down from 12 wraps to 0.
void GTitleScene::processMenu(int vertical, int horizontal, bool decide) {
  GStaticData& sd = hub();
  if (vertical != 0) {
    m_nCursor += vertical;
    if (m_nCursor < 0) m_nCursor = kTitleMenuItemCount - 1;
    if (m_nCursor >= kTitleMenuItemCount) m_nCursor = 0;
  } else if (horizontal != 0) {
    if (m_nCursor == kItemChangeDifficulty) {
      // Difficulty is clamped to 0..kDifficultyCount-1 and does not wrap. The player's
      // command-charge counter is passed along with it.
      sd.m_game.setDifficulty(std::clamp(sd.m_game.m_nDifficulty + horizontal, 0, kDifficultyCount - 1),
                              &sd.m_objectManager.m_player.m_cntCommandCharge);
    } else if (m_nCursor == kItemSelectStage) {
      // The start stage is clamped to 0..4; drawPage shows it plus one.
      m_nStartStage = std::clamp(m_nStartStage + horizontal, 0, kStageCount - 1);
    }
  } else if (decide) {
    // Locks are checked again when decide is pressed. A locked entry only plays the refusal sound.
    const std::vector<int> locked = getLockedItems();
    if (std::find(locked.begin(), locked.end(), m_nCursor) != locked.end()) {
      sd.playErrorSE();
    } else {
      decideItem(m_nCursor);
    }
  }
}

void GTitleScene::decideItem(int item) {
  GStaticData& sd = hub();
  // The free-play entries and the lab start no run, yet their enemies
  // attack with the difficulty shown, and a player left dead by an earlier
  // game over must stand again.
  auto prepareFreePlay = [&sd]() {
    sd.m_objectManager.m_enemyManager.applyDifficulty();
    if (!sd.m_objectManager.m_player.isAliveAndWell()) sd.m_objectManager.m_player.reset();
  };
  // The mode is set only if the free-play scene exists; the transition is requested either way.
  auto freePlay = [&](int mode, int map) {
    prepareFreePlay();
    if (GFreePlayScene* scene = sd.getFreePlayScene()) scene->m_nMode = mode;
    sd.requestTransition(kSceneFreePlay, map);
  };
  // Event scenes are requested with map -1, and the mode goes to the event scene first.
  auto eventScene = [&sd](int mode) {
    if (GEventScene* scene = sd.getEventScene()) scene->m_nMode = mode;
    sd.requestTransition(kSceneEvent, -1);
  };

  switch (item) {
    case kItemStart:
      // Start and Select Stage share this reset. Each then clears the route flags itself before
      // choosing where the run begins.
      resetRunState();
      sd.m_game.m_abRouteFlags.fill(false);
      sd.m_game.m_nStage = 0;
      eventScene(kEventOpening);
      break;
    case kItemSelectStage:
      resetRunState();
      sd.m_game.m_abRouteFlags.fill(false);
      startFromStage(m_nStartStage);
      break;
    case kItemHighScoreList:
      eventScene(kEventHighScoreList);
      break;
    case kItemOption:
      m_nState = kTitleOption;
      m_nCursor = 0;
      break;
    case kItemCredit:
      m_nState = kTitleCredit;
      m_nCursor = 0;
      break;
    case kItemBossRush:
      freePlay(kFreePlayBossRush, 67);
      break;
    case kItemMonsterHouse:
      freePlay(kFreePlayMonsterHouse, 40);
      break;
    case kItemEnemyChamber:
      freePlay(kFreePlayEnemyChamber, 0);
      break;
    case kItemRIP:
      eventScene(kEventRIP);
      break;
    case kItemGallery:
      sd.requestTransition(kSceneGallery, -1);
      break;
    case kItemLab:
      // The lab gets the free-play preparation but no mode.
      prepareFreePlay();
      sd.requestTransition(kSceneLab, 11);
      break;
    case kItemExit:
      // Clearing the running flag is all EXIT does here.
      sd.m_bRunning = false;
      break;
    default:  // CHANGE DIFFICULTY: left and right change it
      break;
  }
}

// Applies the difficulty to the enemies, zeroes the score, resets the player for a run, makes
// allies friendly again and resets the ally kill counter. The stage and the route flags are left
// to the caller.
void resetRunState() {
  GStaticData& sd = hub();
  sd.m_objectManager.m_enemyManager.applyDifficulty();
  sd.m_game.m_nScore = 0;
  sd.m_objectManager.m_player.resetForRun();
  sd.m_game.m_bAlliesHostile = false;
  sd.m_game.m_cntAllyKills.reset();
}

void startFromStage(int stage) {
  GStaticData& sd = hub();
  // The clamp keeps the table lookup in range; m_nStage still receives the stage exactly as given.
  const int first = kStageFirstMaps[std::clamp(stage, 0, kStageCount - 1)];
  // The clear scene is told to go on to the game scene at the first map after its current-place
  // screen. The scene change itself goes to the clear scene.
  if (GClearScene* clear = sd.getClearScene()) clear->setTransition(kClearCurrentPlace, kSceneGame, first);
  sd.m_game.m_nStage = stage;
  sd.requestTransition(kSceneClear, -1);
}
