/*
 * Tests how GSystemSetting reads and writes system.sav, a file of two little-endian 32-bit ints:
 * the window size index, then the windowed flag. A missing file brings a Warning box and is
 * written with 0 and 1. A file that exists is taken as it stands. Each test runs in a TempWorkDir,
 * and the recorder captures message boxes and platform calls, so tests check what the player would
 * see. A directory made at system.sav.tmp stops a write, which is how the failure cases are
 * forced. Later tests start a TestGame to see the stored pair shape the window, run the README's
 * commands under sh and bash, and check a first start in an empty folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GSystemSetting.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// The Warning box holds CP932 bytes, so the tests compare this UTF-8 text after cp932ToUtf8.
constexpr const char* kMissingSystemFileText = "ゲーム設定ファイルが破損しています。初期化を試みます。";

// Low byte first. The cast to uint32 keeps the shift defined for negatives, so le32Bytes(-1) gives
// four 0xFF bytes and le32Bytes(1) gives 01 00 00 00.
std::string le32Bytes(std::int32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
  return bytes;
}

// A missing file still loads. There is exactly one box, and the eight bytes written are
// le32Bytes(0) + le32Bytes(1), which match the in-memory index 0 and windowed 1. No temp file is
// left behind.
TEST(SystemSaveFile, MissingFileIsAnnouncedAndWrittenWithTheDefaults) {
  TempWorkDir dir;
  GSystemSetting setting;
  EXPECT_TRUE(setting.load());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Warning");
  EXPECT_EQ(cp932ToUtf8(recorder::boxes()[0].text), kMissingSystemFileText);
  EXPECT_EQ(dir.read("system.sav"), std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8));
  EXPECT_EQ(setting.m_nWindowSizeIndex, 0);
  EXPECT_EQ(setting.m_nWindowed, 1);
  EXPECT_FALSE(dir.exists("system.sav.tmp"));
}

// With the temp path blocked, the default file cannot be written. load returns false after a
// second box captioned Error, but the defaults are still set in memory.
TEST(SystemSaveFile, MissingFileThatCannotBeWrittenIsReported) {
  TempWorkDir dir;
  dir.write("system.sav.tmp/blocker", "");
  GSystemSetting setting;
  EXPECT_FALSE(setting.load());
  const auto& boxes = recorder::boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[1].text, "Cannot write system data");
  EXPECT_EQ(setting.m_nWindowSizeIndex, 0);
  EXPECT_EQ(setting.m_nWindowed, 1);
}

// save fails without any box here. The old file's bytes (index 1, full screen) are left as they
// were.
TEST(SystemSaveFile, FailedWriteIsSilentAndKeepsTheOldFile) {
  TempWorkDir dir;
  dir.write("system.sav", le32Bytes(1) + le32Bytes(0));
  dir.write("system.sav.tmp/blocker", "");
  GSystemSetting setting;
  EXPECT_FALSE(setting.save());
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_EQ(dir.read("system.sav"), le32Bytes(1) + le32Bytes(0));
}

// The raw file bytes and the two values load must yield. The name becomes the suffix of the case's
// test name.
struct SystemFileCase {
  const char* name;
  std::string bytes;
  std::int32_t sizeIndex;
  std::int32_t windowed;
};

class SystemSaveFileContents : public ::testing::TestWithParam<SystemFileCase> {};

// Whatever the file holds is taken as it stands and the file is never
// written over; what it lacks reads as 0.
TEST_P(SystemSaveFileContents, AreReadAsTwoLittleEndianInts) {
  const SystemFileCase& c = GetParam();
  TempWorkDir dir;
  dir.write("system.sav", c.bytes);
  GSystemSetting setting;
  EXPECT_TRUE(setting.load());
  EXPECT_EQ(setting.m_nWindowSizeIndex, c.sizeIndex);
  EXPECT_EQ(setting.m_nWindowed, c.windowed);
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_EQ(dir.read("system.sav"), c.bytes);
}

// "OnlyTheSizeIndex" has just four bytes, so windowed reads 0. "ThreeBytes" is shorter than one
// int, so its 0x01 byte is not used and the index reads 0. Bytes past the eighth are ignored.
// "BytesInOrder" fixes the byte order: 04 03 02 01 reads as 0x01020304.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemSaveFileContents,
    ::testing::Values(SystemFileCase{"DoubleSizeFullScreen", le32Bytes(1) + le32Bytes(0), 1, 0},
                      SystemFileCase{"SizeIndexTwo", le32Bytes(2) + le32Bytes(1), 2, 1},
                      SystemFileCase{"SizeIndexMinusOne", le32Bytes(-1) + le32Bytes(1), -1, 1},
                      SystemFileCase{"BytesInOrder", std::string("\x04\x03\x02\x01\xFF\xFF\xFF\x7F", 8), 0x01020304,
                                     0x7FFFFFFF},
                      SystemFileCase{"OnlyTheSizeIndex", le32Bytes(1), 1, 0},
                      SystemFileCase{"ThreeBytes", std::string("\x01\x00\x00", 3), 0, 0},
                      SystemFileCase{"Empty", "", 0, 0},
                      SystemFileCase{"LongerFile", le32Bytes(1) + le32Bytes(1) + "trailing junk", 1, 1}),
    [](const ::testing::TestParamInfo<SystemFileCase>& info) { return info.param.name; });

// One stored pair, and the window scale and mode the started game must choose.
struct WindowCase {
  std::int32_t sizeIndex;
  std::int32_t windowed;
  double scale;
  bool inWindow;
};

// Only index 1 has a scale; any other stored index leaves the window alone.
TEST(SystemSaveFile, StoredWindowSettingsShapeTheWindow) {
  // Index 1 gives scale 2.0 through one setWindowScale call. Indexes 0, 2 and -1 give 1.0 with no
  // call. Windowed 1 opens a window, while 0 and 7 both give full screen.
  const WindowCase cases[] = {{0, 1, 1.0, true}, {1, 1, 2.0, true}, {2, 1, 1.0, true},
                              {-1, 0, 1.0, false}, {1, 7, 2.0, false}};
  for (const WindowCase& c : cases) {
    TestGame game;
    game.dir().write("system.sav", le32Bytes(c.sizeIndex) + le32Bytes(c.windowed));
    ASSERT_TRUE(game.hub().m_systemSetting.load());
    // Clearing here limits the call count to what game.start does.
    recorder::clearCalls();
    ASSERT_TRUE(game.start());
    EXPECT_EQ(recorder::countCalls("setWindowScale"), c.scale == 2.0 ? 1 : 0) << c.sizeIndex;
    EXPECT_DOUBLE_EQ(recorder::windowScale(), c.scale) << c.sizeIndex;
    EXPECT_EQ(recorder::windowed(), c.inWindow) << c.windowed;
    game.shutdown();
    // reset empties the recorder, so the next iteration's boxes and calls start from nothing.
    recorder::reset();
  }
}

// A command of the README that writes system.sav, with the paragraph
// before it, which says what it chooses.
struct ReadmeCommand {
  std::string paragraph;
  std::string command;
};

// The README's commands that write the player's system.sav: the indented
// lines that name it, read as a player would copy them.
std::vector<ReadmeCommand> readmeSystemFileCommands() {
  // The README is read from the source tree. If it cannot be opened, no lines are read, the list
  // is empty, and the test's size check fails.
  std::ifstream in(std::string(SORVEN_SOURCE_DIR) + "/README.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<ReadmeCommand> commands;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Only lines indented by four spaces (a Markdown code block) that name build/run/system.sav
    // count as commands.
    if (line.rfind("    ", 0) != 0 || line.find("build/run/system.sav") == std::string::npos) continue;
    // Step back over blank lines above the command, then over the unbroken run of non-empty lines
    // before them. That run, joined with single spaces, is the paragraph.
    std::size_t end = i;
    while (end > 0 && lines[end - 1].empty()) --end;
    std::size_t begin = end;
    while (begin > 0 && !lines[begin - 1].empty()) --begin;
    std::string paragraph;
    for (std::size_t k = begin; k < end; ++k) paragraph += (paragraph.empty() ? "" : " ") + lines[k];
    // Dropping the four-space indent leaves the text a player would paste.
    commands.push_back(ReadmeCommand{paragraph, line.substr(4)});
  }
  return commands;
}

// What the command writes when a player pastes it into the shell, in the
// game's folder (a scratch one here).
std::string bytesWrittenBy(const std::string& shell, const std::string& command, const TempWorkDir& dir) {
  // Each shell gets its own folder, so the sh and bash runs cannot see each other's output.
  const std::string gameFolder = dir.path() + "/game-" + shell;
  // Writing a placeholder creates build/run, so the command has a folder to write system.sav into.
  dir.write("game-" + shell + "/build/run/keep", "");
  dir.write("game-" + shell + "/paste.sh", command + "\n");
  // The script runs from the game folder, so the command's relative path lands under it. A nonzero
  // exit fails the expectation, but the file is still read.
  const std::string run = "cd '" + gameFolder + "' && " + shell + " paste.sh";
  EXPECT_EQ(std::system(run.c_str()), 0) << shell << ": " << command;
  return dir.read("game-" + shell + "/build/run/system.sav");
}

struct WindowChoice {
  const char* paragraphStart;
  double scale;
  bool inWindow;
};

// The README's three commands, pasted into sh and into bash, write files
// that start the game at the size and in the mode their paragraphs name,
// and the game leaves the file as the command wrote it.
TEST(SystemSaveFile, ReadmeCommandsChooseTheWindowTheyName) {
  // Each entry's text is matched as the start of a README paragraph.
  const WindowChoice choices[] = {
      {"Normal size, a 640 by 480 window", 1.0, true},
      {"Twice the size, a 1280 by 960 window", 2.0, true},
      {"Full screen", 1.0, false},
  };
  const std::vector<ReadmeCommand> commands = readmeSystemFileCommands();
  // The README must hold exactly as many such commands as there are choices, three.
  ASSERT_EQ(commands.size(), std::size(choices));
  for (const WindowChoice& choice : choices) {
    SCOPED_TRACE(choice.paragraphStart);
    int found = 0;
    for (const ReadmeCommand& command : commands) {
      // rfind at position 0 is a prefix test.
      if (command.paragraph.rfind(choice.paragraphStart, 0) != 0) continue;
      ++found;
      for (const std::string shell : {"sh", "bash"}) {
        SCOPED_TRACE(shell);
        std::string bytes;
        // The callback fills the scratch folder before the game reads system.sav, as the checks on
        // m_systemSetting just below show.
        TestGame game([&](const TempWorkDir& dir) {
          bytes = bytesWrittenBy(shell, command.command, dir);
          dir.write("system.sav", bytes);
        });
        // Exactly eight bytes means both ints come wholly from the command, not from zero-filling
        // a short file.
        ASSERT_EQ(bytes.size(), 8u);
        EXPECT_EQ(game.hub().m_systemSetting.m_nWindowSizeIndex, choice.scale == 2.0 ? 1 : 0);
        EXPECT_EQ(game.hub().m_systemSetting.m_nWindowed == 1, choice.inWindow);
        recorder::clearCalls();
        ASSERT_TRUE(game.start());
        EXPECT_EQ(recorder::countCalls("setWindowScale"), choice.scale == 2.0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(recorder::windowScale(), choice.scale);
        EXPECT_EQ(recorder::windowed(), choice.inWindow);
        game.shutdown();
        // The game must not rewrite a file it read successfully.
        EXPECT_EQ(game.dir().read("system.sav"), bytes);
        recorder::reset();
      }
    }
    // Each choice must match exactly one paragraph, so none is missing or doubled.
    EXPECT_EQ(found, 1);
  }
}

// From an empty folder, the game raises three boxes that matter here. system.sav and a 3140-byte
// user.sav are created at once, while RIP.rip appears, empty, only at shutdown. A high score added
// before shutdown is saved with its name.
TEST(SavedState, FirstStartInAnEmptyFolderCreatesTheFilesWithTheirDefaults) {
  TestGame game;
  std::vector<recorder::Box> saveBoxes;
  // Other boxes raised at start are left out, so only the save-related ones are counted.
  for (const recorder::Box& box : recorder::boxes()) {
    if (box.caption == "Warning" || box.text.find("RIP.rip") != std::string::npos) saveBoxes.push_back(box);
  }
  ASSERT_EQ(saveBoxes.size(), 3u);
  EXPECT_EQ(cp932ToUtf8(saveBoxes[0].text), kMissingSystemFileText);
  EXPECT_EQ(cp932ToUtf8(saveBoxes[1].text), "セーブファイルが存在しないか破損しています。初期化します。");
  EXPECT_EQ(saveBoxes[2].caption, "Error! : QZLLib QZLError");
  EXPECT_EQ(saveBoxes[2].text, "Cannot open file[RIP.rip]");
  EXPECT_EQ(game.dir().read("system.sav"), std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8));
  EXPECT_EQ(game.dir().read("user.sav").size(), 3140u);
  EXPECT_FALSE(game.dir().exists("RIP.rip"));
  EXPECT_TRUE(game.hub().m_vecDeathRecords.empty());

  ASSERT_TRUE(game.start());
  EXPECT_DOUBLE_EQ(recorder::windowScale(), 1.0);
  EXPECT_TRUE(recorder::windowed());
  game.hub().m_userData.insertHighScore(20000, "PLAYER");
  game.shutdown();
  EXPECT_TRUE(game.dir().exists("RIP.rip"));
  EXPECT_EQ(game.dir().read("RIP.rip"), "");
  // The name is stored at byte 8 of user.sav and ends with a NUL.
  EXPECT_EQ(game.dir().read("user.sav").substr(8, 7), std::string("PLAYER\0", 7));
  EXPECT_FALSE(game.dir().exists("user.sav.tmp"));
  EXPECT_FALSE(game.dir().exists("RIP.rip.tmp"));
}

}  // namespace
