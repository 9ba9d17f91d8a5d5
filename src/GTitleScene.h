#pragma once
// The main menu: the title picture, 13 entries with a help line, and the
// OPTION and CREDIT pages. Every other part of the front-end is reached
// from here.

#include <cstdint>
#include <string>
#include <vector>

#include "qzllib/AbstractScene.h"

enum GTitleState : int {
  kTitleMenu = 0,
  kTitleOption = 1,
  kTitleCredit = 2,
};

enum GTitleMenuItem : int {
  kItemChangeDifficulty = 0,
  kItemStart = 1,
  kItemSelectStage = 2,
  kItemHighScoreList = 3,
  kItemOption = 4,
  kItemCredit = 5,
  kItemBossRush = 6,
  kItemMonsterHouse = 7,
  kItemEnemyChamber = 8,
  kItemRIP = 9,
  kItemGallery = 10,
  kItemLab = 11,
  kItemExit = 12,
  kTitleMenuItemCount = 13,
};

class GTitleScene : public AbstractScene {
 public:
  GTitleScene();

  void enter() override;
  void process() override;

  // The entries drawn grey: their lock rule is not met by the cleared
  // counters of user.sav.
  std::vector<int> getLockedItems() const;

  std::int32_t m_nState = kTitleMenu;
  std::int32_t m_nCursor = 0;
  std::int32_t m_nStartStage = 0;
  std::vector<std::string> m_vecHelpTexts;
  std::vector<std::string> m_vecDifficultyTexts;

 private:
  void drawPage();
  void processMenu(int vertical, int horizontal, bool decide);
  void decideItem(int item);
};

// The start of every new run from the title.
void resetRunState();
// A run from the first map of a stage, through the current-place screen.
void startFromStage(int stage);
