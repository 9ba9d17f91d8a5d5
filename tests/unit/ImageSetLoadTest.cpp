// Loading the image sets: the list, the sprite files and the sequence
// files, written into a scratch folder with small real pictures beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLDXImageSetContainer.h"
#include "qzllib/QZLException.h"
#include "qzllib/QZLLog.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempWorkDir;

// The caption of the library's error boxes; the colour-key boxes use the caption "error" instead.
constexpr char kErrorCaption[] = "Error! : QZLLib QZLError";
// The list of sprite files; each line that is not a comment becomes one image set, numbered in
// line order.
constexpr char kListFile[] = "data/image/ImageSetFileList.dat";

class ImageSetLoading : public ::testing::Test {
 protected:
  // Copies the fixture picture to each relative path.
  void pictures(const std::vector<std::string>& relatives) const {
    for (const std::string& relative : relatives) {
      const fs::path to = fs::path(m_dir.path()) / relative;
      fs::create_directories(to.parent_path());
      fs::copy_file(fs::path(SORVEN_FIXTURES_DIR) / "imagesets" / "square16.png", to,
                    fs::copy_options::overwrite_existing);
    }
  }

  // One set "a" with one key: a walk of the given frame list over three
  // real pictures walk1..3.png.
  void oneSetOfThreeFrames(const std::string& frameList = "2,3,4") const {
    m_dir.writeLines(kListFile, {"data\\image\\a\\Sprite.txt"});
    m_dir.writeLines("data/image/a/Sprite.txt", {"# set a", "data\\image\\a\\walk.txt"});
    m_dir.writeLines("data/image/a/walk.txt", {"BASE=data\\image\\a\\walk", "EXT=png", "FRAME_LIST=" + frameList,
                                               "LOOP_NUM_MAX=1", "SRC_RECT=0,0,16,16"});
    pictures({"data/image/a/walk1.png", "data/image/a/walk2.png", "data/image/a/walk3.png"});
  }

  // A single sequence file loaded on its own.
  std::unique_ptr<QZLSpriteEntry> loadSequenceLines(const std::vector<std::string>& lines) {
    m_dir.writeLines("data/image/q.txt", lines);
    return loadSequence("data\\image\\q.txt", m_container);
  }

  // A box matches only when both its caption and its text are equal to the ones given, not merely
  // contained in them.
  static bool hasBox(const std::string& caption, const std::string& text) {
    const auto& boxes = recorder::boxes();
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const recorder::Box& b) { return b.caption == caption && b.text == text; });
  }

  TempWorkDir m_dir;
  QZLDXImageSetContainer m_container;
};

