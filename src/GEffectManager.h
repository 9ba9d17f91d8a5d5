#pragma once
// Owns the effects: moves and draws them during its update, so they lie
// over every other object, and runs the scene-wide gathering of particles,
// the darkness box and the row sweep.

#include <array>
#include <cstdint>

#include "GEffect.h"
#include "qzllib/QZLObjectManager.h"
#include "qzllib/QZLSequence.h"

// The colours of the debris particles, {r, g, b} by row; the enemies'
// colour variants are checked against the same eleven rows.
inline constexpr std::array<std::array<std::int32_t, 3>, 11> debrisColors = {{
    {0, 0, 0},
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {255, 255, 0},
    {255, 0, 255},
    {100, 100, 0},
    {100, 100, 100},
    {200, 200, 200},
    {50, 50, 50},
    {255, 255, 255},
}};

// Particles that home in on a point while a boss charges an attack.
struct GChargeEffect {
  float m_fX = 0.0f;
  float m_fY = 0.0f;
  bool m_bActive = false;
  std::int32_t m_nRadiusMin = 50;
  std::int32_t m_nRadiusMax = 100;
  QZLCounter m_cntInterval{1};
  std::int32_t m_nCountMin = 1;
  std::int32_t m_nCountMax = 2;
};

// A black box over the whole window: -1 off, 1 dark, 0 dim.
struct GDarkOverlay {
  std::int32_t m_nAlphaDark = 200;
  std::int32_t m_nAlphaDim = 50;
  std::int32_t m_nMode = -1;
  std::int32_t m_nR = 0;
  std::int32_t m_nG = 0;
  std::int32_t m_nB = 0;
};

// One row of effects every few frames, row after row.
struct GEffectRowSweep {
  std::int32_t m_nStartRow = 5;
  std::int32_t m_nEndRow = 0;
  QZLCounter m_cntInterval{5};
  bool m_bActive = false;
  std::int32_t m_nKind = 5;
  std::int32_t m_nEffectType = 5;
  std::int32_t m_nRow = 5;
  std::int32_t m_nRowStep = 0;
};

class GEffectManager : public QZLObjectManager<GEffect> {
 public:
  GEffectManager();
  ~GEffectManager() override;

  void update(bool move, bool think) override;

  // A new effect at (x, y) with its floor line under it; with add it joins
  // the live list, otherwise the caller owns it.
  GEffect* create(std::int32_t type, bool add, float x, float y);
  // Every effect deleted, the darkness, the gathering and the sweep off.
  void reset();
  // Steers a gathering particle toward the gathering's centre.
  void algorithm(GEffect& effect);
  // count particles of a debrisColors row (0 to 10) flying apart from (x, y).
  void burstDebris(std::int32_t colorRow, std::int32_t count, float x, float y);
  void startChargeEffect(float x, float y);
  void stopChargeEffect();
  void updateChargeEffect();
  void updateRowSweep();

  GChargeEffect m_charge;
  GDarkOverlay m_dark;
  GEffectRowSweep m_rowSweep;
};
