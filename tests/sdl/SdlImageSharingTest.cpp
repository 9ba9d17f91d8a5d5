// Loads of one file with one colour key share one picture: every load keeps
// a handle of its own, and memory grows with the distinct files only.
#include <fstream>
#include <set>
#include <string>

#include "SdlTestSupport.h"

namespace sdltest {
namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// The resident memory of this process in kB, as the system counts it.
long residentKb() {
  // Reads the VmRSS line of /proc/self/status. std::stol skips the spaces after the label and
  // stops at the unit that follows the number. Returns -1 if the file or the line is missing,
  // which the caller's ASSERT_GT rejects.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

using SdlImageSharingTest = SdlPlatformTest;

TEST_F(SdlImageSharingTest, ManyLoadsOfOneFileKeepTheirOwnHandlesAndOnePictureInMemory) {
  // 512 x 512 pixels: a megabyte a copy, so 300 copies could not hide.
  const std::string file = writePng("big.png", 512, 512, [](int x, int) { return x < 256 ? kRed : kBlue; });
  const int first = loadImageFile(file.c_str());
  ASSERT_GT(first, 0);
  // Measured after the first load, so only the 300 further loads count against the limit.
  const long before = residentKb();
  ASSERT_GT(before, 0);

  std::set<int> handles{first};
  for (int i = 0; i < 300; ++i) {
    const int handle = loadImageFile(file.c_str());
    ASSERT_GT(handle, 0);
    handles.insert(handle);
    int w = 0;
    int h = 0;
    ASSERT_EQ(getImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
  }
  // 301 distinct values in the set means that every load, the first included, got a handle of its
  // own.
  EXPECT_EQ(handles.size(), 301u);
  // 300 private copies of 512 x 512 x 4 bytes would add about 300 MB, against a limit of 32 MB.
  EXPECT_LT(residentKb() - before, 32 * 1024);

  // Every handle draws the picture.
  drawImageRegion(0, 0, 254, 0, 4, 4, first, false);
  drawImageRegion(10, 0, 254, 0, 4, 4, *handles.rbegin(), false);
  const Frame frame = presentAndRead();
  EXPECT_EQ(frame.at(1, 1), kRed);
  EXPECT_EQ(frame.at(2, 1), kBlue);
  EXPECT_EQ(frame.at(11, 1), kRed);
  EXPECT_EQ(frame.at(12, 1), kBlue);
}

// The key changes from magenta to red and back to magenta, and each load takes the key in force at
// its call.
TEST_F(SdlImageSharingTest, AnotherColourKeyLoadsThePictureAnew) {
  const std::string file = writePng("two.png", 8, 8, [](int x, int) { return x < 4 ? kMagenta : kRed; });
  setColorKey(255, 0, 255);
  const int magentaKeyed = loadImageFile(file.c_str());
  setColorKey(255, 0, 0);
  const int redKeyed = loadImageFile(file.c_str());
  setColorKey(255, 0, 255);
  const int magentaAgain = loadImageFile(file.c_str());
  ASSERT_GT(magentaKeyed, 0);
  ASSERT_GT(redKeyed, 0);
  ASSERT_GT(magentaAgain, 0);

  drawImageAt(0, 0, magentaKeyed, true);
  drawImageAt(10, 0, redKeyed, true);
  drawImageAt(20, 0, magentaAgain, true);
  const Frame frame = presentAndRead();
  // The pictures sit at x 0, 10 and 20. The first and third hide their magenta left half and show
  // red; the second shows magenta and hides its red right half. So going back to the first key
  // does not hand back the red-keyed picture.
  EXPECT_EQ(frame.at(1, 1), kClear);
  EXPECT_EQ(frame.at(5, 1), kRed);
  EXPECT_EQ(frame.at(11, 1), kMagenta);
  EXPECT_EQ(frame.at(15, 1), kClear);
  EXPECT_EQ(frame.at(21, 1), kClear);
  EXPECT_EQ(frame.at(25, 1), kRed);
}

TEST_F(SdlImageSharingTest, FileWrittenAnewBetweenLoadsIsReadAgain) {
  const std::string file = writeSolidPng("changing.png", 4, 4, kRed);
  const int before = loadImageFile(file.c_str());
  const auto oldSize = std::filesystem::file_size(file);
  // Rewritten in place within the clock's tick: its length tells it apart.
  writePng("changing.png", 40, 2, [](int x, int) { return x < 20 ? kBlue : static_cast<std::uint32_t>(x); });
  ASSERT_NE(std::filesystem::file_size(file), oldSize);
  // The new load must report 40 x 2 rather than the old size, while the earlier handle still draws
  // red.
  const int after = loadImageFile(file.c_str());
  int w = 0;
  int h = 0;
  ASSERT_EQ(getImageSize(after, &w, &h), 0);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 2);
  drawImageAt(0, 0, before, false);
  drawImageAt(10, 0, after, false);
  const Frame frame = presentAndRead();
  EXPECT_EQ(frame.at(1, 1), kRed);
  EXPECT_EQ(frame.at(11, 1), kBlue);
}

TEST_F(SdlImageSharingTest, SubImageOfASharedPictureIsItsOwnRectangle) {
  const std::string file = writePng("quarters.png", 8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
  const int a = loadImageFile(file.c_str());
  const int b = loadImageFile(file.c_str());
  // Cut from b, while a and b were loaded from one file.
  const int right = deriveSubImage(4, 0, 4, 8, b);
  ASSERT_GT(right, 0);
  EXPECT_NE(right, a);
  EXPECT_NE(right, b);
  int w = 0;
  int h = 0;
  ASSERT_EQ(getImageSize(right, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 8);
  // The parent a keeps its full width of 8 after a sub-image is cut from the shared picture.
  ASSERT_EQ(getImageSize(a, &w, &h), 0);
  EXPECT_EQ(w, 8);
  drawImageAt(0, 0, right, false);
  drawImageAt(10, 0, a, false);
  const Frame frame = presentAndRead();
  EXPECT_EQ(frame.at(0, 0), kBlue);
  EXPECT_EQ(frame.at(4, 0), kClear);
  EXPECT_EQ(frame.at(10, 0), kRed);
}

// No setColorKey call is made here, so the clear left halves expected below need the key in force
// at the start of the test to be magenta.
TEST_F(SdlImageSharingTest, InvertedDrawKeepsTheColourKeyedPixelsClear) {
  const std::string file = writePng("keyed.png", 8, 8, [](int x, int) { return x < 4 ? kMagenta : kRed; });
  const int handle = loadImageFile(file.c_str());
  const int shared = loadImageFile(file.c_str());
  setBlendMode(kBlendInvert, 255);
  drawImageAt(0, 0, handle, true);
  drawImageAt(10, 0, shared, true);
  setBlendMode(kBlendNone, 255);
  const Frame frame = presentAndRead();
  EXPECT_EQ(frame.at(1, 1), kClear);
  // Inverting red (255, 0, 0) gives (0, 255, 255), while the keyed pixels stay clear rather than
  // being inverted too.
  EXPECT_EQ(frame.at(5, 1), 0x00FFFFu);  // red inverted
  EXPECT_EQ(frame.at(11, 1), kClear);
  EXPECT_EQ(frame.at(15, 1), 0x00FFFFu);
}

}  // namespace
}  // namespace sdltest