TEST_F(ImageSetLoading, MissingFrameKeepsItsPlaceAsMinusOneAndIsReported) {
  oneSetOfThreeFrames();
  // Removing the middle picture before the load makes that one picture load fail.
  fs::remove(fs::path(m_dir.path()) / "data/image/a/walk2.png");
  m_container.load();

  // The failed picture still takes its place as -1, so the frames keep indexes 0, 1 and 2 and the
  // handle list stays aligned with them.
  ASSERT_EQ(m_container.m_vecImageHandles.size(), 3u);
  EXPECT_GE(m_container.m_vecImageHandles[0], 0);
  EXPECT_EQ(m_container.m_vecImageHandles[1], -1);
  EXPECT_GE(m_container.m_vecImageHandles[2], 0);
  EXPECT_EQ(recorder::imagePath(m_container.m_vecImageHandles[2]), "data\\image\\a\\walk3.png");

  const QZLSequence* walk = m_container.getSprite(0)->getSequence(0, -1);
  ASSERT_NE(walk, nullptr);
  ASSERT_EQ(walk->getFrames().size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(walk->getFrames()[static_cast<std::size_t>(k)].m_nImageIndex, k);

  EXPECT_TRUE(hasBox(kErrorCaption, "Load image failed data\\image\\a\\walk2.png"));
  // Exactly one box is shown: the one for the failed picture.
  EXPECT_EQ(recorder::boxes().size(), 1u);
}

struct ListLineCase {
  const char* name;
  std::string line;
  // The colour key expected in the setColorKey call, as three values.
  int key[3];
  std::string box;  // the "error" box's text, or empty for none
};

class ImageSetListLines : public ImageSetLoading, public ::testing::WithParamInterface<ListLineCase> {};

TEST_P(ImageSetListLines, SetColourKeyBeforeTheSetsPicturesLoad) {
  oneSetOfThreeFrames();
  // The case's line replaces the one-line list written by oneSetOfThreeFrames; every case still
  // names the same sprite file.
  m_dir.writeLines(kListFile, {GetParam().line});
  m_container.load();

  ASSERT_EQ(m_container.getSpriteCount(), 1);
  const QZLSequence* walk = m_container.getSprite(0)->getSequence(0, -1);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->getFrames().size(), 3u);

  // The key is set once, before the first picture of the set is loaded.
  const auto& calls = recorder::calls();
  // The single setColorKey call must come before the first picture load.
  const auto key = std::find_if(calls.begin(), calls.end(), [](const recorder::Call& c) { return c.name == "setColorKey"; });
  const auto image = std::find_if(calls.begin(), calls.end(), [](const recorder::Call& c) { return c.name == "loadImageFile"; });
  ASSERT_NE(key, calls.end());
  EXPECT_LT(key, image);
  EXPECT_EQ(key->args, (std::vector<double>{double(GetParam().key[0]), double(GetParam().key[1]), double(GetParam().key[2])}));
  EXPECT_EQ(recorder::countCalls("setColorKey"), 1);

  // A case with an empty box text expects no box at all; any other case expects exactly that one
  // box.
  if (GetParam().box.empty()) {
    EXPECT_TRUE(recorder::boxes().empty());
  } else {
    ASSERT_EQ(recorder::boxes().size(), 1u);
    EXPECT_TRUE(hasBox("error", GetParam().box));
  }
}

// Without three values after the semicolon the key falls back to 255,0,255; two values give a box
// that quotes the whole line as written, star and percent signs included, while a trailing
// semicolon with nothing after it is silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSetListLines,
    ::testing::Values(
        ListLineCase{"PathAloneUsesMagenta", "data\\image\\a\\Sprite.txt", {255, 0, 255}, ""},
        ListLineCase{"StarPrefixIsDropped", "*data\\image\\a\\Sprite.txt", {255, 0, 255}, ""},
        ListLineCase{"ThreeValuesAreTheKey", "data\\image\\a\\Sprite.txt;0,128,255", {0, 128, 255}, ""},
        ListLineCase{"StarPrefixWithKey", "*data\\image\\a\\Sprite.txt;1,2,3", {1, 2, 3}, ""},
        ListLineCase{"TrailingSemicolonStillLoads", "data\\image\\a\\Sprite.txt;", {255, 0, 255}, ""},
        ListLineCase{"TwoValuesShowTheBoxAndUseMagenta", "data\\image\\a\\Sprite.txt;10,20", {255, 0, 255},
                     "invalid sprite key color setting[data\\image\\a\\Sprite.txt;10,20] too few values"},
        ListLineCase{"BoxQuotesTheLineWithItsStar", "*data\\image\\a\\Sprite.txt;10,20", {255, 0, 255},
                     "invalid sprite key color setting[*data\\image\\a\\Sprite.txt;10,20] too few values"},
        ListLineCase{"PercentInTheLineIsNoFormat", "data\\image\\a\\Sprite.txt;%s%n", {255, 0, 255},
                     "invalid sprite key color setting[data\\image\\a\\Sprite.txt;%s%n] too few values"}),
    [](const ::testing::TestParamInfo<ListLineCase>& info) { return info.param.name; });

