#pragma once
// Everything of the front-end that is neither a menu, a stage nor a
// result: the opening, the game over, the endings, the high-score name
// entry and list, the R.I.P. list and the staff roll. The caller sets the
// mode before it requests the change to this scene; some modes lead on to
// others inside it.

#include <cstdint>
#include <string>
#include <vector>

#include "qzllib/AbstractScene.h"
#include "qzllib/QZLSequence.h"

class GDeathRecord;

enum GEventSceneMode : int {
  kEventOpening = 0,
  kEventGameOver = 1,
  kEventEnding = 2,
  kEventExtraHint = 3,
  kEventHighScoreEntry = 4,
  kEventHighScoreList = 5,
  kEventRIP = 6,
  kEventStaffRoll = 7,
};

// A line of the staff roll: plain text, or the code of a picture and the
// text beside it.
struct GStaffLine {
  bool m_bPlain = true;
  std::int32_t m_nCode = 0;
  std::string m_strText;  // the whole line when plain
};

// A line with two or more pieces between commas is a code and a text (the
// pieces after the second are ignored); any other line is plain.
GStaffLine parseStaffLine(const std::string& line);

class GEventScene : public AbstractScene {
 public:
  // Places of the name entry's grid: A to Z, then END.
  static constexpr int kLetterCount = 26;
  static constexpr int kEndPlace = 26;
  static constexpr int kNameLength = 6;

  GEventScene();

  void enter() override;
  void process() override;

  // The roll stands still again at its top.
  void restartRoll();

  QZLCounter m_cntInput{10};
  std::int32_t m_nMode = kEventOpening;
  std::string m_strName;
  std::int32_t m_nCaret = 0;
  std::int32_t m_nLetter = 0;
  std::vector<std::vector<std::string>> m_vecPages;
  QZLSequence* m_lpOpeningPicture = nullptr;  // of the image sets, not owned
  std::vector<std::string> m_vecStaffLines;
  std::int32_t m_nRollPosition = 0;
  std::int32_t m_nRollSpeed = 1;
  QZLCounter m_cntRollStart{300};

 private:
  void drawOpening();
  void drawEnding();
  void drawNameEntry();
  void drawHighScores();
  void drawDeaths();
  void drawStaffRoll();
  void drawStaffLine(const std::string& line, int y);
  void act(bool decide);
  void typeLetter();
  void eraseLetter();
  void moveLetterCursor(int horizontal, int vertical);
  // Name entry when the run's score beats the last high score, else a
  // faded change to the title.
  void enterNameOrLeave();
};

// The R.I.P. list's line of one death: its local time, what killed the
// player and the cause.
std::string makeDeathLine(const GDeathRecord& record);
