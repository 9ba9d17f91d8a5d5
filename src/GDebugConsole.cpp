#include "GDebugConsole.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "GEventScene.h"
#include "GItem.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLEventPack.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLText.h"

namespace {

// The command words.
namespace GDebugCommand {
constexpr char kInfiniteLives[] = "inflife";
constexpr char kNoHit[] = "nohit";
constexpr char kHitBox[] = "hitbox";
constexpr char kClear[] = "clear";
constexpr char kHelp[] = "help";
constexpr char kEntry[] = "entry";
constexpr char kSuicide[] = "suicide";
constexpr char kChangeOfScene[] = "coc";
constexpr char kGet[] = "get";
constexpr char kEvent[] = "event";
}  // namespace GDebugCommand

constexpr int kConsoleBufferBytes = 10240;
constexpr int kLineEntered = 1;
constexpr float kGaugeFill = 99.0f;
constexpr float kGaugeMax = 99.0f;
constexpr char kHelpCaption[] = "help";
// The list names the infinite-lives command "infinite" although the word
// that switches it on is "inflife"; both are kept as players know them.
constexpr char kCommandList[] = "cmd: coc, get, infinite, hitbox, nohit, clear, entry, event, suicide";

struct GSuperModeWord {
  const char* word;
  std::int32_t itemType;
};

constexpr GSuperModeWord kSuperModeWords[] = {
    {"power", GItemType::POWER},         {"triple", GItemType::TRIPLE}, {"bit", GItemType::BIT},
    {"airstrike", GItemType::AIRSTRIKE}, {"speed", GItemType::SPEED},   {"rocket", GItemType::ROCKET},
    {"sentry", GItemType::SENTRY},
};

struct GHelpTopic {
  const char* topic;
  const char* text;
};

// Shown as they stand, the missing line break of "get" included.
constexpr GHelpTopic kHelpTopics[] = {
    {"coc",
     "coc (map index) [(scene type)] : jump map and/or scene\n"
     "scene: 0=Splash, 1=Title, 2=Event, 3=Game, 4=Clear, 5=Gallery, 6=Lab, 7=FreePlay"},
    {"get", "get (super mode) : get itemsuper mode: triple, power, bit, airstrike, speed, rocket, sentry"},
    {"infinite", "infinite : get infinite remain"},
    {"hitbox", "hitbox : show hit box"},
    {"nohit", "nohit : not hit to shot or enemy"},
    {"clear", "clear : clear level; THE GREAT ONE"},
    {"entry", "entry : get top score and start input name"},
    {"event", "event (event index) : start event forcely"},
};

// atoi's reading of a number: leading blanks, a sign, then the digits up
// to the first other character, and 0 when there are none. A number beyond
// the int range, undefined for atoi, is clamped to the range, which lies
// outside every map list, scene id and pack index. A word that is not
// wholly a number is still read so, and the log says how it was taken.
int readNumber(const std::string& word) {
  char* end = nullptr;
  const long long value = std::strtoll(word.c_str(), &end, 10);
  const int number = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  if (end == word.c_str() || *end != '\0' || number != value) {
    QZLLogPrint("Debug command: \"%s\" is read as the number %d", word.c_str(), number);
  }
  return number;
}

// coc (map index) [(scene id)]: a faded change to the map, under the given
// scene or, without one, under the scene that runs.
void changeOfScene(const std::vector<std::string>& words) {
  GStaticData& sd = hub();
  const int map = readNumber(words[1]);
  const int scene = words.size() > 2 ? readNumber(words[2]) : -1;
  const int mapCount = sd.m_mapManager.getMapCount();
  if (map < 0 || map >= mapCount) {
    QZLLogPrint("Debug command coc: map index out of range: %d {0,%d}", map, mapCount);
    return;
  }
  // A scene id that names no scene would only fail at the fade's end.
  if (scene < -1 || scene >= kSceneCount) {
    QZLLogPrint("Debug command coc: scene id out of range: %d {-1,%d}", scene, kSceneCount - 1);
    return;
  }
  sd.requestTransition(scene, map);
}

// get (super mode): the power-up as if it had been picked up, then both
// gauges filled, whether the word named a power-up or not.
void getSuperMode(const std::string& word) {
  GPlayer& player = hub().m_objectManager.m_player;
  const auto found = std::find_if(std::begin(kSuperModeWords), std::end(kSuperModeWords),
                                  [&](const GSuperModeWord& entry) { return word == entry.word; });
  if (found != std::end(kSuperModeWords)) {
    player.pickUpItem(found->itemType);
  } else {
    QZLLogPrint("Debug command get: no power-up is called \"%s\"", word.c_str());
  }
  player.m_fGauge1 = std::min(player.m_fGauge1 + kGaugeFill, kGaugeMax);
  player.m_fGauge2 = std::min(player.m_fGauge2 + kGaugeFill, kGaugeMax);
}

// event (pack index): the pack from its first item, at once.
void startEvent(const std::string& word) {
  GStaticData& sd = hub();
  // A missing pack is reported by the look-up and nothing starts.
  QZLEventPack* pack = sd.m_eventPackManager.getEventPack(readNumber(word));
  if (pack == nullptr) return;
  pack->restart();
  sd.m_eventRunner.m_lpPack = pack;
}

// help (topic): the topic's text, then a wait for a key, which comes even
// for a topic that has no text.
void showHelpTopic(const std::string& topic) {
  const auto found = std::find_if(std::begin(kHelpTopics), std::end(kHelpTopics),
                                  [&](const GHelpTopic& entry) { return topic == entry.topic; });
  if (found != std::end(kHelpTopics)) {
    showMessageBox(kHelpCaption, 0, "%s", found->text);
  } else {
    QZLLogPrint("Debug command help: no topic \"%s\"", topic.c_str());
  }
  waitForKey();
}

// entry: a score just above the best, straight into the name entry.
void enterHighScore() {
  GStaticData& sd = hub();
  const std::vector<GHighScoreEntry>& rows = sd.m_userData.m_vecHighScores;
  const std::int64_t best = rows.empty() ? 0 : rows[0].m_llScore;
  // A best score at the top of the range, as only an edited user.sav can
  // hold, stays there rather than wrapping round to the lowest score.
  sd.m_game.m_nScore = best == std::numeric_limits<std::int64_t>::max() ? best : best + 1;
  if (GEventScene* scene = sd.getEventScene()) scene->m_nMode = kEventHighScoreEntry;
  sd.requestTransition(kSceneEvent, -1);
}

void suicide() {
  GPlayer& player = hub().m_objectManager.m_player;
  player.setHP(0.0f);
  player.die(nullptr);
}

void runOneWordCommand(const std::string& word) {
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  if (word == GDebugCommand::kInfiniteLives) {
    game.m_bInfiniteLives = true;
    game.m_bShowDebug = true;
  } else if (word == GDebugCommand::kNoHit) {
    game.m_bNoHit = true;
    game.m_bShowDebug = true;
  } else if (word == GDebugCommand::kHitBox) {
    game.m_bShowHitBox = true;
    game.m_bShowDebug = true;
  } else if (word == GDebugCommand::kClear) {
    sd.m_userData.m_nCleared[kDifficultyTheGreatOne] = 1;
  } else if (word == GDebugCommand::kHelp) {
    showMessageBox(kHelpCaption, 0, "%s", kCommandList);
  } else if (word == GDebugCommand::kEntry) {
    enterHighScore();
  } else if (word == GDebugCommand::kSuicide) {
    suicide();
  } else {
    QZLLogPrint("Debug command not known: \"%s\"", word.c_str());
  }
}

void runCommandWithArguments(const std::vector<std::string>& words) {
  const std::string& word = words[0];
  if (word == GDebugCommand::kChangeOfScene) {
    changeOfScene(words);
  } else if (word == GDebugCommand::kGet) {
    getSuperMode(words[1]);
  } else if (word == GDebugCommand::kEvent) {
    startEvent(words[1]);
  } else if (word == GDebugCommand::kHelp) {
    showHelpTopic(words[1]);
  } else {
    QZLLogPrint("Debug command not known with arguments: \"%s\"", word.c_str());
  }
}

}  // namespace

void processDebugConsole() {
  if (!isKeyDown(kKeyI)) return;
  std::string line;
  // Modal: the game stands still while the entry is open.
  if (promptTextInput(0, 0, kConsoleBufferBytes, line, true) != kLineEntered) return;
  runCaughtDebugCommand([&line] { runDebugCommand(line); });
}

void runDebugCommand(const std::string& line) {
  std::vector<std::string> words = split(line, " ");
  if (words.empty()) return;
  // A lone word is compared as it was typed; only words of a longer line
  // lose their blanks.
  if (words.size() == 1) {
    runOneWordCommand(words[0]);
    return;
  }
  for (std::string& word : words) word = trim(word);
  runCommandWithArguments(words);
}

void runCaughtDebugCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    // A testing aid must not take the game down with it.
    showMessageBox("error", 0, "%s", "Failed to analyse");
  }
}