TEST_F(ImageSetLoading, FrameListGivesOneFramePerValueWithNumberedPictures) {
  const auto entry = loadSequenceLines({"BASE=data\\image\\x\\walk", "EXT=png", "FRAME_LIST=4,4,8", "SRC_RECT=1,2,30,40"});
  // A sequence file fills only the left slot of its entry; the right and none slots stay null.
  const QZLSequence* walk = entry->getSequence(QZLSpriteEntry::kSlotLeft);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(entry->getSequence(QZLSpriteEntry::kSlotRight), nullptr);
  EXPECT_EQ(entry->getSequence(QZLSpriteEntry::kSlotNone), nullptr);

  ASSERT_EQ(walk->getFrames().size(), 3u);
  const std::vector<int> times = {4, 4, 8};
  for (std::size_t k = 0; k < 3; ++k) {
    const QZLImageFrame& frame = walk->getFrames()[k];
    EXPECT_EQ(frame.m_nTime, times[k]);
    // Frame k's path is BASE, then k+1, then a dot and EXT; for the third frame that is
    // data\\image\\x\\walk3.png.
    EXPECT_EQ(frame.m_strPath, "data\\image\\x\\walk" + std::to_string(k + 1) + ".png");
    // Image indexes follow load order in the container and start at 0 here, since nothing else was
    // loaded.
    EXPECT_EQ(frame.m_nImageIndex, static_cast<int>(k));
    EXPECT_FLOAT_EQ(frame.m_rcSource.x, 1.0f);
    EXPECT_FLOAT_EQ(frame.m_rcSource.y, 2.0f);
    EXPECT_FLOAT_EQ(frame.m_rcSource.w, 30.0f);
    EXPECT_FLOAT_EQ(frame.m_rcSource.h, 40.0f);
  }
  // Without LOOP_NUM_MAX the loop count is 999, so the total length is (4+4+8) * 999 = 15984.
  EXPECT_EQ(walk->m_nLoopMax, 999);
  EXPECT_EQ(walk->m_nTotalLength, 15984);
  // The pictures were asked for in frame order.
  const auto loads = recorder::callsNamed("loadImageFile");
  ASSERT_EQ(loads.size(), 3u);
  // Pictures load in frame order, so the third load is walk3.png.
  EXPECT_EQ(loads[2].text, "data\\image\\x\\walk3.png");
}

struct LengthCase {
  const char* name;
  std::vector<std::string> lines;
  int frames;
  int loopMax;
  int totalLength;
};

class ImageSetSequenceLengths : public ImageSetLoading, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ImageSetSequenceLengths, TotalLengthIsFrameTimesTimesLoopsSaturated) {
  // Each case's lines are added after a fixed BASE, EXT and SRC_RECT.
  std::vector<std::string> lines = {"BASE=b", "EXT=png", "SRC_RECT=0,0,8,8"};
  lines.insert(lines.end(), GetParam().lines.begin(), GetParam().lines.end());
  const auto entry = loadSequenceLines(lines);
  const QZLSequence* sequence = entry->getSequence(QZLSpriteEntry::kSlotLeft);
  EXPECT_EQ(static_cast<int>(sequence->getFrames().size()), GetParam().frames);
  EXPECT_EQ(sequence->m_nLoopMax, GetParam().loopMax);
  EXPECT_EQ(sequence->m_nTotalLength, GetParam().totalLength);
}

// Endless (-1) gives 2147483647, the largest int; loop count 0 gives 0; (2000000000+2000000000) *
// 3 overflows int and is held at 2147483647; a missing or comma-only FRAME_LIST gives one frame of
// 123456 ticks, so 123456 * 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSetSequenceLengths,
    ::testing::Values(LengthCase{"DefaultLoopMaxIs999", {"FRAME_LIST=4,4,8"}, 3, 999, 15984},
                      LengthCase{"EndlessIsTheLargestLength", {"FRAME_LIST=4,4,8", "LOOP_NUM_MAX=-1"}, 3, -1, 2147483647},
                      LengthCase{"LoopMaxZeroGivesZero", {"FRAME_LIST=10", "LOOP_NUM_MAX=0"}, 1, 0, 0},
                      LengthCase{"OverflowSaturates", {"FRAME_LIST=2000000000,2000000000", "LOOP_NUM_MAX=3"}, 2, 3,
                                 2147483647},
                      LengthCase{"MissingFrameListIsOneLongFrame", {"LOOP_NUM_MAX=1"}, 1, 1, 123456},
                      LengthCase{"CommasOnlyIsOneLongFrame", {"FRAME_LIST=,,,", "LOOP_NUM_MAX=1"}, 1, 1, 123456}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST_F(ImageSetLoading, FrameListOfCommasOnlyIsReported) {
  const auto entry = loadSequenceLines({"BASE=b", "EXT=png", "FRAME_LIST=,,", "SRC_RECT=0,0,8,8"});
  // The empty values between the commas give no frames, so only the one 123456-tick frame is left,
  // and a box names the key and the file.
  EXPECT_EQ(entry->getSequence(QZLSpriteEntry::kSlotLeft)->getFrames().front().m_nTime, 123456);
  const auto& boxes = recorder::boxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const recorder::Box& b) {
    return b.text.find("FRAME_LIST[data\\image\\q.txt]") != std::string::npos;
  }));
}

