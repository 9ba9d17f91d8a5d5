// The sample image sets hold every set and key the game draws, each frame
// with a picture of its source size, and the loops that must end do end.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLDXImageSetContainer.h"

namespace {

using testing_support::TempWorkDir;

class SampleImageSets : public ::testing::Test {
 protected:
  SampleImageSets() : m_dir(true) {
    m_container.load();
    m_boxes = static_cast<int>(recorder::boxes().size());
  }

  TempWorkDir m_dir;
  QZLDXImageSetContainer m_container;
  int m_boxes = 0;
  QZLDXImageSetContainer* const s_container = &m_container;
};

TEST_F(SampleImageSets, LoadWithoutAReport) { EXPECT_EQ(m_boxes, 0); }

TEST_F(SampleImageSets, HoldEveryKeyTheGameDraws) {
  struct Keys {
    int set;
    int lastKey;  // keys 0 .. lastKey, without gaps
  };
  const Keys sets[] = {{0, 30}, {1, 74}, {3, 7}, {4, 57}, {5, 31}, {6, 20}, {7, 40}, {15, 36}, {39, 11}};
  ASSERT_EQ(s_container->getSpriteCount(), 107);
  for (const Keys& keys : sets) {
    const QZLSprite* sprite = s_container->getSprite(keys.set);
    EXPECT_EQ(static_cast<int>(sprite->getEntries().size()), keys.lastKey + 1) << "set " << keys.set;
  }
  // The enemy sets up to 87 hold twenty keys, but set 64 (type 56) adds its
  // grab-range mark as key 20; the stage pictures are key 0 of the bosses'
  // sets. From 88 on come the sets of the other bosses and of the bosses'
  // parts, with the keys their types draw: the priestess, the leaper, the
  // hoverer and the doppel twenty, the hands two, the others one.
  for (int set = 0; set < 88; ++set) {
    if (set <= 7 || set == 15 || set == 39) continue;
    EXPECT_EQ(s_container->getSprite(set)->getEntries().size(), set == 64 ? 21u : 20u) << "set " << set;
  }
  for (int set = 88; set < 107; ++set) {
    const std::size_t keys = set == 88 || set == 89 || set == 90 || set == 93 ? 20u : (set == 105 ? 2u : 1u);
    EXPECT_EQ(s_container->getSprite(set)->getEntries().size(), keys) << "set " << set;
  }
  for (const int stage : {2, 18, 40, 64, 87}) {
    EXPECT_EQ(s_container->getSprite(stage)->getSequence(0, -1)->getFrames()[0].m_rcSource.h, 128.0f);
  }
}

TEST_F(SampleImageSets, EveryFrameHasItsPictureAtTheSourceSize) {
  int frames = 0;
  for (int set = 0; set < s_container->getSpriteCount(); ++set) {
    for (const auto& [key, entry] : s_container->getSprite(set)->getEntries()) {
      const QZLSequence* sequence = entry->getSequence(QZLSpriteEntry::kSlotLeft);
      ASSERT_NE(sequence, nullptr);
      for (const QZLImageFrame& frame : sequence->getFrames()) {
        ++frames;
        const std::string where = "set " + std::to_string(set) + " key " + std::to_string(key);
        EXPECT_GE(frame.m_nTime, 1) << where;
        int w = 0;
        int h = 0;
        ASSERT_EQ(getImageSize(s_container->getImageHandle(frame.m_nImageIndex), &w, &h), 0) << where;
        EXPECT_EQ(static_cast<float>(w), frame.m_rcSource.w) << where;
        EXPECT_EQ(static_cast<float>(h), frame.m_rcSource.h) << where;
      }
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(frames), s_container->m_vecImageHandles.size());
}

TEST_F(SampleImageSets, PicturesOfLayoutHaveTheirSizes) {
  const struct {
    int set;
    int key;
    float w;
    float h;
  } sizes[] = {// The tile sheet: 8 tiles of 32 pixels to a line, down to the last stage's tiles (319).
               // The slot machine's cabinet reaches below its reel strips.
               {0, 0, 256, 1280}, {0, 30, 480, 192}, {0, 13, 440, 280}, {0, 15, 640, 120}, {1, 0, 64, 64},
               {4, 23, 32, 256}, {15, 0, 256, 256}, {15, 5, 128, 128}, {15, 6, 64, 64}, {39, 0, 320, 192},
               {39, 5, 48, 48}};
  for (const auto& s : sizes) {
    const QZLRect& source = s_container->getSprite(s.set)->getSequence(s.key, -1)->getFrames()[0].m_rcSource;
    EXPECT_EQ(source.w, s.w) << s.set << "/" << s.key;
    EXPECT_EQ(source.h, s.h) << s.set << "/" << s.key;
  }
}

TEST_F(SampleImageSets, MarksThatMustEndHaveFiniteLoops) {
  const struct {
    int set;
    int key;
  } finite[] = {{0, 29}, {6, 19}, {4, 4}, {4, 18}, {4, 19}, {4, 23}, {6, 5}, {1, 16}, {1, 53}};
  for (const auto& f : finite) {
    const QZLSequence* sequence = s_container->getSprite(f.set)->getSequence(f.key, -1);
    EXPECT_GE(sequence->m_nLoopMax, 1) << f.set << "/" << f.key;
    EXPECT_LT(sequence->m_nTotalLength, 1000) << f.set << "/" << f.key;
  }
  // Shot 57 splits on the pass whose loop count is its loop max minus 2.
  EXPECT_GE(s_container->getSprite(4)->getSequence(57, -1)->m_nLoopMax, 3);
  // The menu cursor and the shadow never end.
  EXPECT_LT(s_container->getSprite(0)->getSequence(4, -1)->m_nLoopMax, 0);
  EXPECT_EQ(s_container->getSprite(0)->getSequence(1, -1)->m_nTotalLength, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
