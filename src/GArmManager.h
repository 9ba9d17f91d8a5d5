#pragma once
// The game's arm group: the parts of a boss, placed and posed by the
// parent's type. GArmManager.cpp holds the set-up, layout and drawing,
// GEMArmAlgorithm.cpp the per-frame algorithm.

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
  // The place of arm i of n of a type-0 group: groups 0 to 3 on an ellipse
  // turned by the phase (in turns), group 4 in a row.
  QZLVector2 layoutArm(int i, int n, float phase, const QZLVector2& centre);
  // Where arm i of n stands, by the parent's type.
  QZLVector2 getArmAnchor(int i, int n);
  // Poses the two segments between a shoulder beside the parent and a hand.
  void solveTwoBoneArm(bool left, GEnemy* upper, GEnemy* fore, const QZLVector2& parentCentre,
                       const QZLVector2& handCentre);
  // A hand drifting around its resting place beside the parent.
  void hoverArm(GEnemy* hand, bool left, const QZLVector2& parentCentre);
  // True while the enemy still waits before its first or its next attack.
  static bool isArmWaiting(const GEnemy* enemy);
  // A dead arm comes back, at 80 % of its life, each time its move-interval
  // counter runs out.
  void reviveArm(GEnemy* arm);
};

// A point of arm i of n on an ellipse around the centre: radius wide and
// radius x yScale deep, turned by the phase (in turns).
QZLVector2 getRingPoint(int i, int n, float phase, const QZLVector2& centre, float radius, float yScale);