TEST_F(ImageSetLoading, MissingSourceRectIsReportedAndZero) {
  // SRC_RECT lacks its fourth value, so every frame's rectangle stays all zero and an
  // out-of-bounds report names SRC_RECT.
  const auto entry = loadSequenceLines({"BASE=b", "EXT=png", "FRAME_LIST=1,1", "SRC_RECT=1,2,3"});
  for (const QZLImageFrame& frame : entry->getSequence(QZLSpriteEntry::kSlotLeft)->getFrames()) {
    EXPECT_EQ(frame.m_rcSource.x + frame.m_rcSource.y + frame.m_rcSource.w + frame.m_rcSource.h, 0.0f);
  }
  const auto& boxes = recorder::boxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const recorder::Box& b) {
    return b.text.find("index out of bounds") != std::string::npos && b.text.find("SRC_RECT") != std::string::npos;
  }));
}

TEST_F(ImageSetLoading, MissingSequenceFileIsReportedAndReadsAsWithoutKeys) {
  m_dir.writeLines(kListFile, {"data\\image\\a\\Sprite.txt"});
  m_dir.writeLines("data/image/a/Sprite.txt", {"data\\image\\a\\gone.txt"});
  // The sprite file's only key names a sequence file that does not exist.
  m_container.load();

  EXPECT_TRUE(hasBox(kErrorCaption, "Cannot open file[data\\image\\a\\gone.txt]"));
  const QZLSequence* sequence = m_container.getSprite(0)->getSequence(0, -1);
  ASSERT_NE(sequence, nullptr);
  // The missing file still gives one frame of 123456 ticks and the default loop count of 999, as
  // if every key were absent; the frame's path, pinned below, has no picture, so the only handle
  // is -1.
  ASSERT_EQ(sequence->getFrames().size(), 1u);
  EXPECT_EQ(sequence->getFrames()[0].m_nTime, 123456);
  EXPECT_EQ(sequence->getFrames()[0].m_strPath, "123456ERROR!!1.123456ERROR!!");
  EXPECT_EQ(sequence->m_nLoopMax, 999);
  EXPECT_EQ(m_container.m_vecImageHandles, std::vector<DXImageHandle>{-1});
}

TEST_F(ImageSetLoading, MissingListOrSpriteFileIsReportedAndLeavesNoEntries) {
  // Nothing is written yet, so the list itself is missing and the load gives no sets.
  m_container.load();
  EXPECT_TRUE(hasBox(kErrorCaption, "Cannot open file[data\\image\\ImageSetFileList.dat]"));
  EXPECT_EQ(m_container.getSpriteCount(), 0);

  oneSetOfThreeFrames();
  m_dir.writeLines(kListFile, {"data\\image\\none\\Sprite.txt", "data\\image\\a\\Sprite.txt"});
  m_container.load();
  // The missing set still takes its number, so the next set is number 1.
  ASSERT_EQ(m_container.getSpriteCount(), 2);
  // The missing sprite file leaves set 0 with no entries.
  EXPECT_TRUE(m_container.getSprite(0)->empty());
  EXPECT_NE(m_container.getSprite(1)->getSequence(0, -1), nullptr);
}

