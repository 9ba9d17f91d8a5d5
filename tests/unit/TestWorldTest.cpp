// The tests' scratch folders: the sample data is seen through links, and no
// test can write through them into the working folder a player plays from.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempWorkDir;

std::string readSample(const std::string& relative) {
  std::ifstream in(fs::path(SORVEN_RUN_DIR) / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TestWorld, OwnDataFileReplacesTheLinkAndLeavesTheSampleFileAlone) {
  const std::string sample = readSample("data/General.txt");
  ASSERT_FALSE(sample.empty());
  TempWorkDir dir(true);
  dir.writeLines("data/General.txt", {"TILE_SIZE=16"});
  EXPECT_EQ(dir.read("data/General.txt"), "TILE_SIZE=16\r\n");
  EXPECT_EQ(readSample("data/General.txt"), sample);
  // The rest of the sample stays in view.
  EXPECT_TRUE(dir.exists("data/maps/Block000.txt"));
}

TEST(TestWorld, WriteThroughALinkedFolderIsRefused) {
  TempWorkDir dir(true);
  EXPECT_NONFATAL_FAILURE(dir.write("data/maps/not-a-sample.csv", "1\r\n"), "outside the scratch folder");
  EXPECT_FALSE(fs::exists(fs::path(SORVEN_RUN_DIR) / "data" / "maps" / "not-a-sample.csv"));
}

TEST(TestWorld, ProcessWorksInAScratchFolderOutsideTheBuildTree) {
  const std::string here = fs::current_path().string();
  EXPECT_EQ(here.find(fs::path(SORVEN_RUN_DIR).parent_path().string()), std::string::npos) << here;
  EXPECT_NE(here.find("sorven-tests-"), std::string::npos) << here;
}

}  // namespace
