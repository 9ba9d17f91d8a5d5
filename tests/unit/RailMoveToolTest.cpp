/*
 * Checks the rail mover's three entry points on a grid of 32-pixel panels. getNextDirection turns
 * a direction on one panel kind and snaps the position it is given by reference. getVelocity turns
 * the same way and sets a speed along the new direction. move looks up the panel under a shooting
 * object in a chip table and writes the result into the object and its 3D info. Directions are 0
 * down (+y), 1 left, 2 up and 3 right, as the velocity signs below show. The unknown direction and
 * kind cases checked here each raise one message box through the recorder, and the valid cases
 * raise none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Recorder.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLIntTable.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/action/QZL3DRailMoveTool.h"

namespace {

// Tile size passed to every call: a panel at column c, row r has its centre at (c*32+16, r*32+16).
constexpr int T = 32;

// One call of getNextDirection: the panel kind, the incoming direction and the position before the
// call, then the direction it must return and where it must leave the position.
struct TurnCase {
  int kind;
  int direction;
  float x, y;          // the panel at column 1, row 1 has its centre at (48, 48)
  int expected;
  float ex, ey;
};

TEST(RailTurns, EachPanelKindTurnsAndSnapsAtItsCentre) {
  // How to read a row: {2, 1, 46, 44, 0, 48, 48} puts a mover going left (1) at x 46 on the
  // right-down corner. It has passed the centre 48, so it turns down (0) and both coordinates snap
  // to 48. At 47.5 it keeps going left, but y still snaps.
  const TurnCase cases[] = {
      // Straights turn a crossing mover along them.
      {0, 0, 40, 44, 3, 40, 48}, {0, 2, 40, 44, 1, 40, 48}, {0, 1, 40, 44, 1, 40, 48}, {0, 3, 40, 44, 3, 40, 48},
      {1, 1, 44, 40, 0, 48, 40}, {1, 3, 44, 40, 2, 48, 40}, {1, 0, 44, 40, 0, 48, 40}, {1, 2, 44, 40, 2, 48, 40},
      // Corner right-down: coming from the right it turns down once past the centre.
      {2, 1, 52, 44, 1, 52, 48}, {2, 1, 46, 44, 0, 48, 48}, {2, 1, 47.5f, 44, 1, 47.5f, 48},
      {2, 2, 44, 52, 2, 48, 52}, {2, 2, 44, 40, 3, 48, 48}, {2, 0, 44, 40, 0, 48, 40}, {2, 3, 44, 40, 3, 44, 48},
      // Corner left-down: a mover going right is not snapped before the centre.
      {3, 3, 44, 40, 3, 44, 40}, {3, 3, 50, 40, 0, 50, 48}, {3, 2, 44, 40, 1, 48, 48}, {3, 2, 44, 52, 2, 48, 52},
      {3, 0, 44, 40, 0, 48, 40}, {3, 1, 44, 40, 1, 44, 48},
      // Corner left-up.
      {4, 0, 44, 50, 1, 48, 48}, {4, 0, 44, 40, 0, 48, 40}, {4, 3, 44, 40, 3, 44, 48}, {4, 3, 50, 40, 2, 50, 48},
      {4, 1, 44, 40, 1, 44, 48}, {4, 2, 44, 40, 2, 48, 40},
      // Corner right-up.
      {5, 0, 44, 50, 3, 48, 48}, {5, 0, 44, 40, 0, 48, 40}, {5, 1, 40, 44, 2, 48, 48}, {5, 1, 52, 44, 1, 52, 48},
      {5, 2, 44, 40, 2, 48, 40}, {5, 3, 44, 40, 3, 44, 48},
      // Dead ends send the mover back once it passes the centre.
      {6, 2, 44, 40, 0, 48, 48}, {6, 2, 44, 52, 2, 48, 52}, {6, 1, 44, 52, 0, 48, 52},
      {7, 0, 44, 52, 2, 48, 48}, {7, 0, 44, 40, 0, 48, 40}, {7, 3, 44, 40, 2, 48, 40},
      {8, 1, 52, 40, 1, 52, 48}, {8, 1, 44, 40, 3, 48, 48}, {8, 0, 52, 40, 3, 52, 48},
      {9, 3, 44, 40, 3, 44, 48}, {9, 3, 52, 40, 1, 48, 48}, {9, 2, 44, 40, 1, 44, 48},
  };
  for (const TurnCase& c : cases) {
    // A fresh copy for each case, since the call rewrites the position it is given.
    QZLVector2 p{c.x, c.y};
    EXPECT_EQ(QZL3DRailMoveTool::getNextDirection(c.direction, p, c.kind, T), c.expected)
        << "kind " << c.kind << " dir " << c.direction << " at " << c.x << "," << c.y;
    // Compared exactly: a snapped coordinate must be the centre itself, and an unsnapped one the
    // input value.
    EXPECT_EQ(p.x, c.ex) << "kind " << c.kind << " dir " << c.direction << " at " << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.ey) << "kind " << c.kind << " dir " << c.direction << " at " << c.x << "," << c.y;
  }
  // None of the valid combinations above may have raised a message box.
  EXPECT_TRUE(recorder::boxes().empty());
}

// Like TurnCase, plus the value and parameter name that the single message box must end with.
struct BadTurnCase {
  int kind;
  int direction;
  float x, y;
  int expected;
  float ex, ey;
  const char* reported;  // the name in the report, or none
};

TEST(RailTurns, UnknownDirectionsAndKindsAreReportedAndKept) {
  // An unknown direction comes back unchanged. The straights still snap the crossing coordinate
  // (kind 0 puts y on 48, kind 1 puts x on 48), while the corners leave the position alone. The
  // unknown kind 12 keeps both direction and position.
  const BadTurnCase cases[] = {
      {0, 5, 40, 44, 5, 40, 48, "5:nCurrentDirection"},
      {1, -1, 44, 40, -1, 48, 40, "-1:nCurrentDirection"},
      {2, 4, 44, 40, 4, 44, 40, "4:nCurrentDirection"},
      {5, 9, 44, 40, 9, 44, 40, "9:nCurrentDirection"},
      {6, 7, 44, 40, 0, 48, 48, nullptr},  // past the centre the dead end decides
      {6, 7, 44, 52, 7, 48, 52, "7:nCurrentDirection"},
      {8, 4, 52, 40, 4, 52, 48, "4:nCurrentDirection"},
      {12, 1, 44, 40, 1, 44, 40, "12:nRailPanelType"},
  };
  for (const BadTurnCase& c : cases) {
    // Cleared per case, so that each case's box count starts from zero.
    recorder::clearBoxes();
    QZLVector2 p{c.x, c.y};
    EXPECT_EQ(QZL3DRailMoveTool::getNextDirection(c.direction, p, c.kind, T), c.expected) << "kind " << c.kind;
    EXPECT_EQ(p.x, c.ex) << "kind " << c.kind;
    EXPECT_EQ(p.y, c.ey) << "kind " << c.kind;
    // A case with no expected name must raise nothing at all.
    if (c.reported == nullptr) {
      EXPECT_TRUE(recorder::boxes().empty()) << "kind " << c.kind;
      continue;
    }
    ASSERT_EQ(recorder::boxes().size(), 1u) << "kind " << c.kind;
    const std::string& text = recorder::boxes()[0].text;
    // rfind from position 0 can only match at the start, so this is a prefix check on the source
    // file and function name.
    EXPECT_EQ(text.rfind("QZL3DRailMoveTool.cpp:QZL3DRailMoveTool::getNextDirection(", 0), 0u) << text;
    const std::string tail = std::string("):that type's operation is not found:") + c.reported;
    // Suffix check: the text must end with the fixed wording followed by the value:name pair, e.g.
    // 5:nCurrentDirection.
    EXPECT_TRUE(text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) << text;
  }
}

TEST(RailVelocity, VelocityFollowsTheNewDirection) {
  struct Case {
    int kind, direction;
    int expected;
    float vx, vy;
  };
  // getVelocity turns through the panel at (44, 44) and writes the speed along the new direction.
  // The other component is zeroed, replacing the 9, 9 it starts with. For example, kind 0 with
  // direction 0 gives direction 3 and velocity (2.5, 0).
  for (const Case& c : {Case{0, 0, 3, 2.5f, 0.0f}, Case{1, 3, 2, 0.0f, -2.5f}, Case{1, 1, 0, 0.0f, 2.5f},
                        Case{0, 2, 1, -2.5f, 0.0f}}) {
    int direction = c.direction;
    QZLVector2 velocity{9, 9};
    QZLVector2 p{44, 44};
    EXPECT_EQ(QZL3DRailMoveTool::getVelocity(c.kind, direction, velocity, p, 2.5f, T), 0);
    EXPECT_EQ(direction, c.expected);
    EXPECT_EQ(velocity.x, c.vx);
    EXPECT_EQ(velocity.y, c.vy);
  }
}

TEST(RailVelocity, NegativeKindHeadsDownWithoutSnapping) {
  int direction = 3;
  QZLVector2 velocity;
  QZLVector2 p{44, 40};
  // A negative kind skips the panel: the direction becomes 0, the speed goes to y, and the
  // position is not snapped.
  QZL3DRailMoveTool::getVelocity(-1, direction, velocity, p, 2.0f, T);
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(velocity.y, 2.0f);
  EXPECT_EQ(p.x, 44.0f);
  EXPECT_EQ(p.y, 40.0f);
}

TEST(RailVelocity, UnknownDirectionStandsStill) {
  int direction = 6;
  QZLVector2 velocity{9, 9};
  QZLVector2 p{44, 40};
  // Direction 6 on a corner is kept, the velocity is zeroed rather than left at 9, 9, and one box
  // is raised.
  QZL3DRailMoveTool::getVelocity(2, direction, velocity, p, 2.0f, T);
  EXPECT_EQ(direction, 6);
  EXPECT_EQ(velocity.x, 0.0f);
  EXPECT_EQ(velocity.y, 0.0f);
  EXPECT_EQ(recorder::boxes().size(), 1u);
}

// A small shooting object for move: 32 wide and 48 high with a hit rectangle. Its overrides only
// store the state or return nothing.
class Car : public QZLShootingObject {
 public:
  Car() : QZLShootingObject(0) {
    m_fWidth = 32.0f;
    m_fHeight = 48.0f;
    m_rcHit = QZLRect{8.0f, 8.0f, 16.0f, 40.0f};
  }
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

class RailMove : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row 1 holds chip 50 in column 1 and chip 51 in column 2, so with tile size 32 the point (40,
    // 44) lies on 50 and (76, 40) lies on 51.
    table.rows = {{0, 0, 0}, {0, 50, 51}, {-2, 7, 0}};
    // Chip number to panel kind: 50 is a kind 0 straight, 51 a kind 1 straight, 7 the negative
    // kind, and -2 kind 0.
    panels = {{50, 0}, {51, 1}, {7, -1}, {-2, 0}};
  }
  QZLIntTable table;
  QZL3DRailMoveTool::PanelMap panels;
  Car car;
  QZL3DInfo info;
};

TEST_F(RailMove, CarOnAStraightTurnsAlongItAndItsLineFollows) {
  car.m_fX = 40.0f;
  car.m_fY = 44.0f;
  int direction = 0;
  // Chip 50 is kind 0: direction 0 becomes 3, y snaps to 48, and the speed 2 goes to m_fVX with
  // none to the depth speed. The base line then reads 72, which is 24 more than the snapped y.
  EXPECT_EQ(QZL3DRailMoveTool::move(panels, car, info, direction, T, table, 2.0f), 0);
  EXPECT_EQ(direction, 3);
  EXPECT_EQ(car.m_fX, 40.0f);
  EXPECT_EQ(car.m_fY, 48.0f);
  EXPECT_EQ(info.m_fBaseY, 72.0f) << "the line under its feet";
  EXPECT_EQ(car.m_fVX, 2.0f);
  EXPECT_EQ(info.m_fBaseVY, 0.0f);
}

TEST_F(RailMove, TravellingDownARailIsTravellingInDepth) {
  car.m_fX = 76.0f;
  car.m_fY = 40.0f;
  car.m_fVY = -1.0f;
  int direction = 1;
  // Chip 51 is kind 1: direction 1 turns to 0 and x snaps to the column-2 centre 80. Travel along
  // y on the panel becomes the depth speed m_fBaseVY and leaves the car's own m_fVY as it was.
  QZL3DRailMoveTool::move(panels, car, info, direction, T, table, 2.0f);
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(car.m_fX, 80.0f);
  EXPECT_EQ(car.m_fVX, 0.0f);
  EXPECT_EQ(info.m_fBaseVY, 2.0f);
  EXPECT_EQ(car.m_fVY, -1.0f) << "the height speed is not the rail's";
}

TEST_F(RailMove, ChipsThatAreNotPanelsLeaveTheCarAlone) {
  struct Case {
    float x, y;
  };
  // None of these points turns the car: direction, x and m_fVX keep what was set, and (-40, 40)
  // lies left of the table.
  for (const Case& c : {Case{10, 10}, Case{10, 70}, Case{40, 70}, Case{-40, 40}}) {
    car.m_fX = c.x;
    car.m_fY = c.y;
    car.m_fVX = 1.5f;
    int direction = 2;
    QZL3DRailMoveTool::move(panels, car, info, direction, T, table, 2.0f);
    EXPECT_EQ(direction, 2) << c.x << "," << c.y;
    EXPECT_EQ(car.m_fX, c.x);
    EXPECT_EQ(car.m_fVX, 1.5f);
  }
  int direction = 2;
  car.m_fX = 40.0f;
  car.m_fY = 40.0f;
  // At (40, 40) a tile size of 32 would put the car on chip 50 and turn direction 2 into 1, so
  // only the size 0 keeps it unchanged here.
  QZL3DRailMoveTool::move(panels, car, info, direction, 0, table, 2.0f);
  EXPECT_EQ(direction, 2) << "a tile size of 0 moves nothing";
}

}  // namespace