TEST_F(ImageSetLoading, SpriteFileLinesAreKeysInOrderWithoutComments) {
  m_dir.writeLines(kListFile, {"# comment", "data\\image\\a\\Sprite.txt"});
  m_dir.writeLines("data/image/a/Sprite.txt",
                   {"data\\image\\a\\k0.txt", "; not a key", "", "data\\image\\a\\k1.txt", "data\\image\\a\\k0.txt"});
  m_dir.writeLines("data/image/a/k0.txt", {"BASE=p", "EXT=png", "FRAME_LIST=1", "SRC_RECT=0,0,1,1"});
  m_dir.writeLines("data/image/a/k1.txt", {"BASE=p", "EXT=png", "FRAME_LIST=1,1", "SRC_RECT=0,0,1,1"});
  m_container.load();

  ASSERT_EQ(m_container.getSpriteCount(), 1);
  const QZLSprite& sprite = *m_container.getSprite(0);
  ASSERT_EQ(sprite.getEntries().size(), 3u);
  EXPECT_EQ(sprite.getSequence(0, -1)->getFrames().size(), 1u);
  EXPECT_EQ(sprite.getSequence(1, -1)->getFrames().size(), 2u);
  // Each sequence file loads its own pictures, also a file named twice.
  EXPECT_EQ(sprite.getSequence(2, -1)->getFrames()[0].m_nImageIndex, 3);
  EXPECT_EQ(m_container.m_vecImageHandles.size(), 4u);
}

TEST_F(ImageSetLoading, TwoLinesNamingOneSpriteFileGiveIndependentSets) {
  oneSetOfThreeFrames();
  // The second line names the same file with a star and the key 0,0,0.
  m_dir.writeLines(kListFile, {"data\\image\\a\\Sprite.txt", "*data\\image\\a\\Sprite.txt;0,0,0"});
  m_container.load();

  ASSERT_EQ(m_container.getSpriteCount(), 2);
  QZLSequence* first = m_container.getSprite(0)->getSequence(0, -1);
  QZLSequence* second = m_container.getSprite(1)->getSequence(0, -1);
  ASSERT_NE(first, second);
  // Each set loads its own three pictures, so handles 0 to 2 and 3 to 5 are distinct even though
  // the files are the same.
  EXPECT_EQ(m_container.m_vecImageHandles.size(), 6u);
  EXPECT_EQ(second->getFrames()[0].m_nImageIndex, 3);
  EXPECT_NE(m_container.getImageHandle(0), m_container.getImageHandle(3));
  EXPECT_EQ(recorder::imagePath(m_container.getImageHandle(3)), "data\\image\\a\\walk1.png");

  // Two 1-tick updates pass the 2-tick first frame of set 0 only; set 1's sequence is a separate
  // object and stays on frame 0.
  first->update(1);
  first->update(1);
  EXPECT_EQ(first->m_nIndex, 1);
  EXPECT_EQ(second->m_nIndex, 0);
}

