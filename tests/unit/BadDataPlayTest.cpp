// What a modder's broken data does to a running game: it is reported in the
// log with the file and the reason, the game takes a sound value in its
// place, and play goes on without filling the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// The fixture map of tests/fixtures/maps-world that is all on screen.
constexpr int kSmall = 2;
// Path of the small map's terrain layer inside the working folder; the editor cases overwrite it
// in place.
constexpr char kSmallTerrain[] = "maps-world/small.csv";

// The search resumes past the inserted text, so a replacement that contains the searched text is
// not matched again. For example, "8" to "777" turns "88" into "777777".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Splits the log on CR LF, so the last line is still checked when it has no terminator. start
// jumps two bytes past each CR LF; at the end, end becomes the log's size and the loop stops.
std::vector<std::string> logLinesContaining(TestGame& game, const std::string& part) {
  std::vector<std::string> found;
  const std::string log = game.dir().read("qzllib-log.txt");
  for (std::size_t start = 0; start < log.size();) {
    std::size_t end = log.find("\r\n", start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    if (line.find(part) != std::string::npos) found.push_back(line);
    start = end + 2;
  }
  return found;
}

// The sample's General.txt with some lines replaced.
std::string sampleGeneralWith(const TempWorkDir& dir, const std::vector<std::pair<std::string, std::string>>& keys) {
  // Replaces each key's whole line, from "KEY=" up to its CR LF, with the new value. Each key must
  // appear in the sample as "KEY=" followed by a CR LF.
  std::string general = dir.read("data/General.txt");
  for (const auto& [key, value] : keys) {
    const std::size_t at = general.find(key + "=");
    const std::size_t end = general.find("\r\n", at);
    general.replace(at, end - at, key + "=" + value);
  }
  return general;
}

// NaN and infinite floats and an oversized tile size are each replaced by the values checked
// below. Each bad key puts two lines in the log naming the file and the key, and 120 frames of
// play must leave the player at a finite position.
TEST(BadDataPlay, AbsurdNumbersInGeneralAreReplacedAndTheGamePlaysOn) {
  TestGame game([](const TempWorkDir& dir) {
    dir.write("data/General.txt", sampleGeneralWith(dir, {{"GAME_RANGE", "nan,nan,nan,nan"},
                                                          {"TILE_SIZE", "60000000"},
                                                          {"RESIST", "nan"},
                                                          {"GRAVITY", "inf"}}));
  });
  const QZLSetting& setting = game.hub().m_setting;
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  EXPECT_EQ(setting.m_rcGameRange.h, 480.0f);
  EXPECT_EQ(setting.m_nTileSize, 32);
  EXPECT_EQ(setting.m_fResist, 2.0f);
  EXPECT_EQ(setting.m_fGravity, 0.45f);
  for (const char* key : {"GAME_RANGE", "TILE_SIZE", "RESIST", "GRAVITY"}) {
    EXPECT_EQ(logLinesContaining(game, std::string("data\\General.txt: ") + key).size(), 2u) << key;
  }
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  sd.m_sceneManager.changeScene(kSceneGame);
  sd.setupMap(1, true);
  EXPECT_TRUE(game.frames(120));
  const GPlayer& player = sd.m_objectManager.m_player;
  EXPECT_TRUE(std::isfinite(player.m_fX) && std::isfinite(player.m_fY));
}

struct EditorMapCase {
  const char* name;
  std::function<std::string(const std::string&)> resave;  // the fixture's bytes as another editor saves them
  const char* complaint;
};

class BadDataPlayEditorMap : public ::testing::TestWithParam<EditorMapCase> {};

TEST_P(BadDataPlayEditorMap, GivesOneLogLineNamingTheLayer) {
  // useFixtureMaps runs after start, then the terrain is rewritten with the case's bytes before
  // the map is set up, so setupMap reads the altered file.
  TestGame game;
  ASSERT_TRUE(game.start());
  game.useFixtureMaps();
  game.dir().write(kSmallTerrain, GetParam().resave(game.dir().read(kSmallTerrain)));
  game.hub().m_sceneManager.changeScene(kSceneGame);
  game.hub().setupMap(kSmall, true);
  EXPECT_TRUE(game.frames(5));
  const std::vector<std::string> lines = logLinesContaining(game, GetParam().complaint);
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 is a starts-with test: the one complaint must begin with the layer's
  // path in backslash form.
  EXPECT_EQ(lines[0].rfind("maps-world\\small.csv: ", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Editors, BadDataPlayEditorMap,
    ::testing::Values(
        EditorMapCase{"LfOnly", [](const std::string& bytes) { return replaceAll(bytes, "\r\n", "\n"); },
                      "must end with CR LF"},
        EditorMapCase{"ByteOrderMark", [](const std::string& bytes) { return "\xEF\xBB\xBF" + bytes; },
                      "byte-order mark"}),
    [](const auto& info) { return info.param.name; });

TEST(BadDataPlay, MapListWithAByteOrderMarkIsLoggedOnceAtStartUp) {
  // The setup function changes the map list before the game starts, so the complaint comes from
  // the start-up load, and the test expects exactly one.
  TestGame game([](const TempWorkDir& dir) {
    dir.write("data/MapFileList.txt", "\xEF\xBB\xBF" + dir.read("data/MapFileList.txt"));
  });
  const std::vector<std::string> lines = logLinesContaining(game, "byte-order mark");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("data\\MapFileList.txt: ", 0), 0u) << lines[0];
}

TEST(BadDataPlay, MapOfUnknownIdsReportsAFewTimesAndCountsTheRestAtTheNextSetUp) {
  TestGame game;
  ASSERT_TRUE(game.start());
  game.useFixtureMaps();
  // Every "8" in the layer becomes "777". cells counts the "777" runs without overlap, stepping
  // three bytes past each one found.
  const std::string terrain = replaceAll(game.dir().read(kSmallTerrain), "8", "777");
  game.dir().write(kSmallTerrain, terrain);
  // The whole map is on the screen: every one of its unknown cells comes each frame.
  long long cells = 0;
  for (std::size_t at = terrain.find("777"); at != std::string::npos; at = terrain.find("777", at + 3)) ++cells;
  GStaticData& sd = game.hub();
  sd.m_sceneManager.changeScene(kSceneGame);
  sd.setupMap(kSmall, true);
  // Set-up reports are cleared so only the reports raised during frames are counted.
  recorder::clearBoxes();
  ASSERT_TRUE(game.frames(30));
  const std::size_t early = game.dir().read("qzllib-log.txt").size();
  ASSERT_TRUE(game.frames(600));
  // The log does not grow with the frames.
  EXPECT_EQ(game.dir().read("qzllib-log.txt").size(), early);
  EXPECT_EQ(recorder::boxes().size(), 3u);
  EXPECT_EQ(logLinesContaining(game, "unknown block id[777]").size(), 6u);
  sd.setupMap(kSmall, true);
  const std::vector<std::string> counted = logLinesContaining(game, "unknown block id[777] (came ");
  ASSERT_EQ(counted.size(), 1u);
  // The next set-up writes one summary with the full count over 30 + 600 frames; for example, 4
  // cells would read "came 2520 times".
  EXPECT_NE(counted[0].find("came " + std::to_string(cells * 630) + " times"), std::string::npos) << counted[0];
}

}  // namespace
