/*
 * Keeps the live effects in the inherited object list and runs them frame by frame. update culls
 * those outside the view, moves each along its floor line, steers gathering particles, draws them
 * and erases the dead. create places each new effect, and burstDebris and updateChargeEffect make
 * many at once through it. The charge gathering and the row sweep share one pattern: a counter
 * that spawns only on the frame it ends and is left finished when idle, so starting or resetting
 * must arm it again. The darkness box is drawn after every effect, so it covers them.
 */
#include "GEffectManager.h"

#include <cassert>

#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/action/QZLMoveTools.h"

namespace {

constexpr int kGatherType = GEffectType::GATHER;
constexpr int kDebrisType = GEffectType::DEBRIS;
constexpr int kNeverCulledType = GEffectType::FLY_BY;

}  // namespace

// Both counters start finished, so neither spawner makes anything until it is started.
GEffectManager::GEffectManager() {
  m_charge.m_cntInterval.finish();
  m_rowSweep.m_cntInterval.finish();
}

GEffectManager::~GEffectManager() { clear(); }

GEffect* GEffectManager::create(std::int32_t type, bool add, float x, float y) {
  auto effect = std::make_unique<GEffect>(type);
  effect->m_fX = x;
  effect->m_fY = y;
  // The floor line sits half the height above the hit rectangle's bottom: a debris particle, 1
  // high with hit {0, 0, 1, 1}, created at y = 100 gets m_fBaseY = 100 + 0 + 1 - 0.5 = 100.5.
  effect->m_info.m_fBaseY = y + effect->m_rcHit.y + effect->m_rcHit.h - effect->m_fHeight / 2.0f;
  // release hands the raw pointer to the caller, who then owns it; GEnemy keeps its halo this way.
  if (!add) return effect.release();
  return QZLObjectManager::add(std::move(effect));
}

void GEffectManager::reset() {
  clear();
  m_dark.m_nMode = -1;
  m_charge.m_bActive = false;
  m_charge.m_cntInterval.finish();
  m_rowSweep.m_bActive = false;
  m_rowSweep.m_cntInterval.finish();
}

void GEffectManager::update(bool move, bool think) {
  GStaticData& sd = hub();
  const QZLRect view = sd.getViewRect();
  // The iterator moves on by hand only when nothing was erased, since erase already returns the
  // next element.
  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GEffect& effect = **it;
    // FLY_BY effects are never culled by the view; any other type may be ended here before it
    // draws.
    if (effect.m_nType != kNeverCulledType &&
        isCulledByView(rectsOverlap(effect.getHitRect(), view), effect.m_bPlacedUnseen)) {
      effect.m_bAlive = false;
    }
    if (effect.m_bAlive) {
      // Movement and steering need move, but drawing does not, and draw is what steps an effect's
      // animation and timers, so effects still age on frames without movement unless the game is
      // frozen.
      if (move) {
        moveWithGround(effect.m_info, effect, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
        if (think) algorithm(effect);
      }
      if (effect.m_bAlive) effect.draw();
    }
    if (!effect.m_bAlive) {
      it = m_lstObjects.erase(it);
      continue;
    }
    ++it;
  }
  mergePending();
  // Gathering particles spawn only on frames that both move and think.
  if (move && think && m_charge.m_bActive) updateChargeEffect();
  if (m_dark.m_nMode != -1) {
    // Mode 1 uses the dark alpha and mode 0 the dim one; the blend goes back to none at full
    // opacity afterwards, so later drawing is not tinted.
    setBlendMode(kBlendAlpha, m_dark.m_nMode == 1 ? m_dark.m_nAlphaDark : m_dark.m_nAlphaDim);
    drawRect(0, 0, sd.m_setting.m_nWindowWidth, sd.m_setting.m_nWindowHeight,
             packColor(m_dark.m_nR, m_dark.m_nG, m_dark.m_nB), true);
    setBlendMode(kBlendNone, 255);
  }
  if (m_rowSweep.m_bActive) updateRowSweep();
}

void GEffectManager::algorithm(GEffect& effect) {
  // Only GATHER particles steer; every other type keeps its velocity.
  if (effect.m_nType != kGatherType) return;
  QZLHomingParam param;
  param.accel = 0.2f;
  param.maxSpeed = 4.0f;
  param.mode = 1;
  param.active = true;
  // The vertical part is the floor-line velocity m_fBaseVY, not m_fVY, so a particle glides over
  // the ground plane toward the centre with acceleration 0.2, up to speed 4.
  const QZLVector2 v = steerToward(QZLVector2{effect.m_fX, effect.m_fY}, QZLVector2{m_charge.m_fX, m_charge.m_fY},
                                   QZLVector2{effect.m_fVX, effect.m_info.m_fBaseVY}, param);
  effect.m_fVX = v.x;
  effect.m_info.m_fBaseVY = v.y;
}