TEST_F(ImageSetLoading, SequenceFileNamedByTwoSpriteFilesGivesBothItsFrames) {
  // Set 1's list line carries the key 0,0,0, while set 0 uses the default key.
  m_dir.writeLines(kListFile, {"data\\image\\a\\Sprite.txt", "data\\image\\b\\Sprite.txt;0,0,0"});
  m_dir.writeLines("data/image/a/Sprite.txt", {"data\\image\\s\\walk.txt"});
  m_dir.writeLines("data/image/b/Sprite.txt", {"data\\image\\s\\stand.txt", "data\\image\\s\\walk.txt"});
  m_dir.writeLines("data/image/s/walk.txt", {"BASE=data\\image\\s\\walk", "EXT=png", "FRAME_LIST=2,3,4",
                                             "LOOP_NUM_MAX=2", "SRC_RECT=1,2,3,4"});
  // stand.txt uses the walk base with one 5-tick frame, so it loads walk1.png again.
  m_dir.writeLines("data/image/s/stand.txt", {"BASE=data\\image\\s\\walk", "EXT=png", "FRAME_LIST=5",
                                              "LOOP_NUM_MAX=1", "SRC_RECT=0,0,16,16"});
  pictures({"data/image/s/walk1.png", "data/image/s/walk2.png", "data/image/s/walk3.png"});
  m_container.load();

  ASSERT_EQ(m_container.getSpriteCount(), 2);
  const QZLSequence* first = m_container.findSequence(0, 0);
  const QZLSequence* second = m_container.findSequence(1, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Set 1 loads its stand frame (index 3) before the walk (4 to 6).
  const int firstIndex[] = {0, 4};
  const std::vector<int> times = {2, 3, 4};
  int n = 0;
  for (const QZLSequence* walk : {first, second}) {
    ASSERT_EQ(walk->getFrames().size(), 3u);
    EXPECT_EQ(walk->m_nLoopMax, 2);
    // (2+3+4) * 2 loops = 18 for both uses of walk.txt.
    EXPECT_EQ(walk->m_nTotalLength, 18);
    for (std::size_t k = 0; k < 3; ++k) {
      const QZLImageFrame& frame = walk->getFrames()[k];
      EXPECT_EQ(frame.m_nTime, times[k]);
      EXPECT_EQ(frame.m_strPath, "data\\image\\s\\walk" + std::to_string(k + 1) + ".png");
      EXPECT_EQ(frame.m_nImageIndex, firstIndex[n] + static_cast<int>(k));
      EXPECT_FLOAT_EQ(frame.m_rcSource.x, 1.0f);
      EXPECT_FLOAT_EQ(frame.m_rcSource.h, 4.0f);
    }
    ++n;
  }
  // Three handles for set 0 and 1 + 3 for set 1 make 7, and every one loaded.
  EXPECT_EQ(m_container.m_vecImageHandles.size(), 7u);
  EXPECT_EQ(std::count(m_container.m_vecImageHandles.begin(), m_container.m_vecImageHandles.end(), -1), 0);
  EXPECT_TRUE(recorder::boxes().empty());
}

struct RepeatedReportCase {
  const char* name;
  const char* bytes;   // the shared sequence file; null: there is none
  const char* report;  // what the report says
  bool inBox;          // shown in a box, else written to the log only
};

class ImageSetRepeatedReports : public ImageSetLoading, public ::testing::WithParamInterface<RepeatedReportCase> {};

TEST_P(ImageSetRepeatedReports, SequenceFileNamedByTwoSetsIsReportedAtEachUse) {
  // The log object lives for the whole test; reports that go only to the log are counted in
  // qzllib-log.txt in the scratch folder.
  QZLLog log;
  // Both list lines name one sprite file, which names one shared sequence file, so each report is
  // expected once per set.
  m_dir.writeLines(kListFile, {"data\\image\\a\\Sprite.txt", "data\\image\\a\\Sprite.txt"});
  m_dir.writeLines("data/image/a/Sprite.txt", {"data\\image\\s\\walk.txt"});
  if (GetParam().bytes != nullptr) m_dir.write("data/image/s/walk.txt", GetParam().bytes);
  pictures({"data/image/s/walk1.png"});
  m_container.load();

  int count = 0;
  if (GetParam().inBox) {
    for (const recorder::Box& box : recorder::boxes()) count += box.text == GetParam().report ? 1 : 0;
  } else {
    const std::string text = m_dir.read("qzllib-log.txt");
    // Searching again from one past each hit counts every occurrence of the report text.
    for (std::size_t at = text.find(GetParam().report); at != std::string::npos;
         at = text.find(GetParam().report, at + 1)) {
      ++count;
    }
  }
  EXPECT_EQ(count, 2);
}

// Only the missing file shows a box; the reports about line endings, the byte-order mark and the
// unreadable number go to the log only, each naming the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSetRepeatedReports,
    ::testing::Values(
        RepeatedReportCase{"MissingFile", nullptr, "Cannot open file[data\\image\\s\\walk.txt]", true},
        RepeatedReportCase{"LfOnlyLines", "BASE=data\\image\\s\\walk\nEXT=png\nFRAME_LIST=1\n",
                           "data\\image\\s\\walk.txt: its lines end with LF alone", false},
        RepeatedReportCase{"ByteOrderMark",
                           "\xEF\xBB\xBF" "BASE=data\\image\\s\\walk\r\nEXT=png\r\nFRAME_LIST=1\r\nSRC_RECT=0,0,16,16\r\n",
                           "data\\image\\s\\walk.txt: starts with a UTF-8 byte-order mark", false},
        RepeatedReportCase{"UnreadableNumber",
                           "BASE=data\\image\\s\\walk\r\nEXT=png\r\nFRAME_LIST=1\r\nLOOP_NUM_MAX=3x\r\n"
                           "SRC_RECT=0,0,16,16\r\n",
                           "data\\image\\s\\walk.txt: LOOP_NUM_MAX=3x:", false}),
    [](const ::testing::TestParamInfo<RepeatedReportCase>& info) { return info.param.name; });

