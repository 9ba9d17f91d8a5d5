#pragma once
// An arm group: the parts of a boss, each an enemy of its own type, posed
// around the boss (the parent) every frame. The game implements the group;
// this base holds the parts and the ring that some groups turn.

#include <cstdint>
#include <vector>

#include "qzllib/QZLVector2.h"

// The game's enemy class; the library only holds pointers to it.
class GEnemy;

class QZLArmManager {
 public:
  QZLArmManager() = default;
  // Virtual, unlike a plain base: the parent deletes its groups through
  // this base, and the game's group must free the arms it owns.
  virtual ~QZLArmManager() = default;
  QZLArmManager(const QZLArmManager&) = delete;
  QZLArmManager& operator=(const QZLArmManager&) = delete;

  virtual void hook(int value) = 0;
  virtual void draw() = 0;
  virtual void algorithm() = 0;
  virtual void unsupported(int value) = 0;

  // Arm i; the index must be valid.
  GEnemy* getArm(int i) const { return m_vecArms[static_cast<std::size_t>(i)]; }
  // The last arm, or none when the group has none.
  GEnemy* getLastArm() const { return m_vecArms.empty() ? nullptr : m_vecArms.back(); }
  int getArmCount() const { return static_cast<int>(m_vecArms.size()); }
  // The ring angle of arm i of n, in [0, 360).
  float getRingAngle(int i, int n) const;
  // Arm i's place on the ring around the parent's centre.
  QZLVector2 getRingOffset(int i, int n) const;

  GEnemy* m_lpParent = nullptr;       // not owned
  std::vector<GEnemy*> m_vecArms;     // owned by the game's group
  float m_fRingSpeed = 0.0f;          // degrees a frame
  float m_fRingPhase = 0.0f;          // degrees, in [0, 360)
  std::int32_t m_nIndex = 0;          // among the parent's groups
};
