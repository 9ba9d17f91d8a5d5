#include "GArmManager.h"

#include "GEnemy.h"
#include "qzllib/QZLError.h"

GArmManager::GArmManager(std::int32_t index) { m_nIndex = index; }

GArmManager::~GArmManager() {
  for (GEnemy* arm : m_vecArms) delete arm;
  m_vecArms.clear();
}

// Nothing to do: the one parent type that calls it needs no answer.
void GArmManager::hook(int /*value*/) {}

// Stand-in: every living arm in order; the ring of type 34, drawn half
// behind its parent, comes with the arm groups.
void GArmManager::draw() {
  for (GEnemy* arm : m_vecArms) {
    if (arm != nullptr && arm->m_bAlive) arm->draw();
  }
}

void GArmManager::unsupported(int /*value*/) { QZLError(false, "%s", ""); }

// Stand-in: the group takes its parent and index; its arms come with the
// arm groups.
void GArmManager::setup(GEnemy* parent, int index) {
  m_lpParent = parent;
  m_nIndex = index;
}

// Stand-in: every arm on the centre until the arm groups lay them out.
QZLVector2 GArmManager::layoutArm(int /*i*/, int /*n*/, float /*phase*/, const QZLVector2& centre) { return centre; }

// Stand-in: the parent's centre until the arm groups give the anchors.
QZLVector2 GArmManager::getArmAnchor(int /*i*/, int /*n*/) {
  return m_lpParent == nullptr ? QZLVector2{} : QZLVector2{m_lpParent->m_fX, m_lpParent->m_fY};
}

// Stand-in: the two-bone pose comes with the arm groups.
void GArmManager::solveTwoBoneArm(bool /*left*/, GEnemy* /*upper*/, GEnemy* /*fore*/,
                                  const QZLVector2& /*parentCentre*/, const QZLVector2& /*handCentre*/) {}

// Stand-in: the hands' hovering comes with the arm groups.
void GArmManager::hoverArm(GEnemy* /*hand*/, bool /*left*/, const QZLVector2& /*parentCentre*/) {}

// Stand-in: no parent waits until the arm groups read its attack waits.
bool GArmManager::isArmWaiting(const GEnemy* /*enemy*/) { return false; }

// Stand-in: dead arms come back with the arm groups.
void GArmManager::reviveArm(GEnemy* /*arm*/) {}

// Stand-in: the ring points come with the arm groups.
QZLVector2 getRingPoint(int /*i*/, int /*n*/, float /*phase*/, const QZLVector2& centre, float /*radius*/,
                        float /*yScale*/) {
  return centre;
}