TEST_F(ImageSetLoading, ManyLinesNamingTheSameFilesReadEachFileOncePerColourKey) {
  oneSetOfThreeFrames();
  // A modder's list that names one set over and over: every line still gets
  // its own set and its own handles, but the pictures are read once per
  // colour key, so memory follows the distinct files.
  std::vector<std::string> lines(2000, "data\\image\\a\\Sprite.txt");
  // These two lines carry keys 0,0,0 and 255,0,255; the second key is the same as the default.
  lines.push_back("data\\image\\a\\Sprite.txt;0,0,0");
  lines.push_back("*data\\image\\a\\Sprite.txt;255,0,255");
  m_dir.writeLines(kListFile, lines);
  m_container.load();

  ASSERT_EQ(m_container.getSpriteCount(), 2002);
  const std::vector<DXImageHandle>& handles = m_container.m_vecImageHandles;
  // 2002 sets of three frames give 6006 handles, none shared and none -1.
  ASSERT_EQ(handles.size(), 6006u);
  EXPECT_EQ(std::set<DXImageHandle>(handles.begin(), handles.end()).size(), 6006u);
  EXPECT_EQ(std::count(handles.begin(), handles.end(), -1), 0);
  // Six reads in all: walk1 to walk3 once with the default key and once with 0,0,0; the 255,0,255
  // line reuses the first three.
  EXPECT_EQ(recorder::picturesRead(), 6);
  EXPECT_TRUE(recorder::boxes().empty());

  // Handles sampled from the first, a middle and the last set each report the 16x16 size.
  for (const DXImageHandle handle : {handles.front(), handles[3000], handles.back()}) {
    int w = 0;
    int h = 0;
    ASSERT_EQ(getImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
  }
  // Handle 6004 is frame 1 of the last set, so its path is walk2.png.
  EXPECT_EQ(recorder::imagePath(handles[6004]), "data\\image\\a\\walk2.png");
  // A sub-image derived from a loaded handle is a new handle, not one of the sets' handles.
  const DXImageHandle part = deriveSubImage(8, 0, 8, 16, handles[4]);
  ASSERT_GT(part, 0);
  EXPECT_EQ(std::count(handles.begin(), handles.end(), part), 0);
}

TEST_F(ImageSetLoading, PictureWrittenAnewBetweenTwoLoadsIsReadAgain) {
  pictures({"data/image/p.png"});
  // Between the two loads the file is replaced by a 64x32 picture.
  const DXImageHandle before = loadImageFile("data\\image\\p.png");
  fs::copy_file(fs::path(SORVEN_FIXTURES_DIR) / "imagesets" / "tiles64x32.png",
                fs::path(m_dir.path()) / "data/image/p.png", fs::copy_options::overwrite_existing);
  const DXImageHandle after = loadImageFile("data\\image\\p.png");
  int w = 0;
  int h = 0;
  ASSERT_EQ(getImageSize(before, &w, &h), 0);
  EXPECT_EQ(w, 16);
  ASSERT_EQ(getImageSize(after, &w, &h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  // Both loads read the file, so the second handle has the new size rather than the earlier
  // picture.
  EXPECT_EQ(recorder::picturesRead(), 2);
}

TEST_F(ImageSetLoading, SetNumberOutsideTheListThrowsButFindAnswersNone) {
  oneSetOfThreeFrames();
  m_container.load();
  ASSERT_EQ(m_container.getSpriteCount(), 1);
  // The indexes are -1, one past the only set, and far past it.
  for (const int index : {-1, 1, 1000}) {
    EXPECT_EQ(m_container.findSprite(index), nullptr);
    try {
      // getSprite throws on a bad index, where findSprite returns null.
      m_container.getSprite(index);
      ADD_FAILURE() << "no exception for " << index;
    } catch (const QZLException& e) {
      EXPECT_EQ(e.getMessage(), "Out of bounds vecSprites to[" + std::to_string(index) + "]");
    }
  }
  // findSequence returns null, without throwing, both for a key missing from a present set and for
  // a missing set.
  EXPECT_NE(m_container.findSequence(0, 0), nullptr);
  EXPECT_EQ(m_container.findSequence(0, 1), nullptr);
  EXPECT_EQ(m_container.findSequence(5, 0), nullptr);
}

}  // namespace
