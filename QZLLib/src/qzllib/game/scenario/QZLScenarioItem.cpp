/*
 * Parses one comma-separated script line into a QZLScenarioItem. The first field picks the command
 * by exact keyword match, and a switch reads the later fields by position, either into the item's
 * own fields or into a record that the command owns. Helpers in the unnamed namespace do the
 * shared work: a count check that only reports, number readers that leave a default in place when
 * a field is absent, and a frame count clamped at zero. A short line is reported but never stops
 * the parse; the missing values keep their defaults. reset later restores the WAIT and SCROLL
 * state that the parse set up.
 */
#include "qzllib/game/scenario/QZLScenarioItem.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"
#include "qzllib/QZLTexts.h"

namespace {

using Fields = std::vector<std::string>;

// The prefix of the constructor's too-few-arguments and unknown-operation reports.
constexpr char kFunctionName[] = "QZLScenarioItem::QZLScenarioItem";

// Reported unless the line has more than minFields fields; the keyword
// fills the first two %s and the line the third.
void checkFieldCount(const Fields& fields, std::size_t minFields, const char* message, const std::string& line) {
  // Reports when the line has at most minFields fields. TALK passes 4, so "TALK,1,2,3" (four
  // fields) is reported and parsing goes on. fields[0] exists because the constructor never leaves
  // fields empty.
  if (fields.size() > minFields) return;
  QZLError(false, message, fields[0].c_str(), fields[0].c_str(), line.c_str());
}

// A missing argument keeps the value the item was built with.
void readInt(const Fields& fields, std::size_t index, std::int32_t& value) {
  // atoi reads a field that is not a number as 0, so only an absent field keeps the default; a
  // blank field that is present overwrites it with 0.
  if (index < fields.size()) value = std::atoi(fields[index].c_str());
}

void readFloat(const Fields& fields, std::size_t index, float& value) {
  if (index < fields.size()) value = static_cast<float>(std::atof(fields[index].c_str()));
}

// Each later comma-separated field becomes its own line, so a comma inside speech splits it into
// two lines.
void appendLines(const Fields& fields, std::size_t from, std::vector<std::string>& lines) {
  for (std::size_t i = from; i < fields.size(); ++i) lines.push_back(fields[i]);
}

// Frame counts below 0 wait no time at all.
std::int32_t frameLimit(const Fields& fields, std::size_t index) {
  std::int32_t frames = 0;
  readInt(fields, index, frames);
  // "WAIT,-30" and "WAIT" alone both give a limit of 0.
  return std::max<std::int32_t>(frames, 0);
}

void readKinds(const Fields& fields, std::size_t index, QZLWaitCommand::KindSet& kinds) {
  // An absent field leaves the preset. A present one only adds kinds, so EFFECT stays set.
  if (index >= fields.size()) return;
  for (const std::string& piece : split(fields[index], "/")) {
    // Pieces are trimmed and matched exactly; unknown words are skipped, so "PLAYER / FOO" sets
    // only index 0.
    const int kind = findScenarioKeyword(kScenarioObjectTypeKeywords, trim(piece));
    if (kind >= 0) kinds[static_cast<std::size_t>(kind)] = true;
  }
}

}  // namespace

