// The committed data tree keeps the line ends its readers split on: every
// line of every text data file, the last one too, ends in CR LF. The reader
// ends lines only at CR LF, so a file saved with LF line ends would read as
// one long line and corrupt its table without a word. And the tree holds
// only what the game reads: it is copied whole into the player's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The first fault of the file's line ends, or an empty text.
std::string lineEndFault(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      return "bare LF at byte " + std::to_string(i);
    }
    if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) {
      return "bare CR at byte " + std::to_string(i);
    }
  }
  if (!bytes.empty() && bytes.back() != '\n') return "last line without CR LF";
  return {};
}

bool isTextDataFile(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".txt" || ext == ".dat" || ext == ".csv" || ext == ".emp";
}

TEST(DataFiles, FaultFinderCatchesEveryKindOfBadLineEnd) {
  EXPECT_EQ(lineEndFault(""), "");
  EXPECT_EQ(lineEndFault("a\r\n\r\nb\r\n"), "");
  EXPECT_EQ(lineEndFault("a\nb\r\n"), "bare LF at byte 1");
  EXPECT_EQ(lineEndFault("\n"), "bare LF at byte 0");
  EXPECT_EQ(lineEndFault("a\rb\r\n"), "bare CR at byte 1");
  EXPECT_EQ(lineEndFault("a\r\nb\r"), "bare CR at byte 4");
  EXPECT_EQ(lineEndFault("a\r\nb"), "last line without CR LF");
}

TEST(DataFiles, EveryTextDataFileEndsEachLineWithCrLf) {
  const fs::path root = fs::path(SORVEN_SOURCE_DIR) / "data";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int checked = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !isTextDataFile(entry.path())) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lineEndFault(bytes), "") << fs::relative(entry.path(), root).generic_string();
    ++checked;
  }
  // The three setting files at least are there.
  EXPECT_GE(checked, 3);
}

// The entries of a list file as the game's readers take them: the lines
// between CR LF that are neither empty nor comments.
std::vector<std::string> entriesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> entries;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line[0] != '#' && line[0] != '/' && line[0] != ';') entries.push_back(line);
    at = end + 2;
  }
  return entries;
}

// A path as the data files write it (data\\image\\x.txt, maybe followed by
// ";" and a colour key), as a path below the source tree.
std::string sourcePathOf(std::string gamePath) {
  gamePath = gamePath.substr(0, gamePath.find(';'));
  std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
  return gamePath;
}

// Everything below data/ is copied into the folder the player plays from, so
// each file there is one the game reads (or the modder's ReadMe): the files it
// opens by name, the image sets and their sequence files, and the files of
// every map of the map list. A test's fixture belongs in tests/fixtures.
TEST(DataFiles, EveryFileIsOneTheGameReads) {
  const fs::path source(SORVEN_SOURCE_DIR);
  const fs::path root = source / "data";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  std::set<std::string> read = {
      "data/ReadMe.txt",
      "data/General.txt",
      "data/PlayerSetting.txt",
      "data/MapFileList.txt",
      "data/event/EventPack.txt",
      "data/event/StaffRoll.txt",
      "data/image/ImageSetFileList.dat",
      "data/image/Enemy/AttackInfo.txt",
      "data/image/Enemy/EnemyLabel.txt",
      "data/image/Enemy/EnemySetting.dat",
      "data/image/Enemy/ImageList.txt",
      "data/image/shot/ShotSettings.txt",
      "data/maps/Block000.txt",
      "data/maps/BlockPlayer.txt",
      "data/maps/MapCommandList.dat",
      "data/maps/MapItemList.txt",
      "data/maps/MapSetting.txt",
      "data/maps/NULL_EventBox.txt",
      "data/music/Music.txt",
      "data/se/SE.txt",
  };
  for (const std::string& set : entriesOf(root / "image/ImageSetFileList.dat")) {
    const std::string sprite = sourcePathOf(set);
    read.insert(sprite);
    for (const std::string& sequence : entriesOf(source / sprite)) read.insert(sourcePathOf(sequence));
  }
  const std::vector<std::string> maps = entriesOf(root / "MapFileList.txt");
  EXPECT_GT(maps.size(), 100u);
  for (const std::string& base : maps) {
    for (const char* part : {".emp", ".csv", "-object.csv", ".txt"}) read.insert(sourcePathOf(base) + part);
  }
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), source).generic_string();
    EXPECT_EQ(read.count(relative), 1u) << relative << " is read by no part of the game";
    ++files;
  }
  EXPECT_GT(files, 500);
}

}  // namespace
