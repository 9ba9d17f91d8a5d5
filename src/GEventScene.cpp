/*
 * Runs the event scene's modes: the opening pages, the ending talk, game over, the R.I.P. list,
 * name entry for the high-score table, the table and the staff roll. enter() prepares the current
 * m_nMode, picking the ending pack from the route flags. process() draws that mode each frame;
 * once m_cntInput and the global fade have both finished, it sends decide or cancel to act(), or
 * arrows to moveLetterCursor(). act() moves between modes: game over leads to the R.I.P. list, and
 * both that list and a finished staff roll lead to name entry or the title through
 * enterNameOrLeave().
 */
#include "GEventScene.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <ctime>

#include "GClearScene.h"
#include "GDeathRecord.h"
#include "GEventLookups.h"
#include "GEventTexts.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLEventPackManager.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kUpButton = 0;
constexpr int kDownButton = 1;
constexpr int kLeftButton = 2;
constexpr int kRightButton = 3;
constexpr int kDecideButton = 4;
constexpr int kCancelButton = 5;
constexpr int kDecideSE = 14;
constexpr int kCancelSE = 13;
constexpr int kStaffRollMusic = 7;
constexpr int kFirstEndingPack = 100;
constexpr int kOpeningImageSet = 0;
constexpr int kOpeningKey = 11;
constexpr int kLetterCursorKey = 4;
constexpr int kLettersPerRow = 8;
constexpr int kLetterSpacing = 35;
constexpr int kStaffLineHeight = 100;
constexpr int kFastRollSpeed = 10;
constexpr int kSlowRollSpeed = 1;
constexpr int kStaffPictureSize = 64;
constexpr char kStaffRollPath[] = "data\\event\\StaffRoll.txt";

// Indexed by m_nMode in process, which checks the range before drawing the name.
constexpr const char* kModeNames[] = {"OPENING",     "Game Over",       "Ending", "Extra Hint",
                                      "High Score!", "High Score List", "R.I.P.", "Staff Roll"};

DXColor white() { return packColor(255, 255, 255); }

// Top-left corner of a place of the name-entry grid.
int letterX(int place) { return 100 + kLetterSpacing * (place % kLettersPerRow); }
// With 8 places a row, place 10 (K) sits at x 100 + 35 * 2 = 170 and y 100 + 35 * 1 = 135.
int letterY(int place) { return 100 + kLetterSpacing * (place / kLettersPerRow); }

// The picture a staff-roll code stands for: a prop, a crate, the player or
// an enemy type; none for a number that is no enemy type.
QZLSequence* staffPicture(int code) {
  GStaticData& sd = hub();
  switch (code) {
    case -3:
      return sd.getSequence(7, 27);
    case -2:
      return sd.getSequence(7, 23);
    case -1:
      return sd.getSequence(1, 0);
    default: {
      const std::int32_t set = getEnemySpriteOf(code);
      if (set < 0) return nullptr;
      // Types 62 and 68 show key 2 of their image set, every other type key 0; a type without a
      // set (-1) gives no picture, so its line is drawn as text only.
      return sd.getSequence(set, code == 62 || code == 68 ? 2 : 0);
    }
  }
}

}  // namespace

// StaffRoll.txt is read when the scene is built, not on each enter; each opening page becomes a
// list of its two lines.
GEventScene::GEventScene() : m_vecStaffLines(readLines(kStaffRollPath)) {
  for (const auto& page : geventtext::kOpeningPages) m_vecPages.push_back({page[0], page[1]});
}

