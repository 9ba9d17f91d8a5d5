#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GSystemSetting.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

constexpr const char* kMissingSystemFileText = "ゲーム設定ファイルが破損しています。初期化を試みます。";

std::string le32Bytes(std::int32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
  return bytes;
}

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

TEST(SystemSaveFile, FailedWriteIsSilentAndKeepsTheOldFile) {
  TempWorkDir dir;
  dir.write("system.sav", le32Bytes(1) + le32Bytes(0));
  dir.write("system.sav.tmp/blocker", "");
  GSystemSetting setting;
  EXPECT_FALSE(setting.save());
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_EQ(dir.read("system.sav"), le32Bytes(1) + le32Bytes(0));
}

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

struct WindowCase {
  std::int32_t sizeIndex;
  std::int32_t windowed;
  double scale;
  bool inWindow;
};

// Only index 1 has a scale; any other stored index leaves the window alone.
TEST(SystemSaveFile, StoredWindowSettingsShapeTheWindow) {
  const WindowCase cases[] = {{0, 1, 1.0, true}, {1, 1, 2.0, true}, {2, 1, 1.0, true},
                              {-1, 0, 1.0, false}, {1, 7, 2.0, false}};
  for (const WindowCase& c : cases) {
    TestGame game;
    game.dir().write("system.sav", le32Bytes(c.sizeIndex) + le32Bytes(c.windowed));
    ASSERT_TRUE(game.hub().m_systemSetting.load());
    recorder::clearCalls();
    ASSERT_TRUE(game.start());
    EXPECT_EQ(recorder::countCalls("setWindowScale"), c.scale == 2.0 ? 1 : 0) << c.sizeIndex;
    EXPECT_DOUBLE_EQ(recorder::windowScale(), c.scale) << c.sizeIndex;
    EXPECT_EQ(recorder::windowed(), c.inWindow) << c.windowed;
    game.shutdown();
    recorder::reset();
  }
}

TEST(SavedState, FirstStartInAnEmptyFolderCreatesTheFilesWithTheirDefaults) {
  TestGame game;
  std::vector<recorder::Box> saveBoxes;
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
  EXPECT_EQ(game.dir().read("user.sav").substr(8, 7), std::string("PLAYER\0", 7));
  EXPECT_FALSE(game.dir().exists("user.sav.tmp"));
  EXPECT_FALSE(game.dir().exists("RIP.rip.tmp"));
}

}  // namespace
