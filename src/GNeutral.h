#pragma once
// A stage object that is neither enemy nor item: crates and props, gates
// and walls, exits, talk objects, turn and removal markers, loose parts and
// floor stains. The type chosen at construction decides its hit box, flags
// and pictures; the neutral manager gives it its behaviour.

#include <cstdint>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLShootingObject.h"

class GNeutral : public QZLShootingObject {
 public:
  explicit GNeutral(std::int32_t type);
  ~GNeutral() override;

  void setState(int state) override;
  int getSequenceKey() override;
  QZLSequence* getSequence() override;

  void draw();
  // Gates open, everything else dies; then its explosion.
  void breakApart();

  std::int32_t m_nDirection = 0;
  std::int32_t m_nNextScene = -1;
  std::int32_t m_nNextMap = -1;
  std::int32_t m_nStartIndex = -1;
  std::int32_t m_nClearMode = -1;
  QZL3DInfo m_info;
  // Placed by the map set-up and not yet inside the view.
  bool m_bPlacedUnseen = false;
  // A talk object whose pack the pack file lacks: reported once, then
  // silent.
  bool m_bPackMissing = false;
};

// Loose parts that spin while they fly and are drawn turned, with a shadow.
bool isSpinningPartType(std::int32_t type);

// Loose parts scattered by deaths: they fall, spin and cast a shadow.
bool isLoosePartType(std::int32_t type);
// Gates, walls, exits, props, markers and talk objects: they belong to the
// map and are never removed for lying outside the view.
bool isNeutralFixtureType(std::int32_t type);
// Gates and exits: the neutrals that lead to another map.
bool isExitType(std::int32_t type);