void GEventScene::enter() {
  GStaticData& sd = hub();
  // Resetting m_cntInput makes process ignore decide and cancel until the counter has run out
  // again.
  m_cntInput.reset();
  switch (m_nMode) {
    case kEventOpening:
      // Fetched once, then rewound on every entry so the opening starts again at its first page.
      if (m_lpOpeningPicture == nullptr) m_lpOpeningPicture = sd.getSequence(kOpeningImageSet, kOpeningKey);
      if (m_lpOpeningPicture != nullptr) m_lpOpeningPicture->reset();
      break;
    case kEventEnding: {
      GEventRunner& runner = sd.m_eventRunner;
      // The runner lets go of the old packs before they are read again.
      runner.m_lpPack = nullptr;
      sd.m_eventPackManager.load();
      runner.m_bShowImage = false;
      const auto& flags = sd.m_game.m_abRouteFlags;
      // Flags 0, 1 and 2 weigh 4, 2 and 1: flags 0 and 2 set give route 5 and pack 105, none set
      // gives pack 100. With no pack found the runner holds none, and the first press in act goes
      // straight to the staff roll.
      const int route = (flags[2] ? 1 : 0) + (flags[1] ? 2 : 0) + (flags[0] ? 4 : 0);
      if (QZLEventPack* pack = sd.m_eventPackManager.getEventPack(kFirstEndingPack + route)) {
        pack->m_nNowIndex = 0;
        pack->m_bRunning = true;
        runner.m_lpPack = pack;
      }
      break;
    }
    case kEventStaffRoll:
      restartRoll();
      break;
    default:
      break;
  }
  // Music stops whatever the mode; the step from the ending to the staff roll in act starts the
  // roll's music.
  sd.m_mixer.stopMusic();
  m_cntInput.reset();
  m_strName.clear();
  m_nCaret = 0;
  m_nLetter = 0;
}

void GEventScene::restartRoll() {
  m_nRollPosition = 0;
  m_cntRollStart.reset();
}

void GEventScene::process() {
  GStaticData& sd = hub();
  if (m_nMode >= 0 && m_nMode < static_cast<int>(std::size(kModeNames))) drawText(0, 0, kModeNames[m_nMode], white());
  switch (m_nMode) {
    case kEventOpening:
      drawOpening();
      break;
    case kEventEnding:
      drawEnding();
      break;
    case kEventHighScoreEntry:
      drawNameEntry();
      break;
    case kEventHighScoreList:
      drawHighScores();
      break;
    case kEventRIP:
      drawDeaths();
      break;
    case kEventStaffRoll:
      drawStaffRoll();
      break;
    default:
      break;
  }

  m_cntInput.update(1);
  // Drawing runs every frame, but input waits for both the scene's own counter and the global
  // fade.
  if (!m_cntInput.isFinished() || !sd.m_cntFade.isFinished()) return;

  const DXPadInput& pad = sd.m_padInput;
  const bool decide = pad.isTriggered(kDecideButton);
  const bool cancel = pad.isTriggered(kCancelButton);
  // Left wins over right and up over down when both are pressed on the same frame.
  const int horizontal = pad.isTriggered(kLeftButton) ? -1 : pad.isTriggered(kRightButton) ? 1 : 0;
  const int vertical = pad.isTriggered(kUpButton) ? -1 : pad.isTriggered(kDownButton) ? 1 : 0;
  // Decide takes precedence over cancel; the arrows count only in name entry and only on a frame
  // with neither.
  if (decide) {
    sd.m_mixer.playSE(kDecideSE);
    act(true);
  } else if (cancel) {
    sd.m_mixer.playSE(kCancelSE);
    act(false);
  } else if (m_nMode == kEventHighScoreEntry) {
    moveLetterCursor(horizontal, vertical);
  }
}

void GEventScene::drawOpening() {
  GStaticData& sd = hub();
  const int width = sd.m_setting.m_nWindowWidth;
  const int height = sd.m_setting.m_nWindowHeight;
  sd.m_imageSets.drawSequence(m_lpOpeningPicture, width / 2, height / 3, 0, kBlendNone, 255, 0.0, 1.0);
  // The picture's frame index is the page: frame 2 shows the lines of page 2, 15 pixels apart from
  // y 400. A frame past the last page shows the picture alone.
  const int page = m_lpOpeningPicture != nullptr ? m_lpOpeningPicture->m_nIndex : 0;
  if (page < 0 || page >= static_cast<int>(m_vecPages.size())) return;
  const std::vector<std::string>& lines = m_vecPages[static_cast<std::size_t>(page)];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    drawText(50, 400 + 15 * static_cast<int>(i), lines[i].c_str(), white());
  }
}

void GEventScene::drawEnding() {
  GStaticData& sd = hub();
  GEventRunner& runner = sd.m_eventRunner;
  if (runner.m_bShowImage) {
    // The set and key come from an IMAGE line: a missing one is reported
    // once and draws nothing.
    QZLSequence* picture = sd.getSequence(runner.m_nImageSet, runner.m_nImageKey);
    sd.m_imageSets.drawSequence(picture, sd.m_setting.m_nWindowWidth / 2, sd.m_setting.m_nWindowHeight / 2, 0,
                                kBlendNone, 255, 0.0, 1.0);
  }
  // The runner reads the pad itself and steps the talk; when the pack ends, this call is the one
  // that drops it.
  if (runner.m_lpPack != nullptr) runner.update();
}

