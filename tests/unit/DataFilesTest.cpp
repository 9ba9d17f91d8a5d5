// The committed data tree keeps the line ends its readers split on: every
// line of every text data file, the last one too, ends in CR LF. The reader
// ends lines only at CR LF, so a file saved with LF line ends would read as
// one long line and corrupt its table without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    // Deliberately broken files for the readers' own tests.
    if (entry.path().generic_string().find("/broken/") != std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lineEndFault(bytes), "") << fs::relative(entry.path(), root).generic_string();
    ++checked;
  }
  // The three setting files at least are there.
  EXPECT_GE(checked, 3);
}

}  // namespace