void GEffectManager::burstDebris(std::int32_t colorRow, std::int32_t count, float x, float y) {
  // Callers pass rows of the table only; a stray row takes the first
  // colour rather than reading past it.
  assert(colorRow >= 0 && static_cast<std::size_t>(colorRow) < debrisColors.size());
  const std::size_t row = colorRow >= 0 && static_cast<std::size_t>(colorRow) < debrisColors.size()
                              ? static_cast<std::size_t>(colorRow)
                              : 0;
  for (std::int32_t i = 0; i < count; ++i) {
    GEffect* debris = create(kDebrisType, true, x, y);
    // Each particle gets a random direction from 0 to 359 degrees and a ground-plane speed from 1
    // to 2, plus an upward kick of 3 to 6 in m_fVY; a count of zero or less makes none.
    const float angle = static_cast<float>(nextRandom() % 360);
    const float speed = randomBetween(1.0f, 2.0f);
    QZLVector2 unit;
    unitVector(angle, unit);
    debris->m_fVX = speed * unit.x;
    debris->m_info.m_fBaseVY = speed * unit.y;
    debris->m_fVY = -randomBetween(3.0f, 6.0f);
    // Replaces the default debris colour set by the GEffect constructor; row 1 gives {255, 0, 0}.
    debris->m_lpColor = std::make_unique<std::array<std::int32_t, 3>>(debrisColors[row]);
  }
}

void GEffectManager::startChargeEffect(float x, float y) {
  m_charge.m_fX = x;
  m_charge.m_fY = y;
  m_charge.m_bActive = true;
  m_charge.m_cntInterval.reset();
}

void GEffectManager::stopChargeEffect() {
  m_charge.m_bActive = false;
  m_charge.m_cntInterval.finish();
}

void GEffectManager::updateChargeEffect() {
  // Only the frame on which the counter ends spawns: a counter set finished
  // by stopChargeEffect stays quiet.
  const bool wasFinished = m_charge.m_cntInterval.isFinished();
  m_charge.m_cntInterval.update(1);
  if (wasFinished || !m_charge.m_cntInterval.isFinished()) return;
  m_charge.m_cntInterval.reset();
  // Inclusive range: with the defaults 1 and 2, 1 + nextRandom() % 2 gives 1 or 2 particles; when
  // min is not below max, min is used.
  const std::int32_t count =
      m_charge.m_nCountMin >= m_charge.m_nCountMax
          ? m_charge.m_nCountMin
          : m_charge.m_nCountMin + nextRandom() % (m_charge.m_nCountMax + 1 - m_charge.m_nCountMin);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t radius =
        m_charge.m_nRadiusMax <= m_charge.m_nRadiusMin
            ? m_charge.m_nRadiusMin
            : m_charge.m_nRadiusMin + nextRandom() % (m_charge.m_nRadiusMax + 1 - m_charge.m_nRadiusMin);
    const float angle = static_cast<float>(nextRandom() % 360);
    QZLVector2 unit;
    unitVector(angle, unit);
    // Each particle appears on a circle of its radius around the centre, 50 to 100 with the
    // defaults, and algorithm then pulls it inward.
    create(kGatherType, true, m_charge.m_fX + static_cast<float>(radius) * unit.x,
           m_charge.m_fY + static_cast<float>(radius) * unit.y);
  }
}

void GEffectManager::updateRowSweep() {
  GEffectRowSweep& sweep = m_rowSweep;
  // A sweep past its end row rests on a finished counter and makes nothing
  // more.
  const bool wasFinished = sweep.m_cntInterval.isFinished();
  sweep.m_cntInterval.update(1);
  if (wasFinished || !sweep.m_cntInterval.isFinished()) return;
  sweep.m_cntInterval.reset();
  // Only kind 5 spawns, one effect at each tile centre of the current row across the terrain
  // grid's width; other kinds only step through the rows.
  if (sweep.m_nKind == 5) {
    const GStaticData& sd = hub();
    const std::int32_t tile = sd.m_setting.m_nTileSize;
    const std::int32_t columns = sd.m_blockManager.getTerrainTable().getGridWidth();
    for (std::int32_t column = 0; column < columns; ++column) {
      const QZLVector2 centre = tileCenter(column, sweep.m_nRow, tile);
      create(sweep.m_nEffectType, true, centre.x, centre.y);
    }
  }
  sweep.m_nRow += sweep.m_nRowStep;
  // The end test follows the step's sign: from row 5 with step -1 and end row 0, rows 5 down to 0
  // are swept, and reaching -1 finishes the counter while m_bActive stays set.
  const bool done = sweep.m_nRowStep > 0 ? sweep.m_nRow > sweep.m_nEndRow : sweep.m_nRow < sweep.m_nEndRow;
  if (done) sweep.m_cntInterval.finish();
}