void GEventScene::drawNameEntry() {
  GStaticData& sd = hub();
  drawText(0, 15, "Input Name", white());
  drawText(0, 30, format("[%-6s]", m_strName.c_str()).c_str(), white());
  // The bracket takes column 0, so caret 2 gives three spaces and puts ^ under the name's third
  // letter.
  drawText(0, 45, (std::string(static_cast<std::size_t>(1 + std::max(0, m_nCaret)), ' ') + "^").c_str(), white());
  for (int i = 0; i < kLetterCount; ++i) {
    const char letter[2] = {static_cast<char>('A' + i), '\0'};
    drawText(letterX(i), letterY(i), letter, white());
  }
  drawText(letterX(kEndPlace), letterY(kEndPlace), "END", white());
  if (QZLSequence* cursor = sd.getSequence(0, kLetterCursorKey)) {
    sd.m_imageSets.drawSequencePlain(cursor, letterX(m_nLetter) - 30, letterY(m_nLetter));
    // The cursor animation loops by being rewound whenever it finishes.
    if (cursor->update(1).finished) cursor->reset();
  }
}

void GEventScene::drawHighScores() {
  GStaticData& sd = hub();
  const std::vector<GHighScoreEntry>& rows = sd.m_userData.m_vecHighScores;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    // Only the row at the rank the game stored is yellow; a rank matching no row highlights none.
    const DXColor color = row == sd.m_game.m_nHighScoreRank ? packColor(255, 255, 80) : white();
    // Name padded to 6 characters, score right-aligned in 20.
    const std::string line = format("%6s %20" PRId64, rows[i].m_strName.c_str(), rows[i].m_llScore);
    drawText(100, 24 + 24 * row, line.c_str(), color);
  }
}

void GEventScene::drawDeaths() {
  GStaticData& sd = hub();
  const DXColor color = packColor(255, 200, 200);
  // The list does not scroll: lines past the window's bottom are not seen.
  for (std::size_t i = 0; i < sd.m_vecDeathRecords.size(); ++i) {
    drawText(100, 10 + 17 * static_cast<int>(i), makeDeathLine(sd.m_vecDeathRecords[i]).c_str(), color);
  }
}

void GEventScene::drawStaffRoll() {
  GStaticData& sd = hub();
  const int lineCount = static_cast<int>(m_vecStaffLines.size());
  const int first = std::max(0, m_nRollPosition / kStaffLineHeight);
  const int end = std::min(first + sd.m_setting.m_nWindowHeight / kStaffLineHeight + 5, lineCount);
  for (int i = first; i < end; ++i) {
    drawStaffLine(m_vecStaffLines[static_cast<std::size_t>(i)], kStaffLineHeight * i - m_nRollPosition);
  }
  // The roll stands still until m_cntRollStart, reset by restartRoll, has finished.
  m_cntRollStart.update(1);
  if (!m_cntRollStart.isFinished()) return;
  const bool held = sd.m_padInput.isPressed(kDecideButton) || sd.m_padInput.isPressed(kCancelButton);
  m_nRollSpeed = held ? kFastRollSpeed : kSlowRollSpeed;
  // Holding decide or cancel scrolls 10 pixels a frame instead of 1. The position stops at
  // lineCount * 100, where every line has gone above the top; only there does act accept a press,
  // so earlier presses just speed the roll.
  m_nRollPosition = std::min(m_nRollPosition + m_nRollSpeed, lineCount * kStaffLineHeight);
}