QZLScenarioItem::QZLScenarioItem(const std::string& line) {
  Fields fields = split(line, ",");
  if (fields.size() <= 1) {
    // A line holding only its keyword is reported with 1 as the minimum, and the parse still
    // continues.
    QZLError(false, "%s:too few arguments:%d<%d", kFunctionName, static_cast<int>(fields.size()), 1);
    // A line of commas alone has no keyword at all: it reads as an empty one.
    if (fields.empty()) fields.emplace_back();
  }

  m_nCommand = findScenarioKeyword(kScenarioCommandKeywords, fields[0]);
  // An unknown keyword is reported twice, and the item returns with command -1 and every other
  // field at its default.
  if (m_nCommand < 0) {
    QZLError(false, qzltext::kUnknownScriptCommand, fields[0].c_str(), line.c_str());
    QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, kFunctionName, __LINE__,
             m_nCommand, "type");
    return;
  }

  switch (m_nCommand) {
    case QZLScenarioCommand::TALK:
      // Four leading numbers need five fields, and speech begins at field 5.
      m_nFlags |= 0x1 | 0x2;
      checkFieldCount(fields, 4, qzltext::kShortTalk, line);
      readInt(fields, 1, m_nA1);
      readInt(fields, 2, m_nA2);
      readInt(fields, 3, m_nA3);
      readInt(fields, 4, m_nA4);
      appendLines(fields, 5, m_vecLines);
      break;
    case QZLScenarioCommand::EMOTION:
      m_nFlags |= 0x1 | 0x2;
      // Seven numbers need eight fields, and speech begins at field 8.
      checkFieldCount(fields, 7, qzltext::kShortEmotion, line);
      readInt(fields, 1, m_nA1);
      readInt(fields, 2, m_nA2);
      readInt(fields, 3, m_nA3);
      readInt(fields, 4, m_nA4);
      readInt(fields, 5, m_nEmotionSprite);
      readInt(fields, 6, m_nEmotionSequence);
      readInt(fields, 7, m_nEmotionIndex);
      appendLines(fields, 8, m_vecLines);
      break;
    case QZLScenarioCommand::SELECT:
      m_nFlags |= 0x1;
      // SELECT reuses the TALK message but wants six fields; the sixth holds either the choices or
      // the first speech line.
      checkFieldCount(fields, 5, qzltext::kShortTalk, line);
      readInt(fields, 1, m_nA1);
      readInt(fields, 2, m_nA2);
      readInt(fields, 3, m_nA3);
      readInt(fields, 4, m_nA4);
      parseSelect(fields);
      break;
    case QZLScenarioCommand::MAP:
      checkFieldCount(fields, 2, qzltext::kShortMap, line);
      readInt(fields, 1, m_nMapScene);
      readInt(fields, 2, m_nMapNumber);
      // Set before the read so that a line with only scene and number gets -1 instead of the
      // member default 0.
      m_nMapThird = -1;
      readInt(fields, 3, m_nMapThird);
      break;
    case QZLScenarioCommand::MUSIC:
      checkFieldCount(fields, 1, qzltext::kShortMusic, line);
      readInt(fields, 1, m_nMusicIndex);
      break;
    case QZLScenarioCommand::SE:
      checkFieldCount(fields, 2, qzltext::kShortSE, line);
      readInt(fields, 1, m_nSEIndex);
      readInt(fields, 2, m_nSEWait);
      // The wait is kept as written, a negative one included.
      m_lpSECounter = std::make_unique<QZLCounter>(m_nSEWait);
      break;
    case QZLScenarioCommand::BG:
      // BG, BG_IMAGE, DARK and UNLOCK check no count; each absent value keeps its member default.
      readInt(fields, 1, m_anBG[0]);
      readInt(fields, 2, m_anBG[1]);
      readInt(fields, 3, m_anBG[2]);
      break;
    case QZLScenarioCommand::BG_IMAGE:
      readInt(fields, 1, m_anBGImage[0]);
      readInt(fields, 2, m_anBGImage[1]);
      break;
    case QZLScenarioCommand::DARK:
      readInt(fields, 1, m_nDark);
      break;
    case QZLScenarioCommand::IMAGE:
      readInt(fields, 1, m_nImageSprite);
      readInt(fields, 2, m_nImageSequence);
      // A position needs both of its values.
      if (fields.size() >= 5) {
        readInt(fields, 3, m_nImageX);
        readInt(fields, 4, m_nImageY);
      }
      // Field 5 exists only when the position was read, so the scale never comes without a
      // position.
      readFloat(fields, 5, m_fImageScale);
      break;
    case QZLScenarioCommand::UNLOCK:
      readInt(fields, 1, m_nUnlock);
      break;
    case QZLScenarioCommand::FADE:
      readInt(fields, 1, m_anFade[0]);
      readInt(fields, 2, m_anFade[1]);
      // The three optional values come all together or not at all.
      if (fields.size() >= 6) {
        readInt(fields, 3, m_anFade[2]);
        readInt(fields, 4, m_anFade[3]);
        readInt(fields, 5, m_anFade[4]);
      }
      break;
    case QZLScenarioCommand::CREATE:
      // Reported below nine fields, but parseCreate still runs, and the missing values stay 0.
      if (fields.size() <= 8) {
        QZLError(false, "%s:too few arguments:%d<%d", kFunctionName, static_cast<int>(fields.size()), 8);
      }
      parseCreate(fields);
      break;
    case QZLScenarioCommand::SCROLL:
      parseScroll(fields);
      break;
    case QZLScenarioCommand::OBJECT_MANAGER:
      parseObjectManager(fields);
      break;
    case QZLScenarioCommand::WAIT:
      parseWait(fields);
      break;
    default:
      break;
  }
}

