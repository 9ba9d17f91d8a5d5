#pragma once
// Test helpers for tests that play on a stage map: the sample's first stage
// emptied of its objects, a player standing still on a floor line, and the
// plain enemy setting that enemy tests build their types from.

#include <cstdint>

#include "GEnemyManager.h"
#include "GPlayer.h"
#include "GStaticData.h"

namespace testing_support {

// The sample map 1 in free play, with no enemies, items, neutrals or
// effects left on it.
void setupEmptyFirstStage(GStaticData& sd);

// A fresh player standing still on the floor line floorY at x, facing right.
void standStill(GPlayer& player, float x, float floorY);

// The sample's sprite with a 64-pixel picture.
inline constexpr std::int32_t kPlainEnemySprite = 11;

// The type's setting replaced by the defaults with kPlainEnemySprite and the
// hit rectangle (10, 12, 30, 40); the caller adds what its tests need.
GEnemySetting& plainEnemySetting(GEnemyManager& enemies, std::int32_t type);

}  // namespace testing_support
