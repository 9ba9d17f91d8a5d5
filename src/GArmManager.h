#pragma once
// The game's arm group: the parts of a boss, placed and posed by the
// parent's type. GArmManager.cpp holds the set-up, layout and drawing,
// GEMArmAlgorithm.cpp the per-frame algorithm.
// STAND-IN for most of its work: a group knows its parent and index but
// makes no arms yet; the arms, their layout, poses, hovering, revival and
// the per-frame algorithm come with the arm groups.

#include <cstdint>

#include "qzllib/QZLVector2.h"
#include "qzllib/game/QZLArmManager.h"

class GEnemy;

class GArmManager : public QZLArmManager {
 public:
  explicit GArmManager(std::int32_t index = 0);
  // Deletes every arm.
  ~GArmManager() override;

  void hook(int value) override;
  void draw() override;
  void algorithm() override;
  void unsupported(int value) override;

  // Creates the group's arms around the parent.
  void setup(GEnemy* parent, int index);
  // The place of arm i of n of a type-0 group.
  QZLVector2 layoutArm(int i, int n, float phase, const QZLVector2& centre);
  // Where arm i of n stands, by the parent's type.
  QZLVector2 getArmAnchor(int i, int n);
  // Poses the two segments between a shoulder and a hand.
  void solveTwoBoneArm(bool left, GEnemy* upper, GEnemy* fore, const QZLVector2& parentCentre,
                       const QZLVector2& handCentre);
  void hoverArm(GEnemy* hand, bool left, const QZLVector2& parentCentre);
  static bool isArmWaiting(const GEnemy* enemy);
  void reviveArm(GEnemy* arm);
};

// A point of arm i of n on a ring around the centre.
QZLVector2 getRingPoint(int i, int n, float phase, const QZLVector2& centre, float radius, float yScale);