QZLScenarioItem::~QZLScenarioItem() = default;

void QZLScenarioItem::parseSelect(const Fields& fields) {
  // Made before any check, so every SELECT item has a record, empty when no sixth field follows.
  m_lpSelect = std::make_unique<QZLSelectCommand>();
  if (fields.size() <= 5) return;
  const std::vector<std::string> parts = split(fields[5], "/");
  if (parts.size() < 2) {
    // Not a choice list: the field is already the first speech line.
    appendLines(fields, 5, m_vecLines);
    return;
  }
  std::vector<std::string> sections;
  // At most five sections are used; a sixth and any later ones are dropped.
  for (std::size_t i = 0; i < parts.size() && i < 5; ++i) sections.push_back(trim(parts[i]));

  QZLSelectCommand& select = *m_lpSelect;
  select.m_vecChoices.clear();
  // For example "1:2:3/10:20/1/KEEP/ROLL" gives choices (1,10), (2,20) and (3,0), default 1, keep
  // 1 and mode ROLL.
  for (const std::string& value : split(sections[0], ":")) select.m_vecChoices.emplace_back(std::atoi(value.c_str()), 0);

  const std::vector<std::string> seconds = split(sections[1], ":");
  // Second values beyond the number of choices are dropped.
  for (std::size_t i = 0; i < seconds.size() && i < select.m_vecChoices.size(); ++i) {
    select.m_vecChoices[i].second = std::atoi(seconds[i].c_str());
  }
  if (sections.size() > 2) {
    const std::int32_t choice = std::atoi(sections[2].c_str());
    // A default outside the choices, such as 5 with three choices, leaves 0.
    if (choice >= 0 && static_cast<std::size_t>(choice) < select.m_vecChoices.size()) select.m_nDefault = choice;
  }
  if (sections.size() > 3) {
    // Any other word leaves keep at 0.
    if (sections[3] == "KEEP") select.m_nKeep = 1;
    if (sections[3] == "NOKEEP") select.m_nKeep = 0;
  }
  // Any word but ROLL gives STOP.
  if (sections.size() > 4) select.m_nMode = sections[4] == "ROLL" ? QZLSelectMode::ROLL : QZLSelectMode::STOP;
  // Speech starts one field later here than when field 5 holds speech.
  appendLines(fields, 6, m_vecLines);
}

void QZLScenarioItem::parseCreate(const Fields& fields) {
  std::int32_t typeId = 0;
  // Field 2 goes to the QZLShootingObject constructor, and field 1 becomes the object type.
  readInt(fields, 2, typeId);
  m_lpCreateObject = std::make_unique<QZLScenarioCreateObject>(typeId);
  QZLScenarioCreateObject& object = *m_lpCreateObject;
  readInt(fields, 1, object.m_nObjectType);
  // Position and velocity are written as whole numbers.
  std::int32_t values[4] = {0, 0, 0, 0};
  // atoi stops at the point, so a field of 12.5 becomes 12.0f.
  for (std::size_t i = 0; i < 4; ++i) readInt(fields, 3 + i, values[i]);
  object.m_fX = static_cast<float>(values[0]);
  object.m_fY = static_cast<float>(values[1]);
  object.m_fVX = static_cast<float>(values[2]);
  object.m_fVY = static_cast<float>(values[3]);
  readInt(fields, 7, object.m_anValues[0]);
  readInt(fields, 8, object.m_anValues[1]);
  // Every field from 9 on is kept as an integer: a line ending ",0,0,7,8" adds 7 and 8.
  for (std::size_t i = 9; i < fields.size(); ++i) m_vecExtraInts.push_back(std::atoi(fields[i].c_str()));
}

