// Drawing image sets as the platform sees it, and the static data's
// look-ups of a set's sequence and picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/AbstractDXStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLDXImageSetContainer.h"
#include "qzllib/QZLException.h"

namespace {

using testing_support::TempWorkDir;

// A sequence of frames whose image indexes are given; every frame 2 ticks.
std::unique_ptr<QZLSequence> sequenceOver(const std::vector<int>& imageIndexes) {
  // Frames are appended in the given order, so frame k uses imageIndexes[k]; at 2 ticks each, two
  // 1-tick updates move a sequence to its second frame.
  auto sequence = std::make_unique<QZLSequence>(-1);
  for (const int index : imageIndexes) {
    QZLImageFrame frame;
    frame.m_nImageIndex = index;
    frame.m_nTime = 2;
    sequence->addImageFrame(frame);
  }
  return sequence;
}

// Handles 100, 101, 102 at image indexes 0, 1, 2; set 0 key 3 plays
// through indexes 2, 0, 1; set 1 is empty.
void fillContainer(QZLDXImageSetContainer& container) {
  // The handles are added in order, so image index i maps to handle 100 + i.
  for (int h = 100; h < 103; ++h) container.addImageHandle(h);
  auto sprite = std::make_unique<QZLSprite>();
  sprite->setEntry(3, std::make_unique<QZLSpriteEntry>(sequenceOver({2, 0, 1})));
  // Key 4's only frame uses image index 7, past the three handles, which the throwing tests rely
  // on.
  sprite->setEntry(4, std::make_unique<QZLSpriteEntry>(sequenceOver({7})));
  container.addSprite(std::move(sprite));
  // The second sprite has no entries, so set 1 is the empty set in the missing-look-up cases.
  container.addSprite(std::make_unique<QZLSprite>());
}

// One drawing case: the inputs passed to drawSequence, plus the scale and mirroring the draw call
// is expected to receive.
struct DrawCase {
  const char* name;
  int facing;
  int blendMode;
  int blendValue;
  double angle;
  double scale;
  // drawnScale differs from scale only when scale is zero or below.
  double drawnScale;
  bool mirrored;
};

class ImageSetDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ImageSetDrawing, DrawsTheCurrentFrameCentredAndRestoresTheBlend) {
  const DrawCase& c = GetParam();
  QZLDXImageSetContainer container;
  fillContainer(container);
  // Before the updates the sequence is on frame 0, which is image index 2 and handle 102.
  QZLSequence* sequence = container.getSprite(0)->getSequence(3, -1);
  sequence->update(1);
  sequence->update(1);  // now on its second frame, image index 0

  container.drawSequence(sequence, 120, 80, c.facing, c.blendMode, c.blendValue, c.angle, c.scale);

