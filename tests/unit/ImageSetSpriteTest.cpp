// Sprites and their entries: facing slots, replacement and clones.
#include <gtest/gtest.h>

#include <memory>

#include "qzllib/QZLSprite.h"
#include "qzllib/QZLSpriteEntry.h"

namespace {

// Builds a test sequence whose frames take consecutive image indexes from imageIndex, each 16 by
// 24 and 3 ticks long; the total length is set by hand, so sequenceOf(10, 2, 3) gives 3 × 2 × 3 =
// 18.
std::unique_ptr<QZLSequence> sequenceOf(int imageIndex, int frames, int loopMax = 2) {
  auto sequence = std::make_unique<QZLSequence>(loopMax);
  for (int k = 0; k < frames; ++k) {
    QZLImageFrame frame;
    frame.m_nImageIndex = imageIndex + k;
    frame.m_rcSource = QZLRect{0.0f, 0.0f, 16.0f, 24.0f};
    frame.m_nTime = 3;
    frame.m_strPath = "p" + std::to_string(k + 1) + ".png";
    sequence->addImageFrame(frame);
  }
  sequence->m_nTotalLength = 3 * frames * loopMax;
  return sequence;
}

// With only the left slot filled, facings -1, 0 and 1 all resolve to that same sequence object.
TEST(ImageSetSprite, EmptyFacingSlotFallsBackToTheFirst) {
  QZLSprite sprite;
  sprite.setEntry(4, std::make_unique<QZLSpriteEntry>(sequenceOf(10, 1)));
  QZLSequence* left = sprite.getEntry(4)->getSequence(QZLSpriteEntry::kSlotLeft);
  for (const int facing : {-1, 0, 1}) EXPECT_EQ(sprite.getSequence(4, facing), left) << facing;
}

TEST(ImageSetSprite, FullEntryChoosesTheSlotByFacing) {
  auto entry = std::make_unique<QZLSpriteEntry>(sequenceOf(10, 1));
  entry->setSequence(QZLSpriteEntry::kSlotRight, sequenceOf(20, 1));
  entry->setSequence(QZLSpriteEntry::kSlotNone, sequenceOf(30, 1));
  QZLSprite sprite;
  sprite.setEntry(0, std::move(entry));
  // Negative facings pick the left slot (image 10), zero the none slot (30), positive the right
  // slot (20), however far from zero.
  const struct {
    int facing;
    int image;
  } cases[] = {{-5, 10}, {-1, 10}, {0, 30}, {1, 20}, {7, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(sprite.getSequence(0, c.facing)->getFrames()[0].m_nImageIndex, c.image) << c.facing;
  }
}

TEST(ImageSetSprite, KeyWithoutEntryGivesNone) {
  QZLSprite sprite;
  sprite.setEntry(0, std::make_unique<QZLSpriteEntry>(sequenceOf(0, 1)));
  // Missing and negative keys give null rather than another entry.
  EXPECT_EQ(sprite.getSequence(1, -1), nullptr);
  EXPECT_EQ(sprite.getSequence(-1, 1), nullptr);
  EXPECT_EQ(sprite.getEntry(1), nullptr);
}

TEST(ImageSetSprite, SetEntryReplacesTheOldEntry) {
  QZLSprite sprite;
  sprite.setEntry(2, std::make_unique<QZLSpriteEntry>(sequenceOf(0, 1)));
  // The second entry under key 2 replaces the first, so one entry remains, holding the two-frame
  // sequence from image 50.
  sprite.setEntry(2, std::make_unique<QZLSpriteEntry>(sequenceOf(50, 2)));
  ASSERT_EQ(sprite.getEntries().size(), 1u);
  EXPECT_EQ(sprite.getSequence(2, -1)->getFrames().size(), 2u);
  EXPECT_EQ(sprite.getSequence(2, -1)->getFrames()[0].m_nImageIndex, 50);
}

TEST(ImageSetSprite, CloneCopiesEveryEntryWithAFreshPlayback) {
  auto entry = std::make_unique<QZLSpriteEntry>(sequenceOf(10, 2, 3));
  entry->setSequence(QZLSpriteEntry::kSlotNone, sequenceOf(30, 1));
  QZLSprite original;
  original.setEntry(0, std::move(entry));
  original.setEntry(7, std::make_unique<QZLSpriteEntry>(sequenceOf(40, 1)));
  QZLSequence* played = original.getSequence(0, -1);
  // Frames last 3 ticks: the third update steps to frame 1 and the fourth leaves 1 tick elapsed in
  // it.
  for (int i = 0; i < 4; ++i) played->update(1);
  ASSERT_EQ(played->m_nIndex, 1);

  // The clone keeps frames, loop max and total length but restarts at frame 0 with nothing elapsed
  // and without frame paths.
  const std::unique_ptr<QZLSprite> copy = original.clone();
  ASSERT_EQ(copy->getEntries().size(), 2u);
  QZLSequence* cloned = copy->getSequence(0, -1);
  ASSERT_NE(cloned, played);
  EXPECT_EQ(cloned->m_nIndex, 0);
  EXPECT_EQ(cloned->m_nElapsed, 0);
  EXPECT_EQ(cloned->m_nLoopMax, 3);
  EXPECT_EQ(cloned->m_nTotalLength, 18);
  ASSERT_EQ(cloned->getFrames().size(), 2u);
  EXPECT_EQ(cloned->getFrames()[1].m_nImageIndex, 11);
  EXPECT_FLOAT_EQ(cloned->getFrames()[1].m_rcSource.h, 24.0f);
  EXPECT_TRUE(cloned->getFrames()[1].m_strPath.empty());
  // Empty slots stay empty; filled ones are cloned.
  EXPECT_EQ(copy->getEntry(0)->getSequence(QZLSpriteEntry::kSlotRight), nullptr);
  ASSERT_NE(copy->getEntry(0)->getSequence(QZLSpriteEntry::kSlotNone), nullptr);
  EXPECT_EQ(copy->getSequence(0, 0)->getFrames()[0].m_nImageIndex, 30);

  // Three ticks move only the clone to frame 1; the original stays at index 1, elapsed 1, so no
  // playback state is shared.
  cloned->update(1);
  cloned->update(1);
  cloned->update(1);
  EXPECT_EQ(cloned->m_nIndex, 1);
  EXPECT_EQ(played->m_nIndex, 1);
  EXPECT_EQ(played->m_nElapsed, 1);
}

// Only slots 0 to 2 exist: 3 and -1 store nothing and read as null, while slot 0 holds the
// constructor's sequence.
TEST(ImageSetSprite, EntryIgnoresSlotsOutsideTheThree) {
  QZLSpriteEntry entry(sequenceOf(0, 1));
  entry.setSequence(3, sequenceOf(9, 1));
  entry.setSequence(-1, sequenceOf(9, 1));
  EXPECT_EQ(entry.getSequence(3), nullptr);
  EXPECT_EQ(entry.getSequence(-1), nullptr);
  EXPECT_NE(entry.getSequence(0), nullptr);
}

}  // namespace