void QZLScenarioItem::parseScroll(const Fields& fields) {
  m_lpScroll = std::make_unique<QZLScrollCommand>();
  QZLScrollCommand& scroll = *m_lpScroll;
  if (fields.size() > 1) {
    // The mode is not trimmed, unlike in OBJECT_MANAGER, so " REDUCE" keeps CONSTANT.
    const int mode = findScenarioKeyword(kScrollModeKeywords, fields[1]);
    if (mode >= 0) scroll.m_nMode = mode;
  }
  scroll.m_cnt.setLimit(frameLimit(fields, 2));
  readInt(fields, 3, scroll.m_anValues[0]);
  readInt(fields, 4, scroll.m_anValues[1]);
}

// Takes fields by value so it can trim them in place. The record exists even when no sub-command
// matches, and then it keeps CREATE with zero values.
void QZLScenarioItem::parseObjectManager(Fields fields) {
  m_lpObjectManager = std::make_unique<QZLObjectManagerCommand>();
  for (std::string& field : fields) field = trim(field);
  if (fields.size() < 2) return;
  const int sub = findScenarioKeyword(kObjectManagerSubcommandKeywords, fields[1]);
  if (sub < 0) return;

  QZLObjectManagerCommand& command = *m_lpObjectManager;
  QZLScenarioObjectManagerObject& object = command.m_object;
  command.m_nSubcommand = sub;
  switch (sub) {
    case QZLObjectManagerSubcommand::CREATE:
      readInt(fields, 2, object.m_nObjectType);
      readInt(fields, 3, object.m_nType);
      readInt(fields, 4, command.m_nX);
      readInt(fields, 5, command.m_nY);
      readInt(fields, 6, object.m_nFacing);
      break;
    case QZLObjectManagerSubcommand::FACE:
      readInt(fields, 2, object.m_nObjectType);
      readInt(fields, 3, object.m_nType);
      readInt(fields, 4, object.m_nFacing);
      break;
    case QZLObjectManagerSubcommand::STATE:
      // Goes through setState, which stores the value as the object's state.
      if (fields.size() > 2) object.setState(std::atoi(fields[2].c_str()));
      break;
    case QZLObjectManagerSubcommand::MOVE:
      // Velocities are read as floats here, unlike CREATE's whole numbers.
      readFloat(fields, 2, object.m_fVX);
      readFloat(fields, 3, object.m_fVY);
      command.m_cnt.setLimit(frameLimit(fields, 4));
      break;
    case QZLObjectManagerSubcommand::RECOGNIZE:
      readInt(fields, 2, object.m_nObjectType);
      break;
    case QZLObjectManagerSubcommand::REMOVE:
      readInt(fields, 2, object.m_nObjectType);
      readInt(fields, 3, object.m_nType);
      break;
    default:
      break;
  }
}

void QZLScenarioItem::parseWait(const Fields& fields) {
  m_lpWait = std::make_unique<QZLWaitCommand>();
  // "WAIT,60,PLAYER/ENEMY,SHOT" gives 60 frames, a first set of PLAYER, ENEMY and EFFECT, and a
  // second set of SHOT and EFFECT.
  m_lpWait->m_cnt.setLimit(frameLimit(fields, 1));
  readKinds(fields, 2, m_lpWait->m_abKinds1);
  readKinds(fields, 3, m_lpWait->m_abKinds2);
}

void QZLScenarioItem::reset() {
  // Only WAIT and SCROLL state starts over; the SE and OBJECT_MANAGER counters keep their counts.
  if (m_lpWait) m_lpWait->m_cnt.reset();
  if (m_lpScroll) {
    m_lpScroll->m_cnt.reset();
    // Current goes back to start and value to 0, so a scroll that runs again begins where its
    // first run did.
    m_lpScroll->m_anCurrent[0] = m_lpScroll->m_anStart[0];
    m_lpScroll->m_anCurrent[1] = m_lpScroll->m_anStart[1];
    m_lpScroll->m_nValue = 0;
  }
}