  std::vector<std::string> expected;
  // Only a non-zero blend mode sets the blend before the draw and resets it to mode 0, value 255
  // afterwards; mode 0 leaves the blend alone even when its value is not 255.
  if (c.blendMode != 0) expected.push_back(recorder::Call{"setBlendMode", {double(c.blendMode), double(c.blendValue)}, ""}.toString());
  const double radians = c.angle * static_cast<double>(kPiF) / 180.0;
  expected.push_back(
      recorder::Call{"drawImageRotated", {120, 80, c.drawnScale, radians, 100, 1, c.mirrored ? 1.0 : 0.0}, ""}.toString());
  if (c.blendMode != 0) expected.push_back(recorder::Call{"setBlendMode", {0, 255}, ""}.toString());
  std::vector<std::string> actual;
  for (const recorder::Call& call : recorder::calls()) actual.push_back(call.toString());
  // Comparing the whole call list also shows that no other platform call was made.
  EXPECT_EQ(actual, expected);
  // The angle is converted with the single-precision pi, in double.
  const auto drawn = recorder::callsNamed("drawImageRotated");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].args[3], radians);
  EXPECT_EQ(drawn[0].args[2], c.drawnScale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSetDrawing,
    ::testing::Values(DrawCase{"FacingLeftIsDrawnAsItStands", -1, 0, 255, 0.0, 1.0, 1.0, false},
                      DrawCase{"FacingNoneIsNotMirrored", 0, 0, 255, 0.0, 1.0, 1.0, false},
                      DrawCase{"FacingRightIsMirrored", 1, 0, 255, 0.0, 1.0, 1.0, true},
                      DrawCase{"ModeZeroNeverTouchesTheBlend", -1, 0, 100, 0.0, 1.0, 1.0, false},
                      DrawCase{"AlphaIsSetAndRestored", -1, 1, 180, 0.0, 1.0, 1.0, false},
                      DrawCase{"AdditiveIsSetAndRestored", 1, 2, 100, 0.0, 2.0, 2.0, true},
                      DrawCase{"InvertedIsSetAndRestored", -1, 10, 255, 0.0, 1.0, 1.0, false},
                      DrawCase{"DegreesBecomeRadians", -1, 0, 255, 90.0, 1.0, 1.0, false},
                      DrawCase{"NegativeDegreesToo", -1, 0, 255, -45.5, 1.0, 1.0, false},
                      DrawCase{"ScaleZeroIsRaisedToTheFloor", -1, 0, 255, 0.0, 0.0, 0.00001, false},
                      DrawCase{"NegativeScaleIsRaisedToTheFloor", -1, 0, 255, 0.0, -3.0, 0.00001, false},
                      DrawCase{"SmallScaleIsKept", -1, 0, 255, 0.0, 0.25, 0.25, false}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(ImageSetDrawingPlain, DrawsTheCurrentFrameAtItsTopLeftCorner) {
  QZLDXImageSetContainer container;
  fillContainer(container);
  // With no updates the sequence is on its first frame, image index 2, so handle 102 is drawn at
  // the given corner with one call and no blend calls.
  container.drawSequencePlain(container.getSprite(0)->getSequence(3, -1), 400, 448);
  ASSERT_EQ(recorder::calls().size(), 1u);
  EXPECT_EQ(recorder::calls()[0].toString(), "drawImageAt(400,448,102,1)");
}

TEST(ImageSetDrawingPlain, NoSequenceDrawsNothing) {
  QZLDXImageSetContainer container;
  // Both draw functions return before any platform call when the sequence is null, even though a
  // blend mode is given.
  container.drawSequence(nullptr, 0, 0, 1, 1, 100, 0.0, 1.0);
  container.drawSequencePlain(nullptr, 0, 0);
  EXPECT_TRUE(recorder::calls().empty());
}

TEST(ImageSetDrawingPlain, ImageIndexOutsideTheHandlesThrowsAndLeavesTheBlendAlone) {
  QZLDXImageSetContainer container;
  fillContainer(container);
  const QZLSequence* broken = container.getSprite(0)->getSequence(4, -1);
  try {
    // The exception is raised before the blend is set, which is why no call at all is recorded
    // although mode 1 was asked for.
    container.drawSequence(broken, 0, 0, -1, 1, 100, 0.0, 1.0);
    ADD_FAILURE() << "no exception";
  } catch (const QZLException& e) {
    EXPECT_EQ(e.getMessage(), "Out of bounds 3");
  }
  // The plain draw throws the same exception type for the same frame.
  EXPECT_THROW(container.drawSequencePlain(broken, 0, 0), QZLException);
  EXPECT_TRUE(recorder::calls().empty());
}

// The library's static data with nothing of a game around it.
class BareStaticData : public AbstractDXStaticData {
 public:
  void initialize() override {}
  QZLSetting* getSetting() override { return nullptr; }
  void drawFade() override {}
  void setupMap(int, bool) override {}
  void setup() override {}
};

class StaticDataLookups : public ::testing::Test {
 protected:
  // m_dir is declared before m_data, so the scratch folder exists when the base constructor runs;
  // the container is filled afterwards, in this body.
  StaticDataLookups() {
    fillContainer(m_data.m_imageSets);
    // The base reads map lists that this scratch folder does not hold.
    recorder::clearBoxes();
  }

  TempWorkDir m_dir;
  BareStaticData m_data;
};

TEST_F(StaticDataLookups, SequenceIsTheFirstSlotOfTheKey) {
  // getSequence(set, key) returns slot 0 of the entry stored under that key, and a hit makes no
  // report.
  EXPECT_EQ(m_data.getSequence(0, 3), m_data.m_imageSets.getSprite(0)->getEntry(3)->getSequence(0));
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(StaticDataLookups, NegativeFrameIndexUsesTheCurrentFrame) {
  // Frame index -1 means the current frame: frame 0 at first (image index 2, handle 102), then
  // frame 1 after update(2) (image index 0, handle 100).
  EXPECT_EQ(m_data.getImageHandle(-1, 0, 3), 102);
  m_data.getSequence(0, 3)->update(2);
  EXPECT_EQ(m_data.getImageHandle(-1, 0, 3), 100);
  // An explicit index ignores the playing position: frame 2 is image index 1, so handle 101.
  EXPECT_EQ(m_data.getImageHandle(2, 0, 3), 101);
  EXPECT_EQ(m_data.getImageHandle(0, 0, 3), 102);
}

TEST_F(StaticDataLookups, FrameIndexBeyondTheFramesIsReportedAndGivesMinusOne) {
  // Frame index 3 is one past the last of the three frames, so the call reports it with the set
  // and key and returns -1.
  EXPECT_EQ(m_data.getImageHandle(3, 0, 3), -1);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("index out of bounds:3 {0,3}"), std::string::npos);
}

struct MissingCase {
  const char* name;
  int set;
  int key;
};

class StaticDataMissing : public StaticDataLookups, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(StaticDataMissing, IsReportedOnceAndGivesNothingWithoutThrowing) {
  const MissingCase& c = GetParam();
  // Three failing look-ups on the same set and key give one report between them, and none of them
  // throws.
  EXPECT_EQ(m_data.getSequence(c.set, c.key), nullptr);
  EXPECT_EQ(m_data.getImageHandle(-1, c.set, c.key), -1);
  EXPECT_EQ(m_data.getSequence(c.set, c.key), nullptr);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  // For the first case the text contains m_imageSets[0][5] is null.
  const std::string name = "m_imageSets[" + std::to_string(c.set) + "][" + std::to_string(c.key) + "] is null";
  EXPECT_NE(recorder::boxes()[0].text.find(name), std::string::npos) << recorder::boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, StaticDataMissing,
                         ::testing::Values(MissingCase{"KeyTheSetLacks", 0, 5}, MissingCase{"EmptySet", 1, 0},
                                           MissingCase{"NegativeSet", -1, 0}, MissingCase{"SetPastTheList", 2, 3}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

TEST_F(StaticDataLookups, ImageIndexOutsideTheHandlesThrows) {
  try {
    // A missing entry is reported, but a frame whose image index has no handle throws instead.
    m_data.getImageHandle(-1, 0, 4);
    ADD_FAILURE() << "no exception";
  } catch (const QZLException& e) {
    EXPECT_EQ(e.getMessage(), "Out of bounds 3");
  }
}

}  // namespace