void GEventScene::drawStaffLine(const std::string& line, int y) {
  GStaticData& sd = hub();
  const GStaffLine staff = parseStaffLine(line);
  // -1 stands for no picture and leads to the text-only branch below.
  DXImageHandle handle = -1;
  int w = 0;
  int h = 0;
  if (!staff.m_bPlain) {
    const QZLSequence* picture = staffPicture(staff.m_nCode);
    if (picture != nullptr && !picture->getFrames().empty()) {
      handle = sd.m_imageSets.getImageHandle(picture->getFrames().front().m_nImageIndex);
    }
  }
  // A plain line, a code without a picture or a non-zero getImageSize result all fall back to text
  // at x 100; with a picture the text moves to x 150, beside it.
  if (handle < 0 || getImageSize(handle, &w, &h) != 0) {
    drawText(100, y, staff.m_strText.c_str(), white());
    return;
  }
  // At most 64 x 64 pixels around the picture's centre, so a large enemy
  // does not cover the lines around it.
  const int cutW = std::min(kStaffPictureSize, w);
  const int cutH = std::min(kStaffPictureSize, h);
  // For a 128 x 96 image the cut is 64 x 64, taken from source (32, 16) and centred on (100, y +
  // 12).
  drawImageRegion(100 - cutW / 2, y + 12 - cutH / 2, w / 2 - cutW / 2, h / 2 - cutH / 2, cutW, cutH, handle, true);
  drawText(150, y, staff.m_strText.c_str(), white());
}

void GEventScene::act(bool decide) {
  GStaticData& sd = hub();
  switch (m_nMode) {
    case kEventOpening: {
      // last is the final frame's index. Before it, a press turns one page; on the last page it
      // hands the clear scene a transition to the game scene and asks for the clear scene.
      const int last = m_lpOpeningPicture != nullptr ? static_cast<int>(m_lpOpeningPicture->getFrames().size()) - 1 : 0;
      if (m_lpOpeningPicture != nullptr && m_lpOpeningPicture->m_nIndex < last) {
        // Each page lasts one tick: one tick turns it.
        m_lpOpeningPicture->update(1);
        // The next page must also wait out the input counter, so one press turns one page.
        m_cntInput.reset();
      } else {
        if (GClearScene* clear = sd.getClearScene()) clear->setTransition(kClearCurrentPlace, kSceneGame, 1);
        sd.requestTransition(kSceneClear, -1);
      }
      break;
    }
    case kEventGameOver:
      // Decide and cancel alike lead from game over to the R.I.P. list.
      m_nMode = kEventRIP;
      break;
    case kEventEnding:
      // The press that ends the last talk leaves m_lpPack set until the runner's next update
      // clears it, so that press does not also start the roll.
      if (sd.m_eventRunner.m_lpPack == nullptr) {
        m_nMode = kEventStaffRoll;
        restartRoll();
        sd.m_mixer.playMusic(kStaffRollMusic, true);
      }
      break;
    case kEventExtraHint:
    case kEventHighScoreList:
      sd.requestTransition(kSceneTitle, -1);
      break;
    case kEventRIP:
      enterNameOrLeave();
      break;
    case kEventHighScoreEntry:
      // Decide types the letter under the cursor (or stores the name at END); cancel erases.
      if (decide) {
        typeLetter();
      } else {
        eraseLetter();
      }
      break;
    case kEventStaffRoll:
      // A finished run's score would be lost to the title, which clears
      // it: it gets its chance at the table here.
      if (m_nRollPosition >= static_cast<int>(m_vecStaffLines.size()) * kStaffLineHeight) enterNameOrLeave();
      break;
    default:
      break;
  }
}

void GEventScene::enterNameOrLeave() {
  GStaticData& sd = hub();
  const std::vector<GHighScoreEntry>& rows = sd.m_userData.m_vecHighScores;
  // Name entry needs at least one row and a score strictly above the last row's score; a tie with
  // it, or an empty table, goes to the title.
  if (!rows.empty() && sd.m_game.m_nScore > rows.back().m_llScore) {
    m_nMode = kEventHighScoreEntry;
  } else {
    sd.requestTransition(kSceneTitle, -1);
  }
}

void GEventScene::typeLetter() {
  GStaticData& sd = hub();
  // END stores the name as typed, even an empty one, then shows the table.
  if (m_nLetter == kEndPlace) {
    sd.m_userData.insertHighScore(sd.m_game.m_nScore, m_strName);
    m_nMode = kEventHighScoreList;
    return;
  }
  if (m_nLetter < 0 || m_nLetter >= kLetterCount) return;
  const char letter = static_cast<char>('A' + m_nLetter);
  const int length = static_cast<int>(m_strName.size());
  // The caret overwrites a letter inside the name and appends at its end. With AB and caret 2, C
  // gives ABC and caret 3. Once the name reaches kNameLength the caret stays on its last letter,
  // so further letters overwrite that letter.
  if (m_nCaret >= 0 && m_nCaret < length) {
    m_strName[static_cast<std::size_t>(m_nCaret)] = letter;
  } else if (length < kNameLength) {
    m_strName.push_back(letter);
    if (static_cast<int>(m_strName.size()) < kNameLength) ++m_nCaret;
  }
}

void GEventScene::eraseLetter() {
  // An empty name has nothing to lose; the caret stays where it is.
  if (m_strName.empty()) return;
  // Inside the name the letter under the caret goes and the caret stays; past the end the last
  // letter goes and the caret steps back, so ABC with caret 3 becomes AB with caret 2.
  if (m_nCaret >= 0 && m_nCaret < static_cast<int>(m_strName.size())) {
    m_strName.erase(static_cast<std::size_t>(m_nCaret), 1);
  } else {
    m_strName.pop_back();
    m_nCaret = std::max(0, m_nCaret - 1);
  }
}

void GEventScene::moveLetterCursor(int horizontal, int vertical) {
  // Left and right step through all places in order, wrapping between END and A; up and down move
  // 8 places. With the 27 places of A to Z and END: up from B gives -7, +27 is 20, -3 is 17, whose
  // column 1 is under 3, so +8 lands on 25 (Z), the bottom of B's column. Up from E stops at 20,
  // as its column has no place in the last row.
  constexpr int kPlaces = kLetterCount + 1;
  if (horizontal != 0) {
    m_nLetter += horizontal;
  } else {
    m_nLetter += kLettersPerRow * vertical;
  }
  // Up and down wrap within the column of the grid, whose last row holds
  // only Y, Z and END.
  if (m_nLetter < 0) {
    m_nLetter += kPlaces;
    if (vertical == -1) {
      m_nLetter -= 3;
      if (m_nLetter % kLettersPerRow < 3) m_nLetter += kLettersPerRow;
    }
  } else if (m_nLetter >= kPlaces) {
    m_nLetter -= kPlaces;
    if (vertical == 1) {
      m_nLetter += 3;
      if (m_nLetter % kLettersPerRow < 3) m_nLetter -= kLettersPerRow;
    }
  }
}

// A line with a comma shows a picture: "12,Name" gives code 12 and the text Name, and any piece
// after a second comma is dropped. A non-numeric code reads as 0; a line without a comma stays
// plain text.
GStaffLine parseStaffLine(const std::string& line) {
  GStaffLine staff;
  const std::vector<std::string> pieces = split(line, ",");
  if (pieces.size() < 2) {
    staff.m_strText = line;
    return staff;
  }
  staff.m_bPlain = false;
  staff.m_nCode = std::atoi(pieces[0].c_str());
  staff.m_strText = pieces[1];
  return staff;
}

std::string makeDeathLine(const GDeathRecord& record) {
  std::string line;
  // The stored seconds are shown in local time without zero-padding, so 5 seconds past 12:09 reads
  // 12:9:5.
  const std::time_t time = static_cast<std::time_t>(record.m_llTime);
  std::tm local{};
  if (localtime_r(&time, &local) != nullptr) {
    line = format("%lld/%d/%d %d:%d:%d : ", static_cast<long long>(local.tm_year) + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  } else {
    // A stored time no calendar can hold: its seconds as they stand.
    line = format("%" PRId64 " : ", record.m_llTime);
  }
  // A negative killer type has no label; the shot's name is added only when the shot type is not
  // negative.
  if (record.m_nKillerType >= 0) {
    const std::string label = getEnemyLabelOf(record.m_nKillerType);
    if (record.m_nShotType >= 0) {
      line += format(geventtext::kLabelWithShot, label.c_str(), getShotNameOf(record.m_nShotType).c_str());
    } else {
      line += label;
    }
    line += geventtext::kKilledBy;
  } else {
    line += geventtext::kMysteriousDeath;
  }
  // The catalog is searched even for a negative killer type; without an entry the cause reads
  // kUnknownCause.
  const GEnemyCatalogEntry* entry =
      hub().findEnemyCatalogEntry(record.m_nKillerType, record.m_nKillerColor, record.m_nShotType);
  line += format(geventtext::kCause, entry != nullptr ? entry->m_strName.c_str() : geventtext::kUnknownCause);
  return line;
}
